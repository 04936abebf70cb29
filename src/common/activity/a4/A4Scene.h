#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StopWatch.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/a4/A4LevelDataTable.h"
#include "src/common/activity/a4/A4QuestionManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class Font;
class TileAnimation;
}  // namespace dv

namespace dvfw {
class Button;
}

namespace game {

class DifficultySelect;

// The shape puzzle (scene 15): a picture's outline on the board at the left, its pieces in the
// tray at the right. The child picks a piece up, drags it, may turn it with the turn button and
// drops it on its place; a wrong drop sends it back. One picture a visit, timed; in activity mode
// the time is shown and said at the end. The mystery plays a small demonstration picture.
class A4Scene : public GameActivityScene {
public:
    // One piece on the board.
    struct pieceInfo {
        const A4_shapeData* shape;
        Sprite              anim;           // always in the world engine
        Sprite              highlightAnim;  // in the world engine while highlighted
        uint8_t             placed;         // the piece lies in a place
        uint8_t             slotFilled;     // the place of this index is filled, by any piece
        uint8_t             toPlace;        // this index belongs to the picture
        int                 rotation;       // index into the shape's rotationNames
        int                 correctRotation;
    };

    A4Scene(bool firstVisit, bool storyMode, int wing);
    ~A4Scene() override;

    // dvfw::ActivityScene
    // Nothing while paused; then the base, the level check, the question manager, the script,
    // the prompts, the stop watch and the turn's cool-down, in that order.
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    // A and the pad: a dead click, and the first time the request to use the stylus.
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // Every touch holds the prompts until it ends. A piece picked up begins a drag: the piece
    // comes to the point at once.
    void StylusDown(dv::Vector2 point) override;
    // The picked-up piece follows the drag.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    // Released, the piece is dropped where the touch was let go. Cut off (Pause, Home, the exit
    // prompt, a touch let go under a lock), it goes back to its start and waits there, picked
    // up, for the next touch.
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;
    // Every release lets go of the turn button.
    void StylusUp(dv::Vector2 point) override;
    // The hint does not end a drag: the piece waits at its start while the hint plays, and the
    // touch still down after it drags it on.
    void PressedHint() override;

    // Level
    void SetupLevel();
    void CleanupLevel();
    void ClearPieces();

    // Pieces
    void SetupPieceOrientation(int index, bool highlight);
    void HighlightPiece(int index);
    void UnhighlightPiece(int index);
    void HighlightPieces(bool highlight);
    // Sends the picked-up piece back to its start point; it stays picked up.
    void ReturnCurrentPiece();
    void DisableRotation();

    // Time and the end
    void StartTimer();
    void ShowTimer();
    void SayScore();
    void GameOver();

    // Hints and prompts
    void ShowOutline(int index);
    void HideOutine();
    // The inactivity prompt, queued on the script: which one depends on the piece held. It arms
    // the next round itself.
    void PlayInactive();

    // Queries
    int GetDifficulty() const { return m_difficulty; }
    int GetNumToPlace() const { return m_numToPlace; }
    int GetPuzzleIndex() const { return m_puzzleIndex; }
    int GetSelectedPiece() const { return m_selectedPiece; }
    const std::vector<pieceInfo>& GetPieces() const { return m_pieces; }
    dvfw::Button* GetRotateButton() const { return m_rotateButton.get(); }
    dv::TileAnimation* GetPuzzleAnim() const { return m_puzzleAnim.get(); }
    dv::TileAnimation* GetTimerAnim() const { return m_timerAnim.get(); }
    dv::TileAnimation* GetOutlineAnim() const { return m_outlineAnim.get(); }
    dv::TileAnimation* GetPipAnim() const { return m_pipAnim.get(); }
    DifficultySelect* GetLevelSelect() const { return m_levelSelect.get(); }
    A4QuestionManager& GetQuestionManager() { return m_questionManager; }
    const dv::StopWatch& GetStopWatch() const { return m_stopWatch; }

    // The activity-mode pictures not yet played in this run of the program.
    static std::vector<int> s_possiblePuzzles;

protected:
    // GameActivityScene
    void AppendReminder(dvfw::SeqScript& script) override;
    // A finished picture prompts no more.
    bool RemindsAfterTouch() const override { return !m_finished; }

private:
    void ChoosePuzzle(bool firstVisit);
    void ChooseLevel(int level);
    void QueueOpening();
    void QueueDemonstration();
    void MovePiece(int index, const dv::Vector2& to);
    dv::Vector2 StartPoint(int index) const;
    dv::Vector2 BoardPoint(const char* series) const;
    // The drop: the free place of the picked-up piece's shape under the point, or -1; turned
    // is set when such a place lies under the point but wants another orientation.
    int FindPlace(const dv::Vector2& point, bool& turned);
    bool IsUnderPoint(const dv::TileAnimation& sprite, const dv::Vector2& point) const;
    void Dropped(int place);
    void Missed(const dv::Vector2& point, bool turned);
    bool IsFinished() const;
    void FinishPuzzle();
    void QueueHint();
    bool IsPipShown() const;

    A4Dialogue                            m_dialogue;
    std::string                           m_rotateSound = "Rotate";
    int                                   m_difficulty = -1;
    A4QuestionManager                     m_questionManager;
    std::unique_ptr<DifficultySelect>     m_levelSelect;
    // The script is the base's m_sequencer.
    Sprite                                m_puzzleAnim;
    Sprite                                m_timerAnim;
    Sprite                                m_pipAnim;
    Sprite                                m_outlineAnim;
    std::string                           m_pipStartClip;
    std::string                           m_pipEndClip;
    std::unique_ptr<dvfw::Button>         m_rotateButton;
    std::vector<pieceInfo>                m_pieces;
    dv::RandomExhaustiveList<const char*> m_tryAgainClips;  // held by m_dialogue or the tables
    std::vector<const char*>              m_doneClips;      // the same
    uint32_t                              m_hotspotHashes[3];
    // The piece picked up, or -1; a drag is down only while its piece is picked up.
    int                                   m_selectedPiece = -1;
    int                                   m_puzzleIndex = 0;
    bool                                  m_narrationOn = true;
    dv::StopWatch                         m_stopWatch;
    dv::TextSurface                       m_timerText;
    dv::TextProperties                    m_timerTextProperties;
    dv::Font*                             m_timerFont = nullptr;  // held from the font manager
    bool                                  m_storyMode;
    int                                   m_numToPlace = 0;
    int                                   m_rotateCooldown = 0;  // ms until a turn is accepted
    bool                                  m_tryAgainToggle = false;
    bool                                  m_finished = false;  // every place filled
};

}  // namespace game
