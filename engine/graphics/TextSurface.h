#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/TextProperties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dv {

class Font;

// One queued line of text: where it lies and which triangles of the surface it owns.
struct TextRun {
    Font*          font;  // not owned
    Rectangle      rect;
    Real           x;     // snapped to whole pixels
    Real           y;
    Real           width;
    Real           height;
    uint32_t       firstVertex;
    uint32_t       triangles;
    TextProperties properties;
};

// A drawable of text runs, each one line aligned inside a rectangle, optionally over a drop
// shadow. Runs are laid out once when queued into one fixed-capacity pair of vertex arrays and
// stay until Clear; drawing lays nothing out and allocates nothing. The position is the origin
// of every run; z is the depth.
class TextSurface : public Animation {
public:
    TextSurface() = default;
    ~TextSurface() override = default;

    // Setup: the hit-test size in whole pixels and the capacity in glyph quads.
    void Initialise(uint32_t width, uint32_t height, uint32_t maxQuads);

    // Runs
    // Queues the text aligned inside rect. A run that does not fit the remaining capacity, or
    // has no font, is dropped whole and silently.
    void DrawText(const std::string& text, Font* font, const Rectangle& rect,
                  const TextProperties& props);
    // The same, aligned about the point (x, y).
    void DrawText(const std::string& text, Font* font, Real x, Real y, const TextProperties& props);
    void Clear();

    // Frame
    void Update(uint32_t /*ms*/) override {}
    void Draw() override;

    // Queries: the edges of the hit-test area count as inside.
    bool HitTest(const Vector2& point) const override;
    bool HitTestBounds(const Vector2& point) const override { return HitTest(point); }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetUsedTriangles() const { return m_usedTriangles; }
    const std::vector<TextRun>& GetRuns() const { return m_runs; }

    // Clear colour: kept for the owner, not used by drawing.
    void SetClearColor(const Vector3& colour) { m_clearColour = colour; }
    const Vector3& GetClearColor() const { return m_clearColour; }
    void SetClearAlpha(Real alpha) { m_clearAlpha = alpha; }
    Real GetClearAlpha() const { return m_clearAlpha; }

private:
    void DrawRun(const TextRun& run) const;

    Vector3              m_clearColour;
    Real                 m_clearAlpha;
    uint32_t             m_width = 0;
    uint32_t             m_height = 0;
    uint32_t             m_maxQuads = 0;
    uint32_t             m_usedTriangles = 0;
    // Three vertices per triangle: (x, y) in pixels, and (u, v) in 16.16.
    std::vector<int16_t> m_vertices;
    std::vector<Real>    m_texCoords;
    std::vector<TextRun> m_runs;
};

}  // namespace dv
