#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

#include <cstdint>
#include <vector>

namespace dv {
class AbstractHull;
class CollisionPool;
}  // namespace dv

namespace dvfw {

class PlatformerCharacter;

// Whether a character sees its target: along a ray traced through the pools the owner lists on
// it (nothing in them between the two particles, within the ray range), or inside a region of
// whole pixels ahead of and behind it. A helper built without a range sees nothing until a region
// is set. The characters are not owned.
class SightHelper : public dv::Ray {
public:
    enum eMode : int32_t {
        eRegion = 0,
        eRay = 1,
        eBlind = -1,
    };

    // Sees along a ray of that range.
    SightHelper(PlatformerCharacter* owner, dv::Real rayRange);
    // Sees nothing.
    explicit SightHelper(PlatformerCharacter* owner);

    // Wiring
    void SetTarget(PlatformerCharacter* target) { m_pTarget = target; }
    PlatformerCharacter* GetTarget() const { return m_pTarget; }
    // Sees in a region from now on: ranges ahead of the owner's facing and behind it, beyond its
    // half width; the front range is also the reach up and down.
    void SetRegion(uint32_t frontRange, uint32_t backRange);
    dv::Real GetRayRange() const { return m_rayRange; }

    // Aiming: an aimed ray keeps its ends until DeInitRay.
    void InitRay();
    void DeInitRay() { DeInit(); }

    // Seeing: false without a target.
    bool CanSee();
    bool RayCast();
    bool RegionDetect() const;

    // True when the segment crosses nothing in the pools other than the hull (may be null); the
    // point hit is written when hit is given.
    bool InstantRayCheck(const dv::Vector3& from, const dv::Vector3& to,
                         std::vector<dv::CollisionPool*>& pools, dv::Vector3* hit = nullptr,
                         dv::AbstractHull* hull = nullptr);
    bool InstantRayCheck(const dv::Vector3& from, const dv::Vector3& to, dv::CollisionPool* pool,
                         dv::Vector3* hit = nullptr, dv::AbstractHull* hull = nullptr);

private:
    PlatformerCharacter*            m_pOwner;  // the origin of every look
    PlatformerCharacter*            m_pTarget = nullptr;
    int32_t                         m_mode;
    uint32_t                        m_frontRange = 0;  // whole pixels
    uint32_t                        m_backRange = 0;
    dv::Real                        m_rayRange;
    std::vector<dv::CollisionPool*> m_onePool;  // the one-pool check's list, kept to allocate once
};

}  // namespace dvfw
