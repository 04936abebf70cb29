#pragma once

#include "engine/core/Vector2.h"
#include "framework/scene/Sequencer.h"
#include "src/common/GameSaveGame.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/PieceMask.h"
#include "src/common/activity/a7/A7PaintingScene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dvfw {
class Button;
}

namespace game {

// The colouring book (scene 18): a line picture of up to 14 pieces coloured piece by piece. A
// stroke is drawn with the brush for feedback while it counts, per piece, the frames in which
// the pen moved onto it; at pen-up the piece counted most takes the frame of the current tool
// and colour, and the canvas is redrawn from the pieces and the settled stickers. Up to ten
// stickers, an undo of the last colouring or sticker, six save slots kept as records in the
// save game, and five pips that introduce the book and celebrate a save.
//
// The HUD mode is the frame's current tool: 0 pages, 1 tools (at rest: touches colour), 2 the
// palette, 3 stickers (touches stamp), 4 undo and 5 new picture (only during the press), 6 save
// and 7 load. Every show operation first closes the pop-up it replaces.
class A7Scene_CB : public A7PaintingScene {
public:
    // The HUD, in the order of its table.
    enum eHud : int32_t {
        kPages = 0,
        kTools = 1,
        kColorPalette = 2,
        kStickers = 3,
        kUndo = 4,
        kNewPic = 5,
        kSave = 6,
        kLoad = 7,
    };

    // Main-sequencer ids past the frame's: the deferred closing of each pop-up, cancelled when
    // that pop-up opens again.
    enum eCloseId : uint32_t {
        kItemHideBackdrop = 3,
        kItemHidePictures = 4,
        kItemHideTools = 5,
        kItemHidePalette = 6,
        kItemHideStickers = 7,
    };

    // Tools, in the order of their table.
    enum eTool : int32_t { kCrayon = 0, kMarker = 1, kPrismburst = 2, kGlitter = 3 };

    static constexpr int32_t kFirstColor = 5;  // purple
    static constexpr int32_t kMaxStamps = int32_t(kStampsPerPicture);
    static constexpr int32_t kPipCount = 5;
    static constexpr int32_t kFreePictures = 15;
    static constexpr int32_t kFreeStickers = 25;
    static constexpr int32_t kPicturesPerPage = 5;
    static constexpr int32_t kStickersPerPage = 20;
    static constexpr uint32_t kSixtyMs = 60000;

    // A piece of the picture: its animation (never in the engine: only drawn into the canvas),
    // the frame it shows (0 uncoloured) and the current stroke's count on it.
    struct pieceInfo {
        Sprite   animation;
        int32_t  frame;
        int32_t  strokeCount;
        uint32_t sequence;
    };
    // A picture choice of the open page.
    struct pictureInfo {
        Sprite  animation;
        int32_t picture;
        bool    locked;
    };
    // A sticker choice of the open page, or a placed stamp (never locked).
    struct stamperInfo {
        Sprite      animation;
        int32_t     sticker;
        dv::Vector2 position;
        bool        locked;
    };

    explicit A7Scene_CB(bool firstVisit);
    ~A7Scene_CB() override;

    // Life
    void Enter() override;
    void Update(uint32_t ms) override;

    // Input
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;
    // Each moved frame counts the piece under the new point.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    // Released: the piece under the release point is counted once more, and the piece counted
    // most takes the tool's colour. Cut: nothing is coloured. Either way the page is drawn again
    // from the pieces, which wipes the stroke's line.
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;

    // HUD and pop-ups
    std::unique_ptr<dvfw::Button> CreateButtonFromInfo(const buttonInfo* info);
    void ShowPopupBackground(bool palette, bool arrows);
    void HidePopupBackground();
    void ShowToolsPopup();
    void HideToolsPopup();
    void ShowPallettePopup();
    void HidePallettePopup();
    void ShowPicturesPopup();
    void HidePicturesPopup();
    void SetupPicturePage();
    void ShowStampersPopup();
    void HideStampersPopup();
    void SetupStamperPage();
    // 0 back a page, 1 forward a page.
    void TurnPage(int direction);
    void FlashIcons(bool on);

    // Selection
    void SelectTool(int tool);
    void SelectColor(int index);
    void SelectPattern(int index);
    void SelectGlitter(int index);
    void SelectStamper(int choice);
    void SelectPicture(int choice);
    int GetColorBasedOnTool() const;
    void PlayColorSound();
    void PlayGlitterSound();
    void SetBackgroundTexture() override;

    // The picture
    void SetupPicture(int picture);
    int GetPieceFromMask(const dv::Vector2& point) const;
    void ClearPicture();
    void ResetPicture();
    void UpdatePicture();
    void UpdateStamps();
    void AddStamp(const dv::Vector2& point);
    void Undo();

    // Save slots
    void ShowLoadSavePopup() override;
    void HideLoadSavePopup();
    void LoadSave(int slot, bool confirmed);

