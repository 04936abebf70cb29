#pragma once

#include "host/InputScript.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace host {

// The keys of the window, one line each, for --help.
std::string KeysHelp();

// Whether this session has a display a window could open on.
bool HasDisplay();

// The window of a person's play: shows the tablet's screen scaled by whole pixels, turns the
// left mouse button into the stylus and keys into the tablet's buttons.
//
// The game draws through the tablet's display: an OpenGL ES 1.1 context on an EGL pbuffer. The
// window only shows the read-back of each frame, scaled in software. That keeps one GL path for
// play, tests and PNG frames, and no second context: a window context would have to be made
// current around every present and the game's made current again after it (and a GLX context
// and an EGL one cannot be current on one thread at once). A 320 x 240 frame costs nothing to copy.
class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Opens a window of the screen's size times scale; false with the reason when none can open.
    bool Open(uint32_t scale, std::string& error);

    // Takes the pending events: the stylus and buttons go to the tablet at once.
    struct Polled {
        bool quit = false;        // the window was closed
        bool screenshot = false;  // the screenshot key went down
        bool suspend = false;     // minimised
        bool resume = false;      // shown again
    };
    Polled Poll();
    // Blocks until an event comes (while the game is suspended).
    void WaitForEvent() const;

    // Shows a frame of the screen's size, RGBA, top row first.
    void Present(const uint8_t* rgba);

    // A script's input enters as the window's own events, so it takes the road a person's does.
    void Push(const ScriptEvent& event) const;

private:
    void OnMouse(int32_t x, int32_t y, bool down, bool up);
    void OnKey(int scancode, bool down);

    SDL_Window* m_pWindow = nullptr;
    uint32_t    m_scale = 1;
    bool        m_stylusDown = false;
    uint64_t    m_keysDown = 0;  // a bit per row of the key table
};

// The sound of a person's play: the audio device's callback pulls the stand-in's mix. Closing
// waits for the callback to return, so nothing calls the mixer from the device once this is gone.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False with the reason when no device opens; the mix then goes on to the null sink.
    bool Open(std::string& error);
    void Close();

private:
    uint32_t m_device = 0;
};

}  // namespace host
