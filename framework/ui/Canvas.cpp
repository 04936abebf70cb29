#include "framework/ui/Canvas.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/SCOPEDDVFILE.h"
#include "engine/graphics/RenderUtils.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"

#include <GLES/gl.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dvfw {

using dv::Real;
using dv::Vector3;

namespace {

constexpr Real kOctagonFactor = Real::FromRaw(46333);      // 0.70699: cos 45 degrees
constexpr Real kDegreesPerRadian = Real::FromRaw(3754939);  // 57.2958
constexpr Real kFarPlane = Real(-1000);
constexpr Real kAlphaTestReference = Real::FromRaw(655);   // 0.01
constexpr uint32_t kThumbnailStep = 4;
constexpr uint16_t kThumbnailTextureWidth = 128;
constexpr uint16_t kThumbnailTextureHeight = 64;
// The witness the 16-bit formats keep at the start of their filler: this tag, then the CRC-32 of
// the pixels, little-endian, then zeros to the end. No capture leaves the tag there: a pixel read
// back from a 5-6-5 page is opaque, and its fourth byte 0xFF.
constexpr uint8_t kWitnessTag[8] = {'P', 'i', 'c', 'C', 'R', 'C', '3', '2'};
constexpr size_t kWitnessBytes = sizeof kWitnessTag + 4;

// The stroke's ten corners in its own frame, from the far cap round to the near one, and its
// eight triangles (far cap, body, near cap).
constexpr GLubyte kStrokeIndices[] = {0, 1, 2, 2, 3, 4, 0, 2, 4, 0, 4, 5, 0, 5, 9, 5, 7, 9, 5, 6, 7, 7, 8, 9};

// Blending for a call with alpha: 1.0 replaces, otherwise colour x alpha either replaces
// (overwrite) or is painted over what is there.
void ApplyBlending(Real alpha, bool overwrite)
{
    if (alpha == dv::kRealOne) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, overwrite ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
}

void SetColour(const Vector3& colour, Real alpha)
{
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, alpha.raw);
}

// The integer part of a 0..1 channel scaled to 0..max.
uint32_t Channel(Real c, int32_t max)
{
    return static_cast<uint32_t>((dv::Clamp01(c) * Real(max)).ToInt());
}

// How a capture reduces an 8-bit channel read back to 0..max. To the nearest step: the screen
// shows a page's n-bit value v widened within a step of v x 255 / max, and rounding takes every
// such value back to v, so a picture saved and loaded any number of times keeps its colours.
// Captures rounded down before, which lost a step of many values with each save; the pictures
// they saved are still read.
enum class Rounding { kNearest, kDown };

uint32_t Reduce(uint8_t c, uint32_t max, Rounding rounding)
{
    return (uint32_t(c) * max + (rounding == Rounding::kNearest ? 127 : 0)) / 255;
}

// A channel of 4 to 7 bits to 8 bits as the screen shows it: its top bits repeated below it, so
// that 0 stays 0 and the largest value becomes 255.
uint8_t Widen(uint32_t v, uint32_t bits)
{
    return static_cast<uint8_t>(v << (8 - bits) | v >> (2 * bits - 8));
}

// The pixel of the format for the four bytes R, G, B, A a capture reads back.
uint32_t Pack(dv::PixelFormat::ePixelFormat format, const uint8_t* rgba, Rounding rounding)
{
    switch (format) {
    case dv::PixelFormat::eRGB565:
        return Reduce(rgba[0], 31, rounding) << 11 | Reduce(rgba[1], 63, rounding) << 5 |
               Reduce(rgba[2], 31, rounding);
    case dv::PixelFormat::eRGBA4444:
        return Reduce(rgba[0], 15, rounding) << 12 | Reduce(rgba[1], 15, rounding) << 8 |
               Reduce(rgba[2], 15, rounding) << 4 | Reduce(rgba[3], 15, rounding);
    default:
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }
}

