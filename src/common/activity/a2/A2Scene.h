#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/a2/A2LevelDataTable.h"
#include "src/common/activity/a2/A2QuestionManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace game {

class DifficultySelect;

// The repeat-the-tune memory game, scene 13: the difficulty panel, a tutorial the first time, a
// board of coloured pieces (chosen in activity mode, the wing's in story mode), then a tune that
// grows by one note a round while the child taps it back.
class A2Scene : public GameActivityScene {
public:
    // A piece of the board; its frames are frames of the board's sequence in the piece animation.
    struct musicPiece {
        Sprite animation;
        long   litFrame;
        long   idleFrame;
    };

    // An object of the tutorial.
    struct tutorialItems {
        Sprite      animation;
        const char* nameClip;
        const char* toneClip;
    };

    static constexpr int kMaxTuneLength = 60;
    static constexpr int kSingleNoteGoal = 20;
    static constexpr int kBadgeTuneLength = 8;

    A2Scene(bool firstVisit, bool storyMode, int wing);
    ~A2Scene() override;

    // game::GameActivityScene
    // Nothing while paused; then the base, the panel, the question manager, the main script and
    // the reminder, in this order: what the reminder queues on the main script starts a frame
    // later, and the wait a script's call arms counts from that frame.
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    void PressedA() override;
    void PressedB() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // Every touch holds the reminder until it ends.
    void StylusDown(dv::Vector2 point) override;
    void PressedHint() override;

    // Boards and the tune
    void SetupSelectLevel();
    void ClearSelectLevel();
    void SetupLevelData();
    // The next round: one more note (in single-note mode a new single note), then the tune.
    void AddItemToQueue();
    // Plays the whole tune from its first note, with input locked until its last.
    void PlayQueue();
    // Every piece back to its idle frame.
    void ClearAll();

    // Judging
    bool TestForCorrectOrder(int piece) const;
    // The score: notes repeated in single-note mode, else the longest tune repeated.
    int LongestSequence() const;
    void GameOver();

    // Tutorial
    void SetupTutorial();
    void SetupTutorial2();
    void SetupTutorial3();
    void ClearTutorial();

    // The reminder's prompt, by situation: the panel asks its question again; otherwise the board
    // select's prompt, the single note's or the tune's is queued on the main script.
    void PlayInactive();

    // Queries
    bool IsStoryMode() const { return m_storyMode; }
    int GetLevel() const { return m_level; }
    int GetItemCount() const { return m_itemCount; }
    int GetPosition() const { return m_position; }
    bool IsSingleNoteMode() const { return m_singleNoteMode; }
    bool IsTutorialActive() const { return m_tutorialActive; }
    const std::vector<int>& GetTune() const { return m_tune; }
    const std::vector<musicPiece>& GetPieces() const { return m_pieces; }
    const std::vector<tutorialItems>& GetTutorialObjects() const { return m_tutorialObjects; }
    const std::vector<Sprite>& GetBoardButtons() const { return m_boardButtons; }
    DifficultySelect* GetDifficultySelect() const { return m_pDifficultySelect.get(); }
    A2QuestionManager& GetQuestionManager() { return m_questionManager; }

protected:
    // game::GameActivityScene: PlayInactive, then the next round; a touch's end arms the
    // reminder again unless the difficulty panel is shown.
    void AppendReminder(dvfw::SeqScript& script) override;
    bool RemindsAfterTouch() const override { return m_pDifficultySelect == nullptr; }

private:
    void ChooseDifficulty(int choice);
    // A or the pad: the dead click, the first time the narrator's request for the stylus (with
    // the id given), then the reminder armed anew.
    void AnswerWrongInput(uint32_t requestId);
    void ChooseBoard(dv::Vector2 point);
    void JudgeTutorialTap(dv::Vector2 point);
    void JudgePieceTap(dv::Vector2 point);
    void TapPiece(int piece);
    void TuneCompleted(int piece);
    void WrongTap();
    void DemonstrateTutorialObject(int index);
    // Queues the tutorial's demonstration of the tune so far and its hand-over line.
    void DemonstrateTutorialStep(const std::string& handOver);
    // The next success line; null when the list holds none (a story game on a wing without a
    // character).
    const char* NextPraise();
    // The board's sequence of the piece animation.
    uint32_t PieceSequence() const;

    A2Dialogue                           m_dialogue;
    A2Sfx                                m_tuneSfx;
    A2QuestionManager                    m_questionManager;
    std::unique_ptr<DifficultySelect>    m_pDifficultySelect;
    std::vector<musicPiece>              m_pieces;
    std::vector<int>                     m_tune;
    std::vector<std::string>             m_tones;
    std::vector<Sprite>                  m_boardButtons;
    Sprite                               m_boardPopup;
    std::vector<tutorialItems>           m_tutorialObjects;
    dv::RandomExhaustiveList<const char*> m_praiseClips;
    int                                  m_level;
    int                                  m_position = 0;
    std::string                          m_levelName;
    int                                  m_itemCount = 0;
    int                                  m_hintFlashCount = 2;
    int                                  m_wrongCount = 0;
    int                                  m_singleNoteCount = 0;
    int                                  m_storyTarget = 0;
    bool                                 m_singleNoteMode = false;
    bool                                 m_tutorialActive = false;
    bool                                 m_storyMode;
    bool                                 m_maxReached = false;
    uint32_t                             m_hotspotHash = 0;
    A2_itemClips                         m_itemClips[A2_PIECE_CLIPS] = {};
};

}  // namespace game
