/*
 * Tests how Accelerometer turns a reading into orientation changes and how it reports them.
 * Recorder collects orientation and reading events. For each orientation event it also notes the
 * orientation the accelerometer reports at that moment, which shows listeners are told before the
 * stored value changes. One reading can announce two orientations when both axes pass half.
 */
#include "engine/input/Accelerometer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dv;

namespace {

struct Recorder : EventListener<Accelerometer> {
    void OnEventOccurred(Accelerometer* source, const EventData* data) override
    {
        if (data->type == eAccelerometerOrientation) {
            // Told before the change is made.
            m_orientationBefore.push_back(source->GetOrientation());
            // The event data is cast by its type code to the structure that carries it; a reading
            // is copied whole, header included.
            m_orientations.push_back(reinterpret_cast<const OrientationEventData*>(data)->orientation);
        }
        if (data->type == eAccelerometerReading)
            m_readings.push_back(*reinterpret_cast<const AccelerometerState*>(data));
    }
    std::vector<uint32_t>           m_orientations;
    std::vector<uint32_t>           m_orientationBefore;
    std::vector<AccelerometerState> m_readings;
};

AccelerometerState Reading(double x, double y)
{
    AccelerometerState s;
    s.x = Real(x);
    s.y = Real(y);
    return s;
}

}  // namespace

TEST(Accelerometer, TiltPastHalfAnnouncesEachNewOrientationInOrder)
{
    struct Case {
        uint32_t              start;
        double                x, y;
        std::vector<uint32_t> events;
        uint32_t              end;
    };
    // Each case starts from an orientation, applies one reading and lists the orientations
    // announced. In the first row, y -0.6 announces 0, then x 0.7 announces 2, and 2 is kept.
    // Readings of exactly 0.5 announce nothing, so the threshold is strict.
    const Case kCases[] = {
        {1, 0.7, -0.6, {0, 2}, 2},  // a y test, then an x test: the last one holds
        {0, 0.0, -0.9, {}, 0},      // already there
        {0, 0.0, 0.6, {3}, 3},
        {3, -0.8, 0.0, {1}, 1},
        {0, 0.5, -0.5, {}, 0},      // exactly half changes nothing
        {2, -0.5, 0.5, {}, 2},
        {2, 0.0, 0.0, {}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " from " << c.start);
        Accelerometer accelerometer;
        if (c.start != 0) {
            // Full-tilt readings that move a fresh accelerometer, which starts at 0, to
            // orientation 1, 2 or 3.
            const double toStart[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
            accelerometer.UpdateAccelerometerState(Reading(toStart[c.start][0], toStart[c.start][1]));
        }
        ASSERT_EQ(accelerometer.GetOrientation(), c.start);
        Recorder recorder;
        accelerometer.AddListener(&recorder);
        accelerometer.UpdateAccelerometerState(Reading(c.x, c.y));
        EXPECT_EQ(recorder.m_orientations, c.events);
        EXPECT_EQ(accelerometer.GetOrientation(), c.end);
        EXPECT_EQ(accelerometer.GetState().x, Real(c.x));
    }
}

TEST(Accelerometer, ListenersSeeTheOldOrientationWhileToldOfTheNew)
{
    Accelerometer accelerometer;
    Recorder recorder;
    accelerometer.AddListener(&recorder);
    // y 0.6 announces 3 while 0 is still current; x 0.7 then announces 2 while 3 is current.
    accelerometer.UpdateAccelerometerState(Reading(0.7, 0.6));
    EXPECT_EQ(recorder.m_orientations, (std::vector<uint32_t>{3, 2}));
    EXPECT_EQ(recorder.m_orientationBefore, (std::vector<uint32_t>{0, 3}));
}

TEST(Accelerometer, FiredReadingReachesListenersUnderItsOwnCode)
{
    Accelerometer accelerometer;
    // Before any reading, z already reads -1.
    EXPECT_EQ(accelerometer.GetState().z, Real(-1));
    Recorder recorder;
    accelerometer.AddListener(&recorder);
    AccelerometerState reading = Reading(0.1, 0.9);
    reading.header = EventData{eAccelerometerOrientation, 0};  // whatever it held, it is a reading
    // Firing a reading also runs the orientation test, so y 0.9 announces 3 alongside the reading
    // event.
    accelerometer.FireAccelerometerEvent(reading);
    EXPECT_EQ(recorder.m_orientations, (std::vector<uint32_t>{3}));
    ASSERT_EQ(recorder.m_readings.size(), 1u);
    EXPECT_EQ(recorder.m_readings[0].y, Real(0.9));
    EXPECT_FALSE(accelerometer.HasAccelerometer());
}
