/*
 * Exercises a Button built over fixture tile art in an animation engine of the fixture's own: its
 * starting flags, state names, prompting, hit testing and a sequencer item that sets its state.
 * SetUp registers the art, loads its data and builds the button from a raw pointer to that data;
 * TearDown resets in the reverse order, so the button goes before the data it points into and both
 * before the stage. Look reports the sequence the button's sprite last started, which stands for
 * what the button shows.
 */
#include "framework/ui/Button.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/Sequencer.h"
#include "framework/ui/SetButtonStateSeqItem.h"
#include "tablet/DebugHox.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dv::Real;
using dv::Vector2;
using dvfw::Button;

// One button of the fixture art at (100, 50) in an engine of its own.
class ButtonTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        AddAnim("Button", dvtest::ButtonArt());
        m_data = std::make_unique<dv::TileAnimData>("Button", false, false);
        ASSERT_TRUE(m_data->IsLoaded());
        // The z of 10 is checked again after a move, which sets only x and y.
        m_button = std::make_unique<Button>(m_data.get(), m_engine, dv::Vector3(Real(100), Real(50), Real(10)));
    }

    void TearDown() override
    {
        m_button.reset();
        m_data.reset();
        SceneStage::TearDown();
    }

    uint32_t Look() const { return m_button->GetAnimation()->GetLastSequenceHash(); }

    dv::AnimationEngine               m_engine;
    std::unique_ptr<dv::TileAnimData> m_data;
    std::unique_ptr<Button>           m_button;
};

TEST_F(ButtonTest, AFreshButtonIsDisabledUnlockedStatelessWithId0AndItsOriginAtThePosition)
{
    EXPECT_STREQ(m_button->GetState(), "");
    EXPECT_FALSE(m_button->IsEnabled());
    EXPECT_FALSE(m_button->IsActive());
    EXPECT_FALSE(m_button->IsTriggered());
    EXPECT_FALSE(m_button->IsLocked());
    EXPECT_EQ(m_button->m_id, 0u);
    EXPECT_TRUE(m_engine.HasAnimation(m_button->GetAnimation()));
    // The sprite sits 16 units left of the button's x: 100 - 16 = 84.
    EXPECT_EQ(m_button->GetAnimation()->GetWorldPosition().x, Real(84));

    m_button->Enable();
    EXPECT_TRUE(m_button->IsEnabled());
    EXPECT_TRUE(m_button->IsActive());
    m_button->Disable();
    EXPECT_FALSE(m_button->IsEnabled());
    EXPECT_STREQ(m_button->GetState(), "Inactive");
    // SetState changes only the look, so the enabled flag stays off.
    m_button->SetState("Active");  // the look only
    EXPECT_FALSE(m_button->IsEnabled());

    // The pointer is kept only to ask the engine about it after the button is gone, never
    // dereferenced.
    dv::TileAnimation* sprite = m_button->GetAnimation();
    m_button.reset();
    EXPECT_FALSE(m_engine.HasAnimation(sprite));
}

TEST_F(ButtonTest, AStateItsArtLacksIsReportedByName)
{
    // Debug output is captured around the call so that the single line naming the missing
    // sequence, with its hash and the art's name, can be compared whole.
    Tovarin::Kessa::CDebugHox::StartCapture();
    m_button->SetState("Wobble");
    const std::vector<std::string> lines = Tovarin::Kessa::CDebugHox::StopCapture();
    EXPECT_EQ(lines,
              std::vector<std::string>{"Couldn't find sequence index by name: Wobble (" +
                                       std::to_string(HashString("Wobble")) + ") in Button\n"});
}

TEST_F(ButtonTest, PromptStartsAndStopsItsSequenceWithoutChangingTheState)
{
    m_button->SetState("Select");
    // Prompt toggles: the first call starts the prompt sequence, the next returns to the stored
    // state, each time leaving GetState alone.
    m_button->Prompt();
    EXPECT_EQ(Look(), HashString("Prompt"));
    EXPECT_STREQ(m_button->GetState(), "Select");
    m_button->GetAnimation()->SetCurrentFrame(1);
    m_button->Prompt();
    EXPECT_EQ(Look(), HashString("Select"));
    EXPECT_EQ(m_button->GetAnimation()->GetCurrentFrame(), 0);
    EXPECT_STREQ(m_button->GetState(), "Select");

    // With the state itself "Prompt", the toggle lands on the same sequence, restarted from frame
    // 0.
    m_button->SetState("Prompt");
    m_button->GetAnimation()->SetCurrentFrame(1);
    m_button->Prompt();  // the stored state, from frame 0
    EXPECT_EQ(Look(), HashString("Prompt"));
    EXPECT_EQ(m_button->GetAnimation()->GetCurrentFrame(), 0);
    EXPECT_STREQ(m_button->GetState(), "Prompt");
}

