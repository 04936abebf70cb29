/*
 * Runs the colour-catcher game. The difficulty panel picks a difficulty; once its voice-over ends,
 * SetupLevel builds the HUD, the obstacles on difficulty 2, the head, the tail and the blobs.
 * Every m_framesPerStep unlocked frames, UpdateColorCatcher moves the head with wrap-around and
 * drags the tail behind it, and TestStep checks for crashes and catches. BlobCollision grows or
 * pops the tail, fills target slots and decides whether the game has ended; GameOver hands the end
 * to the question manager. Sounds go through the main script, and feedback and announcements carry
 * item ids so that a newer one cuts an older one. A separate timer sequencer holds the easy story
 * game's time limit.
 */
#include "src/common/activity/a3/A3Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/ShellClips.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace game {

namespace {

// Categories passed to StreamingSound for narration, the correct-answer chime and effects.
constexpr uint32_t kNarration = 1;
constexpr uint32_t kCorrectCategory = 8;
constexpr uint32_t kEffects = 10;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;

// Item ids: feedback sounds (cut before the next one) and the target announcement.
constexpr uint32_t kFeedbackId = 1;
// Lets AnnounceTarget cut an unfinished announcement before it queues a new one.
constexpr uint32_t kAnnouncementId = 2;

// Ninety seconds; set only in story mode at difficulty 0.
constexpr uint32_t kStoryTimeLimitMs = 90000;
constexpr int32_t kStoryLives = 3;
// Compared with ==, so the award call is made each time the count climbs to 10, including after a
// wrong catch has taken it back to 9.
constexpr int32_t kBadge17Catches = 10;
// Only this difficulty index places obstacles and plays the obstacle intro.
constexpr int32_t kObstacleDifficulty = 2;
constexpr int32_t kStartTail = 3;
constexpr int32_t kFixedTail = 3;  // the pieces next to the head never pop

// The play area the head wraps around, in whole pixels.
constexpr int32_t kWrapLow = 10;
// A step left with x - kStep at or below kWrapEdge lands at x 309; a step right beyond 309 lands
// at kWrapLow. Up and down wrap the same way between kWrapEdge and 184.
constexpr int32_t kWrapRight = 309;
constexpr int32_t kWrapBottom = 184;
constexpr int32_t kWrapEdge = 9;  // a step to this or less wraps left and up

// Blobs fall in x 10 to 304 and y 10 to 179, never in the top-left 64 x 64 corner, and never
// within 64 pixels of the head.
constexpr int32_t kBlobLow = 10;
// x = rand() % 295 + 10 lies in 10 to 304; y = rand() % 170 + 10 lies in 10 to 179.
constexpr int32_t kBlobXRange = 295;
constexpr int32_t kBlobYRange = 170;
// A point with both coordinates at or below 63 is moved 64 to the right: (20, 30) becomes (84,
// 30).
constexpr int32_t kCorner = 63;
constexpr int32_t kHeadMargin = 64;

const dv::Vector3 kHudPosition(dv::Real(160), dv::Real(120), dv::Real(10));
const dv::Vector3 kPadPosition(dv::Real(160), dv::Real(120), dv::Real(9));
// New body sprites start here and stay out of sight until the next step or reset places them.
const dv::Vector3 kOffPlay(dv::Real(-300), dv::Real(-300), dv::Real(999));
constexpr dv::Real kPlayDepth(999);
constexpr dv::Real kLivesDepth(9);
constexpr dv::Real kSlotDepth(6);

constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kUp = dv::HashString("Up");
constexpr uint32_t kPopOff = dv::HashString("PopOff");
// Indexed by lives left. Entry 0 is never held, because RemoveLife ends the game at zero before it
// touches the display.
constexpr uint32_t kLives[] = {0, dv::HashString("Lives1"), dv::HashString("Lives2"),
                               dv::HashString("Lives3")};
constexpr const char* kBody = "A3_ColorCatcherBody";
// One background point per target slot; SetupTargetBlobs makes at most five targets, so k stays in
// 0 to 4.
constexpr const char* kSlotPoints[] = {"Blob0", "Blob1", "Blob2", "Blob3", "Blob4"};

// The lines a script picks from at random.
const A3Line kObstacleCrashLines[] = {&A3Dialogue::obstacleCrash1, &A3Dialogue::obstacleCrash2};
const A3Line kTailCrashLines[] = {&A3Dialogue::tailCrash1, &A3Dialogue::tailCrash2};
const A3Line kWrongColourLines[] = {&A3Dialogue::wrongColour1, &A3Dialogue::wrongColour2};
const A3Line kFirstTargetLines[] = {&A3Dialogue::firstTarget1, &A3Dialogue::firstTarget2,
                                    &A3Dialogue::firstTarget3};
const A3Line kNextTargetLines[] = {&A3Dialogue::nextTarget1, &A3Dialogue::nextTarget2,
                                   &A3Dialogue::nextTarget3};
const A3Line kTargetCountLines[] = {&A3Dialogue::targetCount1, &A3Dialogue::targetCount2,
                                    &A3Dialogue::targetCount3, &A3Dialogue::targetCount4,
                                    &A3Dialogue::targetCount5};

// Keeps x and y and replaces only the depth.
dv::Vector3 At(const dv::Vector3& point, dv::Real depth)
{
    return dv::Vector3(point.x, point.y, depth);
}

// Works in whole pixels, so the wrap comparisons and tail positions never carry fractions.
dv::Vector2 WholePixels(const dv::TileAnimation* sprite)
{
    const dv::Vector3& at = sprite->GetPosition();
    return dv::Vector2(dv::Real(at.x.ToInt()), dv::Real(at.y.ToInt()));
}

// Grows all four sides: with 64, a 16 by 16 hotspot becomes 144 by 144.
dv::Rectangle Widened(const dv::Rectangle& r, int32_t by)
{
    const dv::Real d(by);
    return {r.x0 - d, r.y0 - d, r.x1 + d, r.y1 + d};
}

}  // namespace

