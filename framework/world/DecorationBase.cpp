/*
 * Enters a decoration's first state, and restarts a playing state when it gets a new animation.
 */
#include "framework/world/DecorationBase.h"

namespace dvfw {

void DecorationBase::Initialize()
{
    if (m_ppStates != nullptr)
        m_stateMachine.InitStateMachine(m_ppStates[0]);
}

void DecorationPlayingState::SetAnimation(uint32_t id)
{
    m_animationId = id;
    OnEnter();
}

}  // namespace dvfw
