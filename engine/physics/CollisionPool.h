#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/ProjectedHull.h"
#include "engine/physics/SweepPass.h"

#include <cstdint>
#include <vector>

namespace dv {

class AbstractHull;
class PhysicsEngine;
struct Particle;
struct SweepKey;

// One hull of a pass's sweep, copied from its node in the pool's x order when the pool is
// projected; its x interval is in its key. The y interval is the hull's as the sweep last took
// it, with where its particles stood then (a hull on one particle has it as both); see SweepPass
// for when it is taken again.
struct SweepEntry {
    Real            m_minY;
    Real            m_maxY;
    AbstractHull*   m_pHull;
    const Particle* m_pFirst;
    const Particle* m_pSecond;
    Real            m_seen[4];  // x and y of each particle when the interval was taken
    Real            m_offsets[4];  // while steady: its x and y intervals about the first particle
    Real            m_spread[2];   // while steady: where the second particle stood from the first
    ProjectedHull*  m_pNode;
    SweepKey*       m_pKey;
    uint32_t        m_checked;    // SweepPass::checks when the record was last looked at
    bool            m_removed;    // removed during the pass: takes part in nothing more
    bool            m_takesPart;  // not removed and collidable when last looked at
    bool            m_shared;     // another listed hull rides one of its particles
    bool            m_steady;     // the hull held its shape when last asked for its intervals
    uint8_t         m_partsOnX;   // CollisionDetector::PartsOnX of the hull
    bool            m_movedOnX;   // moved along x by a tracked contact of this pass
};

// What the sweeps read of every record they pass over, kept apart from the records so that
// passing over one costs a few bytes.
struct SweepKey {
    Real     m_minX;
    Real     m_maxX;
    SweepPass::BandSet m_bands;  // the y bands of the record's interval (SweepPass)
};

// A group of hulls kept in a sweep list sorted by the left edge of each hull's x interval, and
// the pools (itself included) it sweeps against, each with what to do about a contact. In a
// y-sorted pool, of two touching hulls the lower one on screen (greater y) stays put.
//
// The list is re-sorted when the pool is projected, every solver iteration, and is always the
// sorted list; the sweeps read the pass's records. While the engine steps, hulls are neither linked nor unlinked:
// additions wait in a chain of their own and removals are only marked, both until the engine's
// next ProcessAllocation calls CollectGarbage.
class CollisionPool : public NoCopy {
public:
    CollisionPool(PhysicsEngine& engine, uint32_t colour, bool ySort);
    // Gives every node back to the engine, which must outlive the pool.
    ~CollisionPool() override;

    // Hulls: false, with a debug line, when every node of the engine is in use.
    bool addHull(AbstractHull* hull);
    // A hull not in the pool, or already removed, is ignored.
    void removeHull(AbstractHull* hull);
    void CollectGarbage();

    // Interactions, one way: this pool sweeps its hulls against the partner's.
    void interactsWith(CollisionPool& pool, InteractionType::eInteractionType type);
    void changeInteraction(CollisionPool& pool, InteractionType::eInteractionType type);

    // Solver iteration
    void projectPool();
    void collide();
    void collideWithSelf(InteractionType::eInteractionType type);
    void collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type);
    void clearResolveFlags();
    void checkResolveFlags();
    void collideWithHeightMap();
    // Marks the records, and their nodes, whose hull rides a particle that another record of the
    // pools rides too (the same hull listed twice included).
    static void FindSharedParticles(const std::vector<CollisionPool*>& pools, SweepPass& pass);

    // Queries
    bool collidesWithHull(AbstractHull& hull);
    Rectangle GetBoundingBox() const;
    // The first collidable hull in list order, other than ignore, that the segment hits; else
    // null with hit set to the end point.
    AbstractHull* Trace(Vector3 from, Vector3 to, Vector3& hit, AbstractHull* ignore = nullptr);
    uint32_t GetHullCount() const { return m_hullCount; }
    bool IsYSorted() const { return m_ySort; }
    uint32_t GetColour() const { return m_colour; }
    const ProjectedHull& GetHead() const { return m_head; }
    bool HasPendingHulls() const { return m_pPending != nullptr; }

    // Debug drawing: every collidable hull in the pool's colour.
    void Draw(const Vector2& offset);

private:
    void LinkFirst(ProjectedHull* node);
    void ListChanged();
    template <typename Visit>
    void ForEachLiveHull(const Visit& visit);
    void SortByMinX(bool relinkAll);
    // A sweep against a narrow pool that is not y-sorted.
    void SweepNarrow(CollisionPool& other, InteractionType::eInteractionType type);
    // Tests ref against the records of the chain from first to last (linked by links, in x
    // order) taken lowest first, by their y at the projection.
    void YSortandCollide(SweepEntry& ref, SweepEntry* chain, const uint32_t* links, uint32_t first, uint32_t last,
                         CollisionPool& poolA, CollisionPool& poolB, InteractionType::eInteractionType type);
    void TestPair(SweepEntry& ref, SweepEntry& other, CollisionPool& poolA, CollisionPool& poolB,
                  InteractionType::eInteractionType type);

    uint32_t                                       m_hullCount;
    bool                                           m_ySort;
    PhysicsEngine*                                 m_pEngine;
    uint32_t                                       m_colour;
    ProjectedHull                                  m_head;
    std::vector<CollisionPool*>                    m_partners;
    std::vector<InteractionType::eInteractionType> m_interactions;
    bool                                           m_heightMap;
    ProjectedHull*                                 m_pPending;  // added during a step, linked through m_pNext
    bool                                           m_marked;    // some node waits for CollectGarbage
    // The pass's sweep, valid from projectPool until the list changes, with a key for each
    // record and one after them that every sweep stops at; reserved for every node of the
    // engine, as is the y-sort's order of records.
    std::vector<SweepEntry>                        m_sweep;
    std::vector<SweepKey>                          m_keys;
    std::vector<uint32_t>                          m_yOrder;
    // For each record, the next one a sweep against this pool has not left behind: the one after
    // it, but during a walk of another pool's sweep.
    std::vector<uint32_t>                          m_links;
    // The hulls of the records not removed, in no order: the walks that touch every hull once
    // read them here rather than stepping over whole records.
    std::vector<AbstractHull*>                     m_live;
    // No record of the pass is more than a few times wider than their mean: a sweep against the
    // pool can then read its keys one after another, as few of those it passes over are left
    // behind for good.
    bool                                           m_narrow = false;
};

// Debug: prints the list from node on to the standard output.
void printList(ProjectedHull* node);

}  // namespace dv
