#!/usr/bin/python3
"""The browser build in headless Chromium, played like a person through the page's driver.

Serves build-web/ on 127.0.0.1, opens the page with ?automation and goes consent -> main menu ->
race -> finish -> results -> menu, checks pictures of the menu and the race as the desktop picture
tests do, makes the browser's storage fail once (the save notice shows, the save catches up), then
reloads the page and finds the progress saved. Last it opens the page as a player would (real time)
and reports how long the first frame and the menu took.

  web_test.py BUILD_WEB_DIR [--keep DIR]   (--keep leaves the screenshots in DIR)
"""

import argparse
import base64
import functools
import http.server
import io
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Results-screen controls, in the order a player who wants to move on reaches for them.
RESULT_CONTROLS = ["OnContinueProgression_false", "OnContinueProgression_true", "RewardMutiplyed",
                   "OnNextLevel_false", "LevelSkipped", "OnHomeButtonClick_false", "OnHomeButtonClick_true",
                   "OnClaim", "OnClickNotNow"]


class Failed(Exception):
    pass


def serve(directory):
    """A static server for the page on a free port of 127.0.0.1, in a thread of its own."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-sandbox", "--disable-dev-shm-usage", "--window-size=540,960",
                 "--autoplay-policy=no-user-gesture-required", "--user-data-dir=" + profile_dir]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    """The game's page, driven through window.morphRally.command."""

    def __init__(self, chrome, url):
        self.chrome = chrome
        self.url = url

    def open(self, query="?automation&seed=1", timeout=60):
        self.chrome.get(self.url + query)
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.chrome.execute_script("return !!(window.morphRally && window.Module && Module.mrMarks && Module.mrMarks.firstFrame)"):
                return
            time.sleep(0.1)
        raise Failed("the page did not start within %d s: %s" % (timeout, self.console()))

    def console(self):
        try:
            return "\n".join(e["message"] for e in self.chrome.get_log("browser")[-30:])
        except Exception:
            return ""

    def ask(self, **request):
        line = self.chrome.execute_script("return window.morphRally.command(arguments[0])", json.dumps(request))
        answer = json.loads(line)
        return answer

    def must(self, **request):
        answer = self.ask(**request)
        if not answer.get("ok"):
            raise Failed("%s answered %s" % (json.dumps(request), answer.get("error")))
        return answer

    def step(self, seconds):
        return self.must(cmd="step", seconds=seconds)

    def tap(self, path):
        self.watch_ads()
        answer = self.ask(cmd="tap", path=path)
        if not answer.get("ok") and "Blocker" in str(answer.get("error", "")):
            # A menu tutorial covers everything but its control: a player taps what it points at.
            found = self.ask(cmd="find", name="indicator")
            for where, active in zip(found.get("paths", []), found.get("active", [])):
                if active and "/" in where:
                    answer = self.ask(cmd="tap", path=where.rsplit("/", 1)[0])
                    break
        return answer.get("ok", False)

    def watch_ads(self):
        """Like a player: a full-screen ad is watched to the end of its count-down, then closed."""
        for _ in range(120):
            ad = self.ask(cmd="ads").get("showing")
            if not ad:
                return
            if ad.get("closeable"):
                self.ask(cmd="tap", path="CloseAd")
            self.ask(cmd="step", seconds=0.5)

    def loaded(self):
        return self.must(cmd="scene")["loaded"]

    def active_paths(self):
        out = []

        def walk(node, prefix):
            if not node["active"]:
                return
            path = prefix + node["name"]
            out.append(path)
            for child in node.get("children", []):
                walk(child, path + "/")

        for scene in self.must(cmd="tree")["scenes"]:
            for root in scene["roots"]:
                walk(root, "")
        return out

    def wait_for(self, what, cond, seconds, step=0.25):
        waited = 0.0
        while waited <= seconds:
            if cond():
                return
            self.step(step)
            waited += step
        raise Failed("waited %.0f s of game time for %s" % (seconds, what))

    def screenshot(self, name):
        file = "/tmp/" + name
        shot = self.must(cmd="screenshot", file=file)
        data = base64.b64decode(self.chrome.execute_script("return window.morphRally.readFile(arguments[0])", file))
        return Image.open(io.BytesIO(data)).convert("RGB"), data, shot

    def rect(self, path):
        """A UI element's rectangle in picture pixels (top-left origin), as x, y, w, h."""
        r = self.must(cmd="inspect", path=path)["screenRect"]
        height = self.must(cmd="screenshot", file="/tmp/probe.png")["height"]
        return int(r[0]), int(height - r[3]), int(r[2] - r[0]), int(r[3] - r[1])