// The four bytes R, G, B, A of a pixel of the format as the screen shows it; 5-6-5 is opaque.
void Unpack(dv::PixelFormat::ePixelFormat format, uint32_t pixel, uint8_t* rgba)
{
    switch (format) {
    case dv::PixelFormat::eRGB565:
        rgba[0] = Widen(pixel >> 11 & 0x1F, 5);
        rgba[1] = Widen(pixel >> 5 & 0x3F, 6);
        rgba[2] = Widen(pixel & 0x1F, 5);
        rgba[3] = 0xFF;
        break;
    case dv::PixelFormat::eRGBA4444:
        rgba[0] = Widen(pixel >> 12 & 0xF, 4);
        rgba[1] = Widen(pixel >> 8 & 0xF, 4);
        rgba[2] = Widen(pixel >> 4 & 0xF, 4);
        rgba[3] = Widen(pixel & 0xF, 4);
        break;
    default:
        rgba[0] = uint8_t(pixel >> 24);
        rgba[1] = uint8_t(pixel >> 16);
        rgba[2] = uint8_t(pixel >> 8);
        rgba[3] = uint8_t(pixel);
        break;
    }
}

// Opaque black, as Initialize clears every pixel.
uint32_t ClearedPixel(dv::PixelFormat::ePixelFormat format)
{
    return format == dv::PixelFormat::eRGBA8888   ? 0x000000FFu
           : format == dv::PixelFormat::eRGBA4444 ? 0x000Fu
                                                  : 0u;
}

Real Ratio(uint32_t value, int32_t max)
{
    return Real(static_cast<int32_t>(value)) / Real(max);
}

Real Larger(Real a, Real b) { return a < b ? b : a; }
Real Smaller(Real a, Real b) { return a < b ? a : b; }

}  // namespace

Canvas::Canvas(dv::PixelFormat::ePixelFormat pixelFormat, dv::TextureFormat::eTextureFormat textureFormat)
    : m_pixelFormat(pixelFormat),
      m_textureFormat(textureFormat),
      m_pageA(textureFormat),
      m_pageB(textureFormat),
      m_pCurrentPage(&m_pageA),
      m_pUndoPage(&m_pageB),
      m_brushTexture(textureFormat)
{
}

Canvas::~Canvas() = default;

bool Canvas::Is16Bit() const
{
    return m_pixelFormat == dv::PixelFormat::eRGBA4444 || m_pixelFormat == dv::PixelFormat::eRGB565;
}

uint32_t Canvas::ReadPixel(uint32_t index) const
{
    if (Is16Bit()) {
        uint16_t pixel;
        std::memcpy(&pixel, &m_buffer[size_t(index) * 2], sizeof pixel);
        return pixel;
    }
    uint32_t word;
    std::memcpy(&word, &m_buffer[size_t(index) * 4], sizeof word);
    return word;
}

void Canvas::WritePixel(uint32_t index, uint32_t value)
{
    if (Is16Bit()) {
        const uint16_t pixel = static_cast<uint16_t>(value);
        std::memcpy(&m_buffer[size_t(index) * 2], &pixel, sizeof pixel);
    } else {
        std::memcpy(&m_buffer[size_t(index) * 4], &value, sizeof value);
    }
}

void Canvas::Initialize(unsigned long width, unsigned long height)
{
    m_pageA.Allocate();
    m_pageB.Allocate();
    const dv::Screen* screen = dv::ScreenManager::Get();
    const unsigned long screenWidth = screen != nullptr ? dv::WholePixelsOrZero(screen->GetVirtualWidth()) : 0;
    const unsigned long screenHeight = screen != nullptr ? dv::WholePixelsOrZero(screen->GetVirtualHeight()) : 0;
    m_bufferWidth = static_cast<uint32_t>(std::min(screenWidth, width));
    m_bufferHeight = static_cast<uint32_t>(std::min(screenHeight, height));

    m_buffer.clear();
    const bool known = Is16Bit() || m_pixelFormat == dv::PixelFormat::eRGBA8888;
    if (known) {
        m_buffer.assign(size_t(PixelCount()) * 4, 0);
        for (uint32_t i = 0; i < PixelCount(); ++i)
            WritePixel(i, ClearedPixel(m_pixelFormat));
    }

    for (dv::GLTexture* page : {&m_pageA, &m_pageB}) {
        page->Update(static_cast<uint16_t>(width), static_cast<uint16_t>(height), m_pixelFormat, nullptr);
        if (known)
            SendBuffer(page);
    }
    m_pCurrentPage = &m_pageA;
    m_pUndoPage = &m_pageB;
    m_bufferStale = false;
}

