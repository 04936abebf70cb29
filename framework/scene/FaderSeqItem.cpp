/*
 * Starts a fade on the shared screen transition and keeps the item running until the fade reports
 * complete.
 */
#include "framework/scene/FaderSeqItem.h"

#include "framework/scene/ScreenTransition.h"

namespace dvfw {

void FaderSeqItem::Initialize()
{
    ScreenTransition* transition = ScreenTransition::sm_pInstance;
    if (transition == nullptr)
        return;
    if (m_fadeIn)
        transition->FadeIn(m_duration);
    else
        transition->FadeOut(m_duration);
}

bool FaderSeqItem::Update(uint32_t /*ms*/)
{
    const ScreenTransition* transition = ScreenTransition::sm_pInstance;
    // Without a transition instance, nothing fades and the item ends in its first update.
    return transition != nullptr && !transition->IsTransitionComplete();
}

}  // namespace dvfw
