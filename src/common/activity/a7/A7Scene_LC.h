#pragma once

#include "engine/core/Vector2.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a7/A7FreeDrawScene.h"

#include <cstdint>

namespace game {

// The Lumacove tool (scene 21): glowing strokes of the glow picture on a green board.
class A7Scene_LC : public A7FreeDrawScene {
public:
    // The HUD, in the order of its table.
    static constexpr int32_t kMarker = 1;
    static constexpr int32_t kEraser = 2;
    static constexpr int32_t kSave = 3;
    static constexpr int32_t kLoad = 4;

    explicit A7Scene_LC(bool firstVisit);

    // Input
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;

    // The glow picture, at construction and whenever the glow marker is chosen.
    void SetBackgroundTexture() override;

private:
    static CanvasQuad s_canvasQuad;
};

}  // namespace game
