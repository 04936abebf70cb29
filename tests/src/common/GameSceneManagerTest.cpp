#include "src/common/GameSceneManager.h"

#include "engine/sound/SoundManager.h"
#include "framework/scene/BadgeManager.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneData.h"
#include "tablet/DebugHox.h"
#include "tests/src/common/GameStage.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvtest::SaveFileWriter;
using game::GameSceneManager;
using Lines = std::vector<std::string>;
using namespace game::GameScene;

// One step of a flow: the current scene ends with the reason (and, in a menu, the choice) and
// the scene that follows is expected.
struct Step {
    uint32_t reason;
    int32_t  selected;
    uint32_t next;
};

class GameSceneManagerTest : public dvtest::GameStage {
protected:
    // Runs the steps from the current scene; each failure names the step.
    void Walk(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const uint32_t from = SceneId();
            ASSERT_EQ(EndWith(steps[i].reason, steps[i].selected), steps[i].next)
                << "step " << i << " from " << from << " with reason " << steps[i].reason;
        }
    }

    void Reboot()
    {
        m_manager = std::make_unique<dvtest::PlaceholderGameSceneManager>();
        dvfw::SceneManager::sm_pInstance = m_manager.get();
    }

    const game::StoryWingInfo& Wing(uint32_t w) const { return Save().storyWing[w]; }
    static bool Awarded(uint32_t badge) { return dvfw::BadgeManager::sm_pInstance->IsAwarded(badge); }
};

TEST_F(GameSceneManagerTest, AWingPlaysItsIntroLevelsAndOutroThenAwardsItsBadgeAndOpensTheStoryMenu)
{
    Boot();
    Start(StoryMenu);
    Walk({
        {2, 2, BlueWingIntro},  // step 0: the intro first
        {2, -1, A1},
        {3, -1, A6},            // no right answer still counts the step
        {2, -1, A1},
        {2, -1, A5Intro},
        {2, -1, A5},            // intro, activity and its own outro are one step
        {2, -1, A5Outro},
        {2, -1, A1},
        {2, -1, A2Intro},
        {2, -1, A2},
        {2, -1, A2Outro},
        {2, -1, A1},
        {2, -1, A3Intro},
        {2, -1, A3},
        {2, -1, A3Outro},
        {2, -1, A5Intro},
        {2, -1, A5},
        {2, -1, A5Outro},
    });
    EXPECT_EQ(Wing(0).step, 9u);
    EXPECT_EQ(Save().wingFinished, 0);
    EXPECT_EQ(EndWith(2), BlueWingOutro);
    EXPECT_EQ(Wing(0).step, 10u);
    EXPECT_FALSE(Awarded(1));
    EXPECT_EQ(EndWith(2), StoryMenu);
    EXPECT_EQ(Wing(0).step, 0u);
    EXPECT_EQ(Wing(0).completed, 1);
    EXPECT_EQ(Save().wingFinished, 1);
    EXPECT_TRUE(Awarded(1));
    EXPECT_EQ(Record().framework.badge[1], 1);
    EXPECT_EQ(Save().newBadge, 1);
    // Every activity of the wing was marked, the maze counted its four completed visits.
    for (uint32_t id : {A1, A2, A3, A5, A6})
        EXPECT_EQ(Record().framework.sceneCompleted[id] + Record().framework.sceneUnlocked[id], 2) << id;
    EXPECT_EQ(Record().framework.sceneCount[A1], 4u);
}

}  // namespace
