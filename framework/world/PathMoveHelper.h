#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {
class Path;
}

namespace dvfw {

class PlatformerCharacter;

// Walks to the start of a path, a speed a step, then along it: each step advances a quarter of
// the speed where the path's scalar is 0 and the whole speed where it is +-90. The target
// position is where the owner should stand (the path point minus the offset); it stays at the
// path's end once reached. Neither the owner nor the path is owned.
class PathMoveHelper {
public:
    explicit PathMoveHelper(PlatformerCharacter* owner) : m_pOwner(owner) {}
    virtual ~PathMoveHelper() = default;

    // Wiring: the path and the speed go in after Reset, which forgets the path.
    void SetPath(dv::Path* path) { m_pPath = path; }
    void SetSpeed(dv::Real speed) { m_speed = speed; }
    void SetOffset(const dv::Vector2& offset) { m_offset = offset; }

    // Frame
    // Back to approaching, from the owner's place and facing.
    virtual void Reset();
    // Nothing without a path; ms is not used.
    virtual void Update(uint32_t ms);
    // The next parameter along the path, 0 to 1.0 and beyond; 1.0 for a path of no length.
    virtual dv::Real GetCurveParameter();

    // Output
    const dv::Vector3& GetTargetPosition() const { return m_targetPosition; }
    bool IsApproaching() const { return m_approaching; }
    bool IsFinished() const { return m_finished; }

private:
    PlatformerCharacter* m_pOwner;
    bool                 m_finished = false;
    dv::Vector2          m_pathStart;
    dv::Vector2          m_currentPoint;
    dv::Vector2          m_pathVector;
    dv::Vector2          m_offset;
    dv::Vector2          m_lastStep;
    dv::Real             m_pathScalar;
    dv::Real             m_distance;  // along the path
    dv::Path*            m_pPath = nullptr;
    bool                 m_approaching = true;
    dv::Vector3          m_targetPosition;
    dv::Real             m_speed;
};

}  // namespace dvfw
