/*
 * Lets a script drive a running engine through JSON requests. run reads a line, handle parses it
 * and looks its "cmd" up in a table of handlers, and the handler acts on the engine and returns
 * the answer; exceptions thrown on the way come back as "ok": false with a sentence. The
 * constructor fills the table and addCommand extends it. Game time moves only when a handler steps
 * frames: tap, drag and key do so for their own input, and "step" does it on request. The tap
 * locator and the text reader must be installed before tap, drag and text can work.
 */
#include "platform/automation/AutomationDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

using nlohmann::json;

namespace mr {
namespace {
// depth is the number of levels below o still to list. At 0 the object stands alone, with no
// "children" key even if it has some, so a missing key does not prove a leaf.
json treeOf(GameObject& o, int depth) {
    json node = {{"name", o.name()}, {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}};
    if (o.tag() != kUntagged) node["tag"] = o.tag();
    if (depth > 0 && o.childCount() > 0) {
        json kids = json::array();
        for (auto& c : o.children())
            if (!c->isDestroyed()) kids.push_back(treeOf(*c, depth - 1));
        node["children"] = kids;
    }
    return node;
}

// Letters and digits are offsets from Key::A and Key::Num0, so those enumerators must stay
// consecutive: "C" becomes Key::A + 2. Matching is case-sensitive; "c" gives Key::Unknown.
Key keyNamed(const std::string& name) {
    if (name == "Escape" || name == "Back") return Key::Escape;
    if (name == "Space") return Key::Space;
    if (name == "Return" || name == "Enter") return Key::Return;
    if (name == "Left") return Key::Left;
    if (name == "Right") return Key::Right;
    if (name == "Up") return Key::Up;
    if (name == "Down") return Key::Down;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    return Key::Unknown;
}

// Throws when the field is absent or holds another type; handle turns that into the answer. An
// empty string passes, so callers that need content must check for it.
std::string stringField(const json& r, const char* field) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_string())
        throw AutomationError(std::string("missing string field \"") + field + "\"");
    return it->get<std::string>();
}

// An answer that holds text which is not UTF-8 (a damaged save string, a log line) still goes out:
// the bad bytes become U+FFFD.
json printable(json answer) {
    // The dump is made only for its check: it throws type_error on bad UTF-8. A good answer goes
    // back unchanged.
    try {
        (void)answer.dump();
        return answer;
    } catch (const json::type_error&) {
        // Parsing the repaired text again keeps the result a JSON value, so callers need not care
        // which way was taken.
        return json::parse(answer.dump(-1, ' ', false, json::error_handler_t::replace));
    }
}
}  // namespace

std::string safeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x20 && b < 0x7F) ? c : '?';
    }
    return out;
}

// Only JSON integers pass: 5 is accepted, while 5.0 is refused because it is stored as a
// floating-point number.
int64_t intField(const json& r, const char* field, int64_t min, int64_t max) {
    auto it = r.find(field);
    const std::string range = "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (it == r.end() || !it->is_number_integer())
        throw AutomationError(std::string("\"") + field + "\" must be a whole number in " + range);
    // Parsed non-negative integers are stored unsigned and are compared as such. Read as int64_t,
    // 18446744073709551615 would turn into -1 and slip under max. The cast needs a max that is not
    // negative.
    const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(max)
                                               : it->get<int64_t>() <= max;
    if (!fits || (!it->is_number_unsigned() && it->get<int64_t>() < min))
        throw AutomationError(std::string("\"") + field + "\" is out of range " + range);
    return it->is_number_unsigned() ? static_cast<int64_t>(it->get<uint64_t>()) : it->get<int64_t>();
}

// Takes whole and fractional numbers alike; both bounds are inclusive.
double numberField(const json& r, const char* field, double min, double max) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_number())
        throw AutomationError(std::string("\"") + field + "\" must be a number");
    const double v = it->get<double>();
    // The finite test must stay: NaN compares false with both bounds and would otherwise pass.
    if (!std::isfinite(v) || v < min || v > max) {
        char range[96];
        std::snprintf(range, sizeof range, "[%g, %g]", min, max);
        throw AutomationError(std::string("\"") + field + "\" is out of range " + range);
    }
    return v;
}

