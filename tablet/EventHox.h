#pragma once

#include <cstddef>
#include <cstdint>

namespace Tovarin {
namespace Kessa {

// One sample of the touch panel, as the event module delivers it.
struct tTouchData {
    uint16_t touchState;  // 0 = not pressed, otherwise pressed and the pressure reading
    uint16_t x;           // device pixels
    uint16_t y;
    uint16_t reserved;
    uint32_t timeSeconds;       // sample time, kernel clock
    uint32_t timeMicroseconds;
};
static_assert(sizeof(tTouchData) == 16, "touch records are 16 bytes");
static_assert(offsetof(tTouchData, x) == 2 && offsetof(tTouchData, y) == 4, "positions at bytes 2 and 4");
static_assert(offsetof(tTouchData, timeSeconds) == 8 && offsetof(tTouchData, timeMicroseconds) == 12,
              "timestamp words at bytes 8 and 12");

// A receiver of the event module's deliveries. Deliveries come from the tablet's own thread.
class CEventListener {
public:
    virtual ~CEventListener() = default;
    virtual void OnTouchEvent(const tTouchData& data) = 0;
};

// The event module: listeners registered here receive every touch sample the panel produces.
// The registry is process-wide, so any CEventHox object reaches the same listeners.
class CEventHox {
public:
    // Registration: 0 on success, -1 for a null or already registered listener (register)
    // or one that is not registered (unregister). Once unregistered, a listener receives
    // nothing more and may be destroyed.
    int RegisterEventListener(CEventListener* listener, uint32_t flags);
    int UnregisterEventListener(CEventListener* listener);

    // Delivery: hands the sample to every registered listener, in registration order.
    static void DeliverTouch(const tTouchData& data);

    // Inspection
    static bool IsRegistered(const CEventListener* listener);
    static uint32_t GetListenerFlags(const CEventListener* listener);
    static size_t GetListenerCount();
};

}  // namespace Kessa
}  // namespace Tovarin
