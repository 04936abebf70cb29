#pragma once

#include <algorithm>
#include <cstdint>
#include <list>

namespace dv {

// One event: its code and one word of event-specific data. A source may pass a longer record
// that begins with these two words.
struct EventData {
    uint32_t type;
    uint32_t data;
};
static_assert(sizeof(EventData) == 8, "an event record is two 32-bit words");

// Receives the events of sources of type T.
template <typename T>
class EventListener {
public:
    virtual void OnEventOccurred(T* source, const EventData* data) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~EventListener() = default;
};

// The listener list of an object of type T. It does not own its listeners. Delivery works on a
// copy of the list, so a listener may add or remove listeners (itself included) while an event
// is delivered; a listener must stay alive until a delivery in progress has ended.
template <typename T>
class EventSource {
public:
    using Listener = EventListener<T>;

    // Listeners
    // No duplicate check: a listener added twice is called twice.
    void AddListener(Listener* listener) { m_listeners.push_back(listener); }

    // Removes the first entry equal to listener, if any.
    void RemoveListener(Listener* listener)
    {
        const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end())
            m_listeners.erase(found);
    }

    const std::list<Listener*>& GetListeners() const { return m_listeners; }

    // Delivery
    // Calls every listener registered when delivery starts, in registration order. The record
    // is the caller's and is not copied.
    void FireEvent(T* source, const EventData* data)
    {
        const std::list<Listener*> listeners(m_listeners);
        for (Listener* listener : listeners)
            listener->OnEventOccurred(source, data);
    }

private:
    std::list<Listener*> m_listeners;
};

}  // namespace dv
