/*
 * Collects debug text, points, lines and rectangles during a frame and draws them over it in one
 * pass. The Add methods format items and queue them in five lists, each tagged with a persistent
 * flag and an optional 2D or 3D camera. Draw sets an orthographic projection and draws screen
 * strings stacked from the top on translucent boxes. It then draws world strings, lines,
 * rectangles and points, each under its own camera. At the end it calls ClearListElements with
 * false on every list, where the ClearPersistent methods pass true. Create makes the single
 * instance and binds it to the current screen, its font and its text surface.
 */
#include "engine/graphics/DebugOverlay.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/model/Camera3D.h"

#include <GLES/gl.h>

#include <cstdarg>
#include <cstdio>

namespace dv {

namespace {

// The opacity of the black box behind each screen string.
constexpr Real kBoxAlpha = Real::FromRaw(0x4CCC);  // 0.3
constexpr Real kShadowAlpha = Real(0.75);
constexpr const char* kEmptyText = "<null>";

// The text vsnprintf writes into a buffer of Size bytes: cut to Size - 1 characters, never past
// the buffer. Nothing to show (an empty result, a null format or an encoding error) reads "<null>".
template <size_t Size>
__attribute__((format(printf, 1, 0))) std::string FormatText(const char* format, va_list args)
{
    char buffer[Size];
    // A negative return leaves the buffer contents unspecified, so it is emptied. Longer text is
    // still cut by vsnprintf, which terminates within Size.
    if (format == nullptr || std::vsnprintf(buffer, Size, format, args) < 0)
        buffer[0] = '\0';
    return buffer[0] != '\0' ? std::string(buffer) : std::string(kEmptyText);
}

DebugItem Head(bool persistent, Camera* camera, Camera3D* camera3D)
{
    // New items start with the first field at 1; the draw methods skip items whose enabled field
    // is 0.
    return DebugItem{1, static_cast<uint8_t>(persistent ? 1 : 0), camera, camera3D};
}

// A rectangle's first corner is drawn one pixel in on both axes, at depth 0.
Vector3 MovedIn(const Vector3& corner)
{
    return Vector3(corner.x + kRealOne, corner.y + kRealOne, Real());
}

TextProperties DebugTextStyle()
{
    TextProperties style;
    style.alpha = kRealOne;
    style.shadowColour = Vector3();
    style.shadowAlpha = kShadowAlpha;
    style.horizontalAlign = TextProperties::eLeft;
    style.verticalAlign = TextProperties::eTop;
    style.shadowOffsetX = 1;
    style.shadowOffsetY = 1;
    style.shadowOn = 0;
    return style;
}

void SetOpaqueColour(const Vector3& colour)
{
    // Alpha is always full here, whatever blending Draw has enabled.
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, kRealOne.raw);
}

// Vertices of three GL_FIXED values drawn as GL_LINES through an index list.
void DrawIndexedLines(const Vector3* vertices, const GLubyte* indices, GLsizei count,
                      uint32_t width, const Vector3& colour)
{
    glVertexPointer(3, GL_FIXED, 0, vertices);
    // Widths are whole pixels turned into 16.16 fixed point: 2 becomes raw 0x20000.
    glLineWidthx(Real(width).raw);
    SetOpaqueColour(colour);
    glDrawElements(GL_LINES, count, GL_UNSIGNED_BYTE, indices);
}

}  // namespace

DebugOverlay* DebugOverlay::sm_pInstance = nullptr;

DebugOverlay::DebugOverlay() : m_textStyle(DebugTextStyle()) {}

DebugOverlay::~DebugOverlay()
{
    // The font is released only if a font manager still exists at destruction.
    FontManager* fonts = FontManager::Get();
    if (fonts != nullptr && m_pFont != nullptr)
        fonts->ReleaseFont(m_pFont);
}

void DebugOverlay::Create()
{
    // A second Create keeps the existing instance.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new DebugOverlay;
    sm_pInstance->SetScreen(ScreenManager::Get());
    sm_pInstance->Initialize();
}

