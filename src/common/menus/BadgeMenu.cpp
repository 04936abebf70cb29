/*
 * Shows the badge book: five badge icons a page, arrows that flip pages with wrap-around, a tally
 * of awarded badges, and a pop-up that brings in the touched badge's text while its clip plays.
 * Every sprite except the buttons is built by CreateSprite and freed by DestroySprite in the
 * destructor, and each one's look is a held frame picked by hashed sequence names. Award state
 * comes only from the badge manager and is read through IsHeld each time a page, icon or pop-up is
 * shown. An index outside the badge table is logged and skipped. A touch press acts at once, and
 * its release returns the arrows and icons to their plain looks.
 */
#include "src/common/menus/BadgeMenu.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

using MenuScreen::PointOf;

namespace {

// Sequence and point names are hashed at compile time, so Hold and GetPoint are given numbers
// rather than strings.
constexpr uint32_t kAchieved = dv::HashString("Achieved");
constexpr uint32_t kUnachieved = dv::HashString("Unachieved");
constexpr uint32_t kAchievedHighlit = dv::HashString("Achieved_HL");
constexpr uint32_t kUnachievedHighlit = dv::HashString("Unachieved_HL");
constexpr uint32_t kTallySequence = dv::HashString("Tally");
constexpr uint32_t kBadgeSequence = dv::HashString("Badge");
constexpr uint32_t kShow = dv::HashString("Show");
constexpr uint32_t kHide = dv::HashString("Hide");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kWithStar = dv::HashString("WithStar");
constexpr uint32_t kIdleLast = dv::HashString("Idle_Last");
constexpr uint32_t kIdleLastWithStar = dv::HashString("Idle_LastWithStar");
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kBadgeTextPoint = dv::HashString("BadgeText");

// Whether this badge is held picks the opening clip and whether the background shows its star.
constexpr uint32_t kLastBadge = GameBadge::Badge25;  // comes with the other 25
// One background point per icon slot; the array size ties the count to kSlotCount.
const char* const kIconPoints[BadgeMenu::kSlotCount] = {"BadgeIcon1", "BadgeIcon2", "BadgeIcon3",
                                                        "BadgeIcon4", "BadgeIcon5"};
// A, the pad and the shoulders choose nothing in the book.
constexpr uint32_t kPressesThatOnlyClick = dv::kButtonA | dv::kButtonUp | dv::kButtonDown |
                                           dv::kButtonLeft | dv::kButtonRight |
                                           dv::kButtonLeftShoulder | dv::kButtonRightShoulder;
// Buttons sit at depth 10, the icons and the tally at 20, the pop-up at 1 and its text at 0.
const dv::Real kButtonDepth(10);
const dv::Real kIconDepth(20);
const dv::Real kPopUpDepth(1);

}  // namespace

// Held clips count from 5170 and not-held clips from 5040, five numbers a badge.
M3Dialogue::M3Dialogue()
    : badges{
          {"QZNA5170", "QZNA5040", "Badge 1"},  {"QZNA5175", "QZNA5045", "Badge 2"},
          {"QZNA5180", "QZNA5050", "Badge 3"},  {"QZNA5185", "QZNA5055", "Badge 4"},
          {"QZNA5190", "QZNA5060", "Badge 5"},  {"QZNA5195", "QZNA5065", "Badge 6"},
          {"QZNA5200", "QZNA5070", "Badge 7"},  {"QZNA5205", "QZNA5075", "Badge 8"},
          {"QZNA5210", "QZNA5080", "Badge 9"},  {"QZNA5215", "QZNA5085", "Badge 10"},
          {"QZNA5220", "QZNA5090", "Badge 11"}, {"QZNA5225", "QZNA5095", "Badge 12"},
          {"QZNA5230", "QZNA5100", "Badge 13"}, {"QZNA5235", "QZNA5105", "Badge 14"},
          {"QZNA5240", "QZNA5110", "Badge 15"}, {"QZNA5245", "QZNA5115", "Badge 16"},
          {"QZNA5250", "QZNA5120", "Badge 17"}, {"QZNA5255", "QZNA5125", "Badge 18"},
          {"QZNA5260", "QZNA5130", "Badge 19"}, {"QZNA5265", "QZNA5135", "Badge 20"},
          {"QZNA5270", "QZNA5140", "Badge 21"}, {"QZNA5275", "QZNA5145", "Badge 22"},
          {"QZNA5280", "QZNA5150", "Badge 23"}, {"QZNA5285", "QZNA5155", "Badge 24"},
          {"QZNA5290", "QZNA5160", "Badge 25"}, {"QZNA5295", "QZNA5165", "Badge 26"},
      }
{}

