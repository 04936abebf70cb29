#pragma once

#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/sound/MemorySound.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a1/A1LevelDataTable.h"
#include "src/common/activity/a1/A1QuestionManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace game {

struct GameSaveData;
struct StoryWingInfo;

// The colour maze of the story wings (scene 12): the child draws a line from the start marker to
// the object the narrator names without touching the walls or the other objects. The line is
// painted on two canvases, the paper with and without the start marker stamped in, and the
// scene shows one of them in front of its view behind the maze's walls. One scene is one maze.
class A1Scene : public GameActivityScene {
public:
    static constexpr uint32_t kTimeLimitMs = 120000;

    // storyMode is not used: the maze plays in the story alone.
    A1Scene(bool firstVisit, bool storyMode, int wing);
    ~A1Scene() override;

    // dv::Scene
    void Enter() override;
    void Leave() override;
    // Nothing while paused; then the base, the main script, the time limit, the prompts and the
    // question manager, in that order.
    void Update(uint32_t ms) override;

    // dvfw::ActivityScene
    void Draw(dvfw::ActivityView& view) override;
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // A touch of the start marker begins a line; of the gift, collects it; elsewhere, a miss.
    // Each but the back button's holds the time limit and the prompts until it ends.
    void StylusDown(dv::Vector2 position) override;
    // Each segment the line moves is painted, then judged: another object, a wall or the goal
    // ends the line there.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    // The loop goes quiet however the line ends. Lifted, the line is wiped and, the second time,
    // counts as a failed attempt; cut off (a hint, the exit prompt, the pause button), it is
    // wiped at once and counts as nothing. Judged at an object, a wall or the goal, it has set
    // the time limit itself.
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;
    // A touch pressed under a lock holds nothing: only a touch the maze took holds the timers.
    void TouchAdopted(dv::Vector2 /*at*/) override {}
    // Once nothing touches the screen the time limit runs again, unless the touch's line was
    // judged, and the prompts do (RemindsAfterTouch).
    void TouchEnded(dv::Vector2 at, eTouchEnd end) override;
    // The hint locks input and shows the object or the path anew: a line under way is cut off.
    void PressedHint() override;

    // Level
    void SetupLevel();
    void CleanupLevel();
    void CalculateSolutionNames(int slot);
    // Both canvases back to the paper: the start marker stamped into one, and the solution's
    // end frame into both once it is shown. Wipes every line drawn.
    void ClearMaze();
    void ShowStart();
    void CanvasDraw(dvfw::Canvas& canvas, uint32_t x, uint32_t y, uint32_t z, dv::Real scale);

    // Attempts and the end
    void HitDistractor();
    void TimeUp();
    void StartWaitTimer();
    void ShowSolution();
    void FoundSolution();
    void MoveOn();

    // The gift
    void AwardGift();

    // Geometry in 16.16 with 64-bit products; borders count as inside.
    static bool LineInterscectsRect(dv::Vector2 a, dv::Vector2 b, dv::Rectangle r);
    static bool LineIntersectsLine(dv::Vector2 p1, dv::Vector2 p2, dv::Vector2 p3, dv::Vector2 p4);

    // Queries
    uint32_t GetWing() const { return m_wing; }
    int32_t GetMazeIndex() const { return m_mazeIndex; }
    int32_t GetGoalIndex() const { return m_goalIndex; }
    int32_t GetFailureCount() const { return m_failureCount; }
    const char* GetOpeningLine() const { return m_openingLine; }
    const char* GetFoundLine() const { return m_foundLine; }
    const std::string& GetRetryLine() const { return m_retryLine; }
    const std::string& GetSolutionSequence() const { return m_solutionSequence; }
    const std::string& GetSolutionEndSequence() const { return m_solutionEndSequence; }
    const std::vector<dv::Rectangle>& GetWalls() const { return m_walls; }
    const std::vector<Sprite>& GetDistractors() const { return m_distractors; }
    dv::TileAnimation* GetMaze() const { return m_maze.get(); }
    dv::TileAnimation* GetGoal() const { return m_goal.get(); }
    dv::TileAnimation* GetStartMarker() const { return m_startMarker.get(); }
    dv::TileAnimation* GetGift() const { return m_gift.get(); }
    dv::TileAnimation* GetSolution() const { return m_solution.get(); }
    bool IsGiftPresent() const { return m_giftPresent; }
    bool IsSolutionShown() const { return m_solutionShown; }
    bool IsStartShown() const { return m_showStart; }
    A1QuestionManager& GetQuestionManager() { return m_questionManager; }
    dvfw::Canvas& GetMazeCanvas() { return m_mazeCanvas; }
    dvfw::Canvas& GetStartCanvas() { return m_startCanvas; }
    dv::MemorySound& GetLineSound() { return m_lineSound; }

private:
    static constexpr uint32_t kHotSpotHash = dv::HashString("Hotspot0");

