#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>
#include <map>

namespace dv {
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace dvfw {

class Button;

// The index of a neighbour link, and the pad or shoulder button that follows it.
enum eMenuDirection : uint32_t {
    eMenuUp = 0,
    eMenuDown = 1,
    eMenuLeft = 2,
    eMenuRight = 3,
    eMenuLeftShoulder = 4,
    eMenuRightShoulder = 5,
    eMenuDirectionCount = 6,
};

// A registered button and its neighbour in each direction (the button itself where none).
struct MenuItem {
    Button* m_pButton;
    Button* m_pNeighbours[eMenuDirectionCount];
};

// A window of buttons with neighbour links, one selection and a script queue. Touches select,
// trigger and activate at once on touch-down; the pad and shoulders move the selection over
// disabled buttons; A activates; B and Home go back. What a choice means is a derived menu's
// business: it overrides Activate, calls this one first and queues its sounds and the following
// scene-manager call in the menu's sequencer. Derived menus own their buttons and delete them
// before this destructor runs.
class Menu : public dv::Window {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Menu", dv::Window::typeInfo);

    // Either name may be null: the data file is loaded and owned for the derived menu's
    // buttons; the background comes from the menu's cache and plays "Idle" at depth 900.
    Menu(const char* dataFile, const char* backgroundName);
    ~Menu() override;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Window
    void Update(uint32_t ms) override;
    void Draw() override;
    bool HandleInput() override;

    // Buttons: a null neighbour is the button itself; a button registered twice keeps its
    // first record.
    virtual void AddButton(Button* button, Button* up, Button* down, Button* left, Button* right,
                           Button* leftShoulder, Button* rightShoulder);
    // Follows the links in the direction over disabled buttons to the first enabled one, or
    // selects the starting one again when none is reached; returns the selection.
    virtual Button* Navigate(eMenuDirection direction);

    // Selection and its looks
    virtual void Cancel() {}
    virtual void Select(Button* button);
    virtual void Deselect();
    virtual void Trigger();
    virtual void Untrigger();
    virtual void Activate();
    virtual void Enable(Button* button);
    virtual void Disable(Button* button);
    virtual void Prompt(Button* button);
    // A touch on a disabled button.
    virtual void Invalid(Button* /*button*/) {}
    // Ends the menu's scene with the back reason.
    virtual void Back();
    virtual Button* GetSelected() const { return m_pSelected; }
    // -1 before the first selection.
    virtual int32_t GetSelectedId() const;

    // Input lock and pause: pausing also locks, resuming also unlocks.
    virtual void LockInput() { m_inputLocked = true; }
    virtual void UnlockInput() { m_inputLocked = false; }
    virtual bool IsInputLocked() const { return m_inputLocked; }
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const { return m_paused; }

    // The first registered button whose hot spot holds the point, hidden and locked ones
    // skipped; null unless some drawable of the engine is under the point.
    virtual Button* FindButton(const dv::Vector2& point);

    // Queries
    size_t GetButtonCount() const { return m_buttons.size(); }
    Sequencer& GetSequencer() { return m_sequencer; }
    // The script words over the menu's sequencer.
    SeqScript Script() { return SeqScript(m_sequencer); }
    dv::AnimationEngine& GetEngine() { return m_engine; }
    dv::AnimDataMap& GetAnimDataMap() { return m_animDataMap; }
    dv::TileAnimData* GetAnimData() const { return m_pAnimData; }
    dv::TileAnimation* GetBackground() const { return m_pBackground; }

protected:
    dv::AnimationEngine         m_engine;
    dv::AnimDataMap             m_animDataMap;
    std::map<Button*, MenuItem> m_buttons;  // ordered by address, as FindButton walks them
    dv::TileAnimData*           m_pAnimData = nullptr;    // owned
    dv::TileAnimation*          m_pBackground = nullptr;  // owned
    Sequencer                   m_sequencer;
    bool                        m_inputLocked = false;
    bool                        m_paused = false;
    Button*                     m_pSelected = nullptr;  // not owned
    bool                        m_navigationOn = true;

private:
    void HandleTouch();
};

}  // namespace dvfw
