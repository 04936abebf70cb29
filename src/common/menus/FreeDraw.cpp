/*
 * Builds the free-draw tool menu from a row table, locking each gift tool that neither the save
 * nor the unlock-all setting makes available, and links the five buttons for pad navigation.
 * Opening plays the welcome narration on the menu's own sequencer with the enabled tools in
 * "Prompt", then returns them to "Active". Input clicks for pad moves, leaves on B or Home, plays
 * the hint sound, and answers a touch on a locked tool with a narration. Activation stops the
 * welcome, marks a chosen tool "Trigger", and queues the scene ending, after which Back and
 * locked-tool touches are ignored.
 */
#include "src/common/menus/FreeDraw.h"

#include "engine/graphics/ScreenManager.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/menus/MenuSave.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

// The buttons slot by slot; the gift tools carry the index of their unlock flag.
struct ButtonRow {
    // The button id that GetSelectedId later reports and that Activate switches on.
    uint32_t    id;
    const char* anim;
    const char* point;
    int32_t     tool;  // -1: always available
};
// Rows must follow the Slot order, since the constructor indexes this table by slot; the
// static_assert checks only the count.
const ButtonRow kButtonRows[] = {
    {FreeDraw::eMarkers, "M8_Markers", "markers", -1},
    {FreeDraw::ePrismburst, "M8_Prismburst", "prismburst", 0},
    {FreeDraw::eLumacove, "M8_Lumacove", "glow", 1},
    {FreeDraw::eStampMarker, "M8_StampMarker", "stamperMarker", 2},
    {FreeDraw::eBack, "BackButton", "backButton", -1},
};

}  // namespace

FreeDraw::FreeDraw(const char*, const char*) : Menu(nullptr, "M8_Background")
{
    SetScreen(dv::ScreenManager::Get());
    // Read once per construction, so changing the setting affects only menus built afterwards.
    const bool unlockAll = SettingOn("Unlock All Unlockables");
    const dv::Real depth(100);
    static_assert(sizeof kButtonRows / sizeof kButtonRows[0] == kButtonCount, "a row a slot");
    for (uint32_t slot = 0; slot < kButtonCount; ++slot) {
        const ButtonRow& row = kButtonRows[slot];
        // The short-circuit keeps IsToolUnlocked from ever seeing -1; for example, the Lumacove
        // row asks IsToolUnlocked(1), while markers and back (-1) are always available.
        const bool available = row.tool < 0 || unlockAll || MenuSave::IsToolUnlocked(uint32_t(row.tool));
        m_owned[slot].Create(*this, row.anim, row.point, depth, row.id, available);
        // The locked state set here is what SayLocked tests to find a touched locked tool.
        m_owned[slot].button->SetLocked(!available);
    }

    dvfw::Button* const markers = m_owned[kMarkers].button;
    dvfw::Button* const prismburst = m_owned[kPrismburst].button;
    dvfw::Button* const lumacove = m_owned[kLumacove].button;
    dvfw::Button* const stamp = m_owned[kStampMarker].button;
    dvfw::Button* const back = m_owned[kBack].button;
    // Every link names only buttons of this menu, and locked tools stay in the links.
    LinkButton(*this, markers, back, lumacove, prismburst, prismburst);
    LinkButton(*this, prismburst, stamp, stamp, markers, markers);
    LinkButton(*this, lumacove, back, markers, stamp, stamp);
    LinkButton(*this, stamp, prismburst, prismburst, lumacove, lumacove);
    LinkButton(*this, back, lumacove, markers, prismburst, markers);
}

FreeDraw::~FreeDraw()
{
    // Emptying drops any queued ClearButtons call, which holds this menu's pointer, before the
    // menu is destroyed.
    m_script.Empty();
}

