/*
 * Tests the camera-facing sprite that wraps a tile animation. DetermineSequenceAngle and
 * NormalizeProject turn a view direction into yaw and pitch angles read from tables.
 * TileAnimation3D uses those angles to pick a sequence named by base name and angles, to turn its
 * animation toward the camera, and to draw it. The fixture builds a red animation with one
 * sequence per view, attaches it with Initialize and then installs the tables. Look places and
 * attaches the camera, after which SetSequence, Update and CalculateYawAndPitch follow the view.
 */
#include "engine/model/TileAnimation3D.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/model/Camera3D.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using dv::AngleTableEntry;
using dv::Real;
using dv::TileAnimation3D;
using dv::Vector3;
using dvfmt::AnimWriter;
using dvtest::V;

namespace {

using namespace dvtest::palette;

// Each row pairs a value to be reached with the angle it gives; the cases below show the rows
// tried in order.
const AngleTableEntry kYawTable[] = {{Real(0.7), Real(0)}, {Real(0), Real(45)}, {Real(-2), Real(90)}};
const AngleTableEntry kPitchTable[] = {{Real(), Real(-30)}, {Real(), Real(0)}, {Real(), Real(30)}, {Real(), Real(60)}};

// A name joins base, yaw and pitch with an x, and an underscore stands for a minus sign; e.g.
// walk_45x_30 is yaw -45 and pitch -30.
const char* const kSequences[] = {"walk0x0",  "walk45x0",  "walk_45x0",  "walk90x0",   "walk0x30",
                                  "walk0x_30", "walk0x60", "walk_45x_30"};

TEST(SequenceAngleTest, TheFirstRowReachedGivesTheAngleSignedBySide)
{
    struct Case {
        Vector3 v;
        int32_t angle;
    };
    const Vector3 reference = V(0, 0, -1);
    // Facing the reference (0, 0, -1) reaches row 0 and gives 0. (1, 0, 0) and (-1, 0, 0) reach
    // row 1 and give -45 and 45 with side 1. The opposite direction reaches only row 2 and gives
    // 90.
    const Case kCases[] = {{V(0, 0, -1), 0}, {V(1, 0, 0), -45}, {V(-1, 0, 0), 45}, {V(0, 0, 1), 90}};
    for (const Case& c : kCases) {
        EXPECT_EQ(dv::DetermineSequenceAngle(c.v, reference, 1, kYawTable, 3), c.angle) << c.v.x.ToFloat();
        // Without a component to tell the side by, the angle is never negated.
        EXPECT_EQ(dv::DetermineSequenceAngle(c.v, reference, -1, kYawTable, 3), c.angle < 0 ? -c.angle : c.angle);
    }
    // With two rows the opposite direction reaches neither and the result is 0; an empty table
    // gives 0 too.
    EXPECT_EQ(dv::DetermineSequenceAngle(V(0, 0, 1), reference, 1, kYawTable, 2), 0);
    EXPECT_EQ(dv::DetermineSequenceAngle(V(0, 0, 1), reference, 1, kYawTable, 0), 0);
    EXPECT_EQ(dv::DetermineSequenceAngle(V(0, 0, 1), reference, 1, dv::SimpleAngleTableEntry, 1), 0);
}

TEST(SequenceAngleTest, NormalizeProjectFlattensOneAxisAndScalesToUnitLength)
{
    // Flattening axis 1 gives (3, 0, 4), whose length is 5, so the unit result is (0.6, 0, 0.8).
    const Vector3 flat = dv::NormalizeProject(V(3, 7, 4), 1);
    EXPECT_NEAR(flat.x.ToFloat(), 0.6, 0.001);
    EXPECT_EQ(flat.y, Real());
    EXPECT_NEAR(flat.z.ToFloat(), 0.8, 0.001);
    // A vector lying along the flattened axis becomes zero and comes back as zero rather than
    // being scaled.
    EXPECT_EQ(dv::NormalizeProject(V(0, 5, 0), 1), V(0, 0, 0));
    EXPECT_NEAR(dv::NormalizeProject(V(2, 0, 9), 2).x.ToFloat(), 1.0, 0.001);
}

// A 16 x 16 red sprite anchored at its centre, with every view of "walk" the tests ask for.
class TileAnimation3DTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        AnimWriter fixture;
        fixture.Layer("Body");
        for (const char* name : kSequences)
            fixture.Sequence(name, 4).Tiles("Body", 0, 0, 2, 2, kRed).Point("Origin", {8, 8});
        Add("Walker", fixture);
        m_data = Load("Walker");
        ASSERT_TRUE(m_data->IsLoaded());
        m_animation = std::make_unique<dv::TileAnimation>(m_data.get());
        m_sprite.Initialize(m_animation.get());
        // The tables are installed after Initialize, and set here they hold for every test.
        m_sprite.m_pYawTable = kYawTable;
        m_sprite.m_yawTableCount = 3;
        m_sprite.m_pPitchTable = kPitchTable;
        m_sprite.m_pitchTableCount = 4;
    }

    void TearDown() override
    {
        // The animation is destroyed before the data it was built on.
        m_animation.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    void Look(const Vector3& from)
    {
        m_camera.SetPosition(from);
        // Attaching the camera is what lets the sprite work out its view angles; without it the
        // sprite keeps its rotation.
        m_sprite.m_pViewCamera = &m_camera;
    }

    std::unique_ptr<dv::TileAnimData>  m_data;
    std::unique_ptr<dv::TileAnimation> m_animation;
    TileAnimation3D                    m_sprite;
    dv::Camera3D                       m_camera;
};

