#include "src/common/menus/MenuSave.h"

namespace game {

namespace MenuSave {

uint32_t SceneCount(uint32_t /*sceneId*/)
{
    return 0;
}

bool TakeNewUnlock()
{
    return false;
}

bool TakeNewBadge()
{
    return false;
}

bool IsToolUnlocked(uint32_t /*tool*/)
{
    return false;
}

}  // namespace MenuSave

}  // namespace game
