#include "engine/physics/CollisionPool.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <functional>

namespace dv {

namespace {

using InteractionType::eInteractionType;

constexpr Real kHeadMinX = Real::FromRaw(static_cast<int32_t>(0x83000000));  // -32000.0
constexpr uint32_t kNoRecord = UINT32_MAX;
constexpr size_t kLookAhead = 4;
// Ends a pool's keys: a sweep reading keys in order stops at it, as it reaches every record
// and shares every band, without asking at each key whether any are left.
constexpr SweepKey kLastKey{Real::FromRaw(INT32_MIN), Real::FromRaw(INT32_MAX), UINT64_MAX};
// A pool is narrow while its widest hull is at most this many times as wide as its hulls' mean.
constexpr int64_t kNarrow = 4;

// A node whose hull was removed during this step takes part in nothing: its owner may already
// have deleted the hull.
bool Live(const ProjectedHull& node) { return !node.m_remove; }

void Unlink(ProjectedHull& node)
{
    node.m_pPrev->m_pNext = node.m_pNext;
    if (node.m_pNext != nullptr)
        node.m_pNext->m_pPrev = node.m_pPrev;
}

void SetY(SweepEntry& entry, Interval y)
{
    entry.m_minY = y.min;
    entry.m_maxY = y.max;
}

// Where the hull's second particle stands from its first: zero for a hull on one.
void Spread(const SweepEntry& entry, Real* spread)
{
    spread[0] = entry.m_pSecond->m_position.x - entry.m_pFirst->m_position.x;
    spread[1] = entry.m_pSecond->m_position.y - entry.m_pFirst->m_position.y;
}

// A hull that held its shape when it was last asked for its intervals holds it until its
// projection is marked dirty or its particles move apart or together: its intervals are where
// its first particle stands plus the offsets kept.
bool Steady(const SweepEntry& entry)
{
    if (!entry.m_steady || entry.m_pHull->m_projectionDirty)
        return false;
    Real spread[2];
    Spread(entry, spread);
    return spread[0] == entry.m_spread[0] && spread[1] == entry.m_spread[1];
}

Interval Shifted(Real position, const Real* offsets)
{
    return Interval{position + offsets[0], position + offsets[1]};
}

// Takes the hull's y interval, as it is now, and where its particles stand.
void Take(SweepEntry& entry, Interval y)
{
    SetY(entry, y);
    entry.m_seen[0] = entry.m_pFirst->m_position.x;
    entry.m_seen[1] = entry.m_pFirst->m_position.y;
    entry.m_seen[2] = entry.m_pSecond->m_position.x;
    entry.m_seen[3] = entry.m_pSecond->m_position.y;
}

// The interval last taken holds while the hull's particles stand where they stood then and its
// shape has not changed. Whatever moved it (a contact, a handler, a notifier, through either
// particle), a moved hull is projected afresh.
bool Stale(const SweepEntry& entry)
{
    const Vector3& first = entry.m_pFirst->m_position;
    const Vector3& second = entry.m_pSecond->m_position;
    return entry.m_pHull->m_projectionDirty || first.x != entry.m_seen[0] ||
           first.y != entry.m_seen[1] || second.x != entry.m_seen[2] || second.y != entry.m_seen[3];
}

// Whether the hull takes part now, its y interval then current. Once the pass is no longer
// tracked, the record is looked at again after each contact. Cold: it is never called while the
// pass is tracked.
[[gnu::noinline, gnu::cold]] bool LookAgain(SweepEntry& entry, uint32_t checks)
{
    entry.m_checked = checks;
    const AbstractHull& hull = *entry.m_pHull;
    entry.m_takesPart = !entry.m_removed && hull.m_collidable;
    if (!entry.m_takesPart)
        return false;
    if (Stale(entry))
        Take(entry, hull.GetProjectionY());
    return true;
}

inline bool Current(SweepEntry& entry, const SweepPass& pass)
{
    return entry.m_checked == pass.checks ? entry.m_takesPart : LookAgain(entry, pass.checks);
}

// Whether the detector would take the pair on to its shape test: both hulls collidable and their
// y intervals overlapping (touching counts as apart, as in its interval test).
inline bool MayMeet(SweepEntry& a, SweepEntry& b, const SweepPass& pass)
{
    return Current(a, pass) && Current(b, pass) && a.m_minY < b.m_maxY && b.m_minY < a.m_maxY;
}

// The y bands a sweep looks for in the keys it passes over from a: while the pass is tracked, a
// pair that shares none is passed over; after that every pair is looked at (a key's bands are
// never none). A contact can retake a's bands or end the tracking: ask again after each.
inline SweepPass::BandSet Sought(const SweepKey& a, const SweepPass& pass)
{
    return pass.tracked ? a.m_bands : UINT64_MAX;
}

// A contact that moved one particle of a two-particle hull and not the other (it was fixed)
// turns or stretches the hull at its next shape test.
bool Reshaped(const SweepEntry& entry)
{
    if (entry.m_pFirst == entry.m_pSecond)
        return false;
    const Vector3& first = entry.m_pFirst->m_position;
    const Vector3& second = entry.m_pSecond->m_position;
    return second.x - first.x != entry.m_seen[2] - entry.m_seen[0] ||
           second.y - first.y != entry.m_seen[3] - entry.m_seen[1];
}

// Retake, Meet and TryMeet are inlined into the loops of the sweeps: called, they made a scan
// save and restore its registers around every pair it met.

// Takes the interval afresh after a tracked contact, with its bands, unless the contact left the
// hull where it was (a fixed one, as a rule).
[[gnu::always_inline]] inline void Retake(SweepEntry& entry, SweepPass& pass)
{
    if (!Stale(entry))
        return;
    entry.m_movedOnX = entry.m_movedOnX || entry.m_pFirst->m_position.x != entry.m_seen[0] ||
                       entry.m_pSecond->m_position.x != entry.m_seen[2];
    Take(entry, Steady(entry) ? Shifted(entry.m_pFirst->m_position.y, entry.m_offsets + 2)
                              : entry.m_pHull->GetProjectionY());
    entry.m_pKey->m_bands = pass.Bands(entry.m_minY, entry.m_maxY);
}

[[gnu::always_inline]] inline void Meet(SweepEntry& a, SweepEntry& b, CollisionPool& poolA,
                                        CollisionPool& poolB, eInteractionType type,
                                        SweepPass& pass)
{
    // While the pass is tracked, a pair that has not moved along x stands where its keys put it:
    // when their x intervals only touch, the shape test's miss is known without it.
    if (pass.tracked && !a.m_movedOnX && !b.m_movedOnX &&
        CollisionDetector::PartsOnX(a.m_partsOnX, b.m_partsOnX) &&
        (a.m_pKey->m_maxX == b.m_pKey->m_minX || b.m_pKey->m_maxX == a.m_pKey->m_minX))
        return;
    // Asked before the contact, whose code could change the answer.
    const bool runsCode =
        CollisionDetector::Heard(*a.m_pHull, type) || CollisionDetector::Heard(*b.m_pHull, type);
    if (!CollisionDetector::testOverlapping(*a.m_pHull, *b.m_pHull, poolA, poolB, type, runsCode))
        return;
    if (pass.tracked && !runsCode && !a.m_shared && !b.m_shared && !Reshaped(a) && !Reshaped(b)) {
        Retake(a, pass);
        Retake(b, pass);
        return;
    }
    pass.tracked = false;
    ++pass.checks;
}

// Meets a pair the sweep found when the detector would take it on to its shape test: true when
// it did. The hull is asked for while the records are read, as the detector reads it next.
[[gnu::always_inline]] inline bool TryMeet(SweepEntry& a, SweepEntry& b, CollisionPool& poolA,
                                           CollisionPool& poolB, eInteractionType type,
                                           SweepPass& pass)
{
    __builtin_prefetch(b.m_pHull);
    if (!MayMeet(a, b, pass))
        return false;
    Meet(a, b, poolA, poolB, type, pass);
    return true;
}

// Visits in order the keys from b on that start by the record's end, passing over those that
// share no band it seeks or ended before it starts, until last. A visit that met returns true,
// and the bands sought are asked again, as the contact can change them. The band is tested
// first: most keys share none, and few of those passed over ended already.
template <typename Visit>
void ScanKeys(const SweepKey* b, const SweepKey* last, const SweepKey& record,
              const SweepPass& pass, const Visit& visit)
{
    // A contact retakes only y: the x interval holds for the whole pass.
    const Real start = record.m_minX;
    const Real end = record.m_maxX;
    SweepPass::BandSet sought = Sought(record, pass);
    for (; b->m_minX <= end; ++b) {
        if ((sought & b->m_bands) == 0 || b->m_maxX < start)
            continue;
        if (b == last)
            return;
        if (visit(b))
            sought = Sought(record, pass);
    }
}

// What the node holds, as a record: the same as its record of the last pass holds, while that
// stands.
SweepEntry Held(ProjectedHull& node)
{
    SweepEntry entry{};
    entry.m_pHull = node.m_pHull;
    entry.m_pFirst = node.m_pFirst;
    entry.m_pSecond = node.m_pSecond;
    entry.m_pNode = &node;
    entry.m_removed = !Live(node);
    entry.m_shared = node.m_shared;
    entry.m_partsOnX = entry.m_removed ? 0 : CollisionDetector::PartsOnX(*node.m_pHull);
    return entry;
}

// What UpdateAndProject answers for a hull that is steady, without asking it: its update does
// nothing.
bool ShiftAndProject(const SweepEntry& record, Interval& x, Interval& y)
{
    const Vector3& position = record.m_pFirst->m_position;
    x = Shifted(position.x, record.m_offsets);
    y = Shifted(position.y, record.m_offsets + 2);
    return record.m_pHull->m_collidable && record.m_pFirst->m_moved;
}

// UpdateAndProject, and whether the hull now holds its shape, with the offsets of its intervals.
bool AskToProject(SweepEntry& record, Interval& x, Interval& y)
{
    AbstractHull& hull = *record.m_pHull;
    const bool both = hull.UpdateAndProject(x, y);
    record.m_steady = both && hull.HoldsItsShape();
    if (record.m_steady) {
        const Vector3& position = record.m_pFirst->m_position;
        record.m_offsets[0] = x.min - position.x;
        record.m_offsets[1] = x.max - position.x;
        record.m_offsets[2] = y.min - position.y;
        record.m_offsets[3] = y.max - position.y;
        Spread(record, record.m_spread);
    }
    return both;
}

// Takes the node's hull as the pass begins, in the record and key that hold what the node holds:
// its update, and its intervals when its particle moved or its shape changed (as the node keeps
// them).
void Project(SweepEntry& record, SweepKey& key, SweepPass& pass)
{
    record.m_checked = pass.checks;
    record.m_takesPart = false;
    record.m_movedOnX = false;
    if (record.m_removed) {
        SetY(record, Interval{});
        return;
    }
    AbstractHull& hull = *record.m_pHull;
    const Particle* first = hull.m_pParticle;
    const Particle* second = hull.GetSecondParticle();
    second = second != nullptr ? second : first;
    if (record.m_pFirst != first || record.m_pSecond != second) {
        record.m_pFirst = record.m_pNode->m_pFirst = first;
        record.m_pSecond = record.m_pNode->m_pSecond = second;
        pass.ridersChanged = true;
    }
    // Taken apart for the two ways of finding the intervals, so that the shifted ones go from
    // registers straight to where they are kept: through memory, as a hull asked for them
    // leaves them, reading their halves back stalls.
    const auto keep = [&](bool both, const Interval& x, const Interval& y) {
        record.m_takesPart = hull.m_collidable;
        if (!both) {
            Take(record, y);
            return;
        }
        ProjectedHull& node = *record.m_pNode;
        node.m_minX = key.m_minX = x.min;
        node.m_maxX = key.m_maxX = x.max;
        node.m_minY = y.min;
        node.m_maxY = y.max;
        hull.m_projectionDirty = false;
        Take(record, y);
    };
    if (Steady(record)) {
        Interval x;
        Interval y;
        const bool both = ShiftAndProject(record, x, y);
        keep(both, x, y);
    } else {
        Interval x;
        Interval y;
        const bool both = AskToProject(record, x, y);
        keep(both, x, y);
    }
}

}  // namespace

CollisionPool::CollisionPool(PhysicsEngine& engine, uint32_t colour, bool ySort)
    : m_hullCount(0),
      m_ySort(ySort),
      m_pEngine(&engine),
      m_colour(colour),
      m_head(),
      m_heightMap(false),
      m_pPending(nullptr),
      m_marked(false)
{
    m_head.m_minX = kHeadMinX;
    m_partners.reserve(32);
    m_interactions.reserve(32);
    m_sweep.reserve(engine.GetHullNodes().GetCapacity());
    m_keys.reserve(engine.GetHullNodes().GetCapacity() + 1);
    m_yOrder.reserve(engine.GetHullNodes().GetCapacity());
    m_links.reserve(engine.GetHullNodes().GetCapacity());
    m_live.reserve(engine.GetHullNodes().GetCapacity());
}

CollisionPool::~CollisionPool()
{
    Prealloc<ProjectedHull>& nodes = m_pEngine->GetHullNodes();
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr;) {
        ProjectedHull* next = node->m_pNext;
        nodes.Give(node);
        node = next;
    }
    for (ProjectedHull* node = m_pPending; node != nullptr;) {
        ProjectedHull* next = node->m_pNext;
        nodes.Give(node);
        node = next;
    }
}

