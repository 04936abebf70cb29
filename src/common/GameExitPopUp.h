#pragma once

#include "src/common/GamePopUpMenu.h"

#include <cstdint>

namespace game {

// The prompt before an activity is left: yes leaves it, no resumes it.
class GameExitPopUp : public GamePopUpMenu {
public:
    GameExitPopUp();

    // The id of the scene that would follow; the prompt does not need it.
    void ExitPrompt(uint32_t /*sceneId*/) {}

    void Activate() override;
};

}  // namespace game
