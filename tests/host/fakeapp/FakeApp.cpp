// A stand-in for the game library: draws a known picture each frame, and writes what the host
// did to it, one line per call, into the file named by FAKE_APP_LOG:
//   enter | update <frame> ms=<kernel clock> random=<rand()> buttons=<hex> touches=<state:x:y,...>
//   | sound <frame> | exit | released
// It seeds the C library's random numbers at Enter from its process id, as a game from the time.
// Set by the environment: FAKE_APP_POP_AT (the frame that asks to leave), FAKE_APP_THROTTLE=1
// (sleeps as the title's throttle does), FAKE_APP_DUMP_AT with FAKE_APP_DUMP (the raw RGBA
// read-back of that frame, taken before the swap), FAKE_APP_SOUND_MS (a sound started at Enter),
// FAKE_APP_POP_ON_SOUND=1 (asks to leave once that sound is heard to end), FAKE_APP_LOAD_AT with
// FAKE_APP_LOAD (the debug line of an animation's load, as the engine writes it, in that frame).
#include "tablet/AppInterface.h"
#include "tablet/AppManager.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/EventHox.h"
#include "tablet/KernelHox.h"
#include "tablet/OpenGLConfig.h"
#include "tablet/TouchEventQueue.h"

#include <GLES/gl.h>
#include <unistd.h>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Tovarin::Kessa;

namespace {

uint32_t EnvNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : 0;
}

class FakeApp : public CAppInterface, private IEventListener {
public:
    FakeApp() : IEventListener(&kAudio, 1)
    {
        const char* log = std::getenv("FAKE_APP_LOG");
        m_log = log != nullptr ? std::fopen(log, "w") : nullptr;
    }
    ~FakeApp() override
    {
        Line("released");
        if (m_log != nullptr)
            std::fclose(m_log);
    }

    void Enter() override
    {
        Line("enter");
        std::srand(unsigned(getpid()));
        m_display = std::make_unique<KessaOpenGLConfig>(2, 14);
        CEventHox().RegisterEventListener(&m_touches, 0);
        if (const uint32_t ms = EnvNumber("FAKE_APP_SOUND_MS")) {
            m_samples.assign(ms * 16, 1000);
            const tAudioHeader header = {0, kAudioTypePcm16Mono, 16000, uint32_t(m_samples.size() * 2)};
            CAudioHox().StartAudio(header, m_samples.data(), 100, 100, 0, this, 0, kAudioOptionDoneMsg);
        }
    }

    void Update() override
    {
        ++m_frame;
        const uint32_t now = CKernelHox().GetElapsedTimeAsMSecs();
        std::string touches;
        m_touches.Poll();
        for (tTouchData touch; m_touches.PopFront(touch);) {
            touches += (touches.empty() ? "" : ",") + std::to_string(touch.touchState) + ":" +
                       std::to_string(touch.x) + ":" + std::to_string(touch.y);
        }
        char line[512];
        std::snprintf(line, sizeof line, "update %u ms=%u random=%d buttons=%x touches=%s", m_frame, now,
                      std::rand(), CButtonHox().GetButtonState2().buttonsDown, touches.c_str());
        Line(line);
        if (m_soundDone.exchange(false)) {
            Line("sound " + std::to_string(m_frame));
            if (EnvNumber("FAKE_APP_POP_ON_SOUND") == 1)
                CAppManager::Instance()->PopApp();
        }

        if (m_frame == EnvNumber("FAKE_APP_LOAD_AT")) {
            CDebugHox debug;
            debug.SetDebugLevel(4);
            debug.DebugOut(4, ("Load animation: " + std::string(std::getenv("FAKE_APP_LOAD")) + "\n").c_str());
        }
        Draw();
        Throttle();
        if (m_frame == EnvNumber("FAKE_APP_POP_AT"))
            CAppManager::Instance()->PopApp();
    }

    void Exit() override
    {
        Line("exit");
        CAudioHox().StopAllAudio();
        CEventHox().UnregisterEventListener(&m_touches);
        m_display.reset();
    }

    // A colour per frame: every frame differs from the one before.
    static void FrameColour(uint32_t frame, uint8_t rgb[3])
    {
        rgb[0] = uint8_t(frame * 37);
        rgb[1] = uint8_t(255 - frame * 11);
        rgb[2] = 128;
    }

private:
    static constexpr tEventType kAudio = kAllAudioEvents;

    int Notify(const IEventMessage&) override
    {
        m_soundDone = true;
        return 0;
    }

    // The frame's colour, with the screen's top-left quarter white, so a flipped or mirrored
    // read-back shows.
    void Draw()
    {
        uint8_t rgb[3];
        FrameColour(m_frame, rgb);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, KessaOpenGLConfig::kHeight / 2, KessaOpenGLConfig::kWidth / 2, KessaOpenGLConfig::kHeight / 2);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (m_frame == EnvNumber("FAKE_APP_DUMP_AT")) {
            const std::vector<uint8_t> pixels = m_display->ReadFrame();
            if (FILE* dump = std::fopen(std::getenv("FAKE_APP_DUMP"), "wb")) {
                std::fwrite(pixels.data(), 1, pixels.size(), dump);
                std::fclose(dump);
            }
        }
        eglSwapBuffers(m_display->GetDisplay(), m_display->GetSurface());
    }

    // The title's throttle: sleeps away what is left of a 30th of a second.
    void Throttle()
    {
        if (EnvNumber("FAKE_APP_THROTTLE") != 1)
            return;
        const CKernelHox kernel;
        const uint32_t now = kernel.GetElapsedTimeAsMSecs();
        if (m_lastThrottle != 0 && now - m_lastThrottle < 33) {
            kernel.TaskSleep(33 - (now - m_lastThrottle));
            m_lastThrottle = kernel.GetElapsedTimeAsMSecs();
        } else {
            m_lastThrottle = now;
        }
    }

    void Line(const std::string& text)
    {
        if (m_log != nullptr) {
            std::fprintf(m_log, "%s\n", text.c_str());
            std::fflush(m_log);
        }
    }

    FILE* m_log = nullptr;
    std::unique_ptr<KessaOpenGLConfig> m_display;
    CTouchEventQueue m_touches;
    std::vector<int16_t> m_samples;
    std::atomic<bool> m_soundDone{false};
    uint32_t m_frame = 0;
    uint32_t m_lastThrottle = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new FakeApp);
}