BadgeMenu::BadgeMenu(const char*, const char*)
    : Menu(nullptr, "M3_Background")
{
    SetScreen(dv::ScreenManager::Get());
    m_owned[kBack].Create(*this, "BackButton", "BackButton", kButtonDepth, eBack, true);
    // Each chest is placed at a background point, so the background art must define all five.
    for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
        // Each icon has its own copy of the chest, as the art was made for.
        CreateSprite(m_icons[slot], "M3_IconChest",
                     PointOf(*m_pBackground, kIconPoints[slot], kIconDepth), true);
    }
    CreateSprite(m_tally, "M3_BadgeTally", PointOf(*m_pBackground, "BadgeText", kIconDepth), true);
    // The pop-up is not anchored and is placed at x and y zero; it starts held on frame 0 of
    // "Badge".
    CreateSprite(m_popUp, "RewardPopUp", dv::Vector3(dv::Real(), dv::Real(), kPopUpDepth), false);
    m_popUp.sprite->Hold(kBadgeSequence, 0, false, false);
    // The text starts at the pop-up's BadgeText point, and Update keeps it there afterwards.
    CreateSprite(m_popUpText, "RewardPopUpText", PointOf(*m_popUp.sprite, "BadgeText", dv::Real()),
                 true);
    m_popUpText.sprite->Hold(kAchieved, 0, false, false);
    m_owned[kLeftArrow].Create(*this, "LeftArrowButton", "LeftArrow", kButtonDepth, eLeftArrow, true);
    m_owned[kRightArrow].Create(*this, "RightArrowButton", "RightArrow", kButtonDepth, eRightArrow, true);

    dvfw::Button* const back = m_owned[kBack].button;
    dvfw::Button* const left = m_owned[kLeftArrow].button;
    dvfw::Button* const right = m_owned[kRightArrow].button;
    LinkButton(*this, back, left, right, left, right);
    LinkButton(*this, left, back, back, right, right);
    LinkButton(*this, right, back, back, left, left);

    // The tally is drawn only here, so it is not refreshed while the menu stays open.
    ShowTally();
    ShowPage();
}

BadgeMenu::~BadgeMenu()
{
    // Only the sprites made by CreateSprite are freed here; the buttons in m_owned are not
    // touched.
    for (Sprite& icon : m_icons)
        DestroySprite(icon);
    DestroySprite(m_tally);
    DestroySprite(m_popUp);
    DestroySprite(m_popUpText);
}

void BadgeMenu::CreateSprite(Sprite& sprite, const char* dataName, const dv::Vector3& position,
                             bool anchored)
{
    // The Sprite owns both allocations until DestroySprite, and the animation is built on the
    // data.
    sprite.data = new dv::TileAnimData(dataName, false, false);
    sprite.sprite = new dv::TileAnimation(sprite.data);
    // An anchored sprite takes its "Origin" point as its anchor for the position given.
    if (anchored)
        sprite.sprite->SetAnchor(kOrigin);
    sprite.sprite->SetPosition(position);
    // Once it is added, m_engine.FindAnimation can return it for a touch.
    m_engine.AddAnimation(sprite.sprite);
}

void BadgeMenu::DestroySprite(Sprite& sprite)
{
    // The sprite is removed before deletion so the engine never keeps a freed pointer, and the
    // animation is deleted before the data it was built on.
    m_engine.RemoveAnimation(sprite.sprite);
    delete sprite.sprite;
    sprite.sprite = nullptr;
    delete sprite.data;
    sprite.data = nullptr;
}

bool BadgeMenu::IsHeld(uint32_t index)
{
    // With no badge manager, every badge reads as not held.
    return dvfw::BadgeManager::sm_pInstance != nullptr &&
           dvfw::BadgeManager::sm_pInstance->IsAwarded(index);
}

