#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "tablet/EventHox.h"

namespace Tovarin {
namespace Kessa {

// The touch queue: once registered with the event module it collects the panel's samples,
// oldest first, for the application's main thread to take from the front. The tablet fills it
// from its own thread, so every access is locked.
//
// The panel itself (one stylus or finger on a 320 x 240 glass) is process-wide: tests and the
// host press, move and release it through the static injection calls, and every registered queue
// receives the samples. A touch that stays down reports its position again at each Poll(), the
// reader's once-a-frame call, so a held touch produces a record every frame.
class CTouchEventQueue : public CEventListener {
public:
    static constexpr uint16_t kPanelWidth = 320;
    static constexpr uint16_t kPanelHeight = 240;
    static constexpr uint16_t kDefaultPressure = 100;
    // Beyond this many waiting records, moves are merged into the last one; presses and
    // releases are always kept, so a reader never loses a change of state.
    static constexpr size_t kCapacity = 256;

    CTouchEventQueue() = default;
    ~CTouchEventQueue() override = default;
    CTouchEventQueue(const CTouchEventQueue&) = delete;
    CTouchEventQueue& operator=(const CTouchEventQueue&) = delete;

    // Reading (main thread)
    void Poll();
    bool IsEmpty() const;
    size_t GetCount() const;
    bool PopFront(tTouchData& out);
    void Clear();

    // Delivery from the event module
    void OnTouchEvent(const tTouchData& data) override;

    // Panel control for tests and the host. Positions are clamped to the glass; a pressure of 0
    // is raised to 1, since 0 means "not pressed". A press while down moves the touch; a move or
    // release while up does nothing.
    static void InjectPress(uint16_t x, uint16_t y, uint16_t pressure = kDefaultPressure);
    static void InjectMove(uint16_t x, uint16_t y, uint16_t pressure = 0);  // 0 keeps the pressure
    static void InjectRelease();
    // Delivers one record exactly as given, leaving the panel's state alone.
    static void InjectRecord(const tTouchData& data);
    static bool IsTouchHeld();
    // Lifts the touch without producing a record (a test's clean start).
    static void ResetPanel();

private:
    void AppendLocked(const tTouchData& data);

    mutable std::mutex     m_lock;
    std::deque<tTouchData> m_records;
};

}  // namespace Kessa
}  // namespace Tovarin
