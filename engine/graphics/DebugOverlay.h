#pragma once

#include "engine/core/Vector3.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dv {

class Camera;
class Camera3D;
class Font;

// The head of every queued debug item. At most one camera is set; with neither the item is in
// screen pixels. Colours are red, green and blue, 0 to 1.0.
struct DebugItem {
    uint8_t   enabled = 1;     // drawing skips an item whose flag is 0
    uint8_t   persistent = 0;  // 0: for one frame, 1: until cleared
    Camera*   camera = nullptr;    // not owned
    Camera3D* camera3D = nullptr;  // not owned
};

struct DebugPoint : DebugItem {
    Vector3  position;
    Vector3  colour;
    uint32_t size = 1;  // whole pixels
};

struct DebugLine : DebugItem {
    Vector3  from;
    Vector3  to;
    Vector3  colour;
    uint32_t width = 1;  // whole pixels
};

struct DebugRect : DebugItem {
    Vector3  corner;    // stored one pixel in on both axes, at z 0
    Vector3  opposite;
    Vector3  colour;
    uint32_t width = 1;  // whole pixels
};

struct DebugString : DebugItem {
    std::string text;
    Vector3     position;
    Vector3     colour;
};

// Removes every element whose persistent flag equals persistent, keeping the others in order.
template <typename Item>
void ClearListElements(std::vector<Item>& list, bool persistent)
{
    const uint8_t flag = persistent ? 1 : 0;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [flag](const Item& item) { return item.persistent == flag; }),
               list.end());
}

// The singleton window any code queues diagnostic graphics on: text lines stacked from the top
// left of the screen, labels placed in the world, points, lines and rectangles, each for the next
// frame or until cleared, in screen pixels or in a 2D or 3D camera's space. It is not opened in
// the window manager: its owner calls Draw once a frame after the windows, and Draw drops the
// one-frame items it drew. Without Draw they pile up.
class DebugOverlay : public Window {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("DebugOverlay", Window::typeInfo);

    // Text is formatted into buffers of these sizes, terminating zero included; longer text is cut.
    static constexpr size_t kScreenLineBufferSize = 512;
    static constexpr size_t kWorldLabelBufferSize = 128;
    static constexpr unsigned long kFontSize = 7;
    static constexpr const char* kFontName = "Debug";
    static constexpr uint32_t kSurfaceHeight = 24;
    static constexpr uint32_t kSurfaceQuads = 500;

    // Lifetime: Create builds the one instance on the current screen; a second call does nothing.
    static void Create();
    static void Destroy();
    ~DebugOverlay() override;
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }
    // Takes the font and sizes the text surface; does nothing once the font is set.
    void Initialize();

    // Queueing: each appends one record; persistent items stay until cleared.
    // A screen line, stacked from the top left over a dark box. An empty text shows "<null>".
    void AddString(bool persistent, const Vector3& colour, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // A label at a world position, seen through the 2D camera (or in screen pixels); z is put to 0.
    void AddString(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                   const char* format, ...) __attribute__((format(printf, 6, 7)));
    void AddPoint(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                  unsigned long size);
    void AddPoint3D(bool persistent, const Vector3& position, Camera3D* camera,
                    const Vector3& colour, unsigned long size);
    void AddLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera,
                 const Vector3& colour, unsigned long width);
    void AddLine3D(bool persistent, const Vector3& from, const Vector3& to, Camera3D* camera,
                   const Vector3& colour, unsigned long width);
    // The first corner is moved in by one pixel on both axes and put at z 0: (10, 10, 5) to
    // (20, 20, 5) outlines (11, 11) to (20, 20) at z 0.
    void AddRect(bool persistent, const Vector3& corner, const Vector3& opposite, Camera* camera,
                 const Vector3& colour, unsigned long width);
    void AddRect3D(bool persistent, const Vector3& corner, const Vector3& opposite,
                   Camera3D* camera, const Vector3& colour, unsigned long width);

    // Clearing persistent items; one-frame items stay queued.
    void ClearPersistentGraphics();
    void ClearPersistentStrings();

    // Frame
    void Update(uint32_t ms) override;
    void Draw() override;

    // Camera brackets around one item's drawing.
    void SetupCamera(const DebugItem& item) const;
    void TeardownCamera(const DebugItem& item) const;

    // Queries
    const std::vector<DebugString>& GetScreenStrings() const { return m_screenStrings; }
    const std::vector<DebugString>& GetWorldStrings() const { return m_worldStrings; }
    const std::vector<DebugLine>& GetLines() const { return m_lines; }
    const std::vector<DebugRect>& GetRects() const { return m_rects; }
    const std::vector<DebugPoint>& GetPoints() const { return m_points; }
    const Font* GetFont() const { return m_pFont; }

    static DebugOverlay* sm_pInstance;

private:
    DebugOverlay();

    void DrawScreenString(const DebugString& string, int32_t x, int32_t y, int32_t lineHeight);
    void DrawWorldString(const DebugString& string);
    void DrawSurfaceText(const DebugString& string, const Vector3& position);
    void DrawPoint(const DebugPoint& point) const;
    void DrawLine(const DebugLine& line) const;
    void DrawRect(const DebugRect& rect) const;

    TextProperties           m_textStyle;
    TextSurface              m_textSurface;
    std::vector<DebugString> m_screenStrings;
    std::vector<DebugString> m_worldStrings;
    std::vector<DebugLine>   m_lines;
    std::vector<DebugRect>   m_rects;
    std::vector<DebugPoint>  m_points;
    Font*                    m_pFont = nullptr;  // shared through the font manager
};

}  // namespace dv
