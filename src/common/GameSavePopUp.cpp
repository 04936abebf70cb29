#include "src/common/GameSavePopUp.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

GameSavePopUp::GameSavePopUp() : GamePopUpMenu("QZNA0179")
{
    if (m_pBackground != nullptr)
        m_pBackground->Hold(dv::HashString("Save"), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
}

void GameSavePopUp::Activate()
{
    if (!BeginChoice())
        return;
    switch (GetSelectedId()) {
    case kYesId:
        QueueStayClick(GetYesButton());
        QueueResumeScene();
        QueueSavePopup();  // the tool shows its save-slot choice
        QueueClose();
        break;
    case kNoId:
        QueueLeave(GetNoButton());
        break;
    default:
        break;  // nothing chosen: locked until the next opening
    }
}

}  // namespace game