A3Scene::A3Scene(bool firstVisit, bool storyMode, int wing)
    : GameActivityScene(firstVisit, "A3_Background"),
      m_questionManager(this),
      m_hotspotHash(dv::HashString("Hotspot0")),
      m_storyMode(storyMode),
      m_firstVisit(firstVisit)
{
    HideBackButton();
    const A3Line* lines = nullptr;
    // The c_str pointers stay tied to m_dialogue's strings, which live as long as the scene. An
    // empty list makes GetNext yield null.
    const int count = A3LevelDataTable::GetCheerLines(storyMode, wing, lines);
    for (int i = 0; i < count; ++i)
        m_cheers.Add((m_dialogue.*lines[i]).c_str());
    m_cheers.Start();
}

A3Scene::~A3Scene()
{
    // The script points at the sprites, which go with the members.
    m_sequencer.Empty();
}

// Frame and life

void A3Scene::Enter()
{
    GameActivityScene::Enter();
    m_questionManager.Setup();
    // A new panel on each Enter; Update drops it once a choice is made and its voice-over has
    // ended.
    m_pDifficultySelect = std::make_unique<DifficultySelect>(m_animDataMap, m_worldAnimationEngine);
}

void A3Scene::Leave()
{
    GameActivityScene::Leave();
    // Emptying the timer too stops the pending time-limit GameOver from running after the scene is
    // left.
    m_sequencer.Empty();
    StopReminder();
    m_timerSequencer.Empty();
}

void A3Scene::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
    m_timerSequencer.Update(ms);
    // m_difficulty >= 0 marks a choice. Input locked by ChooseDifficulty is unlocked here, and
    // only then is the level built.
    if (m_pDifficultySelect != nullptr && m_difficulty >= 0 && m_pDifficultySelect->CheckVODone()) {
        m_pDifficultySelect.reset();
        UnlockInput();
        SetupLevel();
    }
    // Steps count unlocked frames, not milliseconds.
    if (m_head != nullptr && !IsInputLocked() && ++m_frameCount >= m_framesPerStep) {
        UpdateColorCatcher(false);
        // False means this step reached the goal; the question manager is not updated on that
        // frame.
        if (!TestStep())
            return;
    }
    m_questionManager.Update(ms);
}

void A3Scene::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    if (m_pBackButton->IsTriggered() || m_pDifficultySelect == nullptr)
        return;
    const int index = m_pDifficultySelect->StylusDown(point);
    // Only the first choice counts; later taps on the panel are ignored.
    if (index >= 0 && m_difficulty < 0)
        ChooseDifficulty(index);
}

