/*
 * Implements the pixel test support: Frame answers questions about a read-back image, and
 * GLContext resets, projects, reads back and draws. GLFixture::SetUp checks that the context
 * exists, resets its state, then sets up the virtual-pixel projection. That order is needed
 * because ResetState loads identity into every matrix stack. The drawing helpers turn off the
 * client arrays they turn on and restore white colour and MODULATE, so each test's own drawing
 * starts from the reset state.
 */
#include "tests/support/GLFixture.h"

#include "engine/core/FixedPoint.h"
#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>
#include <GLES/glext.h>


namespace dvtest {

namespace {

// 1.0 in 16.16 fixed point.
constexpr GLfixed kOne = 0x10000;

// Converts a whole pixel count to its fixed-point raw value through dv::Real.
GLfixed Fixed(int v) { return dv::Real(v).raw; }

// Pops the stack of the given matrix mode down to depth 1, then loads identity. If the depth query
// writes nothing, depth stays 1 and nothing is popped.
void ResetMatrixStack(GLenum mode, GLenum depthQuery)
{
    glMatrixMode(mode);
    GLint depth = 1;
    glGetIntegerv(depthQuery, &depth);
    for (; depth > 1; --depth)
        glPopMatrix();
    glLoadIdentity();
}

}  // namespace

Rgba Frame::At(int x, int y) const
{
    // An empty frame reads as transparent black as well, so the comparisons below never index an
    // empty buffer.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || m_rgba.empty())
        return Rgba{};
    // Rows are stored top first, four bytes per pixel. For example, (2, 1) starts at byte (kWidth
    // + 2) * 4.
    const uint8_t* p = &m_rgba[(size_t(y) * kWidth + size_t(x)) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// The ranges are half-open, and an empty range gives true.
bool Frame::IsFilled(int x0, int y0, int x1, int y1, Rgba c) const
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (At(x, y) != c)
                return false;
    return true;
}

int Frame::Count(Rgba c) const
{
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            count += At(x, y) == c ? 1 : 0;
    return count;
}

// Both frames are read through At, so off-screen or empty pixels compare equal as transparent
// black.
int Frame::Differing(const Frame& other, int x0, int y0, int x1, int y1) const
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += At(x, y) != other.At(x, y) ? 1 : 0;
    return count;
}

GLContext::GLContext() : m_config(2, 14) {}

void GLContext::ResetState()
{
    // If the context cannot be made current, no state is touched.
    if (!m_config.MakeCurrent())
        return;

    static const GLenum kCapabilities[] = {
        GL_ALPHA_TEST, GL_BLEND, GL_COLOR_LOGIC_OP, GL_COLOR_MATERIAL, GL_CULL_FACE,
        GL_DEPTH_TEST, GL_FOG, GL_LIGHTING, GL_LINE_SMOOTH, GL_NORMALIZE, GL_POINT_SMOOTH,
        GL_POLYGON_OFFSET_FILL, GL_RESCALE_NORMAL, GL_SAMPLE_ALPHA_TO_COVERAGE,
        GL_SAMPLE_ALPHA_TO_ONE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST,
        GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7,
        GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4,
        GL_CLIP_PLANE5,
    };
    for (GLenum cap : kCapabilities)
        glDisable(cap);
    // Dither and multisample start enabled in a fresh OpenGL ES 1.1 context.
    glEnable(GL_DITHER);
    glEnable(GL_MULTISAMPLE);

    static const GLenum kArrays[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY,
                                     GL_POINT_SIZE_ARRAY_OES};
    for (GLenum array : kArrays)
        glDisableClientState(array);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // The loop runs down to unit 0, so unit 0 is left active, as in a fresh context.
    for (GLint unit = units - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        glClientActiveTexture(GL_TEXTURE0 + GLenum(unit));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Each texture unit has its own texture matrix stack, so it is reset inside the loop.
        ResetMatrixStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
    }
    // The engine's cache may name a texture of an earlier context.
    dv::GLTexture::UnBind();
    // With no buffer bound, the vertex pointers given later read client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    glColor4x(kOne, kOne, kOne, kOne);
    glNormal3x(0, 0, kOne);
    glBlendFunc(GL_ONE, GL_ZERO);
    glAlphaFuncx(GL_ALWAYS, 0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glShadeModel(GL_SMOOTH);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    // Modelview is reset last, so the matrix mode ends on modelview, as in a fresh context.
    ResetMatrixStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
    ResetMatrixStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);
    glViewport(0, 0, Frame::kWidth, Frame::kHeight);
    glScissor(0, 0, Frame::kWidth, Frame::kHeight);

    glClearColorx(0, 0, 0, 0);
    glClearDepthx(kOne);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Drains every pending error, so a test's later glGetError sees only its own errors.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GLContext::ProjectVirtualPixels()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Putting the bottom at kHeight and the top at 0 flips y, so y grows downward in virtual
    // pixels.
    glOrthox(0, Fixed(Frame::kWidth), Fixed(Frame::kHeight), 0, 0, Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

Frame GLContext::Capture() const
{
    return Frame(m_config.ReadFrame());
}

Rgba GLContext::PixelAt(int x, int y) const
{
    // Off-screen coordinates give transparent black without reading from GL.
    if (x < 0 || y < 0 || x >= Frame::kWidth || y >= Frame::kHeight)
        return Rgba{};
    uint8_t p[4] = {};
    // GL counts rows from the bottom.
    glReadPixels(x, Frame::kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

void GLContext::FillRect(int x0, int y0, int x1, int y1, Rgba c)
{
    const GLfixed quad[] = {Fixed(x0), Fixed(y0), Fixed(x1), Fixed(y0),
                            Fixed(x0), Fixed(y1), Fixed(x1), Fixed(y1)};
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, quad);
    glColor4ub(c.r, c.g, c.b, c.a);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Sets the colour back to white, so later drawing under MODULATE is not tinted by c.
    glColor4x(kOne, kOne, kOne, kOne);
}

void GLContext::DrawTexturedRect(int x0, int y0, int x1, int y1)
{
    const GLfixed quad[] = {Fixed(x0), Fixed(y0), Fixed(x1), Fixed(y0),
                            Fixed(x0), Fixed(y1), Fixed(x1), Fixed(y1)};
    // Texture coordinate (0, 0) sits at (x0, y0), the top left, so the texture's first row is
    // drawn at the top.
    const GLfixed uv[] = {0, 0, kOne, 0, 0, kOne, kOne, kOne};
    glEnable(GL_TEXTURE_2D);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, quad);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
}

void GLFixture::SetUp()
{
    // A failed ASSERT leaves SetUp at once, so no GL call is made without a context.
    ASSERT_TRUE(m_gl.IsValid()) << "no OpenGL ES 1.1 context on the surfaceless display";
    m_gl.ResetState();
    GLContext::ProjectVirtualPixels();
}

}  // namespace dvtest