void DebugOverlay::Destroy()
{
    // Deleting a null instance does nothing, so Destroy may run without Create.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void DebugOverlay::Initialize()
{
    // Once a font is found, later calls do nothing. Without a font, each call tries again and sets
    // up the surface anew.
    if (m_pFont != nullptr)
        return;
    if (FontManager* fonts = FontManager::Get())
        m_pFont = fonts->GetFont(kFontName, kFontSize);
    Real width;
    if (const Screen* screen = GetScreen())
        width = Abs(screen->m_virtualRect.x1 - screen->m_virtualRect.x0);
    m_textSurface.m_position = Vector3();
    m_textSurface.SetClearAlpha(Real());
    m_textSurface.SetClearColor(Vector3());
    m_textSurface.Initialise(WholePixelsOrZero(width), kSurfaceHeight, kSurfaceQuads);
}

void DebugOverlay::AddString(bool persistent, const Vector3& colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Screen lines and world labels use separate buffer sizes, and each cuts its text to that size
    // minus one.
    std::string text = FormatText<kScreenLineBufferSize>(format, args);
    va_end(args);
    m_screenStrings.push_back(
        DebugString{Head(persistent, nullptr, nullptr), std::move(text), Vector3(), colour});
}

void DebugOverlay::AddString(bool persistent, const Vector3& position, Camera* camera,
                             const Vector3& colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatText<kWorldLabelBufferSize>(format, args);
    va_end(args);
    // World labels are kept at depth 0, whatever z the caller passes.
    m_worldStrings.push_back(DebugString{Head(persistent, camera, nullptr), std::move(text),
                                         Vector3(position.x, position.y, Real()), colour});
}

void DebugOverlay::AddPoint(bool persistent, const Vector3& position, Camera* camera,
                            const Vector3& colour, unsigned long size)
{
    m_points.push_back(
        DebugPoint{Head(persistent, camera, nullptr), position, colour, uint32_t(size)});
}

void DebugOverlay::AddPoint3D(bool persistent, const Vector3& position, Camera3D* camera,
                              const Vector3& colour, unsigned long size)
{
    m_points.push_back(
        DebugPoint{Head(persistent, nullptr, camera), position, colour, uint32_t(size)});
}

void DebugOverlay::AddLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera,
                           const Vector3& colour, unsigned long width)
{
    m_lines.push_back(
        DebugLine{Head(persistent, camera, nullptr), from, to, colour, uint32_t(width)});
}

void DebugOverlay::AddLine3D(bool persistent, const Vector3& from, const Vector3& to,
                             Camera3D* camera, const Vector3& colour, unsigned long width)
{
    m_lines.push_back(
        DebugLine{Head(persistent, nullptr, camera), from, to, colour, uint32_t(width)});
}

void DebugOverlay::AddRect(bool persistent, const Vector3& corner, const Vector3& opposite,
                           Camera* camera, const Vector3& colour, unsigned long width)
{
    // The first corner is moved in and set to depth 0, while the opposite corner is kept as given,
    // so DrawRect takes its z from the first.
    m_rects.push_back(DebugRect{Head(persistent, camera, nullptr), MovedIn(corner), opposite,
                                colour, uint32_t(width)});
}

void DebugOverlay::AddRect3D(bool persistent, const Vector3& corner, const Vector3& opposite,
                             Camera3D* camera, const Vector3& colour, unsigned long width)
{
    m_rects.push_back(DebugRect{Head(persistent, nullptr, camera), MovedIn(corner), opposite,
                                colour, uint32_t(width)});
}

void DebugOverlay::ClearPersistentGraphics()
{
    ClearListElements(m_lines, true);
    ClearListElements(m_rects, true);
    ClearListElements(m_points, true);
}

void DebugOverlay::ClearPersistentStrings()
{
    ClearListElements(m_worldStrings, true);
    ClearListElements(m_screenStrings, true);
}

void DebugOverlay::Update(uint32_t /*ms*/)
{
}

void DebugOverlay::Draw()
{
    // Every item is drawn over this orthographic projection; 2D and 3D cameras then set their own
    // matrices per item.
    ApplyOrthographicProjection(this, Real(0), Real(-1000));
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
    // Client arrays only: a bound buffer would turn the pointers into offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);

    // Without a font no strings are drawn, but they are still cleared at the end.
    if (m_pFont != nullptr) {
        // A long list starts over at the top and overdraws the first lines.
        const int32_t lineHeight = m_pFont->GetHeight();
        // The wrap compares against the overlay's height in whole pixels.
        const int32_t windowHeight = m_size.y.ToInt();
        int32_t y = 0;
        for (const DebugString& string : m_screenStrings) {
            DrawScreenString(string, 0, y, lineHeight);
            // With a 240-pixel height and 16-pixel lines, the 15th line sits at y = 224; 224 + 16
            // is not below 240, so the 16th line goes back to 0.
            y = y + lineHeight < windowHeight ? y + lineHeight : 0;
        }
        for (const DebugString& string : m_worldStrings)
            DrawWorldString(string);
    }

    glDisable(GL_BLEND);
    // Lines, rectangles and points are untextured, opaque vertex arrays, so blending and texturing
    // are turned off.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const DebugLine& line : m_lines)
        DrawLine(line);
    for (const DebugRect& rect : m_rects)
        DrawRect(rect);
    for (const DebugPoint& point : m_points)
        DrawPoint(point);

    glPopMatrix();

    ClearListElements(m_worldStrings, false);
    ClearListElements(m_screenStrings, false);
    ClearListElements(m_lines, false);
    ClearListElements(m_rects, false);
    ClearListElements(m_points, false);
}

