#include "src/common/menus/MenuFactory.h"

#include "src/common/GameScene.h"
#include "src/common/menus/ActivityPicker.h"
#include "src/common/menus/ArtStudio.h"
#include "src/common/menus/BadgeMenu.h"
#include "src/common/menus/FreeDraw.h"
#include "src/common/menus/MainMenu.h"
#include "src/common/menus/MicroModMenu.h"
#include "src/common/menus/PlayAgain.h"
#include "src/common/menus/StoryMenu.h"

namespace game {

namespace {

// How a menu is built from what the scene manager knows.
using Builder = dvfw::Menu* (*)(bool firstVisit, bool newBadges, bool newMods);

// The menus whose two names are not used and that need nothing else.
template <class Menu>
dvfw::Menu* Plain(bool /*firstVisit*/, bool /*newBadges*/, bool /*newMods*/)
{
    return new Menu(nullptr, nullptr);
}

dvfw::Menu* Main(bool firstVisit, bool newBadges, bool newMods)
{
    return new MainMenu(firstVisit, newBadges, newMods, nullptr, nullptr);
}

dvfw::Menu* Studio(bool firstVisit, bool /*newBadges*/, bool /*newMods*/)
{
    return new ArtStudio(firstVisit, nullptr, nullptr);
}

// The one switch of the menus: the ids it names are the ids that have one. Scene ids are
// qualified apart from the menus, whose classes share their names.
Builder FindBuilder(uint32_t sceneId)
{
    switch (sceneId) {
    case GameScene::MainMenu: return &Main;
    case GameScene::ActivityPicker: return &Plain<ActivityPicker>;
    case GameScene::BadgeMenu: return &Plain<BadgeMenu>;
    case GameScene::MicroModMenu: return &Plain<MicroModMenu>;
    case GameScene::PlayAgain: return &Plain<PlayAgain>;
    case GameScene::StoryMenu: return &Plain<StoryMenu>;
    case GameScene::ArtStudio: return &Studio;
    case GameScene::FreeDraw: return &Plain<FreeDraw>;
    default: return nullptr;
    }
}

}  // namespace

dvfw::Menu* CreateMenu(uint32_t sceneId, bool firstVisit, bool newBadges, bool newMods)
{
    const Builder build = FindBuilder(sceneId);
    return build != nullptr ? build(firstVisit, newBadges, newMods) : nullptr;
}

bool BuildsMenu(uint32_t sceneId) { return FindBuilder(sceneId) != nullptr; }

}  // namespace game