# ---- what a player would notice in a picture (the desktop picture tests' checks) ----------------

def distance(a, b):
    return max(abs(a[i] - b[i]) for i in range(3)) / 255.0


def share_near(img, rect, colour, tolerance=0.12):
    x, y, w, h = rect
    px = img.load()
    near = n = 0
    for j in range(max(y, 0), min(y + h, img.height)):
        for i in range(max(x, 0), min(x + w, img.width)):
            n += 1
            near += distance(px[i, j], colour) <= tolerance
    return near / n if n else 0.0


def commonest(img, rect):
    x, y, w, h = rect
    px = img.load()
    counts = {}
    for j in range(max(y, 0), min(y + h, img.height)):
        for i in range(max(x, 0), min(x + w, img.width)):
            p = px[i, j]
            key = (p[0] >> 4, p[1] >> 4, p[2] >> 4)
            counts[key] = counts.get(key, 0) + 1
    best = max(counts, key=counts.get)
    return tuple(c * 16 + 8 for c in best)


def share_unlike_commonest(img, rect, tolerance=0.15):
    return 1.0 - share_near(img, rect, commonest(img, rect), tolerance)


def mean_colour(img, rect):
    x, y, w, h = rect
    crop = img.crop((x, y, x + w, y + h)).resize((1, 1), Image.BOX)
    return crop.getpixel((0, 0))


def on_screen(img, rect, what):
    x, y, w, h = rect
    if w <= 0 or h <= 0 or x < -1 or y < -1 or x + w > img.width + 1 or y + h > img.height + 1:
        raise Failed("%s at %s leaves the %dx%d picture" % (what, rect, img.width, img.height))


def check_menu_picture(page, img):
    play = page.rect("OnPlayButton")
    on_screen(img, play, "the play button")
    if share_unlike_commonest(img, play) < 0.05:
        raise Failed("nothing is drawn on the play button at %s" % (play,))
    # A menu, not one flat colour: the picture has many colours across it.
    if share_near(img, (0, 0, img.width, img.height), commonest(img, (0, 0, img.width, img.height))) > 0.8:
        raise Failed("the menu picture is nearly one colour")


