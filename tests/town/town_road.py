#!/usr/bin/env python3
"""The town through the real binary and its automation driver, as a player takes it: from the main
menu to "Meta", a walk with the joystick to a construction pad, a building paid with gold and found
finished after a restart, cash collected from its customers, and the way back to the menu with Gold
exactly as the town left it; the town's timed interstitial and the one on the way out are closed
as a player closes them. Usage: town_road.py path/to/morphrally"""

import json
import math
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, binary, data):
        self.proc = subprocess.Popen([binary, "--headless", "--automation", "--data-dir", data, "--seed", "3"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True)

    def ask(self, **request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        return answer

    def must(self, **request):
        answer = self.ask(**request)
        if not answer.get("ok"):
            fail("%s -> %s" % (request, answer))
        return answer

    def step(self, seconds):
        self.must(cmd="step", seconds=seconds)

    def loaded(self):
        return self.must(cmd="scene")["loaded"]

    def wait_for(self, what, cond, seconds, step=0.25):
        t = 0.0
        while t < seconds:
            if cond():
                return
            self.step(step)
            t += step
        if not cond():
            fail("no %s after %.0f s" % (what, seconds))

    def pref(self, key):
        return self.must(cmd="pref", key=key)["value"]

    def town(self):
        return self.must(cmd="town")

    def showing(self):
        return self.must(cmd="ads")["showing"]

    def close_ad(self):
        """Waits out the count-down of the ad on screen and closes it with its close control."""
        if not self.showing():
            return
        self.wait_for("the ad's close control", lambda: self.showing()["closeable"], 10.0)
        self.must(cmd="tap", path="CloseAd")
        self.step(0.5)

    def quit(self):
        self.ask(cmd="quit")
        self.proc.wait(timeout=20)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(what, ok):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        sys.exit(1)


def to_menu(game):
    def ready():
        loaded = game.loaded()
        if "Startup" in loaded:
            game.ask(cmd="tap", path="PrivacyPolicyAccepted")
        return "MainMenu" in loaded
    game.wait_for("main menu", ready, 30.0, 0.5)
    game.step(1.0)


def menu_to_town(game):
    game.wait_for("town button", lambda: game.ask(cmd="tap", path="MetaButton").get("ok"), 10.0, 0.5)
    game.wait_for("the town", lambda: "Meta" in game.loaded(), 15.0)
    game.step(0.5)


def walk_to(game, target, stop=0.6):
    """Holds the joystick towards a world point (x, z) until the player is there."""
    for _ in range(12):
        game.close_ad()  # the timer's next ad may have come up meanwhile; nobody walks under an ad
        p = game.town()["player"]["position"]
        dx, dz = target[0] - p[0], target[2] - p[2]
        distance = math.hypot(dx, dz)
        if distance < stop:
            return
        speed = game.town()["player"]["moveSpeed"]
        # Full deflection for the long way, a gentler push to settle.
        scale = 1.0 if distance > 2.0 else 0.5
        seconds = max(0.05, min(distance / (speed * scale) - 0.15, 3.0))
        game.must(cmd="joystick", x=dx / distance * scale, y=dz / distance * scale, seconds=seconds)
        game.step(0.4)
    p = game.town()["player"]["position"]
    fail("the joystick did not bring the player to %s (at %s)" % (target, p))


def playing(game, clip):
    return any(s.get("clip") == clip for s in game.must(cmd="sounds")["sounds"])


def pad(town, index):
    return next(p for p in town["pads"] if p["index"] == index)


def building(town, index):
    return next(b for b in town["buildings"] if b["index"] == index)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        # Progress from earlier play: past the first levels, with the gold of a few races.
        game = Game(binary, data)
        to_menu(game)
        game.must(cmd="setpref", key="ProtoTypeLevel", type="int", value=3)
        game.must(cmd="setpref", key="ProtoTypeGold", type="int", value=1500)
        game.quit()

        game = Game(binary, data)
        to_menu(game)
        menu_to_town(game)
        town = game.town()
        check("the first visit opens with the welcome", town["firstVisitDialogue"] and not town["inputActive"])
        game.must(cmd="tap", path="OnClickStartDialougeBtn")
        check("the town mirrors the profile's gold", game.town()["coins"] == 1500 == game.pref("ProtoTypeGold"))
        check("the town music plays", playing(game, "musicTown"))

        first = pad(game.town(), 0)
        walk_to(game, first["position"], stop=1.2)
        game.step(0.5)
        check("standing on the pad starts paying", pad(game.town(), 0)["spending"])
        game.step(1.0)
        check("paying sounds the coins going out", playing(game, "cashDrop"))
        game.wait_for("the building finished", lambda: pad(game.town(), 0)["finished"], 20.0, 0.5)
        town = game.town()
        check("the building cost its price in gold: %d left" % town["Gold"],
              town["Gold"] == 1500 - int(first["price"]) == town["coins"])
        check("the worker building stands", building(town, 0)["shown"])
        game.quit()

        game = Game(binary, data)
        to_menu(game)
        menu_to_town(game)
        town = game.town()
        check("the building is finished after a restart", pad(town, 0)["finished"] and building(town, 0)["shown"])
        check("no welcome on the second visit", not town["firstVisitDialogue"])
        check("the town shows the banner (isMediationBanner)", game.must(cmd="ads")["banner"])
        gold = town["Gold"]
        # The town's interstitial timer: one ad after 40 s of play, closed as a player closes it.
        game.wait_for("the town's timed interstitial", lambda: game.showing() is not None, 45.0, 1.0)
        check("after 40 s in the town an interstitial shows", game.showing()["format"] == "interstitial")
        game.close_ad()
        check("its close control closes it", game.showing() is None)
        game.wait_for("customers' cash", lambda: building(game.town(), 0)["store"] >= 12, 120.0, 1.0)
        store = building(game.town(), 0)["store"]
        walk_to(game, building(game.town(), 0)["cashBlock"], stop=0.8)
        check("collecting sounds the coins coming in", playing(game, "coin"))
        game.step(1.5)
        town = game.town()
        collected = town["coins"] - gold
        check("collecting pays 2 coins a unit (%d coins for a store of %d)" % (collected, store),
              collected >= 2 * store and collected % 2 == 0)
        check("the stack shrank with the store", building(town, 0)["stack"] == min(building(town, 0)["store"], 64))
        check("Gold follows the coins", town["Gold"] == town["coins"])
        # Off the stack (the store refills and would pay on), then out.
        walk_to(game, [0.0, 0.0, -7.0], stop=1.5)
        final = game.town()["coins"]

        game.close_ad()
        game.must(cmd="tap", path="ExitButton")
        ad = game.showing()
        check("leaving by the back button shows an interstitial under \"RUN_Meta\"",
              ad is not None and ad["format"] == "interstitial" and
              game.pref("InterstitialAdPlacement") == "RUN_Meta")
        game.close_ad()
        game.wait_for("the main menu", lambda: "MainMenu" in game.loaded() and "Meta" not in game.loaded(), 15.0)
        check("back in the menu with Gold as the town left it (%d)" % final, game.pref("ProtoTypeGold") == final)
        check("leaving the town hides its banner", not game.must(cmd="ads")["banner"])
        events = game.must(cmd="events", since=0)["events"]
        names = [e.get("name", "") for e in events]
        check("the town sent its start and close events",
              any(n.startswith("Meta_") and n.endswith("_Start") for n in names) and
              any(n.startswith("Meta_") and n.endswith("_Completed") for n in names))
        game.quit()
    print("town road ok")


if __name__ == "__main__":
    main()
