/*
 * Loads a path's points and triggers from level text and maps a 0-to-1 parameter to a state along
 * the path. The speed functions turn speed and elapsed time into a fraction of the arc length.
 * Interpolate scales that fraction back to a distance, fires triggers through CheckTiggers and
 * finds the segment with FindSegment's binary search. m_lastTriggerDistance carries over between
 * calls, so each Interpolate fires only the triggers passed since the previous one.
 */
#include "engine/core/Path.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"

namespace dv {

namespace {

// 1092 raw is about 1/60: one frame tick in seconds.
constexpr int32_t kFrameTickRaw = 1092;
// 1.1, which lifts the eased curve to run from 0.05 to 1.05.
constexpr int32_t kEaseLiftRaw = 72089;

}  // namespace

void Path::Initialise(std::istream& in)
{
    int32_t count = 0;
    // Values are read as integers and become whole Reals. A failed point record returns before the
    // trigger count is read.
    if (!(in >> count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t px, py, vx, vy, scalar, length;
        if (!(in >> px >> py >> vx >> vy >> scalar >> length)) {
            AutomationPrintf("Path: point %d of %d is missing or not a number", i, count);
            return;
        }
        m_splinePoints.push_back({Vector2(Real(px), Real(py)), Vector2(Real(vx), Real(vy)), Real(scalar), Real(length)});
    }

    if (!(in >> count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t position;
        uint32_t id;
        if (!(in >> position >> id)) {
            AutomationPrintf("Path: trigger %d of %d is missing or not a number", i, count);
            return;
        }
        m_triggerPoints.push_back({Real(position), id});
    }
}

Real Path::GetArcLength() const
{
    return m_splinePoints.empty() ? Real() : m_splinePoints.back().cumulativeLength;
}

Real Path::GetParameterAtConstantSpeed(Real speed, Real time) const
{
    const uint8_t multiplier = GameHost::s_pGameHost ? GameHost::s_pGameHost->m_frameMultiplier : 1;
    // Example: a multiplier of 1 gives about 1/60 s. Speed 2 per frame for 1 s then covers about
    // 120 units, which on a path of arc length 120 is a parameter of about 1.
    const Real framePeriod = Real(static_cast<int>(multiplier)) * Real::FromRaw(kFrameTickRaw);
    return speed * time / framePeriod / GetArcLength();
}

Real Path::GetParameterWithEaseInOut(Real speed, Real time) const
{
    const Real s = GetParameterAtConstantSpeed(speed, time);
    const Real lifted = Real::FromRaw(kEaseLiftRaw) - cos(Real(180) * s);
    // Halved toward zero, unlike a Real division.
    return Real::FromRaw(lifted.raw / 2);
}

Real Path::GetParameterWithSuddenInOut(Real speed, Real time) const
{
    const Real s = GetParameterAtConstantSpeed(speed, time);
    // At s = 0 this is 0 - 0.05 = -0.05, and at s = 1 it is 2 - 1.05 = 0.95: the ease curve
    // mirrored about the straight line.
    return Real(2) * s - GetParameterWithEaseInOut(speed, time);
}

void Path::Interpolate(Real t, Vector2& position, Vector2& vector, Real& scalar, Real& cumulativeLength)
{
    const Real arcLength = GetArcLength();
    const Real d = t * arcLength;
    // Triggers are checked before the empty and clamped cases, so they still fire when the
    // distance lies beyond either end.
    CheckTiggers(d);

    if (m_splinePoints.empty()) {
        position = vector = Vector2();
        scalar = cumulativeLength = Real();
        return;
    }

    const SplinePoint* end = nullptr;
    // A single point has no segment, so FindSegment below always sees at least two points.
    if (d <= Real() || m_splinePoints.size() == 1)
        end = &m_splinePoints.front();
    else if (d >= arcLength)
        end = &m_splinePoints.back();
    if (end) {
        position = end->position;
        vector = end->vector;
        scalar = end->scalar;
        cumulativeLength = end->cumulativeLength;
        return;
    }

    // Example: cumulative lengths 0, 10, 30 and d = 15 give segment 1 and f = 5 / 20 + 1 / 30,
    // about 0.283.
    const size_t index = FindSegment(d);
    const SplinePoint& a = m_splinePoints[index];
    const SplinePoint& b = m_splinePoints[index + 1];
    // The reciprocal of the arc length is part of the fraction, which may pass 1.0 slightly.
    const Real f = (d - a.cumulativeLength) / (b.cumulativeLength - a.cumulativeLength) + kRealOne / arcLength;
    position = a.position + (b.position - a.position) * f;
    vector = a.vector + (b.vector - a.vector) * f;
    scalar = a.scalar + (b.scalar - a.scalar) * f;
    cumulativeLength = a.cumulativeLength + (b.cumulativeLength - a.cumulativeLength) * f;
}

Vector2 Path::Interpolate(Real t)
{
    Vector2 position;
    Vector2 vector;
    Real scalar;
    Real cumulativeLength;
    Interpolate(t, position, vector, scalar, cumulativeLength);
    return position;
}

void Path::CheckTiggers(Real distance)
{
    const Real from = m_lastTriggerDistance;
    m_lastTriggerDistance = distance;
    // An unchanged distance fires nothing, so repeating a query does not fire its triggers again.
    if (distance == from)
        return;
    for (const TriggerPoint& trigger : m_triggerPoints) {
        // The interval is open at the old distance and closed at the new one. Going from 5 to 10
        // fires a trigger at 10, and the next move away from 10, either way, does not fire it
        // again.
        const bool forward = from < trigger.position && trigger.position <= distance;
        const bool backward = distance <= trigger.position && trigger.position < from;
        if (forward || backward) {
            EventData data{eTriggerPassed, trigger.id};
            FireEvent(this, &data);
        }
    }
}

size_t Path::FindSegment(Real distance) const
{
    // The segment (i, i + 1) with cumulative length i <= distance < cumulative length i + 1.
    // Each step narrows [lo, hi], so lengths out of order in the file cannot stall the search;
    // they end on a clamped segment instead.
    size_t lo = 0;
    size_t hi = m_splinePoints.size() - 1;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (distance < m_splinePoints[mid].cumulativeLength)
            hi = mid;
        else if (distance < m_splinePoints[mid + 1].cumulativeLength)
            return mid;
        else
            lo = mid + 1;
    }
    // Reached when the search ends on the last point, which begins no segment, so the last segment
    // is used instead.
    return lo < m_splinePoints.size() - 1 ? lo : m_splinePoints.size() - 2;
}

}  // namespace dv
