/*
 * Runs one colour maze from setup to handover. The constructor picks the wing, maze, goal, lines
 * and gift from the save and the level table. Enter builds the sprites and wall rectangles and
 * queues the opening script. Each stroke is painted on both canvases and judged against
 * distractors, walls and the goal. Failures go through HitDistractor, which steps from
 * re-instruction to showing the solution to giving up, and FoundSolution ends either way before
 * MoveOn hands over to the question manager. The wing record's mazeIndex carries state between
 * steps: the goal step writes kMazeAny so FoundSolution can tell success from giving up. The time
 * limit runs on its own sequencer, apart from the main script.
 */
#include "src/common/activity/a1/A1Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "engine/sound/SoundManager.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

using Table = A1LevelDataTable;

constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kEffects = GameSoundManager::kDeadClick;  // the effects' category

// PlaceGift may place a gift at random only while the wing's mazeValue is below this limit.
constexpr uint32_t kGiftWordLimit = 2;
// Indices into save->toolUnlocked; AwardGift unlocks them in this order as the sticker count
// reaches 0, 2 and 3.
constexpr uint32_t kToolPrismburst = 0, kToolLumacove = 1, kToolStampMarker = 2;

// Both canvases share this size, and Draw shows the current one at kCanvasDepth.
constexpr uint32_t kCanvasWidth = 512;
constexpr uint32_t kCanvasHeight = 256;
constexpr uint32_t kCanvasDepth = 16;
// Every stroke segment is drawn with this width and colour on both canvases.
const dv::Real kLineWidth(3);
const dv::Vector3 kLineColour(dv::kRealOne, dv::kRealOne, dv::kRealOne);
// Both canvases are cleared to this colour, so each ClearMaze wipes every line drawn.
const dv::Vector3 kPaper(dv::Real::FromRaw(0xCED9), dv::Real::FromRaw(0xAE97), dv::Real::FromRaw(0x645A));

// Each layer gets its own depth: maze 15, start 10, goal and distractors 9, solution 8 and gift 6.
const dv::Real kMazeDepth(15);
const dv::Real kStartDepth(10);
const dv::Real kGoalDepth(9);
const dv::Real kSolutionDepth(8);
const dv::Real kGiftDepth(6);
const dv::Vector3 kCharacterPosition(dv::Real(160), dv::Real(120), dv::Real(5));

// Hashes of the character's sequences, used by the opening and the found scripts.
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kIdle = dv::HashString("idle");
constexpr uint32_t kPopOff = dv::HashString("popOff");
// Clip id of the gift hint, which SetupLevel queues at most once per save.
constexpr const char* kGiftHint = "QZNA0213";

// Hashes names built at run time, such as the solution sequences, where HashString cannot take a
// literal.
uint32_t Hash(const std::string& name) { return dv::HashString(name.c_str()); }

// Names a sequence a damaged overlay lacks: the engine's own line can give only its hash.
void NameMissingSequence(const dv::TileAnimation& overlay, const std::string& sequence)
{
    if (overlay.HasSequence(Hash(sequence)))
        return;
    // An overlay with no data is still logged, with "?" in place of its name.
    const dv::TileAnimData* data = overlay.GetTileAnimData();
    dv::AutomationPrintf("A1Scene: %s has no sequence %s\n",
                         data != nullptr ? data->GetName().c_str() : "?", sequence.c_str());
}

}  // namespace

CanvasQuad A1Scene::s_canvasQuad;

// Construction

A1Scene::A1Scene(bool firstVisit, bool /*storyMode*/, int wing)
    : GameActivityScene(firstVisit, "A1_Background"),
      m_mazeCanvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB),
      m_startCanvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB),
      m_lineSound(true)
{
    // Both canvases get the same size before anything paints them, because ClearMaze and
    // PaintSegment draw on them as a pair.
    m_mazeCanvas.Initialize(kCanvasWidth, kCanvasHeight);
    m_startCanvas.Initialize(kCanvasWidth, kCanvasHeight);
    // Only the maze's own wings have lines, music and a record it may write.
    m_wing = uint32_t(std::clamp(wing, 0, Table::kWingCount - 1));
    // A wing of -1 plays wing 0, and one past the end plays the last wing. Both cases are logged
    // with the wing asked for and the wing used.
    if (m_wing != uint32_t(wing))
        dv::AutomationPrintf("A1Scene: wing %d has no maze; wing %u's is played\n", wing, m_wing);
    m_worldAnimationEngine.m_alphaTest = true;

    // Random defaults. ChooseMaze may replace the maze from the save, and a goal rule in
    // ChooseWingLines may replace the goal.
    m_mazeIndex = std::rand() % Table::kMazeCount;
    m_goalIndex = std::rand() % Table::kGoalCount;
    HideBackButton();
    // ClampSavedValues must come first, because ChooseMaze takes the saved mazeIndex as a maze
    // index. ChooseWingLines must follow both, because the found line and the gift depend on the
    // final goal.
    ClampSavedValues();
    ChooseMaze();
    ChooseWingLines();

    // The loop plays for the whole scene at volume 0. StylusDown raises it to 100 when a line
    // starts, and StrokeEnded lowers it again.
    m_lineSound.Load(m_mazeSfx.lineDrawingLoop);
    m_lineSound.SetLoop(true);
    m_lineSound.Play();
    m_lineSound.SetVolume(0);
}

