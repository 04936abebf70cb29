#pragma once

#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The art-studio menu's clips, slot by slot.
struct M7Dialogue {
    std::string freeDraw = "QZNA0143_b";
    std::string melodyMaker = "QZNA0143_c";
    std::string colouringBook = "QZNA0143_d";
    std::string unused = "QZNA0046";
    std::string intro1 = "QZPR0048";
    std::string intro2 = "QZGR0047";
    std::string introFreeDraw = "QZOR0048";
    std::string introColouringBook = "QZBL0046";
    std::string introMelodyMaker = "QZYE0057";
    std::string introLast = "QZAL0002";
    std::string welcome = "QZNA0143";
};

// The art-studio menu (scene 60): free draw, the melody maker, the colouring book and back. The
// player's first visit plays an introduction that highlights each tool while its clip plays
// (the save remembers it was heard); later visits show the tools' prompt looks during a short
// welcome. Every way out ends the scene with exit reason 2.
class ArtStudio : public dvfw::Menu {
public:
    enum ButtonId : uint32_t { eFreeDraw = 1, eMelodyMaker = 2, eColouringBook = 3, eBack = 4 };

    // The two names are not used; firstVisit is kept, though the save decides the introduction.
    ArtStudio(bool firstVisit, const char*, const char*);

    // dv::Window
    void Open() override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;

    // The three tools back to "Active".
    void ClearButtons();

    // Queries
    bool IsFirstVisit() const { return m_firstVisit; }
    dvfw::Button* GetButton(ButtonId id) const;

private:
    enum Slot : uint32_t { kFreeDraw, kMelodyMaker, kColouringBook, kBack, kButtonCount };

    void QueueWait();
    void QueueNarration(const std::string& clip, uint32_t id);
    void QueuePrompt(dvfw::Button* button);
    void QueuePromptedClip(dvfw::Button* button, const std::string& clip);

    M7Dialogue m_dialogue;
    CommonSfx  m_sfx;
    MenuButton m_owned[kButtonCount];
    bool       m_firstVisit;
    uint32_t   m_gapMs = 200;
};

}  // namespace game
