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

// Apart from the scene manager, whose scene ids share these names.
dvfw::Menu* CreateMenu(uint32_t sceneId, bool firstVisit, bool newBadges, bool newMods)
{
    switch (sceneId) {
    case GameScene::MainMenu: return new MainMenu(firstVisit, newBadges, newMods, nullptr, nullptr);
    case GameScene::ActivityPicker: return new ActivityPicker(nullptr, nullptr);
    case GameScene::BadgeMenu: return new BadgeMenu(nullptr, nullptr);
    case GameScene::MicroModMenu: return new MicroModMenu(nullptr, nullptr);
    case GameScene::PlayAgain: return new PlayAgain(nullptr, nullptr);
    case GameScene::StoryMenu: return new StoryMenu(nullptr, nullptr);
    case GameScene::ArtStudio: return new ArtStudio(firstVisit, nullptr, nullptr);
    case GameScene::FreeDraw: return new FreeDraw(nullptr, nullptr);
    default: return nullptr;
    }
}

}  // namespace game
