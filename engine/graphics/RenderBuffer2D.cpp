#include "engine/graphics/RenderBuffer2D.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <cstddef>

namespace dv {

static_assert(RenderBuffer2D::kCapacity == 341 && RenderBuffer2D::kFlushAt == 339,
              "8192 bytes hold 341 vertices, flushed at 113 triangles");
static_assert(offsetof(RenderBuffer2D::Vertex, s) == 12 && offsetof(RenderBuffer2D::Vertex, r) == 20,
              "texture coordinates at byte 12, colour at byte 20");

void RenderBuffer2D::SetTexture(GLTexture* texture)
{
    if (texture == m_pTexture)
        return;
    Flush();
    m_pTexture = texture;
}

void RenderBuffer2D::Flush()
{
    if (m_vertexCount == 0)
        return;
    if (m_pTexture)
        m_pTexture->Bind();

    constexpr GLsizei kStride = sizeof(Vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(3, GL_FIXED, kStride, &m_vertices[0].x);
    glTexCoordPointer(2, GL_FIXED, kStride, &m_vertices[0].s);
    glColorPointer(4, GL_UNSIGNED_BYTE, kStride, &m_vertices[0].r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertexCount));

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
    m_vertexCount = 0;
}

}  // namespace dv
