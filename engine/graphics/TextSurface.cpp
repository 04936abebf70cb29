/*
 * Lays out text runs into the surface's shared vertex and texture-coordinate arrays when they are
 * queued, and replays them each frame. Initialise sizes both arrays for a fixed number of glyph
 * quads and empties the queue; before it the capacity is 0, so every run with triangles is
 * dropped. DrawText measures a run, drops it if it would overflow, has the font fill the next free
 * slice, and records the run's snapped origin and triangle range. Draw points GL at the arrays
 * once, then draws each run under the surface's translation, shadow first.
 */
#include "engine/graphics/TextSurface.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Screen.h"

#include <GLES/gl.h>

namespace dv {

namespace {

// Where a run of the given extent starts between lo and hi.
Real Align(uint32_t align, Real lo, Real hi, Real extent)
{
    // With lo 10, hi 110 and extent 40, right gives 70 and centre gives 40; a point rectangle, lo
    // equal to hi, centres the run on the point.
    switch (align) {
    case TextProperties::eRight: return hi - extent;
    case TextProperties::eCentre: return (lo + hi - extent) / Real(2);
    default: return lo;
    }
}

}  // namespace

void TextSurface::Initialise(uint32_t width, uint32_t height, uint32_t maxQuads)
{
    Clear();
    m_width = width;
    m_height = height;
    m_maxQuads = maxQuads;
    // Two triangles per quad, each taking kValuesPerTriangle entries in both arrays.
    const size_t values = size_t(maxQuads) * 2 * Font::kValuesPerTriangle;
    m_vertices.assign(values, 0);
    m_texCoords.assign(values, Real());
}

void TextSurface::DrawText(const std::string& text, Font* font, const Rectangle& rect,
                           const TextProperties& props)
{
    if (font == nullptr)
        return;
    uint32_t triangles = 0;
    font->MeasureText(text, &triangles);
    // Summed in 64 bits so a huge triangle count cannot wrap past the check; a run that fills the
    // capacity exactly is kept.
    if (uint64_t(m_usedTriangles) + triangles > uint64_t(m_maxQuads) * 2)
        return;

    // Each run's values start right after the previous run's, so runs share the arrays without
    // gaps.
    const size_t offset = size_t(m_usedTriangles) * Font::kValuesPerTriangle;
    Vector2 size;
    font->FormatText(text, m_vertices.data() + offset, m_texCoords.data() + offset, triangles,
                     &size);
    // Vertical alignment uses the same codes: top, bottom, middle.
    const Real x = SnapToPixel(Align(props.horizontalAlign, rect.x0, rect.x1, size.x));
    const Real y = SnapToPixel(Align(props.verticalAlign, rect.y0, rect.y1, size.y));
    // firstVertex counts vertices, three per triangle, as glDrawArrays takes them.
    m_runs.push_back(TextRun{font, rect, x, y, size.x, size.y, m_usedTriangles * 3, triangles,
                             props});
    m_usedTriangles += triangles;
}

void TextSurface::DrawText(const std::string& text, Font* font, Real x, Real y,
                           const TextProperties& props)
{
    DrawText(text, font, Rectangle{x, y, x, y}, props);
}

void TextSurface::Clear()
{
    m_runs.clear();
    m_usedTriangles = 0;
}

void TextSurface::Draw()
{
    if (!m_visible || m_runs.empty())
        return;
    // Client arrays: a vertex buffer left bound would turn the pointers into offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, m_vertices.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, m_texCoords.data());
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glPushMatrix();
    // Only x and y are snapped; z passes through as the depth.
    glTranslatex(SnapToPixel(m_position.x).raw, SnapToPixel(m_position.y).raw, m_position.z.raw);
    for (const TextRun& run : m_runs)
        DrawRun(run);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

void TextSurface::DrawRun(const TextRun& run) const
{
    // An empty run stays queued but binds nothing and draws nothing.
    if (run.triangles == 0)
        return;
    const GLint first = static_cast<GLint>(run.firstVertex);
    const GLsizei count = static_cast<GLsizei>(run.triangles * 3);
    const TextProperties& props = run.properties;
    // Each run binds its own font before drawing, since runs may use different fonts.
    run.font->Bind();
    glPushMatrix();
    glTranslatex(run.x.raw, run.y.raw, 0);
    if (props.shadowOn != 0) {
        const GLfixed dx = Real(int32_t(props.shadowOffsetX)).raw;
        const GLfixed dy = Real(int32_t(props.shadowOffsetY)).raw;
        glColor4x(props.shadowColour.x.raw, props.shadowColour.y.raw, props.shadowColour.z.raw,
                  props.shadowAlpha.raw);
        // The shadow is the same triangles moved by whole pixels in the shadow colour, drawn
        // before the text so the text lands on top, then moved back so the text sits at the run's
        // origin.
        glTranslatex(dx, dy, 0);
        glDrawArrays(GL_TRIANGLES, first, count);
        glTranslatex(-dx, -dy, 0);
    }
    glColor4x(props.colour.x.raw, props.colour.y.raw, props.colour.z.raw, props.alpha.raw);
    glDrawArrays(GL_TRIANGLES, first, count);
    glPopMatrix();
}

bool TextSurface::HitTest(const Vector2& point) const
{
    // Uses the unsnapped position and the Initialise size, not the extent of the queued runs.
    const Real x = m_position.x;
    const Real y = m_position.y;
    return x <= point.x && point.x <= x + Real(m_width) && y <= point.y &&
           point.y <= y + Real(m_height);
}

}  // namespace dv
