#!/usr/bin/python3
"""The browser build in headless Chromium, played like a person through the page's driver.

Serves build-web/ on 127.0.0.1, opens the page with ?automation and goes consent -> main menu ->
race -> finish -> results -> menu, checks pictures of the menu and the race as the desktop picture
tests do, makes the browser's storage fail once (the save notice shows, the save catches up), then
reloads the page and finds the progress saved, and opens the page as a player would (real time) to
report how long the first frame and the menu took. Last, in a browser with devicePixelRatio 2 that
holds sound until a gesture, real touch and key events (?automation&input): the first tap starts the
sound, taps and a two-finger tap each act once, Esc and the back gesture go back one screen, outside
pages open in a new tab for https only, a drag scrolls the level list.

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


def browser(profile_dir, extra=("--autoplay-policy=no-user-gesture-required",)):
    """Headless Chromium on SwiftShader; nothing it opens leaves this machine."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-sandbox", "--disable-dev-shm-usage", "--window-size=540,960",
                 "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                 "--user-data-dir=" + profile_dir, *extra]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # A busy machine starts Chromium slowly: a few tries before the test gives up, saying why.
    last = None
    for attempt in range(3):
        try:
            chrome = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
            chrome.set_script_timeout(120)
            chrome.set_page_load_timeout(120)
            # A phone's 540 x 960 viewport, whatever the headless window adds around it.
            dw, dh = chrome.execute_script("return [outerWidth - innerWidth, outerHeight - innerHeight];")
            chrome.set_window_size(540 + dw, 960 + dh)
            return chrome
        except Exception as e:  # chromedriver's own start-up errors are of several kinds
            last = e
            time.sleep(2 + 3 * attempt)
    raise Failed("headless Chromium did not start (three tries): %s" % str(last).strip().splitlines()[0])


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

    def resize(self, width, height, timeout=10):
        """The page's viewport to width x height CSS pixels; waits until the game draws the new box."""
        dw, dh = self.chrome.execute_script("return [outerWidth - innerWidth, outerHeight - innerHeight];")
        self.chrome.set_window_size(width + dw, height + dh)
        deadline = time.time() + timeout
        while time.time() < deadline:
            px = self.chrome.execute_script("var c = document.getElementById('canvas'); return [c.width, c.height];")
            shot = self.must(cmd="screenshot", file="/tmp/probe.png")
            if [shot["width"], shot["height"]] == px and self.chrome.execute_script("return innerHeight;") == height:
                self.step(0.25)
                return
            self.must(cmd="step", frames=1)
            time.sleep(0.05)
        raise Failed("the game never followed the page to %dx%d (canvas %s)" % (width, height, px))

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


# ---- a player's own fingers and keys (the page opened with ?automation&input) ----------------------

def css_point(page, path, fx=0.5, fy=0.5):
    """Where on the page (CSS pixels) a player touches to hit a UI element."""
    x, y, w, h = page.rect(path)
    left, top, css_w, css_h, px_w, px_h = page.chrome.execute_script(
        "var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height, c.width, c.height];")
    return left + (x + w * fx) * css_w / px_w, top + (y + h * fy) * css_h / px_h


def touch(page, kind, points, frames=2):
    """One touch event through the browser's input (trusted, as a finger makes), then game frames."""
    page.chrome.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})
    page.must(cmd="step", frames=frames)


def touch_tap(page, path):
    where = css_point(page, path)
    touch(page, "touchStart", [where])
    touch(page, "touchEnd", [], frames=6)


def real_key(page, key, code, keycode):
    for kind in ("keyDown", "keyUp"):
        page.chrome.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": keycode, "nativeVirtualKeyCode": keycode})
        page.must(cmd="step", frames=2)


def audio_state(page):
    return page.chrome.execute_script(
        "var a = window.Module && Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : 'none';")


def menu_screen(page):
    return page.must(cmd="menu")["screen"]


def open_screen(page, button, screen):
    touch_tap(page, button)
    page.wait_for("the %s screen after a tap on %s" % (screen, button), lambda: menu_screen(page) == screen, 3.0, 0.25)


def sound_label(page):
    return page.must(cmd="text", path="OnSoundButton_true")["text"]


def tabs(chrome):
    return [t for t in chrome.execute_cdp_cmd("Target.getTargets", {})["targetInfos"] if t["type"] == "page"]


