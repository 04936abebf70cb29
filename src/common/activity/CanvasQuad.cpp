/*
 * Draws a texture as one quad through the fixed-point OpenGL ES 1 pipeline. The scaled overload
 * turns the texture's pixel size into the quad's size and maps the whole texture.
 */
#include "src/common/activity/CanvasQuad.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

namespace game {

void CanvasQuad::Draw(const dv::GLTexture& page, int32_t x, int32_t y, int32_t z, dv::Real scale)
{
    Draw(page, x, y, z, dv::Real(int32_t(page.GetWidth())) * scale,
         dv::Real(int32_t(page.GetHeight())) * scale, dv::kRealOne, dv::kRealOne);
}

void CanvasQuad::Draw(const dv::GLTexture& page, int32_t x, int32_t y, int32_t z, dv::Real width,
                      dv::Real height, dv::Real u, dv::Real v)
{
    // Vertices are set on the first call only, so any later width and height are ignored and the
    // quad keeps its first size.
    if (!m_sized) {
        const int32_t corners[8] = {0, 0, 0, height.raw, width.raw, height.raw, width.raw, 0};
        for (int i = 0; i < 8; ++i)
            m_vertices[i] = corners[i];
        m_sized = true;
    }
    const GLfixed uv[8] = {0, 0, 0, v.raw, u.raw, v.raw, u.raw, 0};
    // Two triangles, 0-1-3 and 3-1-2, over the corners (0,0), (0,h), (w,h), (w,0), with texture
    // (0,0) at the first corner.
    static const GLushort kIndices[6] = {0, 1, 3, 3, 1, 2};
    const GLfixed one = dv::kRealOne.raw;

    page.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glColor4x(one, one, one, one);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(dv::Real(x).raw, dv::Real(y).raw, dv::Real(z).raw);
    // With no buffer objects bound, the pointers below are read from client memory, not as offsets
    // into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, m_vertices);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
    glPopMatrix();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    dv::GLTexture::UnBind();
}

}  // namespace game
