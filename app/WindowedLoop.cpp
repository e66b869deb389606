/*
 * Connects an SDL window to the engine. Each frame the caller pumps events, which become pointer,
 * key, text, pause and resize calls, then ticks the engine and presents the picture; the scripted
 * step does all three itself. Screen size and the points-to-pixels scale are refreshed on window
 * changes and used to convert later pointer positions. A lost GL context is reported during the
 * pump and remade from the present step. The screenshot command for scripts is installed
 * separately and needs no loop object.
 */
#include "app/WindowedLoop.h"

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"

namespace mr {
namespace {

Key toKey(SDL_Keycode k) {
    // SDL's letter and digit codes run in sequence, and the Key values must do the same: SDLK_c is
    // 2 after SDLK_a, so it becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        // The phone's back key acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

// A screenshot path from a script: a .png file in an existing folder, with no ".." steps.
bool screenshotPathOk(const std::string& file, std::string& error) {
    const std::filesystem::path p(file);
    if (p.extension() != ".png") {
        error = "screenshot \"file\" must end in .png";
        return false;
    }
    // Compares whole path steps, so "shots/../a.png" is refused while "a..b.png" is fine.
    for (const auto& part : p)
        if (part == "..") {
            error = "screenshot \"file\" may not contain '..'";
            return false;
        }
    const std::filesystem::path dir = p.parent_path();
    std::error_code ec;
    // A bare file name has no parent and is saved in the working directory. The error_code form
    // turns a failed lookup into "not a folder" instead of an exception.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        error = "no folder '" + dir.string() + "' for the screenshot";
        return false;
    }
    return true;
}

}  // namespace

WindowedLoop::WindowedLoop(Engine& engine, GlWindow& window, Renderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {
    // Size and scale must be known before the first event is converted or the first frame laid
    // out.
    syncScreen();
}

void WindowedLoop::setAppPaused(bool paused) {
    if (Services* s = engine_.system<Services>()) s->lifecycle().setPaused(paused);
}

void WindowedLoop::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Ignored input is still taken off the queue, while quit, window and device events go on
        // to the switch.
        if (!acceptInput_ && isPlayerInput(e.type)) continue;
        switch (e.type) {
            case SDL_QUIT:
                engine_.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    syncScreen();
                // This platform's background and resume: minimised or unfocused, then back.
                // Scripted runs leave it to the script ({"cmd":"ads","action":"pause"}).
                if (acceptInput_) {
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        setAppPaused(true);
                    else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                             e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        setAppPaused(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event carrying this id. With fingers
                // handled below, letting it through would make one touch press pointer 0 and a
                // finger pointer together.
                if (fingers_ && e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine_.input().pointerDown(0, toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (fingers_ && e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine_.input().pointerUp(0, toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (fingers_ && e.motion.which == SDL_TOUCH_MOUSEID) break;
                engine_.input().pointerMove(0, toPixels(e.motion.x, e.motion.y));
                break;
            // The mouse is pointer 0; each finger is a pointer after it.
            case SDL_FINGERDOWN:
                // Finger id 0 becomes pointer 1, leaving 0 to the mouse.
                if (fingers_)
                    engine_.input().pointerDown(1 + static_cast<int>(e.tfinger.fingerId),
                                                fingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (fingers_)
                    engine_.input().pointerUp(1 + static_cast<int>(e.tfinger.fingerId),
                                              fingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (fingers_)
                    engine_.input().pointerMove(1 + static_cast<int>(e.tfinger.fingerId),
                                                fingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated downs; only the first one is passed on.
                if (!e.key.repeat) engine_.input().keyDown(toKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                engine_.input().keyUp(toKey(e.key.keysym.sym));
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The driver threw the device away (mobile, driver updates): remake the context.
                MR_LOG_WARN("APP: the graphics device was reset; the GL context will be made again");
                // Only marks the loss; the new context is made later, from present().
                renderer_.contextLost();
                break;
            case SDL_TEXTINPUT: {
                InputEvent text;
                text.kind = InputEvent::Kind::Text;
                text.text = e.text.text;
                engine_.input().push(text);
                break;
            }
            default:
                break;
        }
    }
}

void WindowedLoop::present() {
    // With no context there is nothing to swap, and the sound clips wait until a frame can be
    // presented.
    if (!renderer_.hasContext()) {
        restoreContext();
        return;
    }
    if (!minimised_) window_.swap();
    if (!clipsStarted_) {
        clipsStarted_ = true;
        Audio::of(engine_).loadSynthClips();
    }
}

// Every call advances the game by dt, but drawing is limited to about 60 pictures per second of
// nowSeconds. With calls 4 ms apart, the one at 0 ms is shown, those at 4 to 16 ms are not, and
// the one at 20 ms is. The result says whether this step was shown.
bool WindowedLoop::stepScripted(float dt, double nowSeconds) {
    constexpr double kDisplayFrame = 1.0 / 60.0;
    pumpEvents();
    // A negative last time means nothing has been shown yet, so the step is drawn at once.
    const bool shown = lastScriptedShow_ < 0.0 || nowSeconds - lastScriptedShow_ >= kDisplayFrame;
    renderer_.setDrawFrames(shown);
    engine_.tick(dt);
    // Drawing is switched off for the tick alone; left off, later frames drawn outside this
    // function would be lost too.
    renderer_.setDrawFrames(true);
    if (shown) {
        lastScriptedShow_ = nowSeconds;
        present();
    }
    return shown;
}

void WindowedLoop::syncScreen() {
    const glm::ivec2 drawable = window_.drawableSize();
    const Uint32 flags = SDL_GetWindowFlags(window_.sdlWindow());
    minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0 || drawable.x <= 0 || drawable.y <= 0;
    // Set before the early return below, so the renderer hears of minimising as well as of coming
    // back.
    renderer_.setSuspended(minimised_);
    // A minimised window keeps the last real size: the game's layout never sees 0 x 0.
    if (minimised_) return;
    engine_.screen().width = drawable.x;
    engine_.screen().height = drawable.y;
    const glm::ivec2 points = window_.windowSize();
    // Pixels per window point: a 540 x 960 window with a 1080 x 1920 drawable gives 2 on both
    // axes. The fallback of 1 avoids dividing by zero.
    scale_ = points.x > 0 && points.y > 0 ? glm::vec2(drawable) / glm::vec2(points) : glm::vec2(1.0f);
    float dpi = 0.0f;
    // If the lookup fails or gives zero, the earlier dpi stays. A display at 96 dpi with a scale
    // of 2 is stored as 192.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.sdlWindow()), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f)
        engine_.screen().dpi = dpi * scale_.y;
}

glm::vec2 WindowedLoop::toPixels(int x, int y) const {
    // SDL counts y down from the top, the game up from the bottom. At scale 2 and height 1920, y =
    // 100 becomes 1920 - 200 = 1720.
    return {static_cast<float>(x) * scale_.x,
            static_cast<float>(engine_.screen().height) - static_cast<float>(y) * scale_.y};
}

// Fingers come as fractions of the window, top-left origin.
glm::vec2 WindowedLoop::fingerToPixels(float x, float y) const {
    const float w = static_cast<float>(engine_.screen().width);
    const float h = static_cast<float>(engine_.screen().height);
    // Fractions already cover the whole window, so scale_ plays no part: y = 0.25 at height 1920
    // gives 1440.
    return {x * w, h - y * h};
}

void WindowedLoop::restoreContext() {
    const Uint64 now = SDL_GetTicks64();
    if (now < nextRestoreTry_) return;
    // Set before the attempt, so a failure also waits a full 1000 ms although present() calls here
    // each frame.
    nextRestoreTry_ = now + 1000;
    std::string error;
    if (window_.recreateContext(error)) {
        MR_LOG_INFO("APP: the GL context was made again; drawing resumes");
        // The renderer is told only after success; until then present() keeps coming back here.
        renderer_.contextRestored();
    } else {
        MR_LOG_WARN("APP: the GL context could not be made again (%s); retrying each second", error.c_str());
    }
}

bool WindowedLoop::isPlayerInput(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_FINGERDOWN ||
           type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

void installScreenshotCommand(AutomationDriver& driver, Engine& engine, Renderer& renderer) {
    // The handler holds references to the engine and renderer, so they must outlive the command.
    // Each failure is thrown as an AutomationError, and the path is checked before anything is
    // drawn.
    driver.addCommand("screenshot", [&](const nlohmann::json& r) {
        auto it = r.find("file");
        if (it == r.end() || !it->is_string()) throw AutomationError("screenshot needs a string \"file\"");
        const std::string file = it->get<std::string>();
        std::string error;
        if (!screenshotPathOk(file, error)) throw AutomationError(error);
        if (!renderer.screenshot(file))
            throw AutomationError("the frame could not be drawn or saved to '" + file + "'");
        return nlohmann::json{
            {"file", file}, {"width", engine.screen().width}, {"height", engine.screen().height}};
    });
}

}  // namespace mr