void DebugOverlay::DrawScreenString(const DebugString& string, int32_t x, int32_t y,
                                    int32_t lineHeight)
{
    if (string.enabled == 0)
        return;
    // The box reaches one pixel past the measured text width and one line height down.
    const int32_t width = m_pFont->MeasureText(string.text).x.ToInt();
    const GLshort x0 = static_cast<GLshort>(x);
    const GLshort y0 = static_cast<GLshort>(y);
    const GLshort x1 = static_cast<GLshort>(x + width + 1);
    const GLshort y1 = static_cast<GLshort>(y + lineHeight);
    // Two triangles, (x0,y0),(x1,y0),(x0,y1) and (x0,y1),(x1,y0),(x1,y1), cover the box.
    const GLshort box[] = {x0, y0, 0, x1, y0, 0, x0, y1, 0, x0, y1, 0, x1, y0, 0, x1, y1, 0};
    // The box is untextured, whatever the windows left enabled.
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, box);
    glColor4x(0, 0, 0, kBoxAlpha.raw);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    DrawSurfaceText(string, Vector3(Real(x), Real(y), Real()));
}

void DebugOverlay::DrawWorldString(const DebugString& string)
{
    if (string.enabled == 0)
        return;
    // The camera makes the label's position a world point, whereas screen strings are drawn under
    // the identity matrix.
    SetupCamera(string);
    DrawSurfaceText(string, string.position);
    TeardownCamera(string);
}

// The one surface is laid out again for every string.
void DebugOverlay::DrawSurfaceText(const DebugString& string, const Vector3& position)
{
    // The shared style's colour is overwritten for each string.
    m_textStyle.colour = string.colour;
    m_textSurface.Clear();
    m_textSurface.DrawText(string.text, m_pFont, Real(), Real(), m_textStyle);
    m_textSurface.m_position = position;
    m_textSurface.Draw();
}

void DebugOverlay::DrawPoint(const DebugPoint& point) const
{
    if (point.enabled == 0)
        return;
    SetupCamera(point);
    // The item's stored position serves as a one-vertex GL_FIXED array.
    glVertexPointer(3, GL_FIXED, 0, &point.position);
    glPointSizex(Real(point.size).raw);
    SetOpaqueColour(point.colour);
    glDrawArrays(GL_POINTS, 0, 1);
    TeardownCamera(point);
}

void DebugOverlay::DrawLine(const DebugLine& line) const
{
    static const GLubyte kIndices[] = {0, 1};
    if (line.enabled == 0)
        return;
    SetupCamera(line);
    const Vector3 vertices[] = {line.from, line.to};
    DrawIndexedLines(vertices, kIndices, 2, line.width, line.colour);
    TeardownCamera(line);
}

void DebugOverlay::DrawRect(const DebugRect& rect) const
{
    static const GLubyte kIndices[] = {0, 1, 1, 2, 2, 3, 3, 0};
    if (rect.enabled == 0)
        return;
    SetupCamera(rect);
    const Real x0 = rect.corner.x;
    const Real y0 = rect.corner.y;
    const Real x1 = rect.opposite.x;
    const Real y1 = rect.opposite.y;
    const Real z = rect.corner.z;
    // The vertices go round the rectangle, and the index pairs 0-1, 1-2, 2-3 and 3-0 draw its four
    // edges.
    const Vector3 vertices[] = {Vector3(x0, y0, z), Vector3(x0, y1, z), Vector3(x1, y1, z),
                                Vector3(x1, y0, z)};
    DrawIndexedLines(vertices, kIndices, 8, rect.width, rect.colour);
    TeardownCamera(rect);
}

// Items without a camera draw under the identity model-view set in Draw. When both cameras are
// set, the 2D camera is used.
void DebugOverlay::SetupCamera(const DebugItem& item) const
{
    if (item.camera != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.camera->Apply();
    } else if (item.camera3D != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.camera3D->ApplyView();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        item.camera3D->ApplyProjection();
    }
}

// Pops exactly what SetupCamera pushed, leaving the matrix mode at model-view: one model-view
// matrix for a 2D camera, and for a 3D one the projection, then the model-view.
void DebugOverlay::TeardownCamera(const DebugItem& item) const
{
    if (item.camera != nullptr) {
        glPopMatrix();
    } else if (item.camera3D != nullptr) {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

}  // namespace dv
