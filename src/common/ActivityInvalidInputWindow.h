#pragma once

#include "engine/graphics/Window.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>

namespace dv {
class TileAnimation;
}

namespace game {

class GameActivityScene;

// Shows the child which input to use: while it is open the activity is paused and most sound
// categories with it, a hint picture blinks, and on the first input frame after the blink the
// window closes itself and resumes the activity. The pictures belong to the scene's engine.
class ActivityInvalidInputWindow : public dv::Window {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("ActivityInvalidInputWindow", dv::Window::typeInfo);

    ActivityInvalidInputWindow() = default;
    ~ActivityInvalidInputWindow() override = default;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // The scene's hint pictures and the scene itself, none owned.
    void Bind(dv::TileAnimation* dpadHint, dv::TileAnimation* stylusHint, GameActivityScene* scene);

    // dv::Window
    void Update(uint32_t ms) override;
    void Draw() override {}
    void Open() override;
    void Close() override;
    bool HandleInput() override;

    // Hints: every second call only clicks; the others blink for 2000 ms. A blink running
    // already is left alone.
    // The stylus is not the input now: the pad picture blinks.
    virtual void StylusIsInvalid();
    // The pad is not the input now: the stylus picture blinks.
    virtual void DPadIsInvalid();

    bool IsBlinking() const { return !m_sequencer.IsEmpty(); }

private:
    // False while a blink runs; otherwise flips the toggle and, on every second call, clicks
    // instead of blinking.
    bool TakeTurn(bool& toggle, const dv::TileAnimation* hint);
    // Queues the blink of a picture between two of its sequences.
    void QueueBlink(dv::TileAnimation* hint, uint32_t onSequence, uint32_t offSequence);
    void HideHints();

    GameActivityScene* m_pScene = nullptr;       // not owned
    dv::TileAnimation* m_pDPadHint = nullptr;    // not owned
    dv::TileAnimation* m_pStylusHint = nullptr;  // not owned
    dvfw::Sequencer    m_sequencer;
    bool               m_dPadToggle = false;
    bool               m_stylusToggle = false;
};

}  // namespace game
