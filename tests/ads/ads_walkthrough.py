#!/usr/bin/env python3
"""The ad chain as a player meets it, through the automation driver of the real binary.

  ads_walkthrough.py build/morphrally [--shots DIR]

1. A rewarded offer in the menu ("OnFreeCash") shows the in-window ad; closing it before the
   count-down ends grants nothing; a second one watched to the end grants the cash after it.
2. With mediation fill 0 the ad network serves the rewarded ad; the fail-over events are logged.
3. "ad_impression" and "paid_ad_impression" carry their parameters in order.
4. An interstitial from the store button (IsAllAds), the banner over the menu and the race HUD,
   and the "not available" toast when neither SDK has an ad.
5. The app-open ad when the window comes back, and none after a full-screen ad closes.
6. The back key during an ad: ignored before the close control shows, then it closes the ad.
With --shots (a window, SDL_VIDEODRIVER=offscreen) each of those is saved as a PNG.
Exits 1 with the reason when a check fails.
"""
import argparse
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile


class Failed(Exception):
    pass


class Game:
    def __init__(self, binary, data, windowed, settings=None):
        if settings:
            with open(os.path.join(data, "settings.json"), "w") as f:
                json.dump(settings, f)
        args = [binary, "--automation", "--data-dir", data]
        if not windowed:
            args.insert(1, "--headless")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=open(os.path.join(data, "stderr.log"), "w"), text=True, env=env)

    def ask(self, **request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise Failed("the game exited while answering %s" % json.dumps(request))
        return json.loads(line)

    def step(self, seconds):
        return self.ask(cmd="step", seconds=seconds)

    def tap(self, path):
        # A screen that has just opened holds taps for a moment (its blocker); a player taps again.
        for _ in range(12):
            answer = self.ask(cmd="tap", path=path)
            if answer.get("ok") or "locker" not in answer.get("error", ""):
                break
            self.step(0.25)
        if not answer.get("ok"):
            raise Failed("tap %s: %s" % (path, answer.get("error")))

    def pref(self, key):
        return self.ask(cmd="pref", key=key).get("value")

    def ads(self, **more):
        return self.ask(cmd="ads", **more)

    def events(self, since=0):
        return self.ask(cmd="events", since=since)

    def quit(self):
        try:
            self.ask(cmd="quit")
        except Failed:
            pass
        self.proc.wait(timeout=20)


def data_folder():
    """A fresh save folder, removed when the walkthrough exits, a failed check included."""
    data = tempfile.mkdtemp(prefix="mr-ads-")
    atexit.register(shutil.rmtree, data, True)
    return data


def check(cond, what):
    print(("ok: " if cond else "FAIL: ") + what)
    if not cond:
        raise Failed(what)


def boot(game):
    # A player a few levels in: the first levels' menu tutorial would hold the other controls.
    game.ask(cmd="setpref", key="ProtoTypeLevel", type="int", value=6)
    for _ in range(60):
        game.step(0.5)
        if game.ask(cmd="menu").get("ready"):
            return
        found = game.ask(cmd="find", name="PrivacyPolicyAccepted")
        if any(found.get("active", [])):
            game.tap("PrivacyPolicyAccepted")
    raise Failed("the main menu never came up")


def close_dialogs(game):
    """The reward dialog ("Congratulation !") closes with its button, as a player would."""
    found = game.ask(cmd="find", name="OnButtonCall_true")
    for path, active in zip(found.get("paths", []), found.get("active", [])):
        if active:
            game.tap(path)
            game.step(0.6)


def shot(game, shots, name):
    if not shots:
        return
    path = os.path.join(shots, name)
    answer = game.ask(cmd="screenshot", file=path)
    check(answer.get("ok"), "screenshot %s" % path)


def to_race(game):
    for _ in range(40):
        scene = game.ask(cmd="scene")
        if "Race" in scene.get("loaded", []):
            return
        screen = game.ask(cmd="menu").get("screen")
        if screen == "Main":
            game.tap("OnPlayButton")
        elif screen == "Weapon":
            game.tap("OnLevelButton")
        elif screen == "Level":
            game.tap("Level1")
        elif screen == "WeaponStore":
            game.tap("MenuCanvas/WeaponStore/Next")
        game.step(0.75)
    raise Failed("the menus never led to the race")


def rewarded_in_menu(binary, shots):
    data = data_folder()
    game = Game(binary, data, windowed=bool(shots))
    try:
        boot(game)
        cash = game.pref("ProtoTypeCash") or 0
        game.tap("OnFreeCash")
        game.step(3.0)
        ad = game.ads()["showing"]
        check(ad is not None and ad["format"] == "rewarded" and ad["placement"] == "OnFreeCash",
              "the menu's free-cash offer shows a rewarded ad in the window")
        check(not ad["closeable"] and ad["remaining"] > 0, "mid count-down the ad has no close control yet")
        shot(game, shots, "ads-rewarded-countdown.png")
        game.ads(action="skip")
        game.step(0.5)
        check((game.pref("ProtoTypeCash") or 0) == cash, "closed early: no cash")
        game.tap("OnFreeCash")
        game.step(2.0)
        check((game.pref("ProtoTypeCash") or 0) == cash, "no cash while the count-down runs")
        for _ in range(40):
            game.step(0.25)
            if game.ads()["showing"]["closeable"]:
                break
        check(game.ads()["showing"]["rewardEarned"], "the reward is earned when the count-down ends")
        game.tap("CloseAd")
        game.step(0.5)
        check((game.pref("ProtoTypeCash") or 0) > cash, "watched to the end: the cash is granted (%s -> %s)"
              % (cash, game.pref("ProtoTypeCash")))
        close_dialogs(game)

        # Parameters in order, from the impressions just shown.
        lines = [e for e in game.events()["events"] if e["name"] in ("ad_impression", "paid_ad_impression")]
        check(len(lines) >= 2, "ad_impression and paid_ad_impression were sent")
        for e in lines[:2]:
            print("   %s %s" % (e["name"], json.dumps([[k, e["params"][k]] for k in e["paramOrder"]])))
            check(e["paramOrder"] == ["ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"],
                  "%s parameters in order" % e["name"])

        # Mediation has nothing now: the ad network serves the next one.
        game.ads(action="set", sdk="mediation", format="rewarded", fill=0)
        game.ads(action="set", sdk="mediation", format="interstitial", fill=0)
        game.step(1.0)
        # Use up whatever mediation still holds from before the switch.
        for _ in range(3):
            state = game.ads()
            if not state["loaded"]["rewarded"]["mediation"] and not state["loaded"]["interstitial"]["mediation"]:
                break
            game.tap("OnFreeCash")
            game.step(0.2)
            game.ads(action="finish")
            game.step(1.0)
            close_dialogs(game)
        since = game.events()["count"]
        game.tap("OnFreeCash")
        game.step(0.5)
        ad = game.ads()["showing"]
        check(ad is not None and ad["sdk"] == "Ad network", "with mediation fill 0 the ad network serves it")
        cash = game.pref("ProtoTypeCash") or 0
        game.ads(action="finish")
        game.step(0.2)
        check((game.pref("ProtoTypeCash") or 0) > cash, "the ad network's reward arrives")
        close_dialogs(game)
        served = game.events(since)["events"]
        names = [e["name"] for e in served]
        check("Max_RewardedLoadFailed" in names and "Max_RewardedInterLoadFailed" in names,
              "fail-over events in the log: %s" % [n for n in names if "Failed" in n])
        paid = [e for e in served if e["name"] in ("ad_impression", "paid_ad_impression")]
        check([e["name"] for e in paid[:2]] == ["ad_impression", "paid_ad_impression"],
              "the ad network's impression is reported too")
        for e in paid[:2]:
            print("   %s %s" % (e["name"], json.dumps([[k, e["params"][k]] for k in e["paramOrder"]])))
            check(e["paramOrder"] == ["ad_platform", "ad_source", "ad_format", "value", "currency"] and
                  e["params"]["ad_platform"] == "Admob" and e["params"]["ad_format"] == "Admob_Rewarded",
                  "%s from the ad network: five parameters in order" % e["name"])

        # An interstitial from the store button, then the banner over the menu and the race HUD.
        game.ads(action="set", sdk="mediation", format="interstitial", fill=1)
        game.ask(cmd="setpref", key="ProtoTypeIsAllAds", type="int", value=1)
        game.step(4.0)
        game.tap("OnStoreButton")
        game.step(1.0)
        ad = game.ads()["showing"]
        check(ad is not None and ad["format"] == "interstitial", "IsAllAds: the store button shows an interstitial")
        shot(game, shots, "ads-interstitial.png")
        game.ads(action="finish")
        game.step(0.5)
        game.ask(cmd="key", key="Escape")
        game.step(1.0)
        game.ads(action="banner", show=True)
        game.step(1.0)
        check(game.ads()["banner"], "the banner shows over the menu")
        shot(game, shots, "ads-banner-menu.png")
        game.ads(action="banner", show=False)
        game.ask(cmd="setpref", key="ProtoTypeIsAllAds", type="int", value=0)
        to_race(game)
        for _ in range(40):
            game.step(0.5)
            if any(p.endswith("OnTapToPlay") for p in game.ask(cmd="find", name="OnTapToPlay").get("paths", [])):
                break
        game.step(1.0)
        game.tap("OnTapToPlay")
        game.step(3.0)
        check(game.ads()["banner"], "a race start shows the banner (isMediationBanner)")
        shot(game, shots, "ads-banner-race.png")
    finally:
        game.quit()


def not_available(binary, shots):
    data = data_folder()
    none = {f: 0 for f in ("interstitial", "rewarded", "appOpen", "banner")}
    game = Game(binary, data, windowed=bool(shots),
                settings={"ads": {"mediation": {"fill": none}, "adNetwork": {"fill": none}}})
    try:
        boot(game)
        cash = game.pref("ProtoTypeCash") or 0
        game.tap("OnFreeCash")
        game.step(0.3)
        state = game.ads()
        check(state["showing"] is None and state["toast"] == "Video ad not available at this time",
              "no ad anywhere: the toast says so")
        shot(game, shots, "ads-not-available-toast.png")
        game.step(3.0)
        check((game.pref("ProtoTypeCash") or 0) == cash, "and nothing is granted")
    finally:
        game.quit()


def app_open_on_resume(binary):
    """The window minimised or unfocused and restored is the app's resume: an app-open ad, but none
    when the pause came from a full-screen ad."""
    data = data_folder()
    # The publisher's remote switch for app-open ads (off in the shipped values).
    remote = os.path.join(data, "remote_config.json")
    with open(remote, "w") as f:
        json.dump({"isAppOpen1": True}, f)
    game = Game(binary, data, windowed=False, settings={"remoteConfigSource": remote})
    try:
        boot(game)
        game.step(2.0)
        if game.ads()["showing"]:  # the start-up's own app-open ad
            game.ads(action="finish")
            game.step(2.0)
        game.ads(action="pause")
        game.step(0.5)
        game.ads(action="resume")
        game.step(0.5)
        ad = game.ads()["showing"]
        check(ad is not None and ad["format"] == "appOpen", "coming back to the window shows an app-open ad")
        game.ads(action="finish")
        game.step(2.0)
        game.tap("OnFreeCash")
        game.step(0.5)
        check(game.ads()["showing"]["format"] == "rewarded", "a rewarded offer shows its ad")
        game.ads(action="finish")
        game.step(1.5)
        check(game.ads()["showing"] is None, "closing a full-screen ad is no resume: no app-open ad follows it")
        close_dialogs(game)
        game.ads(action="pause")
        game.step(0.5)
        game.ads(action="resume")
        game.step(0.5)
        ad = game.ads()["showing"]
        check(ad is not None and ad["format"] == "appOpen", "the next real resume shows one again")
    finally:
        game.quit()


def back_key_during_an_ad(binary):
    """The phone's back key belongs to the ad on screen: nothing before its close control is up,
    then it closes the ad; the menu behind never sees it."""
    data = data_folder()
    game = Game(binary, data, windowed=False)
    try:
        boot(game)
        game.step(2.0)
        cash = game.pref("ProtoTypeCash") or 0
        game.tap("OnFreeCash")
        game.step(1.0)
        game.ask(cmd="key", key="Escape")
        game.step(0.5)
        check(game.ads()["showing"] is not None, "back during the count-down leaves the ad up")
        check(game.ask(cmd="menu")["screen"] == "Main", "and the menu behind does not see it (no exit dialog)")
        for _ in range(40):
            game.step(0.25)
            if game.ads()["showing"]["closeable"]:
                break
        game.ask(cmd="key", key="Escape")
        game.step(0.5)
        check(game.ads()["showing"] is None, "back once the close control is up closes the ad")
        check(game.ask(cmd="menu")["screen"] == "Main", "still on the main menu")
        check((game.pref("ProtoTypeCash") or 0) > cash, "the reward watched to the end is paid")
    finally:
        game.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--shots", help="folder for the pictures (runs windowed)")
    args = parser.parse_args()
    try:
        rewarded_in_menu(args.binary, args.shots)
        not_available(args.binary, args.shots)
        app_open_on_resume(args.binary)
        back_key_during_an_ad(args.binary)
    except Failed as e:
        print("walk-through failed: %s" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
