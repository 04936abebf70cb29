/*
 * Joins SDL to the tablet's inputs and outputs. A window with a plain software surface shows each
 * read-back frame scaled. The left mouse button becomes touch-queue presses, moves and releases,
 * and keys become the tablet's button mask through one key table. An audio device's callback pulls
 * the mix. Script inputs are pushed as synthetic SDL events, so Poll treats them exactly like a
 * person's. Open brings up the video or audio subsystem and quits it again on failure. The
 * window's destructor and AudioOutput::Close quit the subsystem they opened and hand the tablet's
 * state back.
 */
#include "host/HostWindow.h"

#include "host/ButtonNames.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/OpenGLConfig.h"
#include "tablet/TouchEventQueue.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;
using Tovarin::Kessa::KessaOpenGLConfig;
using namespace Tovarin::Kessa;

// One row of the key table: a keyboard scancode and the tablet button bit it presses.
struct KeyBinding {
    SDL_Scancode key;
    uint32_t     button;
};
// Several keys may press one button; the first is the one a script's press uses.
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_UP, kButtonUp},          {SDL_SCANCODE_DOWN, kButtonDown},
    {SDL_SCANCODE_LEFT, kButtonLeft},      {SDL_SCANCODE_RIGHT, kButtonRight},
    {SDL_SCANCODE_A, kButtonA},            {SDL_SCANCODE_RETURN, kButtonA},
    {SDL_SCANCODE_B, kButtonB},            {SDL_SCANCODE_BACKSPACE, kButtonB},
    {SDL_SCANCODE_L, kButtonLeftShoulder}, {SDL_SCANCODE_R, kButtonRightShoulder},
    {SDL_SCANCODE_ESCAPE, kButtonMenu},    {SDL_SCANCODE_HOME, kButtonMenu},
    {SDL_SCANCODE_H, kButtonHint},         {SDL_SCANCODE_P, kButtonPause},
    {SDL_SCANCODE_SPACE, kButtonPause},
};
// OnKey keeps one bit per row in m_keysDown, so the table must not grow past 64 rows.
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) <= 64, "the held keys are one 64-bit word");
// The first key here is the one Push sends for a scripted screenshot.
constexpr SDL_Scancode kScreenshotKeys[] = {SDL_SCANCODE_F12, SDL_SCANCODE_PRINTSCREEN};

