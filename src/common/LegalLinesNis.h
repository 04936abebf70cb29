#pragma once

#include "src/common/GameNisScene.h"

namespace game {

// The studio splash with the legal lines: its "Idle" to the end, then two seconds.
class LegalLinesNis : public GameNisScene {
public:
    LegalLinesNis() : GameNisScene("LegalLines") {}

    void Play() override;
};

}  // namespace game
