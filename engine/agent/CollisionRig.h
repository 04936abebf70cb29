#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>
#include <memory>

namespace dv {

class AnimInfo;
class CollisionPool;
class RTTIBase;

// Up to ten rectangle hulls that follow rectangles drawn into a sprite: a rig named "Hit" reads
// the rectangle series "Hit0", "Hit1" ... of the current frame, and each update places and sizes
// hull i on series i. The series are counted once, at Initialize, from "<name>0" up to the first
// digit no sequence of the data has ("Hit0", "Hit1" and "Hit3" give two hulls). Contacts on any
// hull reach one callback with the hull's index.
//
// The hulls follow the sprite only when the owner calls UpdateRig (or Enable); a hull whose
// series has no rectangle in the frame is not collidable. All storage is made at Initialize.
class CollisionRig {
public:
    using Callback = void (*)(void* userData, int index, const CollisionInfo& info);

    CollisionRig() = default;
    // Takes the hulls out of the pool they were added to.
    virtual ~CollisionRig();
    CollisionRig(const CollisionRig&) = delete;
    CollisionRig& operator=(const CollisionRig&) = delete;

    // Set-up: counts and builds the hulls, adds them to the pool when one is given (not collidable
    // until the first update) and enables the rig. The sprite must outlive the rig; owner is
    // the hulls' owner. A second call starts over.
    void Initialize(AnimInfo* info, const char* name, CollisionPool* pool, Callback callback, void* userData,
                    RTTIBase* owner);

    // Following
    // When not enabled: enables and updates at once. When enabled: nothing.
    void Enable(Real z, Real depth);
    // Makes every hull not collidable; the hulls stay in their pool.
    void Disable();
    bool IsEnabled() const { return m_enabled; }
    // Places every hull on its rectangle of the current frame, at z, with the given depth.
    void UpdateRig(Real z, Real depth);

    // Hulls, all at once
    void SetHullsCollidable(bool collidable);
    void SetHullsCollidableWithSameRTTI(bool collide);
    void SetParticlesFixed(bool fixed);

    // Queries: indices must be below GetHullCount(); nothing checks them.
    int GetHullCount() const { return m_hullCount; }
    RectangleHull& GetHullAtIndex(int index) { return m_pElements[index].hull; }
    // The last rectangle placed, and its size.
    Vector2 GetRigWidthHeight(unsigned char index) const;
    const Rectangle& GetRigExtents(unsigned char index) const { return m_pExtents[index]; }
    // The largest width and height over the hulls; (0, 0) without hulls.
    Vector2 GetMaxWidthHeight() const;
    // The rectangle around every hull's last rectangle; all 0 without hulls.
    Rectangle GetMaxExtents() const;

    // Contacts: the callback hears of each contact on one of the hulls, with its index.
    void OnCollision(const CollisionInfo& info);

private:
    struct Element {
        Particle      particle;
        RectangleHull hull;
        uint32_t      series = 0;
    };

    void Release();

    bool                         m_enabled = false;
    AnimInfo*                    m_pAnimInfo = nullptr;  // not owned
    int                          m_hullCount = 0;
    std::unique_ptr<Element[]>   m_pElements;  // never reallocated: the hulls point at the particles
    CollisionPool*               m_pPool = nullptr;  // not owned
    void*                        m_pUserData = nullptr;
    Callback                     m_callback = nullptr;
    CollisionNotifier            m_notifier{nullptr, nullptr, nullptr};  // shared by every hull
    std::unique_ptr<Real[]>      m_pWidths;
    std::unique_ptr<Real[]>      m_pHeights;
    std::unique_ptr<Rectangle[]> m_pExtents;
    bool                         m_initialised = false;
};

}  // namespace dv
