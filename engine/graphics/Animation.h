#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/RenderBuffer2D.h"

#include <cstdint>

namespace dv {

// The abstract 2D drawable that animation engines sort, update and draw: sprites, text surfaces
// and rectangles. x and y are pixels of the 2D view; z is the depth, larger lying farther back.
class Animation : public NoCopy {
public:
    Animation() = default;
    ~Animation() override = default;

    // Frame
    virtual void Update(uint32_t ms) = 0;
    virtual void Draw() = 0;
    // For drawables that cannot batch: what the batch holds goes out first, so depth order holds,
    // and the flush hands GL back in the state straight drawing expects.
    virtual void DrawBuffered(RenderBuffer2D& buffer)
    {
        buffer.Flush();
        Draw();
    }
    // Streamed textures may be given back while the drawable is off screen.
    virtual void UnloadOffscreenResources() {}

    // Queries
    virtual bool IsOnScreen(const Rectangle& /*visible*/) const { return true; }
    virtual bool HitTest(const Vector2& /*point*/) const { return false; }
    virtual bool HitTestBounds(const Vector2& /*point*/) const { return false; }

    void SetVisible(bool visible) { m_visible = visible; }
    bool GetVisible() const { return m_visible; }

    // Owners set both directly.
    Vector3 m_position;
    bool    m_visible = true;
};

}  // namespace dv