TEST_F(TileAnimation3DTest, InitializeAnchorsAtTheOriginFlippedAndTheDefaultsAreEmpty)
{
    EXPECT_EQ(m_animation->GetAnchorHash(), dv::HashString("Origin"));
    EXPECT_TRUE(m_animation->IsAnchorEnabled());
    EXPECT_TRUE(m_animation->GetVFlip());
    const dv::Volume& volume = m_sprite.GetBoundingVolume();
    // An empty volume has min above max, so the first point added sets both.
    EXPECT_EQ(volume.m_min, V(9999, 9999, 9999));
    EXPECT_EQ(volume.m_max, V(-9999, -9999, -9999));
    EXPECT_EQ(m_sprite.GetBoundingRadius(), Real());
    m_sprite.SetVisible(false);
    // Visibility set on the sprite passes through to its animation.
    EXPECT_FALSE(m_animation->GetVisible());
    EXPECT_FALSE(m_sprite.GetVisible());
}

TEST_F(TileAnimation3DTest, TheViewAnglesNameTheSequencePlayed)
{
    struct Case {
        Vector3     camera;
        const char* sequence;
    };
    // Moving the camera along x changes the yaw, and raising or lowering it changes the pitch.
    const Case kCases[] = {
        {V(0, 0, 40), "walk0x0"},     {V(40, 0, 0), "walk45x0"},     {V(-40, 0, 0), "walk_45x0"},
        {V(0, 0, -40), "walk90x0"},   {V(0, 40, 40), "walk0x30"},    {V(0, -40, 40), "walk0x_30"},
        {V(0, 110, 40), "walk0x60"},  {V(-40, -40, 0), "walk_45x_30"},
        {V(0, 0, 0), "walk90x0"},  // at the sprite: as if looking along +z
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sequence);
        Look(c.camera);
        m_sprite.SetSequence("walk");
        // Both the sprite and its animation report the resolved sequence, not the base name.
        EXPECT_EQ(m_sprite.GetSequenceHash(), dv::HashString(c.sequence));
        EXPECT_EQ(m_animation->GetLastSequenceHash(), dv::HashString(c.sequence));
    }
}

TEST_F(TileAnimation3DTest, WithoutACameraNothingTurnsAndTheSequenceIsTheFrontView)
{
    m_animation->SetXRotation(Real(7));
    // With no view camera it reports no change and leaves every rotation as it was.
    EXPECT_FALSE(m_sprite.CalculateYawAndPitch());
    EXPECT_EQ(m_animation->GetXRotation(), Real(7));
    EXPECT_EQ(m_animation->GetYRotation(), Real());
    m_sprite.SetSequence("walk");
    EXPECT_EQ(m_sprite.GetSequenceHash(), dv::HashString("walk0x0"));
}