void Canvas::PushScreenMatrices()
{
    // The page is drawn into the frame buffer in the matrices of a window: virtual pixels, y down.
    const dv::Screen* screen = dv::ScreenManager::Get();
    const Real width = screen != nullptr ? screen->GetVirtualWidth() : Real(dv::RenderTarget::kWidth);
    const Real height = screen != nullptr ? screen->GetVirtualHeight() : Real(dv::RenderTarget::kHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, width.raw, height.raw, 0, 0, kFarPlane.raw);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void Canvas::PopScreenMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void Canvas::BindPage()
{
    PushScreenMatrices();
    m_pCurrentPage->Bind();
    m_renderTarget.Bind(m_pCurrentPage, false);
    PopScreenMatrices();
}

void Canvas::BeginPaint()
{
    glGetIntegerv(GL_VIEWPORT, m_savedViewport);
    BindPage();
    glEnableClientState(GL_VERTEX_ARRAY);
    const Real width(static_cast<int32_t>(m_pCurrentPage->GetWidth()));
    const Real height(static_cast<int32_t>(m_pCurrentPage->GetHeight()));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, width.raw, 0, height.raw, 0, kFarPlane.raw);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, m_pCurrentPage->GetWidth(), m_pCurrentPage->GetHeight());
}

void Canvas::EndPaint()
{
    StopStrokeTexturing();
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The screen's windows draw with the viewport they had before the page's.
    glViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]);
    m_renderTarget.UnBind();
    dv::GLTexture::UnBind();
}

void Canvas::EndDrawing(const dv::Rectangle& dirty)
{
    m_renderTarget.Invalidate(dirty);
    m_bufferStale = true;
}

void Canvas::DrawStroke(const Vector3& from, const Vector3& to, Real width, const dv::GLTexture* texture, Real alpha,
                        bool overwrite)
{
    const Real h = width / Real(2);
    const Real k = h * kOctagonFactor;
    const Real length = (to - from).magnitude();
    const Real z = from.z;
    const Vector3 corners[10] = {
        {length, h, z},     {length + k, k, z},  {length + h, Real(), z}, {length + k, -k, z}, {length, -h, z},
        {Real(), -h, z},    {-k, -k, z},         {-h, Real(), z},         {-k, k, z},          {Real(), h, z},
    };
    const Real angle = dv::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(from.x.raw, from.y.raw, 0);
    glRotatex(angle.raw, 0, 0, dv::kRealOne.raw);
    glVertexPointer(3, GL_FIXED, 0, corners);

    GLfixed uv[20];
    if (texture != nullptr) {
        const Real texWidth(static_cast<int32_t>(std::max<uint16_t>(texture->GetWidth(), 1)));
        const Real texHeight(static_cast<int32_t>(std::max<uint16_t>(texture->GetHeight(), 1)));
        for (int i = 0; i < 10; ++i) {
            uv[i * 2] = (corners[i].x / texWidth).raw;
            uv[i * 2 + 1] = (corners[i].y / texHeight).raw;
        }
        StartStrokeTexturing(*texture);
        glTexCoordPointer(2, GL_FIXED, 0, uv);
        // The pattern stays fixed to the canvas while the stroke moves over it.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalex(dv::kRealOne.raw, -dv::kRealOne.raw, dv::kRealOne.raw);
        glTranslatex((from.x / texWidth).raw, (from.y / texHeight).raw, 0);
        glRotatex(angle.raw, 0, 0, dv::kRealOne.raw);
        glMatrixMode(GL_MODELVIEW);
        SetColour(Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne), alpha);
    } else {
        StopStrokeTexturing();
    }
    ApplyBlending(alpha, overwrite);
    glDrawElements(GL_TRIANGLES, sizeof kStrokeIndices, GL_UNSIGNED_BYTE, kStrokeIndices);
    glDisable(GL_BLEND);
    glLoadIdentity();

    EndDrawing({Smaller(from.x, to.x) - width, Smaller(from.y, to.y) - width, Larger(from.x, to.x) + width,
                Larger(from.y, to.y) + width});
}

// Switching texturing on and off for every segment costs more than the segment: the software
// driver keeps a fresh copy of its whole state after each change.
void Canvas::StartStrokeTexturing(const dv::GLTexture& texture)
{
    if (m_pStrokeTexture == nullptr) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    texture.Bind();  // nothing when it is bound already
    if (&texture != m_pStrokeTexture) {
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        m_pStrokeTexture = &texture;
    }
}