void A3Scene::ChooseDifficulty(int index)
{
    m_difficulty = index;
    const A3_difficulty& difficulty = A3LevelDataTable::GetDifficulty(index);
    // Difficulty 0 in story mode starts with 6 blobs and is won at 5 catches; activity mode has no
    // target.
    m_startBlobCount = m_storyMode ? difficulty.storyBlobs : difficulty.activityBlobs;
    m_storyTarget = m_storyMode ? difficulty.storyTarget : 0;
    m_framesPerStep = A3LevelDataTable::GetSpeed(index);
    m_questionManager.SetupLogging(index, m_storyMode);
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->LogEnter();
    // Held until Update sees the panel's voice-over done.
    LockInput();
}

// Level

void A3Scene::SetupLevel()
{
    m_hudBackground = AddWorldSprite("A3_HUDBackground", kHudPosition, kIdle);
    if (m_difficulty == kObstacleDifficulty) {
        // One of the five layouts, chosen at random.
        m_obstacles = AddWorldSprite(
            "A3_Obstacles", At(BackgroundPoint("Obstacles"), kPlayDepth),
            A3LevelDataTable::GetObstacleSetHash(std::rand() % A3_NUM_OBSTACLE_SETS));
        // Taken once: the obstacles never move.
        for (int k = 0; k < A3_NUM_OBSTACLES; ++k) {
            // Taken once here. TestStep and IsPlaceTaken test against these rects, not against the
            // sprite.
            m_obstacleRects.push_back(m_obstacles->GetRect(A3LevelDataTable::GetObstacleHash(k), -1,
                                                           dv::AnimFile::kCurrentSequence));
        }
    }
    if (m_storyMode) {
        m_livesDisplay = AddWorldSprite("A3_HUDTally", At(BackgroundPoint("Lives"), kLivesDepth),
                                        kLives[kStoryLives]);
        m_lives = kStoryLives;
    }
    m_head = AddWorldSprite(kBody, kOffPlay, kUp);
    const int32_t colour = std::rand() % A3_NUM_COLORS;
    // All three starting pieces share one random colour.
    for (int i = 0; i < kStartTail; ++i)
        m_tail.push_back({colour, false,
                          AddWorldSprite(kBody, kOffPlay, A3LevelDataTable::GetColorHash(colour))});
    ResetColorCatcher();
    m_pad = AddWorldSprite("DPad", kPadPosition, dv::HashString("IdleHighlight"));
    HideDPad();

    // The tutorial is queued first, and input stays locked until its UnlockInput call runs; the
    // intros below follow it on the same script.
    if (m_firstVisit) {
        LockInput();
        Script()
            .Call<&A3Scene::ShowDPad>(this)
            .StreamingSound(m_dialogue.dpadTutorial, true, kNarration)
            .Anim(m_pad.get(), dv::HashString("Tutorial"), false)
            .Call<&A3Scene::HideDPad>(this)
            .Call<&dvfw::ActivityScene::UnlockInput>(this);
    }
    if (!m_storyMode) {
        Script().StreamingSound(m_dialogue.activityIntro, false, kNarration);
        if (m_difficulty == kObstacleDifficulty)
            Script().StreamingSound(m_dialogue.obstacleIntro, false, kNarration);
    } else {
        Script().StreamingSound(m_difficulty == 0 ? m_dialogue.storyEasyIntro
                                                  : m_dialogue.storyIntro,
                                false, kNarration);
    }
    // Story difficulties 1 and 2 play to colour targets; story difficulty 0 plays against the time
    // limit instead.
    if (m_storyMode && m_difficulty > 0) {
        SetupTargetBlobs(true);
    } else if (m_storyMode) {
        // Ends a game in which nothing is caught in time; the first catch cancels it.
        Timer().Wait(kStoryTimeLimitMs).Call<&A3Scene::GameOver>(this);
    }
    // When targets exist, the first blob takes the target colour, so at least one matching blob
    // starts on the board.
    for (int i = 0; i < m_startBlobCount; ++i)
        AddBlob(i == 0 && !m_targets.empty());
    // Queued last, so the reminder counts only from the end of the intros.
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

void A3Scene::HideDPad()
{
    // The check makes a repeated hide, or a repeated show below, do nothing.
    if (m_worldAnimationEngine.HasAnimation(m_pad.get()))
        m_worldAnimationEngine.RemoveAnimation(m_pad.get());
}

void A3Scene::ShowDPad()
{
    if (!m_worldAnimationEngine.HasAnimation(m_pad.get()))
        m_worldAnimationEngine.AddAnimation(m_pad.get());
}

// Movement

void A3Scene::UpdateColorCatcher(bool relay)
{
    m_frameCount = 0;
    // A requested turn takes effect only here, at step time, and the head holds frame 0 of the new
    // direction's sequence with its flips kept.
    if (m_requestedDirection != m_direction) {
        m_direction = m_requestedDirection;
        m_head->Hold(A3LevelDataTable::GetDirectionHash(m_direction), 0, m_head->GetHFlip(),
                     m_head->GetVFlip());
    }
    // Standing still, a normal step moves nothing; a reset (relay) still lines up the tail.
    if (m_direction == eStill && !relay)
        return;

    const dv::Vector2 from = WholePixels(m_head.get());
    const int32_t x = from.x.ToInt(), y = from.y.ToInt();
    dv::Vector2 to = from;
    switch (m_direction) {
    // Each direction changes one axis and wraps at the play area's edge.
    case eLeft: to.x = dv::Real(x - kStep <= kWrapEdge ? kWrapRight : x - kStep); break;
    case eRight: to.x = dv::Real(x + kStep > kWrapRight ? kWrapLow : x + kStep); break;
    case eUp: to.y = dv::Real(y - kStep <= kWrapEdge ? kWrapBottom : y - kStep); break;
    case eDown: to.y = dv::Real(y + kStep > kWrapBottom ? kWrapLow : y + kStep); break;
    default: break;
    }
    m_head->SetPosition(to);

    // The tail follows the head's path, or hangs straight below it.
    dv::Vector2 ahead = relay ? to : from;
    for (tailPiece& piece : m_tail) {
        const dv::Vector2 was = WholePixels(piece.sprite.get());
        if (relay)
            ahead.y += dv::Real(kStep);
        piece.sprite->SetPosition(ahead);
        ahead = relay ? ahead : was;
    }
}

// Puts the head at the background's start point, facing up and still, with the tail hung below it.
void A3Scene::ResetColorCatcher()
{
    const dv::Vector3 start = BackgroundPoint("StartPoint");
    m_head->SetPosition(dv::Vector2(start.x, start.y));
    m_head->Hold(kUp);
    m_direction = eStill;
    m_requestedDirection = eStill;
    UpdateColorCatcher(true);
}

void A3Scene::UpdateCatcherHead() { m_head->Hold(A3LevelDataTable::GetDirectionHash(m_direction)); }

void A3Scene::PressedDpad(bool left, bool right, bool up, bool down)
{
    // Before the level is built, the base scene handles the pad.
    if (m_head == nullptr) {
        GameActivityScene::PressedDpad(left, right, up, down);
        return;
    }
    // In the pad's order; the tail hangs below a catcher that stands still.
    struct Press {
        bool pressed;
        int32_t direction;
        int32_t reverse;
    };
    // Checked in the pad's order, and the first press allowed wins: pressing left and up together
    // from standing still chooses left.
    const Press presses[] = {
        {left, eLeft, eRight}, {right, eRight, eLeft}, {up, eUp, eDown}, {down, eDown, eUp}};
    const int32_t before = m_requestedDirection;
    bool chosen = false;
    bool reversed = false;
    for (const Press& press : presses) {
        if (!press.pressed)
            continue;
        // Turning straight back into the tail is refused. Moving left, a press on right is flagged
        // and skipped.
        if (m_direction == press.reverse) {
            reversed = true;
            continue;
        }
        // Down is refused while standing still, because the tail hangs below the head.
        if (press.direction == eDown && m_direction == eStill)
            continue;
        if (!chosen) {
            m_requestedDirection = press.direction;
            chosen = true;
        }
    }
    // The dead click wins over the turn sound even when another press chose a direction: moving
    // left, right plus up gives the click, yet the request still becomes up.
    if (reversed) {
        Script().StreamingSound(ShellClip::kDeadClick, true, kEffects);
    } else if (m_requestedDirection != before) {
        Script().StreamingSound(m_soundNames.turn, true, kEffects);
        // The head shows the requested direction at once, although the move changes only at the
        // next step.
        m_head->Hold(A3LevelDataTable::GetDirectionHash(m_requestedDirection), 0,
                     m_head->GetHFlip(), m_head->GetVFlip());
    }
    // Any pad press restarts the reminder, even a refused one.
    RestartReminder();
}

// Blobs and targets

void A3Scene::AddBlob(bool asTarget)
{
    // Random colour unless a target blob is wanted, which takes the front target's colour.
    int32_t colour = std::rand() % A3_NUM_COLORS;
    if (asTarget && !m_targets.empty())
        colour = m_targets.front().colour;
    Sprite sprite = AddWorldSprite("A3_ColorBlobs", dv::Vector3(dv::Real(), dv::Real(), kPlayDepth),
                                   A3LevelDataTable::GetColorHash(colour));
    // Before the head exists, a rect at -1 stands in for the head zone, so it only excludes spots
    // overlapping that point.
    const dv::Rectangle nearHead =
        m_head != nullptr
            ? Widened(m_head->GetRect(m_hotspotHash, -1, dv::AnimFile::kCurrentSequence),
                      kHeadMargin)
            : dv::Rectangle{dv::Real(-1), dv::Real(-1), dv::Real(-1), dv::Real(-1)};
    dv::Rectangle spot{};
    // Each try draws a new spot until it is free or the tries run out.
    for (int tries = 1;; ++tries) {
        int32_t x = std::rand() % kBlobXRange + kBlobLow;
        const int32_t y = std::rand() % kBlobYRange + kBlobLow;
        if (x <= kCorner && y <= kCorner)
            x += kHeadMargin;
        sprite->SetPosition(dv::Vector2(dv::Real(x), dv::Real(y)));
        // Measured after SetPosition, so the rect is the hotspot at this spot.
        spot = sprite->GetRect(m_hotspotHash, -1, dv::AnimFile::kCurrentSequence);
        if (!IsPlaceTaken(spot, nearHead))
            break;
        // A crowded play area: the last place stays rather than looping for ever.
        if (tries == kBlobPlacementTries) {
            dv::AutomationPrintf(
                "A3Scene: no free place for a blob in %d tries; it stays at (%d, %d)",
                kBlobPlacementTries, x, y);
            break;
        }
    }
    // The colour here comes from rand() % 6 or from a target, so the line is in range.
    const A3Line name = A3LevelDataTable::GetColorNameLine(colour);
    m_blobs.push_back({std::move(sprite), colour, m_dialogue.*name, spot});
}

// True if the spot overlaps the widened head zone, any obstacle or any existing blob.
bool A3Scene::IsPlaceTaken(const dv::Rectangle& spot, const dv::Rectangle& nearHead) const
{
    if (dv::Overlaps(spot, nearHead))
        return true;
    for (const dv::Rectangle& obstacle : m_obstacleRects) {
        if (dv::Overlaps(spot, obstacle))
            return true;
    }
    for (const blobData& blob : m_blobs) {
        if (dv::Overlaps(spot, blob.hotspot))
            return true;
    }
    return false;
}

void A3Scene::SetupTargetBlobs(bool first)
{
    const int32_t colour = std::rand() % A3_NUM_COLORS;
    // One to five targets, capped by the catches still needed: with a target of 8 and 6 caught, at
    // most 2.
    const int32_t count = std::min(std::rand() % 5 + 1, m_storyTarget - m_collected);
    // Nothing left to catch: no slots and no announcement.
    if (count <= 0)
        return;
    for (int32_t k = 0; k < count; ++k) {
        m_targets.push_back({AddWorldSprite("A3_HUDColorBlobs",
                                            At(BackgroundPoint(kSlotPoints[k]), kSlotDepth), kIdle),
                             colour, false});
    }
    AnnounceTarget(first);
}

void A3Scene::AnnounceTarget(bool first)
{
    // Picks one of the three lead-ins.
    const int r = std::rand() % 3;
    // Pending feedback and any older announcement are cut, so the new one is not queued behind
    // them.
    m_sequencer.TerminateItemID(kFeedbackId, true);
    m_sequencer.TerminateItemID(kAnnouncementId, true);
    const A3Line* leadIns = first ? kFirstTargetLines : kNextTargetLines;
    Script()
        .StreamingSound(m_dialogue.*leadIns[r], false, kNarration, kPriority, kAnnouncementId)
        .StreamingSound(m_dialogue.*kTargetCountLines[m_targets.size() - 1], false, kNarration,
                        kPriority, kAnnouncementId);
    // The colour name follows with the same id, so a later announcement or hint cuts it as well.
    PlayTargetColor();
}

void A3Scene::PlayTargetColor()
{
    if (m_targets.empty())
        return;
    if (const A3Line name = A3LevelDataTable::GetColorNameLine(m_targets.front().colour))
        Script().StreamingSound(m_dialogue.*name, false, kNarration, kPriority, kAnnouncementId);
}

// Catches and crashes

bool A3Scene::TestStep()
{
    const dv::Rectangle head = m_head->GetRect(m_hotspotHash, -1, dv::AnimFile::kCurrentSequence);
    // Crash gives 1 for an obstacle and 2 for the tail.
    if (const int crash = Crash(head)) {
        m_sequencer.TerminateItemID(kFeedbackId, true);
        Script().StreamingSound(crash == 1 ? m_soundNames.obstacleCrash : m_soundNames.tailCrash,
                                false, kEffects, kPriority, kFeedbackId);
        // In activity mode a crash ends the game; in story mode it costs a life and resets the
        // catcher.
        if (!m_storyMode) {
            GameOver();
            return true;
        }
        // The narrator's line cuts the crash's effect too.
        const int r = std::rand() % 2;
        m_sequencer.TerminateItemID(kFeedbackId, true);
        Script().StreamingSound(m_dialogue.*(crash == 1 ? kObstacleCrashLines : kTailCrashLines)[r],
                                false, kNarration, kPriority, kFeedbackId);
        RemoveLife();
        return true;
    }
    // Newest first; several blobs may be caught in one step.
    for (int i = int(m_blobs.size()) - 1; i >= 0; --i) {
        // The size is checked again because a catch removes blobs and may add one.
        if (i >= int(m_blobs.size()) || !dv::Overlaps(m_blobs[size_t(i)].hotspot, head))
            continue;
        Catch(BlobCollision(i));
        // Returns false only when the goal is reached, which stops the rest of this frame's
        // update.
        const bool ended =
            m_storyMode ? m_collected >= m_storyTarget : m_collected >= kActivityGoal;
        if (ended)
            return false;
    }
    return true;
}

int A3Scene::Crash(const dv::Rectangle& head) const
{
    // Obstacle rects exist only at the obstacle difficulty.
    if (m_obstacles != nullptr) {
        for (const dv::Rectangle& obstacle : m_obstacleRects) {
            if (dv::Overlaps(obstacle, head))
                return 1;
        }
    }
    for (const tailPiece& piece : m_tail) {
        if (dv::Overlaps(piece.sprite->GetRect(m_hotspotHash, -1, dv::AnimFile::kCurrentSequence),
                         head))
            return 2;
    }
    return 0;
}

void A3Scene::Catch(bool correct)
{
    // The chime plays on every correct catch, even while the head is still animating.
    if (correct)
        Script().StreamingSound(ShellClip::kCorrectAnswer, true, kCorrectCategory);
    // The head plays its catch once; a catch during it is not swallowed again.
    if (!m_head->IsAnimEnded() && m_head->GetPlaybackSpeed() != dv::Real())
        return;
    // A wrong catch has cut the older feedback already and queued its own line, which stays.
    if (correct)
        m_sequencer.TerminateItemID(kFeedbackId, true);
    Script().StreamingSound(m_soundNames.vacuum, false, kEffects, kPriority, kFeedbackId);
    // Replays the current direction's sequence from frame 0 as the catch animation.
    m_head->Play(A3LevelDataTable::GetDirectionHash(m_direction), 0);
    // About half of the correct catches try a cheer.
    if (correct && std::rand() % 2 == 1) {
        // A story visit on a wing without a character has no cheers.
        if (const char* cheer = m_cheers.GetNext())
            Script().StreamingSound(cheer, false, kNarration, kPriority, kFeedbackId);
    }
}

bool A3Scene::BlobCollision(int index)
{
    // Any catch, right or wrong, cancels the easy story game's time limit.
    if (m_storyMode && m_difficulty == 0)
        m_timerSequencer.Empty();
    const int32_t colour = m_blobs[size_t(index)].colour;
    // Without targets every colour is right; with targets, only the front slot's colour.
    const bool matched = !m_targets.empty() && colour == m_targets.front().colour;
    const bool correct = m_targets.empty() || matched;
    if (!correct)
        m_questionManager.FeedbackWa();
    // The tail grows only up to kMaxTail pieces.
    if (correct && int32_t(m_tail.size()) < kMaxTail) {
        // Off the play area until the next step moves it into line.
        m_tail.push_back({colour, false,
                          AddWorldSprite(kBody, kOffPlay, A3LevelDataTable::GetColorHash(colour))});
    }
    // Erased only after its colour has been read.
    m_blobs.erase(m_blobs.begin() + index);

    if (correct) {
        ++m_collected;
        if (m_collected == kBadge17Catches) {
            if (GameSceneManager* manager = GameSceneManager::Instance())
                manager->AwardBadge(GameBadge::Badge17);
        }
        if (matched) {
            // Slots fill in order, and all slots share one colour.
            const auto slot = std::find_if(m_targets.begin(), m_targets.end(),
                                           [](const targetData& target) { return !target.filled; });
            if (slot != m_targets.end()) {
                slot->filled = true;
                slot->sprite->Hold(A3LevelDataTable::GetColorHash(slot->colour));
                // Filling the last slot clears the set, counts a correct answer and deals a new
                // set: with 3 slots, the third match does this.
                if (slot + 1 == m_targets.end()) {
                    m_targets.clear();
                    m_questionManager.FeedbackCa();
                    SetupTargetBlobs(false);
                }
            }
        }
    } else {
        const int r = std::rand() % 2;
        m_sequencer.TerminateItemID(kFeedbackId, true);
        // A wrong catch with nothing caught costs a life; otherwise a catch is taken back and a
        // tail piece pops.
        if (m_collected <= 0) {
            Script().StreamingSound(m_dialogue.*kWrongColourLines[r], false, kNarration, kPriority,
                                    kFeedbackId);
            RemoveLife();
        } else {
            --m_collected;
            PopTailPiece();
            Script().StreamingSound(m_dialogue.*kWrongColourLines[r], false, kNarration, kPriority,
                                    kFeedbackId);
        }
    }

    // A story game is won once catches reach the target.
    if (m_storyMode && m_collected >= m_storyTarget) {
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge16);
        m_questionManager.SetWon();
        GameOver();
        return correct;
    }
    // The activity win stops the catcher and locks input, and GameOver runs only after the closing
    // line.
    if (!m_storyMode && m_collected >= kActivityGoal) {
        m_questionManager.SetWon();
        m_sequencer.TerminateItemID(kFeedbackId, true);
        LockInput();
        m_direction = eStill;
        m_requestedDirection = eStill;
        Script()
            .StreamingSound(m_dialogue.allCollected, false, kNarration)
            .Call<&A3Scene::GameOver>(this);
        return correct;
    }
    // A matched catch is replaced at once by a target-coloured blob. Any other replacement waits
    // on the script behind the queued sounds, and m_queuedBlobs counts it so a script emptied
    // early can still add it.
    if (matched) {
        AddBlob(true);
    } else {
        ++m_queuedBlobs;
        Script().Call<&A3Scene::AddQueuedBlob>(this);
    }
    return correct;
}

