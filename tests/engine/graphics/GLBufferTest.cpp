/*
 * Checks which GL target GLBuffer chooses, its bind and unbind, and that Update fills a buffer GL
 * can draw from. A vertex buffer and an index buffer are filled and drawn as a strip, and the
 * frame is read back.
 */
#include "engine/graphics/GLBuffer.h"

#include "engine/core/FixedPoint.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

using dv::GLBuffer;
using dvtest::Frame;
using dvtest::Rgba;

namespace {

class GLBufferTest : public dvtest::GLFixture {};

// Turns a whole pixel count into the raw fixed-point value that GL_FIXED expects.
constexpr GLfixed Px(int v) { return dv::Real(v).raw; }

GLint Bound(GLenum binding)
{
    // -1 is kept if the query writes nothing.
    GLint name = -1;
    glGetIntegerv(binding, &name);
    return name;
}

}  // namespace

TEST_F(GLBufferTest, KindChoosesTheTarget)
{
    struct Case { uint32_t kind; GLenum target; GLenum binding; };
    // Kinds 0 and 1 use the array target, and kind 2 the element array target.
    const Case kCases[] = {{0, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                           {1, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                           {2, GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING}};
    for (const Case& c : kCases) {
        GLBuffer buffer;
        ASSERT_NE(buffer.GetBufferId(), 0u);
        buffer.SetKind(c.kind);
        EXPECT_EQ(buffer.GetGLTarget(), c.target);
        buffer.Bind();
        EXPECT_EQ(Bound(c.binding), GLint(buffer.GetBufferId())) << c.kind;
        buffer.UnBind();
        EXPECT_EQ(Bound(c.binding), 0) << c.kind;
    }
}

TEST_F(GLBufferTest, UpdateFillsADynamicBufferAndLeavesItBound)
{
    GLBuffer buffer;
    const GLfixed quad[] = {Px(40), Px(50), Px(44), Px(50), Px(40), Px(52), Px(44), Px(52)};
    buffer.Update(sizeof(quad), quad);
    EXPECT_EQ(Bound(GL_ARRAY_BUFFER_BINDING), GLint(buffer.GetBufferId()));
    GLint size = 0, usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(size, GLint(sizeof(quad)));
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);

    GLBuffer indices;
    indices.SetKind(GLBuffer::eIndex);
    const GLubyte order[] = {0, 1, 2, 3};
    indices.Update(sizeof(order), order);

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, nullptr);
    glColor4ub(0, 128, 255, 255);
    // The four indices draw the quad from (40,50) to (44,52) as two triangles, covering 4 by 2
    // pixels.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, nullptr);
    glDisableClientState(GL_VERTEX_ARRAY);
    buffer.UnBind();
    indices.UnBind();

    const Frame frame = Capture();
    const Rgba drawn{0, 128, 255, 255};
    EXPECT_TRUE(frame.IsFilled(40, 50, 44, 52, drawn));
    // Only the 8 pixels of the quad take the colour.
    EXPECT_EQ(frame.Count(drawn), 4 * 2);
}
