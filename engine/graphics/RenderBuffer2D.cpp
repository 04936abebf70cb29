/*
 * Collects vertices in a fixed array and draws them with one glDrawArrays per batch; a batch ends
 * when the texture changes, the array fills or Flush is called. The client-array state is set
 * lazily on the first non-empty draw and kept until Flush, so the batches that follow reuse the
 * same pointers.
 */
#include "engine/graphics/RenderBuffer2D.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <cstddef>

namespace dv {

// With 24-byte vertices, 8192 / 24 = 341, and 341 - 341 % 3 = 339 keeps whole triangles.
static_assert(RenderBuffer2D::kCapacity == 341 && RenderBuffer2D::kFlushAt == 339,
              "8192 bytes hold 341 vertices, flushed at 113 triangles");
static_assert(offsetof(RenderBuffer2D::Vertex, s) == 12 && offsetof(RenderBuffer2D::Vertex, r) == 20,
              "texture coordinates at byte 12, colour at byte 20");

void RenderBuffer2D::SetTexture(GLTexture* texture)
{
    // Setting the same texture keeps the batch growing; otherwise the gathered vertices are drawn
    // with the texture they were added under before it changes.
    if (texture == m_pTexture)
        return;
    Draw();
    m_pTexture = texture;
}

void RenderBuffer2D::Flush()
{
    Draw();
    if (m_stateSet)
        RestoreState();
}

void RenderBuffer2D::Draw()
{
    // An empty batch sets no state, so a Flush of it restores only what an earlier draw set.
    if (m_vertexCount == 0)
        return;
    if (m_pTexture)
        m_pTexture->Bind();
    if (!m_stateSet)
        SetState();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertexCount));
    m_vertexCount = 0;
}

// The storage never moves, so the array pointers hold for as long as the state is set.
void RenderBuffer2D::SetState()
{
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
    m_stateSet = true;
}

// Drawing from the colour array leaves the current colour undefined: white is what others expect.
void RenderBuffer2D::RestoreState()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
    m_stateSet = false;
}

}  // namespace dv