bool CollisionPool::addHull(AbstractHull* hull)
{
    if (hull == nullptr || hull->m_pParticle == nullptr)
        return false;
    Prealloc<ProjectedHull>& nodes = m_pEngine->GetHullNodes();
    ProjectedHull* node = nodes.Take();
    if (node == nullptr) {
        AutomationPrintf("Collision pool: all %u hull nodes are in use; hull not added", nodes.GetCapacity());
        return false;
    }
    *node = ProjectedHull();
    node->m_pHull = hull;
    hull->update();
    const Interval x = hull->GetProjectionX();
    const Interval y = hull->GetProjectionY();
    node->m_minX = x.min;
    node->m_maxX = x.max;
    node->m_minY = y.min;
    node->m_maxY = y.max;
    node->m_fixed = hull->m_pParticle->m_fixed;
    hull->m_projectionDirty = true;
    // The list may be relinked by a sweep right now: the node joins it after the step.
    if (m_pEngine->IsStepping()) {
        node->m_pNext = m_pPending;
        m_pPending = node;
        return true;
    }
    LinkFirst(node);
    return true;
}

void CollisionPool::removeHull(AbstractHull* hull)
{
    bool marked = false;
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr && !marked; node = node->m_pNext) {
        if (node->m_pHull != hull || node->m_remove)
            continue;
        node->m_remove = marked = true;
        // In the middle of a pass the sweep must not meet it again.
        const uint32_t index = node->m_sweepIndex;
        if (index < m_sweep.size() && m_sweep[index].m_pNode == node) {
            m_sweep[index].m_removed = true;
            m_sweep[index].m_takesPart = false;
            // The same hull may be listed twice: one of its places goes.
            const auto place = std::find(m_live.begin(), m_live.end(), hull);
            if (place != m_live.end()) {
                *place = m_live.back();
                m_live.pop_back();
            }
        }
    }
    for (ProjectedHull* node = m_pPending; node != nullptr && !marked; node = node->m_pNext) {
        if (node->m_pHull == hull && !node->m_remove)
            node->m_remove = marked = true;
    }
    m_marked = m_marked || marked;
    if (marked && !m_pEngine->IsStepping())
        CollectGarbage();
}