TEST_F(ButtonTest, OnlyTheExactStateNamesCountAsTriggeredOrActive)
{
    struct Case {
        const char* state;
        bool        triggered;
        bool        active;
    };
    // Names match exactly: case and a longer word with the same start both fail.
    const Case cases[] = {{"Trigger", true, false}, {"trigger", false, false}, {"TRIGGER", false, false},
                          {"Active", false, true},  {"active", false, false},  {"Activate", false, false}};
    for (const Case& c : cases) {
        m_button->SetState(c.state);
        EXPECT_EQ(m_button->IsTriggered(), c.triggered) << c.state;
        EXPECT_EQ(m_button->IsActive(), c.active) << c.state;
    }
}

TEST_F(ButtonTest, TheHotSpotIsHitEdgesIncludedAndMissedOneUnitBeyond)
{
    m_button->Enable();
    // The smallest step Real can hold, so each miss case lies just past an edge.
    const Real unit = Real::FromRaw(1);
    struct Case {
        Vector2 point;
        bool    hit;
    };
    // The hot spot spans x 84 to 116 and y 42 to 58 inclusive: 32 by 16 centred on (100, 50).
    const Case cases[] = {
        {{Real(84), Real(42)}, true},          {{Real(116), Real(58)}, true},
        {{Real(100), Real(50)}, true},         {{Real(116) + unit, Real(50)}, false},
        {{Real(100), Real(58) + unit}, false}, {{Real(84) - unit, Real(50)}, false},
        {{Real(100), Real(42) - unit}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_button->HitTest(c.point, true, true), c.hit) << c.point.x.ToFloat() << ", " << c.point.y.ToFloat();

    // Moving the button moves its hot spot.
    m_button->SetPosition(Real(200), Real(100));
    EXPECT_FALSE(m_button->HitTest({Real(100), Real(50)}, true, true));
    EXPECT_TRUE(m_button->HitTest({Real(200), Real(100)}, true, true));
    EXPECT_EQ(m_button->GetPosition().z, Real(10));
}

TEST_F(ButtonTest, HiddenAndLockedButtonsAreMissedOnlyWhenAskedToCheck)
{
    m_button->Enable();
    const Vector2 centre(Real(100), Real(50));
    m_button->SetVisible(false);
    EXPECT_FALSE(m_button->HitTest(centre, true, true));
    // The second argument asks for visibility to be checked, the third for the lock; with either
    // off, that condition is ignored.
    EXPECT_TRUE(m_button->HitTest(centre, false, true));
    m_button->SetVisible(true);
    m_button->SetLocked(true);
    EXPECT_FALSE(m_button->HitTest(centre, true, true));
    EXPECT_TRUE(m_button->HitTest(centre, true, false));
}

TEST_F(ButtonTest, TheStateItemKeepsItsOwnCopyOfTheName)
{
    dvfw::Sequencer sequencer;
    {
        // A caller's buffer on the heap, changed and freed before the item runs.
        auto name = std::make_unique<char[]>(8);
        // Eight bytes hold the seven letters and the terminator.
        std::strcpy(name.get(), "Trigger");
        sequencer.AppendItem(new dvfw::SetButtonStateSeqItem(m_button.get(), name.get()));
        // The caller's buffer changes and is freed at the scope's end, so the item passes only if
        // it copied the name when made.
        name[0] = 'X';
    }
    // One frame's update is enough to run the item and remove it.
    sequencer.Update(kFrameMs);
    EXPECT_STREQ(m_button->GetState(), "Trigger");
    EXPECT_EQ(Look(), HashString("Trigger"));
    EXPECT_TRUE(sequencer.IsEmpty());  // ends in the update that starts it
}

}  // namespace
