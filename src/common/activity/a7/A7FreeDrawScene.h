#pragma once

#include "engine/core/Vector2.h"
#include "src/common/GameScene.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a7/A7PaintingScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace dvfw {
class Button;
}

namespace game {

// What the four free-draw tools share on the painting frame: drawing on a blank canvas, the
// eraser, a new picture (the first of a visit with a show), the six picture slots all four
// share, each picture marked with the id of the tool that saved it, the introduction, the
// reminder, hints and the palette buttons of the tools that have a palette.
//
// A tool's touch (StylusDown) is a short script of the steps below, in its own order: the
// first steps (BeginTouch), the back button, its palette, the overwrite question, the load/save
// pop-up, the HUD, then a chosen button's action or a stroke (FinishTouch). HudAction does what
// a HUD button does by its role (new picture, marker, eraser, Save, Load); a tool adds the roles
// of its own buttons. A hint is BeginHint, the tool's cases (QueuePopupHint and QueueButtonHint
// serve them), then EndHint.
class A7FreeDrawScene : public A7PaintingScene {
public:
    // A tool: its frame and its own values.
    struct Tool {
        Layout        frame;
        eFreeDrawTool id;     // written into the save's slot table for each picture saved
        int32_t       badge;  // awarded by Enter; -1 for none
        bool          popupNarrationWaited;  // Save's and Load's narration waited for, not copies
    };

    // Every tool's first HUD entry.
    static constexpr int32_t kNewPicture = 0;
    static constexpr uint32_t kIntroDelayMs = 1000;
    // The new-picture show: the board clears this long after the burst, input returns later.
    static constexpr uint32_t kShowClearMs = 800;
    static constexpr uint32_t kShowUnlockMs = 1500;

    A7FreeDrawScene(const Tool& tool, CanvasQuad& quad, bool firstVisit);
    ~A7FreeDrawScene() override;

    // Life: the badge, the introduction, the reminder and the erase animation.
    void Enter() override;

    // Pop-ups: the slots in load mode while Load is the current tool, else in save mode.
    void ShowLoadSavePopup() override;
    void HideLoadSavePopup();
    // Loads or saves a slot (0 to 5) by the current tool; confirmed is the overwrite
    // question's yes. Anything else only closes the pop-up. A load leaves the slot word as it
    // is: a picture no word names stays every tool's to open until a save gives it to one.
    void LoadSave(int slot, bool confirmed);

    // The tool id a slot of the save's table holds, 0 for an empty slot (the save game clears a
    // word no tool writes as it reads the file).
    static int32_t SlotTool(int slot);

    // Queries
    eFreeDrawTool GetToolId() const { return m_tool.id; }
    dv::TileAnimation* GetEraseAnimation() const { return m_eraseAnimation.get(); }
    const std::vector<blankSlot>& GetBlankSlots() const { return m_blankSlots; }
    bool SlotHasPicture(int slot) const;
    const Buttons& GetColorButtons() const { return m_colorButtons; }

protected:
    // What the steps of one touch have found so far.
    struct Touch {
        bool    handled = false;  // a pop-up took it: it starts no stroke
        int32_t chosen = -1;      // the HUD button chosen
        bool    firstPress = false;
    };

    // Touch steps
    // The base's back button (its click and prompt), the reminder held and the queued clicks
    // and narration cancelled: every one, or only the first.
    void BeginTouch(const dv::Vector2& point, bool everyClick);
    // True when the touch is the back button's; the first in a first visit is narrated.
    bool TouchBackButton(const dv::Vector2& point);
    // False while a yes or no is being played out: the touch is ignored.
    bool TouchOverwritePopup(const dv::Vector2& point, Touch& touch);
    // A slot loads or saves; a touch elsewhere closes the pop-up. The drawing tool is current
    // again either way.
    void TouchLoadSavePopup(const dv::Vector2& point, Touch& touch);
    // False when the touch ends on a dead click: the current tool's button (the drawing tool's
    // is chosen again after a pop-up took the touch, when reselectTool), or a disabled one.
    bool TouchHud(const dv::Vector2& point, Touch& touch, bool reselectTool);
    // The chosen button's action, or else a stroke when nothing took the touch.
    void FinishTouch(const dv::Vector2& point, const Touch& touch);
    void ChooseHudButton(int32_t index, bool firstPress);
    virtual void HudAction(int32_t index, bool firstPress);

    // Palette buttons at the base animation's points over the palette backdrop.
    void ShowPalette(const buttonInfo* (*row)(int buttonID), int32_t count);
    void HidePalette();

    // New picture: the first of a visit is shown, later ones clear at once.
    void NewPicture();
    void NewPictureShow();

    // Hints
    // The hint record, the reminder restarted, input locked until EndHint's unlock, the click.
    void BeginHint();
    void EndHint();
    // The load/save or overwrite pop-up's hint; false when neither is open.
    bool QueuePopupHint();
    // The button shows "Select" while the clip plays.
    void QueueButtonHint(int32_t index, const std::string& clip);
    // The whole hint of a tool without colours: its pop-up's, else the new picture (always while
    // erasing), the eraser or the introduction at random; introCopy: input returns as the
    // introduction starts.
    void IdleHint(bool introCopy);

    const Tool                 m_tool;
    Sprite                     m_eraseAnimation;  // built by Enter
    Buttons                    m_colorButtons;  // the open palette's

private:
    // A slot's picture, named by its word or not: offered when the picture reads (loading, or
    // no word names it) or its thumbnail is whole (saving), with its thumbnail, rebuilt from the
    // picture when it is not. A save asks before it goes over a slot offered.
    void OfferPicture(int slot, bool loading, bool named);
    // A picture file the slot word names did not read: the canvas names one that is there,
    // damaged; one that is not there is named here.
    static void NameMissingPicture(const std::string& picture);
    // Loads the slot's picture onto the page and answers the choice once it has read or not: the
    // click and badge 13 for a picture loaded, the dead click and the badge for a blank, the dead
    // click alone for a picture that no longer reads.
    void LoadPicture(int slot, bool confirmed);
    // Writes the picture, answers the save (AnswerSave) and, once it is on disk, gives the slot
    // to the tool.
    void SavePicture(int slot, bool confirmed);
};

}  // namespace game
