#pragma once

#include "src/common/GamePopUpMenu.h"

#include <cstdint>

namespace game {

// The art-studio tools' prompt before leaving: yes resumes the tool and lets it save the
// picture, no leaves without saving.
class GameSavePopUp : public GamePopUpMenu {
public:
    GameSavePopUp();

    // The id of the scene that would follow; the prompt does not need it.
    void SavePrompt(uint32_t /*sceneId*/) {}

    void Activate() override;
};

}  // namespace game
