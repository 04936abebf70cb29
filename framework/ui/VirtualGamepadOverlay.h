#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dvfw {

// A touch gamepad: rectangular areas of the screen, each standing for one controller button bit.
// Every input it turns the touches that are down into a button mask, the pad turned with the
// screen orientation, and writes that mask as the input's controller state; the touches go on
// to the windows behind. The input's next update replaces the state with the tablet's buttons,
// so an owner runs the overlay where its mask reaches the controllers.
class VirtualGamepadOverlay : public dv::Window {
public:
    // A touch area standing for one controller bit.
    class ButtonArea {
    public:
        explicit ButtonArea(uint32_t id) : m_id(id) {}
        // Areas are owned and deleted through this base.
        virtual ~ButtonArea() = default;
        ButtonArea(const ButtonArea&) = delete;
        ButtonArea& operator=(const ButtonArea&) = delete;

        virtual bool IsPointInButton(const dv::Vector2& point) const = 0;
        virtual void Draw() {}

        void SetButtonDownState(bool down) { m_down = down; }
        bool IsButtonDown() const { return m_down; }
        uint32_t GetID() const { return m_id; }

    private:
        uint32_t m_id;
        bool m_down = false;
    };

    // A rectangle in virtual pixels, edges included, drawn as a translucent quad: red while
    // down, white while up.
    class RectButton : public ButtonArea {
    public:
        RectButton(uint32_t id, const dv::Rectangle& rect) : ButtonArea(id), m_rect(rect) {}
        bool IsPointInButton(const dv::Vector2& point) const override;
        void Draw() override;

    private:
        dv::Rectangle m_rect;
    };

    // A circle that is kept but never accepts a point and draws nothing: it presses nothing.
    class CircularButton : public ButtonArea {
    public:
        CircularButton(uint32_t id, const dv::Vector2& centre, dv::Real radius)
            : ButtonArea(id), m_centre(centre), m_radius(radius)
        {}
        bool IsPointInButton(const dv::Vector2& /*point*/) const override { return false; }
        const dv::Vector2& GetCentre() const { return m_centre; }
        dv::Real GetRadius() const { return m_radius; }

    private:
        dv::Vector2 m_centre;
        dv::Real m_radius;
    };

    // Asks an area whether it accepts a point; the first area in list order that does wins.
    class ButtonFinder {
    public:
        explicit ButtonFinder(const dv::Vector2& point) : m_point(point) {}
        bool operator()(const std::unique_ptr<ButtonArea>& area) const
        {
            return area->IsPointInButton(m_point);
        }

    private:
        dv::Vector2 m_point;
    };

    VirtualGamepadOverlay() = default;
    ~VirtualGamepadOverlay() override = default;

    // Areas, kept in the order added
    void AddRectButtonArea(uint32_t id, const dv::Rectangle& rect);
    void AddCirculaturButtonArea(uint32_t id, const dv::Vector2& centre, dv::Real radius);
    void ClearButtonArea();
    // The pad, A, B and the shoulder buttons on the 320 x 240 screen, replacing every area.
    void InitializeWithDefaultLayout();
    // The id of the first area that accepts the point; false leaves id as it was.
    bool GetButtonForPoint(const dv::Vector2& point, uint32_t& id) const;
    const std::vector<std::unique_ptr<ButtonArea>>& GetAreas() const { return m_areas; }

    // Window
    void Draw() override;
    // Recomputes every area's state and the mask from the touches down; never consumes input.
    bool HandleInput() override;

    // Queries
    uint32_t GetButtonMask() const { return m_buttonMask; }
    // The controller bit an area stands for, as the screen in that orientation presses it: the
    // pad turns, other bits pass unchanged.
    static uint32_t TurnForOrientation(uint32_t id, uint32_t orientation);

private:
    std::vector<std::unique_ptr<ButtonArea>> m_areas;
    uint32_t m_buttonMask = 0;
    uint32_t m_extraState = 0;  // the controller state's high word
};

}  // namespace dvfw
