/*
 * Builds a set of rectangle hulls, each on its own particle, from the rectangle series named by a
 * base name followed by the digits 0, 1, 2 and so on that the sprite's tile data carries.
 * Initialize counts the consecutive series, adds one hull per series to the collision pool and
 * links every hull to one shared notifier. UpdateRig then moves and sizes each hull to its series
 * in the current frame, while Release, also run by Initialize and the destructor, takes the hulls
 * out of the pool and frees the arrays. A contact on any hull arrives at OnCollision, which passes
 * the hull's index and the user data to the callback.
 */
#include "engine/agent/CollisionRig.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/physics/CollisionPool.h"

#include <algorithm>

namespace dv {

namespace {

// Suffixes run from '0' to '9', one character each.
constexpr int kMaxHulls = 10;

bool AnySequenceHasRect(const TileAnimData& data, uint32_t series)
{
    // True when any sequence carries the series, not only the current one.
    for (uint32_t sequence = 0; sequence < data.GetNumSequences(); ++sequence) {
        if (data.GetRectSeries(static_cast<uint16_t>(sequence), series) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

CollisionRig::~CollisionRig() { Release(); }

void CollisionRig::Release()
{
    // Hulls leave the pool only while a pool is set; each is removed before the arrays that hold
    // it are freed.
    if (m_pPool != nullptr) {
        for (int i = 0; i < m_hullCount; ++i)
            m_pPool->removeHull(&m_pElements[i].hull);
    }
    m_pPool = nullptr;
    m_hullCount = 0;
    m_pElements.reset();
    m_pWidths.reset();
    m_pHeights.reset();
    m_pExtents.reset();
    m_initialised = false;
}

void CollisionRig::Initialize(AnimInfo* info, const char* name, CollisionPool* pool, Callback callback,
                              void* userData, RTTIBase* owner)
{
    // Release runs first, so a second Initialize takes the old hulls out of the old pool before
    // their arrays go.
    Release();
    m_callback = callback;
    m_pUserData = userData;
    m_pAnimInfo = info;
    m_pPool = pool;
    m_notifier = {this, &HullCallback<CollisionRig, &CollisionRig::OnCollision>, nullptr};
    // The rig is left enabled: Enable does nothing until a Disable, and the hulls become
    // collidable only in UpdateRig.
    m_enabled = true;

    const uint32_t nameHash = HashString(name);
    const TileAnimData* data = info != nullptr ? info->GetTileAnimData() : nullptr;
    int count = 0;
    // Counting stops at the first missing suffix: if series 0 and 1 exist but 2 does not, the
    // count is 2 even when series 3 exists. Without data the count is 0.
    while (data != nullptr && count < kMaxHulls && AnySequenceHasRect(*data, HashAppend(nameHash, char('0' + count))))
        ++count;

    m_hullCount = count;
    // A count of 0 gives empty arrays; every loop then skips, and both GetMax calls return empty
    // values.
    m_pElements.reset(new Element[count]);
    // Value-initialised, so sizes and extents read as zero until UpdateRig records a frame.
    m_pWidths.reset(new Real[count]());
    m_pHeights.reset(new Real[count]());
    m_pExtents.reset(new Rectangle[count]());
    for (int i = 0; i < count; ++i) {
        Element& element = m_pElements[i];
        element.particle = Particle();
        // A zero-sized hull over its own particle, with the owner passed to each hull.
        element.hull.Initialize(&element.particle, Real(), Real(), Real(), Real(), nullptr, owner, kRealOne);
        // Every hull starts its chain at the one shared node, whose successor stays null.
        element.hull.m_pNotifiers = &m_notifier;
        element.series = HashAppend(nameHash, char('0' + i));
        if (m_pPool != nullptr)
            m_pPool->addHull(&element.hull);
        // The hull is in the pool but out of contacts until UpdateRig finds a rectangle for it.
        element.hull.m_collidable = false;
    }
    m_initialised = true;
}

void CollisionRig::Enable(Real z, Real depth)
{
    if (m_enabled)
        return;
    m_enabled = true;
    UpdateRig(z, depth);
}

void CollisionRig::Disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    for (int i = 0; i < m_hullCount; ++i)
        m_pElements[i].hull.m_collidable = false;
}

void CollisionRig::UpdateRig(Real z, Real depth)
{
    if (!m_enabled || m_pAnimInfo == nullptr)
        return;
    for (int i = 0; i < m_hullCount; ++i) {
        Element& element = m_pElements[i];
        const Rectangle r = m_pAnimInfo->GetRect(element.series, -1, AnimFile::kCurrentSequence);
        RectangleHull& hull = element.hull;
        // An all-zero rectangle takes the hull out of contacts for this frame; its particle stays
        // put, and the recorded size and extent keep their last values.
        if (r.x0 == Real() && r.y0 == Real() && r.x1 == Real() && r.y1 == Real()) {
            hull.m_collidable = false;
            continue;
        }
        Particle& particle = element.particle;
        // Example: a rectangle from (10, 20) to (30, 60) with z 5 and depth 8 gives the centre
        // (20, 40, 5), a half depth of 4, width 20 and height 40.
        const Vector3 centre(Half(r.x0 + r.x1), Half(r.y0 + r.y1), z);
        if (centre != particle.m_position)
            particle.m_moved = true;
        // Shifted together with the position, so the jump to the new centre adds no velocity.
        particle.m_previousPosition += centre - particle.m_position;
        particle.m_position = centre;

        hull.m_halfDepth = Half(depth);
        hull.SetCollidable(true);
        // A bounding box: right >= left and bottom >= top, so either halving gives the same.
        hull.SetWidth(r.x1 - r.x0);
        hull.SetHeight(r.y1 - r.y0);
        m_pExtents[i] = r;
        m_pWidths[i] = r.x1 - r.x0;
        m_pHeights[i] = r.y1 - r.y0;
    }
}

void CollisionRig::SetHullsCollidable(bool collidable)
{
    for (int i = 0; i < m_hullCount; ++i)
        m_pElements[i].hull.SetCollidable(collidable);
}

void CollisionRig::SetHullsCollidableWithSameRTTI(bool collide)
{
    for (int i = 0; i < m_hullCount; ++i)
        m_pElements[i].hull.m_collideWithSameOwner = collide;
}

void CollisionRig::SetParticlesFixed(bool fixed)
{
    for (int i = 0; i < m_hullCount; ++i)
        m_pElements[i].particle.m_fixed = fixed;
}

// The index must be below the hull count; nothing here checks it.
Vector2 CollisionRig::GetRigWidthHeight(unsigned char index) const { return Vector2(m_pWidths[index], m_pHeights[index]); }

Vector2 CollisionRig::GetMaxWidthHeight() const
{
    if (m_hullCount == 0)
        return Vector2();
    Vector2 most = GetRigWidthHeight(0);
    for (int i = 1; i < m_hullCount; ++i) {
        most.x = std::max(most.x, m_pWidths[i]);
        most.y = std::max(most.y, m_pHeights[i]);
    }
    return most;
}

Rectangle CollisionRig::GetMaxExtents() const
{
    if (m_hullCount == 0)
        return Rectangle{};
    // Example: extents (0, 0)-(10, 10) and (5, -5)-(20, 8) give (0, -5)-(20, 10); a hull never
    // sized contributes its zero rectangle, which pulls the result toward the origin.
    Rectangle around = m_pExtents[0];
    for (int i = 1; i < m_hullCount; ++i) {
        const Rectangle& r = m_pExtents[i];
        around.x0 = std::min(around.x0, r.x0);
        around.y0 = std::min(around.y0, r.y0);
        around.x1 = std::max(around.x1, r.x1);
        around.y1 = std::max(around.y1, r.y1);
    }
    return around;
}

void CollisionRig::OnCollision(const CollisionInfo& info)
{
    if (m_callback == nullptr)
        return;
    for (int i = 0; i < m_hullCount; ++i) {
        // The index handed over is the hull's place in the rig; a contact whose own hull is not
        // one of the rig's calls nothing.
        if (&m_pElements[i].hull == info.m_pSelf)
            m_callback(m_pUserData, i, info);
    }
}

}  // namespace dv