void Canvas::StopStrokeTexturing()
{
    if (m_pStrokeTexture == nullptr)
        return;
    m_pStrokeTexture = nullptr;
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    dv::GLTexture::UnBind();
}

void Canvas::DrawLine(const Vector3& from, const Vector3& to, Real width, const Vector3& colour, Real alpha,
                      bool overwrite)
{
    SetColour(colour, alpha);
    DrawStroke(from, to, width, nullptr, alpha, overwrite);
}

void Canvas::DrawTexturedLine(const Vector3& from, const Vector3& to, Real width, const dv::GLTexture& texture,
                              Real alpha, bool overwrite)
{
    // The vertex array stays on for the strokes that may follow in the same bracket.
    DrawStroke(from, to, width, &texture, alpha, overwrite);
}

void Canvas::DrawTexturedLine(const Vector3& from, const Vector3& to, Real width, Real alpha, bool overwrite)
{
    DrawTexturedLine(from, to, width, m_brushTexture, alpha, overwrite);
}

void Canvas::DrawPoint(const Vector3& position, Real size, const Vector3& colour, Real alpha, bool overwrite)
{
    StopStrokeTexturing();
    const Vector3 vertex(position.x, position.y, dv::kRealOne);
    glVertexPointer(3, GL_FIXED, 0, &vertex);
    glPointSizex(size.raw);
    SetColour(colour, alpha);
    ApplyBlending(alpha, overwrite);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_BLEND);
    EndDrawing({position.x - size, position.y - size, position.x + size, position.y + size});
}

void Canvas::DrawSolidTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& colour,
                               Real alpha, bool overwrite)
{
    StopStrokeTexturing();
    const Vector3 corners[3] = {a, b, c};
    glVertexPointer(3, GL_FIXED, 0, corners);
    SetColour(colour, alpha);
    ApplyBlending(alpha, overwrite);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    EndDrawing({Smaller(a.x, Smaller(b.x, c.x)) - dv::kRealOne, Smaller(a.y, Smaller(b.y, c.y)) - dv::kRealOne,
                Larger(a.x, Larger(b.x, c.x)) + dv::kRealOne, Larger(a.y, Larger(b.y, c.y)) + dv::kRealOne});
}

void Canvas::Clear(const Vector3& colour, Real alpha)
{
    StopStrokeTexturing();
    const Real width(static_cast<int32_t>(m_pCurrentPage->GetWidth()));
    const Real height(static_cast<int32_t>(m_pCurrentPage->GetHeight()));
    const Vector3 corners[4] = {
        {Real(), Real(), dv::kRealOne}, {Real(), height, dv::kRealOne}, {width, height, dv::kRealOne},
        {width, Real(), dv::kRealOne}};
    static const GLubyte kIndices[] = {0, 1, 2, 0, 2, 3};
    glVertexPointer(3, GL_FIXED, 0, corners);
    SetColour(colour, alpha);
    if (alpha != dv::kRealOne) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kIndices);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kIndices);
    EndDrawing({Real(), Real(), width - dv::kRealOne, height - dv::kRealOne});
}

void Canvas::DrawAnimation(const Vector3& position, dv::TileAnimation* animation, Real alpha)
{
    if (animation == nullptr)
        return;
    StopStrokeTexturing();
    SetColour(Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne), alpha);
    animation->SetPosition(position);
    glEnable(GL_ALPHA_TEST);
    glAlphaFuncx(GL_GREATER, kAlphaTestReference.raw);
    const bool inset = animation->m_texelInset;
    animation->m_texelInset = false;
    animation->Draw();
    animation->m_texelInset = inset;
    glDisable(GL_ALPHA_TEST);
    EndDrawing(animation->GetCellBoundingRect());
}

void Canvas::SetDrawTexture(const std::string& name)
{
    // The brush is about to be loaded again: the next textured stroke sets its texture up afresh.
    StopStrokeTexturing();
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    std::string path;
    if (paths == nullptr || !paths->FindFile(paths->m_texturesPaths, name + ".tex", path))
        return;
    m_brushFile.Load(path);
    m_brushFile.UpdateTexture(m_brushTexture);
}

void Canvas::CacheUndo()
{
    PushScreenMatrices();
    dv::CopyTexture(*m_pCurrentPage, *m_pUndoPage);
    PopScreenMatrices();
}

void Canvas::Undo()
{
    std::swap(m_pCurrentPage, m_pUndoPage);
    m_bufferStale = true;
}