void A3Scene::AddQueuedBlob()
{
    --m_queuedBlobs;
    AddBlob(false);
}

// Needed after m_sequencer.Empty(): queued removals and blob additions were dropped with the
// script, so popped pieces are removed from the back and queued blobs are added now.
void A3Scene::SettleEmptiedScript()
{
    for (int i = int(m_tail.size()) - 1; i >= 0; --i) {
        if (m_tail[size_t(i)].popped)
            RemoveTailPiece(i);
    }
    while (m_queuedBlobs > 0)
        AddQueuedBlob();
}

bool A3Scene::PopTailPiece()
{
    // Pops the newest unpopped piece beyond the first three. With three or fewer pieces, it
    // returns false and nothing pops.
    for (int i = int(m_tail.size()) - 1; i >= kFixedTail; --i) {
        tailPiece& piece = m_tail[size_t(i)];
        if (piece.popped)
            continue;
        piece.popped = true;
        // The index is captured when queued; RemoveTailPiece ignores it if the tail has since
        // shrunk below it.
        Script()
            .Anim(piece.sprite.get(), A3LevelDataTable::GetExplosionHash(piece.colour), false)
            .Anim(piece.sprite.get(), kPopOff, false)
            .CallWith<&A3Scene::RemoveTailPiece>(this, i);
        return true;
    }
    return false;
}

