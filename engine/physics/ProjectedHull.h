#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

class AbstractHull;
struct Particle;

// One node of a collision pool's sweep list: a hull with its x and y intervals at the last
// projection. The list keeps the pool's x order from one pass to the next; each pass sweeps over
// a copy of it in an array (the pool's SweepEntry records).
struct ProjectedHull {
    Real           m_minX;
    Real           m_maxX;
    Real           m_minY;
    Real           m_maxY;
    AbstractHull*  m_pHull = nullptr;  // null in a list head
    ProjectedHull* m_pNext = nullptr;
    ProjectedHull* m_pPrev = nullptr;
    uint32_t       m_sweepIndex = UINT32_MAX;  // its record in the pool's sweep of the last pass
    uint8_t        m_fixed = false;            // the particle's m_fixed when the hull joined
    uint8_t        m_remove = false;           // marked by removeHull, unlinked by CollectGarbage
    uint8_t        m_shared = false;           // another listed hull rides one of its particles
    // The particles its hull rode when the engine last looked for shared ones.
    const Particle* m_pFirst = nullptr;
    const Particle* m_pSecond = nullptr;
};

}  // namespace dv
