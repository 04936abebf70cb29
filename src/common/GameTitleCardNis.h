#pragma once

#include "src/common/GameNisScene.h"

namespace game {

// The title card: its "Idle" to the end while the title is spoken, then three seconds.
class GameTitleCardNis : public GameNisScene {
public:
    GameTitleCardNis() : GameNisScene("GameTitleCard") {}

    void Play() override;
};

}  // namespace game
