#include "engine/input/Accelerometer.h"

namespace dv {

namespace {

constexpr Real kTilt = Real::FromRaw(0x8000);  // half of gravity

}  // namespace

void Accelerometer::UpdateAccelerometerState(const AccelerometerState& reading)
{
    m_state = reading;
    if (reading.y < -kTilt && m_orientation != 0)
        ChangeOrientation(0);
    if (reading.y > kTilt && m_orientation != 3)
        ChangeOrientation(3);
    if (reading.x < -kTilt && m_orientation != 1)
        ChangeOrientation(1);
    if (reading.x > kTilt && m_orientation != 2)
        ChangeOrientation(2);
}

void Accelerometer::FireAccelerometerEvent(const AccelerometerState& reading)
{
    UpdateAccelerometerState(reading);
    // Sent under its own code, so that no listener takes a reading for an orientation change.
    AccelerometerState event = reading;
    event.header = EventData{eAccelerometerReading, 0};
    FireEvent(this, &event.header);
}

void Accelerometer::ChangeOrientation(uint32_t orientation)
{
    const OrientationEventData event = {{eAccelerometerOrientation, 0}, orientation};
    FireEvent(this, &event.event);
    m_orientation = orientation;
}

}  // namespace dv
