#pragma once

#include "engine/physics/AbstractHull.h"

#include <cstdint>

namespace dv {
class RectangleHull;
struct CollisionInfo;
}  // namespace dv

namespace dvfw {

// On which sides a character's body touches something, and whether an edge feeler placed ahead
// of it stands over empty space. It listens to the contacts of both hulls (normals point from the
// character's hull toward what it touches, y down); the owner calls ClearData before each physics
// step and Update after it. The hulls are not owned and must outlive the detector.
class SurfaceDetector {
public:
    // Either hull may be null (left out until Initialize).
    SurfaceDetector(dv::RectangleHull* body, dv::RectangleHull* edge);
    // Takes its notifiers off both hulls.
    ~SurfaceDetector();
    SurfaceDetector(const SurfaceDetector&) = delete;
    SurfaceDetector& operator=(const SurfaceDetector&) = delete;

    // Set-up: listens to these hulls from now on (the edge may be null), and no longer to the
    // ones held before.
    void Initialize(dv::RectangleHull* body, dv::RectangleHull* edge);

    // Frame
    // Every flag false except edge-clear.
    void ClearData();
    // Which side the edge feeler is on; nothing unless both hulls exist.
    void Update(uint32_t ms);

    // Contacts: flags are only ever set here.
    void OnCollision(const dv::CollisionInfo& info);
    void OnEdgeCollision(const dv::CollisionInfo& info);

    // Queries
    dv::RectangleHull* GetBodyHull() const { return m_pBody; }
    dv::RectangleHull* GetEdgeHull() const { return m_pEdge; }
    bool IsTouchingAbove() const { return m_touchedAbove; }
    bool IsTouchingBelow() const { return m_touchedBelow; }
    bool IsTouchingLeft() const { return m_touchedLeft; }
    bool IsTouchingRight() const { return m_touchedRight; }
    bool IsEdgeClear() const { return m_edgeClear; }
    bool IsEdgeOnLeft() const { return m_edgeOnLeft; }
    bool IsEdgeOnRight() const { return m_edgeOnRight; }

private:
    void Detach();

    dv::RectangleHull*    m_pBody = nullptr;
    dv::RectangleHull*    m_pEdge = nullptr;
    dv::CollisionNotifier m_bodyNotifier;
    dv::CollisionNotifier m_edgeNotifier;
    bool                  m_touchedAbove = false;
    bool                  m_touchedBelow = false;
    bool                  m_touchedLeft = false;
    bool                  m_touchedRight = false;
    bool                  m_edgeClear = true;
    bool                  m_edgeOnLeft = false;
    bool                  m_edgeOnRight = false;
};

}  // namespace dvfw
