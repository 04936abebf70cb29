/*
 * Sets up and inspects game menus in tests. SetUp turns both unlock settings off and creates the
 * save game and the badge manager; TearDown destroys them in reverse. The art helpers write
 * animations through AddAnim: full-screen backgrounds carrying named points, blue tiled backdrops,
 * and ButtonArt buttons with extra solved states. The look checks compare the hash of a sprite's
 * last sequence with the hash of a name. ExpectWayOut shows a menu, leaves it by buttons or a tap,
 * and checks the single scene end and its click sound.
 */
#include "tests/support/game/MenuStage.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "tests/support/ButtonArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace dvtest {

void MenuStage::SetUp()
{
    SceneStage::SetUp();
    m_drawFrames = true;
    Setting("Unlock All Games", false);
    Setting("Unlock All Unlockables", false);
    game::GameSaveGame::Create();
    Save().ResetData();
    dvfw::BadgeManager::Create();
}

void MenuStage::TearDown()
{
    dvfw::BadgeManager::Destroy();
    game::GameSaveGame::Destroy();
    SceneStage::TearDown();
}

void MenuStage::CreateSoundManager()
{
    game::GameSoundManager::Create();
}

void MenuStage::Setting(const char* name, bool on)
{
    dv::Settings* settings = dv::Settings::s_pSettings;
    // A setting is registered on its first use, so SetBoolValue always has an entry to change;
    // later calls only set the value.
    if (settings->Find(name) == nullptr)
        settings->RegisterBool(name, on, "1.Global", nullptr);
    settings->SetBoolValue(name, on);
}

game::GameSaveGame& MenuStage::Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

game::GameSaveData& MenuStage::SaveData()
{
    return Save().Data();
}

void MenuStage::Background(const std::string& name, const std::vector<Spot>& points) const
{
    dvfmt::AnimWriter art;
    // Only bounds and points, no tiles: the background covers the 320 x 240 screen without drawing
    // anything.
    art.Layer("Body").Sequence("Idle", 1).Bounds({0, 0, 320, 240});
    for (const Spot& spot : points)
        art.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
    AddAnim(name, art);
}

void MenuStage::Backdrop(const std::string& name, const std::vector<std::string>& sequences,
                         const std::vector<Spot>& points) const
{
    dvfmt::AnimWriter art;
    // 20 x 15 cells of 16 x 16 pixels make 320 x 240, matching the bounds.
    art.Cell(16, 16).Layer("Body");
    for (const std::string& sequence : sequences) {
        art.Sequence(sequence.c_str(), 1).Tiles("Body", 0, 0, 20, 15, kBlue).Bounds({0, 0, 320, 240});
        // The points are written into each sequence, so they are there whichever sequence is
        // showing.
        for (const Spot& spot : points)
            art.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
    }
    AddAnim(name, art);
}

void MenuStage::Buttons(const std::vector<std::string>& names) const
{
    for (const std::string& name : names)
        AddAnim(name, ButtonArt());
}

void MenuStage::SolvableButtons(const std::vector<std::string>& names) const
{
    dvfmt::AnimWriter art = ButtonArt();
    // Two-frame solved sequences are appended to ButtonArt's art, with the origin at the middle of
    // the 32 x 16 bounds; the art is built once and added under each name.
    for (const char* state : {"Solved", "TriggerSolved"}) {
        art.Sequence(state, 2)
            .Tiles("Body", 0, 0, 4, 2, kWhite)
            .Point("Origin", {16, 8})
            .Rect("Hotspot0", {0, 0, 32, 16})
            .Bounds({0, 0, 32, 16});
    }
    for (const std::string& name : names)
        AddAnim(name, art);
}

void MenuStage::HoldBadges(const std::set<uint32_t>& held)
{
    // Only ids 0 to 25 are looked up in held; any larger id in the set has no effect.
    for (uint32_t i = 0; i < 26; ++i)
        m_badges[i] = {i, i + 1, held.count(i) != 0};
    dvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, 26);
}

bool MenuStage::Shows(const dvfw::Button* button, const char* sequence)
{
    // A null button counts as not showing, rather than being dereferenced.
    return button != nullptr && button->GetAnimation()->GetLastSequenceHash() == dv::HashString(sequence);
}

bool MenuStage::SpriteShows(dvfw::Menu& menu, const Spot& spot, const char* sequence)
{
    const dv::Animation* found = menu.GetEngine().FindAnimation({dv::Real(spot.x), dv::Real(spot.y)}, true);
    // Only tile animations have a last sequence to compare; any other animation found at the spot
    // counts as not showing.
    const auto* sprite = dynamic_cast<const dv::TileAnimation*>(found);
    return sprite != nullptr && sprite->GetLastSequenceHash() == dv::HashString(sequence);
}

void MenuStage::ExpectWayOut(dvfw::Menu& menu, const WayOut& way, uint32_t reason, int openingFrames)
{
    SCOPED_TRACE(way.how);
    // Ends left over from earlier ways out are cleared, so only this one is counted.
    m_scenes->m_done.clear();
    Shown shown(menu);
    Step(openingFrames);
    // Sounds played while the menu opened are drained, so the last check sees only the click.
    TakeHeard();
    if (way.buttons != 0)
        Press(way.buttons);
    else
        Tap(way.touch);
    // Gives the way out up to 10 frames to end the scene; the assertion stops the test if nothing
    // ended.
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 10));
    EXPECT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, reason);
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{way.click});
}

std::vector<std::string> MenuStage::Ignored(const std::vector<std::string>& lines)
{
    std::vector<std::string> ignored;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ignored),
                 [](const std::string& line) { return line.find(" ignored") != std::string::npos; });
    return ignored;
}

}  // namespace dvtest