void CollisionPool::CollectGarbage()
{
    // The engine asks every pool twice a step: a pool without changes answers at once.
    if (!m_marked && m_pPending == nullptr)
        return;
    m_marked = false;
    ListChanged();
    Prealloc<ProjectedHull>& nodes = m_pEngine->GetHullNodes();
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr;) {
        ProjectedHull* next = node->m_pNext;
        if (node->m_remove) {
            Unlink(*node);
            nodes.Give(node);
            --m_hullCount;
        }
        node = next;
    }
    while (m_pPending != nullptr) {
        ProjectedHull* node = m_pPending;
        m_pPending = node->m_pNext;
        if (node->m_remove)
            nodes.Give(node);
        else
            LinkFirst(node);
    }
}

// The records no longer stand for the list, and which particles are shared must be found again.
void CollisionPool::ListChanged()
{
    m_sweep.clear();
    m_keys.clear();
    m_live.clear();
    m_pEngine->GetSweepPass().ridersChanged = true;
}

void CollisionPool::LinkFirst(ProjectedHull* node)
{
    ListChanged();
    node->m_pPrev = &m_head;
    node->m_pNext = m_head.m_pNext;
    if (m_head.m_pNext != nullptr)
        m_head.m_pNext->m_pPrev = node;
    m_head.m_pNext = node;
    ++m_hullCount;
}

