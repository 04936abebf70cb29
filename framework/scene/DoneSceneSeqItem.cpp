#include "framework/scene/DoneSceneSeqItem.h"

#include "framework/scene/SceneManager.h"

namespace dvfw {

void DoneSceneSeqItem::Initialize()
{
    // Through the manager's slot, so that the game's own rules for ending a scene apply.
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(static_cast<ExitReason::eExitReason>(m_reason));
}

}  // namespace dvfw
