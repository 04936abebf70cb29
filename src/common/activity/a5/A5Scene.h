#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "engine/sound/MemorySound.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/PieceMask.h"
#include "src/common/activity/a5/A5LevelDataTable.h"
#include "src/common/activity/a5/A5QuestionManager.h"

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

// The drawing lessons (scene 16). A first visit opens with a short tutorial; in activity mode the
// child then picks one of fifteen pictures, while in story mode the wing picks it. The lesson
// shows the picture being drawn step by step, and after each step the child traces it in black
// on a canvas. A picture with colouring is then coloured piece by piece: the child scribbles over
// a region in a palette's colour, and on lifting the stylus the scribble vanishes and the region
// that took most of it shows the colour, read from a mask that paints each region in its own key
// colour. The finish saves the drawing for the wing's outro in story mode and rewards the child.
class A5Scene : public GameActivityScene {
public:
    // A colourable piece: its sprite, seen only through the canvas, and the stroke's samples
    // over it.
    struct PieceData {
        Sprite anim;
        int    count;
    };
    // A picker button and the picture it offers.
    struct PageData {
        Sprite button;
        int    imageIndex;
    };

    // wing: 0 Blue to 4 Yellow in story mode.
    A5Scene(bool firstVisit, bool storyMode, int wing);
    ~A5Scene() override;

    // dvfw::ActivityScene
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    void Resume() override;
    void Draw(dvfw::ActivityView& view) override;
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // Every touch holds the reminder until it ends; a touch on the drawing area begins a stroke,
    // heard through the drawing loop.
    void StylusDown(dv::Vector2 point) override;
    // Each segment is traced in black, or in the colouring scribbled with the brush and counted
    // for the piece under its end.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    // However a stroke ends, the loop goes quiet and in the colouring its piece takes the colour
    // and the scribble vanishes: a stroke cut off (the exit prompt, the pause button, its touch
    // let go under the hint's lock, leaving) is settled as a release settles it, so that its
    // samples never reach the next stroke. The hint's lock does not cut a stroke, and a prompt
    // waiting for a release waits on through a cut.
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;
    // Every release, stroke or not: the prompt waiting for it, the count.
    void StylusUp(dv::Vector2 point) override;
    void PressedHint() override;

    // Canvas: a white page, the finished steps while tracing and the pieces while colouring.
    void ClearCanvas();
    // The page as one quad at (x, y) and depth z, its size fixed by the first call.
    void CanvasDraw(uint32_t x, uint32_t y, uint32_t z, dv::Real scale);

    // Lesson
    // The lesson of the picture, or first the picker in activity mode.
    void SetupImage();
    // Shows the current step, or ends the lesson when there is none; in the colouring the
    // drawing is finished instead.
    void StartAutoDraw();
    void EndAutoDraw();
    void CleanupImage();

    // Colouring
    void StartColoring();
    void ShowPalette();
    void HidePalette();
    // The brush of a colour of the picture's palette, then the palette closes.
    void SelectColor(int index);
    void HighlightColors(bool on);
    // The piece under a screen point, or -1.
    int GetPieceFromMask(dv::Vector2 point);

    // Finish and prompts
    void DrawingOver();
    // The reminder's prompt (fromTimer), or a hint's or a release's: chosen by the phase, or
    // waiting for the release.
    void PlayInactivity(bool fromTimer = false);

    // Picker and tutorial
    void SetupPictureSelection();
    void DisplayCurrentPage();
    void CleanupPictureSelection();
    void StartTutorial();
    void EndTutorial();

