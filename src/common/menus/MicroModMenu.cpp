/*
 * Builds the mini-module screen: one icon per slot at the background's "ModN" point, plus a back
 * button linked to itself. Each icon shows Downloaded or Locked, depending on the download
 * manager's answer at construction. Touching an icon says that slot's clip through SayMod on the
 * menu sequencer. Activate on the back button and B/Home both end the scene through Back. All
 * icons share one animation data object, which the menu deletes only after removing and deleting
 * every icon.
 */
#include "src/common/menus/MicroModMenu.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kDownloaded = dv::HashString("Downloaded");
constexpr uint32_t kLocked = dv::HashString("Locked");
const char* const kPoints[MicroModMenu::kModCount] = {"Mod1", "Mod2", "Mod3", "Mod4", "Mod5",
                                                      "Mod6", "Mod7", "Mod8", "Mod9"};
const dv::Real kIconDepth(20);
const dv::Real kButtonDepth(10);

}  // namespace

const char* const MicroModMenu::kKeys[kModCount] = {
    "000001", "000002", "000003", "000004", "000005", "000006", "000007", "000008", "000009"};

MicroModMenu::MicroModMenu(const char*, const char*)
    : Menu(nullptr, "M4_Background")
{
    SetScreen(dv::ScreenManager::Get());
    m_pModData = new dv::TileAnimData("M4_Mod", false, false);
    const dv::DownloadManager* downloads = dv::DownloadManager::Get();
    for (uint8_t slot = 0; slot < kModCount; ++slot) {
        // Without a download manager every slot counts as not installed, so all icons show Locked.
        m_installed[slot] = downloads != nullptr && downloads->IsDownloaded(kKeys[slot]);
        dv::TileAnimation* icon = new dv::TileAnimation(m_pModData);
        icon->SetAnchor(kOrigin);
        icon->SetPosition(MenuScreen::PointOf(*m_pBackground, kPoints[slot], kIconDepth));
        m_engine.AddAnimation(icon);
        // The icon's state is set only here, from the install flag read just above.
        icon->Hold(m_installed[slot] ? kDownloaded : kLocked, slot, false, false);
        m_icons[slot] = icon;
    }
    ReportOtherDownloads();

    m_owned[kBack].Create(*this, "BackButton", "BackButton", kButtonDepth, eBack, true);
    dvfw::Button* const back = m_owned[kBack].button;
    // The back button is linked to itself in every direction, so pad movement never leaves it.
    LinkButton(*this, back, back, back, back, back);
    Select(back);
}

MicroModMenu::~MicroModMenu()
{
    for (dv::TileAnimation*& icon : m_icons) {
        // Each icon leaves the engine before it is deleted, and the shared data is deleted only
        // after all icons are gone.
        m_engine.RemoveAnimation(icon);
        delete icon;
        icon = nullptr;
    }
    delete m_pModData;
}

void MicroModMenu::ReportOtherDownloads()
{
    const dv::DownloadManager* downloads = dv::DownloadManager::Get();
    if (downloads == nullptr)
        return;
    for (const std::string& key : downloads->GetKeys()) {
        bool known = false;
        // Linear check against the nine slot keys; for example, an installed key "000010" matches
        // none and gets a debug line.
        for (const char* slotKey : kKeys)
            known = known || key == slotKey;
        if (!known)
            dv::AutomationPrintf(
                "MicroModMenu: download %s ignored: no mini-module slot has its key", key.c_str());
    }
}

uint8_t MicroModMenu::SlotOf(const dv::Animation* animation) const
{
    uint8_t slot = 0;
    // Returns kModCount when the animation is not an icon, including the null from a touch on
    // empty space.
    while (slot < kModCount && m_icons[slot] != animation)
        ++slot;
    return slot;
}

void MicroModMenu::SayMod(uint8_t slot)
{
    if (slot >= kModCount) {
        dv::AutomationPrintf(
            "MicroModMenu: clip of module slot %u ignored: outside the module table", slot);
        return;
    }
    // Emptying first cuts the clip being said, so rapid touches do not stack clips up.
    m_sequencer.Empty();
    Script().StreamingSound("Dialogue/" + m_dialogue.modules[slot], false, MenuSound::kClick);
}

void MicroModMenu::Activate()
{
    Menu::Activate();
    m_sequencer.Empty();
    // Only the back button leads anywhere; activating anything else just cuts the current clip.
    if (GetSelected() == m_owned[kBack].button) {
        PlayClipCopy(ShellClip::kBack, MenuSound::kButton);
        Back();
    }
}

void MicroModMenu::Back() { MenuScene::End(dvfw::ExitReason::eExit); }

bool MicroModMenu::HandleInput()
{
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (MenuScreen::BackOnHomeOrB(*this, triggered))
        return true;
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    if (touch != nullptr && touch->pressed) {
        // A touch on an icon says its clip but still goes on to the base handler, so the same
        // touch can also reach a button.
        const uint8_t slot = SlotOf(m_engine.FindAnimation(touch->startPosition, false));
        if (slot < kModCount)
            SayMod(slot);
        return Menu::HandleInput();
    }
    if (triggered & dv::kButtonHint) {
        PlayClipCopy(ShellClip::kHint, MenuSound::kClick);
        return true;
    }
    return Menu::HandleInput();
}

}  // namespace game
