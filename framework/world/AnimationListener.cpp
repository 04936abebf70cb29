/*
 * Implements the per-frame forwarding. Update walks the series list, and for each series
 * CheckForCallback reads the pending value from the sprite's animation info, clears it, and hands
 * it to every listener.
 */
#include "framework/world/AnimationListener.h"

#include "engine/graphics/TileAnimation.h"

#include <algorithm>

namespace dvfw {

void AnimationListener::RemoveCallbackType(uint32_t seriesId)
{
    const auto found = std::find(m_callbackTypes.begin(), m_callbackTypes.end(), seriesId);
    if (found != m_callbackTypes.end())
        m_callbackTypes.erase(found);
}

void AnimationListener::Update()
{
    // By index: a listener may change the list.
    for (size_t i = 0; i < m_callbackTypes.size(); ++i)
        CheckForCallback(m_callbackTypes[i]);
}

void AnimationListener::CheckForCallback(uint32_t seriesId)
{
    if (m_pAnimation == nullptr)
        return;
    dv::AnimInfo& info = *m_pAnimation->GetAnimInfo();
    const uint32_t value = info.GetCallback(seriesId);
    if (value == 0)
        return;
    // The value is cleared before any listener is called. The loop runs by index because a
    // listener may add or remove listeners.
    info.ClearPendingCallback(seriesId);
    for (size_t i = 0; i < m_listeners.size(); ++i)
        SendCallback(m_listeners[i], seriesId, value);
}

void AnimationListener::SendCallback(Listener listener, uint32_t seriesId, uint32_t value)
{
    // An empty boost::function is skipped, because calling it would throw.
    if (listener)
        listener(m_pAnimation, seriesId, value);
}

}  // namespace dvfw
