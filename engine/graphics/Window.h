#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace dv {

class Screen;

// Base of every full-screen view, menu, pop-up and overlay. The window manager lists open windows
// and offers them input, updates and draws them; their owners create and delete them.
class Window : public NoCopy, public RTTIBase {
public:
    // States; 1 is left to derived windows and counts as open.
    enum WindowState : uint32_t {
        eClosed = 0,
        eOpen = 2,
    };

    static constexpr TypeInfo typeInfo = MakeTypeInfo("dv::Window", RTTIBase::typeInfo);

    Window() = default;
    ~Window() override = default;
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Frame
    virtual void Update(uint32_t ms);
    virtual void Draw() = 0;

    // State
    virtual void Open();
    virtual void Close();
    virtual uint32_t GetWindowState() const { return m_windowState; }

    // Placement
    virtual void SetSize(const Vector2& size) { m_size = size; }
    virtual Vector2 GetSize() const { return m_size; }
    virtual void SetPosition(const Vector2& position) { m_position = position; }
    virtual Vector2 GetPosition() const { return m_position; }
    virtual void SetDepth(Real depth) { m_depth = depth; }
    virtual Real GetDepth() const { return m_depth; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    virtual bool GetVisible() const { return m_visible; }
    // A window still sized 0 x 0 takes the size of the screen's virtual rectangle.
    virtual void SetScreen(Screen* screen);
    virtual Screen* GetScreen() const { return m_pScreen; }

    // Input: true when the window consumed it; the default passes it on.
    virtual bool HandleInput() { return false; }

    bool IsCentred() const { return m_centred; }

protected:
    uint32_t m_windowState = eClosed;
    Vector2  m_position;
    Vector2  m_size;
    Real     m_depth;
    Screen*  m_pScreen = nullptr;  // not owned
    bool     m_visible = true;
    bool     m_centred = false;    // the projection's origin is the window's centre
};

// The 2D projection of one window: origin at its top-left (or its centre when centred), y down,
// turned by its screen's orientation. Callers pass near 0 and far -1000.0.
void ApplyOrthographicProjection(const Window* window, Real nearPlane, Real farPlane);

}  // namespace dv
