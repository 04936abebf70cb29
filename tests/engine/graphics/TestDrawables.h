#pragma once

#include "engine/graphics/Animation.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RectAnimation.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "tests/support/GLFixture.h"

#include <string>
#include <vector>

namespace dvtest {

// Appends the two triangles of the quad [x0, x1) x [y0, y1) at depth z, in one colour, with the
// whole texture stretched over it: vertex by vertex, or whole after one check for room as sprites
// add their tiles.
void AppendQuad(dv::RenderBuffer2D& buffer, int x0, int y0, int x1, int y1, dv::Real z, Rgba c);
void AppendWholeQuad(dv::RenderBuffer2D& buffer, int x0, int y0, int x1, int y1, dv::Real z, Rgba c);

// A 2 x 2 texture: red, green on the top row, blue, white below.
void MakeFourColourTexture(dv::GLTexture& texture);

// A textured square whose top-left corner is its position: drawn straight away by Draw, and as
// batch vertices by DrawBuffered.
class TexturedSquare : public dv::Animation {
public:
    TexturedSquare(dv::GLTexture& texture, int x, int y, int size, dv::Real depth);

    void Update(uint32_t) override {}
    void Draw() override;
    void DrawBuffered(dv::RenderBuffer2D& buffer) override;

private:
    dv::GLTexture& m_texture;
    int            m_size;
};

// A rectangle that answers hit tests and off-screen tests with its box, edges included, and
// writes what the engine asks of it into a shared log ("U:name", "D:name", "X:name").
class ProbeRect : public dv::RectAnimation {
public:
    ProbeRect(std::string name, int x0, int y0, int x1, int y1, dv::Real depth,
              std::vector<std::string>* log = nullptr);

    void Update(uint32_t ms) override;
    void Draw() override;
    void UnloadOffscreenResources() override;
    bool IsOnScreen(const dv::Rectangle& visible) const override;
    bool HitTest(const dv::Vector2& point) const override;
    bool HitTestBounds(const dv::Vector2& point) const override { return HitTest(point); }

private:
    dv::Rectangle Box() const;
    void Note(const char* what);

    std::string               m_name;
    dv::Real                  m_halfWidth;
    dv::Real                  m_halfHeight;
    std::vector<std::string>* m_pLog;
};

}  // namespace dvtest