void A3Scene::RemoveTailPiece(int index)
{
    if (index < 0 || index >= int(m_tail.size()))
        return;
    m_tail.erase(m_tail.begin() + index);
}

void A3Scene::RemoveLife()
{
    --m_lives;
    // From 3 lives, losing one leaves 2 and losing another leaves 1, and play goes on; any other
    // count ends the game.
    if (m_lives != 1 && m_lives != 2) {
        GameOver();
        return;
    }
    if (m_livesDisplay != nullptr)
        m_livesDisplay->Hold(kLives[m_lives]);
    Script().StreamingSound(m_dialogue.lifeLost, false, kNarration, kPriority, kFeedbackId);
    // The catcher restarts from the start point, still, with its tail below it.
    ResetColorCatcher();
}

void A3Scene::GameOver()
{
    const dvfw::QuestionManager::eState state = m_questionManager.GetState();
    // Timer, crash and queued calls can all reach here; the flag and the state check let only the
    // first start the round's end.
    if (m_ending || state == dvfw::QuestionManager::eRoundComplete ||
        state == dvfw::QuestionManager::eLeaving)
        return;
    m_ending = true;
    m_background->Hold(kIdle);
    m_direction = eStill;
    m_requestedDirection = eStill;
    // From here, the question manager runs the tally or achievement and then leaving.
    m_questionManager.SeqState(dvfw::QuestionManager::eRoundComplete);
    LockInput();
}

