#pragma once

#include "engine/core/Vector2.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a7/A7FreeDrawScene.h"

#include <cstdint>

namespace game {

// The Prismburst tool (scene 19): a black board on which the marker paints one of six pattern
// pictures, chosen at random for the visit. Its HUD is tested before its pop-ups.
class A7Scene_PR : public A7FreeDrawScene {
public:
    // The HUD, in the order of its table.
    static constexpr int32_t kMarker = 1;
    static constexpr int32_t kEraser = 2;
    static constexpr int32_t kSave = 3;
    static constexpr int32_t kLoad = 4;

    explicit A7Scene_PR(bool firstVisit);

    // Input
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;

    // Chooses the visit's pattern the first time; the pattern stays for the visit.
    void SetBackgroundTexture() override;

    // The visit's pattern, 0 to 5.
    int32_t GetPattern() const { return m_pattern; }

private:
    static CanvasQuad s_canvasQuad;

    int32_t m_pattern = -1;
};

}  // namespace game
