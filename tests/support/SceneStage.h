#pragma once

#include "formats/AnimWriter.h"
#include "framework/scene/SceneManager.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/SoundStack.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class AnimationEngine;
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

// A named point of a background, where a button or a sprite stands, in screen pixels.
struct Spot {
    const char* name;
    uint16_t    x;
    uint16_t    y;
};

// A point of the touch panel, in screen pixels.
struct TouchPoint {
    uint16_t x;
    uint16_t y;
};

// A clip a sound category admitted, in the frame it started.
struct PlayedClip {
    int         frame;
    std::string clip;
    uint32_t    category;
};

// What a window or a scene lives among, run frame by frame in the title's order: the screen on a
// GL context, the sound stack on the stepped mixer, the manual clock, input from the tablet's
// buttons and touch panel, the window manager, a sound manager (two categories of two voices
// each, kEffects and kVoice; the game's stages make the game's) whose every admitted clip is
// heard, and a recording scene manager. Each is made in SetUp and gone after TearDown.
//
// The verbs, the same in every stage:
//   Step(frames), StepMs(ms)         frames of 33 ms; one frame of ms
//   StepUntil(condition, frames)     steps until the condition holds; false when it never did
//   Tap(x, y), Tap(spot)             a touch for one frame, let go in the next
//   Stroke(points, pressure)         a touch down on the first point, moved to each next one a
//                                    frame, let go in the frame after the last
//   Press(buttons)                   buttons (dv::kButton... bits) for one frame, let go in the next
//   HoldButtons(bits), TouchDown(x, y), TouchMove(x, y), TouchUp()    held until changed
//   Heard(), TakeHeard(), ForgetHeard()  the clips played, as "category clip", e.g. "1 QZNA0139"
//   Playing(category), Playing()     the category's clip now; every clip the audio plays now
//   DoneCalls()                      the scene ends the recording scene manager was asked for
//   Records(), TakeRecords()         the learning log's records, as text
//   AddAnim(name, art), AddClip(name, ms)  fixture files in the title's folders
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

    // The sound manager, made afresh (the game's stages make the game's); its admissions are
    // heard from here on.
    void StartSounds();
    virtual void CreateSoundManager();

    // Frames. One frame is the title's: the clock and the audio it lasted, input offered to the
    // windows (none while the screen fades), finished sounds delivered, the stage's scene
    // manager and the test's scene (when set), the windows, the test's engine (when set), the
    // sound manager; then, when m_drawFrames is set, the windows drawn, as hit tests on drawn
    // pixels need.
    void Step(int frames = 1);
    void StepMs(uint32_t ms);
    template <typename Condition>
    bool StepUntil(Condition condition, int frames = 2000)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Step();
        return condition();
    }

    // Input
    static void HoldButtons(uint32_t bits);
    static void TouchDown(uint16_t x, uint16_t y);
    static void TouchMove(uint16_t x, uint16_t y);
    static void TouchUp();
    void Press(uint32_t buttons);
    void Tap(uint16_t x, uint16_t y);
    void Tap(const Spot& spot) { Tap(spot.x, spot.y); }
    // pressure: the panel's reading, 100 for a touch value of 1.0.
    void Stroke(std::initializer_list<TouchPoint> points,
                uint16_t pressure = Tovarin::Kessa::CTouchEventQueue::kDefaultPressure);
    // A tap, then frames for its click and what it starts.
    void Touch(const Spot& spot, int frames = 30)
    {
        Tap(spot);
        Step(frames);
    }
    // One frame stepped with the windows drawn, as the screen shows it.
    Frame Drawn();

    // Sounds: the clips a category admitted since the last Take or Forget, as "category clip" in
    // order; with m_heardNeedsFile, not a streamed clip that cannot start for want of its file.
    std::vector<std::string> Heard() const;
    std::vector<std::string> TakeHeard();
    // Steps until a category admits the clip; the frame it started in, or -1 when it never did.
    int StepUntilHeard(const std::string& clip, int frames);
    // Starts the record afresh: m_played too.
    void ForgetHeard();
    // The name of the sound the category plays (its oldest), or empty.
    static std::string Playing(uint32_t category);
    static bool IsPlaying(uint32_t category, const std::string& clip);
    // Every clip the audio service plays now, paused or not, by name.
    static std::vector<std::string> Playing();

    // Fixtures
    void AddAnim(const std::string& name, const dvfmt::AnimWriter& fixture) const { fixture.Write(m_sound.Tablet(), name); }
    // A tone of ms in the title's Audio folder, streamed by name.
    void AddClip(const std::string& name, uint32_t ms = 300) const;
    void AddClips(const std::vector<std::string>& names, uint32_t ms) const;

    // The learning log's records as text; Take empties the log.
    static std::vector<std::string> Records();
    static std::vector<std::string> TakeRecords();

    const std::vector<RecordingSceneManager::Done>& DoneCalls() const { return m_scenes->m_done; }

    SoundStack                             m_sound;
    ManualHostClock                        m_clock;
    std::unique_ptr<RecordingSceneManager> m_scenes;
    dvfw::SceneManager*                    m_pSceneManager = nullptr;  // m_scenes, or a game's
    dv::Scene*                             m_pScene = nullptr;   // updated each frame when set
    dv::AnimationEngine*                   m_pEngine = nullptr;  // updated each frame when set
    bool                                   m_drawFrames = false;
    bool                                   m_heardNeedsFile = false;
    int                                    m_frame = 0;
    std::vector<PlayedClip>                m_played;  // every clip admitted, with its frame

private:
    size_t m_taken = 0;  // m_played's entries that TakeHeard returned
};

}  // namespace dvtest
