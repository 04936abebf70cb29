#include "engine/physics/CollisionPool.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

#include <cinttypes>
#include <cstdio>

namespace dv {

namespace {

using InteractionType::eInteractionType;

constexpr Real kHeadMinX = Real::FromRaw(static_cast<int32_t>(0x83000000));  // -32000.0

bool StartsBefore(const ProjectedHull& a, const ProjectedHull& b) { return a.m_minX < b.m_minX; }
bool ReachesLower(const ProjectedHull& a, const ProjectedHull& b) { return b.m_maxY < a.m_maxY; }

// Stable insertion sort of the list after head: each node moves back past every earlier node it
// must precede. Nearly sorted lists, as the sweep lists are from one iteration to the next, cost
// close to one pass.
void InsertionSort(ProjectedHull& head, bool (*precedes)(const ProjectedHull&, const ProjectedHull&))
{
    ProjectedHull* node = head.m_pNext != nullptr ? head.m_pNext->m_pNext : nullptr;
    while (node != nullptr) {
        ProjectedHull* next = node->m_pNext;
        ProjectedHull* previous = node->m_pPrev;
        if (previous != &head && precedes(*node, *previous)) {
            previous->m_pNext = next;
            if (next != nullptr)
                next->m_pPrev = previous;
            ProjectedHull* after = previous->m_pPrev;
            while (after != &head && precedes(*node, *after))
                after = after->m_pPrev;
            node->m_pNext = after->m_pNext;
            node->m_pPrev = after;
            after->m_pNext->m_pPrev = node;
            after->m_pNext = node;
        }
        node = next;
    }
}

// Takes the node out of its list; it keeps its own links, so the list can be restored.
void Unlink(ProjectedHull& node)
{
    node.m_pPrev->m_pNext = node.m_pNext;
    if (node.m_pNext != nullptr)
        node.m_pNext->m_pPrev = node.m_pPrev;
}

void RestoreSaved(ProjectedHull& head)
{
    for (ProjectedHull* node = &head; node != nullptr; node = node->m_pNext) {
        node->m_pNext = node->m_pSavedNext;
        node->m_pPrev = node->m_pSavedPrev;
    }
}

// A node whose hull was removed during this step takes part in nothing: its owner may already
// have deleted the hull.
bool Live(const ProjectedHull& node) { return !node.m_remove; }

// Takes the hull's y interval as it is now, and where its particle stands.
void See(ProjectedHull& node, Interval y)
{
    const Vector3& at = node.m_pHull->m_pParticle->m_position;
    node.m_seenMinY = y.min;
    node.m_seenMaxY = y.max;
    node.m_seenX = at.x;
    node.m_seenY = at.y;
}

// The hull's y interval now: the one last taken holds while its particle stands where it stood
// then and its shape has not changed; a hull that a contact has moved is projected afresh.
Interval CurrentY(ProjectedHull& node)
{
    const AbstractHull& hull = *node.m_pHull;
    const Vector3& at = hull.m_pParticle->m_position;
    if (hull.m_projectionDirty || at.x != node.m_seenX || at.y != node.m_seenY)
        See(node, hull.GetProjectionY());
    return Interval{node.m_seenMinY, node.m_seenMaxY};
}

// Whether the detector would take the pair on to its shape test: both hulls collidable and their
// y intervals overlapping (touching counts as apart, as in its interval test). A pair it would
// turn away at once is not handed to it.
bool MayMeet(ProjectedHull& a, ProjectedHull& b)
{
    if (!a.m_pHull->m_collidable || !b.m_pHull->m_collidable)
        return false;
    const Interval ya = CurrentY(a);
    const Interval yb = CurrentY(b);
    return ya.min < yb.max && yb.min < ya.max;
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
    See(*node, y);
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
        if (node->m_pHull == hull && !node->m_remove)
            node->m_remove = marked = true;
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

void CollisionPool::LinkFirst(ProjectedHull* node)
{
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

void CollisionPool::projectPool()
{
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (!Live(*node))
            continue;
        AbstractHull& hull = *node->m_pHull;
        hull.update();
        if ((hull.m_pParticle->m_moved || hull.m_projectionDirty) && hull.m_collidable) {
            const Interval x = hull.GetProjectionX();
            const Interval y = hull.GetProjectionY();
            node->m_minX = x.min;
            node->m_maxX = x.max;
            node->m_minY = y.min;
            node->m_maxY = y.max;
            See(*node, y);
            hull.m_projectionDirty = false;
        }
    }
    SortByMinX();
    for (ProjectedHull* node = &m_head; node != nullptr; node = node->m_pNext) {
        node->m_pSavedNext = node->m_pNext;
        node->m_pSavedPrev = node->m_pPrev;
    }
}

void CollisionPool::SortByMinX() { InsertionSort(m_head, StartsBefore); }

void CollisionPool::collide()
{
    for (size_t i = 0; i < m_partners.size(); ++i) {
        if (m_partners[i] == this)
            collideWithSelf(m_interactions[i]);
        else
            collideWithOtherPool(*m_partners[i], m_interactions[i]);
    }
}

// Each pair overlapping in x is met once, from its node that comes first in the list.
void CollisionPool::collideWithSelf(eInteractionType type)
{
    if (type == InteractionType::eNone)
        return;
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        if (!Live(*a))
            continue;
        if (m_ySort) {
            ProjectedHull* first = a->m_pNext;
            if (first == nullptr || a->m_maxX < first->m_minX)
                continue;
            ProjectedHull* end = first;
            while (end->m_pNext != nullptr && end->m_pNext->m_minX <= a->m_maxX)
                end = end->m_pNext;
            YSortandCollide(a, first, end, *this, *this, type);
            continue;
        }
        for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_minX <= a->m_maxX && Live(*a); b = b->m_pNext) {
            if (Live(*b) && MayMeet(*a, *b))
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, *this, *this, type);
        }
    }
}

