#include "src/common/PlaceholderScene.h"

#include "engine/graphics/WindowManager.h"
#include "src/common/GameSceneManager.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using game::GameSceneManager;
using namespace game::GameScene;

using PlaceholderSceneTest = dvtest::GameStage;

TEST_F(PlaceholderSceneTest, TheFactoryBuildsEveryIdWithASceneAndRefusesTheOthers)
{
    Boot();
    const std::set<uint32_t> menus = {MainMenu, ActivityPicker, BadgeMenu, MicroModMenu, PlayAgain, StoryMenu,
                                      ArtStudio, FreeDraw};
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
    for (uint32_t id : {0u, 11u, 38u, 39u, 44u, 45u, 48u, 51u, 52u, 53u, 67u, 255u, 100000u})
        EXPECT_FALSE(GameSceneManager::HasScene(id)) << id;
}

TEST_F(PlaceholderSceneTest, APlaceholderFillsTheScreenWithTheColourOfItsId)
{
    Boot();
    for (uint32_t id : {uint32_t(A1), uint32_t(MainMenu)}) {
        Reboot();
        Start(id);
        Step(40);  // past the screen transition's fade-in, if any
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
        const dv::Vector3 colour = game::PlaceholderColour(id);
        const dvtest::Rgba seen = Capture().At(160, 120);
        const auto near = [](uint8_t value, dv::Real expected) {
            return std::abs(int(value) - (expected.raw * 255 >> 16)) <= 8;
        };
        EXPECT_TRUE(near(seen.r, colour.x) && near(seen.g, colour.y) && near(seen.b, colour.z)) << id << ": " << seen;
    }
    EXPECT_NE(game::PlaceholderColour(A1), game::PlaceholderColour(MainMenu));
}

}  // namespace
