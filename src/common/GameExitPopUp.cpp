#include "src/common/GameExitPopUp.h"

namespace game {

GameExitPopUp::GameExitPopUp() : GamePopUpMenu("QZNA5305") {}

void GameExitPopUp::Activate()
{
    if (!BeginChoice())
        return;
    switch (GetSelectedId()) {
    case kYesId:
        QueueLeave(GetYesButton());
        break;
    case kNoId:
        // Staying asks the scene for nothing more: SavePopup, which the save prompt's yes
        // calls, would open a painting tool's save slots.
        QueueStayClick(GetNoButton());
        QueueResumeScene();
        QueueClose();
        break;
    default:
        break;  // nothing chosen: locked until the next opening
    }
}

}  // namespace game
