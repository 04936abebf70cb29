/*
 * Records, for each physics step, which sides of a character's body hull made contact and whether
 * an edge feeler hull touched anything. Both hulls report collisions back into this object through
 * notifiers bound by HullCallback. The constructor and Initialize register them, and Detach
 * removes them, so re-initialising leaves no stale notifier. ClearData resets the flags, contacts
 * only set them, and Update works out which side the feeler lies on.
 */
#include "framework/world/SurfaceDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/RectangleHull.h"

namespace dvfw {

SurfaceDetector::SurfaceDetector(dv::RectangleHull* body, dv::RectangleHull* edge)
    : m_bodyNotifier{this, &dv::HullCallback<SurfaceDetector, &SurfaceDetector::OnCollision>,
                     nullptr},
      m_edgeNotifier{this, &dv::HullCallback<SurfaceDetector, &SurfaceDetector::OnEdgeCollision>,
                     nullptr}
{
    Initialize(body, edge);
}

SurfaceDetector::~SurfaceDetector() { Detach(); }

void SurfaceDetector::Initialize(dv::RectangleHull* body, dv::RectangleHull* edge)
{
    // Detaches from the old hulls before storing the new ones; otherwise they would keep calling
    // back here.
    Detach();
    m_pBody = body;
    m_pEdge = edge;
    if (m_pBody != nullptr)
        m_pBody->AddNotifier(&m_bodyNotifier);
    if (m_pEdge != nullptr)
        m_pEdge->AddNotifier(&m_edgeNotifier);
}

void SurfaceDetector::Detach()
{
    if (m_pBody != nullptr)
        m_pBody->RemoveNotifier(&m_bodyNotifier);
    if (m_pEdge != nullptr)
        m_pEdge->RemoveNotifier(&m_edgeNotifier);
}

void SurfaceDetector::ClearData()
{
    m_touchedAbove = m_touchedBelow = m_touchedLeft = m_touchedRight = false;
    m_edgeOnLeft = m_edgeOnRight = false;
    m_edgeClear = true;
}

void SurfaceDetector::Update(uint32_t /*ms*/)
{
    if (m_pBody == nullptr || m_pEdge == nullptr)
        return;
    // Body x 50 and edge x 40 put the edge on the left; equal x counts as right.
    m_edgeOnLeft = m_pBody->getPosition().x - m_pEdge->getPosition().x > dv::Real();
    m_edgeOnRight = !m_edgeOnLeft;
}

void SurfaceDetector::OnCollision(const dv::CollisionInfo& info)
{
    const dv::Vector3& n = info.m_normal;
    // Each axis sets at most one flag per contact, and a zero component sets none, so a diagonal
    // normal sets one side flag and one vertical flag.
    if (n.x > dv::Real())
        m_touchedRight = true;
    else if (n.x < dv::Real())
        m_touchedLeft = true;
    if (n.y > dv::Real())
        m_touchedBelow = true;
    else if (n.y < dv::Real())
        m_touchedAbove = true;
}

// Any contact of the feeler counts, whatever its normal.
void SurfaceDetector::OnEdgeCollision(const dv::CollisionInfo& /*info*/) { m_edgeClear = false; }

}  // namespace dvfw