TEST_F(TileAnimation3DTest, AChangeOfViewChangesSequenceAtTheSameFrameOnlyWhenAnAngleChanges)
{
    Look(V(0, 0, 40));
    m_sprite.SetSequence("walk");
    // Two updates of 84 advance to frame 2, which the change of sequence below must keep.
    m_sprite.Update(84);
    m_sprite.Update(84);
    ASSERT_EQ(m_animation->GetCurrentFrame(), 2);
    // Returns false when neither angle has changed since the last calculation.
    EXPECT_FALSE(m_sprite.CalculateYawAndPitch());

    // A step aside that keeps both angles keeps the sequence.
    Look(V(3, 0, 40));
    // Update(0) advances no frame but reads the view again, so only the sequence can change.
    m_sprite.Update(0);
    EXPECT_EQ(m_animation->GetLastSequenceHash(), dv::HashString("walk0x0"));

    Look(V(40, 0, 0));
    m_sprite.Update(0);
    EXPECT_EQ(m_animation->GetLastSequenceHash(), dv::HashString("walk45x0"));
    EXPECT_EQ(m_animation->GetCurrentFrame(), 2);
    EXPECT_EQ(m_sprite.GetYawAngle(), 45);
}

TEST_F(TileAnimation3DTest, AnUprightSpriteTurnsAboutTheVerticalAxisOnly)
{
    Look(V(0, 40, 40));
    EXPECT_TRUE(m_sprite.CalculateYawAndPitch());
    // A camera 40 up and 40 forward is 45 degrees above, so the sprite tilts -45 about x with no
    // yaw.
    EXPECT_NEAR(m_animation->GetXRotation().ToFloat(), -45.0, 0.1);
    EXPECT_NEAR(m_animation->GetYRotation().ToFloat(), 0.0, 0.1);

    m_animation->SetZRotation(Real(12));
    // An upright sprite has its x and z rotations zeroed, even a z rotation set by hand, and keeps
    // only its yaw.
    m_sprite.m_upright = true;
    Look(V(40, 40, 0));
    m_sprite.CalculateYawAndPitch();
    EXPECT_EQ(m_animation->GetXRotation(), Real());
    EXPECT_EQ(m_animation->GetZRotation(), Real());
    EXPECT_NEAR(m_animation->GetYRotation().ToFloat(), 90.0, 0.1);
}

// Seen edge-on from the side the flat sprite is a line of nothing; turned, it faces the camera.
TEST_F(TileAnimation3DTest, APlacedSpriteTurnsToFaceTheCamera)
{
    m_camera.SetRotation(dv::Quaternion(V(0, 1, 0), Real(90)));  // looking along -x
    m_camera.SetPosition(V(40, 0, 0));
    m_sprite.SetPosition(V(0, 0, 0));
    m_sprite.SetSequence("walk");

    const auto draw = [this] {
        m_gl.ResetState();
        dvtest::LookThrough(m_camera);
        m_sprite.Draw();
    };
    draw();
    // The sprite has not turned yet, so seen from the side it covers no pixels.
    EXPECT_EQ(Capture().Count(kRed), 0);

    // Attaching the camera and updating turns the sprite 90 degrees about y and picks the view for
    // its side.
    m_sprite.m_pViewCamera = &m_camera;
    m_sprite.Update(0);
    EXPECT_EQ(m_animation->GetLastSequenceHash(), dv::HashString("walk45x0"));
    EXPECT_NEAR(m_animation->GetYRotation().ToFloat(), 90.0, 0.1);
    draw();
    // The centre and a pixel near it show red, while a corner stays clear.
    EXPECT_EQ(PixelAt(160, 120), kRed);
    EXPECT_EQ(PixelAt(150, 110), kRed);
    EXPECT_EQ(PixelAt(2, 2), kClear);
}

}  // namespace
