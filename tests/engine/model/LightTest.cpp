/*
 * Checks that Light and its point and directional kinds write their colours and position into the
 * fixed-function GL light matching their id when Apply runs, that a disabled light only switches
 * that GL light off, and that GL places each position with the modelview current at the time of
 * Apply.
 */
#include "engine/model/Light.h"

#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>

using dv::Real;

namespace {

class LightTest : public dvtest::GLFixture {
protected:
    // Reads one four-component light parameter back from GL as raw 16.16 values.
    static std::array<GLfixed, 4> Read(GLenum light, GLenum what)
    {
        std::array<GLfixed, 4> v{};
        glGetLightxv(light, what, v.data());
        return v;
    }
    // Turns a Real[4] into raw fixed-point values so it compares directly with what GL returns.
    static std::array<GLfixed, 4> Raw(const Real (&v)[4]) { return {v[0].raw, v[1].raw, v[2].raw, v[3].raw}; }
};

}  // namespace

TEST_F(LightTest, ALightDrivesTheGLLightOfItsIdWithItsColours)
{
    dv::Light light(2);
    EXPECT_EQ(light.GetId(), 2u);
    // The id picks the GL light, here GL_LIGHT2; other lights stay off.
    EXPECT_EQ(light.m_glLight, GLenum(GL_LIGHT2));
    light.m_diffuse[1] = Real(0.5);
    light.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    // The default ambient is 6553 raw per channel, 0.1 truncated to 16.16, with full alpha; the
    // default specular is zero.
    EXPECT_EQ(Read(GL_LIGHT2, GL_AMBIENT), (std::array<GLfixed, 4>{6553, 6553, 6553, 0x10000}));
    EXPECT_EQ(Read(GL_LIGHT2, GL_DIFFUSE), Raw(light.m_diffuse));
    EXPECT_EQ(Read(GL_LIGHT2, GL_SPECULAR), (std::array<GLfixed, 4>{0, 0, 0, 0}));
}

TEST_F(LightTest, ADisabledLightOnlySwitchesItsGLLightOff)
{
    dv::PointLight light(1);
    light.Apply();
    ASSERT_TRUE(glIsEnabled(GL_LIGHT1));

    light.m_enabled = false;
    light.m_diffuse[0] = Real(0.25);
    light.m_position[0] = Real(9);
    // While disabled, Apply leaves the stored GL values alone, so the reads below still show what
    // the first Apply wrote rather than the new diffuse and position.
    light.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(Read(GL_LIGHT1, GL_DIFFUSE)[0], 0x10000);
    EXPECT_EQ(Read(GL_LIGHT1, GL_POSITION)[0], 0);

    light.m_enabled = true;
    // Enabling again uploads the pending changes.
    light.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(Read(GL_LIGHT1, GL_DIFFUSE)[0], Real(0.25).raw);
    EXPECT_EQ(Read(GL_LIGHT1, GL_POSITION)[0], Real(9).raw);
}

TEST_F(LightTest, PositionsArePlacedByTheModelViewCurrentAtApply)
{
    dv::DirectionalLight sun(0);
    // A directional light starts with w = 0 and a point light with w = 1, which GL treats as a
    // direction and a place respectively.
    EXPECT_EQ(Raw(sun.m_position), (std::array<GLfixed, 4>{0, 0, 0, 0}));
    sun.m_position[0] = dv::kRealOne;
    dv::PointLight lamp(3);
    EXPECT_EQ(Raw(lamp.m_position), (std::array<GLfixed, 4>{0, 0, 0, 0x10000}));

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(Real(2).raw, 0, 0);
    // The modelview moves by 2 along x after a 90 degree turn about z.
    glRotatex(Real(90).raw, 0, 0, dv::kRealOne.raw);
    sun.Apply();
    lamp.Apply();
    // A direction turns but does not move; a place does both.
    const std::array<GLfixed, 4> direction = Read(GL_LIGHT0, GL_POSITION);
    // The sun's (1, 0, 0, 0) turns to (0, 1, 0, 0), while the lamp's origin moves to (2, 0, 0).
    EXPECT_NEAR(direction[0], 0, 2);
    EXPECT_NEAR(direction[1], 0x10000, 2);
    EXPECT_EQ(direction[3], 0);
    const std::array<GLfixed, 4> place = Read(GL_LIGHT3, GL_POSITION);
    EXPECT_NEAR(place[0], 2 * 0x10000, 2);
    EXPECT_EQ(place[3], 0x10000);
}
