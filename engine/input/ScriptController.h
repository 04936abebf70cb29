#pragma once

#include "engine/input/Controller.h"

#include <cstdint>

namespace dv {

// A controller driven by a scripted button state, either instead of the real buttons or added
// to them (combine).
class ScriptController : public Controller {
public:
    explicit ScriptController(bool combine);
    ~ScriptController() override = default;

    // Script
    void SetButtonPressed(uint32_t bits, bool pressed);
    void SetState(const ControllerState& state);
    void UpdateScriptButtons(uint32_t raw);

    // Frame
    void Clear() override;
    void Update(ControllerState& state) override;

    // Queries: the scripted and the controller's buttons, both filtered by the mask.
    uint32_t GetTriggeredButtons(uint32_t mask) const override;
    uint32_t GetHeldButtons(uint32_t mask) const override;
    uint32_t GetReleasedButtons(uint32_t mask) const override;

private:
    ControllerState m_scriptState;
    bool            m_combine;
    uint32_t        m_scriptNew = 0;
    uint32_t        m_scriptOld = 0;
    uint32_t        m_scriptTriggered = 0;
    uint32_t        m_scriptReleased = 0;
    uint32_t        m_scriptHeld = 0;
};

}  // namespace dv