void CollisionPool::interactsWith(CollisionPool& pool, eInteractionType type)
{
    m_partners.push_back(&pool);
    m_interactions.push_back(type);
}

void CollisionPool::changeInteraction(CollisionPool& pool, eInteractionType type)
{
    for (size_t i = 0; i < m_partners.size(); ++i) {
        if (m_partners[i] == &pool) {
            m_interactions[i] = type;
            return;
        }
    }
}

// The records of the last pass stand for the list, in its order, until it changes: projecting
// them in place spares following the nodes one by one, and relinking those that kept their place.
// Each record's key is built as it is projected, so that the sort reads and moves only what has
// to, and the records are walked once.
void CollisionPool::projectPool()
{
    SweepPass& pass = m_pEngine->GetSweepPass();
    const bool relinkAll = m_sweep.empty();
    if (relinkAll) {
        m_keys.clear();  // an empty pool keeps its last key
        for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
            m_sweep.push_back(Held(*node));
            m_keys.push_back(SweepKey{node->m_minX, node->m_maxX, 0});
            if (Live(*node))
                m_live.push_back(node->m_pHull);
        }
        m_keys.push_back(kLastKey);
        // In the order they lie in memory, the walks over every hull read ahead of themselves.
        std::sort(m_live.begin(), m_live.end(), std::less<AbstractHull*>());
        m_links.resize(m_sweep.size());
        for (uint32_t i = 0; i < m_links.size(); ++i)
            m_links[i] = i + 1;
    }
    SweepEntry* records = m_sweep.data();
    SweepKey* keys = m_keys.data();
    const uint32_t count = static_cast<uint32_t>(m_sweep.size());
    // Kept here rather than in the pass while the keys are built: the stores to the keys could
    // otherwise be the extent's, which would be loaded and stored again for every record.
    SweepPass::Extent extent;
    int64_t widest = 0;
    int64_t widths = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // The hulls and particles lie wherever their owners put them: asking for those a few
        // records ahead lets their loads overlap.
        if (i + kLookAhead < count) {
            __builtin_prefetch(records[i + kLookAhead].m_pHull);
            __builtin_prefetch(records[i + kLookAhead].m_pFirst);
            __builtin_prefetch(records[i + kLookAhead].m_pNode, 1);
        }
        SweepEntry& record = records[i];
        SweepKey& key = keys[i];
        Project(record, key, pass);
        const int64_t width = int64_t(key.m_maxX.raw) - key.m_minX.raw;
        widest = width > widest ? width : widest;
        widths += width;
        // Bands matter only while the record takes part, and then only until the pass stops
        // being tracked, which is also when a hull could begin to take part.
        key.m_bands = record.m_takesPart ? pass.Bands(record.m_minY, record.m_maxY, extent) : UINT64_MAX;
        record.m_pKey = &key;
    }
    pass.Merge(extent);
    m_narrow = count != 0 && widest <= kNarrow * (widths / count);
    SortByMinX(relinkAll);
}