A1Scene::~A1Scene()
{
    // Leave calls CleanupLevel as well, so here it may find the sequencer and the lists already
    // emptied.
    CleanupLevel();
}

GameSaveData* A1Scene::SaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Data() : nullptr;
}

StoryWingInfo* A1Scene::WingRecord() const
{
    GameSaveData* save = SaveData();
    // Indexes storyWing by the clamped wing, so it never goes past the wings the table has.
    return save != nullptr ? &save->storyWing[m_wing] : nullptr;
}

void A1Scene::ClampSavedValues()
{
    GameSaveData* save = SaveData();
    if (save == nullptr)
        return;
    StoryWingInfo& record = save->storyWing[m_wing];
    // ChooseMaze uses the saved index as a maze index, so it goes through ValidMazeIndex first.
    record.mazeIndex = ValidMazeIndex(record.mazeIndex);
    // AwardGift and PlaceGift compare these counts with kExtraUnlocksMax, so a larger saved count
    // is cut back to it here.
    save->extraStickers = std::min(save->extraStickers, kExtraUnlocksMax);
    save->extraPictures = std::min(save->extraPictures, kExtraUnlocksMax);
}

void A1Scene::ChooseMaze()
{
    const StoryWingInfo* record = WingRecord();
    // Without a save this acts as kMazeAny and keeps the random maze.
    const int32_t saved = record != nullptr ? record->mazeIndex : kMazeAny;
    // The first maze of a wing is the last one, without distractors, until it is solved.
    if (saved == kMazeNotChosen) {
        m_mazeIndex = Table::kMazeCount - 1;
        m_distractorsOn = false;
    } else if (saved != kMazeAny) {
        m_mazeIndex = saved;
    }
}