// Hints and prompts

void A3Scene::PressedHint()
{
    // While the panel is shown, the hint repeats the panel's question.
    if (m_pDifficultySelect != nullptr) {
        m_pDifficultySelect->PlayHint();
        return;
    }
    m_questionManager.PlayHint();
    StopReminder();
    // The hint replaces everything queued, then settles what the emptied script dropped.
    m_sequencer.Empty();
    SettleEmptiedScript();
    LockInput();
    Script().StreamingSound(ShellClip::kHint, false, kEffects);
    // With targets, blobs of the target colour flash during the hint line and the colour name;
    // without targets, every blob flashes.
    if (!m_targets.empty()) {
        Script()
            .CallWith<&A3Scene::HighlightTargetColor>(this, true)
            .StreamingSound(m_dialogue.targetHint, false, kNarration);
        PlayTargetColor();
        Script().CallWith<&A3Scene::HighlightTargetColor>(this, false);
    } else {
        Script()
            .CallWith<&A3Scene::HighlightAllColors>(this, true)
            .StreamingSound(m_dialogue.catchAnyHint, false, kNarration)
            .CallWith<&A3Scene::HighlightAllColors>(this, false);
    }
    // Unlock and reminder are queued, so they run only after the hint ends.
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

void A3Scene::HighlightAllColors(bool on) { HoldBlobs(on, false); }

void A3Scene::HighlightTargetColor(bool on)
{
    if (!m_targets.empty())
        HoldBlobs(on, true);
}

void A3Scene::HoldBlobs(bool highlighted, bool targetColourOnly)
{
    for (const blobData& blob : m_blobs) {
        // Reads the front target; HighlightTargetColor checks that one exists first.
        if (targetColourOnly && blob.colour != m_targets.front().colour)
            continue;
        blob.sprite->Hold(highlighted ? A3LevelDataTable::GetHighlightedColorHash(blob.colour)
                                      : A3LevelDataTable::GetColorHash(blob.colour));
    }
}

void A3Scene::AppendReminder(dvfw::SeqScript& script)
{
    // The prompt plays, then ContinueReminder carries the reminder on.
    script.StreamingSound(m_dialogue.inactivityPrompt, false, kNarration)
        .Call<&GameActivityScene::ContinueReminder>(this);
}

}  // namespace game
