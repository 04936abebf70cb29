#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

class AbstractHull;

// One node of a collision pool's sweep list: a hull with its x and y intervals at the last
// projection. The saved links let a sweep relink the list and put it back without allocating.
struct ProjectedHull {
    Real           m_minX;
    Real           m_maxX;
    AbstractHull*  m_pHull = nullptr;  // null in a list head
    ProjectedHull* m_pNext = nullptr;
    ProjectedHull* m_pPrev = nullptr;
    ProjectedHull* m_pSavedNext = nullptr;  // the sorted list, restored after a sweep of another pool
    ProjectedHull* m_pSavedPrev = nullptr;
    Real           m_minY;
    Real           m_maxY;
    ProjectedHull* m_pYSavedNext = nullptr;  // the x order, restored after a y-sort
    ProjectedHull* m_pYSavedPrev = nullptr;
    uint8_t        m_fixed = false;   // the particle's m_fixed when the hull joined
    uint8_t        m_remove = false;  // marked by removeHull, unlinked by CollectGarbage
    // The hull's y interval as the sweep last took it, and where its particle stood then: a
    // contact moves hulls in the middle of a pass, and the sweep takes a moved one's afresh.
    Real           m_seenMinY;
    Real           m_seenMaxY;
    Real           m_seenX;
    Real           m_seenY;
};

}  // namespace dv
