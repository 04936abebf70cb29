#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/GLTexture.h"
#include "engine/sound/MemorySound.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameActivityScene.h"
#include "src/common/GameScene.h"
#include "src/common/activity/a7/A7Dialogue.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a7/A7QuestionManager.h"
#include "src/common/activity/a7/A7Sfx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dvfw {
class Button;
}

namespace game {

class CanvasQuad;

// A slot of a load/save pop-up that shows no thumbnail: an "A7_SaveSlot" held in an overlay
// state, owned by the scene while the pop-up is open.
struct blankSlot {
    GameActivityScene::Sprite animation;
    int32_t                   slot;  // 0 to 5
};

// The frame of the art studio's painting scenes (the colouring book and the four free-draw
// tools): a HUD of tool buttons over a 512 x 256 canvas painted with the stylus, whose top-left
// 320 x 240 pixels are the screen, the picture saved and its thumbnail; the load/save slot
// records and their thumbnails, the overwrite question, the pop-up backdrop, the stroke's sound
// and touch mode, and what the inactivity reminder says.
//
// A scene gives its values in a Layout and builds the rest in its own constructor: it chooses
// its brush (SetBackgroundTexture) and clears the page (ClearImage), which a base constructor
// cannot do for it. Everything the frame builds is added to the world animation engine; the
// frame releases what it built, every pop-up included, in its destructor.
//
// Hooks for the scenes:
// - ShowLoadSavePopup (required): opens the slots in the mode of the current tool; the save
//   prompt's yes (SavePopup) opens it in save mode.
// - SetBackgroundTexture: the canvas's brush; none here.
// - ClearImage: a new picture; here the whole page in the blank colour.
// - StartStroke: a touch that lands on the canvas begins a stroke; a scene that marks the touch
//   at once (a stamp) does so after the frame's start.
// - StrokeMoved: one frame's piece of a stroke, from the last point to the touch; here a band of
//   the pressure's width, the blank colour with the eraser, else the brush. A scene that paints
//   otherwise (stamps, mask pieces) replaces it; returning false keeps the last point.
// - StrokeEnded: the loop quiet and the panel normal, however the stroke ends; a scene with more
//   to end calls it.
// Touches are the scenes' own (StylusDown), each holding the reminder until it ends (HoldReminder);
// the frame's script is the base's (Script), on which a
// HUD choice queues its refresh (QueueRefresh) and narration and clicks carry the item ids below.
class A7PaintingScene : public GameActivityScene {
public:
    // What sets one painting scene apart by value.
    struct Layout {
        GameScene::eGameScene sceneId;
        const char*           background;  // the base animation; its points place everything
        const buttonInfo* (*hudRow)(int buttonID);
        int32_t               hudCount;
        int32_t               drawingTool;  // the current tool at rest
        int32_t               eraserIndex;  // -1: no eraser, no erasing loop
        int32_t               saveIndex;    // the HUD entries of Save and Load; those before are tools
        int32_t               loadIndex;
        dv::Vector3           blankColour;  // a new picture, and what the eraser paints
        std::string A7Dialogue::*reminder;  // the inactivity reminder's clip
        dv::Real              thumbnailDepth;
    };

    // Sequencer item ids by role: a touch cancels the clicks and first-press narration, a HUD
    // choice the refreshes queued before it.
    enum eItemId : uint32_t {
        kItemPlain = 0,
        kItemClick = 1,
        kItemRefresh = 2,
    };

    static constexpr int32_t kSlotCount = A7_NUM_SAVE_SLOTS;

    // quad: the scene class's own canvas quad, sized by its first draw.
    A7PaintingScene(const Layout& layout, CanvasQuad& quad, bool firstVisit);
    ~A7PaintingScene() override;

    // Frame: the base, the script, then the reminder; nothing while paused.
    void Update(uint32_t ms) override;
    // The engines, then the canvas at depth 29 and, over it, the thumbnails of an open
    // load/save pop-up.
    void Draw(dvfw::ActivityView& view) override;
    void CanvasDraw(uint32_t x, uint32_t y, uint32_t z, dv::Real scale);

    // Input the scenes leave to the frame
    // The dead click; the first in a visit is followed by the use-the-stylus narration.
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // The save prompt, or straight out for a guest.
    void PressedB() override;
    // The save prompt's yes: the load/save pop-up in save mode.
    void SavePopup() override;

    // Strokes (dvfw::ActivityScene)
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;

    // Pop-ups
    virtual void ShowLoadSavePopup() = 0;
    void ShowOverwritePopup();
    // A save onto a slot that holds a picture asks first: the question's clip and pop-up, the
    // slot waiting for the answer.
    void AskOverwrite(int32_t slot);
    // Also makes the drawing tool current again.
    void HideOverwritePopup();
    // The palette backdrop or the load/save one; one at a time.
    void ShowPopupBackground(bool palette);
    void HidePopupBackground();

    // HUD: the current tool "Select", the other tools "Active"; Save and Load disabled for a
    // guest. QueueRefresh defers it on the script (id kItemRefresh).
    void RefreshButtons();
    void QueueRefresh();

    // Brushes and pictures
    virtual void SetBackgroundTexture() {}
    virtual void ClearImage();

