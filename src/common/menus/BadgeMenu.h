#pragma once

#include "engine/core/Vector3.h"
#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/GameScene.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// One badge's clips: said when the badge is held, said when it is not, and its display name.
struct M3Data {
    M3Data(const char* held, const char* notHeld, const char* name)
        : heldClip(held), notHeldClip(notHeld), displayName(name)
    {}

    std::string heldClip;
    std::string notHeldClip;
    std::string displayName;  // never read by the badge book
};

// The badge book's clips: the opening while badge 25 is missing, the opening once it is held,
// then each badge's clips in badge order.
struct M3Dialogue {
    M3Dialogue();

    std::string opening = "QZNA5035";
    std::string openingAllHeld = "QZNA5300";
    M3Data badges[GameBadge::Count];
};

// The badge book (scene 56): the 26 badges five to a page, the tally of badges held and a reward
// pop-up that shows a touched badge while its clip is said. The page arrows wrap; the back button
// (or B, or Home) ends the scene with exit reason 0.
class BadgeMenu : public dvfw::Menu {
public:
    static constexpr uint8_t kSlotCount = 5;
    static constexpr uint8_t kPageCount = 6;

    // The two names are not used.
    BadgeMenu(const char*, const char*);
    ~BadgeMenu() override;

    // dv::Window
    void Open() override;
    void Update(uint32_t ms) override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;
    void Resume() override;

    // Pages and badges; an index outside the badge table is ignored with a debug line.
    void ShowTally();
    void ShowPage();
    void ShowBadge(uint8_t index);
    void SayBadge(uint8_t index);
    void HideBadge();

    // Queries
    uint8_t GetPage() const { return m_page; }
    dv::TileAnimation* GetIcon(uint8_t slot) const
    {
        return slot < kSlotCount ? m_icons[slot].sprite : nullptr;
    }
    dv::TileAnimation* GetTally() const { return m_tally.sprite; }
    dv::TileAnimation* GetPopUp() const { return m_popUp.sprite; }
    dv::TileAnimation* GetPopUpText() const { return m_popUpText.sprite; }
    dvfw::Button* GetBackButton() const { return m_owned[kBack].button; }
    dvfw::Button* GetLeftArrow() const { return m_owned[kLeftArrow].button; }
    dvfw::Button* GetRightArrow() const { return m_owned[kRightArrow].button; }

private:
    enum ButtonId : uint32_t { eBack = 1, eLeftArrow = 2, eRightArrow = 3 };
    enum ButtonSlot : uint32_t { kBack, kLeftArrow, kRightArrow, kButtonCount };

    // A sprite of the book's own on data only it uses, in the menu's engine.
    struct Sprite {
        dv::TileAnimation* sprite = nullptr;
        dv::TileAnimData*  data = nullptr;
    };
    // Loads the data and adds its sprite at the position, anchored at "Origin" when asked.
    void CreateSprite(Sprite& sprite, const char* dataName, const dv::Vector3& position,
                      bool anchored);
    void DestroySprite(Sprite& sprite);

    static bool IsHeld(uint32_t index);
    static bool IsBadge(uint32_t index, const char* what);
    void TouchBadge(uint8_t slot);
    void ShowIcon(uint8_t slot, bool highlighted);
    // The slot of an icon sprite, or kSlotCount.
    uint8_t SlotOf(const dv::Animation* animation) const;

    M3Dialogue m_dialogue;
    CommonSfx  m_sfx;
    MenuButton m_owned[kButtonCount];
    Sprite     m_icons[kSlotCount];
    Sprite     m_tally;
    Sprite     m_popUp;
    Sprite     m_popUpText;
    uint8_t    m_page = 0;
    uint8_t    m_pageCount = kPageCount;
};

}  // namespace game