// The other list loses, for good within this sweep, the nodes that end before the current node
// starts: the nodes of this list only start further right. It is restored afterwards.
void CollisionPool::collideWithOtherPool(CollisionPool& other, eInteractionType type)
{
    if (&other == this) {
        collideWithSelf(type);
        return;
    }
    if (type == InteractionType::eNone || m_hullCount == 0 || other.m_hullCount == 0)
        return;
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        if (!Live(*a))
            continue;
        ProjectedHull* end = nullptr;
        for (ProjectedHull* b = other.m_head.m_pNext; b != nullptr && Live(*a);) {
            ProjectedHull* next = b->m_pNext;
            if (a->m_maxX < b->m_minX)
                break;
            if (b->m_maxX < a->m_minX)
                Unlink(*b);
            else if (other.m_ySort)
                end = b;
            else if (Live(*b) && MayMeet(*a, *b))
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, *this, other, type);
            b = next;
        }
        if (end != nullptr)
            YSortandCollide(a, other.m_head.m_pNext, end, *this, other, type);
    }
    RestoreSaved(other.m_head);
}

void CollisionPool::YSortandCollide(ProjectedHull* ref, ProjectedHull* first, ProjectedHull* end, CollisionPool& poolA,
                                    CollisionPool& poolB, eInteractionType type)
{
    if (ref == end || first == nullptr || end == nullptr)
        return;
    for (ProjectedHull* node = first;; node = node->m_pNext) {
        node->m_pYSavedNext = node->m_pNext;
        node->m_pYSavedPrev = node->m_pPrev;
        if (node == end)
            break;
    }
    ProjectedHull head;
    head.m_pNext = first;
    first->m_pPrev = &head;
    end->m_pNext = nullptr;
    InsertionSort(head, ReachesLower);

    for (ProjectedHull* node = head.m_pNext; node != nullptr && Live(*ref); node = node->m_pNext) {
        if (node->m_maxY < ref->m_minY)
            break;
        if (node->m_minY <= ref->m_maxY && Live(*node) && MayMeet(*ref, *node))
            TestPair(*ref, *node, poolA, poolB, type);
    }

    for (ProjectedHull* node = first;;) {
        ProjectedHull* next = node->m_pYSavedNext;
        node->m_pNext = node->m_pYSavedNext;
        node->m_pPrev = node->m_pYSavedPrev;
        if (node == end)
            break;
        node = next;
    }
}

// Of the two particles, the lower one on screen (ref's on a tie) is fixed for this contact when
// its pool sorts by y, and given back its own flag afterwards.
void CollisionPool::TestPair(ProjectedHull& ref, ProjectedHull& node, CollisionPool& poolA, CollisionPool& poolB,
                             eInteractionType type)
{
    Particle& a = *ref.m_pHull->m_pParticle;
    Particle& b = *node.m_pHull->m_pParticle;
    const bool lowerIsB = a.m_position.y < b.m_position.y;
    Particle& lower = lowerIsB ? b : a;
    const bool pinned = lowerIsB ? poolB.m_ySort : poolA.m_ySort;
    const uint8_t wasFixed = lower.m_fixed;
    if (pinned)
        lower.m_fixed = true;
    CollisionDetector::test(*ref.m_pHull, *node.m_pHull, poolA, poolB, type);
    if (pinned)
        lower.m_fixed = wasFixed;
}

void CollisionPool::clearResolveFlags()
{
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (Live(*node))
            node->m_pHull->m_resolved = false;
    }
}

void CollisionPool::checkResolveFlags()
{
    for (ProjectedHull* node = m_head.m_pNext; node != nullptr; node = node->m_pNext) {
        if (!Live(*node) || node->m_pHull->m_resolved)
            continue;
        Particle& particle = *node->m_pHull->m_pParticle;
        particle.m_lastFreePosition = particle.m_position;
    }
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