void FreeDraw::Open()
{
    dv::Window::Open();
    // Back is left out of the prompt, and locked tools keep their locked look.
    for (uint32_t slot = kMarkers; slot <= kStampMarker; ++slot) {
        dvfw::Button* button = m_owned[slot].button;
        if (button->IsEnabled())
            button->SetState("Prompt");
    }
    // The welcome carries kWelcomeId so that Activate can cut it short; ClearButtons runs only
    // after the clip has finished.
    dvfw::SeqScript(m_script)
        .StreamingSound(m_dialogue.welcome, false, MenuSound::kNarration,
                        dvfw::SeqScript::kSoundPriority, kWelcomeId)
        .Call<&FreeDraw::ClearButtons>(this);
}

void FreeDraw::ClearButtons()
{
    for (uint32_t slot = kMarkers; slot <= kStampMarker; ++slot) {
        dvfw::Button* button = m_owned[slot].button;
        if (button->IsEnabled())
            button->SetState("Active");
    }
}

void FreeDraw::Update(uint32_t ms)
{
    Menu::Update(ms);
    m_script.Update(ms);
}

bool FreeDraw::HandleInput()
{
    const uint32_t triggered = dvfw::TriggeredButtons();
    // The click plays here, and the base handler below still navigates.
    if ((triggered & kPadAndShoulders) != 0)
        PlayClipCopy(ShellClip::kFreeDrawPadClick, MenuSound::kClick);
    // True means the input is consumed and the base handler is never reached.
    if (MenuScreen::BackOnHomeOrB(*this, triggered))
        return true;
    // The hint only sounds; returning true keeps the base handler from seeing it.
    if ((triggered & dv::kButtonHint) != 0) {
        PlayClipCopy(m_sfx.hintButton, MenuSound::kButton);
        return true;
    }
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    // Before activation only, and the touch still falls through to the base handler, so touches on
    // available buttons are handled there.
    if (touch != nullptr && touch->pressed && !m_activated)
        SayLocked(touch->lastPosition);
    return Menu::HandleInput();
}

// A locked tool is never found under a touch, so it answers here.
void FreeDraw::SayLocked(const dv::Vector2& point)
{
    // Markers are never locked and back is never a tool, so only the three gift slots are tested.
    for (uint32_t slot = kPrismburst; slot <= kStampMarker; ++slot) {
        dvfw::Button* button = m_owned[slot].button;
        if (button->IsLocked() && button->HitTest(point, true, false)) {
            // The locked narration replaces whatever was queued, the welcome included.
            m_script.Empty();
            dvfw::SeqScript(m_script).StreamingSound(m_dialogue.locked, true,
                                                     MenuSound::kNarration);
            return;
        }
    }
}

void FreeDraw::Back()
{
    // Stops a second ending once a tool is activated or a scene change is already under way.
    if (m_activated || MenuScene::IsChanging())
        return;
    Pause();
    MenuScene::End(dvfw::ExitReason::eFinished);
}

void FreeDraw::Invalid(dvfw::Button* button)
{
    Menu::Invalid(button);
    // Stops any narration still queued when a button is refused.
    m_script.Empty();
}

void FreeDraw::Activate()
{
    Menu::Activate();
    // Stops the welcome; a ClearButtons still queued behind it runs first.
    m_script.TerminateItemID(kWelcomeId, true);
    const std::string* narration = nullptr;
    const int32_t id = GetSelectedId();
    switch (id) {
    case eMarkers: narration = &m_dialogue.markers; break;
    case ePrismburst: narration = &m_dialogue.prismburst; break;
    case eLumacove: narration = &m_dialogue.lumacove; break;
    case eStampMarker: narration = &m_dialogue.stampMarker; break;
    default: break;
    }
    // Only the four tools carry narration, so the back button never shows "Trigger".
    if (narration != nullptr)
        GetSelected()->SetState("Trigger");
    LockInput();
    // The selected button is handed over only when it is back; for a tool, the argument is null
    // and its narration is passed instead.
    MenuScene::QueueEnding(m_script, id == eBack ? GetSelected() : nullptr, m_sfx.menuSelect,
                           narration, MenuSound::kNarration, true);
    // From here on, Back and SayLocked do nothing.
    m_activated = true;
}

}  // namespace game
