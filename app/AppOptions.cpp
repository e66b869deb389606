/*
 * Turns the command line into an AppOptions and decides whether the program should go on. The
 * parser fills in the default data folder, then walks the arguments once from left to right, so a
 * later flag overrides an earlier one. An empty result means carry on; a number is the exit code
 * to leave with, 0 after help and 2 after a bad flag or value. Parsing stops at the first such
 * argument, so the options may then be only partly filled in.
 */
#include "app/AppOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace mr {
namespace {
// Goes to stdout when asked for and to stderr after an error, where it is appended to the error
// line; that is why it ends in a newline.
const char* kUsage =
    "usage: morphrally [options]\n"
    "  --headless             run without a window (fixed 1/60 s frames)\n"
    "  --automation           read JSON commands on stdin, answer on stdout (see docs/automation.md)\n"
    "  --player-input         with --automation: the real mouse, fingers and keys act as in a played\n"
    "                         run and outside pages open (the browser's touch and new-tab checks)\n"
    "  --frames N             run N frames, then exit\n"
    "  --screenshot FILE      save the last frame as a PNG (windowed; SDL_VIDEODRIVER=offscreen works)\n"
    "  --seed N               seed of every random draw (default 1)\n"
    "  --data-dir DIR         where the save and the event log live (default $XDG_DATA_HOME/morph-rally)\n"
    "  --demo NAME            open an engine playground scene\n"
    "  --autoplay             the racer is driven by the autopilot\n"
    "  --autoplay-all         play every level headless and print a line per level\n"
    "  --json                 with --autoplay-all: JSON lines\n"
    "  --policy expert|never  with --autoplay-all: how the autopilot plays\n"
    "                         (exits 0 when every level was raced, finished or not; 1 when a level\n"
    "                         file failed to load or a level could not be raced)\n"
    "  --notifications        print the reminders scheduled in the data folder and exit\n"
    "  --help                 this text\n";

// Accepts a number only if it fills the string to its end: "12" passes, while "12x" stops at the x
// and "" consumes nothing, so both fail. A minus sign is let through here; the caller refuses
// negatives.
bool parseInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == 0 && end != s;
}
}  // namespace

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/me the
// result is /home/me/.local/share/morph-rally; with neither, the folder is relative to the working
// directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/morph-rally";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/morph-rally";
    return "morph-rally-data";
}

std::optional<int> parseOptions(int argc, char** argv, AppOptions& o) {
    o.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Steps i onto the value, so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like: "--demo --json" asks for a demo named --json.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "morphrally: %s needs a value\n%s", flag, kUsage);
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--automation") {
            o.automation = true;
        } else if (a == "--player-input") {
            o.playerInput = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-all") {
            o.autoplayAll = true;
            o.headless = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--notifications") {
            o.notifications = true;
        } else if (a == "--frames" || a == "--seed") {
            const char* v = value(argv[i]);
            if (!v) return 2;
            if (!parseInt(v, n) || n < 0) {
                // By now i points at the value, so the flag's name comes from a, which still views
                // the earlier argument.
                std::fprintf(stderr, "morphrally: %s takes a non-negative whole number, not '%s'\n%s",
                             a.data(), v, kUsage);
                return 2;
            }
            if (a == "--frames")
                o.frames = static_cast<int>(n);
            else
                o.seed = static_cast<uint64_t>(n);
        } else if (a == "--data-dir" || a == "--screenshot" || a == "--demo" || a == "--policy") {
            const std::string flag(a);
            const char* v = value(flag.c_str());
            if (!v) return 2;
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--demo") o.demo = v;
            if (a == "--policy") {
                o.policy = v;
                if (o.policy != "expert" && o.policy != "never") {
                    std::fprintf(stderr, "morphrally: --policy is expert or never, not '%s'\n%s", v, kUsage);
                    return 2;
                }
            }
        } else {
            std::fprintf(stderr, "morphrally: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace mr