void Canvas::CaptureBuffer()
{
    if (!m_bufferStale || !HasBuffer())
        return;
    BindPage();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(m_bufferWidth), GLsizei(m_bufferHeight), GL_RGBA, GL_UNSIGNED_BYTE, m_buffer.data());
    m_renderTarget.UnBind();
    dv::GLTexture::UnBind();

    // In place from the start: pixel i's 16-bit result lands at or before its own four bytes,
    // and the filler keeps the four bytes of each pixel from FirstFillerPixel on.
    for (uint32_t i = 0; i < PixelCount(); ++i)
        WritePixel(i, Pack(m_pixelFormat, &m_buffer[size_t(i) * 4], Rounding::kNearest));
    m_bufferStale = false;
}

void Canvas::SendBuffer(dv::GLTexture* page)
{
    if (!HasBuffer() || page == nullptr)
        return;
    page->UpdateSubRegion(0, 0, static_cast<uint16_t>(m_bufferWidth), static_cast<uint16_t>(m_bufferHeight),
                          m_pixelFormat, m_buffer.data());
}

dv::Vector3 Canvas::GetPixelColor(unsigned short x, unsigned short y)
{
    return GetBufferColor(x, y);
}

dv::Vector3 Canvas::GetBufferColor(unsigned short x, unsigned short y)
{
    if (!HasBuffer() || x >= m_bufferWidth || y >= m_bufferHeight)
        return Vector3();
    CaptureBuffer();
    const uint32_t pixel = ReadPixel(x + uint32_t(y) * m_bufferWidth);
    switch (m_pixelFormat) {
    case dv::PixelFormat::eRGB565:
        return Vector3(Ratio(pixel >> 11 & 0x1F, 31), Ratio(pixel >> 5 & 0x3F, 63), Ratio(pixel & 0x1F, 31));
    case dv::PixelFormat::eRGBA4444:
        return Vector3(Ratio(pixel >> 12 & 0xF, 15), Ratio(pixel >> 8 & 0xF, 15), Ratio(pixel >> 4 & 0xF, 15));
    default:
        return Vector3(Ratio(pixel >> 24, 255), Ratio(pixel >> 16 & 0xFF, 255), Ratio(pixel >> 8 & 0xFF, 255));
    }
}

uint32_t Canvas::VectorToColor(const Vector3& colour) const
{
    switch (m_pixelFormat) {
    case dv::PixelFormat::eRGB565:
        return Channel(colour.x, 31) << 11 | Channel(colour.y, 63) << 5 | Channel(colour.z, 31);
    case dv::PixelFormat::eRGBA4444:
        return Channel(colour.x, 15) << 12 | Channel(colour.y, 15) << 8 | Channel(colour.z, 15) << 4 | 0xF;
    case dv::PixelFormat::eRGBA8888:
        return Channel(colour.x, 255) << 24 | Channel(colour.y, 255) << 16 | Channel(colour.z, 255) << 8 | 0xFF;
    default:
        return 0;
    }
}

void Canvas::FloodFill(const dv::Vector2& seed, const Vector3& colour)
{
    const int32_t seedX = seed.x.ToInt();
    const int32_t seedY = seed.y.ToInt();
    if (!HasBuffer() || seedX < 0 || seedY < 0 || uint32_t(seedX) >= m_bufferWidth ||
        uint32_t(seedY) >= m_bufferHeight)
        return;
    CaptureBuffer();
    const uint32_t fill = VectorToColor(colour);
    if (Is16Bit())
        SpanFill<uint16_t>(uint32_t(seedX), uint32_t(seedY), static_cast<uint16_t>(fill));
    else
        SpanFill<uint32_t>(uint32_t(seedX), uint32_t(seedY), fill);
}

