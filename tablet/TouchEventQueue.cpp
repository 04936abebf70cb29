/*
 * Implements the queue's locked reads and the process-wide panel. Each injection call updates the
 * panel state under the panel lock and passes the sample to CEventHox::DeliverTouch, which reaches
 * registered queues through OnTouchEvent. Poll repeats the held sample into an empty queue once a
 * frame. Locks are always taken panel first, then a queue's own. AppendLocked expects the queue
 * lock to be held already.
 */
#include "tablet/TouchEventQueue.h"

#include <algorithm>

#include "tablet/KernelHox.h"

namespace Tovarin {
namespace Kessa {

namespace {

// The panel's state. Its lock is taken before the event module's and before any queue's, so a
// queue's Poll() never sees a release half-delivered.
std::mutex s_panelLock;
bool       s_held = false;
tTouchData s_last = {};

tTouchData MakeSample(uint16_t state, uint16_t x, uint16_t y)
{
    // Every sample, repeats included, is stamped with the current elapsed time rather than the
    // press's time.
    const uint32_t ms = CKernelHox().GetElapsedTimeAsMSecs();
    tTouchData d = {};
    d.touchState = state;
    // Clamped to the last column and row: x 400 becomes 319, and y 300 becomes 239.
    d.x = std::min<uint16_t>(x, CTouchEventQueue::kPanelWidth - 1);
    d.y = std::min<uint16_t>(y, CTouchEventQueue::kPanelHeight - 1);
    d.timeSeconds = ms / 1000;
    // Milliseconds split into seconds and microseconds: 12345 ms gives 12 s and 345000 us.
    d.timeMicroseconds = (ms % 1000) * 1000;
    return d;
}

}  // namespace

void CTouchEventQueue::Poll()
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    // The panel lock is held for the whole Poll, so an injection cannot change s_held or s_last
    // between this check and the append.
    if (!s_held || !CEventHox::IsRegistered(this))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // A repeat goes only into an empty queue, so an unread frame never gathers copies of the held
    // position.
    if (!m_records.empty())
        return;
    AppendLocked(MakeSample(s_last.touchState, s_last.x, s_last.y));
}

bool CTouchEventQueue::IsEmpty() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_records.empty();
}

size_t CTouchEventQueue::GetCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_records.size();
}

bool CTouchEventQueue::PopFront(tTouchData& out)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_records.empty())
        return false;
    out = m_records.front();
    m_records.pop_front();
    return true;
}

void CTouchEventQueue::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_records.clear();
}

void CTouchEventQueue::OnTouchEvent(const tTouchData& data)
{
    std::lock_guard<std::mutex> guard(m_lock);
    AppendLocked(data);
}

void CTouchEventQueue::AppendLocked(const tTouchData& data)
{
    const bool isMove = data.touchState != 0;
    // Only when the queue is full and both the new and the last record have a non-zero state is
    // the last one overwritten. A zero-state record always appends, so the deque can grow past
    // kCapacity.
    if (m_records.size() >= kCapacity && isMove && m_records.back().touchState != 0) {
        m_records.back() = data;
        return;
    }
    m_records.push_back(data);
}

void CTouchEventQueue::InjectPress(uint16_t x, uint16_t y, uint16_t pressure)
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    s_held = true;
    // A pressure of 0 would read as not pressed, so it is raised to 1.
    s_last = MakeSample(std::max<uint16_t>(pressure, 1), x, y);
    CEventHox::DeliverTouch(s_last);
}

void CTouchEventQueue::InjectMove(uint16_t x, uint16_t y, uint16_t pressure)
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    if (!s_held)
        return;
    // A pressure of 0 keeps the held one, which a press has already made non-zero.
    s_last = MakeSample(pressure != 0 ? pressure : s_last.touchState, x, y);
    CEventHox::DeliverTouch(s_last);
}

void CTouchEventQueue::InjectRelease()
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    if (!s_held)
        return;
    s_held = false;
    // A release is a zero-state sample at the last position, so the reader sees where the touch
    // lifted.
    s_last = MakeSample(0, s_last.x, s_last.y);
    CEventHox::DeliverTouch(s_last);
}

void CTouchEventQueue::InjectRecord(const tTouchData& data)
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    // Passes the record on unclamped, with its own timestamp, and leaves s_held and s_last alone.
    CEventHox::DeliverTouch(data);
}

bool CTouchEventQueue::IsTouchHeld()
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    return s_held;
}

void CTouchEventQueue::ResetPanel()
{
    std::lock_guard<std::mutex> panel(s_panelLock);
    s_held = false;
    s_last = {};
}

}  // namespace Kessa
}  // namespace Tovarin
