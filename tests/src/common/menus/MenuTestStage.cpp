/*
 * Implements the drawing menu stage. The badge manager lives inside the menu stage's setup and
 * teardown. Each step is a frame followed by clearing and drawing the windows, so pixel hit tests
 * see this frame's sprites. Touches and buttons last one step and are released in the next.
 * ExpectWayOut drives one exit and checks it, and the rest builds art, fills the badge table and
 * reads the clip log.
 */
#include "tests/src/common/menus/MenuTestStage.h"

#include "engine/graphics/WindowManager.h"
#include "framework/ui/Menu.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "tests/framework/ui/ButtonArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace dvtest {

void MenuTestStage::SetUp()
{
    MenuStage::SetUp();
    // Created after the base setup and destroyed before the base teardown.
    dvfw::BadgeManager::Create();
}

void MenuTestStage::TearDown()
{
    dvfw::BadgeManager::Destroy();
    MenuStage::TearDown();
}

void MenuTestStage::Step(uint32_t ms)
{
    Frame(ms);
    // Clearing and then drawing leaves every sprite drawn as of this frame, which the hit tests
    // read.
    dv::WindowManager::Get()->Clear();
    dv::WindowManager::Get()->Draw();
}

void MenuTestStage::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void MenuTestStage::Touch(int16_t x, int16_t y)
{
    // The base stage's press is named, since this class declares its own Press for spots.
    SceneStage::Press(uint16_t(x), uint16_t(y));
    Step();
    Release();
    Step();
}

void MenuTestStage::Tap(uint32_t bits)
{
    HoldButtons(bits);
    Step();
    HoldButtons(0);
    Step();
}

void MenuTestStage::ExpectWayOut(dvfw::Menu& menu, const WayOut& way, uint32_t reason,
                                 int openingFrames)
{
    SCOPED_TRACE(way.how);
    // Done calls may remain from an earlier way in the same test, so they are emptied first.
    m_scenes->m_done.clear();
    Shown shown(menu);
    Steps(openingFrames);
    // Drops the clips of the opening frames, so the last check sees only what the way out plays.
    TakeHeard();
    // Buttons take the way out when any bit is set; with none, the touch spot is used.
    if (way.buttons != 0)
        Tap(way.buttons);
    else
        Touch(way.touch);
    // The scene must end within 10 steps of the way out.
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 10));
    EXPECT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, reason);
    // Exactly one clip, the way's click, formatted as "category clip".
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{way.click});
}

void MenuTestStage::Backdrop(const std::string& name, const std::vector<std::string>& sequences,
                             const std::vector<Spot>& points) const
{
    dvfmt::AnimWriter art;
    // 16-pixel cells, so 20 x 15 tiles cover the 320 x 240 bounds.
    art.Cell(16, 16).Layer("Body");
    for (const std::string& sequence : sequences) {
        art.Sequence(sequence.c_str(), 1)
            .Tiles("Body", 0, 0, 20, 15, kBlue)
            .Bounds({0, 0, 320, 240});
        // Every sequence carries the same points, so buttons are placed the same whichever
        // sequence plays.
        for (const Spot& spot : points)
            art.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
    }
    AddAnim(name, art);
}

void MenuTestStage::SolvableButtons(const std::vector<std::string>& names) const
{
    dvfmt::AnimWriter art = ButtonArt();
    for (const char* state : {"Solved", "TriggerSolved"}) {
        // Two-frame sequences of 4 x 2 tiles, 32 x 16 pixels with the origin at the centre and the
        // hotspot over the whole button, like ButtonArt's.
        art.Sequence(state, 2)
            .Tiles("Body", 0, 0, 4, 2, kWhite)
            .Point("Origin", {16, 8})
            .Rect("Hotspot0", {0, 0, 32, 16})
            .Bounds({0, 0, 32, 16});
    }
    for (const std::string& name : names)
        AddAnim(name, art);
}

void MenuTestStage::HoldBadges(const std::set<uint32_t>& held)
{
    // Badge i gets the values i and i + 1 and is marked held only when i is in the set.
    for (uint32_t i = 0; i < 26; ++i)
        m_badges[i] = {i, i + 1, held.count(i) != 0};
    dvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, 26);
}

std::vector<std::string> MenuTestStage::TakeHeard()
{
    std::vector<std::string> heard;
    // m_taken advances past each entry, so the next call returns only later clips.
    for (; m_taken < m_played.size(); ++m_taken)
        heard.push_back(std::to_string(m_played[m_taken].category) + " " + m_played[m_taken].clip);
    return heard;
}

bool MenuTestStage::IsPlaying(uint32_t category, const std::string& clip)
{
    // False when the category does not exist; otherwise true if any sound in it has that name.
    const dv::SoundCategoryData* data = dv::SoundManager::sm_pInstance->GetCategory(category);
    return data != nullptr &&
           std::any_of(data->GetSounds().begin(), data->GetSounds().end(),
                       [&](const dv::SoundData& entry) { return entry.sound->GetName() == clip; });
}

std::vector<std::string> MenuTestStage::Ignored(const std::vector<std::string>& lines)
{
    std::vector<std::string> ignored;
    // Keeps the lines containing " ignored", in their order.
    std::copy_if(
        lines.begin(), lines.end(), std::back_inserter(ignored),
        [](const std::string& line) { return line.find(" ignored") != std::string::npos; });
    return ignored;
}

}  // namespace dvtest