// Returns the first row's key for the button, so kButtonA gives SDL_SCANCODE_A rather than RETURN.
// It returns SDL_SCANCODE_UNKNOWN when no row has the button.
SDL_Scancode KeyOf(uint32_t button)
{
    for (const KeyBinding& binding : kKeys) {
        if (binding.button == button)
            return binding.key;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// The event is value-initialised, so its repeat field is 0. Poll would drop it otherwise.
void PushKey(SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

}  // namespace

// Lists one line per entry of kButtonNames, in that order. A button's keys are joined with ", "
// and padded to 18 columns so the button names line up. A button with no key gets a blank column.
// The screenshot keys follow on a line of their own.
std::string KeysHelp()
{
    std::string help;
    for (const ButtonName& button : kButtonNames) {
        std::string keys;
        for (const KeyBinding& binding : kKeys) {
            if (binding.button == button.bit)
                keys += std::string(keys.empty() ? "" : ", ") + SDL_GetScancodeName(binding.key);
        }
        keys.resize(std::max<size_t>(keys.size(), 18), ' ');
        help += "  " + keys + "  " + button.name + "\n";
    }
    std::string shot;
    for (SDL_Scancode key : kScreenshotKeys)
        shot += std::string(shot.empty() ? "" : ", ") + SDL_GetScancodeName(key);
    shot.resize(std::max<size_t>(shot.size(), 18), ' ');
    return help + "  " + shot + "  screenshot\n";
}

// A non-empty SDL_VIDEODRIVER counts as a display even when it names an offscreen driver; Open
// accepts that driver only because it was asked for.
bool HasDisplay()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// A window that never opened returns early. A failed Open has already quit the video subsystem, so
// it is not quit a second time. Clearing the buttons last keeps keys held at close from staying
// pressed on the tablet.
HostWindow::~HostWindow()
{
    if (m_pWindow == nullptr)
        return;
    SDL_DestroyWindow(m_pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    CButtonHox::SetButtons(0);
}

bool HostWindow::Open(uint32_t scale, std::string& error)
{
    // The window's pixels are copied by the windowing system itself: a GL framebuffer would make
    // a context of SDL's current on this thread, and the game's could no longer be.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On failure nothing has been created yet, so there is nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back on drivers that show nothing: a window nobody sees is no
    // window, unless SDL_VIDEODRIVER asked for one of them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Rejects SDL's offscreen and dummy drivers unless SDL_VIDEODRIVER names that same driver. So
    // SDL_VIDEODRIVER=dummy opens, while a fallback to dummy without it fails.
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strcmp(asked, driver) != 0)) {
        error = std::string("no window: no display, only SDL's ") + driver + " video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_scale = scale;
    // The window is the screen's size times scale. For the 320 x 240 screen at scale 2, that is
    // 640 x 480.
    m_pWindow = SDL_CreateWindow("Game host", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 int(KessaOpenGLConfig::kWidth * scale), int(KessaOpenGLConfig::kHeight * scale), 0);
    // The surface is fetched here as well, so an Open that succeeds leaves Present a surface to
    // draw on.
    if (m_pWindow == nullptr || SDL_GetWindowSurface(m_pWindow) == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        if (m_pWindow != nullptr)
            SDL_DestroyWindow(m_pWindow);
        m_pWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Drains every pending event, and the flags accumulate. One poll can report both suspend and
// resume, or several screenshots as one.
HostWindow::Polled HostWindow::Poll()
{
    Polled polled;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            polled.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                polled.suspend = true;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                polled.resume = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button is the stylus; other buttons are ignored.
            if (event.button.button == SDL_BUTTON_LEFT)
                OnMouse(event.button.x, event.button.y, event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP);
            break;
        case SDL_MOUSEMOTION:
            // Motion reaches OnMouse only while the left button is held.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                OnMouse(event.motion.x, event.motion.y, false, false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key auto-repeat is dropped, so a held key changes its row's bit only once.
            if (event.key.repeat != 0)
                break;
            // Screenshot keys also go through OnKey. They are in no row of the key table, so the
            // button mask stays the same.
            if (event.type == SDL_KEYDOWN &&
                std::find(std::begin(kScreenshotKeys), std::end(kScreenshotKeys), event.key.keysym.scancode) !=
                    std::end(kScreenshotKeys))
                polled.screenshot = true;
            OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }
    return polled;
}

void HostWindow::WaitForEvent() const { SDL_WaitEvent(nullptr); }

// Integer division maps window pixels to screen pixels. At scale 2, x = 641 gives 320, which
// clamps to 319. A drag past the left edge clamps to 0.
void HostWindow::OnMouse(int32_t x, int32_t y, bool down, bool up)
{
    // Window pixels back to the screen's; the glass clamps what lies beyond it.
    const auto toScreen = [this](int32_t v, int32_t size) {
        return static_cast<uint16_t>(std::clamp<int32_t>(v / int32_t(m_scale), 0, size - 1));
    };
    const uint16_t sx = toScreen(x, KessaOpenGLConfig::kWidth);
    const uint16_t sy = toScreen(y, KessaOpenGLConfig::kHeight);
    if (down) {
        m_stylusDown = true;
        CTouchEventQueue::InjectPress(sx, sy);
    } else if (up) {
        // A release is sent only after a press this window saw, for example not for a press that
        // began outside the window.
        if (m_stylusDown)
            CTouchEventQueue::InjectRelease();
        m_stylusDown = false;
    } else if (m_stylusDown) {
        CTouchEventQueue::InjectMove(sx, sy);
    }
}

// The bits follow rows, not buttons, so two keys for one button count separately. Holding A and
// Return, then letting Return go, keeps kButtonA pressed. The whole mask is rebuilt from the held
// rows and set at once.
void HostWindow::OnKey(int scancode, bool down)
{
    for (size_t row = 0; row < sizeof(kKeys) / sizeof(kKeys[0]); ++row) {
        if (kKeys[row].key != scancode)
            continue;
        if (down)
            m_keysDown |= uint64_t(1) << row;
        else
            m_keysDown &= ~(uint64_t(1) << row);
    }
    uint32_t buttons = 0;
    for (size_t row = 0; row < sizeof(kKeys) / sizeof(kKeys[0]); ++row) {
        if ((m_keysDown >> row) & 1)
            buttons |= kKeys[row].button;
    }
    CButtonHox::SetButtons(buttons);
}

// Wraps the caller's RGBA buffer as a surface without copying it, with a pitch of width times 4.
// The buffer must outlive the blit in this call.
void HostWindow::Present(const uint8_t* rgba)
{
    SDL_Surface* target = SDL_GetWindowSurface(m_pWindow);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), KessaOpenGLConfig::kWidth, KessaOpenGLConfig::kHeight, 32,
        KessaOpenGLConfig::kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    // SDL_FreeSurface does nothing with a null surface, so this cleans up whichever of the two did
    // get made.
    if (target == nullptr || frame == nullptr) {
        SDL_FreeSurface(frame);
        return;
    }
    // The screen has no transparency: a pixel cleared to alpha 0 still shows its colour.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // The destination covers the whole window, so SDL_BlitScaled stretches each screen pixel to
    // scale x scale.
    SDL_Rect whole = {0, 0, int(KessaOpenGLConfig::kWidth * m_scale), int(KessaOpenGLConfig::kHeight * m_scale)};
    SDL_BlitScaled(frame, nullptr, target, &whole);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(m_pWindow);
}

// Screen coordinates map to the centre of the scaled pixel, so OnMouse's division gives the same
// point back. At scale 3, x = 10 becomes 31, and 31 / 3 = 10.
void HostWindow::Push(const ScriptEvent& scripted) const
{
    SDL_Event event{};
    const int32_t x = int32_t(scripted.x * m_scale + m_scale / 2);
    const int32_t y = int32_t(scripted.y * m_scale + m_scale / 2);
    switch (scripted.kind) {
    case ScriptEvent::kTouch:
    case ScriptEvent::kRelease:
        event.type = scripted.kind == ScriptEvent::kTouch ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(m_pWindow);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = scripted.kind == ScriptEvent::kTouch ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
        break;
    case ScriptEvent::kMove:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(m_pWindow);
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
        break;
    case ScriptEvent::kPress:
    case ScriptEvent::kReleaseButton:
        // A scripted button goes through KeyOf to the first key bound to it.
        PushKey(KeyOf(scripted.button), scripted.kind == ScriptEvent::kPress);
        break;
    case ScriptEvent::kScreenshot:
        // Down and then up: Poll flags the screenshot on the down, and neither event changes the
        // buttons.
        PushKey(kScreenshotKeys[0], true);
        PushKey(kScreenshotKeys[0], false);
        break;
    case ScriptEvent::kLoaded:
        break;  // the host checks it after the frame
    }
}

AudioOutput::~AudioOutput() { Close(); }

// Asks for 16-bit stereo at the mix rate. Each callback's byte count is divided by 4 (two channels
// of int16_t), so 2048 bytes pull 512 frames. Pulled mode is switched on before the device is
// unpaused, so the callback never runs before it.
bool AudioOutput::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = int(kAudioMixRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // 16 ms at the mix rate
    wanted.callback = [](void*, Uint8* stream, int bytes) {
        CAudioHox::Pull(reinterpret_cast<int16_t*>(stream), uint32_t(bytes) / (2 * sizeof(int16_t)));
    };
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts from the mix's own format to the device's.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (m_device == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    CAudioHox::SetPulledMode(true);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

// Can be called more than once: m_device = 0 marks it closed. Pulled mode is switched off only
// after the device has closed, when the callback can no longer run.
void AudioOutput::Close()
{
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);  // returns once the callback has
    m_device = 0;
    CAudioHox::SetPulledMode(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host
