/*
 * Tests the difficulty panel on an engine the fixture owns. SetUp writes a background whose three
 * level points sit in one row, one button art per level, the question, three confirmations and a
 * click. It then builds the panel and hands the engine to Step, so the panel is updated each
 * frame. The tests cover where the buttons sit and when the question starts, touches that miss,
 * each level's click-then-confirmation before CheckVODone turns true, and a hint that cuts a
 * confirmation short.
 */
#include "src/common/DifficultySelect.h"

#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "framework/ui/Button.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Clips = std::vector<std::string>;

// The level points are written into the background, and each button is expected at its point at
// depth 100.
constexpr uint16_t kRowY = 120;
constexpr uint16_t kLevelX[3] = {60, 160, 260};
// Clip lengths in ms, also used as the lower bound on how long a choice takes before its flag.
constexpr uint32_t kClickMs = 200;
constexpr uint32_t kConfirmationMs = 600;

// The panel on an engine of the test's, its buttons in a row at the panel's three level points,
// with every clip it plays.
class DifficultySelectTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        AddAnim("LevelSelect_Background", dvfmt::AnimWriter()
                                              .Layer("Body")
                                              .Sequence("Idle", 1)
                                              .Tiles("Body", 0, 0, 40, 30, dvtest::kBlue)
                                              .Point("Origin", {0, 0})
                                              .Point("level1", {kLevelX[0], kRowY})
                                              .Point("level2", {kLevelX[1], kRowY})
                                              .Point("level3", {kLevelX[2], kRowY}));
        for (const char* button : {"LevelSelect_Level1Btn", "LevelSelect_Level2Btn", "LevelSelect_Level3Btn"})
            AddAnim(button, dvtest::ButtonArt());
        AddClip("QZNA0139", 800);
        for (const char* confirmation : {"QZNA0140", "QZNA0141", "QZNA0142"})
            AddClip(confirmation, kConfirmationMs);
        AddClip("L_Vorn_MenuSelectSfx_6", kClickMs);
        // Built only after its art and clips are added.
        m_panel = std::make_unique<game::DifficultySelect>(m_data, m_engine);
        m_pEngine = &m_engine;
    }

    void TearDown() override
    {
        // Released first, while the data and engine it was built on still exist.
        m_panel.reset();
        m_pEngine = nullptr;
        ActivityStage::TearDown();
    }

    // Lets the opening question pass.
    void HearQuestion()
    {
        // Waits until the question is the only clip playing, then until nothing plays. This clears
        // the started-clip list, so later Heard checks begin after the question.
        ASSERT_TRUE(StepUntil([&] { return Playing() == Clips{"QZNA0139"}; }));
        ASSERT_TRUE(StepUntil([&] { return Playing().empty(); }));
        ForgetHeard();
    }

    dv::AnimDataMap                          m_data;
    dv::AnimationEngine                      m_engine;
    std::unique_ptr<game::DifficultySelect>  m_panel;
};

TEST_F(DifficultySelectTest, PanelHoldsItsButtonsAtItsPointsAndAsksAfterHalfASecond)
{
    EXPECT_TRUE(m_engine.HasAnimation(m_panel.get()));
    EXPECT_EQ(m_panel->GetDepth(), dv::Real(999));
    for (int level = 0; level < game::DifficultySelect::kLevelCount; ++level) {
        const dvfw::Button* button = m_panel->GetButton(level);
        EXPECT_EQ(button->m_id, uint32_t(level));
        EXPECT_TRUE(button->IsActive());
        EXPECT_EQ(button->GetPosition(), dv::Vector3(dv::Real(kLevelX[level]), dv::Real(kRowY), dv::Real(100)));
    }
    Step(15);  // 495 ms
    EXPECT_TRUE(Heard().empty());
    // 15 frames make 495 ms, so a frame is 33 ms; after 3 more (594 ms) the question has started.
    Step(3);
    EXPECT_EQ(Heard(), Clips{"1 QZNA0139"});
}

TEST_F(DifficultySelectTest, TouchOutsideTheButtonsChoosesNothingAndPlaysNothing)
{
    HearQuestion();
    // (110, 120) lies between the first two points, and (160, 129) lies 9 below the second;
    // neither hits a button.
    EXPECT_EQ(m_panel->StylusDown(dv::Vector2(dv::Real(110), dv::Real(kRowY))), -1);
    EXPECT_EQ(m_panel->StylusDown(dv::Vector2(dv::Real(kLevelX[1]), dv::Real(kRowY + 9))), -1);
    Step(40);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(m_panel->CheckVODone());
}

TEST_F(DifficultySelectTest, ATouchedLevelClicksConfirmsAndOnlyThenSetsVoiceOverDone)
{
    struct Case {
        int         level;
        const char* confirmation;
    };
    const Case kCases[] = {{0, "QZNA0140"}, {1, "QZNA0141"}, {2, "QZNA0142"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.confirmation);
        // A fresh panel per case, so each case hears the question again from the start.
        m_panel = std::make_unique<game::DifficultySelect>(m_data, m_engine);
        HearQuestion();
        // An offset of 15 right and 7 up still hits, e.g. (75, 113) for level 0.
        const dv::Vector2 at(dv::Real(kLevelX[c.level] + 15), dv::Real(kRowY - 7));
        EXPECT_EQ(m_panel->StylusDown(at), c.level);
        EXPECT_TRUE(m_panel->GetButton(c.level)->IsTriggered());

        int frames = 0;
        // Capped at 100 frames so a flag that never turns true still ends the loop. The 800 ms of
        // click and confirmation need at least 25 frames of 33 ms.
        while (!m_panel->CheckVODone() && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_EQ(Heard(), (Clips{"10 L_Vorn_MenuSelectSfx_6", std::string("1 ") + c.confirmation}));
        EXPECT_TRUE(Playing().empty());
        // Both clips played in full before the flag.
        EXPECT_GE(uint32_t(frames) * dvtest::SceneStage::kFrameMs, kClickMs + kConfirmationMs);
    }
}

TEST_F(DifficultySelectTest, HintDuringTheConfirmationDropsItAndItsVoiceOverDone)
{
    HearQuestion();
    EXPECT_EQ(m_panel->StylusDown(dv::Vector2(dv::Real(kLevelX[1]), dv::Real(kRowY))), 1);
    ASSERT_TRUE(StepUntil([&] { return Playing() == Clips{"QZNA0141"}; }));
    // Given while the confirmation is playing. Afterwards the question is heard again and the flag
    // stays false.
    m_panel->PlayHint();
    Step(60);
    EXPECT_FALSE(m_panel->CheckVODone());
    EXPECT_EQ(Heard(), (Clips{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0141", "1 QZNA0139"}));

    // Another touch chooses again.
    EXPECT_EQ(m_panel->StylusDown(dv::Vector2(dv::Real(kLevelX[2]), dv::Real(kRowY))), 2);
    // Choosing after the hint still sets the flag, within StepUntil's 200 frames.
    EXPECT_TRUE(StepUntil([&] { return m_panel->CheckVODone(); }));
}

}  // namespace
