#include "src/common/activity/ActivityFactory.h"

#include "src/common/GameScene.h"
#include "src/common/activity/a1/A1Scene.h"
#include "src/common/activity/a2/A2Scene.h"
#include "src/common/activity/a3/A3Scene.h"
#include "src/common/activity/a4/A4Scene.h"
#include "src/common/activity/a5/A5Scene.h"
#include "src/common/activity/a6/A6Scene.h"
#include "src/common/activity/a7/A7Scene_CB.h"
#include "src/common/activity/a7/A7Scene_DE.h"
#include "src/common/activity/a7/A7Scene_LC.h"
#include "src/common/activity/a7/A7Scene_MM.h"
#include "src/common/activity/a7/A7Scene_PR.h"
#include "src/common/activity/a7/A7Scene_SM.h"
#include "src/common/activity/a8/A8Scene.h"

namespace game {

namespace {

// How an activity is built.
using Builder = dv::Scene* (*)(uint32_t sceneId, const ActivityArgs& args);

// An activity of the story and the picker (A1Scene to A6Scene): (first visit, story, wing).
template <class Scene>
dv::Scene* StoryActivity(uint32_t /*sceneId*/, const ActivityArgs& args)
{
    return new Scene(args.firstVisit, args.storyMode, args.wing);
}

// An art-studio tool or the gallery room (the A7 scenes, A8Scene): (first visit).
template <class Scene>
dv::Scene* StudioActivity(uint32_t /*sceneId*/, const ActivityArgs& args)
{
    return new Scene(args.firstVisit);
}

// The one switch of the activities: the ids it names are the ids that have one.
Builder FindBuilder(uint32_t sceneId)
{
    switch (sceneId) {
    case GameScene::A1: return &StoryActivity<A1Scene>;  // maze
    case GameScene::A2: return &StoryActivity<A2Scene>;  // tune memory game
    case GameScene::A3: return &StoryActivity<A3Scene>;  // colour catcher
    case GameScene::A4: return &StoryActivity<A4Scene>;  // shape puzzle
    case GameScene::A5: return &StoryActivity<A5Scene>;  // drawing lessons
    case GameScene::A6: return &StoryActivity<A6Scene>;  // rub-to-reveal
    case GameScene::A7_CB: return &StudioActivity<A7Scene_CB>;  // the colouring book
    case GameScene::A7_DE: return &StudioActivity<A7Scene_DE>;  // the dry-erase marker
    case GameScene::A7_LC: return &StudioActivity<A7Scene_LC>;  // the Lumacove tool
    case GameScene::A7_MM: return &StudioActivity<A7Scene_MM>;  // the melody maker
    case GameScene::A7_PR: return &StudioActivity<A7Scene_PR>;  // the Prismburst tool
    case GameScene::A7_SM: return &StudioActivity<A7Scene_SM>;  // the stamp marker
    case GameScene::A8: return &StudioActivity<A8Scene>;        // the gallery room
    default: return nullptr;
    }
}

}  // namespace

dv::Scene* CreateActivity(uint32_t sceneId, const ActivityArgs& args)
{
    const Builder build = FindBuilder(sceneId);
    return build != nullptr ? build(sceneId, args) : nullptr;
}

bool BuildsActivity(uint32_t sceneId) { return FindBuilder(sceneId) != nullptr; }

}  // namespace game
