/*
 * A window of linked buttons with one selection, drawn by its animation engine and scripted by its
 * sequencer. Update advances buttons, engine and sequencer unless paused; HandleInput handles the
 * first touch, then B or Home, then one pad action on the selection. Navigate follows the MenuItem
 * links, and the selection's look is set by state names passed to the button. Pause and Back lock
 * input, so HandleInput returns false until UnlockInput or Resume.
 */
#include "framework/ui/Menu.h"

#include "engine/core/Hash.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"

#include <GLES/gl.h>

namespace dvfw {

namespace {

constexpr uint32_t kIdle = dv::HashString("Idle");
const dv::Real kBackgroundDepth(900);

// Controller bits, as triggered this frame.
constexpr uint32_t kUp = 0x1;
constexpr uint32_t kDown = 0x2;
constexpr uint32_t kRight = 0x4;
constexpr uint32_t kLeft = 0x8;
constexpr uint32_t kA = 0x10;
constexpr uint32_t kB = 0x20;
constexpr uint32_t kLeftShoulder = 0x40;
constexpr uint32_t kRightShoulder = 0x80;
constexpr uint32_t kHome = 0x100;

}  // namespace

// The background comes from m_animDataMap, not from the data file loaded just above.
Menu::Menu(const char* dataFile, const char* backgroundName)
{
    if (dataFile != nullptr)
        m_pAnimData = new dv::TileAnimData(dataFile, false, false);
    if (backgroundName != nullptr) {
        m_pBackground = new dv::TileAnimation(m_animDataMap.GetAnimData(backgroundName));
        m_pBackground->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kBackgroundDepth));
        m_engine.AddAnimation(m_pBackground);
        m_pBackground->Play(kIdle, 0);
    }
    m_sequencer.Empty();
}

Menu::~Menu()
{
    delete m_pAnimData;
    // The background leaves the engine before it is deleted; the map holds raw pointers, so
    // clearing it deletes no button.
    if (m_pBackground != nullptr) {
        m_engine.RemoveAnimation(m_pBackground);
        delete m_pBackground;
    }
    m_buttons.clear();
    m_sequencer.Empty();
}

void Menu::Update(uint32_t ms)
{
    // A paused menu freezes its buttons, its engine and its queued script alike.
    if (m_paused)
        return;
    for (auto& entry : m_buttons)
        entry.first->Update(ms);
    m_engine.Update(ms);
    m_sequencer.Update(ms);
}

void Menu::Draw()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_engine.Draw();
    glPopMatrix();
}

void Menu::HandleTouch()
{
    const dv::Screen::MultiTouchState* first = FirstTouch(*this);
    if (first == nullptr)
        return;
    const dv::Screen::MultiTouchState touch = *first;
    if (touch.pressed) {
        Button* touched = FindButton(touch.startPosition);
        if (touched != nullptr) {
            // A disabled button under the touch-down does not take the selection; Invalid is told
            // instead.
            if (touched->IsEnabled())
                Select(touched);
            else
                Invalid(touched);
            // Selection, trigger and activation all happen on touch-down.
            if (touched == m_pSelected && !touched->IsTriggered()) {
                Trigger();
                Activate();
            }
        }
    }
    // Lifting the touch puts the selection back to its Active look.
    if (touch.released && m_pSelected != nullptr)
        Untrigger();
    if (touch.down && m_pSelected != nullptr) {
        Button* under = FindButton(touch.currentPosition);
        // Dragging onto another button selects it only when that button is already triggered;
        // otherwise the selection keeps its pointer but shows Active.
        if (under != nullptr && under != m_pSelected) {
            if (under->IsTriggered())
                Select(under);
            else
                Deselect();
        }
    }
}

