#include "src/common/activity/a2/A2Scene.h"

#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/ClassFunc.h"
#include "framework/scene/ClassFuncSeqItem.h"
#include "framework/scene/HoldAnimSequenceSeqItem.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/WaitSeqItem.h"
#include "framework/ui/Button.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"

#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t kNarration = 1;
constexpr uint32_t kEffects = 10;
constexpr uint32_t kPriority = 100;

// Item ids: a reaction to a press, the tone of a tapped piece, the unlock after a tap.
constexpr uint32_t kReactionId = 1;
constexpr uint32_t kToneId = 2;
constexpr uint32_t kUnlockId = 3;

constexpr uint32_t kTapLockMs = 100;
constexpr uint32_t kNextRoundMs = 1000;
constexpr uint32_t kBadgeWaitMs = 2000;
constexpr uint32_t kFirstPromptMs = 10000;
constexpr uint32_t kLaterPromptMs = 30000;
constexpr int kStoryTries = 3;
constexpr int kTutorialIndex = int(ActivityIndex(GameScene::A2));

constexpr dv::Real kButtonDepth(10);
constexpr dv::Real kPopupDepth(11);
constexpr dv::Real kTutorialDepth(10);
constexpr dv::Real kPieceDepth(15);

constexpr uint32_t kHotspot0 = dv::HashString("Hotspot0");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kSelect = dv::HashString("Select");
constexpr uint32_t kTutorialLayout = dv::HashString("Insects3");
constexpr const char* kPieceAnimation = "A2_MusicMatchShapes";
constexpr const char* kPopupAnimation = "A7_PopUp";

const A2Line kRetryLines[] = {&A2Dialogue::retryLine1, &A2Dialogue::retryLine2, &A2Dialogue::retryLine3};

bool Hits(const dv::TileAnimation* sprite, uint32_t rect, dv::Vector2 point)
{
    return dv::Contains(sprite->GetRect(rect, -1, dv::AnimFile::kCurrentSequence), point);
}

dv::Vector3 At(const dv::Vector3& point, dv::Real depth)
{
    return dv::Vector3(point.x, point.y, depth);
}

// Script steps of the scene's sequencers.
void Say(dvfw::Sequencer& script, const std::string& clip, uint32_t category, bool copy, uint32_t id = 0)
{
    script.AppendItem(new dvfw::PlayStreamingSoundSeqItem(clip, category, id, copy, kPriority));
}

void Wait(dvfw::Sequencer& script, uint32_t ms)
{
    script.AppendItem(new dvfw::WaitSeqItem(ms));
}

void Hold(dvfw::Sequencer& script, dv::TileAnimation* sprite, uint32_t sequence, long frame)
{
    script.AppendItem(new dvfw::HoldAnimSequenceSeqItem(sprite, sequence, int32_t(frame)));
}

template <class T, void (T::*Method)()>
void Call(dvfw::Sequencer& script, T* object, uint32_t id = 0)
{
    script.AppendItem(new dvfw::ClassFuncSeqItem(&dvfw::ClassFunc<T, Method>, object, id));
}

void Lock(dvfw::Sequencer& script, dvfw::ActivityScene* scene)
{
    Call<dvfw::ActivityScene, &dvfw::ActivityScene::LockInput>(script, scene);
}

void Unlock(dvfw::Sequencer& script, dvfw::ActivityScene* scene, uint32_t id = 0)
{
    Call<dvfw::ActivityScene, &dvfw::ActivityScene::UnlockInput>(script, scene, id);
}

}  // namespace

A2Scene::A2Scene(bool firstVisit, bool storyMode, int wing)
    : GameActivityScene(firstVisit, "A2_Background"),
      m_questionManager(this),
      m_level(std::rand() % A2_MAX_LEVELS),
      m_storyMode(storyMode)
{
    m_tones = {m_sfx.tone1, m_sfx.tone2, m_sfx.tone3, m_sfx.tone4, m_sfx.tone5};
    HideBackButton();
    if (storyMode && A2LevelDataTable::GetStoryBoard(wing) >= 0)
        m_level = A2LevelDataTable::GetStoryBoard(wing);
    const A2Line* lines = nullptr;
    const int count = A2LevelDataTable::GetPraiseLines(storyMode, wing, lines);
    for (int i = 0; i < count; ++i)
        m_praiseClips.Add((m_dialogue.*lines[i]).c_str());
    m_praiseClips.Start();
}

