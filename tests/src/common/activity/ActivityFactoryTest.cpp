/*
 * Checks that CreateActivity builds a scene for the A1 through A8 ids and no other, that
 * BuildsActivity agrees, and that the scene manager knows each built id.
 */
#include "src/common/activity/ActivityFactory.h"

#include "engine/agent/Scene.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ActivityFactory, BuildsScenesTwelveToTwentyFourAndTheSceneManagerKnowsThem)
{
    const game::ActivityArgs args{true, false, 0};
    // Ids up to three past Count are tried, so ids out of range must also yield null.
    for (uint32_t id = 0; id < game::GameScene::Count + 3; ++id) {
        SCOPED_TRACE(testing::Message() << "scene " << id);
        const bool activity = id >= game::GameScene::A1 && id <= game::GameScene::A8;
        std::unique_ptr<dv::Scene> scene(game::CreateActivity(id, args));
        EXPECT_EQ(scene != nullptr, activity);
        EXPECT_EQ(game::BuildsActivity(id), activity);
        if (activity) {
            EXPECT_TRUE(game::GameSceneManager::HasScene(id));
        }
    }
}

}  // namespace
