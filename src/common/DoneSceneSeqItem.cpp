#include "src/common/DoneSceneSeqItem.h"

#include "framework/scene/SceneManager.h"

namespace game {

void DoneSceneSeqItem::Initialize() {
    // Through the manager's slot, so that the game's own rules for ending a scene apply.
    if (dvfw::SceneManager::sm_pInstance != nullptr) {
        dvfw::SceneManager::sm_pInstance->DoneScene(
            static_cast<dvfw::ExitReason::eExitReason>(m_reason));
    }
}

}  // namespace game
