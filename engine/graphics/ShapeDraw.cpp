// The drawing half of Shape: its outline. It lives in graphics so that core stays free of GL.

#include "engine/core/Shape.h"

#include <GLES/gl.h>

namespace dv {

void Shape::Draw() const
{
    if (m_numPoints <= 1)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, m_points);
    glDrawArrays(GL_LINE_LOOP, 0, m_numPoints);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace dv
