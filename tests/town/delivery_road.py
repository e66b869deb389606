#!/usr/bin/env python3
"""The delivery district through the real binary and its automation driver, as a player takes it:
from the main menu to the island town, through the harbour gate into the district, the printer's
papers picked up with the on-screen stick and carried to the chain until the market's three
buildings are paid and the patch changes, a restart that finds the chain where it was, and the way
back over the gate to the islands with Gold as the district left it.
Usage: delivery_road.py path/to/morphrally"""

import json
import math
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, binary, data):
        self.proc = subprocess.Popen([binary, "--headless", "--automation", "--data-dir", data, "--seed", "5"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True)

    def ask(self, **request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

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

    def town(self):
        return self.must(cmd="town")

    def pref(self, key):
        return self.must(cmd="pref", key=key)["value"]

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


def in_district(game):
    return "Meta" in game.loaded() and game.ask(cmd="town").get("district") == "delivery"


def menu_to_district(game):
    game.wait_for("town button", lambda: game.ask(cmd="tap", path="MetaButton").get("ok"), 10.0, 0.5)
    game.wait_for("the island town", lambda: "Meta" in game.loaded() and "coins" in game.ask(cmd="town"), 15.0)
    game.step(0.5)
    if game.town().get("firstVisitDialogue"):
        game.must(cmd="tap", path="OnClickStartDialougeBtn")
    game.must(cmd="tap", path="GoToDelivery")
    game.wait_for("the delivery district", lambda: in_district(game), 15.0)
    game.step(0.3)


def walk_to(game, target, stop=0.7):
    """Holds the stick towards a world point (x, z) until the character is there. The stick's
    up is the camera's forward on the ground, which is shorter than its right."""
    for _ in range(16):
        town = game.town()
        p = town["player"]["position"]
        dx, dz = target[0] - p[0], target[2] - p[2]
        distance = math.hypot(dx, dz)
        if distance < stop:
            return
        if town["player"]["gliding"]:
            game.step(0.5)
            continue
        forward = 0.51
        sx, sy = dx, dz / forward
        n = math.hypot(sx, sy)
        scale = 1.0 if distance > 2.0 else 0.5
        sx, sy = sx / n * scale, sy / n * scale
        speed = 6.5 * math.hypot(sx, sy * forward)
        seconds = max(0.05, min(distance / speed - 0.1, 4.0))
        game.must(cmd="joystick", x=sx, y=sy, seconds=seconds)
        game.step(0.1)
    fail("the stick did not bring the character to %s (at %s)" % (target, game.town()["player"]["position"]))


def collect(game):
    game.wait_for("the printer idle", lambda: not game.town()["printer"]["IsPrinting"], 30.0)
    walk_to(game, game.town()["container"]["position"], stop=0.8)
    game.wait_for("the papers picked up", lambda: game.town()["container"]["bills"] == 0, 10.0, 0.25)


def deliver(game, index):
    """Carries papers to chain building `index` until it is paid."""
    town = game.town()
    building = town["chain"][index]
    walk_to(game, building["standAt"], stop=0.8)
    game.wait_for("building %d paid" % index, lambda: not game.town()["chain"][index]["locked"], 30.0, 0.25)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        to_menu(game)
        game.must(cmd="setpref", key="ProtoTypeLevel", type="int", value=3)
        game.must(cmd="setpref", key="ProtoTypeGold", type="int", value=2650)
        game.must(cmd="setpref", key="ProtoTypeCash", type="int", value=0)
        game.quit()

        game = Game(binary, data)
        to_menu(game)
        menu_to_district(game)
        town = game.town()
        check("the district prints everything in Gold: %d papers of 100" % town["printer"]["loopCounter"],
              town["printer"]["loopCounter"] == 26 and town["Gold"] == 2650)
        check("the arrow points at the printer", town["arrow"]["target"] == "cashPlacer")
        check("the first building is current at its price", town["current"]["name"] == "MarketBurgers" and
              town["current"]["remaining"] == 500)

        collect(game)
        town = game.town()
        check("the stick carried the character to the container: %d papers, %d carried" %
              (town["carried"]["bills"], town["carried"]["totalCash"]),
              town["carried"]["bills"] == 26 and town["carried"]["totalCash"] == 2600)
        check("Gold still holds the printed cash before a hand-over", town["Gold"] == 2650)
        check("the arrow turns to the building", town["arrow"]["target"] == "MarketBurgers")

        walk_to(game, town["chain"][0]["standAt"], stop=0.8)
        game.step(0.5)
        town = game.town()
        check("handing over pays the building and Gold is the carried cash (%d)" % town["Gold"],
              town["chain"][0]["remaining"] < 500 and town["Gold"] == town["carried"]["totalCash"])
        deliver(game, 0)
        town = game.town()
        check("the burgers are built and the juice bar opens",
              town["chain"][0]["finished"] and town["current"]["name"] == "MarketJuice" and
              town["chain"][1]["shown"] and town["Cash"] == 50)
        check("a paid building shows the race button", town["hud"]["runButton"])
        game.step(3.5)  # the glide to the next site
        deliver(game, 1)
        deliver(game, 2)
        game.wait_for("the patch change", lambda: game.town()["patch"] == 0, 5.0, 0.25)
        town = game.town()
        check("the patch change hands the view to the camera rig", town["camera"]["rig"] and
              not town["camera"]["following"])
        game.wait_for("the follow camera back", lambda: game.town()["camera"]["following"], 10.0, 0.25)
        town = game.town()
        check("the character stands in the pier's patch", town["player"]["position"][0] > 10 and
              town["current"]["name"] == "PierIceCream")
        carried = town["carried"]["totalCash"]
        check("Gold is what is carried: %d" % carried, town["Gold"] == carried == 100)
        game.quit()

        game = Game(binary, data)
        to_menu(game)
        menu_to_district(game)
        town = game.town()
        check("after a restart the chain is where it was", [b["finished"] for b in town["chain"][:4]] ==
              [True, True, True, False] and town["current"]["name"] == "PierIceCream" and town["patch"] == 0)
        check("and the carried cash was printed again", town["printer"]["loopCounter"] == 1)
        game.must(cmd="tap", path="GoToIslands")
        game.wait_for("the islands", lambda: "Meta" in game.loaded() and "coins" in game.ask(cmd="town"), 15.0)
        town = game.town()
        check("the island town reads Gold afresh (%d)" % town["coins"], town["coins"] == town["Gold"] == 100)
        game.quit()
    print("delivery road ok")


if __name__ == "__main__":
    main()
