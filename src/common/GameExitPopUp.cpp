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
        QueueStayClick(GetNoButton());
        QueueResumeScene();
        QueueClose();
        // The scenes that use this prompt do nothing with it; kept for the order's sake.
        QueueSavePopup();
        break;
    default:
        break;  // nothing chosen: locked until the next opening
    }
}

}  // namespace game