// The handlers capture this, so the driver must stay at its address for as long as they can be
// called.
AutomationDriver::AutomationDriver(Engine& engine) : engine_(engine) {
    // frameSeconds_ is read at each call rather than copied into the lambda.
    stepFrame_ = [this] { engine_.tick(frameSeconds_); };

    // The two arrays run in parallel: active[i] belongs to paths[i]. Inactive objects are listed
    // too, and a name nobody has gives two empty arrays, not an error.
    addCommand("find", [this](const json& r) {
        const std::string name = stringField(r, "name");
        json paths = json::array(), active = json::array();
        for (GameObject* o : engine_.findAllNamed(name)) {
            paths.push_back(o->path());
            active.push_back(o->activeInHierarchy());
        }
        return json{{"paths", paths}, {"active", active}};
    });
    addCommand("tree", [this](const json& r) {
        // The upper limit also bounds how deep treeOf can recurse.
        const int depth = r.contains("depth") ? static_cast<int>(intField(r, "depth", 0, 1024)) : 64;
        // Without a path the answer covers every scene, and depth counts from each root.
        if (!r.contains("path")) {
            json scenes = json::array();
            for (Scene* s : engine_.scenes().allScenes()) {
                json roots = json::array();
                for (auto& root : s->roots())
                    if (!root->isDestroyed()) roots.push_back(treeOf(*root, depth));
                scenes.push_back({{"scene", s->name()}, {"roots", roots}});
            }
            return json{{"scenes", scenes}};
        }
        return json{{"tree", treeOf(require(r), depth)}};
    });
    addCommand("active", [this](const json& r) {
        GameObject& o = require(r);
        return json{{"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}};
    });
    addCommand("text", [this](const json& r) {
        GameObject& o = require(r);
        // Calling an empty std::function would throw bad_function_call; this check gives the
        // script a useful sentence instead.
        if (!textReader_) throw AutomationError("this build has no text labels to read");
        auto text = textReader_(o);
        if (!text) throw AutomationError("'" + o.path() + "' has no text label");
        return json{{"text", *text}};
    });
    addCommand("tap", [this](const json& r) {
        GameObject& o = require(r);
        if (!o.activeInHierarchy()) throw AutomationError("'" + o.path() + "' is hidden (inactive)");
        if (!tapLocator_) throw AutomationError("this build has no touchable interface");
        std::string error;
        auto point = tapLocator_(o, error);
        // The locator's own reason wins; the general sentence is used only when it left error
        // empty.
        if (!point) throw AutomationError(error.empty() ? "'" + o.path() + "' cannot be touched" : error);
        // Press and release each get a frame of their own, so the game runs once with the pointer
        // down and once after it lifts. Only the saved point is used from here on, so the press
        // may destroy the object.
        engine_.input().pointerDown(0, *point);
        stepFrames(1);
        engine_.input().pointerUp(0, *point);
        stepFrames(1);
        return json{{"x", point->x}, {"y", point->y}};
    });
    addCommand("drag", [this](const json& r) {
        GameObject& o = require(r);
        if (!o.activeInHierarchy()) throw AutomationError("'" + o.path() + "' is hidden (inactive)");
        if (!tapLocator_) throw AutomationError("this build has no touchable interface");
        constexpr double kReach = 10000.0;  // pixels; further than any screen
        // Both dx and dy are required. Being measured from the bottom left, a positive dy drags
        // upwards.
        const glm::vec2 by(static_cast<float>(numberField(r, "dx", -kReach, kReach)),
                           static_cast<float>(numberField(r, "dy", -kReach, kReach)));
        const int frames = r.contains("frames") ? static_cast<int>(intField(r, "frames", 1, 600)) : 12;
        const int hold = r.contains("hold") ? static_cast<int>(intField(r, "hold", 0, 600)) : 0;
        std::string error;
        auto start = tapLocator_(o, error);
        if (!start) throw AutomationError(error.empty() ? "'" + o.path() + "' cannot be touched" : error);
        // A finger presses, slides by equal steps on successive frames, rests there hold frames (a
        // list it dragged then stops instead of gliding on) and lifts.
        engine_.input().pointerDown(0, *start);
        stepFrames(1);
        // Each position is worked out from the start, so rounding does not add up: dx 120 over 12
        // frames gives offsets 10, 20 and so on up to 120.
        for (int i = 1; i <= frames; ++i) {
            engine_.input().pointerMove(0,
                                        *start + by * (static_cast<float>(i) / static_cast<float>(frames)));
            stepFrames(1);
        }
        stepFrames(hold);
        engine_.input().pointerUp(0, *start + by);
        stepFrames(1);
        return json{{"x", start->x}, {"y", start->y}, {"toX", start->x + by.x}, {"toY", start->y + by.y}};
    });
    addCommand("step", [this](const json& r) {
        constexpr int kMaxFrames = 60 * 60 * 30;  // half an hour of game time at once
        int frames = 0;
        // "frames" wins when both fields are given. Seconds are rounded to the nearest frame: at
        // 1/60 s, 0.5 gives 30 frames, 0.01 gives 1 and 0.005 gives 0.
        if (r.contains("frames"))
            frames = static_cast<int>(intField(r, "frames", 0, kMaxFrames));
        else if (r.contains("seconds"))
            frames = static_cast<int>(
                std::lround(numberField(r, "seconds", 0.0, kMaxFrames * frameSeconds_) / frameSeconds_));
        else
            throw AutomationError("step needs a non-negative \"seconds\" or \"frames\"");
        // Only a quit makes ran smaller than frames. A quit asked for during the last frame leaves
        // them equal, so it shows up at the next request instead.
        const int ran = stepFrames(frames);
        json answer = {{"frames", ran}, {"time", engine_.time().unscaledTime()}};
        if (ran < frames) answer["quit"] = true;  // the game quit part-way
        return answer;
    });
    // "active" is an empty string when there is no active scene.
    addCommand("scene", [this](const json&) {
        json loaded = json::array();
        for (Scene* s : engine_.scenes().loadedScenes()) loaded.push_back(s->name());
        Scene* active = engine_.scenes().activeScene();
        return json{{"loaded", loaded}, {"active", active ? active->name() : ""}};
    });
    addCommand("load", [this](const json& r) {
        const std::string name = stringField(r, "scene");
        if (!engine_.scenes().hasScene(name)) throw AutomationError("no scene named '" + name + "'");
        // Any other string means single. A mode that is not a string makes value throw, which
        // handle reports as a bad request.
        const bool additive = r.value("mode", std::string("single")) == "additive";
        std::string layout;
        if (r.contains("layout")) {
            layout = stringField(r, "layout");
            // Checked before anything is requested, so a wrong layout name changes nothing in the
            // scene manager.
            const auto& known = engine_.scenes().layoutsOf(name);
            if (std::find(known.begin(), known.end(), layout) == known.end()) {
                std::string list;
                for (const std::string& l : known) list += (list.empty() ? "" : ", ") + l;
                throw AutomationError(
                    "scene '" + name + "' has no layout '" + safeText(layout) + "'" +
                    (list.empty() ? std::string("; it has only its first") : "; it has " + list));
            }
            engine_.scenes().requestLayout(name, layout);
        }
        // Comes after requestLayout so that the choice is already made when the load is asked for.
        // No frame is stepped here; the script does that itself.
        engine_.scenes().loadScene(name, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
        json answer{{"scene", name}};
        if (!layout.empty()) answer["layout"] = layout;
        return answer;
    });
    addCommand("key", [this](const json& r) {
        const std::string name = stringField(r, "key");
        const Key key = keyNamed(name);
        if (key == Key::Unknown)
            throw AutomationError("unknown key '" + name +
                                  "'; use Escape (the back key), Space, Return, A-Z, 0-9 or an arrow");
        // As with tap, the key is down for one frame and up for the next.
        engine_.input().keyDown(key);
        stepFrames(1);
        engine_.input().keyUp(key);
        stepFrames(1);
        return json{{"key", name}};
    });
    addCommand("quit", [this](const json&) {
        // This flag ends run and also tells handle that the script itself asked to quit, not the
        // game.
        quit_ = true;
        engine_.requestQuit();
        return json::object();
    });
}

// A name already in the table is replaced, so a later registration can override a built-in
// command.
void AutomationDriver::addCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

// The quit flag is tested before each frame, so the frame that asks to quit still counts. After a
// quit nothing runs and the answer is 0.
int AutomationDriver::stepFrames(int frames) {
    int ran = 0;
    for (; ran < frames && !engine_.quitRequested(); ++ran) stepFrame_();
    return ran;
}

// A text with "/" is looked up as a path and the first scene that has it wins. A bare name must
// lead to one object, or error lists the candidates.
GameObject* AutomationDriver::resolve(const std::string& path, std::string& error) const {
    if (path.empty()) {
        error = "empty path";
        return nullptr;
    }
    if (path.find('/') != std::string::npos) {
        for (Scene* s : engine_.scenes().allScenes())
            if (GameObject* o = s->find(path)) return o;
        error = "no object at path '" + path + "'";
        return nullptr;
    }
    // Active objects take precedence: one active among three of the same name is chosen, and a
    // lone inactive object is accepted. Two active ones are ambiguous, and then only they are
    // listed.
    std::vector<GameObject*> all = engine_.findAllNamed(path), active;
    for (GameObject* o : all)
        if (o->activeInHierarchy()) active.push_back(o);
    if (active.size() == 1) return active.front();
    if (active.empty() && all.size() == 1) return all.front();
    if (all.empty()) {
        error = "no object named '" + path + "'";
        return nullptr;
    }
    error = "'" + path + "' is ambiguous; candidates:";
    for (GameObject* o : active.empty() ? all : active) error += " " + o->path();
    return nullptr;
}

// The reference holds only until the object is destroyed, which can happen in any stepped frame;
// handlers should finish with it before stepping.
GameObject& AutomationDriver::require(const json& request, const char* field) const {
    const std::string path = stringField(request, field);
    std::string error;
    GameObject* o = resolve(path, error);
    if (!o) throw AutomationError(error);
    return *o;
}

// Only parsing fails here. Valid JSON that is no object, such as 42, goes on to the other
// overload, which refuses it.
json AutomationDriver::handle(const std::string& line) {
    json request;
    try {
        request = json::parse(line);
    } catch (const json::exception& e) {
        // The parser's message quotes the offending bytes, which need not be UTF-8.
        return json{{"ok", false}, {"error", "not a JSON object: " + safeText(e.what())}};
    }
    return handle(request);
}

json AutomationDriver::handle(const json& request) {
    if (!request.is_object()) return json{{"ok", false}, {"error", "a request is a JSON object"}};
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string())
        return json{{"ok", false}, {"error", "a request needs a string \"cmd\""}};
    // Applies when the game quit by itself; after the script's own quit command, direct calls are
    // still answered.
    if (engine_.quitRequested() && !quit_)
        return json{{"ok", false},
                    {"error", "the game has quit (its quit question was answered); nothing more runs"}};
    auto it = commands_.find(cmd->get<std::string>());
    if (it == commands_.end()) {
        std::string known;
        for (auto& [name, h] : commands_) known += (known.empty() ? "" : ", ") + name;
        return json{
            {"ok", false},
            {"error", "unknown command '" + safeText(cmd->get<std::string>()) + "'; known: " + known}};
    }
    // The specific types must be caught before std::exception, their base, since the first
    // matching clause wins.
    try {
        json answer = it->second(request);
        // Setting "ok" needs an object, so a handler that returns a bare value such as 3 is
        // answered as {"value":3,"ok":true}.
        if (!answer.is_object()) answer = json{{"value", answer}};
        answer["ok"] = true;
        return printable(std::move(answer));
    } catch (const AutomationError& e) {
        return json{{"ok", false}, {"error", safeText(e.what())}};
    } catch (const json::exception& e) {
        return json{{"ok", false}, {"error", "bad request: " + safeText(e.what())}};
    } catch (const std::exception& e) {
        return json{{"ok", false}, {"error", "command failed: " + safeText(e.what())}};
    } catch (...) {
        return json{{"ok", false}, {"error", "command failed"}};
    }
}

// Indent -1 puts everything on one line, and line breaks inside strings are escaped, so one answer
// is one line.
std::string AutomationDriver::answerLine(const json& answer) {
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AutomationDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // Blank lines are skipped without an answer.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Read before the request is handled: a request during which the game quits still gets its
        // normal answer, the next one gets the quit error, and then the loop ends.
        const bool gone = engine_.quitRequested();
        out << answerLine(handle(line)) << "\n";
        // A script may wait for this answer before it sends more, so it must not linger in the
        // buffer.
        out.flush();
        if (gone) break;  // told the script once that the game has quit
    }
}

}  // namespace mr