// A span fill. Each entry of the stack is a span of a row already filled and the row beside it
// still to look at: every run of the region's pixels there that touches the span is filled
// whole, and the row beyond it is to be looked at along the run. The row back towards the span
// needs a look only where the run reaches past the span's ends. A pixel is filled once, and a
// run pushes at most three spans.
template <typename Pixel>
void Canvas::SpanFill(uint32_t seedX, uint32_t seedY, Pixel fill)
{
    const int32_t width = static_cast<int32_t>(m_bufferWidth);
    const int32_t height = static_cast<int32_t>(m_bufferHeight);
    uint8_t* const pixels = m_buffer.data();
    Pixel target;
    std::memcpy(&target, pixels + (seedX + size_t(seedY) * m_bufferWidth) * sizeof(Pixel), sizeof target);
    if (target == fill)
        return;

    // Every run a fill finds pushes at most three spans, and runs of one row are at least a pixel
    // apart: at most half the row's width of them, rounded up. The stack is made by the first
    // fill, not with the canvas: most canvases never fill, and nearly a megabyte of it cost a
    // scene's entry several milliseconds. Its pages are touched only as deep as a fill goes.
    const size_t depth = 3 * size_t((m_bufferWidth + 1) / 2) * m_bufferHeight + 2;
    if (m_fillStackDepth < depth) {
        m_pFillStack.reset(new FillSpan[depth]);
        m_fillStackDepth = depth;
    }
    FillSpan* const stack = m_pFillStack.get();
    size_t top = 0;
    const auto push = [&](int32_t y, int32_t x0, int32_t x1, int32_t dy) {
        if (y + dy >= 0 && y + dy < height)
            stack[top++] = FillSpan{uint16_t(x0), uint16_t(x1), uint16_t(y), int16_t(dy)};
    };
    // The seed stands as a span in the row past it, looking back at the seed's row (taken first:
    // it fills the seed's run), and as a span in its own row, looking on past it.
    push(int32_t(seedY), int32_t(seedX), int32_t(seedX), 1);
    push(int32_t(seedY) + 1, int32_t(seedX), int32_t(seedX), -1);
    while (top > 0) {
        const FillSpan span = stack[--top];
        const int32_t y = span.y + span.dy;
        uint8_t* const line = pixels + size_t(y) * m_bufferWidth * sizeof(Pixel);
        const auto inRegion = [line, target](int32_t x) {
            Pixel pixel;
            std::memcpy(&pixel, line + size_t(x) * sizeof(Pixel), sizeof pixel);
            return pixel == target;
        };
        const auto paint = [line, fill](int32_t x) { std::memcpy(line + size_t(x) * sizeof(Pixel), &fill, sizeof fill); };
        for (int32_t x = span.x0;; x += 2) {
            // Walls are skipped four pixels a step: one branch back for four pixels, not one each.
            while (x + 3 <= span.x1 && !inRegion(x) && !inRegion(x + 1) && !inRegion(x + 2) && !inRegion(x + 3))
                x += 4;
            while (x <= span.x1 && !inRegion(x))
                ++x;
            if (x > span.x1)
                break;
            int32_t start = x;
            if (x == span.x0) {
                while (start > 0 && inRegion(start - 1))
                    paint(--start);
            }
            paint(x);
            while (x + 1 < width && inRegion(x + 1))
                paint(++x);
            push(y, start, x, span.dy);
            if (start < span.x0)
                push(y, start, span.x0 - 1, -span.dy);
            if (x > span.x1)
                push(y, span.x1 + 1, x, -span.dy);
        }
    }
}

void Canvas::FloodFillSolid(const Vector3& seed, const Vector3& colour)
{
    CaptureBuffer();
    FloodFill(dv::Vector2(seed.x, seed.y), colour);
    SendBuffer(m_pCurrentPage);
}

bool Canvas::Save(const std::string& path)
{
    if (!HasBuffer())
        return false;
    CaptureBuffer();
    StampWitness();
    dv::BackupFile file(path, m_buffer.size(), m_buffer.data(), PictureCheck());
    if (!file.Write())
        return false;
    // No earlier picture was kept for the twin (none was there, or none good): the twin takes
    // this one, so that a picture is never on disk in one copy alone.
    if (!file.IsReadOk()) {
        file.CacheData();
        file.WriteBackupFile();
    }
    return true;
}

bool Canvas::Load(const std::string& path) { return ShowPicture(path, "Canvas::Load()", true); }

bool Canvas::View(const std::string& path) { return ShowPicture(path, "Canvas::View()", false); }

bool Canvas::ShowPicture(const std::string& path, const char* caller, bool repair)
{
    if (!HasBuffer())
        return false;
    // Read aside, so a failed read cannot leave part of a picture in the buffer.
    std::vector<uint8_t> picture;
    if (!ReadPicture(path, picture, caller, repair))
        return false;
    m_buffer.swap(picture);
    SendBuffer(m_pCurrentPage);
    SendBuffer(m_pUndoPage);
    return true;
}

