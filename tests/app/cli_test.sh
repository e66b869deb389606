#!/usr/bin/env bash
# The command line and the automation driver through the real binary.
set -u
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail=0
# The render playground as a player sees it: the window's size, sky over the ground, a full scene.
look="python3 $(dirname "$0")/../support/png_look.py"
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

"$bin" --no-such-flag >/dev/null 2>&1; code=$?
check "unknown flag exits 2" '[ $code -eq 2 ]'
"$bin" --frames abc >/dev/null 2>&1; code=$?
check "bad number exits 2" '[ $code -eq 2 ]'
"$bin" --help | grep -q -- '--headless'; code=$?
check "help lists the flags" '[ $code -eq 0 ]'
"$bin" --headless --frames 30 --data-dir "$data" 2>/dev/null; code=$?
check "headless run of 30 frames exits 0" '[ $code -eq 0 ]'

out=$(printf '%s\n' '{"cmd":"scene"}' 'garbage' '{"cmd":"step","seconds":1}' '{"cmd":"quit"}' |
      "$bin" --headless --automation --data-dir "$data" 2>/dev/null)
lines=$(printf '%s\n' "$out" | wc -l)
check "one answer per request" '[ "$lines" -eq 4 ]'
check "answers are JSON with ok" 'printf "%s\n" "$out" | head -1 | grep -q "\"ok\":true"'
check "bad line answers an error and the game keeps going" 'printf "%s\n" "$out" | sed -n 2p | grep -q "\"ok\":false"'
check "stdout holds only answers" '! printf "%s\n" "$out" | grep -qv "^{"'
SDL_VIDEODRIVER=offscreen "$bin" --demo render --frames 3 --screenshot "$data/shot.png" --data-dir "$data" 2>/dev/null; code=$?
check "windowed run saves a screenshot of the scene" '[ $code -eq 0 ] && $look "$data/shot.png" --size 540x960 --sky-top --ground-below --colours 50'
fresh=$(mktemp -d)
SDL_VIDEODRIVER=offscreen "$bin" --frames 1 --data-dir "$fresh" 2>/dev/null; code=$?
check "a windowed one-frame run exits 0 with its save closed" '[ $code -eq 0 ] && [ -s "$fresh/prefs.db" ] && [ ! -e "$fresh/prefs.db-wal" ]'
printf '%s\n' '{"cmd":"setpref","key":"Coins","type":"int","value":1234}' '{"cmd":"quit"}' |
    SDL_VIDEODRIVER=offscreen "$bin" --automation --data-dir "$fresh" >/dev/null 2>&1
closed=$([ -e "$fresh/prefs.db-wal" ] && echo no || echo yes)
out=$(printf '%s\n' '{"cmd":"pref","key":"Coins"}' | "$bin" --headless --automation --data-dir "$fresh" 2>/dev/null)
check "a write a windowed run acknowledged is in the save after it quits" 'printf "%s" "$out" | grep -q "\"value\":1234" && [ "$closed" = yes ]'
# The game is set up once its window is open: content that cannot load still ends the run at once.
noassets=$(mktemp -d)
out=$(MR_ASSETS="$noassets" SDL_VIDEODRIVER=offscreen timeout 20 "$bin" --frames 1 --data-dir "$fresh" 2>&1); code=$?
rm -rf "$noassets"
check "a windowed run without its catalogue exits 1 and says why" '[ $code -eq 1 ] && printf "%s" "$out" | grep -q "the game cannot start"'
# A display without GL: the run says so and ends, without opening the audio device for nothing.
out=$(SDL_VIDEODRIVER=dummy timeout 20 "$bin" --frames 1 --data-dir "$fresh" 2>&1); code=$?
check "a run whose window cannot open exits 1, says why and leaves the audio device alone" '[ $code -eq 1 ] && printf "%s" "$out" | grep -q "no window could be opened" && ! printf "%s" "$out" | grep -q "AUDIO:"'
# A script that keeps its pipe open after asking to quit: the game still ends.
SDL_VIDEODRIVER=offscreen timeout 20 "$bin" --automation --data-dir "$fresh" < <(printf '%s\n' '{"cmd":"quit"}'; sleep 30 >/dev/null 2>&1) >/dev/null 2>&1; code=$?
check "a windowed run quits while its script's pipe stays open" '[ $code -eq 0 ]'
rm -rf "$fresh"
out=$(printf '%s\n' '{"cmd":"screenshot","file":"'"$data"'/auto.png"}' '{"cmd":"quit"}' |
      SDL_VIDEODRIVER=offscreen "$bin" --automation --demo render --data-dir "$data" 2>/dev/null)
check "windowed automation takes a screenshot of the scene" 'printf "%s" "$out" | head -1 | grep -q "\"ok\":true" && $look "$data/auto.png" --size 540x960 --sky-top --ground-below --colours 50'
"$bin" --headless --demo nothing --data-dir "$data" >/dev/null 2>&1; code=$?
check "unknown demo exits 2" '[ $code -eq 2 ]'
out=$(MR_AUTOPLAY_ONLY="Classic 5" "$bin" --autoplay-all --json --policy never 2>/dev/null); code=$?
check "a level the policy does not finish is a result: exit 0 with the summary" '[ $code -eq 0 ] && printf "%s" "$out" | tail -1 | grep -q "\"summary\":true"'
out=$(printf '%s\n' '{"cmd":"load","scene":"Race"}' '{"cmd":"step","seconds":1}' '{"cmd":"inspect","path":"Main Camera"}' '{"cmd":"inspect","path":"OnTapToPlay"}' '{"cmd":"quit"}' |
      "$bin" --headless --automation --data-dir "$data" 2>/dev/null)
check "inspect answers a camera's view and the scene's fog" 'printf "%s\n" "$out" | sed -n 3p | grep -q "\"fieldOfView\"" && printf "%s\n" "$out" | sed -n 3p | grep -q "\"fogColor\""'
check "inspect answers where a control shows, inside the 540x960 screen" 'printf "%s\n" "$out" | sed -n 4p | python3 -c "import json,sys; r=json.load(sys.stdin)[\"screenRect\"]; sys.exit(not (0 <= r[0] < r[2] <= 540 and 0 <= r[1] < r[3] <= 960))"'
notes=$(mktemp -d)
trap 'rm -rf "$data" "$notes"' EXIT
out=$("$bin" --notifications --data-dir "$notes" 2>/dev/null)
check "a fresh data folder has no reminders" 'printf "%s" "$out" | grep -q "no reminders are scheduled"'
printf '%s\n' '{"cmd":"step","seconds":3}' '{"cmd":"quit"}' | "$bin" --headless --automation --data-dir "$notes" >/dev/null 2>&1
out=$("$bin" --notifications --data-dir "$notes" 2>/dev/null)
check "a start schedules the reminders and --notifications lists them" 'printf "%s" "$out" | grep -q "\[Daily3\]  Champs"'
exit $fail
