#pragma once
// A game window's events as the game's input (the mouse or a finger is a touch, Esc and the phone's
// back key are back), its size as the game's screen, and the drawn frame shown in it. The desktop
// loop and the browser's frame callback both drive the game through it.

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <string>

namespace mr {

class AutomationDriver;
class Engine;
class GlWindow;
class Renderer;

class WindowedLoop {
public:
    WindowedLoop(Engine& engine, GlWindow& window, Renderer& renderer);

    void setAppPaused(bool paused);
    // Scripted runs ignore the real mouse and keys: a stray click must not change what a script sees.
    void ignorePlayerInput() { acceptInput_ = false; }
    // Fingers are touches of their own (a second finger while the first holds the joystick); the
    // mouse events SDL makes up from them are dropped.
    void takeFingers() { fingers_ = true; }

    void pumpEvents();
    // Shows what the renderer drew this frame; a dead context is remade here.
    void present();
    // One frame a script steps (events, then a tick of dt): simulated in full, but drawn and shown
    // only when a display would show it, at most once each 1/60 s of nowSeconds. Scripts step far
    // faster than that, and the other frames would only be work for the GL driver. True when drawn.
    bool stepScripted(float dt, double nowSeconds);
    // The window's size as the game's screen.
    void syncScreen();

private:
    glm::vec2 toPixels(int x, int y) const;
    glm::vec2 fingerToPixels(float x, float y) const;
    void restoreContext();
    static bool isPlayerInput(Uint32 type);

    Engine& engine_;
    GlWindow& window_;
    Renderer& renderer_;
    bool acceptInput_ = true;
    bool fingers_ = false;
    glm::vec2 scale_{1.0f};
    bool minimised_ = false;
    bool clipsStarted_ = false;  // the clips are made on a worker once the first frame is shown
    Uint64 nextRestoreTry_ = 0;
    double lastScriptedShow_ = -1.0;  // seconds; none yet
};

// The driver's "screenshot" command for a run with a window: the current frame to a PNG file.
void installScreenshotCommand(AutomationDriver& driver, Engine& engine, Renderer& renderer);

}  // namespace mr
