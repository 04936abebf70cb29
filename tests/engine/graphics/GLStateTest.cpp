/*
 * Checks GLState, which keeps its own stacks of copies of the modelview, projection and texture
 * matrices read from GL, along with a current matrix mode and a string naming the enabled
 * capability flags. Tests set GL matrices with fixed-point calls, then push, pop, set identity or
 * update, and read the copies back as 16.16 raw values. GL's own matrix mode and stack depth are
 * checked to stay as they were.
 */
#include "engine/graphics/GLState.h"

#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <string>

using dv::GLState;
using dv::StateMatrix4x4;

namespace {

// One in 16.16 fixed-point.
constexpr GLfixed kOne = 0x10000;

class GLStateTest : public dvtest::GLFixture {
protected:
    static int32_t Raw(const StateMatrix4x4& m, int i) { return m.m[i].raw; }

    static void ExpectIdentity(const StateMatrix4x4& m)
    {
        // In a 16-entry matrix the diagonal sits at indices 0, 5, 10 and 15, the multiples of 5.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Raw(m, i), i % 5 == 0 ? kOne : 0) << i;
    }
};

}  // namespace

TEST_F(GLStateTest, ConstructionCopiesTheModelViewMatrixWhenItsStackIsAtTheBottom)
{
    glMatrixMode(GL_MODELVIEW);
    glTranslatex(3 * kOne, -2 * kOne, kOne / 2);
    GLState state;
    EXPECT_EQ(state.GetMatrixMode(), GLenum(GL_MODELVIEW));
    EXPECT_STREQ(state.GetMatrixModeName(), "GL_MODELVIEW");
    EXPECT_STREQ(state.GetFlagString(), "");
    ASSERT_EQ(state.GetStack(GL_MODELVIEW)->size(), 1u);
    const StateMatrix4x4& top = state.GetStack(GL_MODELVIEW)->back();
    // Indices 12 to 14 hold the translation, so the copy matches the translated GL matrix.
    EXPECT_EQ(Raw(top, 12), 3 * kOne);
    EXPECT_EQ(Raw(top, 13), -2 * kOne);
    EXPECT_EQ(Raw(top, 14), kOne / 2);
    EXPECT_TRUE(state.GetStack(GL_PROJECTION)->empty());
    EXPECT_TRUE(state.GetStack(GL_TEXTURE)->empty());

    // With the GL modelview stack pushed past the bottom level, a new GLState copies nothing.
    glPushMatrix();
    GLState pushed;
    EXPECT_TRUE(pushed.GetStack(GL_MODELVIEW)->empty());
    glPopMatrix();
}

TEST_F(GLStateTest, PushMatrixCopiesTheMatrixOfEachModeWithoutChangingGL)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalex(2 * kOne, 3 * kOne, 4 * kOne);
    glMatrixMode(GL_TEXTURE);
    glTranslatex(kOne / 4, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    GLState state;

    struct Case { GLenum mode; int index; int32_t raw; };
    // The scale shows on the projection diagonal, the texture translation at index 12, and the
    // modelview is still identity.
    const Case kCases[] = {{GL_PROJECTION, 0, 2 * kOne}, {GL_PROJECTION, 5, 3 * kOne},
                           {GL_PROJECTION, 10, 4 * kOne}, {GL_TEXTURE, 12, kOne / 4},
                           {GL_MODELVIEW, 0, kOne}};
    for (const Case& c : kCases) {
        state.PushMatrix(c.mode);
        EXPECT_EQ(Raw(state.GetStack(c.mode)->back(), c.index), c.raw) << std::hex << c.mode;
    }
    EXPECT_EQ(state.GetStack(GL_PROJECTION)->size(), 3u);
    // An unknown mode has no stack: the push is ignored and its stack reads as nullptr.
    state.PushMatrix(0x1234);
    EXPECT_EQ(state.GetStack(0x1234), nullptr);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    // PushMatrix reads GL's matrices without pushing GL's stacks and without leaving GL's matrix
    // mode changed.
    EXPECT_EQ(depth, 1);
}

