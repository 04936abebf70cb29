#include "framework/scene/ScreenTransition.h"

#include "engine/core/GameHost.h"
#include "engine/core/Hash.h"
#include "engine/graphics/WindowManager.h"
#include "engine/model/ModelManager.h"
#include "formats/ModelFileWriter.h"
#include "framework/scene/FaderSeqItem.h"
#include "framework/scene/Sequencer.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::kRealOne;
using dvfw::ScreenTransition;
using dvfw::TransitionModel;
using Tovarin::Kessa::CDebugHox;

constexpr uint32_t kFrameMs = 33;

// A model half that records what the transition asks of it and ends when told to.
class FakeModel : public TransitionModel {
public:
    static FakeModel* s_pLast;

    FakeModel() { s_pLast = this; }
    ~FakeModel() override { s_pLast = nullptr; }

    void Play(uint32_t sequenceHash) override
    {
        m_played = sequenceHash;
        m_playing = true;
    }
    bool IsAnimEnded() const override { return !m_playing; }
    void SetCaptureAlpha(Real alpha) override { m_alpha = alpha; }
    void Capture() override { ++m_captures; }
    void Update(uint32_t ms) override { m_updatedMs += ms; }
    void Draw() override { ++m_draws; }

    uint32_t m_played = 0;
    bool     m_playing = false;
    Real     m_alpha;
    int      m_captures = 0;
    uint32_t m_updatedMs = 0;
    int      m_draws = 0;
};
FakeModel* FakeModel::s_pLast = nullptr;

std::unique_ptr<TransitionModel> LoadFake(const std::string& /*path*/)
{
    return std::make_unique<FakeModel>();
}

// The transition on the manual clock, updated as the window manager does: once a frame with
// the host's delta.
class ScreenTransitionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ScreenTransition::Destroy();
        ScreenTransition::SetModelLoader(nullptr);
    }

    ScreenTransition& Make(const std::string& modelPath = "")
    {
        ScreenTransition::Create(modelPath);
        return *ScreenTransition::sm_pInstance;
    }

    void Frame(uint32_t ms = kFrameMs)
    {
        m_clock.Step(ms);
        ScreenTransition::sm_pInstance->Update(dv::GameHost::s_pGameHost->m_deltaTime);
    }

    dvtest::ManualHostClock m_clock;
};

TEST_F(ScreenTransitionTest, AtRestItIsCompleteClearAndLetsInputThrough)
{
    ScreenTransition& transition = Make();
    EXPECT_TRUE(transition.IsFadeMode());
    EXPECT_TRUE(transition.IsTransitionComplete());
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
    EXPECT_EQ(transition.GetFadeLevel(), Real());
    EXPECT_FALSE(transition.HasModel());
    EXPECT_EQ(transition.GetModelPath(), "");
}

TEST_F(ScreenTransitionTest, AFadeSkipsFiveUpdatesThenCatchesUpWithTheClockAndStaysFaded)
{
    ScreenTransition& transition = Make();
    m_clock.Step(1000);
    transition.FadeOut(500);
    EXPECT_TRUE(transition.IsFadedOrTransitioning());
    EXPECT_FALSE(transition.IsTransitionComplete());

    for (uint32_t i = 0; i < ScreenTransition::kDelayFrames; ++i) {
        Frame();
        EXPECT_EQ(transition.GetFadeLevel(), Real()) << "update " << i;
    }
    Frame();  // 198 ms after the start
    EXPECT_EQ(transition.GetFadeLevel().raw, 131 * 198);

    // The fader's rate is rounded down, so full black comes at 501 ms: the 16th frame.
    int frames = 6;
    while (!transition.IsTransitionComplete() && frames < 40) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(transition.GetFadeLevel(), kRealOne);
    EXPECT_TRUE(transition.IsFadedOrTransitioning());  // the screen stays black
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(transition.IsFadedOrTransitioning());

    transition.FadeIn(500);
    while (!transition.IsTransitionComplete())
        Frame();
    EXPECT_EQ(transition.GetFadeLevel(), Real());
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
}

