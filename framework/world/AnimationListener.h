#pragma once

#include <boost/function.hpp>

#include <cstdint>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace dvfw {

// Forwards a sprite's frame callbacks of the listed series to any number of listeners, in the
// order they were added, with (sprite, series, value). A value is passed on once and then
// cleared from the sprite, so that nothing else hears it; a value of 0 is no callback. The sprite
// is not owned.
class AnimationListener {
public:
    using Listener = boost::function<void(dv::TileAnimation*, uint32_t, uint32_t)>;

    explicit AnimationListener(dv::TileAnimation* animation) : m_pAnimation(animation) {}

    // Listeners: a listener may add or remove listeners while it is called.
    void AddListener(const Listener& listener) { m_listeners.push_back(listener); }
    void RemoveAllListeners() { m_listeners.clear(); }

    // Series: one added twice is checked twice; removing drops the first, and an absent one
    // changes nothing.
    void AddCallbackType(uint32_t seriesId) { m_callbackTypes.push_back(seriesId); }
    void RemoveCallbackType(uint32_t seriesId);

    // Frame: each listed series, in order.
    void Update();
    void CheckForCallback(uint32_t seriesId);

private:
    // By value: the call runs on its own copy, whatever the listener does to the list.
    void SendCallback(Listener listener, uint32_t seriesId, uint32_t value);

    std::vector<Listener> m_listeners;
    std::vector<uint32_t> m_callbackTypes;
    dv::TileAnimation*    m_pAnimation;
};

}  // namespace dvfw
