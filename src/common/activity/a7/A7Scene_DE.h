#pragma once

#include "engine/core/Vector2.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a7/A7FreeDrawScene.h"

#include <cstdint>

namespace game {

// The dry-erase marker (scene 20): a marker in one of eight colours, chosen in a colour
// pop-up, on a white board.
class A7Scene_DE : public A7FreeDrawScene {
public:
    // The HUD, in the order of its table.
    static constexpr int32_t kColorPalette = 1;
    static constexpr int32_t kMarker = 2;
    static constexpr int32_t kEraser = 3;
    static constexpr int32_t kSave = 4;
    static constexpr int32_t kLoad = 5;
    // Purple, a marker texture.
    static constexpr int32_t kFirstColor = 5;
    static constexpr int32_t kMarkerKind = 1;

    explicit A7Scene_DE(bool firstVisit);
    ~A7Scene_DE() override;

    // Input
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;

    // The marker texture of the current colour.
    void SetBackgroundTexture() override;

    // Colour pop-up
    void ShowColorsPopup();
    void HideColorsPopup();
    // Every colour button "Trigger" (on) or "Active" (off): the hint points at the pop-up.
    void HighlightColors(bool on);
    void SelectColor(int index);
    // The current colour's name.
    void PlayColorSound();

    int32_t GetColorIndex() const { return m_colorIndex; }

protected:
    void HudAction(int32_t index, bool firstPress) override;

private:
    // The colour pop-up takes every touch while it is open: a colour, chosen at once, or a touch
    // elsewhere closes it.
    void TouchColorsPopup(const dv::Vector2& point, Touch& touch);

    static CanvasQuad s_canvasQuad;

    int32_t m_colorIndex = kFirstColor;
    int32_t m_brushKind = kMarkerKind;
};

}  // namespace game