bool Menu::HandleInput()
{
    if (m_inputLocked)
        return false;
    const uint32_t triggered = TriggeredButtons();
    // The touch is handled even when B or Home then goes back in the same frame.
    HandleTouch();
    if ((triggered & (kB | kHome)) != 0) {
        Back();
        return true;
    }
    // Without a selection, including one the touch just made, the pad does nothing and input is
    // reported unhandled.
    if (m_pSelected == nullptr)
        return false;
    // One action a frame, in this order of precedence.
    if (triggered & kUp)
        Navigate(eMenuUp);
    else if (triggered & kDown)
        Navigate(eMenuDown);
    else if (triggered & kRight)
        Navigate(eMenuRight);
    else if (triggered & kLeft)
        Navigate(eMenuLeft);
    else if (triggered & kRightShoulder)
        Navigate(eMenuRightShoulder);
    else if (triggered & kLeftShoulder)
        Navigate(eMenuLeftShoulder);
    else if (triggered & kA) {
        Trigger();
        Activate();
    }
    // With a selection, input counts as handled even when no pad bit was set.
    return true;
}

void Menu::AddButton(Button* button, Button* up, Button* down, Button* left, Button* right, Button* leftShoulder,
                     Button* rightShoulder)
{
    if (button == nullptr || m_buttons.count(button) != 0)
        return;
    MenuItem item{button, {up, down, left, right, leftShoulder, rightShoulder}};
    for (Button*& neighbour : item.m_pNeighbours) {
        // A missing link points back to the button, so moving that way selects it again.
        if (neighbour == nullptr)
            neighbour = button;
    }
    m_buttons.emplace(button, item);
}

Button* Menu::Navigate(eMenuDirection direction)
{
    if (!m_navigationOn || m_pSelected == nullptr || direction >= eMenuDirectionCount)
        return GetSelected();
    Button* const start = m_pSelected;
    Button* current = start;
    const size_t count = m_buttons.size();
    // At most count - 1 links lead anywhere new; a link to a button never registered ends the
    // walk where it began.
    for (size_t steps = 1;; ++steps) {
        // Links right A to B to C to A with B disabled, starting at A: step 1 reaches B, step 2
        // reaches C, which is enabled and selected. Were C disabled too, step 3 would reach A with
        // steps equal to the count of 3, and the walk would end at A.
        const auto found = m_buttons.find(current);
        if (found == m_buttons.end()) {
            current = start;
            break;
        }
        current = found->second.m_pNeighbours[direction];
        if (steps >= count) {
            current = start;
            break;
        }
        if (current->IsEnabled())
            break;
    }
    // The selection is set again even when the walk ends where it began.
    Select(current);
    return GetSelected();
}

void Menu::Select(Button* button)
{
    // Only one button shows Select: the old one is reset to Active first; a null button clears the
    // selection.
    Deselect();
    m_pSelected = button;
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Select");
}

void Menu::Deselect()
{
    // Changes the look only; m_pSelected keeps pointing at the button.
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Active");
}

void Menu::Trigger()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Trigger");
}

void Menu::Untrigger()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Active");
}

void Menu::Activate()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Activate");
}

void Menu::Enable(Button* button)
{
    if (button != nullptr)
        button->Enable();
}

void Menu::Disable(Button* button)
{
    if (button != nullptr)
        button->Disable();
}

void Menu::Prompt(Button* button)
{
    if (button != nullptr)
        button->Prompt();
}

void Menu::Back()
{
    // Input locks before the scene ends, so HandleInput ignores later frames until it is unlocked.
    LockInput();
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eBack);
}

int32_t Menu::GetSelectedId() const
{
    return m_pSelected != nullptr ? int32_t(m_pSelected->m_id) : -1;
}

void Menu::Pause()
{
    m_paused = true;
    LockInput();
}

void Menu::Resume()
{
    // Resume clears the lock whatever set it, Back included.
    m_paused = false;
    UnlockInput();
}

Button* Menu::FindButton(const dv::Vector2& point)
{
    // The engine's hit test must find something first; then buttons are tried in address order,
    // the map's order.
    if (m_engine.FindAnimation(point, true) == nullptr)
        return nullptr;
    for (auto& entry : m_buttons) {
        if (entry.first->HitTest(point, true, true))
            return entry.first;
    }
    return nullptr;
}

}  // namespace dvfw
