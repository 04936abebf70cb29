#pragma once

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"

#include <cstdint>
#include <memory>

namespace dv {
class TileAnimData;
}  // namespace dv

namespace dvfw {
class Button;
}  // namespace dvfw

namespace game {

// On-screen Home and Hint buttons in the top-left and top-right corners of the screen. A touch
// that goes down on one of them is consumed and noted as touched; the owner reads the flags and
// drives the looks (trigger, highlight, untrigger). A release of the touch anywhere returns both
// to "Active". While locked, every input is swallowed.
class VantiroSoftButtons : public dv::Window {
public:
    // The names of the Home and the Hint button's tile animations.
    VantiroSoftButtons(const char* homeAnim, const char* hintAnim);
    ~VantiroSoftButtons() override;

    // Window
    void Update(uint32_t ms) override;
    void Draw() override;
    bool HandleInput() override;
    // Both buttons "Active", neither touched.
    virtual void Untrigger();

    // Looks
    void TriggerHomeButton();
    void TriggerHintButton();
    void HighlightHintButton();
    void UnHighlightHintButton();
    void SetHomeButtonVisible(bool visible);
    void SetHintButtonVisible(bool visible);
    void SetButtonsVisible(bool visible);

    // Lock
    void SetLocked(bool locked) { m_locked = locked; }
    bool GetLocked() const { return m_locked; }

    // Queries
    bool IsHomeTouched() const { return m_homeTouched; }
    bool IsHintTouched() const { return m_hintTouched; }
    const dvfw::Button& GetHomeButton() const { return *m_pHomeButton; }
    const dvfw::Button& GetHintButton() const { return *m_pHintButton; }

private:
    // Declared so that the buttons go before their data, and the engine after both.
    dv::AnimationEngine m_engine;
    std::unique_ptr<dv::TileAnimData> m_pHomeData;
    std::unique_ptr<dv::TileAnimData> m_pHintData;
    std::unique_ptr<dvfw::Button> m_pHomeButton;
    std::unique_ptr<dvfw::Button> m_pHintButton;
    bool m_homeTouched = false;
    bool m_hintTouched = false;
    bool m_locked = false;
};

}  // namespace game