A2Scene::~A2Scene()
{
    RemovePieces();
    delete m_pDifficultySelect;
    ClearSelectLevel();
    RemoveTutorialObjects();
}

// Frame and life

void A2Scene::Enter()
{
    GameActivityScene::Enter();
    m_questionManager.Setup();
    m_pDifficultySelect = new DifficultySelect(m_animDataMap, m_worldAnimationEngine);
}

void A2Scene::Leave()
{
    GameActivityScene::Leave();
    m_sequencer.Empty();
}

void A2Scene::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    // The panel stays until its confirmation has been heard.
    if (m_pDifficultySelect != nullptr && m_itemCount > 0 && m_pDifficultySelect->CheckVODone()) {
        delete m_pDifficultySelect;
        m_pDifficultySelect = nullptr;
        GameSaveGame* save = GameSaveGame::s_pSaveGame;
        if (!m_singleNoteMode && save != nullptr && !save->GetData_ActivityPlayedTutorial(kTutorialIndex)) {
            // Set first: a child who leaves during the tutorial does not see it again.
            save->SetData_ActivityPlayedTutorial(kTutorialIndex, true);
            SetupTutorial();
        } else if (m_storyMode) {
            SetupLevelData();
        } else {
            SetupSelectLevel();
        }
    }
    m_questionManager.Update(ms);
    m_sequencer.Update(ms);
    m_idleSequencer.Update(ms);
}

// Input

void A2Scene::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    m_idleSequencer.Empty();
    if (m_pBackButton->IsTriggered())
        return;
    if (m_pDifficultySelect != nullptr) {
        const int choice = m_pDifficultySelect->StylusDown(point);
        if (choice >= 0 && m_itemCount == 0) {
            ChooseDifficulty(choice);
            return;
        }
    }
    if (!m_boardButtons.empty()) {
        ChooseBoard(point);
        return;
    }
    // The previous tap's tone stops; its idle hold still runs.
    m_sequencer.TerminateItemID(kToneId, true);
    if (m_tutorialActive && !m_tutorialObjects.empty()) {
        JudgeTutorialTap(point);
        return;
    }
    JudgePieceTap(point);
}

void A2Scene::StylusUp(dv::Vector2 /*point*/)
{
    m_idleSequencer.Empty();
    if (m_pDifficultySelect == nullptr)
        SetupDelayTimer();
}

void A2Scene::PressedB()
{
    // The child asks to hear the tune again; no click.
    if (m_pDifficultySelect == nullptr && !m_pieces.empty())
        PlayQueue();
}

