/*
 * Builds the Home and Hint buttons from their tile animation data, places them at the top corners
 * of the virtual screen, and runs both through the window's own animation engine. HandleInput only
 * records which button a new press began on. The owner then reads the touched flags and calls the
 * Trigger, Highlight or Untrigger methods to change the looks. A release calls Untrigger by
 * itself.
 */
#include "framework/ui/VantiroSoftButtons.h"

#include "engine/core/Rectangle.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "framework/ui/Button.h"

namespace game {

namespace {

constexpr dv::Real kButtonDepth = dv::kRealOne;

}  // namespace

VantiroSoftButtons::VantiroSoftButtons(const char* homeAnim, const char* hintAnim)
{
    // Starts as the full screen size and is used as is when there is no screen manager; otherwise
    // it goes through the manager's virtual pixel mapping first.
    dv::Rectangle screen{dv::Real(), dv::Real(), dv::Real(dv::ScreenManager::kScreenWidth),
                         dv::Real(dv::ScreenManager::kScreenHeight)};
    if (dv::ScreenManager::Get() != nullptr)
        dv::ScreenManager::Get()->GetVirtualPixelMapping(screen);

    // Each button gets a raw pointer to its data and a reference to the engine, so the data is
    // created before the button that shows it.
    m_pHomeData = std::make_unique<dv::TileAnimData>(homeAnim, false, false);
    m_pHomeButton = std::make_unique<dvfw::Button>(m_pHomeData.get(), m_engine,
                                                   dv::Vector3(screen.x0, screen.y0, kButtonDepth));
    m_pHomeButton->Enable();
    m_pHintData = std::make_unique<dv::TileAnimData>(hintAnim, false, false);
    m_pHintButton = std::make_unique<dvfw::Button>(m_pHintData.get(), m_engine,
                                                   dv::Vector3(screen.x1, screen.y0, kButtonDepth));
    m_pHintButton->Enable();
}

// The members go in reverse order: each button before the data it shows, the engine last.
VantiroSoftButtons::~VantiroSoftButtons() = default;

void VantiroSoftButtons::Update(uint32_t ms) { m_engine.Update(ms); }

void VantiroSoftButtons::Draw() { m_engine.Draw(); }

bool VantiroSoftButtons::HandleInput()
{
    // Returning true consumes the input without touching either flag.
    if (m_locked)
        return true;
    // A window without a screen of its own reads screen 0.
    const dv::Screen* screen = GetScreen() != nullptr ? GetScreen() : dv::ScreenManager::Get();
    if (screen == nullptr || screen->m_touchStates.empty())
        return false;
    // Only the first touch is looked at; any further touches are ignored.
    const dv::Screen::MultiTouchState& touch = screen->m_touchStates.front();
    if (!touch.pressed) {
        // A release returns both buttons to their looks and clears both flags, yet still passes
        // the input on.
        if (touch.released)
            Untrigger();
        return false;
    }
    // The test uses the point where the touch began, so a drag that starts elsewhere and slides
    // onto a button does not count. Home is tested first and wins where the two overlap.
    if (m_pHomeButton->HitTest(touch.startPosition, true, true)) {
        // The flag stays set until a Trigger call or Untrigger clears it.
        m_homeTouched = true;
        return true;
    }
    if (m_pHintButton->HitTest(touch.startPosition, true, true)) {
        m_hintTouched = true;
        return true;
    }
    return false;
}

void VantiroSoftButtons::Untrigger()
{
    m_pHomeButton->Enable();
    m_pHintButton->Enable();
    m_homeTouched = false;
    m_hintTouched = false;
}

void VantiroSoftButtons::TriggerHomeButton()
{
    // Clearing the flag here means one touch leads to one trigger.
    m_pHomeButton->SetState("Trigger");
    m_homeTouched = false;
}

void VantiroSoftButtons::TriggerHintButton()
{
    m_pHintButton->SetState("Trigger");
    m_hintTouched = false;
}

void VantiroSoftButtons::HighlightHintButton() { m_pHintButton->SetState("Highlight"); }

// Sets "Active" rather than restoring the previous look, so a triggered Hint button is also reset.
void VantiroSoftButtons::UnHighlightHintButton() { m_pHintButton->SetState("Active"); }

void VantiroSoftButtons::SetHomeButtonVisible(bool visible) { m_pHomeButton->SetVisible(visible); }

void VantiroSoftButtons::SetHintButtonVisible(bool visible) { m_pHintButton->SetVisible(visible); }

void VantiroSoftButtons::SetButtonsVisible(bool visible)
{
    SetHomeButtonVisible(visible);
    SetHintButtonVisible(visible);
}

}  // namespace game
