#pragma once

#include "framework/ui/Menu.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The mini-modules' clip files, one per module slot, found under "Dialogue/".
struct M4Dialogue {
    std::string modules[9] = {"KWOL0059b_eo.ogg", "KWOL0059c_eo.ogg", "KWOL0059d_eo.ogg",
                              "KWOL0059e_eo.ogg", "KWOL0059f_eo.ogg", "KWOL0059g_eo.ogg",
                              "KWOL0059h_eo.ogg", "KWOL0059i_eo.ogg", "KWOL0059j_eo.ogg"};
};

// The mini-module menu (scene 57): nine icons showing which downloadable modules are installed,
// each saying its clip when touched, and a back button, selected from the start, that ends the
// scene with exit reason 0. Nothing is started from here.
class MicroModMenu : public dvfw::Menu {
public:
    static constexpr uint8_t kModCount = 9;
    // The download keys "000001" to "000009", slot by slot.
    static const char* const kKeys[kModCount];

    // The two names are not used.
    MicroModMenu(const char*, const char*);
    ~MicroModMenu() override;

    // dv::Window
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;

    // Says the module's clip, cutting the one being said; a slot outside the table is ignored
    // with a debug line.
    void SayMod(uint8_t slot);

    // Queries
    bool IsInstalled(uint8_t slot) const { return slot < kModCount && m_installed[slot]; }
    dv::TileAnimation* GetIcon(uint8_t slot) const
    {
        return slot < kModCount ? m_icons[slot] : nullptr;
    }
    dvfw::Button* GetBackButton() const { return m_owned[kBack].button; }

private:
    enum ButtonId : uint32_t { eBack = 1 };
    enum Slot : uint32_t { kBack, kButtonCount };

    // Installed packages whose key names no slot get a debug line each.
    static void ReportOtherDownloads();
    uint8_t SlotOf(const dv::Animation* animation) const;

    M4Dialogue         m_dialogue;
    MenuButton         m_owned[kButtonCount];
    dv::TileAnimation* m_icons[kModCount] = {};  // owned, over the shared data
    dv::TileAnimData*  m_pModData = nullptr;     // owned
    bool               m_installed[kModCount] = {};
};

}  // namespace game