TEST_F(GLStateTest, PopMatrixOfAnEmptyStackOrUnknownModeChangesNothing)
{
    GLState state;
    // Popping an empty stack or an unknown mode leaves every stack as it was; the modelview copy
    // from construction stays until it is popped.
    state.PopMatrix(GL_PROJECTION);
    EXPECT_TRUE(state.GetStack(GL_PROJECTION)->empty());
    state.PopMatrix(0x1234);
    EXPECT_EQ(state.GetStack(GL_MODELVIEW)->size(), 1u);
    state.PopMatrix(GL_MODELVIEW);
    EXPECT_TRUE(state.GetStack(GL_MODELVIEW)->empty());
}

TEST_F(GLStateTest, UnknownMatrixModeIsNamedAndKeptSoMatrixCallsDoNothing)
{
    GLState state;
    // glGetMatrixMode sets the state's own current mode, and an unknown value is stored as given.
    state.glGetMatrixMode(0x1234);
    EXPECT_EQ(state.GetMatrixMode(), 0x1234u);
    EXPECT_STREQ(state.GetMatrixModeName(), "(Unknown matrix mode)");
    // With an unknown current mode, SetIdentity and Update push or refresh nothing.
    state.SetIdentity();
    state.Update();
    EXPECT_EQ(state.GetStack(GL_MODELVIEW)->size(), 1u);
    EXPECT_TRUE(state.GetStack(GL_PROJECTION)->empty());
    EXPECT_TRUE(state.GetStack(GL_TEXTURE)->empty());

    struct Case { GLenum mode; const char* name; };
    const Case kCases[] = {{GL_MODELVIEW, "GL_MODELVIEW"}, {GL_PROJECTION, "GL_PROJECTION"},
                           {GL_TEXTURE, "GL_TEXTURE"}};
    for (const Case& c : kCases) {
        state.glGetMatrixMode(c.mode);
        EXPECT_STREQ(state.GetMatrixModeName(), c.name);
    }
}

TEST_F(GLStateTest, SetIdentityPushesAndUpdateRefreshesTheCurrentModesTop)
{
    GLState state;
    state.glGetMatrixMode(GL_PROJECTION);
    // SetIdentity pushes an identity onto the current mode's stack rather than replacing its top.
    state.SetIdentity();
    ASSERT_EQ(state.GetStack(GL_PROJECTION)->size(), 1u);
    ExpectIdentity(state.GetStack(GL_PROJECTION)->back());

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatex(0, 5 * kOne, 0);
    glMatrixMode(GL_MODELVIEW);
    // Update copies GL's projection matrix into the top of the projection stack, the state's own
    // current mode, even though GL's mode is modelview again; the stack does not grow.
    state.Update();
    ASSERT_EQ(state.GetStack(GL_PROJECTION)->size(), 1u);
    EXPECT_EQ(Raw(state.GetStack(GL_PROJECTION)->back(), 13), 5 * kOne);
}

TEST_F(GLStateTest, FlagStringListsSetFlagsInOrderCutTo511Characters)
{
    GLState state;
    state.SetFlag(GLState::eTexture2D, true);
    state.SetFlag(GLState::eDepthTest, true);
    state.UpdateFlagString();
    // Names are listed in a fixed order, not the order they were set, so depth test comes before
    // texture 2D, each followed by ", ".
    EXPECT_STREQ(state.GetFlagString(), "GL_DEPTH_TEST, GL_TEXTURE_2D, ");

    state.SetFlag(GLState::eDepthTest, false);
    state.SetFlag(GLState::eTexture2D, false);
    state.UpdateFlagString();
    EXPECT_STREQ(state.GetFlagString(), "");

    for (uint32_t i = 0; i < GLState::eCapabilityCount; ++i)
        state.SetFlag(GLState::eCapability(i), true);
    state.UpdateFlagString();
    const std::string all = state.GetFlagString();
    // With every capability set, the list is longer than the buffer and is cut to 511 characters.
    EXPECT_EQ(all.size(), 511u);
    EXPECT_EQ(all.rfind("GL_ALPHA_TEST, GL_BLEND, GL_COLOR_LOGIC_OP, GL_CLIP_PLANEi, ", 0), 0u);
    EXPECT_NE(all.find("GL_LIGHT7, GL_LIGHTING, "), std::string::npos);
}