bool Canvas::IsSaved(const std::string& path)
{
    if (!HasBuffer())
        return false;
    // A scratch copy: the question must not replace the picture being drawn.
    std::vector<uint8_t> scratch;
    return ReadPicture(path, scratch, "Canvas::IsSaved()", false);
}

bool Canvas::ReadPicture(const std::string& path, std::vector<uint8_t>& picture, const char* caller,
                         bool repair) const
{
    picture.assign(m_buffer.size(), 0);
    dv::BackupFile file(path, picture.size(), picture.data(), PictureCheck());
    if (repair ? file.Read() : file.ReadOnly())
        return true;
    if (file.IsOnDisk())
        dv::AutomationPrintf("%s neither %s nor its twin holds a picture", caller, path.c_str());
    return false;
}

dv::BackupFile::ContentCheck Canvas::PictureCheck() const
{
    if (!Is16Bit())
        return nullptr;  // every 32-bit word is a pixel: nothing bears another out
    return [this](const void* bytes) { return GradePicture(static_cast<const uint8_t*>(bytes)); };
}

bool Canvas::HasWitnessRoom() const { return Is16Bit() && PixelBytes() >= kWitnessBytes; }

uint32_t Canvas::PixelChecksum(const uint8_t* picture) const
{
    return uint32_t(crc32(0L, picture, uInt(PixelBytes())));
}

void Canvas::StampWitness()
{
    if (!HasWitnessRoom())
        return;
    uint8_t* const filler = m_buffer.data() + PixelBytes();
    std::fill(filler, filler + PixelBytes(), uint8_t(0));
    std::memcpy(filler, kWitnessTag, sizeof kWitnessTag);
    const uint32_t checksum = PixelChecksum(m_buffer.data());
    for (size_t i = 0; i < 4; ++i)
        filler[sizeof kWitnessTag + i] = uint8_t(checksum >> (8 * i));
}

// The tag marks a picture this game wrote: the checksum and the zeros after it must bear out
// every pixel, or it was garbled. Without the tag, a picture of an earlier version bears out the
// later half of its pixels; anything else of the right length may be another writer's picture.
dv::BackupFile::Grade Canvas::GradePicture(const uint8_t* picture) const
{
    using Grade = dv::BackupFile::Grade;
    const uint8_t* const filler = picture + PixelBytes();
    if (HasWitnessRoom() && std::memcmp(filler, kWitnessTag, sizeof kWitnessTag) == 0) {
        const bool zeros = std::all_of(filler + kWitnessBytes, filler + PixelBytes(),
                                       [](uint8_t byte) { return byte == 0; });
        const bool summed = dv::ReadLE32(filler + sizeof kWitnessTag) == PixelChecksum(picture);
        return zeros && summed ? Grade::kWholly : Grade::kRefused;
    }
    return BearsOutLaterHalf(picture) ? Grade::kPartly : Grade::kUnchecked;
}

// Every pixel from FirstFillerPixel on must be the reduction of its four bytes in the filler,
// all by one rounding (a capture's), or be as Initialize leaves it, the cleared pixel over four
// zero bytes (a picture saved before any capture). The first half of the pixels has no witness.
bool Canvas::BearsOutLaterHalf(const uint8_t* picture) const
{
    const uint32_t cleared = ClearedPixel(m_pixelFormat);
    for (const Rounding rounding : {Rounding::kNearest, Rounding::kDown}) {
        uint32_t k = FirstFillerPixel();
        for (; k < PixelCount(); ++k) {
            uint16_t pixel;
            std::memcpy(&pixel, picture + size_t(k) * 2, sizeof pixel);
            uint32_t bytes;
            std::memcpy(&bytes, picture + size_t(k) * 4, sizeof bytes);
            const bool reduced = pixel == Pack(m_pixelFormat, picture + size_t(k) * 4, rounding);
            if (!reduced && !(pixel == cleared && bytes == 0))
                break;
        }
        if (k == PixelCount())
            return true;
    }
    return false;
}

bool Canvas::SaveThumbnail(const std::string& path)
{
    CaptureBuffer();
    bool written = false;
    if (HasBuffer() && Is16Bit())
        written = WriteThumbnail(path, Thumbnail(m_buffer));
    SendBuffer(m_pCurrentPage);
    return written;
}