TEST_F(ScreenTransitionTest, ZeroLengthFadesSetTheLevelAtOnce)
{
    ScreenTransition& transition = Make();
    transition.FadeOut(0);
    EXPECT_EQ(transition.GetFadeLevel(), kRealOne);
    EXPECT_TRUE(transition.IsTransitionComplete());
    EXPECT_TRUE(transition.IsFadedOrTransitioning());
    transition.FadeIn(0);
    EXPECT_EQ(transition.GetFadeLevel(), Real());
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
}

TEST_F(ScreenTransitionTest, WithoutAModelManagerTheModelIsNotLoadedAndPlayChangesNothing)
{
    CDebugHox::StartCapture();
    ScreenTransition& transition = Make("Models/ScreenTransition.mmd");
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Models/ScreenTransition.mmd\" not loaded"), std::string::npos) << lines[0];
    EXPECT_FALSE(transition.HasModel());
    EXPECT_EQ(transition.GetModelPath(), "");

    transition.Play("Swirl", kRealOne);
    EXPECT_TRUE(transition.IsFadeMode());
    EXPECT_TRUE(transition.IsTransitionComplete());
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
}

TEST_F(ScreenTransitionTest, AModelTransitionPlaysOnceWhileTheCapturedFrameFadesByItsSpeed)
{
    ScreenTransition::SetModelLoader(&LoadFake);
    ScreenTransition& transition = Make("ScreenTransition.mmd");
    ASSERT_TRUE(transition.HasModel());
    EXPECT_EQ(transition.GetModelPath(), "ScreenTransition.mmd");
    FakeModel& model = *FakeModel::s_pLast;

    const Real speed = Real::FromRaw(kRealOne.raw / 100);  // all gone after 100 ms
    transition.Capture();
    transition.Play("Swirl", speed);
    EXPECT_EQ(model.m_captures, 1);
    EXPECT_EQ(model.m_played, dv::HashString("Swirl"));
    EXPECT_FALSE(transition.IsFadeMode());
    EXPECT_TRUE(transition.IsFadedOrTransitioning());
    EXPECT_FALSE(transition.IsTransitionComplete());
    EXPECT_EQ(model.m_alpha, kRealOne);

    for (uint32_t i = 0; i < ScreenTransition::kDelayFrames; ++i)
        Frame(40);
    EXPECT_EQ(model.m_updatedMs, 0u);
    Frame(40);
    EXPECT_EQ(model.m_alpha.raw, kRealOne.raw - 40 * speed.raw);
    Frame(40);
    Frame(40);  // past zero: held at zero
    EXPECT_EQ(model.m_alpha, Real());
    EXPECT_EQ(model.m_updatedMs, 120u);

    transition.Draw();
    EXPECT_EQ(model.m_draws, 1);
    model.m_playing = false;
    EXPECT_TRUE(transition.IsTransitionComplete());
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
    transition.Draw();
    EXPECT_EQ(model.m_draws, 1);

    // A fade takes it back to fade mode; a new path drops the model.
    transition.FadeOut(0);
    EXPECT_TRUE(transition.IsFadeMode());
    transition.Initialize("");
    EXPECT_FALSE(transition.HasModel());
    EXPECT_EQ(FakeModel::s_pLast, nullptr);
}