// A stable insertion sort of the keys, with their records, by the left edge of their x
// intervals, which the list then takes on: the whole list, or only the nodes between the first
// and last record that moved when the list was in this order already. Nearly sorted, as the list
// is from one iteration to the next, it costs close to one pass over the keys.
void CollisionPool::SortByMinX(bool relinkAll)
{
    SweepEntry* records = m_sweep.data();
    SweepKey* keys = m_keys.data();
    const uint32_t count = static_cast<uint32_t>(m_sweep.size());
    uint32_t lowest = relinkAll ? 0 : count;
    uint32_t highest = relinkAll ? count : 0;
    for (uint32_t i = 1; i < count; ++i) {
        if (!(keys[i].m_minX < keys[i - 1].m_minX))
            continue;
        const SweepEntry moving = records[i];
        const SweepKey movingKey = keys[i];
        uint32_t j = i;
        do {
            records[j] = records[j - 1];
            keys[j] = keys[j - 1];
            --j;
        } while (j > 0 && movingKey.m_minX < keys[j - 1].m_minX);
        records[j] = moving;
        keys[j] = movingKey;
        lowest = j < lowest ? j : lowest;
        highest = i + 1;
    }
    if (highest <= lowest)
        return;
    ProjectedHull* previous = lowest == 0 ? &m_head : records[lowest - 1].m_pNode;
    for (uint32_t i = lowest; i < highest; ++i) {
        // Keys and records that moved take on their new places.
        records[i].m_pKey = &keys[i];
        ProjectedHull* node = records[i].m_pNode;
        node->m_sweepIndex = i;
        node->m_pPrev = previous;
        previous->m_pNext = node;
        previous = node;
    }
    previous->m_pNext = highest < count ? records[highest].m_pNode : nullptr;
    if (highest < count)
        records[highest].m_pNode->m_pPrev = previous;
}

