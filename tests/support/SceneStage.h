#pragma once

#include "formats/AnimWriter.h"
#include "framework/scene/SceneManager.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/SoundStack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class Scene;
class Window;
}  // namespace dv

namespace dvtest {

// A scene manager that only notes the exit reasons it is given, each with the frame it came in.
class RecordingSceneManager : public dvfw::SceneManager {
public:
    struct Done {
        int      frame;
        uint32_t reason;
        bool operator==(const Done& o) const { return frame == o.frame && reason == o.reason; }
    };

    void DoneScene(dvfw::ExitReason::eExitReason reason) override { m_done.push_back({m_frame, reason}); }

    int               m_frame = 0;
    std::vector<Done> m_done;
};

// What a framework window or scene lives among, run frame by frame as the title runs it: the
// screen on a GL context, the sound stack on the stepped mixer, the manual clock, input from
// the tablet's buttons and touch panel, the window manager, a sound manager with an effects and
// a voice category of two voices each, and a recording scene manager as the scene manager.
// Animations are written into the title's AnimData folder, sounds into its Audio folder.
class SceneStage : public ScreenFixture {
public:
    static constexpr uint32_t kFrameMs = 33;
    static constexpr uint32_t kEffects = 1;
    static constexpr uint32_t kVoice = 2;

    // Keeps a window open in the window manager for its own lifetime.
    class Shown {
    public:
        explicit Shown(dv::Window& window);
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        dv::Window& m_window;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of ms in the title's order: clock and the audio it lasted, input offered to the
    // windows, finished sounds delivered, the scene (when given) and the windows updated.
    void Frame(uint32_t ms = kFrameMs);
    void Frames(int count);

    void AddAnim(const std::string& name, const dvfmt::AnimWriter& fixture) const { fixture.Write(m_sound.Tablet(), name); }
    // Buttons as the tablet reports them, held until changed.
    static void HoldButtons(uint32_t bits);
    static void Press(uint16_t x, uint16_t y);
    static void Release();

    SoundStack                             m_sound;
    ManualHostClock                        m_clock;
    std::unique_ptr<RecordingSceneManager> m_scenes;
    dv::Scene*                             m_pScene = nullptr;  // updated each frame when set
    int                                    m_frame = 0;
};

}  // namespace dvtest