def first_tap(page, keep):
    """A returning player at devicePixelRatio 2: the canvas has a pixel per device pixel, the sound
    waits for a gesture, and the first finger's tap on SETUP opens the settings and starts it."""
    page.open("?automation&input&seed=1")
    if boot_to_menu(page):
        raise Failed("the returning player was asked for consent again")
    page.wait_for("the main menu's opening", lambda: page.must(cmd="menu")["ready"], 10.0, 0.5)
    css_w, css_h, px_w, px_h, ratio = page.chrome.execute_script(
        "var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        "return [r.width, r.height, c.width, c.height, devicePixelRatio];")
    if ratio != 2:
        raise Failed("the page's devicePixelRatio is %s, not the 2 asked for" % ratio)
    if abs(px_w - css_w * 2) > 1 or abs(px_h - css_h * 2) > 1:
        raise Failed("at devicePixelRatio 2 the canvas draws %dx%d for %.0fx%.0f CSS pixels"
                     % (px_w, px_h, css_w, css_h))
    img, data, shot = page.screenshot("web-menu-hidpi.png")
    open(os.path.join(keep, "web-menu-hidpi.png"), "wb").write(data)
    if (shot["width"], shot["height"]) != (px_w, px_h):
        raise Failed("the game draws %dx%d into a %dx%d canvas" % (shot["width"], shot["height"], px_w, px_h))
    check_menu_picture(page, img)
    before = audio_state(page)
    if before == "running":
        raise Failed("the page's sound runs before any tap (the browser would refuse it)")
    open_screen(page, "OnSettingsButton", "Settings")
    deadline = time.time() + 10
    while audio_state(page) != "running":
        if time.time() > deadline:
            raise Failed("the sound did not start after the first tap (audio context %s, was %s)"
                         % (audio_state(page), before))
        page.must(cmd="step", frames=1)
        time.sleep(0.05)


def taps_and_back(page):
    """In the settings a finger's tap on SOUND flips it once, and so does a tap of two fingers; Esc and
    the page's back gesture each go back one screen."""
    start = sound_label(page)
    touch_tap(page, "OnSoundButton_true")
    once = sound_label(page)
    if once == start:
        raise Failed("a finger's tap on SOUND left it %s" % start)
    a, b = css_point(page, "OnSoundButton_true", 0.4), css_point(page, "OnSoundButton_true", 0.6)
    touch(page, "touchStart", [a])
    touch(page, "touchStart", [a, b])
    touch(page, "touchEnd", [], frames=6)
    if sound_label(page) != start:
        raise Failed("a two-finger tap on SOUND left it %s: it took two taps or none (one expected, to %s)"
                     % (sound_label(page), start))
    real_key(page, "Escape", "Escape", 27)
    page.step(0.5)
    if menu_screen(page) != "Main":
        raise Failed("Esc from the settings led to %s, not the main menu" % menu_screen(page))
    open_screen(page, "OnSettingsButton", "Settings")
    page.chrome.execute_script("history.back();")
    deadline = time.time() + 5
    while menu_screen(page) == "Settings" and time.time() < deadline:
        page.must(cmd="step", frames=1)
        time.sleep(0.05)
    page.step(0.5)
    if menu_screen(page) != "Main":
        raise Failed("the page's back gesture from the settings led to %s, not the main menu" % menu_screen(page))
    if not page.chrome.execute_script("return !!(history.state && history.state.morphRally);"):
        raise Failed("after a back gesture the page no longer keeps an entry to catch the next one")


def new_tabs(page):
    """PRIVACY POLICY opens its https page in a new tab and the game's tab stays; the opener refuses
    anything but https."""
    open_screen(page, "OnSettingsButton", "Settings")
    game = page.chrome.current_window_handle
    before = len(tabs(page.chrome))
    touch_tap(page, "OnPrivacyPolicyButton")
    deadline = time.time() + 10
    while len(tabs(page.chrome)) == before and time.time() < deadline:
        page.must(cmd="step", frames=1)
        time.sleep(0.1)
    opened = [t["url"] for t in tabs(page.chrome)]
    if len(opened) != before + 1:
        raise Failed("PRIVACY POLICY made %d new tabs (one expected): %s" % (len(opened) - before, opened))
    if not any(u.startswith("https://example.com/morphrally/privacy") or u.startswith("chrome-error:")
               for u in opened):
        raise Failed("the new tab is not the privacy page: %s" % opened)
    if page.chrome.current_window_handle != game or menu_screen(page) != "Settings":
        raise Failed("opening the privacy page moved the game's tab")
    for url in ["http://example.com/privacy", "javascript:alert(1)", "data:text/html,hi", "https:///x"]:
        if page.must(cmd="openUrl", url=url)["opened"]:
            raise Failed("the game opened %s (only https addresses may leave it)" % url)
    page.must(cmd="step", frames=4)
    time.sleep(0.5)
    if len(tabs(page.chrome)) != before + 1:
        raise Failed("a refused address still made a tab: %s" % [t["url"] for t in tabs(page.chrome)])
    # The player closes the page and comes back to the game.
    for t in tabs(page.chrome):
        if t["targetId"] != game:
            page.chrome.execute_cdp_cmd("Target.closeTarget", {"targetId": t["targetId"]})
    page.chrome.switch_to.window(game)
    page.chrome.execute_cdp_cmd("Page.bringToFront", {})
    real_key(page, "Escape", "Escape", 27)


def drag_level_list(page):
    """A finger dragged across the level list scrolls it and taps nothing."""
    for _ in range(20):
        screen = menu_screen(page)
        if screen == "Level":
            break
        if screen == "Main":
            page.tap("OnPlayButton")
        elif screen == "Weapon":
            page.tap("OnLevelButton")
        page.step(0.75)
    if menu_screen(page) != "Level":
        raise Failed("the level screen never came (at %s)" % menu_screen(page))
    page.step(1.0)
    # The list opens scrolled to the level the player is on: the finger goes down mid-list.
    cards = [p for p in page.active_paths() if p.endswith("/Cards") and "/LevelList/" in p]
    if not cards:
        raise Failed("the level screen shows no list of cards")
    list_path = cards[0].rsplit("/Cards", 1)[0]
    x0 = page.rect(cards[0])[0]
    sx, sy = css_point(page, list_path)
    css_w, px_w = page.chrome.execute_script(
        "var c = document.getElementById('canvas'); return [c.getBoundingClientRect().width, c.width];")
    dx = -0.3 * css_w
    touch(page, "touchStart", [(sx, sy)])
    for i in range(1, 13):
        touch(page, "touchMove", [(sx + dx * i / 12, sy)], frames=1)
    touch(page, "touchMove", [(sx + dx, sy)], frames=20)
    x_held = page.rect(cards[0])[0]
    touch(page, "touchEnd", [], frames=30)
    moved = x0 - x_held
    drag_px = -dx * px_w / css_w
    if moved < 0.5 * drag_px:
        raise Failed("a %.0f-pixel drag moved the level list %.0f pixels" % (drag_px, moved))
    if "Race" in page.loaded() or menu_screen(page) != "Level":
        raise Failed("the drag across the list tapped a level card")


def input_checks(url, keep, check, profile):
    """The page as a player's phone has it: devicePixelRatio 2, sound held until a gesture, fingers;
    in the profile of the run before (consent given, the menu tutorial done)."""
    chrome = browser(profile, ("--force-device-scale-factor=2", "--autoplay-policy=document-user-activation-required"))
    page = Page(chrome, url)
    try:
        chrome.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        check("devicePixelRatio 2: drawn at device pixels, the first tap lands and starts the sound", page,
              lambda: first_tap(page, keep))
        check("finger taps, a two-finger tap, Esc and the back gesture", page, lambda: taps_and_back(page))
        check("outside pages: https in a new tab, nothing else", page, lambda: new_tabs(page))
        check("a finger drags the level list", page, lambda: drag_level_list(page))
    finally:
        chrome.quit()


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

    def check(name, on, fn):
        nonlocal passed, failed
        started = time.time()
        try:
            fn()
            passed += 1
            print("web-test: ok   %s (%.1f s)" % (name, time.time() - started), flush=True)
        except Exception as e:  # a failure names what the player would have seen
            failed += 1
            print("web-test: FAIL %s: %s" % (name, e), flush=True)
            log = on.console()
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
            # The whole page in a landscape window: the portrait game fits the height, centred, and
            # is laid out again for the box it has there.
            page.resize(1280, 800)
            landscape, _, _ = page.screenshot("web-menu-landscape.png")
            check_menu_picture(page, landscape)
            chrome.save_screenshot(os.path.join(keep, "web-page-landscape.png"))
            page.resize(540, 960)
        check("consent, then the main menu, drawn", page, first_run)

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
        check("menu to the race, drawn, raced to the finish", page, race)

        def results():
            results_to_menu(page)
            level = page.must(cmd="pref", key="ProtoTypeLevel")["value"]
            if state["race"]["IsGameWin"] and level <= state["levelBefore"]:
                raise Failed("a won race left ProtoTypeLevel at %s" % level)
            state["level"] = level
            state["saved"] = wait_saved(page)
        check("results, back to the menu, the save acknowledged", page, results)

        check("a storage failure shows the save notice and the save catches up", page, lambda: storage_failure(page))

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
        check("a reload finds the progress saved", page, reload)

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
        check("a returning player reaches the menu in real time", page, timings)
    except Exception:
        pass
    finally:
        chrome.quit()
    try:
        input_checks(url, keep, check, profile)
    except Exception:
        pass
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("web-test: screenshots in %s" % keep)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0



if __name__ == "__main__":
    sys.exit(main())
