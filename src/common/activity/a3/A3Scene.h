#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/a3/A3LevelDataTable.h"
#include "src/common/activity/a3/A3QuestionManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace game {

class DifficultySelect;

// A target slot of a story round: filled once a blob of its colour is caught.
struct targetData {
    GameActivityScene::Sprite sprite;
    int32_t                   colour;
    bool                      filled;
};

// A blob on the play area, with its touch area where it was placed.
struct blobData {
    GameActivityScene::Sprite sprite;
    int32_t                   colour;
    std::string               colourClip;
    dv::Rectangle             hotspot;
};

// The colour catcher, scene 14: steered with the pad in steps of 18 pixels, it swallows colour
// blobs and drags a growing tail of them; story mode adds lives, target colours on the harder
// levels and a time limit for the first catch on the easiest.
class A3Scene : public GameActivityScene {
public:
    struct tailPiece {
        int32_t colour;
        bool    popped;  // bursting, about to go
        Sprite  sprite;
    };

    enum eDirection : int32_t { eStill = 0, eLeft = 1, eRight = 2, eUp = 3, eDown = 4 };

    static constexpr int32_t kStep = 18;  // pixels a step
    static constexpr int32_t kMaxTail = 30;
    static constexpr int32_t kActivityGoal = 60;
    static constexpr int32_t kBlobPlacementTries = 1000;

    A3Scene(bool firstVisit, bool storyMode, int wing);
    ~A3Scene() override;

    // game::GameActivityScene
    // Nothing while paused; then the base, the script, the reminder, the time limit, the panel,
    // the step and the question manager.
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void StylusDown(dv::Vector2 point) override;
    // Touches hold no reminder here: the pad's presses restart it.
    void TouchAdopted(dv::Vector2 /*at*/) override {}
    void PressedHint() override;

    // Level
    void SetupLevel();
    void HideDPad();
    void ShowDPad();
    int NumCollected() const { return m_collected; }

    // Movement: one step (relay lays the tail out straight below the head), the start, and the
    // head held on its direction (the game does not call it).
    void UpdateColorCatcher(bool relay);
    void ResetColorCatcher();
    void UpdateCatcherHead();

    // Blobs, targets, catches and crashes
    void AddBlob(bool asTarget);
    void SetupTargetBlobs(bool first);
    void AnnounceTarget(bool first);
    void PlayTargetColor();
    // Judges and removes the blob; true for a right catch.
    bool BlobCollision(int index);
    void RemoveTailPiece(int index);
    void RemoveLife();
    void GameOver();

    // Hints
    void HighlightAllColors(bool on);
    void HighlightTargetColor(bool on);

    // Queries
    bool IsStoryMode() const { return m_storyMode; }
    int32_t GetDifficulty() const { return m_difficulty; }
    int32_t GetDirection() const { return m_direction; }
    int32_t GetRequestedDirection() const { return m_requestedDirection; }
    int32_t GetLives() const { return m_lives; }
    int32_t GetStoryTarget() const { return m_storyTarget; }
    dv::TileAnimation* GetHead() const { return m_head.get(); }
    dv::TileAnimation* GetLivesDisplay() const { return m_livesDisplay.get(); }
    dv::TileAnimation* GetDPad() const { return m_pad.get(); }
    DifficultySelect* GetDifficultySelect() const { return m_pDifficultySelect.get(); }
    const std::vector<tailPiece>& GetTail() const { return m_tail; }
    const std::vector<blobData>& GetBlobs() const { return m_blobs; }
    const std::vector<targetData>& GetTargets() const { return m_targets; }
    const std::vector<dv::Rectangle>& GetObstacleRects() const { return m_obstacleRects; }
    A3QuestionManager& GetQuestionManager() { return m_questionManager; }
    dvfw::Sequencer& GetTimerSequencer() { return m_timerSequencer; }

protected:
    // game::GameActivityScene: the inactivity prompt, waited for, then the next round.
    void AppendReminder(dvfw::SeqScript& script) override;

private:
    dvfw::SeqScript Timer() { return dvfw::SeqScript(m_timerSequencer); }

    void ChooseDifficulty(int index);
    // The tests after a step; false when a catch ended the game and the frame stops here.
    bool TestStep();
    // The first obstacle or tail piece the head runs into: 1 obstacle, 2 tail, 0 none.
    int Crash(const dv::Rectangle& head) const;
    // The sounds and the head's swallow after a catch judged right or wrong.
    void Catch(bool correct);
    // Pops the last piece from the fourth on that is not bursting yet; false when none is left.
    bool PopTailPiece();
    // A replacement blob the main script called for.
    void AddQueuedBlob();
    // Does at once what the emptied main script still held of the game: the replacement blobs
    // and the removal of bursting tail pieces.
    void SettleEmptiedScript();
    bool IsPlaceTaken(const dv::Rectangle& spot, const dv::Rectangle& nearHead) const;
    void HoldBlobs(bool highlighted, bool targetColourOnly);
    const std::string& Pick(const A3Line* lines, int count) const;

    A3Dialogue                            m_dialogue;
    A3Sfx                                 m_soundNames;
    A3QuestionManager                     m_questionManager;
    Sprite                                m_livesDisplay;  // story mode
    Sprite                                m_obstacles;     // difficulty 2
    Sprite                                m_hudBackground;
    Sprite                                m_head;
    Sprite                                m_pad;  // listed only while shown
    std::unique_ptr<DifficultySelect>     m_pDifficultySelect;
    // The story time limit; the script is the base's.
    dvfw::Sequencer                       m_timerSequencer;
    int32_t                               m_difficulty = -1;
    int32_t                               m_framesPerStep = 0;
    int32_t                               m_frameCount = 0;
    int32_t                               m_collected = 0;
    int32_t                               m_startBlobCount = 0;
    int32_t                               m_direction = eStill;
    int32_t                               m_requestedDirection = eStill;
    uint32_t                              m_hotspotHash;
    std::vector<dv::Rectangle>            m_obstacleRects;
    std::vector<tailPiece>                m_tail;
    std::vector<targetData>               m_targets;
    std::vector<blobData>                 m_blobs;
    dv::RandomExhaustiveList<const char*> m_cheers;
    bool                                  m_storyMode;
    bool                                  m_firstVisit;
    int32_t                               m_storyTarget = 0;
    int32_t                               m_lives = 0;
    int32_t                               m_queuedBlobs = 0;  // called for by the main script
    // The end is queued: the round completion is asked for once, however many ends meet.
    bool                                  m_ending = false;
};

}  // namespace game