    // Pips and reminders
    void LoadPip(int pip);
    void HidePip(int pip);
    void ClearPips();
    void PlaySixty();

    // Queries
    int32_t GetTool() const { return m_tool; }
    int32_t GetColorIndex() const { return m_colorIndex; }
    int32_t GetPictureIndex() const { return m_pictureIndex; }
    int32_t GetPage() const { return m_page; }
    int32_t GetSelectedSticker() const { return m_selectedSticker; }
    const std::vector<pieceInfo>& GetPieces() const { return m_pieces; }
    const std::vector<stamperInfo>& GetStamps() const { return m_stamps; }
    const std::vector<pictureInfo>& GetPictureChoices() const { return m_pictureChoices; }
    const std::vector<stamperInfo>& GetStickerChoices() const { return m_stickerChoices; }
    const Buttons& GetToolButtons() const { return m_toolButtons; }
    const Buttons& GetPaletteButtons() const { return m_paletteButtons; }
    const Buttons& GetArrowButtons() const { return m_popupButtons; }
    const std::vector<blankSlot>& GetBlankSlots() const { return m_blankSlots; }
    dv::TileAnimation* GetPip(int pip) const
    {
        return pip >= 0 && pip < kPipCount ? m_pips[pip].get() : nullptr;
    }
    bool SlotHasPicture(int slot) const { return slot >= 0 && slot < kSlotCount && m_slots[slot].hasPicture; }

protected:
    // The pen goes down: the counts start afresh, with the piece under the point.
    void StartStroke(const dv::Vector2& point) override;

private:
    // The undo record: the last colouring (kind 0) or stamp (kind 1).
    struct UndoRecord {
        bool        stamp = false;
        int32_t     previous = 0;  // the piece's frame before, or the last stamp's sticker
        int32_t     piece = -1;
        int32_t     droppedSticker = -1;
        dv::Vector2 droppedPosition;
        dv::Vector2 lastStampPosition;
        bool        stampUndone = false;
    };

    // Touch steps; each returns true when the touch ends there.
    void TouchTools(const dv::Vector2& point, bool& consumed);
    void TouchPalette(const dv::Vector2& point, bool& consumed);
    bool TouchArrows(const dv::Vector2& point);
    bool TouchStickers(const dv::Vector2& point, bool& consumed);
    bool TouchPictures(const dv::Vector2& point, bool& consumed);
    bool TouchOverwrite(const dv::Vector2& point, bool& consumed);
    void TouchSlots(const dv::Vector2& point, bool& consumed);
    void PressHud(int32_t index, bool firstPress);

    // A stamp of a sticker, anchored at its origin, not listed.
    Sprite MakeStamp(int32_t sticker, const dv::Vector3& at);
    // Stamps in the engine stop on "Idle" and are drawn into the page: those whose "Active" has
    // ended or holds, or all of them.
    void SettleStamps(bool all);
    // The record and the page written into the slot and the save answered (AnswerSave); once the
    // page is on disk, the save celebrated. A page not written keeps the record only in a slot
    // that held no picture; a yes over a picture leaves the slot as it was.
    void SaveSlot(int slot, bool confirmed);
    bool SaveRecord(int slot);
    void Celebrate();
    void QueueFlashedClip(const std::string& clip);
    void QueueRandomHint();
    // The save game's extra pictures or stickers, 0 to 10 whatever the file said.
    static int32_t Extra(uint32_t GameSaveData::*count);
    // The slot's record when it holds a picture this book has.
    static const ColoringBookInfo* UsedRecord(int slot);

    static CanvasQuad s_canvasQuad;

    dvfw::Sequencer m_sixtySequencer;  // the one-minute reminder
    // Both keyed by the art studio's piece codes.
    PieceMask       m_toolsMap{&A7LevelDataTable::GetPieceColorCode, A7_MAX_PIECES};
    PieceMask       m_mask{&A7LevelDataTable::GetPieceColorCode, A7_MAX_PIECES};

    int32_t m_pictureIndex = -1;
    int32_t m_tool = kCrayon;
    int32_t m_colorIndex = kFirstColor;
    int32_t m_patternIndex = 0;
    int32_t m_glitterIndex = 0;
    int32_t m_selectedSticker = 0;
    int32_t m_page = 0;

    Buttons                    m_toolButtons;
    Buttons                    m_paletteButtons;
    Buttons                    m_popupButtons;  // the page arrows, left first
    std::vector<pictureInfo>   m_pictureChoices;
    std::vector<stamperInfo>   m_stickerChoices;
    std::vector<pieceInfo>     m_pieces;
    std::vector<stamperInfo>   m_stamps;  // oldest first
    UndoRecord                 m_undo;
    Sprite                     m_pips[kPipCount];

    bool m_introPending;
    bool m_pagesNarrationPending = true;
    bool m_lockedStickerNarrated = false;
    bool m_lockedPictureNarrated = false;
    bool m_sixtyScheduled = false;
    bool m_sixtyDone;
};

}  // namespace game