bool BadgeMenu::IsBadge(uint32_t index, const char* what)
{
    // Indices 0 to GameBadge::Count - 1 pass; any other is logged for automation and refused.
    if (index < GameBadge::Count)
        return true;
    dv::AutomationPrintf("BadgeMenu: %s of badge %u ignored: outside the badge table", what, index);
    return false;
}

void BadgeMenu::Open()
{
    dv::Window::Open();
    // Emptying first drops any script left from before the menu opened.
    m_sequencer.Empty();
    const std::string& clip = IsHeld(kLastBadge) ? m_dialogue.openingAllHeld : m_dialogue.opening;
    Script().StreamingSound(clip, false, MenuSound::kNarration);
}

void BadgeMenu::Update(uint32_t ms)
{
    Menu::Update(ms);
    // The text rides on the pop-up as it slides in and out.
    const dv::Vector3 at =
        m_popUp.sprite->GetPoint(kBadgeTextPoint, -1, dv::AnimFile::kCurrentSequence);
    m_popUpText.sprite->SetPosition(dv::Vector3(at.x, at.y, dv::Real()));
}

void BadgeMenu::ShowTally()
{
    uint32_t count = 0;
    // With no manager the tally stays on frame 0.
    if (const dvfw::BadgeManager* badges = dvfw::BadgeManager::sm_pInstance) {
        count = badges->GetAwardedCount();
        // The tally frame is the count, so only counts 0 to GameBadge::Count have a frame.
        if (count > GameBadge::Count) {
            // A count the tally has no frame for: count the rows instead.
            dv::AutomationPrintf("BadgeMenu: awarded count %u ignored: outside the badge table",
                                 count);
            count = 0;
            // The recount adds 1 for each held index below GameBadge::Count.
            for (uint32_t i = 0; i < GameBadge::Count; ++i)
                count += IsHeld(i) ? 1 : 0;
        }
    }
    m_tally.sprite->Hold(kTallySequence, int32_t(count), false, false);
}

void BadgeMenu::ShowIcon(uint8_t slot, bool highlighted)
{
    // For example, page 2 and slot 3 give badge 2 * 5 + 3 = 13.
    const uint32_t index = uint32_t(m_page) * kSlotCount + slot;
    const bool held = IsHeld(index);
    const uint32_t sequence = highlighted ? (held ? kAchievedHighlit : kUnachievedHighlit)
                                          : (held ? kAchieved : kUnachieved);
    // The frame number is the badge index, so each icon sequence holds one frame per badge.
    m_icons[slot].sprite->Hold(sequence, int32_t(index), false, false);
}

void BadgeMenu::ShowPage()
{
    bool fullPage = true;
    for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
        // A slot shows only while page * 5 + slot is below GameBadge::Count, so a partial last
        // page hides its tail slots and clears fullPage.
        const bool shown = uint32_t(m_page) * kSlotCount + slot < GameBadge::Count;
        m_icons[slot].sprite->SetVisible(shown);
        if (shown)
            ShowIcon(slot, false);
        fullPage = fullPage && shown;
    }
    const bool star = IsHeld(kLastBadge);
    // Four backgrounds: a full or partial page, each with or without the last badge's star.
    const uint32_t sequence =
        fullPage ? (star ? kWithStar : kIdle) : (star ? kIdleLastWithStar : kIdleLast);
    // The background's current flips are passed back unchanged.
    m_pBackground->Hold(sequence, 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
}

void BadgeMenu::ShowBadge(uint8_t index)
{
    // The index is checked before it picks the text frame and the held state.
    if (!IsBadge(index, "pop-up"))
        return;
    Script()
        .Hold(m_popUpText.sprite, IsHeld(index) ? kAchieved : kUnachieved, index)
        .Anim(m_popUp.sprite, kShow, true);
}

void BadgeMenu::SayBadge(uint8_t index)
{
    if (!IsBadge(index, "clip"))
        return;
    const M3Data& badge = m_dialogue.badges[index];
    // The held or not-held clip is chosen by the award at the time of queuing.
    Script().StreamingSound(IsHeld(index) ? badge.heldClip : badge.notHeldClip, false,
                            MenuSound::kNarration);
}