    // Queries
    int GetImageIndex() const { return m_imageIndex; }
    int GetStep() const { return m_step; }
    int GetPage() const { return m_page; }
    int GetSelectedColour() const { return m_selectedColour; }
    bool IsAutoDrawing() const { return m_autoDrawing; }
    bool IsColouring() const { return m_colouringMode; }
    bool SavesPicture() const { return m_savePicture; }
    const std::vector<PieceData>& GetPieces() const { return m_pieces; }
    // Pieces built ahead of the colouring, not yet on the page.
    const std::vector<Sprite>& GetReadyPieces() const { return m_readyPieces; }
    const std::vector<PageData>& GetPages() const { return m_pages; }
    const std::vector<Sprite>& GetColourButtons() const { return m_colourButtons; }
    const std::vector<const char*>& GetColourLines() const { return m_colourLines; }
    const dv::RandomExhaustiveList<const char*>& GetDrawLines() const { return m_drawLines; }
    dvfw::Button* GetForwardButton() const { return m_forwardButton.get(); }
    dv::TileAnimation* GetDrawAnim() const { return m_drawAnim.get(); }
    dv::TileAnimation* GetColourAnim() const { return m_colourAnim.get(); }
    dv::TileAnimation* GetPaletteButton() const { return m_paletteButton.get(); }
    dv::TileAnimation* GetPopUp() const { return m_popupAnim.get(); }
    dv::TileAnimation* GetTutorialAnim() const { return m_tutorialAnim.get(); }
    dv::TileAnimation* GetTutorialStylus() const { return m_tutorialStylus.get(); }
    dv::TileAnimation* GetLeftArrow() const { return m_leftArrow.get(); }
    dv::TileAnimation* GetRightArrow() const { return m_rightArrow.get(); }
    dvfw::Canvas& GetCanvas() { return m_canvas; }
    A5QuestionManager& GetQuestionManager() { return m_questionManager; }
    dv::MemorySound& GetDrawingLoop() { return m_drawingLoop; }
    dv::AnimationEngine& GetEngine() { return m_worldAnimationEngine; }

protected:
    // game::GameActivityScene
    // The reminder's prompt is PlayInactivity's, then the next round. A touch's end, Resume, a
    // step's end, the colouring's start and the picker's opening restart it, so that one
    // reminder follows whatever armed it just before (a release or the exit prompt while a step
    // is shown). A touch's end does not under the exit prompt, nor after the forward button.
    void AppendReminder(dvfw::SeqScript& script) override;
    bool RemindsAfterTouch() const override;

private:
    const A5ImageData& Picture() const { return *A5LevelDataTable::GetImageData(m_imageIndex); }
    bool IsPickerShown() const { return !m_pages.empty(); }
    bool IsPaletteOpen() const { return !m_colourButtons.empty(); }
    static bool IsExitPopUpOpen();

    // A sprite of the scene's data at a depth, held on the sequence's first frame; it belongs to
    // the world engine, not yet listed there.
    Sprite MakeSprite(const std::string& anim, dv::Real depth, const char* sequence);
    // The same, anchored on its "Origin" at a point of the background and listed.
    Sprite PlaceSprite(const char* anim, const char* point, dv::Real depth, const char* sequence);
    void AddToEngine(dv::TileAnimation* sprite);
    static bool IsHit(const dv::TileAnimation* sprite, const dv::Vector2& point);

    // Input, by the touch order
    void PickerTouch(const dv::Vector2& point);
    void ForwardTouch();
    bool PaletteTouch(const dv::Vector2& point);
    void CountStroke();
    void ColourWinner();
    // The key of a piece in the picture's mask.
    static uint32_t MaskColour(int piece)
    {
        return A5LevelDataTable::GetPieceData(piece)->maskColour;
    }
    // A piece of the picture, uncoloured, its frame read and uploaded.
    Sprite MakePiece(int index);
    void PreparePiece();
    void ColouringPrompt();
    void ForwardPrompt(bool fromTimer);
    void InvalidPress();

    A5Dialogue                            m_dialogue;
    A5Sfx                                 m_lessonSfx;
    A5QuestionManager                     m_questionManager;
    // The script and the reminder are the base's.
    Sprite                                m_drawAnim;
    Sprite                                m_colourAnim;
    Sprite                                m_tutorialAnim;
    Sprite                                m_paletteButton;
    Sprite                                m_tutorialStylus;
    Sprite                                m_leftArrow;
    Sprite                                m_rightArrow;
    std::unique_ptr<dvfw::Button>         m_forwardButton;
    int                                   m_imageIndex = 0;
    int                                   m_step = 0;
    int                                   m_selectedColour = 0;
    int                                   m_page = 0;
    bool                                  m_autoDrawing = false;
    bool                                  m_colouringMode = false;
    bool                                  m_pickPicture = false;
    bool                                  m_savePicture = false;
    bool                                  m_promptOnRelease = false;
    bool                                  m_untouched = true;
    bool                                  m_hintRequested = false;
    int                                   m_strokeCount = 0;
    // Both hold names of m_dialogue.
    dv::RandomExhaustiveList<const char*> m_drawLines;
    std::vector<const char*>              m_colourLines;
    // The picker's pop-up or the palette's background, whichever is shown.
    Sprite                                m_popupAnim;
    std::vector<Sprite>                   m_colourButtons;
    std::vector<PieceData>                m_pieces;
    // Built one a frame from the lesson's last step, so that the colouring's first frame does not
    // read and upload every piece at once; they join m_pieces when the colouring starts.
    std::vector<Sprite>                   m_readyPieces;
    std::vector<PageData>                 m_pages;
    dvfw::Canvas                          m_canvas;
    uint32_t                              m_lastMaskValue = 0;
    PieceMask                             m_mask{&MaskColour, kA5PieceCount};
    // Loops for the whole visit, heard only while the stylus draws.
    dv::MemorySound                       m_drawingLoop;
};

}  // namespace game
