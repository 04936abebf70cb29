/*
 * Checks the scene factory in placeholder mode: it builds exactly the ids
 * GameSceneManager::HasScene reports, shows a PlaceholderMenu for menu ids and a PlaceholderScene
 * otherwise, fills the screen with PlaceholderColour of the id, and captions the scene in white
 * text that a block font lets the test count pixel by pixel.
 */
#include "src/common/PlaceholderScene.h"

#include "engine/graphics/FontManager.h"
#include "engine/graphics/WindowManager.h"
#include "formats/FontFileWriter.h"
#include "src/common/GameSceneManager.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using game::GameSceneManager;
using namespace game::GameScene;

using PlaceholderSceneTest = dvtest::GameStage;

TEST_F(PlaceholderSceneTest, TheFactoryBuildsEveryIdWithASceneAndRefusesTheOthers)
{
    Boot();
    const std::set<uint32_t> menus = {MainMenu, ActivityPicker, BadgeMenu, MicroModMenu, PlayAgain, StoryMenu,
                                      ArtStudio, FreeDraw};
    // Ids 4 through 70 each get a freshly rebooted manager, so no CreateScene runs on the scene of
    // an earlier id.
    for (uint32_t id = 4; id <= 70; ++id) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        Reboot();
        const bool built = Manager().CreateScene(id);
        ASSERT_EQ(built, GameSceneManager::HasScene(id));
        if (!built)
            continue;
        // A play-again row shows the play-again menu.
        const uint32_t shown = GameSceneManager::IsPlayAgainMenu(id) ? uint32_t(PlayAgain) : id;
        if (menus.count(shown) != 0) {
            auto* menu = dynamic_cast<game::PlaceholderMenu*>(Manager().GetMenu());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->GetId(), shown);
        } else {
            auto* scene = dynamic_cast<game::PlaceholderScene*>(Manager().GetScene());
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->GetId(), shown);
        }
    }
    // These ids, some inside 4..70 and some far outside, must be refused.
    for (uint32_t id : {0u, 11u, 38u, 39u, 44u, 45u, 48u, 51u, 52u, 53u, 67u, 255u, 100000u})
        EXPECT_FALSE(GameSceneManager::HasScene(id)) << id;
}

TEST_F(PlaceholderSceneTest, APlaceholderFillsTheScreenWithTheColourOfItsId)
{
    Boot();
    // A1 shows a scene and MainMenu a menu, so both placeholder kinds are checked.
    for (uint32_t id : {uint32_t(A1), uint32_t(MainMenu)}) {
        Reboot();
        Start(id);
        Step(40);  // past the screen transition's fade-in, if any
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
        const dv::Vector3 colour = game::PlaceholderColour(id);
        const dvtest::Rgba seen = Capture().At(160, 120);
        const auto near = [](uint8_t value, dv::Real expected) {
            // The shift by 16 reads Real as 16.16 fixed point: raw 32768 (one half) gives
            // 32768*255>>16 = 127, and a pixel within 8 of that passes.
            return std::abs(int(value) - (expected.raw * 255 >> 16)) <= 8;
        };
        EXPECT_TRUE(near(seen.r, colour.x) && near(seen.g, colour.y) && near(seen.b, colour.z)) << id << ": " << seen;
    }
    // Different colours per id keep the colour check from passing with any single fill.
    EXPECT_NE(game::PlaceholderColour(A1), game::PlaceholderColour(MainMenu));
}

// A stand-in says which scene it stands for and how it ends, in white over its colour.
TEST_F(PlaceholderSceneTest, AStandInSaysWhichSceneItIsAndHowItEnds)
{
    // A debug font whose every printable glyph is a block of 4 x 6.
    dvfmt::FontFileWriter font(9);
    // Every printable glyph is eight rows, two blank and then six of four '#', so each draws a 4
    // by 6 block.
    for (uint16_t code = '!'; code <= '~'; ++code)
        font.Glyph(code, {"", "", "####", "####", "####", "####", "####", "####"}, 5);
    font.Space(3).Write(m_sound.Tablet(), "Debug", 9);
    dv::FontManager::Create();
    Boot();
    Start(A2);
    auto* scene = dynamic_cast<game::PlaceholderScene*>(Manager().GetScene());
    ASSERT_NE(scene, nullptr);
    using Lines = std::vector<std::string>;
    // The first line names the scene and its id, the second the exit reason, finished by default.
    EXPECT_EQ(scene->GetCaption().GetLines(),
              (Lines{"Activity2 (scene 13), a stand-in", "A touch ends it: finished"}));
    // Changing the exit reason rewrites the second caption line.
    scene->SetExitReason(dvfw::ExitReason::eNoneRight);
    EXPECT_EQ(scene->GetCaption().GetLines()[1], "A touch ends it: none right");

    Step(40);
    dv::WindowManager::Get()->Clear();
    dv::WindowManager::Get()->Draw();
    const dvtest::Frame shown = Capture();
    int inside = 0, outside = 0;
    // White pixels in rows 88 to 115 count as inside the caption band, all others as outside.
    for (int y = 0; y < dvtest::Frame::kHeight; ++y)
        for (int x = 0; x < dvtest::Frame::kWidth; ++x)
            (y >= 88 && y < 116 ? inside : outside) += shown.At(x, y) == dvtest::kWhite ? 1 : 0;
    int glyphs = 0;
    for (const std::string& line : scene->GetCaption().GetLines())
        glyphs += int(line.size()) - int(std::count(line.begin(), line.end(), ' '));
    EXPECT_EQ(inside, glyphs * 4 * 6);  // every glyph whole, none under another's shadow
    EXPECT_EQ(outside, 0);
    // The stage shuts down before the font manager it used is destroyed.
    Shutdown();
    dv::FontManager::Destroy();
}

}  // namespace
