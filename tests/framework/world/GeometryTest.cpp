/*
 * Tests how Geometry turns level text into fixed collision hulls. Init reads one element from a
 * stream and adds hulls to the given pool, owned by the given object. For GeometryFields(0)
 * elements, a four-corner axis-aligned outline becomes a RectangleHull, other filled outlines
 * become PolyHulls centred on their centroids, and two-point lines add nothing. Unload or
 * destruction takes the hulls out of the pool and their particles out of the engine, and
 * ClearStreamEntry skips one element without building it.
 */
#include "framework/world/Geometry.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "formats/LevelTextWriter.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvfmt::GeometryFields;
using Points = std::vector<std::pair<int32_t, int32_t>>;

// The owner the shapes are given.
struct Ground : dv::RTTIBase {
};

class GeometryTest : public ::testing::Test {
protected:
    // Reads one element of the text into the geometry.
    void Read(const std::string& text)
    {
        std::istringstream stream(text);
        // Each Read adds to the same fixture geometry, which keeps the hulls from earlier reads.
        m_geometry.Init(&m_physics.engine, m_pool, stream, &m_ground);
    }

    Ground               m_ground;
    dvtest::PhysicsWorld m_physics;
    // m_physics is declared above this member, so it is built first and the pool can be added to
    // its pool set here.
    dv::CollisionPool*   m_pool = m_physics.pools.AddDefinition("ground", 0, false);
    dvfw::Geometry       m_geometry{8, 8};
};

TEST_F(GeometryTest, AnAxisRectangleFromAHorizontalEdgeBecomesARectangleHull)
{
    // Clockwise from the top left, and the other way round from the bottom right.
    for (const Points& outline : {Points{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, Points{{10, 5}, {0, 5}, {0, 0}, {10, 0}}}) {
        // A geometry local to each pass is destroyed at the end of that pass, which the empty pool
        // after the loop relies on.
        dvfw::Geometry geometry(1, 1);
        std::istringstream stream(GeometryFields(0).Shape(outline).Text());
        geometry.Init(&m_physics.engine, m_pool, stream, &m_ground);
        ASSERT_EQ(geometry.GetHullCount(), 1u);
        auto* hull = dynamic_cast<dv::RectangleHull*>(&geometry.GetHull(0));
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->GetWidth(), Real(10));
        EXPECT_EQ(hull->GetHeight(), Real(5));
        // The hull sits on the rectangle's middle for either winding: (0 + 10) / 2 = 5 and (0 + 5)
        // / 2 = 2.5.
        EXPECT_EQ(hull->getPosition(), Vector3(Real(5), Real(2.5), Real()));
        EXPECT_EQ(hull->m_pOwnerType, &m_ground);
        EXPECT_EQ(hull->m_friction, dv::kRealOne);
        EXPECT_EQ(hull->m_halfDepth, Real(128));
        const dv::Particle& particle = *hull->m_pParticle;
        EXPECT_TRUE(particle.m_fixed);
        EXPECT_EQ(particle.m_mass, Real(127));
        EXPECT_EQ(particle.m_inverseMass, Real::FromRaw(516));
        EXPECT_EQ(m_pool->GetHullCount(), 1u);
    }
    EXPECT_EQ(m_pool->GetHullCount(), 0u);
    EXPECT_TRUE(m_physics.engine.GetParticles().empty());
}

TEST_F(GeometryTest, AnyOtherFilledOutlineBecomesAPolygonOnItsCentroidAndLinesAddNothing)
{
    Read(GeometryFields(0)
             .Shape({{0, 0}, {0, 5}, {10, 5}, {10, 0}})
             .Shape({{0, 0}, {10, 0}})
             .Shape({{0, 0}, {6, 0}, {0, 6}})
             .Text());
    // Three shapes give two hulls, because the two-point line adds none.
    ASSERT_EQ(m_geometry.GetHullCount(), 2u);
    auto* box = dynamic_cast<dv::PolyHull*>(&m_geometry.GetHull(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), Vector3(Real(5), Real(2.5), Real()));
    // Points are stored relative to the centroid: corner (0, 0) minus (5, 2.5) gives (-5, -2.5).
    EXPECT_EQ(box->GetPoints().front(), dv::Vector2(Real(-5), Real(-2.5)));
    EXPECT_TRUE(box->HasNormals());
    // The triangle's centroid is ((0 + 6 + 0) / 3, (0 + 0 + 6) / 3) = (2, 2).
    EXPECT_EQ(m_geometry.GetHull(1).getPosition(), Vector3(Real(2), Real(2), Real()));
    EXPECT_EQ(m_pool->GetHullCount(), 2u);

    Read(GeometryFields(1, 3).Shape({{0, 0}, {10, 0}, {10, 10}}).Text());
    Read(GeometryFields(2).Shape({{0, 0}, {10, 0}, {10, 10}}).Text());
    // Neither the GeometryFields(1, 3) element nor the GeometryFields(2) element adds a hull.
    EXPECT_EQ(m_geometry.GetHullCount(), 2u);

    // Unload empties both the geometry's own list and the shared pool.
    m_geometry.Unload();
    EXPECT_EQ(m_geometry.GetHullCount(), 0u);
    EXPECT_EQ(m_pool->GetHullCount(), 0u);
}

TEST_F(GeometryTest, TextThatEndsEarlyKeepsTheShapesReadWholeAndClearingSkipsExactlyOneElement)
{
    // The text after the whole rectangle ends part-way through another entry, yet the rectangle
    // that was read whole still gives its hull.
    Read(GeometryFields(0).Shape({{0, 0}, {10, 0}, {10, 5}, {0, 5}}).Text() + "\n4 0 0 10 0 10");
    EXPECT_EQ(m_geometry.GetHullCount(), 1u);

    std::istringstream stream(GeometryFields(1, 2).Shape({{0, 0}, {4, 4}}).Text() + "\n77");
    // ClearStreamEntry consumes the whole two-point element, so the next read yields the 77
    // written after it.
    dvfw::Geometry::ClearStreamEntry(stream);
    int next = 0;
    EXPECT_TRUE(stream >> next);
    EXPECT_EQ(next, 77);
}

}  // namespace
