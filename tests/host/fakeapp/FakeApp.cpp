// A stand-in for the game library: draws a known picture each frame, and writes what the host
// did to it, one line per call, into the file named by FAKE_APP_LOG:
//   enter | update <frame> ms=<kernel clock> random=<rand()> buttons=<hex> touches=<state:x:y,...>
//   | sound <frame> | exit | released
// It seeds the C library's random numbers at Enter from its process id, as a game from the time.
// Set by the environment: FAKE_APP_POP_AT (the frame that asks to leave), FAKE_APP_THROTTLE=1
// (sleeps as the title's throttle does), FAKE_APP_DUMP_AT with FAKE_APP_DUMP (the raw RGBA
// read-back of that frame, taken before the swap), FAKE_APP_SOUND_MS (a sound started at Enter),
// FAKE_APP_POP_ON_SOUND=1 (asks to leave once that sound is heard to end), FAKE_APP_LOAD_AT with
// FAKE_APP_LOAD (the debug line of an animation's load, as the engine writes it, in that frame),
// FAKE_APP_STATE=1 (GL state set at Enter, checked at the first Update: "state kept" or
// "state changed"), FAKE_APP_BLACK_AT (that frame is black all over).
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

#include <algorithm>
#include <atomic>
#include <iterator>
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
        if (EnvNumber("FAKE_APP_STATE") == 1)
            SetState();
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
        if (m_frame == 1 && EnvNumber("FAKE_APP_STATE") == 1)
            Line(StateKept() ? "state kept" : "state changed");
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

    // State a game leaves set between frames, none of it the defaults: on its own texture, a
    // 5-6-5 page as a canvas has, which the warm-up's copies and draws must leave as it is.
    void SetState()
    {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        const uint16_t texels[4] = {kPageTexel, kPageTexel, kPageTexel, kPageTexel};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glDisable(GL_DITHER);
        glBlendFunc(GL_ONE, GL_ONE);
        glAlphaFuncx(GL_EQUAL, 32768);
        glDepthFunc(GL_ALWAYS);
        glClearColorx(0, 65536, 0, 65536);
        glColor4x(0, 0, 65536, 32768);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 12, m_vertices);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixx(kMatrix);
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixx(kTextureMatrix);
    }

    bool StateKept() const
    {
        GLint texture = 0, source = 0, alpha = 0, depth = 0, mode = 0, size = 0, wrap = 0;
        GLfixed clear[4] = {}, colour[4] = {}, reference = 0, projection[16] = {},
                textureMatrix[16] = {};
        void* pointer = nullptr;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &alpha);
        glGetFixedv(GL_ALPHA_TEST_REF, &reference);
        glGetIntegerv(GL_DEPTH_FUNC, &depth);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &size);
        glGetFixedv(GL_COLOR_CLEAR_VALUE, clear);
        glGetFixedv(GL_CURRENT_COLOR, colour);
        glGetFixedv(GL_PROJECTION_MATRIX, projection);
        glGetFixedv(GL_TEXTURE_MATRIX, textureMatrix);
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
        const bool kept =
            GLuint(texture) == m_texture && wrap == GL_CLAMP_TO_EDGE &&
            glIsEnabled(GL_TEXTURE_2D) && glIsEnabled(GL_BLEND) && !glIsEnabled(GL_DITHER) &&
            source == GL_ONE && alpha == GL_EQUAL && reference == 32768 && depth == GL_ALWAYS &&
            mode == GL_TEXTURE && clear[1] == 65536 && clear[0] == 0 && colour[2] == 65536 &&
            colour[3] == 32768 && glIsEnabled(GL_VERTEX_ARRAY) && size == 3 &&
            pointer == m_vertices &&
            std::equal(std::begin(projection), std::end(projection), std::begin(kMatrix)) &&
            std::equal(std::begin(textureMatrix), std::end(textureMatrix),
                       std::begin(kTextureMatrix));
        return kept && PageKept();
    }

    // The page's texels, drawn over the screen with the state above and read back. Checked last:
    // it changes the state it draws with.
    bool PageKept() const
    {
        static const GLfixed kCorners[] = {-65536, -65536, 196608, -65536, -65536, 196608};
        static const GLfixed kTexCoords[] = {0, 0, 131072, 0, 0, 131072};
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glColor4x(65536, 65536, 65536, 65536);
        glVertexPointer(2, GL_FIXED, 0, kCorners);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, kTexCoords);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        const std::vector<uint8_t> frame = m_display->ReadFrame();
        // 5-6-5 0x07e0 is pure green.
        return frame.size() >= 4 && frame[0] == 0 && frame[1] == 255 && frame[2] == 0;
    }

    static constexpr GLfixed kMatrix[16] = {2 << 16, 0, 0, 0, 0, 3 << 16, 0, 0, 0, 0, 1 << 16, 0, 5 << 16, 7 << 16, 0, 1 << 16};
    static constexpr GLfixed kTextureMatrix[16] = {0, 1 << 16, 0, 0, -(1 << 16), 0, 0,      0, 0,
                                                   0, 1 << 16, 0, 0, 0,          0, 1 << 16};
    static constexpr uint16_t kPageTexel = 0x07e0;

    int Notify(const IEventMessage&) override
    {
        m_soundDone = true;
        return 0;
    }

    // The frame's colour, with the screen's top-left quarter white, so a flipped or mirrored
    // read-back shows; or black all over.
    void Draw()
    {
        uint8_t rgb[3];
        FrameColour(m_frame, rgb);
        const bool black = m_frame == EnvNumber("FAKE_APP_BLACK_AT");
        glDisable(GL_SCISSOR_TEST);
        if (black)
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        else
            glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, KessaOpenGLConfig::kHeight / 2, KessaOpenGLConfig::kWidth / 2, KessaOpenGLConfig::kHeight / 2);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        if (!black)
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
    GLuint m_texture = 0;
    float m_vertices[9] = {};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new FakeApp);
}
