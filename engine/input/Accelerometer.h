#pragma once

#include "engine/core/Event.h"
#include "engine/core/FixedPoint.h"
#include "engine/platform/Accelerometer_pf.h"

#include <cstdint>

namespace dv {

// Event codes of the accelerometer.
enum AccelerometerEvent : uint32_t {
    eAccelerometerOrientation = 1,  // an OrientationEventData
    eAccelerometerReading = 2,      // an AccelerometerState
};

// One reading. It begins with an event header so that the reading itself can be delivered as
// an event.
struct AccelerometerState {
    EventData header;  // not read from a reading
    Real      x;
    Real      y;
    Real      z = Real(-1);
    uint32_t  extra = 0;
};
static_assert(sizeof(AccelerometerState) == 24, "a reading is six 32-bit words");

// The orientation event: {eAccelerometerOrientation, 0} and the new orientation (0 to 3).
struct OrientationEventData {
    EventData event;
    uint32_t  orientation;
};

// Turns readings into orientation changes for its listeners (the screen).
class Accelerometer : public Accelerometer_pf, public EventSource<Accelerometer> {
public:
    Accelerometer() = default;
    virtual ~Accelerometer() = default;

    // Readings
    // Stores the reading and announces each orientation it passes into: y below -0.5 gives 0,
    // above +0.5 gives 3, x below -0.5 gives 1, above +0.5 gives 2, tested in that order, so one
    // reading can announce two orientations and the last one holds.
    void UpdateAccelerometerState(const AccelerometerState& reading);
    // UpdateAccelerometerState, then the reading itself to every listener.
    void FireAccelerometerEvent(const AccelerometerState& reading);

    // Queries
    const AccelerometerState& GetState() const { return m_state; }
    uint32_t GetOrientation() const { return m_orientation; }

private:
    void ChangeOrientation(uint32_t orientation);

    AccelerometerState m_state;
    uint32_t           m_orientation = 0;
};

}  // namespace dv