void CollisionPool::collide()
{
    for (size_t i = 0; i < m_partners.size(); ++i) {
        if (m_partners[i] == this)
            collideWithSelf(m_interactions[i]);
        else
            collideWithOtherPool(*m_partners[i], m_interactions[i]);
    }
}

// Each pair overlapping in x is met once, from its record that comes first.
void CollisionPool::collideWithSelf(eInteractionType type)
{
    if (type == InteractionType::eNone)
        return;
    SweepPass& pass = m_pEngine->GetSweepPass();
    SweepEntry* records = m_sweep.data();
    const SweepKey* keys = m_keys.data();
    const uint32_t count = static_cast<uint32_t>(m_sweep.size());
    if (m_ySort) {
        for (uint32_t i = 0; i + 1 < count; ++i) {
            if (keys[i].m_maxX < keys[i + 1].m_minX || records[i].m_removed)
                continue;
            uint32_t last = i + 1;
            while (last + 1 < count && keys[last + 1].m_minX <= keys[i].m_maxX)
                ++last;
            YSortandCollide(records[i], records, m_links.data(), i + 1, last, *this, *this, type);
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        SweepEntry& a = records[i];
        ScanKeys(keys + i + 1, keys + count, keys[i], pass, [&](const SweepKey* b) {
            return TryMeet(a, records[b - keys], *this, *this, type, pass);
        });
    }
}

namespace {

// Walks the other pool's records from first for a: those that end before a starts are left
// behind for good (the records of a's pool only start further right), and each one that overlaps
// a in x is visited, until one starts after a ends.
template <typename Visit>
void WalkOther(const SweepKey& a, const SweepKey* theirs, uint32_t* links, uint32_t count, uint32_t& first,
               const Visit& visit)
{
    const Real start = a.m_minX;
    const Real end = a.m_maxX;
    uint32_t* link = &first;
    for (uint32_t j = first; j < count;) {
        const SweepKey& b = theirs[j];
        if (end < b.m_minX)
            return;
        if (b.m_maxX < start) {
            j = *link = links[j];
            continue;
        }
        visit(j, b);
        link = &links[j];
        j = links[j];
    }
}

}  // namespace

// The other pool's records left behind by the walks are linked in again afterwards.
void CollisionPool::collideWithOtherPool(CollisionPool& other, eInteractionType type)
{
    if (&other == this) {
        collideWithSelf(type);
        return;
    }
    if (type == InteractionType::eNone || m_sweep.empty() || other.m_sweep.empty())
        return;
    SweepPass& pass = m_pEngine->GetSweepPass();
    SweepEntry* theirs = other.m_sweep.data();
    const SweepKey* theirKeys = other.m_keys.data();
    uint32_t* links = other.m_links.data();
    const uint32_t count = static_cast<uint32_t>(other.m_sweep.size());
    if (!other.m_ySort && other.m_narrow) {
        SweepNarrow(other, type);
        return;
    }
    uint32_t first = 0;
    for (uint32_t i = 0; i < m_sweep.size(); ++i) {
        SweepEntry& a = m_sweep[i];
        const SweepKey& key = m_keys[i];
        if (other.m_ySort) {
            uint32_t last = kNoRecord;
            WalkOther(key, theirKeys, links, count, first, [&](uint32_t j, const SweepKey&) { last = j; });
            if (last != kNoRecord && !a.m_removed)
                YSortandCollide(a, theirs, links, first, last, *this, other, type);
            continue;
        }
        WalkOther(key, theirKeys, links, count, first, [&](uint32_t j, const SweepKey& b) {
            if ((Sought(key, pass) & b.m_bands) != 0)
                TryMeet(a, theirs[j], *this, other, type, pass);
        });
    }
    for (uint32_t j = 0; j < count; ++j)
        links[j] = j + 1;
}

// The other pool's records before first end before the current record starts, and so before
// every later one does; from first on, the keys are read in order, passing over the few that
// ended already, until one starts after the current record ends.
void CollisionPool::SweepNarrow(CollisionPool& other, eInteractionType type)
{
    SweepPass& pass = m_pEngine->GetSweepPass();
    SweepEntry* theirs = other.m_sweep.data();
    const SweepKey* theirKeys = other.m_keys.data();
    const SweepKey* const last = theirKeys + other.m_sweep.size();
    const SweepKey* first = theirKeys;
    const uint32_t count = static_cast<uint32_t>(m_sweep.size());
    for (uint32_t i = 0; i < count; ++i) {
        SweepEntry& a = m_sweep[i];
        const SweepKey& key = m_keys[i];
        if (i + 1 < count)
            __builtin_prefetch(m_sweep[i + 1].m_pHull);
        while (first->m_maxX < key.m_minX)
            ++first;
        ScanKeys(first, last, key, pass, [&](const SweepKey* b) {
            return TryMeet(a, theirs[b - theirKeys], *this, other, type, pass);
        });
    }
}

void CollisionPool::YSortandCollide(SweepEntry& ref, SweepEntry* chain, const uint32_t* links, uint32_t first,
                                    uint32_t last, CollisionPool& poolA, CollisionPool& poolB, eInteractionType type)
{
    // The chain's records, lowest first by where their hulls reached down at the projection; a
    // stable insertion sort, so that equal ones keep their x order.
    m_yOrder.clear();
    for (uint32_t j = first;; j = links[j]) {
        m_yOrder.push_back(j);
        if (j == last)
            break;
    }
    const auto reach = [&](uint32_t j) { return chain[j].m_pNode->m_maxY; };
    uint32_t* order = m_yOrder.data();
    const uint32_t count = static_cast<uint32_t>(m_yOrder.size());
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t moving = order[i];
        uint32_t j = i;
        for (; j > 0 && reach(order[j - 1]) < reach(moving); --j)
            order[j] = order[j - 1];
        order[j] = moving;
    }

    const ProjectedHull& top = *ref.m_pNode;
    for (uint32_t i = 0; i < count; ++i) {
        SweepEntry& other = chain[order[i]];
        const ProjectedHull& node = *other.m_pNode;
        if (node.m_maxY < top.m_minY)
            break;
        if (node.m_minY <= top.m_maxY && MayMeet(ref, other, m_pEngine->GetSweepPass()))
            TestPair(ref, other, poolA, poolB, type);
    }
}

