#pragma once

#include "engine/core/Vector2.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a7/A7FreeDrawScene.h"

#include <cstdint>

namespace game {

// The stamp marker (scene 23): a stroke prints stamps of the chosen pattern (stars, ladybugs or
// bubbles) into a white board, one at the touch and one each time the stylus is more than
// 8 pixels from the last; the eraser rubs a band of the pen thickness setting's width.
class A7Scene_SM : public A7FreeDrawScene {
public:
    // The HUD, in the order of its table.
    static constexpr int32_t kMarker = 1;
    static constexpr int32_t kPatternPalette = 2;
    static constexpr int32_t kEraser = 3;
    static constexpr int32_t kSave = 4;
    static constexpr int32_t kLoad = 5;
    static constexpr int32_t kStampSpacing = 8;
    // The eraser's width without a settings store.
    static constexpr uint32_t kDefaultEraserWidth = 7;

    explicit A7Scene_SM(bool firstVisit);

    // Input
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;
    // A stamp beyond the spacing from the last (the last point kept until then), or an eraser
    // band.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;

    // One stamp of the pattern, in one of its first three frames at random, with its "Origin" on
    // the point; the caller paints.
    void DrawStamp(const dv::Vector2& point);

    // Pattern pop-up
    void ShowColorsPopup();
    void HideColorsPopup();
    void SelectColor(int index);
    // One of four pattern clips at random.
    void PlayColorSound();

    int32_t GetPattern() const { return m_pattern; }

protected:
    void HudAction(int32_t index, bool firstPress) override;
    // The first stamp sits on the touch; the eraser starts with the first move.
    void StartStroke(const dv::Vector2& point) override;

private:
    // A pattern chosen, or a touch beside the pop-up that closes it and goes on.
    void TouchPatternPopup(const dv::Vector2& point, Touch& touch);

    static CanvasQuad s_canvasQuad;

    int32_t m_pattern = 0;
    Sprite  m_stamp;  // drawn into the canvas only, never listed
};

}  // namespace game