void BadgeMenu::HideBadge() { Script().Anim(m_popUp.sprite, kHide, true); }

void BadgeMenu::TouchBadge(uint8_t slot)
{
    const uint32_t index = uint32_t(m_page) * kSlotCount + slot;
    // The index is checked as uint32_t before it is narrowed to uint8_t, so the check sees the
    // true value.
    if (!IsBadge(index, "touch"))
        return;
    // A new touch drops the previous badge's queued pop-up and clip.
    m_sequencer.Empty();
    ShowBadge(uint8_t(index));
    // Queued in order: the pop-up comes in, the clip plays, the pop-up goes out.
    SayBadge(uint8_t(index));
    HideBadge();
    // Lit until the touch is released.
    ShowIcon(slot, true);
}

uint8_t BadgeMenu::SlotOf(const dv::Animation* animation) const
{
    uint8_t slot = 0;
    // A linear search that returns kSlotCount when the animation is not an icon.
    while (slot < kSlotCount && m_icons[slot].sprite != animation)
        ++slot;
    return slot;
}

void BadgeMenu::Activate()
{
    Menu::Activate();
    dvfw::Button* const selected = GetSelected();
    // With nothing selected, Activate does nothing beyond the base call.
    if (selected == nullptr)
        return;
    switch (selected->m_id) {
    case eBack:
        selected->SetState("Trigger");
        PlayClipCopy(ShellClip::kBack, MenuSound::kButton);
        Back();
        break;
    case eLeftArrow:
    case eRightArrow:
        if (selected->m_id == eLeftArrow)
            m_page = m_page == 0 ? uint8_t(m_pageCount - 1) : uint8_t(m_page - 1);
        else
            m_page = m_page + 1 >= m_pageCount ? 0 : uint8_t(m_page + 1);
        PlayClipCopy(m_sfx.menuSelect, MenuSound::kButton);
        // The "Trigger" look stays on until a touch release resets the arrows.
        selected->SetState("Trigger");
        ShowPage();
        break;
    default: break;
    }
}

void BadgeMenu::Back() { MenuScene::End(dvfw::ExitReason::eExit); }

void BadgeMenu::Resume()
{
    // Resuming starts with no button selected.
    Deselect();
    Menu::Resume();
}

bool BadgeMenu::HandleInput()
{
    // Locked input is reported as handled, so nothing further sees it.
    if (IsInputLocked())
        return true;
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (triggered & dv::kButtonMenu) {
        PlayClipCopy(ShellClip::kHome, MenuSound::kButton);
        return Menu::HandleInput();
    }
    if (triggered & dv::kButtonB) {
        PlayClipCopy(ShellClip::kBack, MenuSound::kButton);
        return Menu::HandleInput();
    }
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    if (touch != nullptr && touch->pressed) {
        const dv::Vector2 point = touch->startPosition;
        // A button takes precedence over any icon under the same point.
        if (dvfw::Button* button = FindButton(point)) {
            Select(button);
            Activate();
            return true;
        }
        const dv::Animation* under = m_engine.FindAnimation(point, false);
        // Hidden icons on a partial page neither pop up nor click.
        if (under == nullptr || !under->GetVisible())
            return true;
        const uint8_t slot = SlotOf(under);
        if (slot < kSlotCount)
            TouchBadge(slot);
        else
            PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kClick);
        return true;
    }
    if (touch != nullptr && touch->released) {
        // The release undoes the press looks: the arrows leave "Trigger" and lit icons go plain.
        m_owned[kLeftArrow].button->SetState("Active");
        m_owned[kRightArrow].button->SetState("Active");
        for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
            if (m_icons[slot].sprite->GetVisible())
                ShowIcon(slot, false);
        }
        return Menu::HandleInput();
    }
    // Reached only when no touch press or release was seen.
    if (triggered & kPressesThatOnlyClick) {
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kClick);
        return true;
    }
    if (triggered & dv::kButtonHint) {
        // The hint press only clicks in this menu and plays no hint narration.
        PlayClipCopy(ShellClip::kHint, MenuSound::kClick);
        return true;
    }
    return Menu::HandleInput();
}

}  // namespace game