// Of the two particles, the lower one on screen (ref's on a tie) is fixed for this contact when
// its pool sorts by y, and given back its own flag afterwards.
void CollisionPool::TestPair(SweepEntry& ref, SweepEntry& other, CollisionPool& poolA, CollisionPool& poolB,
                             eInteractionType type)
{
    Particle& a = *ref.m_pNode->m_pHull->m_pParticle;
    Particle& b = *other.m_pNode->m_pHull->m_pParticle;
    const bool lowerIsB = a.m_position.y < b.m_position.y;
    Particle& lower = lowerIsB ? b : a;
    const bool pinned = lowerIsB ? poolB.m_ySort : poolA.m_ySort;
    const uint8_t wasFixed = lower.m_fixed;
    if (pinned)
        lower.m_fixed = true;
    Meet(ref, other, poolA, poolB, type, m_pEngine->GetSweepPass());
    if (pinned)
        lower.m_fixed = wasFixed;
}

// The hulls of the last projection's records stand for the list's live hulls until it changes:
// walking them spares following the nodes.
template <typename Visit>
void CollisionPool::ForEachLiveHull(const Visit& visit)
{
    if (!m_sweep.empty()) {
        for (AbstractHull* hull : m_live)
            visit(*hull);
        return;
    }
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (Live(*node))
            visit(*node->m_pHull);
    }
}

