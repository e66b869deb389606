#pragma once
// The window's drawing of AdScreen: one canvas over every other, kept across scene loads and built
// the first time something shows. Objects: "AdScreen" (the canvas), "FullScreenAd" with "AdTitle",
// "AdText", "AdCountdown", the source tag "AdBadge" and the control "CloseAd"; "BannerAd"; "Toast" with its
// label.

#include <functional>
#include <string>

#include "platform/core/Ref.h"

namespace mr {

class Engine;
class GameObject;
class AdScreen;
namespace ui {
class Text;
class Image;
}  // namespace ui

class AdScreenView {
public:
    AdScreenView(Engine& engine, std::function<void()> onClose);
    // Brings the drawing in line with the ad screen's state.
    void sync(const AdScreen& screen);

private:
    void build();
    // Moves the toast, from its usual place, to the nearest height where it covers no label.
    void placeToast();

    Engine& engine_;
    std::function<void()> onClose_;
    Ref<GameObject> root_, fullScreen_, close_, banner_, toast_, tag_;
    Ref<ui::Text> title_, text_, countdown_, badge_, toastLabel_, bannerLabel_;
    Ref<ui::Image> art_, ring_;
    std::string toastText_;   // the words the toast was placed for
    int builtFor_ = -1;       // the house ad the card shows
    bool closeable_ = false;  // the showing ad's close control is up
};

}  // namespace mr