def check_race_picture(page, img):
    racer = page.must(cmd="inspect", path=page.racer_path, camera="Main Camera").get("screenPoint")
    if racer is None:
        raise Failed("the racer is behind the camera")
    x, y = int(round(racer[0])), img.height - int(round(racer[1]))
    if not (40 <= x < img.width - 40 and 40 <= y < img.height - 40):
        raise Failed("the racer at %d, %d is outside the picture" % (x, y))
    if share_unlike_commonest(img, (x - 30, y - 60, 60, 80)) < 0.05:
        raise Failed("nothing is drawn where the racer stands (%d, %d)" % (x, y))
    sky = mean_colour(img, (0, 0, 40, 40))
    if share_near(img, (0, img.height // 2, img.width, img.height // 2), sky, 0.05) >= 0.5:
        raise Failed("the lower half of the race picture is sky: no road drawn")
    on_screen(img, page.rect("OnPauseButton"), "the pause button")


# ---- the road ------------------------------------------------------------------------------------

def boot_to_menu(page):
    """Launch -> consent on a fresh install -> loading -> the main menu."""
    consent = [False]

    def ready():
        if "MainMenu" in page.loaded() and page.ask(cmd="menu").get("screen") == "Main":
            return True
        if any(p.endswith("PrivacyPolicyAccepted") for p in page.active_paths()):
            consent[0] = page.tap("PrivacyPolicyAccepted") or consent[0]
        return False

    page.wait_for("the main menu after launch", ready, 40.0, step=0.5)
    return consent[0]


def menu_to_race(page):
    for _ in range(40):
        loaded = page.loaded()
        if "Race" in loaded:
            return
        if "MainMenu" in loaded:
            screen = page.ask(cmd="menu").get("screen")
            if screen == "Main":
                page.tap("OnPlayButton")
            elif screen == "Weapon":
                page.tap("OnLevelButton")
            elif screen == "Level":
                page.tap("Level1")
            elif screen == "WeaponStore":
                page.tap("MenuCanvas/WeaponStore/Next")
            else:
                page.must(cmd="key", key="Escape")
        page.step(0.75)
    raise Failed("the menus never led to the race")


def race_to_finish(page):
    """From the tap to play: switches shape when the racer crawls, and runs to the finish."""
    last, slow, shape = 0.0, 0.0, 1
    for _ in range(int(240 / 0.5)):
        page.step(0.5)
        race = page.must(cmd="race")
        if race["IsGameEnd"]:
            return race
        player = race["player"]
        moved = player["distance"] - last
        last = player["distance"]
        slow = slow + 0.5 if moved < 0.5 else 0.0
        if slow >= 1.0 and not player.get("isSwitching"):
            buttons = sorted(p for p in page.active_paths() if "/OnClickShape" in p)
            if buttons:
                page.tap(buttons[shape % len(buttons)])
                shape += 1
                slow = 0.0
    raise Failed("the race did not end in 240 s of game time")


def frame_times(page, frames=90):
    """Main-thread ms of one race frame (update, physics and drawing), each after a display frame."""
    times = page.chrome.execute_async_script("""
        var done = arguments[arguments.length - 1], n = arguments[0], out = [];
        function one() {
            if (out.length >= n) return done(out);
            var t0 = performance.now();
            window.morphRally.command('{"cmd":"step","frames":1}');
            out.push(performance.now() - t0);
            setTimeout(one, 20);
        }
        setTimeout(one, 20);
    """, frames)
    times.sort()
    return times[len(times) // 2], times[int(len(times) * 0.9)]


def find_racer(page):
    """The player's racer: the object the race camera follows."""
    target = page.must(cmd="inspect", path="Main Camera").get("camera", {}).get("target")
    if not target:
        raise Failed("the race camera follows nothing")
    return target


def results_to_menu(page):
    page.wait_for("the results screen",
                  lambda: page.ask(cmd="race").get("screen") == "End" or "Race" not in page.loaded(), 20.0, 0.5)
    for _ in range(60):
        loaded = page.loaded()
        if "MainMenu" in loaded and page.ask(cmd="menu").get("screen") == "Main":
            return
        if "Meta" in loaded:
            page.step(1.0)
            page.tap("OnClickStartDialougeBtn")
            page.tap("ExitButton")
        else:
            active = page.active_paths()
            for control in RESULT_CONTROLS:
                match = [p for p in active if p.endswith("/" + control) or p == control]
                if match and page.tap(match[0]):
                    break
        page.step(1.0)
    raise Failed("the results never led back to the menu")


def wait_saved(page, seconds=10.0):
    """Real time for the IndexedDB copy: it runs in the browser, not in game frames."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        save = page.must(cmd="save")
        if save["acknowledged"]:
            return save
        page.ask(cmd="step", frames=1)
        time.sleep(0.05)
    raise Failed("the save was not acknowledged in %.0f s: %s" % (seconds, save))


def storage_failure(page):
    """The browser's storage refuses a copy: the in-game notice shows, and the save catches up."""
    page.chrome.execute_script("""
        window.__realSyncfs = FS.syncfs;
        FS.syncfs = function (populate, done) { setTimeout(function () { done(new Error('QuotaExceededError')); }, 0); };
    """)
    page.must(cmd="setpref", key="WebTestMarker", type="int", value=7)
    page.must(cmd="step", frames=1)
    deadline = time.time() + 5.0
    while page.must(cmd="save")["device"] != "failed":
        if time.time() > deadline:
            raise Failed("a refused copy was never reported: %s" % page.must(cmd="save"))
        time.sleep(0.05)
    page.step(0.25)
    shown = [page.ask(cmd="text", path=p).get("text") for p in page.active_paths() if p.startswith("SaveNotice/")]
    if "Progress can't be saved right now" not in shown:
        raise Failed("the storage failure showed %s, not the save notice" % shown)
    page.chrome.execute_script("FS.syncfs = window.__realSyncfs;")
    return wait_saved(page, 10.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--keep", help="folder for the screenshots (default: a temporary one)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for f in ("index.html", "morphrally.js", "morphrally.wasm", "morphrally.data"):
        if not os.path.isfile(os.path.join(build, f)):
            print("web-test: %s/%s is missing; run make web" % (build, f), file=sys.stderr)
            return 1
    keep = args.keep or tempfile.mkdtemp(prefix="mr-web-shots-")
    os.makedirs(keep, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="mr-web-profile-")
    server = serve(build)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    chrome = browser(profile)
    page = Page(chrome, url)
    passed = failed = 0

    def check(name, fn):
        nonlocal passed, failed
        started = time.time()
        try:
            fn()
            passed += 1
            print("web-test: ok   %s (%.1f s)" % (name, time.time() - started), flush=True)
        except Exception as e:  # a failure names what the player would have seen
            failed += 1
            print("web-test: FAIL %s: %s" % (name, e), flush=True)
            log = page.console()
            if log:
                print("web-test: the page's console:\n" + log, flush=True)
            raise

    state = {}
    try:
        def first_run():
            page.open()
            state["consent"] = boot_to_menu(page)
            if not state["consent"]:
                raise Failed("a fresh browser profile did not ask for consent")
            img, data, _ = page.screenshot("web-menu.png")
            open(os.path.join(keep, "web-menu.png"), "wb").write(data)
            check_menu_picture(page, img)
            # The whole page in a landscape window: the portrait game fits the height, centred.
            chrome.set_window_size(1280, 800)
            page.step(0.5)
            chrome.save_screenshot(os.path.join(keep, "web-page-landscape.png"))
            chrome.set_window_size(540, 960)
            page.step(0.5)
        check("consent, then the main menu, drawn", first_run)

        def race():
            state["levelBefore"] = page.must(cmd="pref", key="ProtoTypeLevel")["value"]
            menu_to_race(page)
            page.wait_for("the race intro", lambda: any(p.endswith("OnTapToPlay") for p in page.active_paths()), 20.0, 0.5)
            page.racer_path = find_racer(page)
            if not page.tap("OnTapToPlay"):
                raise Failed("the race's tap-to-play did not take the tap")
            page.step(3.0)
            img, data, _ = page.screenshot("web-race.png")
            open(os.path.join(keep, "web-race.png"), "wb").write(data)
            check_race_picture(page, img)
            chrome.save_screenshot(os.path.join(keep, "web-page-race.png"))
            median, p90 = frame_times(page)
            print("web-test: a race frame takes %.1f ms of the page's main thread (median; 90th %%ile %.1f ms)"
                  % (median, p90))
            state["race"] = race_to_finish(page)
            print("web-test: the race ended: win %s, place %s" % (state["race"]["IsGameWin"],
                                                                 state["race"]["finalPosition"]))
        check("menu to the race, drawn, raced to the finish", race)

        def results():
            results_to_menu(page)
            level = page.must(cmd="pref", key="ProtoTypeLevel")["value"]
            if state["race"]["IsGameWin"] and level <= state["levelBefore"]:
                raise Failed("a won race left ProtoTypeLevel at %s" % level)
            state["level"] = level
            state["saved"] = wait_saved(page)
        check("results, back to the menu, the save acknowledged", results)

        check("a storage failure shows the save notice and the save catches up", lambda: storage_failure(page))

        def reload():
            page.open()
            level = page.must(cmd="pref", key="ProtoTypeLevel")["value"]
            accepted = page.must(cmd="pref", key="PPAccepted")["value"]
            marker = page.must(cmd="pref", key="WebTestMarker").get("value")
            if level != state["level"] or not accepted or marker != 7:
                raise Failed("after a reload: level %s (was %s), consent %s, marker %s" %
                             (level, state["level"], accepted, marker))
            if boot_to_menu(page):
                raise Failed("the reloaded page asked for consent again")
        check("a reload finds the progress saved", reload)

        def timings():
            # A returning player, in real time: how long until the first frame and the menu.
            chrome.get(url)
            deadline = time.time() + 60
            marks = {}
            while time.time() < deadline:
                marks = chrome.execute_script("return window.Module && Module.mrMarks ? Module.mrMarks : {}") or {}
                if "MainMenu" in marks.get("scenes", {}):
                    break
                time.sleep(0.05)
            nav = chrome.execute_script("return performance.getEntriesByType('navigation')[0].toJSON()")
            if "MainMenu" not in marks.get("scenes", {}):
                raise Failed("the main menu never came in real time: %s" % marks)
            print("web-test: page load -> wasm ready %.0f ms, first frame %.0f ms, main menu %.0f ms "
                  "(html response %.0f ms)" % (marks.get("runtimeReady", 0), marks["firstFrame"],
                                               marks["scenes"]["MainMenu"], nav.get("responseEnd", 0)))
        check("a returning player reaches the menu in real time", timings)
    except Exception:
        pass
    finally:
        chrome.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("web-test: screenshots in %s" % keep)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0



if __name__ == "__main__":
    sys.exit(main())
