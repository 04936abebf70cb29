/*
 * Runs the tune-repeating game. It shows a difficulty panel, then the tutorial on a first play
 * outside the one-note game, then board selection in activity mode only, then rounds: the scene
 * plays a tune of lit pieces and tones and judges the child's taps against it. Its state is m_tune
 * (piece indices), m_position (the next expected note) and the mode fields that ChooseDifficulty
 * sets. Most steps are queued on the scene's script, so holds, sounds and unlocks happen in queued
 * order, not at call time. Input is locked while the script plays and reopened by queued
 * UnlockInput calls; those tagged kUnlockId can be cancelled by a later step. Every game ends
 * through GameOver, which hands over to the question manager.
 */
#include "src/common/activity/a2/A2Scene.h"

#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/ShellClips.h"

#include <cstdlib>

namespace game {

namespace {

// Channel arguments of StreamingSound: narration lines use kNarration, and tones and shell sounds
// use kEffects.
constexpr uint32_t kNarration = 1;
constexpr uint32_t kEffects = 10;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;

// Item ids: a reaction to a press, the tone of a tapped piece, the unlock after a tap.
constexpr uint32_t kReactionId = 1;
// Tags on queued items, so TerminateItemID can cut a tone or a pending unlock.
constexpr uint32_t kToneId = 2;
constexpr uint32_t kUnlockId = 3;

// How long input stays locked after the sounds queued for a correct tap.
constexpr uint32_t kTapLockMs = 100;
constexpr uint32_t kNextRoundMs = 1000;
constexpr uint32_t kBadgeWaitMs = 2000;
// In story mode the third wrong tap on the same tune ends the game.
constexpr int kStoryTries = 3;
// The save's played-tutorial slot for this activity.
constexpr int kTutorialIndex = int(ActivityIndex(GameScene::A2));

constexpr dv::Real kButtonDepth(10);
constexpr dv::Real kPopupDepth(11);
constexpr dv::Real kTutorialDepth(10);
constexpr dv::Real kPieceDepth(15);

// Hashed at compile time; this hot-spot rect is used for hit tests on pieces, board buttons and
// tutorial objects.
constexpr uint32_t kHotspot0 = dv::HashString("Hotspot0");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kSelect = dv::HashString("Select");
constexpr uint32_t kTutorialLayout = dv::HashString("Insects3");
constexpr const char* kPieceAnimation = "A2_MusicMatchShapes";
constexpr const char* kPopupAnimation = "A7_PopUp";

// One of these is picked at random for each story retry.
const A2Line kRetryLines[] = {&A2Dialogue::retryLine1, &A2Dialogue::retryLine2,
                              &A2Dialogue::retryLine3};

// Tests the point against the named rect of the sprite's current sequence.
bool Hits(const GameActivityScene::Sprite& sprite, uint32_t rect, dv::Vector2 point)
{
    return dv::Contains(sprite->GetRect(rect, -1, dv::AnimFile::kCurrentSequence), point);
}

// Keeps the background point's x and y but replaces its depth.
dv::Vector3 At(const dv::Vector3& point, dv::Real depth)
{
    return dv::Vector3(point.x, point.y, depth);
}

}  // namespace

// m_level starts as a random board; story mode replaces it below when the wing has a board.
A2Scene::A2Scene(bool firstVisit, bool storyMode, int wing)
    : GameActivityScene(firstVisit, "A2_Background"),
      m_questionManager(this),
      m_level(std::rand() % A2_MAX_LEVELS),
      m_storyMode(storyMode)
{
    // Indexed by piece, so piece i sounds tone i + 1.
    m_tones = {m_tuneSfx.tone1, m_tuneSfx.tone2, m_tuneSfx.tone3, m_tuneSfx.tone4, m_tuneSfx.tone5};
    HideBackButton();
    if (storyMode && A2LevelDataTable::GetStoryBoard(wing) >= 0)
        m_level = A2LevelDataTable::GetStoryBoard(wing);
    // Filled before Start so that NextPraise hands out these lines; an unknown story wing leaves
    // the list empty.
    const A2Line* lines = nullptr;
    const int count = A2LevelDataTable::GetPraiseLines(storyMode, wing, lines);
    for (int i = 0; i < count; ++i)
        m_praiseClips.Add((m_dialogue.*lines[i]).c_str());
    m_praiseClips.Start();
}

A2Scene::~A2Scene()
{
    // The script points at the sprites, which go with the members, before the base empties it.
    m_sequencer.Empty();
}

// Frame and life

void A2Scene::Enter()
{
    GameActivityScene::Enter();
    m_questionManager.Setup();
    // The panel lives from Enter until Update sees a chosen difficulty's voice-over finish.
    m_pDifficultySelect = std::make_unique<DifficultySelect>(m_animDataMap, m_worldAnimationEngine);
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
        // Reset first, so this branch runs once per game.
        m_pDifficultySelect.reset();
        GameSaveGame* save = GameSaveGame::s_pSaveGame;
        // The one-note game, or a missing save, skips the tutorial.
        if (!m_singleNoteMode && save != nullptr &&
            !save->GetData_ActivityPlayedTutorial(kTutorialIndex)) {
            // Set first: a child who leaves during the tutorial does not see it again.
            save->SetData_ActivityPlayedTutorial(kTutorialIndex, true);
            SetupTutorial();
        } else if (m_storyMode) {
            SetupLevelData();
        } else {
            SetupSelectLevel();
        }
    }
    // The question manager advances before the script and the reminder for this frame.
    m_questionManager.Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
}

