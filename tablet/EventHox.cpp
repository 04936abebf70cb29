/*
 * Keeps one process-wide list of touch listeners with their flags and hands each touch sample to
 * them in registration order. Every function takes the same lock, so registration, delivery and
 * inspection never overlap, and every object and static call sees the same list.
 */
#include "tablet/EventHox.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Tovarin {
namespace Kessa {

namespace {

struct Registration {
    CEventListener* listener;
    uint32_t        flags;
};

// Delivery runs under this lock, so a listener that has been unregistered is never called
// again once UnregisterEventListener has returned.
std::mutex s_lock;
std::vector<Registration> s_listeners;

std::vector<Registration>::iterator FindLocked(const CEventListener* listener)
{
    return std::find_if(s_listeners.begin(), s_listeners.end(),
                        [listener](const Registration& r) { return r.listener == listener; });
}

}  // namespace

int CEventHox::RegisterEventListener(CEventListener* listener, uint32_t flags)
{
    if (listener == nullptr)
        return -1;
    std::lock_guard<std::mutex> guard(s_lock);
    // A listener appears at most once; registering it again fails and does not update its flags.
    if (FindLocked(listener) != s_listeners.end())
        return -1;
    s_listeners.push_back({listener, flags});
    return 0;
}

int CEventHox::UnregisterEventListener(CEventListener* listener)
{
    std::lock_guard<std::mutex> guard(s_lock);
    auto it = FindLocked(listener);
    if (it == s_listeners.end())
        return -1;
    s_listeners.erase(it);
    return 0;
}

void CEventHox::DeliverTouch(const tTouchData& data)
{
    std::lock_guard<std::mutex> guard(s_lock);
    // Flags are stored but not consulted here, so every listener gets every sample. OnTouchEvent
    // runs with the non-recursive lock held, so it must not call back into this registry.
    for (const Registration& r : s_listeners)
        r.listener->OnTouchEvent(data);
}

bool CEventHox::IsRegistered(const CEventListener* listener)
{
    std::lock_guard<std::mutex> guard(s_lock);
    return FindLocked(listener) != s_listeners.end();
}

uint32_t CEventHox::GetListenerFlags(const CEventListener* listener)
{
    std::lock_guard<std::mutex> guard(s_lock);
    auto it = FindLocked(listener);
    // This is also 0 for a listener registered with flags 0; IsRegistered tells the two apart.
    return it == s_listeners.end() ? 0 : it->flags;
}

size_t CEventHox::GetListenerCount()
{
    std::lock_guard<std::mutex> guard(s_lock);
    return s_listeners.size();
}

}  // namespace Kessa
}  // namespace Tovarin
