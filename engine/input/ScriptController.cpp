/*
 * Keeps a scripted button state beside the base Controller's own and derives triggered, held and
 * released bits for it on each Update. Without combine, Update ignores the real state and feeds
 * the scripted buttons to the base as well; with combine, the scripted bits are ORed into the real
 * state for the base update. The queries OR the scripted edges with the base edges.
 */
#include "engine/input/ScriptController.h"

namespace dv {

ScriptController::ScriptController(bool combine) : m_combine(combine) {}

void ScriptController::SetButtonPressed(uint32_t bits, bool pressed)
{
    if (pressed)
        m_scriptState.buttons |= bits;
    else
        m_scriptState.buttons &= ~bits;
}

void ScriptController::SetState(const ControllerState& state)
{
    m_scriptState = state;
    UpdateScriptButtons(m_scriptState.buttons);
    ControllerState scripted = m_scriptState;
    Update(scripted);
}

void ScriptController::UpdateScriptButtons(uint32_t raw)
{
    m_scriptOld = m_scriptNew;
    m_scriptNew = MapButtons(m_buttonMap, raw, 0);
    m_scriptHeld = m_scriptOld & m_scriptNew;
    // Example: old 011 and new 110 give held 010, triggered 100 and released 001.
    m_scriptTriggered = m_scriptNew & ~m_scriptOld;
    m_scriptReleased = m_scriptOld & ~m_scriptNew;
}

void ScriptController::Clear()
{
    m_scriptState = ControllerState();
    m_scriptNew = m_scriptOld = m_scriptTriggered = m_scriptReleased = m_scriptHeld = 0;
    if (m_combine)
        Controller::Clear();
}

void ScriptController::Update(ControllerState& state)
{
    if (!m_combine) {
        UpdateScriptButtons(m_scriptState.buttons);
        UpdateButtons(m_scriptState.buttons, false);
        return;
    }
    const ControllerState real = state;
    state.buttons |= m_scriptState.buttons;
    state.extra |= m_scriptState.extra;
    UpdateScriptButtons(m_scriptState.buttons);
    Controller::Update(state);
    // Restored because Input passes one shared state to every player's top controller; the
    // scripted bits would otherwise reach the other players.
    state = real;
}

uint32_t ScriptController::GetTriggeredButtons(uint32_t mask) const
{
    return mask & (m_scriptTriggered | m_triggeredButtons);
}

uint32_t ScriptController::GetHeldButtons(uint32_t mask) const
{
    return mask & (m_scriptHeld | m_heldButtons);
}

uint32_t ScriptController::GetReleasedButtons(uint32_t mask) const
{
    return mask & (m_scriptReleased | m_releasedButtons);
}

}  // namespace dv
