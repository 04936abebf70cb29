#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>

namespace dv {

// Bits of the platform's button word and of every controller mask.
enum ButtonBits : uint32_t {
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
    kButtonExtra         = 0x800,  // carried through every map unchanged
};

// The raw buttons handed to the controllers each frame. As one 64-bit word the button word is
// the low half.
struct ControllerState {
    uint32_t buttons = 0;
    uint32_t extra = 0;  // 0 from the platform

    uint64_t ToWord() const { return (uint64_t(extra) << 32) | buttons; }
    static ControllerState FromWord(uint64_t word)
    {
        return ControllerState{static_cast<uint32_t>(word), static_cast<uint32_t>(word >> 32)};
    }
};

// The output mask of each raw button, by position. kButtonMapBits gives the raw bit of each
// position.
struct ButtonMap {
    static constexpr int kCount = 12;
    uint16_t entries[kCount];
};

constexpr uint32_t kButtonMapBits[ButtonMap::kCount] = {
    0x10, 0x20, 0x200, 0x100, 0x4, 0x8, 0x1, 0x2, 0x80, 0x40, 0x400, 0x800,
};

// Every button passes through.
extern const ButtonMap ButtonMapNormal;
// The pad a quarter turn round, and Hint acts as Pause.
extern const ButtonMap ButtonMapSideways;
// No button produces anything.
extern const ButtonMap ButtonMapNull;

// One player's buttons: which went down this frame (triggered), stayed down (held) and came up
// (released), after the button map and the screen orientation.
class Controller : public NoCopy {
public:
    Controller();
    ~Controller() override = default;

    // Frame
    virtual void Clear();
    virtual void Update(ControllerState& state);
    // Steps the masks with a raw button word; the pad and shoulders follow the screen's
    // orientation when followOrientation is set, else are read as held upright.
    virtual void UpdateButtons(uint32_t raw, bool followOrientation);

    // Configuration
    virtual void SetButtonMap(const ButtonMap& map);
    void SetEnabledButtons(uint32_t mask) { m_enabledButtons = mask; }
    uint32_t GetEnabledButtons() const { return m_enabledButtons; }

    // Queries: the mask ANDed with the buttons triggered, held or released this frame.
    virtual uint32_t GetTriggeredButtons(uint32_t mask) const { return mask & m_triggeredButtons; }
    virtual uint32_t GetHeldButtons(uint32_t mask) const { return mask & m_heldButtons; }
    virtual uint32_t GetReleasedButtons(uint32_t mask) const { return mask & m_releasedButtons; }
    uint32_t GetTriggeredMask() const { return m_triggeredButtons; }
    uint32_t GetHeldMask() const { return m_heldButtons; }
    uint32_t GetReleasedMask() const { return m_releasedButtons; }

    // Snapshot: new in bits 48-63, old in 32-47, triggered in 16-31, released in 0-15.
    uint64_t GetButtonState() const;
    virtual void SetButtonState(uint64_t state);

protected:
    // The map applied to raw bits, the pad and shoulders turned for an orientation (0 to 3;
    // any other drops them).
    static uint32_t MapButtons(const ButtonMap& map, uint32_t raw, uint32_t orientation);

    uint32_t  m_newButtons = 0;
    uint32_t  m_oldButtons = 0;
    uint32_t  m_triggeredButtons = 0;
    uint32_t  m_releasedButtons = 0;
    uint32_t  m_heldButtons = 0;
    uint32_t  m_enabledButtons = 0xFFFFFFFFu;  // raw bits outside it are ignored
    ButtonMap m_buttonMap;
};

}  // namespace dv