// Input

void A2Scene::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    HoldReminder();
    // The base has already handled a back-button press.
    if (m_pBackButton->IsTriggered())
        return;
    if (m_pDifficultySelect != nullptr) {
        const int choice = m_pDifficultySelect->StylusDown(point);
        // m_itemCount stays 0 until a choice, so panel presses after the first are ignored while
        // its confirmation plays.
        if (choice >= 0 && m_itemCount == 0) {
            ChooseDifficulty(choice);
            return;
        }
    }
    // While board buttons show, every tap goes to ChooseBoard, and a tap beside them does nothing.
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

void A2Scene::PressedB()
{
    // The child asks to hear the tune again; no click.
    if (m_pDifficultySelect == nullptr && !m_pieces.empty())
        PlayQueue();
}

void A2Scene::PressedA()
{
    // The reaction is tagged kReactionId, so a later press cuts it.
    AnswerWrongInput(kReactionId);
}

void A2Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    // The pad's request for the stylus is not cut by a later press.
    AnswerWrongInput(0);
}

void A2Scene::AnswerWrongInput(uint32_t requestId)
{
    StopReminder();
    AnswerNotStylus(m_sequencer, kClickThenRequest, kReactionId, requestId);
    // Queued behind the answer, so the reminder starts again only once the answer has played.
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

void A2Scene::PressedHint()
{
    if (m_pDifficultySelect != nullptr) {
        m_pDifficultySelect->PlayHint();
        return;
    }
    // No pieces yet (board selection or tutorial): only the shell hint, plus the board prompt
    // while buttons show.
    if (m_pieces.empty()) {
        m_sequencer.TerminateItemID(kReactionId, true);
        Script().StreamingSound(ShellClip::kHint, false, kEffects, kPriority, kReactionId);
        if (!m_boardButtons.empty()) {
            Script().StreamingSound(m_dialogue.selectBoardPrompt, false, kNarration, kPriority,
                                    kReactionId);
        }
        return;
    }
    // Nothing to hint once the whole tune has been tapped.
    if (m_position >= int(m_tune.size()))
        return;
    m_questionManager.PlayHint();
    StopReminder();
    LockInput();
    // Drops a pending tap unlock, so input stays locked until the flashes end.
    m_sequencer.TerminateItemID(kUnlockId, true);
    ClearAll();
    Script().StreamingSound(ShellClip::kHint, false, kEffects);
    // The hint shows the piece the child must tap next.
    const musicPiece& expected = m_pieces[size_t(m_tune[size_t(m_position)])];
    const uint32_t sequence = PieceSequence();
    // Each flash holds the lit frame and then the idle frame.
    for (int flash = 0; flash < m_hintFlashCount; ++flash) {
        Script()
            .Hold(expected.animation.get(), sequence, expected.litFrame)
            .Hold(expected.animation.get(), sequence, expected.idleFrame);
    }
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
    // Afresh, as after the tune: a touch may have ended under the hint's lock.
    Script().Call<&GameActivityScene::RestartReminder>(this);
}

// Difficulty and board

void A2Scene::ChooseDifficulty(int choice)
{
    // The choice indexes the difficulty table, which asserts 0 to 2.
    const A2_difficulty& difficulty = A2LevelDataTable::GetDifficulty(choice);
    m_itemCount = difficulty.itemCount;
    m_singleNoteMode = difficulty.singleNote;
    // Zero in activity mode, where the story win checks are never reached.
    m_storyTarget = m_storyMode ? difficulty.storyTarget : 0;
    m_questionManager.SetupLogging(choice, m_storyMode);
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->LogEnter();
    // Stays locked until the next setup queues an unlock.
    LockInput();
}

void A2Scene::ChooseBoard(dv::Vector2 point)
{
    for (size_t i = 0; i < m_boardButtons.size(); ++i) {
        // The first button whose hot spot holds the point wins; its index matches the board order
        // of GetLevelSelectButton.
        if (!Hits(m_boardButtons[i], kHotspot0, point))
            continue;
        m_level = int(i);
        Script().StreamingSound(ShellClip::kMenuSelect, false, kEffects);
        SetupLevelData();
        return;
    }
}

void A2Scene::SetupSelectLevel()
{
    ClearSelectLevel();
    Script().StreamingSound(m_dialogue.selectBoardPrompt, true, kNarration);
    m_boardPopup =
        AddWorldSprite(kPopupAnimation, At(BackgroundPoint("PopupBG"), kPopupDepth), kIdle);
    for (int board = 0; board < A2_MAX_LEVELS; ++board) {
        const A2_buttonInfo* button = A2LevelDataTable::GetLevelSelectButton(board);
        m_boardButtons.push_back(AddWorldSprite(
            button->animName, At(BackgroundPoint(button->pointName), kButtonDepth), kActive));
    }
    // Queued behind the prompt, so taps open once it is heard.
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A2Scene::ClearSelectLevel()
{
    m_boardButtons.clear();
    m_boardPopup.reset();
}

void A2Scene::SetupLevelData()
{
    ClearSelectLevel();
    // PlayQueue's queued unlock at the end of the first tune reopens input.
    LockInput();
    const A2_itemClips* clips = A2LevelDataTable::GetItemClips(m_level);
    // Copies the board's five clip pairs, piece i at index i.
    for (int i = 0; i < A2_PIECE_CLIPS; ++i)
        m_itemClips[i] = clips[i];
    // The one-note game uses the small layout, for example "Landscape3".
    m_levelName = A2LevelDataTable::GetLevelName(m_level, m_itemCount, m_singleNoteMode);
    m_hotspotHash = kHotspot0;
    // The background switches to the layout whose points the pieces use below.
    m_background->Hold(dv::HashString(m_levelName.c_str()));

    // Outside the one-note game, a count of 3 or fewer gets no opening line.
    if (m_singleNoteMode) {
        Script().StreamingSound(m_dialogue.singleNoteStart, false, kNarration);
        if (m_storyMode)
            Script().StreamingSound(m_dialogue.storySingleNoteStart, false, kNarration);
    } else if (m_itemCount > 3) {
        if (!m_storyMode)
            Script().StreamingSound(m_dialogue.gameStartPrompt, false, kEffects);
        else
            Script().StreamingSound(m_itemCount == 4 ? m_dialogue.storyFourItemStart
                                                     : m_dialogue.storyFiveItemStart,
                                    false, kNarration);
    }

    const uint32_t sequence = PieceSequence();
    // Pieces are pushed in order, so index i in m_pieces is note i of the tune; the lit frame is
    // the idle frame plus one.
    for (int i = 0; i < m_itemCount; ++i) {
        const A2_pieceLayout layout =
            A2LevelDataTable::GetPieceLayout(m_level, m_itemCount, m_singleNoteMode, i);
        m_pieces.push_back(
            {AddWorldSprite(kPieceAnimation, At(BackgroundPoint(layout.pointName), kPieceDepth),
                            sequence, layout.idleFrame),
             layout.idleFrame + 1, layout.idleFrame});
    }
    // Queues the first round's tune.
    AddItemToQueue();
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

// The tune

void A2Scene::AddItemToQueue()
{
    StopReminder();
    // The one-note game always plays a fresh tune of one note.
    if (m_singleNoteMode)
        m_tune.clear();
    // The eighth single note or an eight-note tune has just been repeated.
    if (m_singleNoteCount == kBadgeTuneLength || int(m_tune.size()) == kBadgeTuneLength) {
        // Checked before the new note is pushed, so it counts the tune just repeated.
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge19);
    }
    // Wrong taps are counted per tune.
    m_wrongCount = 0;
    // Picks a note from 0 to m_itemCount - 1, for example 0 to 3 with four pieces; notes may
    // repeat.
    m_tune.push_back(std::rand() % m_itemCount);
    PlayQueue();
    // Afresh: a touch let go under the tune's lock has armed the reminder at its end.
    Script().Call<&GameActivityScene::RestartReminder>(this);
}

void A2Scene::PlayQueue()
{
    // Judging restarts from the tune's first note.
    m_position = 0;
    ClearAll();
    // Cancels a pending tap unlock, which would otherwise reopen input in the middle of the tune.
    m_sequencer.TerminateItemID(kUnlockId, true);
    // Queued, so the lock applies when the script reaches it, after any praise queued before.
    Script().Call<&dvfw::ActivityScene::LockInput>(this);
    const uint32_t sequence = PieceSequence();
    for (int note : m_tune) {
        const musicPiece& piece = m_pieces[size_t(note)];
        Script().Hold(piece.animation.get(), sequence, piece.litFrame);
        // The first round of the one-note game introduces the piece by name before its tone.
        if (m_singleNoteMode && m_singleNoteCount == 0) {
            Script()
                .StreamingSound(std::rand() % 2 == 0 ? m_dialogue.firstNoteIntroA
                                                     : m_dialogue.firstNoteIntroB,
                                false, kNarration)
                .StreamingSound(m_itemClips[note].nameClip, false, kNarration);
        }
        // The piece stays lit exactly while its tone sounds.
        Script()
            .StreamingSound(m_tones[size_t(note)], false, kEffects)
            .Hold(piece.animation.get(), sequence, piece.idleFrame);
    }
    // Input reopens after the last note.
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A2Scene::ClearAll()
{
    // Runs at once, not through the script: every piece goes back to its idle frame and keeps its
    // flips.
    const uint32_t sequence = PieceSequence();
    for (const musicPiece& piece : m_pieces)
        piece.animation->Hold(sequence, int32_t(piece.idleFrame), piece.animation->GetHFlip(),
                              piece.animation->GetVFlip());
}

// Judging

void A2Scene::JudgePieceTap(dv::Vector2 point)
{
    // Ignores taps before the board is set up and after the tune is complete.
    if (m_pieces.empty() || m_position >= int(m_tune.size()))
        return;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (Hits(m_pieces[i].animation, m_hotspotHash, point)) {
            TapPiece(int(i));
            return;
        }
    }
    // Pieces are tested in order and the first hit wins; a miss plays the dead click.
    Script().StreamingSound(ShellClip::kDeadClick, true, kEffects);
}

void A2Scene::TapPiece(int piece)
{
    // The input reopens 100 ms after what is queued now, unless the tap ends the tune.
    m_sequencer.TerminateItemID(kUnlockId, true);
    // The lock takes effect at once, while its unlock is queued behind the wait and tagged so
    // WrongTap or TuneCompleted can cancel it.
    LockInput();
    Script().Wait(kTapLockMs).Call<&dvfw::ActivityScene::UnlockInput>(this, kUnlockId);
    // A wrong tap leaves m_position where it was; WrongTap handles the rest.
    if (!TestForCorrectOrder(piece)) {
        WrongTap();
        return;
    }
    const musicPiece& tapped = m_pieces[size_t(piece)];
    const uint32_t sequence = PieceSequence();
    // The tone is tagged kToneId, so the next StylusDown cuts it.
    Script()
        .Hold(tapped.animation.get(), sequence, tapped.litFrame)
        .StreamingSound(m_tones[size_t(piece)], false, kEffects, kPriority, kToneId)
        .Hold(tapped.animation.get(), sequence, tapped.idleFrame);
    ++m_position;
    // Tapping the last note ends the round.
    if (m_position >= int(m_tune.size()))
        TuneCompleted(piece);
}

void A2Scene::TuneCompleted(int piece)
{
    // Drops the tap unlock, so input stays locked through the feedback.
    m_sequencer.TerminateItemID(kUnlockId, true);
    LockInput();
    const int length = int(m_tune.size());
    if (m_singleNoteMode) {
        // The character's line for the tapped piece.
        Script().StreamingSound(m_itemClips[piece].characterClip, false, kNarration);
        ++m_singleNoteCount;
        // For example, story difficulty 0 has target 3, so its third note ends the game; activity
        // games end at kSingleNoteGoal.
        if ((m_storyMode && m_singleNoteCount >= m_storyTarget) ||
            m_singleNoteCount >= kSingleNoteGoal) {
            Script()
                .StreamingSound(m_dialogue.tuneFinished, false, kNarration)
                .Call<&A2Scene::GameOver>(this);
            return;
        }
        // The next round comes 1000 ms later; its PlayQueue queues a lock again.
        UnlockInput();
        Script().Wait(kNextRoundMs).Call<&A2Scene::AddItemToQueue>(this);
        return;
    }
    // Praise follows about half of the completed tunes.
    if (std::rand() % 2 == 1) {
        if (const char* praise = NextPraise())
            Script().StreamingSound(praise, true, kNarration);
    }
    // For example, story difficulty 1 has target 5, so a correct five-note tune ends the game.
    // Activity games go on to kMaxTuneLength, and m_maxReached then lets LongestSequence count the
    // full tune.
    if (m_storyMode && length >= m_storyTarget) {
        Script().Call<&A2Scene::GameOver>(this);
    } else if (length < kMaxTuneLength) {
        Script().Wait(kNextRoundMs).Call<&A2Scene::AddItemToQueue>(this);
    } else {
        m_maxReached = true;
        Script()
            .StreamingSound(m_dialogue.tuneFinished, false, kNarration)
            .Call<&A2Scene::GameOver>(this);
    }
}

void A2Scene::WrongTap()
{
    LockInput();
    m_sequencer.TerminateItemID(kUnlockId, true);
    Script().StreamingSound(ShellClip::kWrongAnswer, false, kEffects);
    ++m_wrongCount;
    // An activity game ends at the first wrong tap; a story game ends at the third on one tune.
    if (!m_storyMode || m_wrongCount >= kStoryTries) {
        LockInput();
        Script().Call<&A2Scene::GameOver>(this);
        return;
    }
    // The retry is judged from the first note.
    m_position = 0;
    Script()
        .StreamingSound(m_dialogue.*kRetryLines[std::rand() % 3], false, kNarration)
        .StreamingSound(m_dialogue.listenAgain, false, kNarration);
    // PlayQueue queues the replay behind what waits here.
    Script()
        .Call<&A2Scene::PlayQueue>(this)
        .Call<&dvfw::ActivityScene::UnlockInput>(this)
        .Call<&GameActivityScene::RestartReminder>(this);  // the wrong tap's end armed one
}

bool A2Scene::TestForCorrectOrder(int piece) const
{
    // The bounds test keeps the index valid once the tune is complete.
    return m_position < int(m_tune.size()) && m_tune[size_t(m_position)] == piece;
}

int A2Scene::LongestSequence() const
{
    if (m_singleNoteMode)
        return m_singleNoteCount;
    const int length = int(m_tune.size());
    // Counts completed tunes. For example, failing a tune of 6 scores 5, while reaching the
    // maximum counts the whole tune.
    return m_maxReached ? length : length - 1;
}

void A2Scene::GameOver()
{
    if (!m_storyMode) {
        // Activity games clear the board before the question manager takes over.
        m_background->Hold(kIdle);
        m_pieces.clear();
        GameSceneManager* manager = GameSceneManager::Instance();
        // The reward pop-up holds the scene's script, not the tally.
        if (LongestSequence() > 0 && manager != nullptr && manager->AwardBadge(GameBadge::Badge18))
            Script().Wait(kBadgeWaitMs);
    }
    // Sets the manager's state to round complete; its RoundComplete then tallies and leaves.
    m_questionManager.WrongSequence();
}

// For example, with lines a, b and c it hands out a, b, c, b, c, b, ...; a single line repeats.
const char* A2Scene::NextPraise()
{
    // Handed out in the order of the one shuffle; once all were, on from the second line.
    dv::RandomExhaustiveList<const char*>& list = m_praiseClips;
    // Returns null when the list is empty, as for a story wing without lines.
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
    // m_level is always 0 to 2 here, so the name is never null.
    return dv::HashString(A2LevelDataTable::GetPieceNames(m_level));
}

// Tutorial

void A2Scene::SetupTutorial()
{
    // The tutorial always uses the "Insects3" layout and its three objects.
    m_tutorialActive = true;
    m_background->Hold(kTutorialLayout);
    LockInput();
    for (int i = 0; i < A2_TUTORIAL_OBJECTS; ++i) {
        const A2_tutorialObject& object = A2LevelDataTable::GetTutorialObject(i);
        m_tutorialObjects.push_back(
            {AddWorldSprite(object.animName, At(BackgroundPoint(object.pointName), kTutorialDepth),
                            kActive),
             object.nameClip, object.toneClip});
    }
    Script()
        .StreamingSound(m_dialogue.tutorialIntro1, false, kNarration)
        .StreamingSound(m_dialogue.tutorialIntro2, false, kNarration);
    // Tutorial tunes are 0, then 0 1, then 0 1 2, so a note equals its position.
    m_tune = {0};
    DemonstrateTutorialStep(m_dialogue.tutorialStep1);
}

void A2Scene::SetupTutorial2()
{
    LockInput();
    // The second step adds the hat.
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
    // Because a note equals its position, this demonstrates the tune so far.
    for (int object = 0; object < int(m_tune.size()); ++object)
        DemonstrateTutorialObject(object);
    Script()
        .StreamingSound(handOver, true, kNarration)
        .Call<&dvfw::ActivityScene::UnlockInput>(this);
    // Runs at once, so judging starts from the first object.
    m_position = 0;
}

void A2Scene::DemonstrateTutorialObject(int index)
{
    const tutorialItems& object = m_tutorialObjects[size_t(index)];
    // The object shows its Select sequence through its tone and name, then returns to Active.
    Script()
        .Hold(object.animation.get(), kSelect, 0)
        .StreamingSound(object.toneClip, false, kEffects)
        .StreamingSound(object.nameClip, false, kNarration)
        .Hold(object.animation.get(), kActive, 0);
}

void A2Scene::JudgeTutorialTap(dv::Vector2 point)
{
    // No 100 ms lock here, and a touch beside the objects does nothing.
    for (size_t j = 0; j < m_tutorialObjects.size(); ++j) {
        const tutorialItems& object = m_tutorialObjects[j];
        if (!Hits(object.animation, kHotspot0, point))
            continue;
        // A wrong tap restarts the step and replays the tune so far.
        if (!TestForCorrectOrder(int(j))) {
            m_position = 0;
            LockInput();
            Script()
                .StreamingSound(ShellClip::kWrongAnswer, false, kEffects)
                .StreamingSound(m_dialogue.tutorialRetry, false, kNarration)
                .Call<&dvfw::ActivityScene::UnlockInput>(this);
            for (int note : m_tune)
                DemonstrateTutorialObject(note);
            Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
            continue;
        }
        // The tone is tagged kToneId, so the next touch cuts it.
        Script()
            .Hold(object.animation.get(), kSelect, 0)
            .StreamingSound(object.toneClip, true, kEffects, kPriority, kToneId)
            .Hold(object.animation.get(), kActive, 0);
        ++m_position;
        // Further objects are still due in this step.
        if (m_position < int(m_tune.size()))
            continue;
        // After a step's last object comes a 1000 ms wait, then the next step; after three objects
        // the tutorial ends.
        Script().Wait(kNextRoundMs);
        switch (m_tune.size()) {
        case 1: Script().Call<&A2Scene::SetupTutorial2>(this); break;
        case 2: Script().Call<&A2Scene::SetupTutorial3>(this); break;
        default:
            LockInput();
            Script()
                .StreamingSound(m_dialogue.tutorialDone, false, kNarration)
                .Call<&A2Scene::ClearTutorial>(this)
                .Call<&dvfw::ActivityScene::UnlockInput>(this);
            break;
        }
    }
}

// Leaves along the same path Update takes after the panel.
void A2Scene::ClearTutorial()
{
    m_tutorialActive = false;
    m_tutorialObjects.clear();
    m_tune.clear();
    if (m_storyMode)
        SetupLevelData();
    else
        SetupSelectLevel();
}

// Inactivity reminder

void A2Scene::AppendReminder(dvfw::SeqScript& script)
{
    // Each reminder plays the state's prompt and then rearms itself.
    script.Call<&A2Scene::PlayInactive>(this).Call<&GameActivityScene::ContinueReminder>(this);
}

// Checks states in order: panel, board selection, one-note game, start of a tune, mid-tune.
void A2Scene::PlayInactive()
{
    if (m_pDifficultySelect != nullptr) {
        m_pDifficultySelect->PlayHint();
    } else if (!m_boardButtons.empty()) {
        Script().StreamingSound(m_dialogue.selectBoardPrompt, true, kNarration);
    } else if (m_singleNoteMode) {
        Script().StreamingSound(m_dialogue.singleNoteReminder, false, kNarration);
        // Names the piece the one-note game expects.
        if (!m_tune.empty())
            Script().StreamingSound(m_itemClips[m_tune.front()].nameClip, false, kNarration);
    } else if (m_position == 0) {
        Script().StreamingSound(m_dialogue.repeatPrompt, true, kNarration);
    } else {
        Script().StreamingSound(m_dialogue.keepGoingPrompt, true, kNarration);
    }
}

}  // namespace game
