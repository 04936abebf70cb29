/*
 * Renders physics debug output through the debug overlay onto a captured test screen and checks
 * pixels. The fixture turns on the cheat switch and creates the overlay in SetUp, and TearDown
 * removes both in reverse order. DrawOverlay clears the screen, lets the overlay draw what was
 * queued and captures the frame. The engine's Draw is expected to queue hull outlines in their
 * pool's colour and constraints in green, and these show for one overlay frame only. Whether the
 * engine draws at all depends on the cheat switch, its own debug switch and a setting.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/core/Settings.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/StickConstraint.h"
#include "tablet/System.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;
using dvtest::Frame;
using dvtest::ParticleAt;
using namespace dvtest::palette;

// Colour given to the test pool; the hull is expected to show as kRed.
constexpr uint32_t kRedPool = 0xff0000ff;

// A physics world drawing onto the debug overlay of the screen manager's display, with the
// developer switch on so that the engine draws at all. No camera: the overlay draws in pixels.
class PhysicsDebugDrawTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Kro::CSystem::SetCheatsEnabled(true);
        dv::DebugOverlay::Create();
        ASSERT_NE(dv::DebugOverlay::sm_pInstance, nullptr);
        // These ASSERTs stop the test if the overlay was not created or a camera is already
        // current.
        ASSERT_EQ(dv::Camera::s_pCurrentCamera, nullptr);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the overlay and system state go before the screen.
        dv::DebugOverlay::Destroy();
        Kro::CSystem::Reset();
        ScreenFixture::TearDown();
    }

    // One overlay frame over the screen cleared to transparent black.
    Frame DrawOverlay()
    {
        // Clearing colour to zero makes kClear the expected value wherever nothing drew.
        glClearColorx(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        dv::DebugOverlay::sm_pInstance->Draw();
        return Capture();
    }

    dvtest::PhysicsWorld m_world;
};

}  // namespace

// The box is 40 by 20 around (100.5,60.5), so its outline crosses pixels 80 and 120 in x and 50
// and 70 in y, while the centre pixel stays clear because only the outline is drawn.
TEST_F(PhysicsDebugDrawTest, HullsAndSticksShowForTheOneOverlayFrameAfterTheEngineDraws)
{
    // Half-pixel coordinates put every edge through pixel centres.
    std::unique_ptr<dvtest::Solid> box = dvtest::MakeRectangle(Real(100.5), Real(60.5), 40, 20);
    dv::CollisionPool* pool = m_world.pools.AddDefinition("Boxes", kRedPool, false);
    ASSERT_TRUE(pool->addHull(box->hull.get()));
    dv::Particle top = ParticleAt(Real(150.5), Real(20.5));
    dv::Particle bottom = ParticleAt(Real(150.5), Real(100.5));
    dv::StickConstraint stick(top, bottom);
    m_world.engine.AddConstraint(&stick);
    m_world.engine.ProcessAllocation();
    m_world.engine.SetDrawDebug(true);

    m_world.engine.Draw();
    const Frame drawn = DrawOverlay();
    // The hull in its pool's colour, the stick in the engine's constraint green.
    EXPECT_EQ(drawn.At(100, 50), kRed);
    EXPECT_EQ(drawn.At(100, 70), kRed);
    EXPECT_EQ(drawn.At(80, 60), kRed);
    EXPECT_EQ(drawn.At(120, 60), kRed);
    EXPECT_EQ(drawn.At(100, 60), kClear);
    // The stick runs from y 20.5 to 100.5 at x 150.5; the checked block lies inside that span.
    EXPECT_TRUE(drawn.IsFilled(150, 30, 151, 90, kGreen));

    // A second overlay frame with no new engine Draw shows neither colour.
    const Frame next = DrawOverlay();
    EXPECT_EQ(next.Count(kRed), 0);
    EXPECT_EQ(next.Count(kGreen), 0);
}

TEST_F(PhysicsDebugDrawTest, WithoutAnOverlayNothingIsQueued)
{
    // With the overlay destroyed, Line and Point calls must be dropped rather than held for a
    // later overlay.
    dv::DebugOverlay::Destroy();
    dv::PhysicsDebugDraw::Line(Vector3(0, 0, 0), Vector3(10, 10, 0), kRedPool);
    dv::PhysicsDebugDraw::Point(Vector3(5, 5, 0), kRedPool);

    dv::DebugOverlay::Create();
    EXPECT_TRUE(dv::DebugOverlay::sm_pInstance->GetLines().empty());
    EXPECT_TRUE(dv::DebugOverlay::sm_pInstance->GetPoints().empty());
}

TEST_F(PhysicsDebugDrawTest, TheEngineDrawsOnlyWithTheCheatSwitchAndItsOwnSwitchOrTheSetting)
{
    enum Call { kPlain, kWithOffset };
    struct Case {
        bool cheats;
        bool drawDebug;
        bool setting;  // "Draw Physics"
        Call call;
        bool drawn;
    };
    // With cheats off nothing draws; with cheats on, Draw() follows the engine's switch alone,
    // while Draw(offset) draws if either the switch or the setting is on.
    const Case kCases[] = {
        {false, true, true, kPlain, false},
        {false, true, true, kWithOffset, false},
        {true, false, false, kPlain, false},
        {true, false, true, kPlain, false},  // the setting serves Draw(offset) only
        {true, true, false, kPlain, true},
        {true, false, false, kWithOffset, false},
        {true, false, true, kWithOffset, true},
        {true, true, false, kWithOffset, true},
    };
    std::unique_ptr<dvtest::Solid> box = dvtest::MakeRectangle(Real(100.5), Real(60.5), 40, 20);
    dv::CollisionPool* pool = m_world.pools.AddDefinition("Boxes", kRedPool, false);
    ASSERT_TRUE(pool->addHull(box->hull.get()));
    m_world.engine.ProcessAllocation();
    dv::Settings::Create();
    // Registered with default false before the loop sets it per case; Settings is destroyed at the
    // end so it does not outlast the test.
    dv::Settings::s_pSettings->RegisterBool("Draw Physics", false, "2.Debug", nullptr);
    for (const Case& c : kCases) {
        Kro::CSystem::SetCheatsEnabled(c.cheats);
        m_world.engine.SetDrawDebug(c.drawDebug);
        dv::Settings::s_pSettings->SetBoolValue("Draw Physics", c.setting);
        dv::Vector2 offset;
        if (c.call == kPlain)
            m_world.engine.Draw();
        else
            m_world.engine.Draw(offset);
        // Each DrawOverlay also empties the overlay's queue, so no case sees shapes queued by the
        // one before.
        EXPECT_EQ(DrawOverlay().Count(kRed) > 0, c.drawn)
            << "cheats " << c.cheats << ", switch " << c.drawDebug << ", setting " << c.setting
            << ", call " << c.call;
    }
    dv::Settings::Destroy();
}