    // Queries
    int32_t GetCurrentTool() const { return m_currentTool; }
    dvfw::Button* GetHudButton(int32_t index) const;
    int32_t GetHudCount() const { return int32_t(m_hud.size()); }
    dvfw::Canvas& GetCanvas() { return m_canvas; }
    A7QuestionManager& GetQuestionManager() { return m_questionManager; }
    dv::TileAnimation* GetPopupBackground() const { return m_popupBackground.get(); }
    dv::TileAnimation* GetOverwritePopup() const { return m_overwritePopup.get(); }
    dvfw::Button* GetYesButton() const { return m_pYesButton.get(); }
    dvfw::Button* GetNoButton() const { return m_pNoButton.get(); }
    bool IsLoadSavePopupOpen() const { return m_loadSavePopupOpen; }
    bool IsErasing() const { return m_eraser; }
    bool IsSavingDisabled() const { return m_savingDisabled; }
    const dv::MemorySound& GetDrawingLoop() const { return m_drawingLoop; }
    const dv::MemorySound& GetErasingLoop() const { return m_erasingLoop; }

protected:
    // One HUD button and whether the child has chosen it in this visit.
    struct HudEntry {
        bool                          firstPress = false;
        std::unique_ptr<dvfw::Button> button;
    };

    // One load/save slot: where it lies, whether it holds a picture the pop-up offers, and its
    // thumbnail when it shows one (a slot without it shows a blank).
    struct SlotRecord {
        dv::GLTexture thumbnail;
        dv::Vector2   corner;
        bool          hasPicture = false;
        bool          thumbnailShown = false;
    };

    // The touch lands on the canvas: a stroke begins, undo kept, the loop of the brush's kind up,
    // the panel in its drawing mode.
    virtual void StartStroke(const dv::Vector2& point);

    // The scene's reminder clip, waited for, then the next round.
    void AppendReminder(dvfw::SeqScript& script) override;

    // The row's button, enabled with its id, at the background's point of the row at the depth.
    std::unique_ptr<dvfw::Button> AddButton(const buttonInfo& row, dv::Real depth);
    // The click and the dead click on the script, waited for.
    void QueueClick(uint32_t id);
    void QueueDeadClick(uint32_t id);

    // Saves
    // Badge 13: every choice in the load/save pop-up earns it, but a save only once its picture
    // is on disk, and one that asks before going over a picture only once the question is
    // answered: by a no, or by a yes whose write succeeds. A write that fails earns nothing, and
    // so does a load whose picture no longer reads.
    static void AwardLoadSaveBadge();
    // The answer to a save chosen in the pop-up, once its picture is written or not: the click
    // (unless the overwrite question's yes has given one) and badge 13 for a save that happened,
    // the dead click alone for one that did not, after the yes's click when it was asked.
    void AnswerSave(bool saved, bool confirmed);
    // Counts a save that happened; the third, sixth ... of the visit queues the praise.
    void QueueSavePraise();

    // Picture files
    // What a slot's thumbnail file held when the slot was to show it.
    enum eThumbnail : uint8_t { eThumbnailShown, eThumbnailMissing, eThumbnailDamaged };

    // The picture, its thumbnail and the gallery copy; false when the picture is not on disk
    // (the rest is then not written). The canvas names each file it cannot write.
    bool WritePicture(const std::string& picture, const std::string& thumbnail);
    // Writes the thumbnail of a picture file anew, reading the picture without repairing it;
    // true when the picture read and its thumbnail is on disk. The canvas names a file it cannot
    // read or write.
    bool RebuildThumbnail(const std::string& picture, const std::string& thumbnail) const;
    // The slot shows its thumbnail file when the file holds a whole one. A damaged one is named
    // by the canvas; a missing one is the caller's to name, since only it knows whether there
    // should be one.
    eThumbnail ShowThumbnail(SlotRecord& slot, const std::string& thumbnail);

    const Layout       m_layout;
    CanvasQuad&        m_quad;
    A7Dialogue         m_dialogue;
    A7Sfx              m_a7Sfx;
    Sprite             m_hudBackground;
    Sprite             m_popupBackground;  // null while no pop-up is open
    std::vector<HudEntry> m_hud;
    SlotRecord         m_slots[kSlotCount];
    std::vector<blankSlot> m_blankSlots;
    int32_t            m_currentTool;
    A7QuestionManager  m_questionManager;
    Sprite             m_overwritePopup;  // with its two buttons
    std::unique_ptr<dvfw::Button> m_pYesButton;
    std::unique_ptr<dvfw::Button> m_pNoButton;
    int32_t            m_pendingSlot = -1;  // the slot waiting for the overwrite answer
    dvfw::Canvas       m_canvas;
    bool               m_eraser = false;
    // Once-per-visit flags and the visit's state.
    bool               m_newPictureShowPending = true;
    bool               m_loadSavePopupOpen = false;
    bool               m_firstVisit;
    bool               m_savingDisabled;  // a guest: no save file, no pictures
    bool               m_saveNarrationPending = true;
    int32_t            m_saveCounter = 0;
    // Looping at volume 0 from construction; a stroke turns its kind up.
    dv::MemorySound    m_drawingLoop;
    dv::MemorySound    m_erasingLoop;
};

}  // namespace game