bool Canvas::SaveThumbnailOf(const std::string& picture, const std::string& path) const
{
    if (!HasBuffer() || !Is16Bit())
        return false;
    std::vector<uint8_t> pixels;
    return ReadPicture(picture, pixels, "Canvas::SaveThumbnailOf()", false) &&
           WriteThumbnail(path, Thumbnail(pixels));
}

std::vector<uint16_t> Canvas::Thumbnail(const std::vector<uint8_t>& picture) const
{
    const uint32_t width = m_bufferWidth / kThumbnailStep;
    const uint32_t height = m_bufferHeight / kThumbnailStep;
    std::vector<uint16_t> thumbnail(size_t(width) * height);
    for (uint32_t j = 0; j < height; ++j) {
        for (uint32_t i = 0; i < width; ++i) {
            const size_t pixel = size_t(i) * kThumbnailStep + size_t(j) * kThumbnailStep * m_bufferWidth;
            std::memcpy(&thumbnail[i + size_t(j) * width], &picture[pixel * 2], sizeof(uint16_t));
        }
    }
    return thumbnail;
}

bool Canvas::WriteThumbnail(const std::string& path, std::vector<uint16_t> thumbnail)
{
    dv::SCOPEDDVFILE file(dv::FileSystem::FileOpen(path, "wb"));
    const unsigned count = unsigned(thumbnail.size());
    bool written =
        file.Get() != nullptr &&
        dv::FileSystem::FileWrite(thumbnail.data(), sizeof(uint16_t), count, file.Get()) == count;
    int error = written ? 0 : errno;
    // The last bytes reach the disk only at the close.
    if (file.Close() != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        dv::AutomationPrintf("Canvas::SaveThumbnail() cannot write %s: %s", path.c_str(),
                             error != 0 ? std::strerror(error) : "short write");
    return written;
}

bool Canvas::LoadThumbnail(const std::string& path, dv::GLTexture& texture)
{
    if (!HasBuffer() || !Is16Bit())
        return false;
    const uint32_t width = m_bufferWidth / kThumbnailStep;
    const uint32_t height = m_bufferHeight / kThumbnailStep;
    std::vector<uint16_t> thumbnail(size_t(width) * height, 0);
    const unsigned long bytes = thumbnail.size() * sizeof(uint16_t);
    bool read = false;
    // A missing file leaves the thumbnail black; anything else in its place that is not a whole
    // thumbnail is named.
    if (dv::FileSystem::FileExists(path.c_str())) {
        const long length = dv::Loader::GetFileSize(path);  // -1: no regular file
        const dv::SCOPEDDVFILE file(dv::FileSystem::FileOpen(path, "rb"));
        const unsigned count = unsigned(thumbnail.size());
        const unsigned got =
            file.Get() != nullptr
                ? dv::FileSystem::FileRead(thumbnail.data(), sizeof(uint16_t), count, file.Get())
                : 0;
        read = got == count && static_cast<unsigned long>(length) == bytes;
        if (!read)
            dv::AutomationPrintf(
                "Canvas::LoadThumbnail() damaged thumbnail (%ld bytes, not %lu): %s", length, bytes,
                path.c_str());
    }
    texture.Initialize(m_textureFormat);
    texture.Update(kThumbnailTextureWidth, kThumbnailTextureHeight, m_pixelFormat, nullptr);
    texture.UpdateSubRegion(0, 0, uint16_t(width), uint16_t(height), m_pixelFormat, thumbnail.data());
    return read;
}

bool Canvas::SaveToGallery(bool flag)
{
    if (!HasBuffer())
        return false;
    CaptureBuffer();
    // Each pixel as the screen shows it; the rows in buffer order, the screen's top row first.
    std::vector<uint8_t> rgb(size_t(PixelCount()) * 3);
    for (uint32_t i = 0; i < PixelCount(); ++i) {
        uint8_t rgba[4];
        Unpack(m_pixelFormat, ReadPixel(i), rgba);
        std::memcpy(&rgb[size_t(i) * 3], rgba, 3);
    }
    const std::string path = ExportToGallery(rgb.data(), m_bufferWidth, m_bufferHeight, flag);
    if (path.empty()) {
        dv::AutomationPrintf("Canvas::SaveToGallery() failed");
        return false;
    }
    dv::AutomationPrintf("Canvas::SaveToGallery() path:%s", path.c_str());
    return true;
}

}  // namespace dvfw