    // The save's record of this wing and the save's game part; null without a save.
    static GameSaveData* SaveData();
    StoryWingInfo* WingRecord() const;

    // Choices made at construction, in the order they draw random numbers.
    void ClampSavedValues();
    void ChooseMaze();
    void ChooseWingLines();
    void PlaceGift(uint32_t visit);

    // A sprite of the data listed in the world engine as its art places it, without an anchor.
    Sprite AddUnanchoredSprite(const char* data);
    void PlaceDistractor(const dv::Vector3& at, int32_t goal);
    bool IsInside(const dv::TileAnimation* sprite, dv::Vector2 point) const;
    void StampSolution(dvfw::Canvas& canvas);
    // The segment on both canvases.
    void PaintSegment(dv::Vector2 from, dv::Vector2 to);
    // A line is over: the time limit and the prompts start from now.
    void RestartTimers();
    void CollectGift();
    // The start marker and the object shown again, then the object named: the re-instruction.
    void QueueShowAgain();

    // GameActivityScene: the inactivity prompt, waited for, then the next round.
    void AppendReminder(dvfw::SeqScript& script) override;
    // After every touch but one whose line armed the prompts itself (the first wall), or
    // ended the maze.
    bool RemindsAfterTouch() const override { return !m_lineArmedPrompts && !m_mazeOver; }

    static CanvasQuad s_canvasQuad;  // sized by the first draw, for every maze

    A1Dialogue                      m_dialogue;
    A1Sfx                           m_mazeSfx;
    A1QuestionManager               m_questionManager;
    Sprite                          m_maze;
    Sprite                          m_startMarker;  // stamped, never listed
    Sprite                          m_character;
    Sprite                          m_goal;
    Sprite                          m_solution;
    Sprite                          m_gift;  // only when a gift is placed
    dvfw::Sequencer                 m_timeLimitSequencer;
    uint32_t                        m_wing = 0;
    int32_t                         m_mazeIndex = 0;
    int32_t                         m_goalIndex = 0;
    int32_t                         m_failureCount = 0;
    uint32_t                        m_timeLimit = kTimeLimitMs;
    dvfw::Canvas                    m_mazeCanvas;
    dvfw::Canvas                    m_startCanvas;
    dv::Vector3                     m_startPosition;
    std::vector<dv::Rectangle>      m_walls;
    std::vector<Sprite>             m_distractors;
    std::string                     m_solutionSequence;
    std::string                     m_solutionEndSequence;
    std::string                     m_retryLine;
    bool                            m_solutionShown = false;
    bool                            m_retryLinePlayed = false;
    const char*                     m_openingLine = nullptr;
    const char*                     m_foundLine = nullptr;
    int32_t                         m_missCount = 0;
    bool                            m_wallTouched = false;
    bool                            m_lineLifted = false;
    bool                            m_distractorsOn = true;
    bool                            m_giftPresent = false;
    bool                            m_giftCollected = false;
    bool                            m_firstHintPending = true;
    bool                            m_startTouched = false;
    bool                            m_showStart = false;
    // The touch down now drew a line judged; one that armed the prompts at the first wall.
    bool                            m_lineJudged = false;
    bool                            m_lineArmedPrompts = false;
    bool                            m_mazeOver = false;  // found or given up
    dv::MemorySound                 m_lineSound;
};

}  // namespace game