TEST_F(ScreenTransitionTest, TheFadeItemRunsUntilTheTransitionCompletes)
{
    ScreenTransition& transition = Make();
    dvfw::Sequencer sequencer;
    sequencer.AppendItem(new dvfw::FaderSeqItem(100, false));
    sequencer.AppendItem(new dvfw::FaderSeqItem(100, true));
    int frames = 0;
    Real highest;
    while (!sequencer.IsEmpty() && frames < 100) {
        m_clock.Step(kFrameMs);
        sequencer.Update(kFrameMs);
        transition.Update(kFrameMs);
        highest = std::max(highest, transition.GetFadeLevel());
        ++frames;
    }
    EXPECT_EQ(highest, kRealOne);
    EXPECT_EQ(transition.GetFadeLevel(), Real());
    // Each fade: five skipped updates (165 ms, past its 101 ms), the update that reaches the end,
    // and the next, in which the item sees it.
    EXPECT_EQ(frames, 2 * 7);
}

class ScreenTransitionDrawTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::WindowManager::Create();
        dv::WindowManager* windows = dv::WindowManager::Get();
        windows->m_clearColor[0] = kRealOne;  // red under everything
        ScreenTransition::Create("");
        windows->OpenWindow(ScreenTransition::sm_pInstance, true);
    }
    void TearDown() override
    {
        dv::WindowManager::Get()->CloseWindow(ScreenTransition::sm_pInstance);
        ScreenTransition::Destroy();
        dv::WindowManager::Destroy();
        ScreenFixture::TearDown();
    }

    // A frame as the title draws it, read back before the swap.
    dvtest::Frame DrawFrame()
    {
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
        return Capture();
    }

    dvtest::ManualHostClock m_clock;
};

TEST_F(ScreenTransitionDrawTest, TheScreenIsBlackWhileFadedAndUntouchedAtRest)
{
    ScreenTransition& transition = *ScreenTransition::sm_pInstance;
    EXPECT_EQ(transition.GetSize(), dv::Vector2(Real(320), Real(240)));
    EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, dvtest::kRed));

    transition.FadeOut(0);
    const dvtest::Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, black));

    m_clock.Step(1000);
    transition.FadeIn(500);
    for (int i = 0; i < 6; ++i) {
        m_clock.Step(50);
        transition.Update(50);
    }
    const dvtest::Rgba part = DrawFrame().At(160, 120);  // 300 ms into the fade-in
    EXPECT_GT(part.r, 0);
    EXPECT_LT(part.r, 255);
    EXPECT_EQ(part.g, 0);

    transition.FadeIn(0);
    EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, dvtest::kRed));
}

// The transition with the real model half: the title's model manager, and a model whose one
// material "ScreenCapture" is an 80 x 80 quad centred on the screen, its texture coordinates
// running over the whole screen from the top-left.
class ScreenTransitionModelTest : public ScreenTransitionDrawTest {
protected:
    static constexpr const char* kSequence = "Swirl";

    void SetUp() override
    {
        ScreenTransitionDrawTest::SetUp();
        dv::ModelManager::Create();
    }
    void TearDown() override
    {
        ScreenTransitionDrawTest::TearDown();
        dv::ModelManager::Destroy();
    }

    // Two key frames of the quad in a sequence the file marks as looping.
    std::string WriteModel()
    {
        dvfmt::ModelFileBytes bytes = dvfmt::ScreenCaptureModel(80, 80, kSequence, true);
        return bytes.Write(m_dir, "ScreenTransition.mmd");
    }

    // Four quadrants of the screen in four colours, as the last frame of a scene.
    void DrawQuadrants()
    {
        dvtest::GLContext::ProjectVirtualPixels();
        dvtest::GLContext::FillRect(0, 0, 160, 120, dvtest::kGreen);
        dvtest::GLContext::FillRect(160, 0, 320, 120, dvtest::kBlue);
        dvtest::GLContext::FillRect(0, 120, 160, 240, dvtest::kYellow);
        dvtest::GLContext::FillRect(160, 120, 320, 240, dvtest::kMagenta);
    }

    // A frame of the window manager's updates.
    void Step(uint32_t ms)
    {
        m_clock.Step(ms);
        ScreenTransition::sm_pInstance->Update(ms);
    }

    dvtest::TempDir m_dir;
};

