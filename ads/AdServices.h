#pragma once
// The ad layer's persistent objects, made once in the start-up scene: "AdsManager" (the router, the
// ad network fallback and its ids, the fallback rewarded ad, the attribution reporter) and
// "NotificationManager". A second call finds them and makes nothing.

namespace mr {

class Scene;
class AutomationDriver;
class Engine;

void buildAdServices(Scene& scene);
// {"cmd":"ads", ...}: fill and display failures per format and SDK, what is loaded and showing,
// skip or finish the showing ad, whether its reward was earned.
void installAdsAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
