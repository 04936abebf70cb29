/*
 * Builds geometry for graphics tests. Quads are appended to a RenderBuffer2D either one vertex at
 * a time or as one six-vertex block, and both paths share one corner layout. TexturedSquare draws
 * through fixed-function GL ES client arrays and restores the state it changed. ProbeRect keeps
 * its position at its centre and derives its box from the stored half sizes for the screen and hit
 * tests.
 */
#include "tests/engine/graphics/TestDrawables.h"

#include <GLES/gl.h>

#include <algorithm>
#include <array>

namespace dvtest {

using dv::Real;

namespace {

// 1.0 in GL_FIXED's 16.16 fixed-point form, the far texture coordinate.
constexpr GLfixed kOne = 0x10000;

using Quad = std::array<dv::RenderBuffer2D::Vertex, 6>;

// Corners carry texture coordinates from 0 at (x0, y0) to one at (x1, y1), and triangles a-b-cc
// and cc-b-d share the b-cc edge. This is the same order as TexturedSquare::Draw. The name cc only
// avoids clashing with the colour c.
Quad QuadVertices(int x0, int y0, int x1, int y1, Real z, Rgba c)
{
    using V = dv::RenderBuffer2D::Vertex;
    const V a{Real(x0), Real(y0), z, Real(), Real(), c.r, c.g, c.b, c.a};
    const V b{Real(x1), Real(y0), z, dv::kRealOne, Real(), c.r, c.g, c.b, c.a};
    const V cc{Real(x0), Real(y1), z, Real(), dv::kRealOne, c.r, c.g, c.b, c.a};
    const V d{Real(x1), Real(y1), z, dv::kRealOne, dv::kRealOne, c.r, c.g, c.b, c.a};
    return Quad{a, b, cc, cc, b, d};
}

}  // namespace

void AppendQuad(dv::RenderBuffer2D& buffer, int x0, int y0, int x1, int y1, Real z, Rgba c)
{
    for (const auto& v : QuadVertices(x0, y0, x1, y1, z, c))
        buffer.AddVertex(v);
}

void AppendWholeQuad(dv::RenderBuffer2D& buffer, int x0, int y0, int x1, int y1, Real z, Rgba c)
{
    const Quad quad = QuadVertices(x0, y0, x1, y1, z, c);
    // AddQuad hands back room for a whole quad, and the six vertices are written through it in
    // order.
    std::copy(quad.begin(), quad.end(), buffer.AddQuad());
}

void MakeFourColourTexture(dv::GLTexture& texture)
{
    static const uint8_t kTexels[] = {255, 0, 0, 255, 0, 255, 0, 255,
                                      0, 0, 255, 255, 255, 255, 255, 255};
    // RGBA8888 takes four bytes per texel, so the table holds 16 bytes for 2 x 2.
    texture.Update(2, 2, dv::PixelFormat::eRGBA8888, kTexels);
}

TexturedSquare::TexturedSquare(dv::GLTexture& texture, int x, int y, int size, Real depth)
    : m_texture(texture), m_size(size)
{
    m_position = dv::Vector3(Real(x), Real(y), depth);
}

void TexturedSquare::Draw()
{
    // Real's raw values go to GL as GL_FIXED, so the square is placed correctly only while Real's
    // raw form is 16.16 like GL_FIXED.
    const GLfixed x0 = m_position.x.raw, y0 = m_position.y.raw, z = m_position.z.raw;
    const GLfixed x1 = (m_position.x + Real(m_size)).raw, y1 = (m_position.y + Real(m_size)).raw;
    const GLfixed corners[] = {x0, y0, z, x1, y0, z, x0, y1, z, x0, y1, z, x1, y0, z, x1, y1, z};
    const GLfixed uv[] = {0, 0, kOne, 0, 0, kOne, 0, kOne, kOne, 0, kOne, kOne};
    // Every switch turned on here is turned off after the draw, and the texture is unbound, so
    // later draws start from the state they had before.
    m_texture.Bind();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, corners);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    dv::GLTexture::UnBind();
}

void TexturedSquare::DrawBuffered(dv::RenderBuffer2D& buffer)
{
    buffer.SetTexture(&m_texture);
    // Unlike Draw, the batched path converts the position to int, so any fraction is dropped here.
    const int x = m_position.x.ToInt(), y = m_position.y.ToInt();
    AppendQuad(buffer, x, y, x + m_size, y + m_size, m_position.z, kWhite);
}

ProbeRect::ProbeRect(std::string name, int x0, int y0, int x1, int y1, Real depth,
                     std::vector<std::string>* log)
    : RectAnimation(Real(x1 - x0), Real(y1 - y0)),
      m_name(std::move(name)),
      m_halfWidth(Real(x1 - x0) / Real(2)),
      m_halfHeight(Real(y1 - y0) / Real(2)),
      m_pLog(log)
{
    // The position is the centre: for 10, 20 to 30, 40 the halves are 10 and 10, so the centre is
    // 20, 30.
    m_position = dv::Vector3(Real(x0) + m_halfWidth, Real(y0) + m_halfHeight, depth);
}

void ProbeRect::Update(uint32_t)
{
    Note("U");
}

void ProbeRect::Draw()
{
    Note("D");
    RectAnimation::Draw();
}

void ProbeRect::UnloadOffscreenResources()
{
    Note("X");
}

bool ProbeRect::IsOnScreen(const dv::Rectangle& visible) const
{
    const dv::Rectangle box = Box();
    // Closed-interval overlap, so a box that only touches the visible edge still counts as on
    // screen.
    return box.x0 <= visible.x1 && visible.x0 <= box.x1 && box.y0 <= visible.y1 &&
           visible.y0 <= box.y1;
}

bool ProbeRect::HitTest(const dv::Vector2& point) const
{
    const dv::Rectangle box = Box();
    return box.x0 <= point.x && point.x <= box.x1 && box.y0 <= point.y && point.y <= box.y1;
}

dv::Rectangle ProbeRect::Box() const
{
    return {m_position.x - m_halfWidth, m_position.y - m_halfHeight, m_position.x + m_halfWidth,
            m_position.y + m_halfHeight};
}

void ProbeRect::Note(const char* what)
{
    // With no log, notes are dropped.
    if (m_pLog)
        m_pLog->push_back(std::string(what) + ":" + m_name);
}

}  // namespace dvtest
