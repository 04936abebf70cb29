/*
 * Keeps a rectangle centred on its position and draws it with GL ES fixed-point client arrays,
 * either as two filled triangles or as a closed line strip. The bounding box is rebuilt from the
 * position and size before every vertex build and hit test, so moves and size setters take effect
 * at the next Draw or ContainsPoint.
 */
#include "engine/graphics/RectAnimation.h"

#include <GLES/gl.h>

namespace dv {

RectAnimation::RectAnimation(Real width, Real height) : m_width(width), m_height(height) {}

void RectAnimation::CalculateBoundingBox()
{
    // A box 10 wide at x = 50 spans 45 to 55.
    const Real halfWidth = Half(m_width);
    const Real halfHeight = Half(m_height);
    m_x0 = m_position.x - halfWidth;
    m_x1 = m_position.x + halfWidth;
    m_y0 = m_position.y - halfHeight;
    m_y1 = m_position.y + halfHeight;
}

void RectAnimation::ConfigureVertices()
{
    CalculateBoundingBox();
    const Real z = m_position.z;
    // The outline repeats the first corner to close the strip; only the first five of the six
    // slots are written and drawn.
    if (m_outline) {
        const Vector3 strip[kOutlineVertices] = {
            {m_x0, m_y0, z}, {m_x0, m_y1, z}, {m_x1, m_y1, z}, {m_x1, m_y0, z}, {m_x0, m_y0, z}};
        for (int i = 0; i < kOutlineVertices; ++i)
            m_vertices[i] = strip[i];
        return;
    }
    const Vector3 triangles[kFilledVertices] = {{m_x0, m_y0, z}, {m_x1, m_y1, z}, {m_x0, m_y1, z},
                                                {m_x0, m_y0, z}, {m_x1, m_y0, z}, {m_x1, m_y1, z}};
    for (int i = 0; i < kFilledVertices; ++i)
        m_vertices[i] = triangles[i];
}

bool RectAnimation::ContainsPoint(const Vector2& point)
{
    CalculateBoundingBox();
    return m_x0 <= point.x && point.x <= m_x1 && m_y0 <= point.y && point.y <= m_y1;
}

void RectAnimation::Draw()
{
    if (!m_visible)
        return;
    ConfigureVertices();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, m_vertices);
    glEnable(GL_BLEND);
    glColor4x(m_color.x.raw, m_color.y.raw, m_color.z.raw, m_alpha.raw);
    if (m_outline) {
        glLineWidthx(m_lineWidth.raw);
        glDrawArrays(GL_LINE_STRIP, 0, kOutlineVertices);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, kFilledVertices);
    }
    // The array names this object, which may be gone before the next draw.
    glDisableClientState(GL_VERTEX_ARRAY);
    // Puts the current colour back to opaque white for the drawing that follows.
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
}

}  // namespace dv
