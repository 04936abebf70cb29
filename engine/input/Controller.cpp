/*
 * Maps each frame's raw button word through a ButtonMap and the screen orientation into the masks
 * a Controller reports. It then steps those masks to find which buttons went down, stayed down or
 * came up. Update or UpdateButtons must run once per frame, since triggered and released compare
 * against the previous call.
 */
#include "engine/input/Controller.h"

#include "engine/graphics/ScreenManager.h"

namespace dv {

const ButtonMap ButtonMapNormal = {{0x10, 0x20, 0x200, 0x100, 0x4, 0x8, 0x1, 0x2, 0x80, 0x40, 0x400, 0x800}};
const ButtonMap ButtonMapSideways = {{0x10, 0x20, 0x400, 0x100, 0x1, 0x2, 0x8, 0x4, 0x80, 0x40, 0x400, 0x800}};
const ButtonMap ButtonMapNull = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

// Positions that do not turn with the device: A, B, Hint, Menu, Pause and the twelfth button.
constexpr int kFixedPositions[] = {0, 1, 2, 3, 10, 11};

// The raw pad and shoulder bits, and for each orientation the position each one reads, so that
// "right" on the pad is right on the screen however the device is held.
constexpr uint32_t kTurningBits[6] = {0x4, 0x8, 0x1, 0x2, 0x80, 0x40};
constexpr int kTurnedPositions[4][6] = {
    {4, 5, 6, 7, 8, 9},
    {6, 7, 5, 4, 8, 9},
    {7, 6, 4, 5, 8, 9},
    {5, 4, 7, 6, 9, 8},
};

uint32_t ScreenOrientation()
{
    const Screen* screen = ScreenManager::Get();
    return screen != nullptr ? screen->m_orientation : 0;
}

}  // namespace

Controller::Controller()
{
    Clear();
    SetButtonMap(ButtonMapNormal);
}

void Controller::Clear()
{
    m_newButtons = 0;
    m_oldButtons = 0;
    m_triggeredButtons = 0;
    m_releasedButtons = 0;
    m_heldButtons = 0;
    m_enabledButtons = 0xFFFFFFFFu;
}

void Controller::Update(ControllerState& state)
{
    UpdateButtons(state.buttons, true);
}

void Controller::UpdateButtons(uint32_t raw, bool followOrientation)
{
    m_oldButtons = m_newButtons;
    // Disabled raw bits are dropped before mapping, so they never produce output.
    m_newButtons = MapButtons(m_buttonMap, raw & m_enabledButtons, followOrientation ? ScreenOrientation() : 0);
    m_heldButtons = m_newButtons & m_oldButtons;
    // Example: old 0x10 and new 0x30 give held 0x10, triggered 0x20 and released 0.
    m_triggeredButtons = m_newButtons & ~m_oldButtons;
    m_releasedButtons = m_oldButtons & ~m_newButtons;
}

void Controller::SetButtonMap(const ButtonMap& map)
{
    m_buttonMap = map;
    // Clearing on a map change keeps buttons pressed under the old map from showing as released
    // under the new one.
    Clear();
}

uint64_t Controller::GetButtonState() const
{
    // Only the low 16 bits of each mask are kept, which covers every mapped bit since map entries
    // are 16 bits wide.
    return (uint64_t(m_newButtons & 0xFFFF) << 48) | (uint64_t(m_oldButtons & 0xFFFF) << 32) |
           (uint64_t(m_triggeredButtons & 0xFFFF) << 16) | uint64_t(m_releasedButtons & 0xFFFF);
}

void Controller::SetButtonState(uint64_t state)
{
    m_newButtons = static_cast<uint32_t>(state >> 48) & 0xFFFF;
    m_oldButtons = static_cast<uint32_t>(state >> 32) & 0xFFFF;
    m_triggeredButtons = static_cast<uint32_t>(state >> 16) & 0xFFFF;
    m_releasedButtons = static_cast<uint32_t>(state) & 0xFFFF;
    // Held is not in the snapshot; it is rebuilt from new and old.
    m_heldButtons = m_newButtons & m_oldButtons;
}

uint32_t Controller::MapButtons(const ButtonMap& map, uint32_t raw, uint32_t orientation)
{
    uint32_t out = 0;
    for (int position : kFixedPositions) {
        // Each fixed position tests the raw bit it reads and, when set, adds the map's output for
        // that position.
        if (raw & kButtonMapBits[position])
            out |= map.entries[position];
    }
    if (orientation > 3)
        return out;
    for (int i = 0; i < 6; ++i) {
        // Example: orientation 1 and raw Right (0x4, index 0) read position 6, which under
        // ButtonMapNormal outputs Up (0x1).
        if (raw & kTurningBits[i])
            out |= map.entries[kTurnedPositions[orientation][i]];
    }
    return out;
}

}  // namespace dv