void A1Scene::ChooseWingLines()
{
    const A1WingChoices& choices = Table::GetWingChoices(int(m_wing));
    const StoryWingInfo* record = WingRecord();
    const uint32_t step = record != nullptr ? record->step : 0;
    const uint32_t variant = record != nullptr ? record->variant : 0;
    // Example: with stepsPerVisit 2, step 5 gives visit 2. A visit at or past kVisitCount falls
    // back to the last visit and is logged.
    uint32_t visit = step / choices.stepsPerVisit;
    if (visit >= uint32_t(Table::kVisitCount)) {
        dv::AutomationPrintf("A1Scene: visit %u of wing %u has no lines; the last visit's are said\n", visit, m_wing);
        visit = Table::kVisitCount - 1;
    }

    A1Line opening = choices.opening[visit];
    // A matching rule overrides the goal. eGoal fixes it, eRandomDoor picks one of goals 0 to 5,
    // and any other choice picks one of 6 to 11. The rule can also replace the opening line.
    if (const A1GoalRule* rule = Table::FindGoalRule(int(m_wing), step, visit, variant)) {
        if (rule->choice == A1GoalRule::eGoal)
            m_goalIndex = rule->goal;
        else if (rule->choice == A1GoalRule::eRandomDoor)
            m_goalIndex = std::rand() % 6;
        else
            m_goalIndex = 6 + std::rand() % 6;
        if (rule->opening != nullptr)
            opening = rule->opening;
    }
    // The lines are members of m_dialogue reached through member pointers. The two c_str pointers
    // stay valid only while those strings are left unchanged; the retry line is kept as its own
    // string.
    m_openingLine = (m_dialogue.*opening).c_str();
    m_retryLine = m_dialogue.*choices.retry;
    // The found line depends on the goal's category, so it must be read after the rule above has
    // settled m_goalIndex.
    m_foundLine = (m_dialogue.*choices.found[Table::GetGoalCategory(m_goalIndex)]).c_str();

    // The wing's music loops, and it is skipped when no sound manager exists.
    if (dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->PlayBackgroundMusic(choices.music, true);
    PlaceGift(visit);
}

void A1Scene::PlaceGift(uint32_t visit)
{
    const GameSaveData* save = SaveData();
    // There is no gift without a save, before the mystery is solved, or once stickers have reached
    // the maximum.
    if (save == nullptr || save->mysterySolved == 0 || save->extraStickers >= kExtraUnlocksMax)
        return;
    const StoryWingInfo& record = save->storyWing[m_wing];
    // A gift left uncollected last time (mazeGift, written in FoundSolution) is always placed
    // again. Otherwise, below the word limit, the last visit with mazeValue 0 always gets one; in
    // every other case rand's low bit decides.
    if (record.mazeGift != 0)
        m_giftPresent = true;
    else if (record.mazeValue < kGiftWordLimit)
        m_giftPresent = (visit == Table::kVisitCount - 1 && record.mazeValue == 0) || (std::rand() & 1) != 0;
}

// Level

void A1Scene::Enter()
{
    GameActivityScene::Enter();
    // The base Enter runs first, then the sprites and the script are built.
    SetupLevel();
}

void A1Scene::Leave()
{
    GameActivityScene::Leave();
    CleanupLevel();
}

A1Scene::Sprite A1Scene::AddUnanchoredSprite(const char* data)
{
    Sprite sprite = NewSprite(data);
    // The sprite is listed in the world engine so it is drawn. The start marker skips this step
    // and reaches the screen only when it is stamped onto the start canvas.
    m_worldAnimationEngine.AddAnimation(sprite.get());
    return sprite;
}

void A1Scene::CalculateSolutionNames(int slot)
{
    static const char* const kSlots[] = {"a", "b", "c"};
    // Example: maze index 2 with slot 1 gives "path3b" and "path3bFinish". Slots outside 0 to 2
    // are clamped.
    m_solutionSequence = "path" + std::to_string(m_mazeIndex + 1) + kSlots[std::clamp(slot, 0, 2)];
    m_solutionEndSequence = m_solutionSequence + "Finish";
}

void A1Scene::SetupLevel()
{
    // The maze art comes per wing; the maze index only selects a sequence inside row.mazeAnim.
    const A1MazeData& row = *Table::GetMazeData(int(m_wing));
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);

    m_maze = AddUnanchoredSprite(row.mazeAnim);
    m_maze->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kMazeDepth));
    NameMissingSequence(*m_maze, Table::GetMazeName(m_mazeIndex));
    m_maze->Hold(dv::HashString(Table::GetMazeName(m_mazeIndex)), 0, false, false);

    m_startMarker = NewSprite("MazeStart");
    // Points and rectangles are read from the current sequence, so each GetPoint and GetRect must
    // follow the Hold above.
    m_startPosition = m_maze->GetPoint(dv::HashString("Start"), -1, dv::AnimFile::kCurrentSequence);
    m_startPosition.z = kStartDepth;
    m_startMarker->SetAnchor(kOrigin);
    m_startMarker->SetPosition(m_startPosition);
    m_startMarker->Hold(dv::HashString(row.startRestSequence));

    m_character = AddWorldSprite(row.pipAnim, kCharacterPosition, dv::HashString("zero"));

    // One slot decides three things: the goal's position, the solution path's letter and the
    // gift's point.
    const int slot = std::rand() % Table::kGoalPosCount;
    CalculateSolutionNames(slot);
    // Mazes 0 to 2 take their paths from solutionAnimA, and later mazes from solutionAnimB.
    m_solution = AddUnanchoredSprite(m_mazeIndex <= 2 ? row.solutionAnimA : row.solutionAnimB);
    NameMissingSequence(*m_solution, m_solutionSequence);
    NameMissingSequence(*m_solution, m_solutionEndSequence);
    m_solution->Hold(Hash(m_solutionSequence));
    m_solution->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kSolutionDepth));

    // Placed at its slot below.
    m_goal = AddWorldSprite("MazeItems", dv::Vector3(), dv::HashString(goal.frameSequence));
    // Each distractor differs from the goal and from the ones before it.
    int32_t shown[Table::kGoalPosCount] = {m_goalIndex};
    // The draw loop ends only if kGoalCount is larger than the number of entries already shown.
    int shownCount = 1;
    for (int i = 0; i < Table::kGoalPosCount; ++i) {
        dv::Vector3 at = m_maze->GetPoint(dv::HashString(Table::GetGoalPos(i)), -1,
                                          dv::AnimFile::kCurrentSequence);
        at.z = kGoalDepth;
        if (i == slot) {
            m_goal->SetPosition(at);
        } else if (m_distractorsOn) {
            int32_t index = 0;
            do
                index = std::rand() % Table::kGoalCount;
            while (std::find(shown, shown + shownCount, index) != shown + shownCount);
            shown[shownCount++] = index;
            PlaceDistractor(at, index);
        }
    }

    if (m_giftPresent) {
        // Indexed by the same slot as the goal, so the gift sits on that slot's path.
        static const char* const kGiftPoints[] = {"Unlockable1", "Unlockable2", "Unlockable3"};
        dv::Vector3 at =
            m_maze->GetPoint(dv::HashString(kGiftPoints[slot]), -1, dv::AnimFile::kCurrentSequence);
        at.z = kGiftDepth;
        m_gift = AddWorldSprite("A1_Unlockable", at, dv::HashString("zero"));
    }

    // The first paint of both canvases, now that the start marker and its position exist. The
    // walls are then gathered as horizontal rectangles followed by vertical ones.
    ClearMaze();
    for (uint32_t i = 0; i < row.horizontalWallCount; ++i)
        m_walls.push_back(m_maze->GetRect(dv::HashString(Table::GetHorizontalWall(int(i))), -1,
                                          dv::AnimFile::kCurrentSequence));
    for (uint32_t i = 0; i < row.verticalWallCount; ++i)
        m_walls.push_back(m_maze->GetRect(dv::HashString(Table::GetVerticalWall(int(i))), -1,
                                          dv::AnimFile::kCurrentSequence));

    // Input stays locked through the opening. The script unlocks it and starts the time limit and
    // the prompts only at its end.
    LockInput();
    // Each Hold on the start marker is followed by ClearMaze, because the marker reaches the
    // screen only when its current frame is re-stamped onto the start canvas.
    Script()
        .Anim(m_character.get(), kPopOn, false)
        .Anim(m_character.get(), kIdle, true)
        .StreamingSound(m_openingLine, false, kNarration)
        .Anim(m_character.get(), kPopOff, false)
        .Call<&A1Scene::ShowStart>(this)
        .Hold(m_startMarker.get(), dv::HashString(row.startHighlightSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(m_dialogue.startInstruction, false, kNarration)
        .Hold(m_startMarker.get(), dv::HashString(row.startRestSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .Anim(m_goal.get(), dv::HashString(goal.highlightSequence), true)
        .StreamingSound(goal.clipId, false, kNarration)
        .Hold(m_goal.get(), dv::HashString(goal.frameSequence))
        .Call<&dvfw::ActivityScene::UnlockInput>(this)
        .Call<&A1Scene::StartWaitTimer>(this)
        .Call<&GameActivityScene::ArmReminder>(this);
    GameSaveData* save = SaveData();
    if (m_giftPresent && save != nullptr && save->mazeGiftHintPlayed == 0) {
        // Queued after the opening, so the hint plays once input is already open.
        Script().StreamingSound(kGiftHint, true, kNarration);
        // Set now: the hint is heard once per save even when the scene ends before it.
        save->mazeGiftHintPlayed = 1;
    }
}

void A1Scene::PlaceDistractor(const dv::Vector3& at, int32_t index)
{
    m_distractors.push_back(
        AddWorldSprite("MazeItems", at, dv::HashString(Table::GetMazeGoal(index)->frameSequence)));
}

void A1Scene::CleanupLevel()
{
    // Its items point at the sprites.
    m_sequencer.Empty();
    // The sprites are reset only after the sequencer is emptied.
    for (Sprite* sprite : {&m_maze, &m_startMarker, &m_character, &m_gift, &m_goal, &m_solution})
        sprite->reset();
    m_distractors.clear();
    m_walls.clear();
}

// The paper

void A1Scene::StampSolution(dvfw::Canvas& canvas)
{
    // The sprite switches to the Finish sequence only for the stamp. It goes back to the path
    // sequence afterwards, so later Anim and Hold calls start from it.
    m_solution->Hold(Hash(m_solutionEndSequence), 0, false, false);
    const dv::Vector3 place = m_solution->GetPosition();
    canvas.DrawAnimation(dv::Vector3(), m_solution.get(), dv::kRealOne);
    // The stamp moves the sprite to the page's corner; it stays at its own depth in the maze.
    m_solution->SetPosition(place);
    m_solution->Hold(Hash(m_solutionSequence), 0, false, false);
}

void A1Scene::ClearMaze()
{
    m_mazeCanvas.BeginPaint();
    // Clearing to the paper wipes every line. The solution is stamped back only after ShowSolution
    // has set m_solutionShown.
    m_mazeCanvas.Clear(kPaper, dv::Real());
    if (m_solutionShown)
        StampSolution(m_mazeCanvas);
    m_mazeCanvas.EndPaint();

    m_startCanvas.BeginPaint();
    m_startCanvas.Clear(kPaper, dv::Real());
    // The marker is drawn with whatever frame it holds, which is why the script calls ClearMaze
    // after each Hold.
    m_startCanvas.DrawAnimation(m_startPosition, m_startMarker.get(), dv::kRealOne);
    if (m_solutionShown)
        StampSolution(m_startCanvas);
    m_startCanvas.EndPaint();
}

void A1Scene::ShowStart()
{
    // From here Draw shows the start canvas, until the goal is reached and StrokeMoved clears the
    // flag.
    m_showStart = true;
    ClearMaze();
}

// Frame

void A1Scene::Update(uint32_t ms)
{
    // While paused nothing advances: the scripts, the time limit and the prompts all stand still.
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    // The time limit has its own sequencer, so emptying it to restart the limit leaves the
    // narration queued in the main script alone.
    m_timeLimitSequencer.Update(ms);
    UpdateReminder(ms);
    m_questionManager.Update(ms);
}

void A1Scene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    // The canvas quad is drawn under an orthographic projection. The modelview push and pop keep
    // its transform from reaching later drawing.
    dv::ApplyOrthographicProjection(&view, dv::Real(), dv::Real(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    CanvasDraw(m_showStart ? m_startCanvas : m_mazeCanvas, 0, 0, kCanvasDepth, dv::kRealOne);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void A1Scene::CanvasDraw(dvfw::Canvas& canvas, uint32_t x, uint32_t y, uint32_t z, dv::Real scale)
{
    // A canvas without a current page draws nothing.
    if (canvas.GetCurrentPage() != nullptr)
        s_canvasQuad.Draw(*canvas.GetCurrentPage(), int32_t(x), int32_t(y), int32_t(z), scale);
}

// Input

bool A1Scene::IsInside(const dv::TileAnimation* sprite, dv::Vector2 point) const
{
    if (sprite == nullptr)
        return false;
    // The Hotspot0 rectangle of the sprite's current sequence; points on its border count as
    // inside.
    const dv::Rectangle r = sprite->GetRect(kHotSpotHash, -1, dv::AnimFile::kCurrentSequence);
    return r.x0 <= point.x && point.x <= r.x1 && r.y0 <= point.y && point.y <= r.y1;
}

void A1Scene::StylusDown(dv::Vector2 position)
{
    GameActivityScene::StylusDown(position);
    // A touch on the back button returns before anything else, so it holds neither the time limit
    // nor the prompts.
    if (m_pBackButton->HitTest(position, true, true))
        return;
    if (IsInside(m_startMarker.get(), position)) {
        BeginStroke(position);
        m_lineSound.SetVolume(100);
        if (!m_startTouched) {
            m_startTouched = true;
            Script().StreamingSound(m_dialogue.startTouched, false, kNarration);
        }
    } else if (m_gift != nullptr && IsInside(m_gift.get(), position)) {
        if (!m_giftCollected)
            CollectGift();
    } else {
        Script().StreamingSound(m_sfx.deadClick, true, kEffects);
        // Every third miss replays the instructions. Misses 1 and 2 only click; the third resets
        // the count, locks input and queues QueueShowAgain.
        if (++m_missCount > 2) {
            m_missCount = 0;
            LockInput();
            QueueShowAgain();
            Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
        }
    }
    // A touch holds the time limit and the prompts until it ends (TouchEnded).
    m_lineJudged = false;
    m_lineArmedPrompts = false;
    // Emptying the sequencer drops the pending TimeUp. TouchEnded or the judging code starts the
    // time limit again.
    m_timeLimitSequencer.Empty();
    HoldReminder();
}

bool A1Scene::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real /*pressure*/)
{
    // Each segment is painted before it is judged, so one that hits a wall appears briefly and is
    // wiped by ClearMaze below.
    PaintSegment(from, to);
    for (const Sprite& distractor : m_distractors) {
        // Distractors and the goal are tested only at the segment's end point, while walls are
        // tested against the whole segment.
        if (IsInside(distractor.get(), to)) {
            StopStroke();
            ClearMaze();
            Script().StreamingSound(m_sfx.wrongAnswer, false, kNarration);
            HitDistractor();
            return false;
        }
    }
    for (const dv::Rectangle& wall : m_walls) {
        if (!LineInterscectsRect(to, from, wall))
            continue;
        // The line is wiped at once and again once the reset sound has played.
        Script()
            .StreamingSound(m_mazeSfx.lineReset, true, kEffects)
            .Call<&A1Scene::ClearMaze>(this);
        StopStroke();
        ClearMaze();
        // The first wall touch of the maze is only a warning that restarts the timers. Every later
        // wall touch counts as a failed attempt.
        if (m_wallTouched) {
            HitDistractor();
        } else {
            m_wallTouched = true;
            Script().StreamingSound(m_dialogue.wallWarning, false, kNarration);
            RestartTimers();
            // This makes RemindsAfterTouch false, so TouchEnded does not arm the prompts a second
            // time over RestartTimers.
            m_lineArmedPrompts = true;
        }
        return false;
    }
    if (IsInside(m_goal.get(), to)) {
        StopStroke();
        m_goal->Hold(dv::HashString(Table::GetMazeGoal(m_goalIndex)->highlightSequence), 0,
                     m_goal->GetHFlip(), m_goal->GetVFlip());
        m_showStart = false;
        // kMazeAny tells FoundSolution the goal was found, and it lets the wing's next visit pick
        // a random maze.
        if (StoryWingInfo* record = WingRecord())
            record->mazeIndex = kMazeAny;
        FoundSolution();
        return false;
    }
    // A line that passes over the gift collects it, and the stroke goes on.
    if (m_gift != nullptr && !m_giftCollected && IsInside(m_gift.get(), to))
        CollectGift();
    // True keeps the stroke going; every false above has already stopped it.
    return true;
}

void A1Scene::PaintSegment(dv::Vector2 from, dv::Vector2 to)
{
    const dv::Vector3 start(from);
    const dv::Vector3 end(to);
    for (dvfw::Canvas* canvas : {&m_mazeCanvas, &m_startCanvas}) {
        canvas->BeginPaint();
        canvas->DrawLine(start, end, kLineWidth, kLineColour, dv::kRealOne, false);
        canvas->EndPaint();
    }
}

void A1Scene::StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd end)
{
    // Every stroke end silences the loop, whatever the reason.
    m_lineSound.SetVolume(0);
    // A line stopped at an object, a wall or the goal was judged there.
    if (end == eStopped) {
        m_lineJudged = true;
        return;
    }
    if (end == eReleased) {
        Script()
            .StreamingSound(m_mazeSfx.lineReset, true, kEffects)
            .Call<&A1Scene::ClearMaze>(this);
        // The first lift of the maze is free; each lift after it counts as a failed attempt.
        if (!m_lineLifted)
            m_lineLifted = true;
        else
            HitDistractor();
    } else {
        // Lost to what the child did not choose: wiped at once, neither a lift nor an attempt.
        ClearMaze();
    }
}

void A1Scene::TouchEnded(dv::Vector2 at, eTouchEnd end)
{
    // The time limit waits for the touch as the prompts do; a hint that cut the line leaves it
    // waiting while the child may still be touching.
    if (IsReminderHeld() && !m_lineJudged)
        StartWaitTimer();
    GameActivityScene::TouchEnded(at, end);
}

void A1Scene::RestartTimers()
{
    StartWaitTimer();
    // Emptied first: the opening arms the prompts a frame or two after it opens input, so a line
    // begun at once may find them armed when it ends.
    RestartReminder();
}

// The A button and the d-pad answer the same way: the maze takes only the stylus.
void A1Scene::PressedA() { AnswerNotStylus(m_sequencer, kRequestThenClicks); }

void A1Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    AnswerNotStylus(m_sequencer, kRequestThenClicks);
}

bool A1Scene::LineInterscectsRect(dv::Vector2 a, dv::Vector2 b, dv::Rectangle r)
{
    auto inside = [&r](dv::Vector2 p) { return r.x0 <= p.x && p.x <= r.x1 && r.y0 <= p.y && p.y <= r.y1; };
    if (inside(a) || inside(b))
        return true;
    // A segment whose bounding box misses the rectangle cannot cross it.
    if (std::min(a.x, b.x) > r.x1 || std::max(a.x, b.x) < r.x0 || std::max(a.y, b.y) < r.y0 ||
        std::min(a.y, b.y) > r.y1)
        return false;
    const dv::Vector2 topLeft(r.x0, r.y0), topRight(r.x1, r.y0);
    const dv::Vector2 bottomLeft(r.x0, r.y1), bottomRight(r.x1, r.y1);
    // Both end points lie outside, so the segment touches the rectangle only by crossing one of
    // its four edges.
    return LineIntersectsLine(a, b, topLeft, topRight) || LineIntersectsLine(a, b, bottomLeft, bottomRight) ||
           LineIntersectsLine(a, b, topLeft, bottomLeft) || LineIntersectsLine(a, b, topRight, bottomRight);
}

bool A1Scene::LineIntersectsLine(dv::Vector2 p1, dv::Vector2 p2, dv::Vector2 p3, dv::Vector2 p4)
{
    // Differences and products in 64 bits, each product back to 16.16 before it is subtracted.
    auto product = [](int64_t a, int64_t b) { return (a * b) >> 16; };
    const int64_t dx21 = int64_t(p2.x.raw) - p1.x.raw, dy21 = int64_t(p2.y.raw) - p1.y.raw;
    const int64_t dx43 = int64_t(p4.x.raw) - p3.x.raw, dy43 = int64_t(p4.y.raw) - p3.y.raw;
    const int64_t dx13 = int64_t(p1.x.raw) - p3.x.raw, dy13 = int64_t(p1.y.raw) - p3.y.raw;
    // The cross product of the two directions in 16.16; the sign of d follows the order of the two
    // segments.
    const int64_t d = product(dx21, dy43) - product(dx43, dy21);
    // Below 1.0 and not negative the segments count as parallel.
    if (d >= 0 && d < dv::kRealOne.raw)
        return false;
    // ua and ub are the crossing's place along each segment, where 1.0 is the whole length.
    // Example: (0,0)-(2,0) against (1,-1)-(1,1) gives d = 4.0 and ua = ub = 0.5, so the segments
    // cross.
    const int64_t ua = (product(dx43, dy13) - product(dy43, dx13)) * dv::kRealOne.raw / d;
    const int64_t ub = (product(dx21, dy13) - product(dy21, dx13)) * dv::kRealOne.raw / d;
    return ua >= 0 && ua <= dv::kRealOne.raw && ub >= 0 && ub <= dv::kRealOne.raw;
}

// Attempts and the end

void A1Scene::QueueShowAgain()
{
    const A1MazeData& row = *Table::GetMazeData(int(m_wing));
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
    // The marker flashes its prompt frame and is re-stamped, the instruction plays, the marker
    // goes back to rest, and then the goal is named and highlighted.
    Script()
        .Hold(m_startMarker.get(), dv::HashString(row.startPromptSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(m_dialogue.startInstruction, false, kNarration)
        .Hold(m_startMarker.get(), dv::HashString(row.startRestSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(goal.clipId, false, kNarration)
        .Anim(m_goal.get(), dv::HashString(goal.highlightSequence), false)
        .Hold(m_goal.get(), dv::HashString(goal.frameSequence));
}

void A1Scene::HitDistractor()
{
    // Every failure, timeout included, logs a wrong answer with the question manager.
    m_questionManager.FeedbackWa();
    ++m_failureCount;
    LockInput();
    // The retry line plays at most once per maze: on the second failure, on any failure after a
    // lift, or on a first failure that follows the wall warning, such as a second wall touch.
    const bool retry = m_failureCount == 2 || m_lineLifted || (m_failureCount == 1 && m_wallTouched);
    if (!m_retryLinePlayed && retry) {
        m_retryLinePlayed = true;
        Script().StreamingSound(m_retryLine, false, kNarration);
    }

    // Failures escalate. The first replays the instructions, the second shows the solution, and
    // the third or a timeout gives up the maze through FoundSolution.
    if (m_failureCount == 1) {
        QueueShowAgain();
        Script().Call<&A1Scene::StartWaitTimer>(this);
    } else if (m_failureCount == 2) {
        ShowSolution();
        Script().Call<&A1Scene::StartWaitTimer>(this);
    } else {
        const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
        Script()
            .StreamingSound(m_dialogue.mazeFailed, false, kNarration)
            .Anim(m_goal.get(), dv::HashString(goal.highlightSequence), false)
            .Hold(m_goal.get(), dv::HashString(goal.frameSequence))
            .Call<&A1Scene::FoundSolution>(this);
        // The next visit of the wing repeats the maze given up, unless its first maze is not solved yet.
        StoryWingInfo* record = WingRecord();
        if (record != nullptr && record->mazeIndex != kMazeNotChosen)
            record->mazeIndex = m_mazeIndex;
    }
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A1Scene::TimeUp()
{
    // Forcing the count to 3 sends a timeout straight to the give-up branch, whatever the count
    // was before.
    m_failureCount = 3;
    HitDistractor();
}

void A1Scene::StartWaitTimer()
{
    // Emptying first means only one TimeUp is ever pending.
    m_timeLimitSequencer.Empty();
    // With the default limit, TimeUp comes 120000 ms, or two minutes, after the last restart.
    dvfw::SeqScript(m_timeLimitSequencer).Wait(int(m_timeLimit)).Call<&A1Scene::TimeUp>(this);
}

void A1Scene::ShowSolution()
{
    // The path is wiped without its stamp so the animation plays on clean paper. The flag is set
    // after the wipe, so the script's final ClearMaze stamps the end frame onto both canvases.
    m_solutionShown = false;
    ClearMaze();
    m_solutionShown = true;
    Script()
        .StreamingSound(m_dialogue.solutionIntro, false, kNarration)
        .StreamingSound(Table::GetMazeGoal(m_goalIndex)->clipId, false, kNarration)
        .Anim(m_solution.get(), Hash(m_solutionSequence), false)
        .Call<&A1Scene::ClearMaze>(this);
}

void A1Scene::FoundSolution()
{
    // Found or given up, the maze prompts no more, whoever armed the prompts last.
    m_mazeOver = true;
    StopReminder();
    StoryWingInfo* record = WingRecord();
    if (record != nullptr)
        record->mazeGift = m_giftPresent && !m_giftCollected ? 1 : 0;
    // The goal step writes "any maze" just before it calls here; a maze given up never does.
    if (record != nullptr && record->mazeIndex == kMazeAny) {
        // Only a found maze gets here: it logs a right answer, awards Badge14 and plays the found
        // line.
        m_questionManager.FeedbackCa();
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge14);
        LockInput();
        Script()
            .StreamingSound(m_sfx.correctAnswer, false, kNarration)
            .Anim(m_character.get(), kPopOn, false)
            .Anim(m_character.get(), kIdle, true)
            .StreamingSound(m_foundLine, false, kNarration)
            .Anim(m_character.get(), kPopOff, false)
            .Call<&dvfw::ActivityScene::UnlockInput>(this);
    }
    // MoveOn is queued on both paths, so the hand-over waits until everything queued before it has
    // played.
    Script().Call<&A1Scene::MoveOn>(this);
}

void A1Scene::MoveOn()
{
    // The question manager logs and completes the round. Per its own comments, that always ends as
    // finished with a right answer.
    m_questionManager.FinishedMaze();
}

// Prompts, hints and the gift

void A1Scene::AppendReminder(dvfw::SeqScript& script)
{
    // The prompt is waited for before ContinueReminder schedules the next round.
    script.StreamingSound(m_dialogue.inactivityPrompt, false, kNarration)
        .Call<&GameActivityScene::ContinueReminder>(this);
}

void A1Scene::PressedHint()
{
    // The hint locks input to show the object or the path anew: the line cannot go on from it.
    CutStroke();
    StopReminder();
    GameActivityScene::PressedHint();
    m_questionManager.PlayHint();
    LockInput();
    Script().StreamingSound(m_sfx.hintButton, false, kEffects);
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
    // The first hint names the goal again; every later hint animates the solution path.
    if (m_firstHintPending) {
        m_firstHintPending = false;
        Script()
            .StreamingSound(m_dialogue.firstHint, false, kNarration)
            .StreamingSound(goal.clipId, true, kNarration)
            .Anim(m_goal.get(), dv::HashString(goal.highlightSequence), false)
            .Hold(m_goal.get(), dv::HashString(goal.frameSequence));
    } else {
        // The paper is wiped of the line and of any solution; the path is shown as a picture.
        const bool shown = m_solutionShown;
        m_solutionShown = false;
        ClearMaze();
        m_solutionShown = shown;
        Script()
            .Anim(m_solution.get(), Hash(m_solutionSequence), false)
            .Hold(m_solution.get(), Hash(m_solutionEndSequence))
            .StreamingSound(m_dialogue.laterHint, false, kNarration);
        // If the solution was not already shown, the sprite goes back to the path sequence so its
        // end frame does not stay held. ClearMaze then re-stamps the path only when it was shown.
        if (!shown)
            Script().Hold(m_solution.get(), Hash(m_solutionSequence));
        Script().Call<&A1Scene::ClearMaze>(this);
    }
    // Afresh: a touch let go under the hint's lock has armed the prompts already.
    Script()
        .Call<&dvfw::ActivityScene::UnlockInput>(this)
        .Call<&GameActivityScene::RestartReminder>(this);
}

void A1Scene::CollectGift()
{
    // Set before anything else. StylusDown and StrokeMoved check this flag, so a gift is collected
    // only once.
    m_giftCollected = true;
    AwardGift();
    m_gift->Play(dv::HashString("twinkles"), 0);
}

void A1Scene::AwardGift()
{
    // The twinkle plays even without a save, when nothing is awarded.
    Script().StreamingSound(m_mazeSfx.unlockableTwinkle, false, kEffects);
    GameSaveData* save = SaveData();
    if (save == nullptr)
        return;
    GameSceneManager* manager = GameSceneManager::Instance();
    auto award = [manager](GameBadge::eGameBadge badge) {
        if (manager != nullptr)
            manager->AwardBadge(badge);
    };
    uint32_t& stickers = save->extraStickers;
    uint32_t& pictures = save->extraPictures;
    // Stickers follow pictures; the tools come in place of the first, third and fourth picture.
    // True when the tool was locked until now.
    auto unlockTool = [save](uint32_t tool) {
        const bool wasLocked = save->toolUnlocked[tool] == 0;
        save->toolUnlocked[tool] = 1;
        return wasLocked;
    };
    // Trace from (stickers, pictures) = (0, 0) with every tool locked: Prismburst, picture 1,
    // sticker 1, picture 2, sticker 2, Lumacove, picture 3, sticker 3, stamp marker, picture 4,
    // sticker 4. After that, pictures and stickers alternate up to the maximum.
    if (stickers != pictures) {
        if (stickers + 1 <= kExtraUnlocksMax) {
            ++stickers;
            save->newUnlock = 1;
            // Badge23 comes with the sticker that reaches the maximum.
            if (stickers == kExtraUnlocksMax)
                award(GameBadge::Badge23);
        }
    } else if (stickers == 0) {
        if (unlockTool(kToolPrismburst)) {
            award(GameBadge::Badge22);
        } else {
            pictures = 1;
        }
        save->newUnlock = 1;
    } else if (stickers == 2 || stickers == 3) {
        if (!unlockTool(stickers == 2 ? kToolLumacove : kToolStampMarker))
            pictures = stickers + 1;
        save->newUnlock = 1;
    } else if (stickers + 1 <= kExtraUnlocksMax) {
        pictures = stickers + 1;
        save->newUnlock = 1;
    }
}

}  // namespace game
