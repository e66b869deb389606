#pragma once
// Lets a script play the game like a person: one JSON object per line in, one per line out.
// Every answer has "ok"; a failure has "error" with a sentence. The protocol is in
// docs/automation.md. Rooms add their own commands (pref, events, race, screenshot) with addCommand.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace mr {

class Engine;
class GameObject;

// Thrown by command handlers; becomes {"ok":false,"error":what()}.
struct AutomationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Request fields for command handlers: a value outside [min, max] (or not a number, or not finite)
// is refused with an AutomationError naming the field, never wrapped or clamped.
int64_t intField(const nlohmann::json& request, const char* field, int64_t min, int64_t max);
double numberField(const nlohmann::json& request, const char* field, double min, double max);
// Printable ASCII of any byte string (the bytes outside it become '?'), for error sentences that
// quote input.
std::string safeText(const std::string& text);

class AutomationDriver {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& request)>;
    // Screen point (pixels, bottom-left origin) where a press hits the object, or an error
    // sentence when it is hidden or covered. The UI toolkit installs one.
    using TapLocator = std::function<std::optional<glm::vec2>(GameObject&, std::string& error)>;
    using TextReader = std::function<std::optional<std::string>(GameObject&)>;

    explicit AutomationDriver(Engine& engine);

    void addCommand(const std::string& name, Handler handler);
    void setTapLocator(TapLocator locator) { tapLocator_ = std::move(locator); }
    void setTextReader(TextReader reader) { textReader_ = std::move(reader); }
    // How one frame is advanced; the default ticks the engine with frameSeconds.
    void setFrameStepper(std::function<void()> step) { stepFrame_ = std::move(step); }
    float frameSeconds() const { return frameSeconds_; }

    // Answers one request line.
    nlohmann::json handle(const std::string& line);
    nlohmann::json handle(const nlohmann::json& request);
    // Reads lines until EOF or quit, answering each on out.
    void run(std::istream& in, std::ostream& out);
    bool quit() const { return quit_; }

    // A "/"-joined path from a scene root, or a bare name that exactly one active object has.
    GameObject* resolve(const std::string& path, std::string& error) const;
    GameObject& require(const nlohmann::json& request, const char* field = "path") const;
    // Advances up to frames frames; fewer when the game quits. Answers how many ran.
    int stepFrames(int frames);
    // One answer as a line; text that is not UTF-8 goes out as U+FFFD.
    static std::string answerLine(const nlohmann::json& answer);

private:
    Engine& engine_;
    std::map<std::string, Handler> commands_;
    TapLocator tapLocator_;
    TextReader textReader_;
    std::function<void()> stepFrame_;
    float frameSeconds_ = 1.0f / 60.0f;
    bool quit_ = false;
};

}  // namespace mr
