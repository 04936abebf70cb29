#pragma once

#include "engine/core/Event.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <istream>
#include <list>
#include <vector>

namespace dv {

// A 2D path read from level text: a polyline of points with cumulative lengths that objects
// follow by distance. Each point also carries a second vector and a scalar, interpolated along
// with the position. Passing a trigger point fires an event with the trigger's id.
class Path : public EventSource<Path> {
public:
    struct SplinePoint {
        Vector2 position;
        Vector2 vector;
        Real    scalar;
        Real    cumulativeLength;  // from the first point; the last one's is the arc length
    };
    static_assert(sizeof(SplinePoint) == 24, "a spline point is six words");

    struct TriggerPoint {
        Real     position;  // in path length units
        uint32_t id;
    };

    enum EventType : uint32_t {
        eTriggerPassed = 1,  // data: the trigger's id
    };

    Path() = default;
    virtual ~Path() = default;

    // Loading
    // Appends the points and triggers of the text: a count and six integers per point, then a
    // count and a position and an id per trigger. A count of 0 or less reads as none; the
    // reading stops at the first missing or non-numeric value, dropping the record it was in.
    void Initialise(std::istream& in);

    // Queries
    // 0 for a path without points.
    Real GetArcLength() const;
    // The fraction of the path covered after time seconds at speed path units per frame.
    Real GetParameterAtConstantSpeed(Real speed, Real time) const;
    // From about 0.05 to 1.05: the 1.1 in (1.1 - cos(180 s)) / 2 is kept as tuned.
    Real GetParameterWithEaseInOut(Real speed, Real time) const;
    Real GetParameterWithSuddenInOut(Real speed, Real time) const;
    std::vector<SplinePoint> const& GetSplinePoints() const { return m_splinePoints; }
    std::list<TriggerPoint> const& GetTriggerPoints() const { return m_triggerPoints; }

    // Interpolation
    // The state at t, 0 the start and 1.0 the end of the path (all zero for a path without points).
    void Interpolate(Real t, Vector2& position, Vector2& vector, Real& scalar, Real& cumulativeLength);
    Vector2 Interpolate(Real t);
    // Fires the triggers passed between the previous distance checked and this one.
    void CheckTiggers(Real distance);

private:
    size_t FindSegment(Real distance) const;

    std::vector<SplinePoint> m_splinePoints;
    std::list<TriggerPoint>  m_triggerPoints;
    // Before the start, so that triggers at the start fire on the first check.
    Real                     m_lastTriggerDistance = Real::FromRaw(INT32_MIN);
};

}  // namespace dv
