#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a8/A8Dialogue.h"
#include "src/common/activity/a8/A8QuestionManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace game {

class GameSaveGame;

// The gallery room (scene 24): the pictures saved in the colouring book and the free-draw tools,
// those a lost save no longer names included, one at a time in a frame on the wall, flipped
// through with two arrows. Three buttons open the choices of the floor, the frame and the wall
// colour, which the save keeps. The room narrates each button once a visit, reminds an idle
// child and, every third visit, praises.
//
// Queued items call the scene (never hold its animations), and Leave empties the script and the
// reminder before it releases the room: the scene may be updated once more after Leave. The
// room's script runs on while the scene is paused; its reminder waits.
class A8Scene : public GameActivityScene {
public:
    // The choice pop-up open (or last opened).
    enum eChoiceMode : int32_t {
        kNoChoice = 0,
        kFloorChoice = 1,
        kColorChoice = 2,
        kFrameChoice = 3,
    };
    // Script item ids: a touch cancels the clicks and the first-press narration.
    enum eItemId : uint32_t {
        kItemPlain = 0,
        kItemClick = 1,
    };

    explicit A8Scene(bool firstVisit);

    // Life
    void Enter() override;
    void Leave() override;
    // The base, the question manager, the script (which runs while paused, as the room's),
    // then the reminder.
    void Update(uint32_t ms) override;
    // The room, then the picture in the frame's rectangle.
    void Draw(dvfw::ActivityView& view) override;

    // Input: every touch but the back button's holds the reminder until it ends.
    void StylusDown(dv::Vector2 point) override;

    // Steps
    void SetupLevel();
    // The background, flooring and frame held on the chosen sequences.
    void SetupVisuals();
    // Opens the choices of a mode (floor, colour or frame).
    void SetupChoices(int mode);
    void CleanupChoices();
    // Stores the choice of the open mode, in the save too, and closes the pop-up.
    void MakeChoice(int index);
    // The three buttons "Active", the open mode's "Select".
    void HighlightButton();
    // Shows the picture at the current index, writing neither of its files; an unreadable one
    // leaves the frame empty.
    void GetPainting();
    void CanvasDraw(uint32_t z);
    void ClearLevel();

    // Queries
    const std::vector<std::string>& GetPicturePaths() const { return m_paths; }
    int32_t GetPictureIndex() const { return m_pictureIndex; }
    bool IsPictureShown() const { return m_pictureShown; }
    int32_t GetChoiceMode() const { return m_mode; }
    int32_t GetFloor() const { return m_floor; }
    int32_t GetWallColor() const { return m_wallColor; }
    int32_t GetFrame() const { return m_frame; }
    const std::vector<Sprite>& GetChoices() const { return m_choices; }
    dv::TileAnimation* GetFrameAnimation() const { return m_frameAnimation.get(); }
    dv::TileAnimation* GetFlooring() const { return m_flooring.get(); }
    dv::TileAnimation* GetFloorButton() const { return m_floorButton.get(); }
    dv::TileAnimation* GetColorButton() const { return m_colorButton.get(); }
    dv::TileAnimation* GetFrameButton() const { return m_frameButton.get(); }
    dv::TileAnimation* GetLeftArrow() const { return m_leftArrow.get(); }
    dv::TileAnimation* GetRightArrow() const { return m_rightArrow.get(); }

protected:
    // game::GameActivityScene
    // The frame button held at "Select" while the reminder is said, then the next round.
    void AppendReminder(dvfw::SeqScript& script) override;

private:
    // The pictures the room hangs: every slot the save names, then every other slot whose
    // picture reads.
    void ListPictures(const GameSaveGame& save);
    // A room sprite at a point of the background, held on frame 0 of a sequence.
    Sprite AddRoomSprite(const char* name, const char* point, dv::Real depth, const char* heldOn);
    static void HoldOn(dv::TileAnimation* animation, const char* sequence);
    static bool Hit(const dv::TileAnimation* animation, const dv::Vector2& point);
    // A button of the room: its pop-up, its press held, its click, the first press narrated.
    void PressChoiceButton(int mode, dv::TileAnimation* button, bool& firstPress, const std::string& clip);
    void FlipPicture(dv::TileAnimation* arrow, int32_t step);
    void RestArrows();
    void HoldFrameButton(bool select);

    static CanvasQuad s_canvasQuad;

    A8Dialogue               m_dialogue;
    A8QuestionManager        m_questionManager;
    // The room's sprites, each empty while absent.
    Sprite                   m_hudBackground;
    Sprite                   m_flooring;
    Sprite                   m_frameAnimation;
    Sprite                   m_floorButton;
    Sprite                   m_colorButton;
    Sprite                   m_frameButton;
    Sprite                   m_popupBackground;
    Sprite                   m_leftArrow;
    Sprite                   m_rightArrow;
    bool                     m_floorPressed = false;
    bool                     m_colorPressed = false;
    bool                     m_framePressed = false;
    std::vector<Sprite>      m_choices;  // the open pop-up's
    std::vector<std::string> m_paths;
    int32_t                  m_floor = 0;
    int32_t                  m_wallColor = 0;
    int32_t                  m_frame = 0;
    int32_t                  m_mode = kNoChoice;
    int32_t                  m_pictureIndex = 0;
    bool                     m_firstVisit;
    bool                     m_pictureShown = false;
    dvfw::Canvas             m_canvas;
};

}  // namespace game