void CollisionPool::clearResolveFlags()
{
    ForEachLiveHull([](AbstractHull& hull) { hull.m_resolved = false; });
}

void CollisionPool::checkResolveFlags()
{
    // Written whether or not the hull met anything, so that the walk does not turn on which did.
    ForEachLiveHull([](AbstractHull& hull) {
        Particle& particle = *hull.m_pParticle;
        const Vector3& from = hull.m_resolved ? particle.m_lastFreePosition : particle.m_position;
        particle.m_lastFreePosition = Vector3(from.x, from.y, from.z);
    });
}

void CollisionPool::FindSharedParticles(const std::vector<CollisionPool*>& pools, SweepPass& pass)
{
    std::vector<SweepPass::Rider>& riders = pass.riders;
    riders.clear();
    for (CollisionPool* pool : pools) {
        for (SweepEntry& entry : pool->m_sweep) {
            entry.m_shared = false;
            if (entry.m_removed)
                continue;
            riders.push_back({entry.m_pFirst, &entry});
            if (entry.m_pSecond != entry.m_pFirst)
                riders.push_back({entry.m_pSecond, &entry});
        }
    }
    std::sort(riders.begin(), riders.end(), [](const SweepPass::Rider& a, const SweepPass::Rider& b) {
        return std::less<const Particle*>()(a.particle, b.particle);
    });
    for (size_t i = 1; i < riders.size(); ++i) {
        if (riders[i].particle == riders[i - 1].particle)
            riders[i].entry->m_shared = riders[i - 1].entry->m_shared = true;
    }
    for (CollisionPool* pool : pools) {
        for (SweepEntry& entry : pool->m_sweep)
            entry.m_pNode->m_shared = entry.m_shared;
    }
    pass.ridersChanged = false;
}

void CollisionPool::collideWithHeightMap()
{
    HeightMap* map = m_pEngine->GetHeightMap();
    if (!m_heightMap || map == nullptr)
        return;
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (Live(*node))
            CollisionDetector::testHeightMap(*node->m_pHull, *map, InteractionType::eNone);
    }
}

// A hull in this pool is not tested against itself. During a step the list is taken as it
// stands: sorting it then would break the sweep in progress.
bool CollisionPool::collidesWithHull(AbstractHull& hull)
{
    if (!m_pEngine->IsStepping())
        projectPool();
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (Live(*node) && node->m_pHull != &hull && hull.collide(*node->m_pHull).m_hit)
            return true;
    }
    return false;
}

Rectangle CollisionPool::GetBoundingBox() const
{
    Rectangle box{};
    bool first = true;
    for (const ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (!Live(*node))
            continue;
        const Interval x = node->m_pHull->GetProjectionX();
        const Interval y = node->m_pHull->GetProjectionY();
        if (first || x.min < box.x0)
            box.x0 = x.min;
        if (first || y.min < box.y0)
            box.y0 = y.min;
        if (first || box.x1 < x.max)
            box.x1 = x.max;
        if (first || box.y1 < y.max)
            box.y1 = y.max;
        first = false;
    }
    return box;
}

AbstractHull* CollisionPool::Trace(Vector3 from, Vector3 to, Vector3& hit, AbstractHull* ignore)
{
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        AbstractHull* hull = node->m_pHull;
        if (!Live(*node) || hull == ignore || !hull->m_collidable)
            continue;
        if (hull->intersectsRay(from, to, hit))
            return hull;
    }
    hit = to;
    return nullptr;
}

void CollisionPool::Draw(const Vector2& offset)
{
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (Live(*node) && node->m_pHull->m_collidable)
            node->m_pHull->Draw(offset, m_colour);
    }
}

void printList(ProjectedHull* node)
{
    std::printf("BEGIN PRINT LIST\n");
    int count = 0;
    for (; node != nullptr; node = node->m_pNext, ++count) {
        // Addresses are 32-bit words on the tablet.
        const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(node));
        std::printf("node: 0x%" PRIx32 "\nnode max position: %f\n\n", address, static_cast<double>(node->m_maxY.ToFloat()));
    }
    std::printf("total nodes: %d\n", count);
    std::printf("END PRINT LIST\n");
}

}  // namespace dv
