#pragma once

#include <cstdint>

namespace Tovarin {
namespace Kessa {

// Bits of the hardware button word.
enum tButton : uint32_t {
    kButtonUp            = 0x1,
    kButtonDown          = 0x2,
    kButtonRight         = 0x4,
    kButtonLeft          = 0x8,
    kButtonA             = 0x10,
    kButtonB             = 0x20,
    kButtonLeftShoulder  = 0x40,
    kButtonRightShoulder = 0x80,
    kButtonMenu          = 0x100,  // the Home button
    kButtonHint          = 0x200,
    kButtonPause         = 0x400,
    kButtonExtra         = 0x800,
    kButtonAll           = 0xFFF,
};

// How the panel is being used: drawing strokes switch to kTouchModeDrawing and back.
enum tTouchMode : uint32_t {
    kTouchModeNormal  = 0,
    kTouchModeDrawing = 3,
};

struct tButtonState2 {
    uint32_t buttonsDown;   // tButton bits of the buttons down now
    uint32_t changeTimeMs;  // kernel clock at the last change of buttonsDown
};

// The button module. The buttons are one process-wide word, so the many short-lived objects the
// callers make all read the same buttons; tests and the host press and release them.
class CButtonHox {
public:
    CButtonHox() = default;
    ~CButtonHox() = default;

    // State
    tButtonState2 GetButtonState2() const;

    // Touch mode: remembered process-wide for inspection.
    void SetTouchMode(tTouchMode mode);
    tTouchMode GetTouchMode() const;

    // Control for tests and the host. Bits outside kButtonAll are not buttons and are dropped.
    static void SetButtons(uint32_t down);
    static void PressButtons(uint32_t mask);
    static void ReleaseButtons(uint32_t mask);
    static uint32_t GetButtons();
    static tTouchMode GetLastTouchMode();
};

}  // namespace Kessa
}  // namespace Tovarin
