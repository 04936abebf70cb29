#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/scene/Sequencer.h"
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

// The gallery room (scene 24): the pictures saved in the colouring book and the free-draw tools,
// one at a time in a frame on the wall, flipped through with two arrows. Three buttons open the
// choices of the floor, the frame and the wall colour, which the save keeps. The room narrates
// each button once a visit, reminds an idle child and, every third visit, praises.
//
// Queued items call the scene (never hold its animations), and Leave empties both sequencers
// before it releases the room: the scene may be updated once more after Leave, and a scene the
// title destroys at its exit is never left, so the destructor releases what Leave did not.
class A8Scene : public GameActivityScene {
public:
    // The choice pop-up open (or last opened).
    enum eChoiceMode : int32_t {
        kNoChoice = 0,
        kFloorChoice = 1,
        kColorChoice = 2,
        kFrameChoice = 3,
    };
    // Sequencer item ids: a touch cancels the clicks and the first-press narration.
    enum eItemId : uint32_t {
        kItemPlain = 0,
        kItemClick = 1,
    };
    static constexpr uint32_t kReminderFirstMs = 10000;
    static constexpr uint32_t kReminderRepeatMs = 30000;

    explicit A8Scene(bool firstVisit);
    ~A8Scene() override;

    // Life
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    // The room, then the picture in the frame's rectangle.
    void Draw(dvfw::ActivityView& view) override;

    // Input
    void StylusDown(dv::Vector2 point) override;
    void StylusUp(dv::Vector2 point) override;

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
    // Loads the picture at the current index; an unreadable one leaves the frame empty.
    void GetPainting();
    void CanvasDraw(uint32_t z);
    void ClearLevel();
    void SetupDelayTimer();
    void ContinueDelayTimer();

    // Queries
    const std::vector<std::string>& GetPicturePaths() const { return m_paths; }
    int32_t GetPictureIndex() const { return m_pictureIndex; }
    bool IsPictureShown() const { return m_pictureShown; }
    int32_t GetChoiceMode() const { return m_mode; }
    int32_t GetFloor() const { return m_floor; }
    int32_t GetWallColor() const { return m_wallColor; }
    int32_t GetFrame() const { return m_frame; }
    const std::vector<dv::TileAnimation*>& GetChoices() const { return m_choices; }
    dv::TileAnimation* GetFrameAnimation() const { return m_pFrame; }
    dv::TileAnimation* GetFlooring() const { return m_pFlooring; }
    dv::TileAnimation* GetFloorButton() const { return m_pFloorButton; }
    dv::TileAnimation* GetColorButton() const { return m_pColorButton; }
    dv::TileAnimation* GetFrameButton() const { return m_pFrameButton; }
    dv::TileAnimation* GetLeftArrow() const { return m_pLeftArrow; }
    dv::TileAnimation* GetRightArrow() const { return m_pRightArrow; }
    dvfw::Sequencer& GetMainSequencer() { return m_mainSequencer; }
    dvfw::Sequencer& GetReminderSequencer() { return m_reminderSequencer; }

private:
    // A room animation in the world engine, anchored at "Origin", at a point of the background,
    // held on frame 0 of a sequence.
    dv::TileAnimation* AddAnimation(const char* name, const char* point, dv::Real depth, const char* heldOn);
    void DeleteAnimation(dv::TileAnimation*& animation);
    static void HoldOn(dv::TileAnimation* animation, const char* sequence);
    static bool Hit(const dv::TileAnimation* animation, const dv::Vector2& point);
    // A button of the room: its pop-up, its press held, its click, the first press narrated.
    void PressChoiceButton(int mode, dv::TileAnimation* button, bool& firstPress, const std::string& clip);
    void FlipPicture(dv::TileAnimation* arrow, int32_t step);
    void RestArrows();
    void HoldFrameButton(bool select);
    void QueueClip(dvfw::Sequencer& sequencer, const std::string& clip, uint32_t category, uint32_t id);
    void QueueReminder(uint32_t waitMs);

    static CanvasQuad s_canvasQuad;

    A8Dialogue         m_dialogue;
    A8QuestionManager  m_questionManager;
    dvfw::Sequencer    m_mainSequencer;
    // The room's animations, each owned and null while absent.
    dv::TileAnimation* m_pHudBackground = nullptr;
    dv::TileAnimation* m_pFlooring = nullptr;
    dv::TileAnimation* m_pFrame = nullptr;
    dv::TileAnimation* m_pFloorButton = nullptr;
    dv::TileAnimation* m_pColorButton = nullptr;
    dv::TileAnimation* m_pFrameButton = nullptr;
    dv::TileAnimation* m_pPopupBackground = nullptr;
    dv::TileAnimation* m_pLeftArrow = nullptr;
    dv::TileAnimation* m_pRightArrow = nullptr;
    bool               m_floorPressed = false;
    bool               m_colorPressed = false;
    bool               m_framePressed = false;
    std::vector<dv::TileAnimation*> m_choices;  // owned; the open pop-up's
    std::vector<std::string>        m_paths;
    int32_t            m_floor = 0;
    int32_t            m_wallColor = 0;
    int32_t            m_frame = 0;
    int32_t            m_mode = kNoChoice;
    int32_t            m_pictureIndex = 0;
    bool               m_firstVisit;
    bool               m_pictureShown = false;
    dvfw::Canvas       m_canvas;
    dvfw::Sequencer    m_reminderSequencer;
};

}  // namespace game