TEST_F(ScreenTransitionModelTest, TheModelShowsTheCapturedScreenPlaysItsSequenceOnceAndEnds)
{
    const std::string path = WriteModel();
    dv::WindowManager::Get()->CloseWindow(ScreenTransition::sm_pInstance);
    ScreenTransition::Destroy();  // the fixture's has no model
    ScreenTransition::Create(path);
    ScreenTransition& transition = *ScreenTransition::sm_pInstance;
    dv::WindowManager::Get()->OpenWindow(&transition, true);
    ASSERT_TRUE(transition.HasModel());

    DrawQuadrants();
    transition.Capture();
    transition.Play(kSequence, Real());  // the capture stays opaque
    EXPECT_FALSE(transition.IsFadeMode());

    // The whole screen, shrunk onto the quad at (120, 80)-(200, 160), the right way up; red
    // (the clear colour) around it, where a fade at rest would leave all of it red.
    const dvtest::Frame frame = DrawFrame();
    EXPECT_EQ(frame.At(140, 100), dvtest::kGreen);
    EXPECT_EQ(frame.At(180, 100), dvtest::kBlue);
    EXPECT_EQ(frame.At(140, 140), dvtest::kYellow);
    EXPECT_EQ(frame.At(180, 140), dvtest::kMagenta);
    EXPECT_TRUE(frame.IsFilled(0, 0, 320, 70, dvtest::kRed));
    EXPECT_TRUE(frame.IsFilled(0, 170, 320, 240, dvtest::kRed));
    EXPECT_TRUE(frame.IsFilled(0, 0, 110, 240, dvtest::kRed));

    // Looping in the file, once here.
    int frames = 0;
    while (!transition.IsTransitionComplete() && frames < 200) {
        Step(kFrameMs);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_GT(frames, int(ScreenTransition::kDelayFrames));
    EXPECT_FALSE(transition.IsFadedOrTransitioning());
    EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, dvtest::kRed));

    // Played again with a speed, the copy fades into what lies under it.
    transition.Play(kSequence, Real::FromRaw(kRealOne.raw / 1000));  // gone after 1000 ms
    for (uint32_t i = 0; i <= ScreenTransition::kDelayFrames; ++i)
        Step(100);
    const dvtest::Rgba faded = DrawFrame().At(140, 100);  // green at alpha 0.9 over red
    EXPECT_GT(faded.r, 0);
    EXPECT_LT(faded.r, 60);
    EXPECT_GT(faded.g, 200);

    // Cleanup hands the file back and unloads it.
    transition.Initialize("");
    EXPECT_EQ(dv::ModelManager::Get()->GetModel(path), nullptr);
}

TEST_F(ScreenTransitionModelTest, AMissingOrEmptyModelFallsBackToTheFadeWithOneDebugLine)
{
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", m_dir.Path() + "/none.mmd"},
        {"unreadable", m_dir.Write("bad.mmd", "model bytes")},
        {"no materials", dvfmt::ModelFileWriter().Write(m_dir, "empty.mmd")},
    };
    ScreenTransition& transition = *ScreenTransition::sm_pInstance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDebugHox::StartCapture();
        transition.Initialize(c.path);
        // The model file may say why it could not be read; the transition says it once.
        std::vector<std::string> lines = CDebugHox::StopCapture();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("ScreenTransition:") != 0; }),
                    lines.end());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"" + c.path + "\" not loaded"), std::string::npos) << lines[0];
        EXPECT_FALSE(transition.HasModel());
        EXPECT_EQ(dv::ModelManager::Get()->GetModel(c.path), nullptr);

        transition.Play(kSequence, kRealOne);
        EXPECT_TRUE(transition.IsFadeMode());
        EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, dvtest::kRed));
        transition.FadeOut(0);
        EXPECT_TRUE(DrawFrame().IsFilled(0, 0, 320, 240, dvtest::kBlack));
        transition.FadeIn(0);
    }
}

}  // namespace
