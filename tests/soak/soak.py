#!/usr/bin/env python3
"""Plays Morph Rally through the automation driver like a person, race after race.

It accepts the consent, walks the menus to the race, taps to start, switches shapes when the racer
crawls, pauses and resumes, presses back, goes home, restarts or goes to the town from the pause
menu now and then, pauses on the finish frame (or one either side of it) and expects the results
all the same, checks that no racer falls out of the world, and clicks through the results. Now and
then it kills the game with SIGKILL mid-race and checks that the save reopens with
the progress it had. It fails (exit 1) on a crash, a hang, a stuck screen or lost progress, and
prints what was on screen.

  soak.py BINARY [--races N] [--seed S] [--kills K] [--data-dir DIR] [--timeout SECONDS]
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Profile keys whose values a kill must never take back.
SAVE_KEYS = ["ProtoTypeLevel", "ProtoTypeGold", "ProtoTypeCash", "ProtoTypeXps", "ProtoTypeRank",
             "ProtoTypeMode_0", "ProtoTypeProgression", "PPAccepted"]

# Results-screen controls, in the order a player who wants to move on reaches for them.
RESULT_CONTROLS = ["OnContinueProgression_false", "OnContinueProgression_true", "RewardMutiplyed",
                   "OnNextLevel_false", "LevelSkipped", "OnRestartLevel", "OnHomeButtonClick_false",
                   "OnHomeButtonClick_true", "OnClaim", "OnClickNotNow"]


class Stuck(Exception):
    pass


class Crash(Exception):
    pass


class Game:
    """One run of the binary with the automation driver on its standard input and output."""

    def __init__(self, binary, data_dir, seed, log, wrapper=()):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.stderr_path = os.path.join(data_dir + ".stderr.log")
        self.stderr = open(self.stderr_path, "a")
        self.proc = subprocess.Popen(
            [*wrapper, binary, "--headless", "--automation", "--data-dir", data_dir, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr, text=True, env=env)
        self.log = log
        self.time = 0.0

    def ask(self, **request):
        try:
            self.proc.stdin.write(json.dumps(request) + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        line = self.proc.stdout.readline()
        if not line:
            code = self.proc.wait()
            raise Crash("the game exited with %s while answering %s" % (code, json.dumps(request)))
        answer = json.loads(line)
        if request["cmd"] == "step" and answer.get("ok"):
            self.time = answer["time"]
        return answer

    def step(self, seconds):
        return self.ask(cmd="step", seconds=seconds)

    def watch_ads(self):
        """Like a player: a full-screen ad is watched to the end of its count-down, then closed."""
        for _ in range(120):
            ad = self.ask(cmd="ads").get("showing")
            if not ad:
                return
            if ad.get("closeable"):
                self.log("ad %s closed" % ad.get("format"))
                self.ask(cmd="tap", path="CloseAd")
            self.step(0.5)

    def tap(self, path):
        self.watch_ads()
        answer = self.ask(cmd="tap", path=path)
        self.log("tap %s -> %s" % (path, "ok" if answer.get("ok") else answer.get("error")))
        if not answer.get("ok") and "Blocker" in str(answer.get("error", "")):
            # A menu tutorial covers everything but its control: a player taps what it points at.
            found = self.ask(cmd="find", name="indicator")
            for where, active in zip(found.get("paths", []), found.get("active", [])):
                if active and "/" in where:
                    target = where.rsplit("/", 1)[0]
                    answer = self.ask(cmd="tap", path=target)
                    self.log("tap %s (the tutorial's) -> %s" % (target, "ok" if answer.get("ok") else answer.get("error")))
                    break
        return answer.get("ok", False)

    def key(self, name):
        self.watch_ads()
        self.log("key %s" % name)
        return self.ask(cmd="key", key=name).get("ok", False)

    def pref(self, key):
        return self.ask(cmd="pref", key=key).get("value")

    def scenes(self):
        answer = self.ask(cmd="scene")
        return answer.get("loaded", []), answer.get("active", "")

    def menu_screen(self):
        answer = self.ask(cmd="menu")
        return answer.get("screen") if answer.get("ok") else None

    def race(self):
        answer = self.ask(cmd="race")
        return answer if answer.get("ok") else None

    def active_objects(self):
        """Paths of every active object, by scene."""
        out = []

        def walk(node, prefix, scene):
            if not node["active"]:
                return
            path = prefix + node["name"]
            out.append((scene, path))
            for child in node.get("children", []):
                walk(child, path + "/", scene)

        for scene in self.ask(cmd="tree").get("scenes", []):
            for root in scene["roots"]:
                walk(root, "", scene["scene"])
        return out

    def controls(self):
        """Active objects that look like controls (named after an operation)."""
        names = []
        for _, path in self.active_objects():
            leaf = path.split("/")[-1]
            if leaf.startswith("On") or leaf in RESULT_CONTROLS or leaf in ("Next", "Close", "Skip", "Claim"):
                names.append(path)
        return names

    def quit(self):
        if self.proc.poll() is None:
            try:
                self.ask(cmd="quit")
            except Crash:
                pass
        try:
            code = self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Stuck("the game did not exit after quit")
        self.stderr.close()
        return code

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.stderr.close()


class Player:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.races = 0
        self.kills = 0
        self.pauses = 0
        self.backs = 0
        self.restarts = 0
        self.homes = 0
        self.towns = 0
        self.ratings = 0
        self.finish_pauses = 0  # pauses that land on the finish line
        self.pause_towns = 0    # the town reached from the pause menu
        self.falls_checked = 0  # race frames checked for a racer below the track
        self.lines = []
        self.trail = []  # the player's last positions in the race under way
        self.game = None

    def log(self, text):
        line = "[%7.1f] %s" % (self.game.time if self.game else 0.0, text)
        self.lines.append(line)
        if self.args.verbose:
            print(line, flush=True)

    def start(self):
        wrapper = self.args.wrapper.split() if self.args.wrapper else ()
        self.game = Game(self.args.binary, self.args.data_dir, self.rng.randrange(1 << 30), self.log, wrapper)

    def dump(self, why):
        print("SOAK FAILED: %s" % why)
        if self.trail:
            print("player's last positions (race seconds, shape, position, speed):")
            for line in self.trail:
                print("  " + line)
        print("last actions:")
        for line in self.lines[-40:]:
            print("  " + line)
        try:
            if self.game and self.game.proc.poll() is None:
                print("scenes:", self.game.scenes())
                print("controls:", self.game.controls())
                print("race:", json.dumps(self.game.race())[:1500])
                print("menu:", self.game.menu_screen())
        except (Crash, ValueError):
            pass
        if self.game:
            print("stderr tail (%s):" % self.game.stderr_path)
            with open(self.game.stderr_path, errors="replace") as f:
                for line in f.readlines()[-30:]:
                    print("  " + line.rstrip())

    # ---- waiting -------------------------------------------------------------------------------
    def wait_for(self, what, cond, seconds, step=0.25):
        waited = 0.0
        while waited < seconds:
            if cond():
                return True
            self.game.step(step)
            waited += step
        if cond():
            return True
        raise Stuck("waited %.0f s of game time for %s" % (seconds, what))

    def loaded(self, scene):
        return scene in self.game.scenes()[0]

    # ---- the front end -------------------------------------------------------------------------
    def boot(self):
        """From launch to the main menu: consent on a fresh install, then the loading screen."""
        def ready():
            if self.loaded("MainMenu") and self.game.menu_screen():
                return True
            for _, path in self.game.active_objects():
                if path.endswith("PrivacyPolicyAccepted"):
                    self.game.tap("PrivacyPolicyAccepted")
            return False
        self.wait_for("the main menu after launch", ready, 30.0, step=0.5)

    def menu_to_race(self):
        """Main menu -> weapon screen -> level list -> weapon store -> the race."""
        for _ in range(40):
            loaded, _ = self.game.scenes()
            if "Race" in loaded:
                return
            if "Meta" in loaded:
                # The idle town after the first levels; its exit returns to the menu (the first
                # visit opens with a welcome that hides the exit until it is closed).
                self.towns += 1
                self.game.step(1.0)
                self.game.tap("OnClickStartDialougeBtn")
                self.game.tap("ExitButton")
                self.game.step(1.0)
                continue
            if "MainMenu" not in loaded:
                self.game.step(0.5)
                continue
            screen = self.game.menu_screen()
            self.log("menu screen %s" % screen)
            if screen == "Main":
                if self.rng.random() < 0.1:
                    self.backs += 1
                    self.game.key("Escape")  # the quit question; back again says no
                    self.game.step(0.5)
                    if self.game.menu_screen() == "Exit":
                        self.game.key("Escape")
                elif self.rng.random() < 0.1:
                    if self.game.tap("OnSettingsButton"):
                        self.game.step(0.5)
                        self.backs += 1
                        self.game.key("Escape")
                else:
                    self.game.tap("OnPlayButton")
            elif screen == "Weapon":
                if self.rng.random() < 0.1:
                    self.backs += 1
                    self.game.key("Escape")
                else:
                    self.game.tap("OnLevelButton")
            elif screen == "Level":
                level = self.game.pref("ProtoTypeLevel") or 0
                if not self.tap_level_card(level + 1):
                    self.game.tap("Level1")
            elif screen == "WeaponStore":
                self.game.tap("MenuCanvas/WeaponStore/Next")
            else:
                # A dialog or a screen this player does not know: try its controls, else go back.
                controls = self.game.controls()
                self.log("unknown screen %s with %s" % (screen, controls))
                if not any(self.game.tap(c) for c in controls if c.split("/")[-1].startswith("OnClose")):
                    self.backs += 1
                    self.game.key("Escape")
            self.game.step(0.75)
        raise Stuck("the menus never led to the race")

    def tap_level_card(self, number):
        """Taps the card of level number, dragging the level list first while the card is out of
        view, as a player scrolls to a level beyond the first few."""
        card = "Level%d" % number
        centre = None
        for _ in range(80):
            self.game.watch_ads()
            answer = self.game.ask(cmd="tap", path=card)
            self.log("tap %s -> %s" % (card, "ok" if answer.get("ok") else answer.get("error")))
            if answer.get("ok"):
                return True
            error = str(answer.get("error", ""))
            where = re.search(r"scrolled out of view of '([^']+)' at \((-?[0-9.]+), (-?[0-9.]+)\)", error)
            if not where:
                return False
            view, x, y = where.group(1), float(where.group(2)), float(where.group(3))
            towards = (centre[0] - x, centre[1] - y) if centre else (-300.0 if x > 0 else 300.0, 0.0)
            dx = max(-300.0, min(300.0, towards[0]))
            dy = max(-300.0, min(300.0, towards[1]))
            answer = self.game.ask(cmd="drag", path=view, dx=dx, dy=dy, hold=30)
            self.log("drag %s by (%.0f, %.0f) -> %s" % (view, dx, dy, "ok" if answer.get("ok") else answer.get("error")))
            if not answer.get("ok"):
                return False
            centre = (answer["x"], answer["y"])
            self.game.step(0.5)
        return False

    # ---- the race ------------------------------------------------------------------------------
    def play_race(self):
        self.wait_for("the race intro", lambda: self.game.race() is not None and
                      any(p.endswith("OnTapToPlay") for p in self.game.controls()), 20.0, step=0.5)
        self.game.tap("OnTapToPlay")
        self.game.step(0.5)
        # Some levels offer the super runner for an ad; it is the panel's only way on.
        for path in self.game.controls():
            if path.endswith("OnClickSuperCharacterWatchVideo"):
                self.game.tap(path)
                self.wait_for("the super runner's ad", lambda: self.game.race()["screen"] == "HUD", 10.0, step=0.5)
        race = self.game.race()
        self.log("race level %s started" % race["level"])
        self.trail = []
        kill_at = None
        if self.kills < self.args.kills and self.rng.random() < 0.5:
            kill_at = self.rng.uniform(2.0, 15.0)
        last_distance, slow_for, elapsed, since_switch = 0.0, 0.0, 0.0, 0.0
        step = 0.5
        while True:
            self.game.step(step)
            elapsed += step
            since_switch += step
            race = self.game.race()
            if race is None:
                # Left the race (home or restart from the pause menu); the caller goes on.
                return "left"
            if race["IsGameEnd"]:
                self.log("race over: win=%s place=%s after %.0f s" % (race["IsGameWin"], race["finalPosition"], elapsed))
                return "ended"
            if kill_at is not None and elapsed >= kill_at:
                return "kill"
            if elapsed > self.args.race_limit:
                raise Stuck("the race did not end after %.0f s (player %s)" % (elapsed, json.dumps(race["player"])))
            player = race["player"]
            self.trail.append("%5.1f %-10s %s v=%.1f" % (elapsed, player.get("shape"), [round(x, 1) for x in player.get("position", [])], player.get("speed", 0.0)))
            del self.trail[:-24]
            if player.get("position") and player["position"][1] < -50.0:
                raise Stuck("the player fell out of the world: %s" % json.dumps(player))
            for ai in race.get("ai", []):
                if ai.get("active") and ai.get("position") and ai["position"][1] < -50.0:
                    raise Stuck("a computer racer fell out of the world: %s" % json.dumps(ai))
            self.falls_checked += 1
            to_finish = player.get("toFinish", 0.0)
            if 0.0 < to_finish < 6.0 and self.rng.random() < 0.5:
                self.pause_on_finish(to_finish)
                continue
            if race["isGamePaused"] or player.get("isSwitching"):
                continue
            moved = player["distance"] - last_distance
            last_distance = player["distance"]
            slow_for = slow_for + step if moved < 1.0 * step else 0.0
            # Switch when the racer crawls, or now and then for the fun of it.
            if (slow_for >= 1.0 and since_switch >= 1.0) or self.rng.random() < 0.04:
                buttons = [p for p in self.game.controls() if "/OnClickShape" in p]
                if buttons:
                    self.game.tap(self.rng.choice(buttons))
                    since_switch, slow_for = 0.0, 0.0
            roll = self.rng.random()
            if roll < 0.015:
                outcome = self.pause_menu()
                if outcome == "left":
                    return outcome
            elif roll < 0.025:
                self.backs += 1
                self.game.key("Escape")  # the back key pauses; resume
                self.game.step(0.5)
                self.resume_if_paused()

    def pause_on_finish(self, to_finish):
        """Steps frame by frame to the line and pauses (back key or button) on the finish frame or
        one before or after it: the results must come all the same."""
        how = self.rng.choice(["key", "button"])
        offset = self.rng.choice([-1, 0, 1])
        for _ in range(600):
            race = self.game.race()
            if race is None or race["IsGameEnd"] or race["player"].get("toFinish", 0.0) <= 0.25:
                break
            self.game.ask(cmd="step", frames=1)
        for _ in range(max(0, offset)):
            self.game.ask(cmd="step", frames=1)
        self.finish_pauses += 1
        self.log("pause on the finish line (%s, %+d frames)" % (how, offset))
        if how == "key":
            self.game.key("Escape")
        else:
            self.game.tap("OnPauseButton")
        self.game.step(0.5)
        race = self.game.race()
        if race is not None and not race["IsGameEnd"]:
            # It came before the line (a racer crawling to the gate): resume, the race goes on.
            self.resume_if_paused()
            return
        def reached():
            race = self.game.race()
            return race is None or (race["IsGameEnd"] and race["screen"] == "End")
        self.wait_for("the results after a pause on the finish line", reached, 15.0, step=0.5)

    def resume_if_paused(self):
        for path in self.game.controls():
            if path.endswith("OnResumeButton"):
                self.game.tap(path)
                self.game.step(0.5)
                return True
        return False

    def pause_menu(self):
        if not self.game.tap("OnPauseButton"):
            return "racing"
        self.pauses += 1
        self.game.step(1.0)
        race = self.game.race()
        if race is not None and race["IsGameEnd"]:
            # The finish came in the same frames as the pause: the results must still lead on.
            self.log("paused on the finish line")
            return "racing"
        controls = self.game.controls()
        self.log("pause menu: %s" % [c.split("/")[-1] for c in controls])
        roll = self.rng.random()
        wanted = "OnResumeButton"
        if roll < 0.15:
            wanted = "OnHomeButton"
        elif roll < 0.3:
            wanted = "OnRestartLevel"
        elif roll < 0.45:
            wanted = "OnMetaButtonClick"  # the town; back from it the menu must answer
        for path in controls:
            if path.split("/")[-1] == wanted:
                self.game.tap(path)
                if wanted == "OnHomeButton":
                    self.homes += 1
                    return "left"
                if wanted == "OnRestartLevel":
                    self.restarts += 1
                    return "left"
                if wanted == "OnMetaButtonClick":
                    self.pause_towns += 1
                    self.wait_for("the town from the pause menu", lambda: not self.loaded("Race"), 20.0, step=0.5)
                    return "left"
                self.game.step(0.5)
                return "resumed"
        # Nothing by that name: resume, or fail if there is no way back at all.
        if not self.resume_if_paused():
            raise Stuck("the pause menu offers no way back: %s" % controls)
        return "resumed"

    def results(self):
        """Clicks through the results until the game leaves the race scene."""
        def left():
            loaded, _ = self.game.scenes()
            if "Race" not in loaded:
                return True
            controls = self.game.controls()
            names = {c.split("/")[-1]: c for c in controls}
            # The rating popup sits over the results on some levels: rate, or say not now.
            rating = [c for c in controls if "rateUsPopUp" in c and c.split("/")[-1].startswith(("OnClickStar", "OnClickNotNow"))]
            if rating:
                self.ratings += 1
                self.game.tap(self.rng.choice(rating))
                self.game.step(1.0)
                return False
            choices = [n for n in RESULT_CONTROLS if n in names]
            if not choices:
                return False
            # Mostly move on to the next level; sometimes go home, restart or double the reward.
            pick = choices[0]
            if pick not in ("OnContinueProgression_false", "OnContinueProgression_true"):
                roll = self.rng.random()
                if roll < 0.15 and "OnHomeButtonClick_false" in names:
                    pick = "OnHomeButtonClick_false"
                    self.homes += 1
                elif roll < 0.25 and "OnRestartLevel" in names:
                    pick = "OnRestartLevel"
                    self.restarts += 1
                elif roll < 0.45 and "RewardMutiplyed" in names:
                    pick = "RewardMutiplyed"
                elif "OnNextLevel_false" in names:
                    pick = "OnNextLevel_false"
            self.game.tap(names[pick])
            self.game.step(1.0)
            return False
        self.wait_for("the results screen to lead on", left, 60.0, step=0.5)

    # ---- the save ------------------------------------------------------------------------------
    def snapshot(self):
        return {k: self.game.pref(k) for k in SAVE_KEYS}

    def kill_and_check(self):
        before = self.snapshot()
        self.log("SIGKILL with %s" % before)
        self.game.kill()
        self.kills += 1
        self.start()
        after = self.snapshot()
        if after != before:
            lost = {k: (before[k], after[k]) for k in SAVE_KEYS if before[k] != after[k]}
            raise Stuck("the save changed across a kill: %s" % lost)
        self.log("save intact after the kill")
        self.boot()

    # ---- the whole session ---------------------------------------------------------------------
    def run(self):
        self.start()
        self.boot()
        deadline = time.time() + self.args.timeout
        while self.races < self.args.races:
            if time.time() > deadline:
                raise Stuck("ran out of wall time after %d races" % self.races)
            self.menu_to_race()
            outcome = self.play_race()
            if outcome == "kill":
                self.kill_and_check()
                continue
            if outcome == "left":
                # Home or restart: either the menu or a fresh race comes up.
                def landed():
                    loaded = self.game.scenes()[0]
                    if "Race" not in loaded:
                        return "MainMenu" in loaded or "Meta" in loaded
                    return any(p.endswith("OnTapToPlay") for p in self.game.controls())
                self.wait_for("home or restart to land", landed, 20.0, step=0.5)
                continue
            self.races += 1
            self.results()
            self.log("race %d done; save %s" % (self.races, self.snapshot()))
        code = self.game.quit()
        if code != 0:
            raise Crash("the game exited with %s on quit" % code)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--races", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--kills", type=int, default=3, help="SIGKILLs mid-race, each followed by a save check")
    parser.add_argument("--data-dir", help="the save folder (default: a fresh temporary one)")
    parser.add_argument("--timeout", type=float, default=3600.0, help="wall seconds for the whole soak")
    parser.add_argument("--race-limit", type=float, default=240.0, help="game seconds one race may take")
    parser.add_argument("--wrapper", default="", help="a command to run the game under, e.g. 'valgrind -q'")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    temp = None
    if not args.data_dir:
        temp = tempfile.mkdtemp(prefix="mr-soak-")
        args.data_dir = os.path.join(temp, "data")
    player = Player(args)
    began = time.time()
    try:
        player.run()
    except (Stuck, Crash) as e:
        player.dump(str(e))
        return 1
    finally:
        if player.game and player.game.proc.poll() is None:
            player.game.proc.kill()
    print("soak ok: %d races, %d kills, %d pauses (%d on the finish line, %d to the town), %d backs, %d restarts, %d homes, "
          "%d town visits, %d ratings, %d race checks for falls in %.0f s wall, %.0f s game"
          % (player.races, player.kills, player.pauses, player.finish_pauses, player.pause_towns, player.backs,
             player.restarts, player.homes, player.towns, player.ratings, player.falls_checked,
             time.time() - began, player.game.time))
    if temp:
        shutil.rmtree(temp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