void A2Scene::PressedA()
{
    m_idleSequencer.Empty();
    m_sequencer.TerminateItemID(kReactionId, true);
    Say(m_sequencer, GameActivityScene::m_sfx.deadClick, kEffects, false, kReactionId);
    if (!m_invalidInputTold) {
        m_invalidInputTold = true;
        Say(m_sequencer, m_useStylusClip, kNarration, false, kReactionId);
    }
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

void A2Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    m_idleSequencer.Empty();
    m_sequencer.TerminateItemID(kReactionId, true);
    Say(m_sequencer, GameActivityScene::m_sfx.deadClick, kEffects, false, kReactionId);
    if (!m_invalidInputTold) {
        // Not tagged: a later press does not cut it.
        m_invalidInputTold = true;
        Say(m_sequencer, m_useStylusClip, kNarration, false);
    }
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

void A2Scene::PressedHint()
{
    if (m_pDifficultySelect != nullptr) {
        m_pDifficultySelect->PlayHint();
        return;
    }
    if (m_pieces.empty()) {
        m_sequencer.TerminateItemID(kReactionId, true);
        Say(m_sequencer, GameActivityScene::m_sfx.hintButton, kEffects, false, kReactionId);
        if (!m_boardButtons.empty())
            Say(m_sequencer, m_dialogue.selectBoardPrompt, kNarration, false, kReactionId);
        return;
    }
    if (m_position >= int(m_tune.size()))
        return;
    m_questionManager.PlayHint();
    m_idleSequencer.Empty();
    LockInput();
    m_sequencer.TerminateItemID(kUnlockId, true);
    ClearAll();
    Say(m_sequencer, GameActivityScene::m_sfx.hintButton, kEffects, false);
    const musicPiece& expected = m_pieces[size_t(m_tune[size_t(m_position)])];
    const uint32_t sequence = PieceSequence();
    for (int flash = 0; flash < m_hintFlashCount; ++flash) {
        Hold(m_sequencer, expected.animation, sequence, expected.litFrame);
        Hold(m_sequencer, expected.animation, sequence, expected.idleFrame);
    }
    Unlock(m_sequencer, this);
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

// Difficulty and board

void A2Scene::ChooseDifficulty(int choice)
{
    const A2_difficulty& difficulty = A2LevelDataTable::GetDifficulty(choice);
    m_itemCount = difficulty.itemCount;
    m_singleNoteMode = difficulty.singleNote;
    m_storyTarget = m_storyMode ? difficulty.storyTarget : 0;
    m_questionManager.SetupLogging(choice, m_storyMode);
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->LogEnter();
    LockInput();
}

void A2Scene::ChooseBoard(dv::Vector2 point)
{
    for (size_t i = 0; i < m_boardButtons.size(); ++i) {
        if (!Hits(m_boardButtons[i], kHotspot0, point))
            continue;
        m_level = int(i);
        Say(m_sequencer, GameActivityScene::m_sfx.menuSelect, kEffects, false);
        SetupLevelData();
        return;
    }
}

void A2Scene::SetupSelectLevel()
{
    ClearSelectLevel();
    Say(m_sequencer, m_dialogue.selectBoardPrompt, kNarration, true);
    m_pBoardPopup = AddSprite(kPopupAnimation, At(BackgroundPoint("PopupBG"), kPopupDepth), kIdle);
    for (int board = 0; board < A2_MAX_LEVELS; ++board) {
        const A2_buttonInfo* button = A2LevelDataTable::GetLevelSelectButton(board);
        m_boardButtons.push_back(
            AddSprite(button->animName, At(BackgroundPoint(button->pointName), kButtonDepth), kActive));
    }
    Unlock(m_sequencer, this);
}

void A2Scene::ClearSelectLevel()
{
    while (!m_boardButtons.empty()) {
        RemoveSprite(m_boardButtons.back());
        m_boardButtons.pop_back();
    }
    RemoveSprite(m_pBoardPopup);
    m_pBoardPopup = nullptr;
}

void A2Scene::SetupLevelData()
{
    ClearSelectLevel();
    LockInput();
    const A2_itemClips* clips = A2LevelDataTable::GetItemClips(m_level);
    for (int i = 0; i < A2_PIECE_CLIPS; ++i)
        m_itemClips[i] = clips[i];
    m_levelName = A2LevelDataTable::GetLevelName(m_level, m_itemCount, m_singleNoteMode);
    m_hotspotHash = kHotspot0;
    m_pBackground->Hold(dv::HashString(m_levelName.c_str()));

    if (m_singleNoteMode) {
        Say(m_sequencer, m_dialogue.singleNoteStart, kNarration, false);
        if (m_storyMode)
            Say(m_sequencer, m_dialogue.storySingleNoteStart, kNarration, false);
    } else if (m_itemCount > 3) {
        if (!m_storyMode)
            Say(m_sequencer, m_dialogue.gameStartPrompt, kEffects, false);
        else
            Say(m_sequencer, m_itemCount == 4 ? m_dialogue.storyFourItemStart : m_dialogue.storyFiveItemStart,
                kNarration, false);
    }

    const uint32_t sequence = PieceSequence();
    for (int i = 0; i < m_itemCount; ++i) {
        const A2_pieceLayout layout = A2LevelDataTable::GetPieceLayout(m_level, m_itemCount, m_singleNoteMode, i);
        dv::TileAnimation* piece =
            AddSprite(kPieceAnimation, At(BackgroundPoint(layout.pointName), kPieceDepth), sequence, layout.idleFrame);
        m_pieces.push_back({piece, layout.idleFrame + 1, layout.idleFrame});
    }
    AddItemToQueue();
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

// The tune

void A2Scene::AddItemToQueue()
{
    m_idleSequencer.Empty();
    if (m_singleNoteMode)
        m_tune.clear();
    // The eighth single note or an eight-note tune has just been repeated.
    if (m_singleNoteCount == kBadgeTuneLength || int(m_tune.size()) == kBadgeTuneLength) {
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge19);
    }
    m_wrongCount = 0;
    m_tune.push_back(std::rand() % m_itemCount);
    PlayQueue();
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

void A2Scene::PlayQueue()
{
    m_position = 0;
    ClearAll();
    m_sequencer.TerminateItemID(kUnlockId, true);
    Lock(m_sequencer, this);
    const uint32_t sequence = PieceSequence();
    for (int note : m_tune) {
        const musicPiece& piece = m_pieces[size_t(note)];
        Hold(m_sequencer, piece.animation, sequence, piece.litFrame);
        if (m_singleNoteMode && m_singleNoteCount == 0) {
            Say(m_sequencer, std::rand() % 2 == 0 ? m_dialogue.firstNoteIntroA : m_dialogue.firstNoteIntroB,
                kNarration, false);
            Say(m_sequencer, m_itemClips[note].nameClip, kNarration, false);
        }
        // The piece stays lit exactly while its tone sounds.
        Say(m_sequencer, m_tones[size_t(note)], kEffects, false);
        Hold(m_sequencer, piece.animation, sequence, piece.idleFrame);
    }
    Unlock(m_sequencer, this);
}

void A2Scene::ClearAll()
{
    const uint32_t sequence = PieceSequence();
    for (const musicPiece& piece : m_pieces)
        piece.animation->Hold(sequence, int32_t(piece.idleFrame), piece.animation->GetHFlip(),
                              piece.animation->GetVFlip());
}

// Judging

void A2Scene::JudgePieceTap(dv::Vector2 point)
{
    if (m_pieces.empty() || m_position >= int(m_tune.size()))
        return;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (Hits(m_pieces[i].animation, m_hotspotHash, point)) {
            TapPiece(int(i));
            return;
        }
    }
    Say(m_sequencer, GameActivityScene::m_sfx.deadClick, kEffects, true);
}

void A2Scene::TapPiece(int piece)
{
    // The input reopens 100 ms after what is queued now, unless the tap ends the tune.
    m_sequencer.TerminateItemID(kUnlockId, true);
    LockInput();
    Wait(m_sequencer, kTapLockMs);
    Unlock(m_sequencer, this, kUnlockId);
    if (!TestForCorrectOrder(piece)) {
        WrongTap();
        return;
    }
    const musicPiece& tapped = m_pieces[size_t(piece)];
    const uint32_t sequence = PieceSequence();
    Hold(m_sequencer, tapped.animation, sequence, tapped.litFrame);
    Say(m_sequencer, m_tones[size_t(piece)], kEffects, false, kToneId);
    Hold(m_sequencer, tapped.animation, sequence, tapped.idleFrame);
    ++m_position;
    if (m_position >= int(m_tune.size()))
        TuneCompleted(piece);
}

void A2Scene::TuneCompleted(int piece)
{
    m_sequencer.TerminateItemID(kUnlockId, true);
    LockInput();
    const int length = int(m_tune.size());
    if (m_singleNoteMode) {
        Say(m_sequencer, m_itemClips[piece].characterClip, kNarration, false);
        ++m_singleNoteCount;
        if ((m_storyMode && m_singleNoteCount >= m_storyTarget) || m_singleNoteCount >= kSingleNoteGoal) {
            Say(m_sequencer, m_dialogue.tuneFinished, kNarration, false);
            Call<A2Scene, &A2Scene::GameOver>(m_sequencer, this);
            return;
        }
        UnlockInput();
        Wait(m_sequencer, kNextRoundMs);
        Call<A2Scene, &A2Scene::AddItemToQueue>(m_sequencer, this);
        return;
    }
    if (std::rand() % 2 == 1) {
        if (const char* praise = NextPraise())
            Say(m_sequencer, praise, kNarration, true);
    }
    if (m_storyMode && length >= m_storyTarget) {
        Call<A2Scene, &A2Scene::GameOver>(m_sequencer, this);
    } else if (length < kMaxTuneLength) {
        Wait(m_sequencer, kNextRoundMs);
        Call<A2Scene, &A2Scene::AddItemToQueue>(m_sequencer, this);
    } else {
        m_maxReached = true;
        Say(m_sequencer, m_dialogue.tuneFinished, kNarration, false);
        Call<A2Scene, &A2Scene::GameOver>(m_sequencer, this);
    }
}

void A2Scene::WrongTap()
{
    LockInput();
    m_sequencer.TerminateItemID(kUnlockId, true);
    Say(m_sequencer, GameActivityScene::m_sfx.wrongAnswer, kEffects, false);
    ++m_wrongCount;
    if (!m_storyMode || m_wrongCount >= kStoryTries) {
        LockInput();
        Call<A2Scene, &A2Scene::GameOver>(m_sequencer, this);
        return;
    }
    m_position = 0;
    Say(m_sequencer, m_dialogue.*kRetryLines[std::rand() % 3], kNarration, false);
    Say(m_sequencer, m_dialogue.listenAgain, kNarration, false);
    // PlayQueue queues the replay behind what waits here.
    Call<A2Scene, &A2Scene::PlayQueue>(m_sequencer, this);
    Unlock(m_sequencer, this);
    Call<A2Scene, &A2Scene::SetupDelayTimer>(m_sequencer, this);
}

bool A2Scene::TestForCorrectOrder(int piece) const
{
    return m_position < int(m_tune.size()) && m_tune[size_t(m_position)] == piece;
}

int A2Scene::LongestSequence() const
{
    if (m_singleNoteMode)
        return m_singleNoteCount;
    const int length = int(m_tune.size());
    return m_maxReached ? length : length - 1;
}

void A2Scene::GameOver()
{
    if (!m_storyMode) {
        m_pBackground->Hold(kIdle);
        RemovePieces();
        GameSceneManager* manager = GameSceneManager::Instance();
        // The reward pop-up holds the scene's script, not the tally.
        if (LongestSequence() > 0 && manager != nullptr && manager->AwardBadge(GameBadge::Badge18))
            Wait(m_sequencer, kBadgeWaitMs);
    }
    m_questionManager.WrongSequence();
}

const char* A2Scene::NextPraise()
{
    // Handed out in the order of the one shuffle; once all were, on from the second line.
    dv::RandomExhaustiveList<const char*>& list = m_praiseClips;
    if (list.m_items.empty())
        return nullptr;
    if (list.m_position >= list.m_items.size()) {
        const size_t restart = list.m_items.size() > 1 ? 1 : 0;
        list.m_current = list.m_items.begin() + std::ptrdiff_t(restart);
        list.m_position = uint32_t(restart);
    }
    ++list.m_position;
    return *list.m_current++;
}

uint32_t A2Scene::PieceSequence() const
{
    return dv::HashString(A2LevelDataTable::GetPieceNames(m_level));
}

void A2Scene::RemovePieces()
{
    while (!m_pieces.empty()) {
        RemoveSprite(m_pieces.back().animation);
        m_pieces.pop_back();
    }
}

// Tutorial

void A2Scene::SetupTutorial()
{
    m_tutorialActive = true;
    m_pBackground->Hold(kTutorialLayout);
    LockInput();
    for (int i = 0; i < A2_TUTORIAL_OBJECTS; ++i) {
        const A2_tutorialObject& object = A2LevelDataTable::GetTutorialObject(i);
        dv::TileAnimation* sprite =
            AddSprite(object.animName, At(BackgroundPoint(object.pointName), kTutorialDepth), kActive);
        m_tutorialObjects.push_back({sprite, object.nameClip, object.toneClip});
    }
    Say(m_sequencer, m_dialogue.tutorialIntro1, kNarration, false);
    Say(m_sequencer, m_dialogue.tutorialIntro2, kNarration, false);
    m_tune = {0};
    DemonstrateTutorialStep(m_dialogue.tutorialStep1);
}

void A2Scene::SetupTutorial2()
{
    LockInput();
    m_tune.push_back(1);
    DemonstrateTutorialStep(m_dialogue.tutorialStep2);
}

void A2Scene::SetupTutorial3()
{
    LockInput();
    m_tune.push_back(2);
    DemonstrateTutorialStep(m_dialogue.tutorialStep3);
}

void A2Scene::DemonstrateTutorialStep(const std::string& handOver)
{
    for (int object = 0; object < int(m_tune.size()); ++object)
        DemonstrateTutorialObject(object);
    Say(m_sequencer, handOver, kNarration, true);
    Unlock(m_sequencer, this);
    m_position = 0;
}

void A2Scene::DemonstrateTutorialObject(int index)
{
    const tutorialItems& object = m_tutorialObjects[size_t(index)];
    Hold(m_sequencer, object.animation, kSelect, 0);
    Say(m_sequencer, object.toneClip, kEffects, false);
    Say(m_sequencer, object.nameClip, kNarration, false);
    Hold(m_sequencer, object.animation, kActive, 0);
}

void A2Scene::JudgeTutorialTap(dv::Vector2 point)
{
    // No 100 ms lock here, and a touch beside the objects does nothing.
    for (size_t j = 0; j < m_tutorialObjects.size(); ++j) {
        const tutorialItems& object = m_tutorialObjects[j];
        if (!Hits(object.animation, kHotspot0, point))
            continue;
        if (!TestForCorrectOrder(int(j))) {
            m_position = 0;
            LockInput();
            Say(m_sequencer, GameActivityScene::m_sfx.wrongAnswer, kEffects, false);
            Say(m_sequencer, m_dialogue.tutorialRetry, kNarration, false);
            Unlock(m_sequencer, this);
            for (int note : m_tune)
                DemonstrateTutorialObject(note);
            Unlock(m_sequencer, this);
            continue;
        }
        Hold(m_sequencer, object.animation, kSelect, 0);
        Say(m_sequencer, object.toneClip, kEffects, true, kToneId);
        Hold(m_sequencer, object.animation, kActive, 0);
        ++m_position;
        if (m_position < int(m_tune.size()))
            continue;
        Wait(m_sequencer, kNextRoundMs);
        switch (m_tune.size()) {
        case 1: Call<A2Scene, &A2Scene::SetupTutorial2>(m_sequencer, this); break;
        case 2: Call<A2Scene, &A2Scene::SetupTutorial3>(m_sequencer, this); break;
        default:
            LockInput();
            Say(m_sequencer, m_dialogue.tutorialDone, kNarration, false);
            Call<A2Scene, &A2Scene::ClearTutorial>(m_sequencer, this);
            Unlock(m_sequencer, this);
            break;
        }
    }
}

void A2Scene::ClearTutorial()
{
    m_tutorialActive = false;
    RemoveTutorialObjects();
    m_tune.clear();
    if (m_storyMode)
        SetupLevelData();
    else
        SetupSelectLevel();
}

void A2Scene::RemoveTutorialObjects()
{
    while (!m_tutorialObjects.empty()) {
        RemoveSprite(m_tutorialObjects.back().animation);
        m_tutorialObjects.pop_back();
    }
}

// Inactivity prompts

void A2Scene::SetupDelayTimer()
{
    Wait(m_idleSequencer, kFirstPromptMs);
    Call<A2Scene, &A2Scene::PlayInactive>(m_idleSequencer, this);
    Call<A2Scene, &A2Scene::ContinueDelayTimer>(m_idleSequencer, this);
}

void A2Scene::ContinueDelayTimer()
{
    Wait(m_idleSequencer, kLaterPromptMs);
    Call<A2Scene, &A2Scene::PlayInactive>(m_idleSequencer, this);
    Call<A2Scene, &A2Scene::ContinueDelayTimer>(m_idleSequencer, this);
}

void A2Scene::PlayInactive()
{
    if (m_pDifficultySelect != nullptr) {
        m_pDifficultySelect->PlayHint();
    } else if (!m_boardButtons.empty()) {
        Say(m_sequencer, m_dialogue.selectBoardPrompt, kNarration, true);
    } else if (m_singleNoteMode) {
        Say(m_sequencer, m_dialogue.singleNoteReminder, kNarration, false);
        if (!m_tune.empty())
            Say(m_sequencer, m_itemClips[m_tune.front()].nameClip, kNarration, false);
    } else if (m_position == 0) {
        Say(m_sequencer, m_dialogue.repeatPrompt, kNarration, true);
    } else {
        Say(m_sequencer, m_dialogue.keepGoingPrompt, kNarration, true);
    }
}

}  // namespace game
