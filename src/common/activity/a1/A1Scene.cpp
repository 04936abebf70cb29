#include "src/common/activity/a1/A1Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "engine/sound/SoundManager.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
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

constexpr uint32_t kGiftWordLimit = 2;
constexpr uint32_t kToolPrismburst = 0, kToolLumacove = 1, kToolStampMarker = 2;

constexpr uint32_t kCanvasWidth = 512;
constexpr uint32_t kCanvasHeight = 256;
constexpr uint32_t kCanvasDepth = 16;
const dv::Real kLineWidth(3);
const dv::Vector3 kLineColour(dv::kRealOne, dv::kRealOne, dv::kRealOne);
const dv::Vector3 kPaper(dv::Real::FromRaw(0xCED9), dv::Real::FromRaw(0xAE97), dv::Real::FromRaw(0x645A));

const dv::Real kMazeDepth(15);
const dv::Real kStartDepth(10);
const dv::Real kGoalDepth(9);
const dv::Real kSolutionDepth(8);
const dv::Real kGiftDepth(6);
const dv::Vector3 kCharacterPosition(dv::Real(160), dv::Real(120), dv::Real(5));

constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kIdle = dv::HashString("idle");
constexpr uint32_t kPopOff = dv::HashString("popOff");
constexpr const char* kGiftHint = "QZNA0213";

uint32_t Hash(const std::string& name) { return dv::HashString(name.c_str()); }

// Names a sequence a damaged overlay lacks: the engine's own line can give only its hash.
void NameMissingSequence(const dv::TileAnimation& overlay, const std::string& sequence)
{
    if (overlay.HasSequence(Hash(sequence)))
        return;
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
    m_mazeCanvas.Initialize(kCanvasWidth, kCanvasHeight);
    m_startCanvas.Initialize(kCanvasWidth, kCanvasHeight);
    // Only the maze's own wings have lines, music and a record it may write.
    m_wing = uint32_t(std::clamp(wing, 0, Table::kWingCount - 1));
    if (m_wing != uint32_t(wing))
        dv::AutomationPrintf("A1Scene: wing %d has no maze; wing %u's is played\n", wing, m_wing);
    m_worldAnimationEngine.m_alphaTest = true;

    m_mazeIndex = std::rand() % Table::kMazeCount;
    m_goalIndex = std::rand() % Table::kGoalCount;
    HideBackButton();
    ClampSavedValues();
    ChooseMaze();
    ChooseWingLines();

    m_lineSound.Load(m_mazeSfx.lineDrawingLoop);
    m_lineSound.SetLoop(true);
    m_lineSound.Play();
    m_lineSound.SetVolume(0);
}

A1Scene::~A1Scene()
{
    CleanupLevel();
}

GameSaveData* A1Scene::SaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Data() : nullptr;
}

StoryWingInfo* A1Scene::WingRecord() const
{
    GameSaveData* save = SaveData();
    return save != nullptr ? &save->storyWing[m_wing] : nullptr;
}

void A1Scene::ClampSavedValues()
{
    GameSaveData* save = SaveData();
    if (save == nullptr)
        return;
    StoryWingInfo& record = save->storyWing[m_wing];
    record.mazeIndex = ValidMazeIndex(record.mazeIndex);
    save->extraStickers = std::min(save->extraStickers, kExtraUnlocksMax);
    save->extraPictures = std::min(save->extraPictures, kExtraUnlocksMax);
}

void A1Scene::ChooseMaze()
{
    const StoryWingInfo* record = WingRecord();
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
    uint32_t visit = step / choices.stepsPerVisit;
    if (visit >= uint32_t(Table::kVisitCount)) {
        dv::AutomationPrintf("A1Scene: visit %u of wing %u has no lines; the last visit's are said\n", visit, m_wing);
        visit = Table::kVisitCount - 1;
    }

    A1Line opening = choices.opening[visit];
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
    m_openingLine = (m_dialogue.*opening).c_str();
    m_retryLine = m_dialogue.*choices.retry;
    m_foundLine = (m_dialogue.*choices.found[Table::GetGoalCategory(m_goalIndex)]).c_str();

    if (dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->PlayBackgroundMusic(choices.music, true);
    PlaceGift(visit);
}

void A1Scene::PlaceGift(uint32_t visit)
{
    const GameSaveData* save = SaveData();
    if (save == nullptr || save->mysterySolved == 0 || save->extraStickers >= kExtraUnlocksMax)
        return;
    const StoryWingInfo& record = save->storyWing[m_wing];
    if (record.mazeGift != 0)
        m_giftPresent = true;
    else if (record.mazeValue < kGiftWordLimit)
        m_giftPresent = (visit == Table::kVisitCount - 1 && record.mazeValue == 0) || (std::rand() & 1) != 0;
}

// Level

void A1Scene::Enter()
{
    GameActivityScene::Enter();
    SetupLevel();
}

void A1Scene::Leave()
{
    GameActivityScene::Leave();
    CleanupLevel();
}

dv::TileAnimation* A1Scene::AddSprite(const char* data, const char* anchor)
{
    dv::TileAnimation* sprite = new dv::TileAnimation(m_animDataMap.GetAnimData(data));
    m_worldAnimationEngine.AddAnimation(sprite);
    if (anchor != nullptr)
        sprite->SetAnchor(dv::HashString(anchor));
    return sprite;
}

void A1Scene::CalculateSolutionNames(int slot)
{
    static const char* const kSlots[] = {"a", "b", "c"};
    m_solutionSequence = "path" + std::to_string(m_mazeIndex + 1) + kSlots[std::clamp(slot, 0, 2)];
    m_solutionEndSequence = m_solutionSequence + "Finish";
}

void A1Scene::SetupLevel()
{
    const A1MazeData& row = *Table::GetMazeData(int(m_wing));
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);

    m_pMaze = AddSprite(row.mazeAnim, nullptr);
    m_pMaze->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kMazeDepth));
    NameMissingSequence(*m_pMaze, Table::GetMazeName(m_mazeIndex));
    m_pMaze->Hold(dv::HashString(Table::GetMazeName(m_mazeIndex)), 0, false, false);

    m_pStartMarker = new dv::TileAnimation(m_animDataMap.GetAnimData("MazeStart"));
    m_startPosition = m_pMaze->GetPoint(dv::HashString("Start"), -1, dv::AnimFile::kCurrentSequence);
    m_startPosition.z = kStartDepth;
    m_pStartMarker->SetAnchor(kOrigin);
    m_pStartMarker->SetPosition(m_startPosition);
    m_pStartMarker->Hold(dv::HashString(row.startRestSequence));

    m_pCharacter = AddSprite(row.pipAnim, "Origin");
    m_pCharacter->SetPosition(kCharacterPosition);
    m_pCharacter->Hold(dv::HashString("zero"));

    const int slot = std::rand() % Table::kGoalPosCount;
    CalculateSolutionNames(slot);
    m_pSolution = AddSprite(m_mazeIndex <= 2 ? row.solutionAnimA : row.solutionAnimB, nullptr);
    NameMissingSequence(*m_pSolution, m_solutionSequence);
    NameMissingSequence(*m_pSolution, m_solutionEndSequence);
    m_pSolution->Hold(Hash(m_solutionSequence));
    m_pSolution->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kSolutionDepth));

    m_pGoal = AddSprite("MazeItems", "Origin");
    m_pGoal->Hold(dv::HashString(goal.frameSequence));
    // Each distractor differs from the goal and from the ones before it.
    int32_t shown[Table::kGoalPosCount] = {m_goalIndex};
    int shownCount = 1;
    for (int i = 0; i < Table::kGoalPosCount; ++i) {
        dv::Vector3 at = m_pMaze->GetPoint(dv::HashString(Table::GetGoalPos(i)), -1, dv::AnimFile::kCurrentSequence);
        at.z = kGoalDepth;
        if (i == slot) {
            m_pGoal->SetPosition(at);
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
        static const char* const kGiftPoints[] = {"Unlockable1", "Unlockable2", "Unlockable3"};
        dv::Vector3 at = m_pMaze->GetPoint(dv::HashString(kGiftPoints[slot]), -1, dv::AnimFile::kCurrentSequence);
        at.z = kGiftDepth;
        m_pGift = AddSprite("A1_Unlockable", "Origin");
        m_pGift->SetPosition(at);
        m_pGift->Hold(dv::HashString("zero"));
    }

    ClearMaze();
    for (uint32_t i = 0; i < row.horizontalWallCount; ++i)
        m_walls.push_back(m_pMaze->GetRect(dv::HashString(Table::GetHorizontalWall(int(i))), -1,
                                           dv::AnimFile::kCurrentSequence));
    for (uint32_t i = 0; i < row.verticalWallCount; ++i)
        m_walls.push_back(m_pMaze->GetRect(dv::HashString(Table::GetVerticalWall(int(i))), -1,
                                           dv::AnimFile::kCurrentSequence));

    LockInput();
    Main()
        .Anim(m_pCharacter, kPopOn, false)
        .Anim(m_pCharacter, kIdle, true)
        .StreamingSound(m_openingLine, false, kNarration)
        .Anim(m_pCharacter, kPopOff, false)
        .Call<&A1Scene::ShowStart>(this)
        .Hold(m_pStartMarker, dv::HashString(row.startHighlightSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(m_dialogue.startInstruction, false, kNarration)
        .Hold(m_pStartMarker, dv::HashString(row.startRestSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .Anim(m_pGoal, dv::HashString(goal.highlightSequence), true)
        .StreamingSound(goal.clipId, false, kNarration)
        .Hold(m_pGoal, dv::HashString(goal.frameSequence))
        .Call<&dvfw::ActivityScene::UnlockInput>(this)
        .Call<&A1Scene::StartWaitTimer>(this)
        .Call<&A1Scene::StartDelayTimer>(this);
    GameSaveData* save = SaveData();
    if (m_giftPresent && save != nullptr && save->mazeGiftHintPlayed == 0) {
        Main().StreamingSound(kGiftHint, true, kNarration);
        // Set now: the hint is heard once per save even when the scene ends before it.
        save->mazeGiftHintPlayed = 1;
    }
}

void A1Scene::PlaceDistractor(const dv::Vector3& at, int32_t index)
{
    dv::TileAnimation* distractor = AddSprite("MazeItems", "Origin");
    distractor->SetPosition(at);
    distractor->Hold(dv::HashString(Table::GetMazeGoal(index)->frameSequence));
    m_distractors.push_back(distractor);
}

void A1Scene::CleanupLevel()
{
    m_mainSequencer.Empty();
    for (dv::TileAnimation** sprite : {&m_pMaze, &m_pCharacter, &m_pGift, &m_pGoal, &m_pSolution}) {
        m_worldAnimationEngine.RemoveAnimation(*sprite);
        delete *sprite;
        *sprite = nullptr;
    }
    delete m_pStartMarker;
    m_pStartMarker = nullptr;
    while (!m_distractors.empty()) {
        m_worldAnimationEngine.RemoveAnimation(m_distractors.back());
        delete m_distractors.back();
        m_distractors.pop_back();
    }
    m_walls.clear();
}

// The paper

void A1Scene::StampSolution(dvfw::Canvas& canvas)
{
    m_pSolution->Hold(Hash(m_solutionEndSequence), 0, false, false);
    const dv::Vector3 place = m_pSolution->GetPosition();
    canvas.DrawAnimation(dv::Vector3(), m_pSolution, dv::kRealOne);
    // The stamp moves the sprite to the page's corner; it stays at its own depth in the maze.
    m_pSolution->SetPosition(place);
    m_pSolution->Hold(Hash(m_solutionSequence), 0, false, false);
}

void A1Scene::ClearMaze()
{
    m_mazeCanvas.BeginPaint();
    m_mazeCanvas.Clear(kPaper, dv::Real());
    if (m_solutionShown)
        StampSolution(m_mazeCanvas);
    m_mazeCanvas.EndPaint();

    m_startCanvas.BeginPaint();
    m_startCanvas.Clear(kPaper, dv::Real());
    m_startCanvas.DrawAnimation(m_startPosition, m_pStartMarker, dv::kRealOne);
    if (m_solutionShown)
        StampSolution(m_startCanvas);
    m_startCanvas.EndPaint();
}

void A1Scene::ShowStart()
{
    m_showStart = true;
    ClearMaze();
}

// Frame

void A1Scene::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    m_mainSequencer.Update(ms);
    m_timeLimitSequencer.Update(ms);
    m_promptSequencer.Update(ms);
    m_questionManager.Update(ms);
}

void A1Scene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    dv::ApplyOrthographicProjection(&view, dv::Real(), dv::Real(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    CanvasDraw(m_showStart ? m_startCanvas : m_mazeCanvas, 0, 0, kCanvasDepth, dv::kRealOne);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void A1Scene::CanvasDraw(dvfw::Canvas& canvas, uint32_t x, uint32_t y, uint32_t z, dv::Real scale)
{
    if (canvas.GetCurrentPage() != nullptr)
        s_canvasQuad.Draw(*canvas.GetCurrentPage(), int32_t(x), int32_t(y), int32_t(z), scale);
}

// Input

bool A1Scene::IsInside(const dv::TileAnimation* sprite, dv::Vector2 point) const
{
    if (sprite == nullptr)
        return false;
    const dv::Rectangle r = sprite->GetRect(kHotSpotHash, -1, dv::AnimFile::kCurrentSequence);
    return r.x0 <= point.x && point.x <= r.x1 && r.y0 <= point.y && point.y <= r.y1;
}

void A1Scene::StylusDown(dv::Vector2 position)
{
    GameActivityScene::StylusDown(position);
    if (m_pBackButton->HitTest(position, true, true))
        return;
    if (IsInside(m_pStartMarker, position)) {
        m_drawing = true;
        m_lineSound.SetVolume(100);
        m_lastPoint = position;
        if (!m_startTouched) {
            m_startTouched = true;
            Main().StreamingSound(m_dialogue.startTouched, false, kNarration);
        }
    } else if (m_pGift != nullptr && IsInside(m_pGift, position)) {
        if (!m_giftCollected)
            CollectGift();
    } else {
        Main().StreamingSound(m_sfx.deadClick, true, kEffects);
        if (++m_missCount > 2) {
            m_missCount = 0;
            LockInput();
            QueueShowAgain();
            Main().Call<&dvfw::ActivityScene::UnlockInput>(this);
        }
    }
    // A touch holds the time limit and the prompts until the line it starts ends.
    m_timeLimitSequencer.Empty();
    m_promptSequencer.Empty();
}

bool A1Scene::HandleInput(dvfw::ActivityView& view)
{
    if (IsPaused() || IsInputLocked())
        return false;
    GameActivityScene::HandleInput(view);
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(view);
    if (touch == nullptr || !touch->down || !m_drawing || touch->currentPosition == m_lastPoint)
        return true;
    const dv::Vector2 at = touch->currentPosition;

    PaintSegment(at);
    for (const dv::TileAnimation* distractor : m_distractors) {
        if (IsInside(distractor, at)) {
            EndLine();
            ClearMaze();
            Main().StreamingSound(m_sfx.wrongAnswer, false, kNarration);
            HitDistractor();
            return true;
        }
    }
    for (const dv::Rectangle& wall : m_walls) {
        if (!LineInterscectsRect(at, m_lastPoint, wall))
            continue;
        Main().StreamingSound(m_mazeSfx.lineReset, true, kEffects).Call<&A1Scene::ClearMaze>(this);
        EndLine();
        ClearMaze();
        if (m_wallTouched) {
            HitDistractor();
        } else {
            m_wallTouched = true;
            Main().StreamingSound(m_dialogue.wallWarning, false, kNarration);
            StartWaitTimer();
            StartDelayTimer();
        }
        return true;
    }
    if (IsInside(m_pGoal, at)) {
        EndLine();
        m_pGoal->Hold(dv::HashString(Table::GetMazeGoal(m_goalIndex)->highlightSequence), 0, m_pGoal->GetHFlip(),
                      m_pGoal->GetVFlip());
        m_showStart = false;
        if (StoryWingInfo* record = WingRecord())
            record->mazeIndex = kMazeAny;
        FoundSolution();
        return true;
    }
    if (m_pGift != nullptr && !m_giftCollected && IsInside(m_pGift, at))
        CollectGift();
    m_lastPoint = at;
    return true;
}

void A1Scene::PaintSegment(dv::Vector2 to)
{
    const dv::Vector3 from(m_lastPoint);
    const dv::Vector3 end(to);
    for (dvfw::Canvas* canvas : {&m_mazeCanvas, &m_startCanvas}) {
        canvas->BeginPaint();
        canvas->DrawLine(from, end, kLineWidth, kLineColour, dv::kRealOne, false);
        canvas->EndPaint();
    }
}

void A1Scene::EndLine()
{
    m_drawing = false;
    m_lineSound.SetVolume(0);
}

void A1Scene::StylusUp(dv::Vector2 /*position*/)
{
    if (!m_drawing)
        return;
    EndLine();
    Main().StreamingSound(m_mazeSfx.lineReset, true, kEffects).Call<&A1Scene::ClearMaze>(this);
    if (!m_lineLifted)
        m_lineLifted = true;
    else
        HitDistractor();
    StartWaitTimer();
    StartDelayTimer();
}

void A1Scene::PressedA()
{
    RemindStylus();
}

void A1Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    RemindStylus();
}

void A1Scene::RemindStylus()
{
    if (m_stylusHintPlayed) {
        Main().StreamingSound(m_sfx.deadClick, true, kEffects);
        return;
    }
    m_stylusHintPlayed = true;
    Main().StreamingSound(m_dialogue.useStylus, true, kNarration);
}

bool A1Scene::LineInterscectsRect(dv::Vector2 a, dv::Vector2 b, dv::Rectangle r)
{
    auto inside = [&r](dv::Vector2 p) { return r.x0 <= p.x && p.x <= r.x1 && r.y0 <= p.y && p.y <= r.y1; };
    if (inside(a) || inside(b))
        return true;
    if (std::min(a.x, b.x) > r.x1 || std::max(a.x, b.x) < r.x0 || std::max(a.y, b.y) < r.y0 ||
        std::min(a.y, b.y) > r.y1)
        return false;
    const dv::Vector2 topLeft(r.x0, r.y0), topRight(r.x1, r.y0);
    const dv::Vector2 bottomLeft(r.x0, r.y1), bottomRight(r.x1, r.y1);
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
    const int64_t d = product(dx21, dy43) - product(dx43, dy21);
    // Below 1.0 and not negative the segments count as parallel.
    if (d >= 0 && d < dv::kRealOne.raw)
        return false;
    const int64_t ua = (product(dx43, dy13) - product(dy43, dx13)) * dv::kRealOne.raw / d;
    const int64_t ub = (product(dx21, dy13) - product(dy21, dx13)) * dv::kRealOne.raw / d;
    return ua >= 0 && ua <= dv::kRealOne.raw && ub >= 0 && ub <= dv::kRealOne.raw;
}

// Attempts and the end

void A1Scene::QueueShowAgain()
{
    const A1MazeData& row = *Table::GetMazeData(int(m_wing));
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
    Main()
        .Hold(m_pStartMarker, dv::HashString(row.startPromptSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(m_dialogue.startInstruction, false, kNarration)
        .Hold(m_pStartMarker, dv::HashString(row.startRestSequence))
        .Call<&A1Scene::ClearMaze>(this)
        .StreamingSound(goal.clipId, false, kNarration)
        .Anim(m_pGoal, dv::HashString(goal.highlightSequence), false)
        .Hold(m_pGoal, dv::HashString(goal.frameSequence));
}

void A1Scene::HitDistractor()
{
    m_questionManager.FeedbackWa();
    ++m_failureCount;
    LockInput();
    const bool retry = m_failureCount == 2 || m_lineLifted || (m_failureCount == 1 && m_wallTouched);
    if (!m_retryLinePlayed && retry) {
        m_retryLinePlayed = true;
        Main().StreamingSound(m_retryLine, false, kNarration);
    }

    if (m_failureCount == 1) {
        QueueShowAgain();
        Main().Call<&A1Scene::StartWaitTimer>(this);
    } else if (m_failureCount == 2) {
        ShowSolution();
        Main().Call<&A1Scene::StartWaitTimer>(this);
    } else {
        const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
        Main()
            .StreamingSound(m_dialogue.mazeFailed, false, kNarration)
            .Anim(m_pGoal, dv::HashString(goal.highlightSequence), false)
            .Hold(m_pGoal, dv::HashString(goal.frameSequence))
            .Call<&A1Scene::FoundSolution>(this);
        // The next visit of the wing repeats the maze given up, unless its first maze is not solved yet.
        StoryWingInfo* record = WingRecord();
        if (record != nullptr && record->mazeIndex != kMazeNotChosen)
            record->mazeIndex = m_mazeIndex;
    }
    Main().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A1Scene::TimeUp()
{
    m_failureCount = 3;
    HitDistractor();
}

void A1Scene::StartWaitTimer()
{
    m_timeLimitSequencer.Empty();
    dvfw::SeqScript(m_timeLimitSequencer).Wait(int(m_timeLimit)).Call<&A1Scene::TimeUp>(this);
}

void A1Scene::ShowSolution()
{
    m_solutionShown = false;
    ClearMaze();
    m_solutionShown = true;
    Main()
        .StreamingSound(m_dialogue.solutionIntro, false, kNarration)
        .StreamingSound(Table::GetMazeGoal(m_goalIndex)->clipId, false, kNarration)
        .Anim(m_pSolution, Hash(m_solutionSequence), false)
        .Call<&A1Scene::ClearMaze>(this);
}

void A1Scene::FoundSolution()
{
    StoryWingInfo* record = WingRecord();
    if (record != nullptr)
        record->mazeGift = m_giftPresent && !m_giftCollected ? 1 : 0;
    // The goal step writes "any maze" just before it calls here; a maze given up never does.
    if (record != nullptr && record->mazeIndex == kMazeAny) {
        m_questionManager.FeedbackCa();
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge14);
        LockInput();
        Main()
            .StreamingSound(m_sfx.correctAnswer, false, kNarration)
            .Anim(m_pCharacter, kPopOn, false)
            .Anim(m_pCharacter, kIdle, true)
            .StreamingSound(m_foundLine, false, kNarration)
            .Anim(m_pCharacter, kPopOff, false)
            .Call<&dvfw::ActivityScene::UnlockInput>(this);
    }
    Main().Call<&A1Scene::MoveOn>(this);
}

void A1Scene::MoveOn()
{
    m_questionManager.FinishedMaze();
}

// Prompts, hints and the gift

void A1Scene::StartDelayTimer()
{
    QueuePrompt(kFirstPromptMs);
}

void A1Scene::ContinueDelayTimer()
{
    QueuePrompt(kLaterPromptMs);
}

void A1Scene::QueuePrompt(uint32_t waitMs)
{
    dvfw::SeqScript(m_promptSequencer)
        .Wait(int(waitMs))
        .StreamingSound(m_dialogue.inactivityPrompt, false, kNarration)
        .Call<&A1Scene::ContinueDelayTimer>(this);
}

void A1Scene::PressedHint()
{
    m_promptSequencer.Empty();
    GameActivityScene::PressedHint();
    m_questionManager.PlayHint();
    LockInput();
    Main().StreamingSound(m_sfx.hintButton, false, kEffects);
    const A1MazeGoal& goal = *Table::GetMazeGoal(m_goalIndex);
    if (m_firstHintPending) {
        m_firstHintPending = false;
        Main()
            .StreamingSound(m_dialogue.firstHint, false, kNarration)
            .StreamingSound(goal.clipId, true, kNarration)
            .Anim(m_pGoal, dv::HashString(goal.highlightSequence), false)
            .Hold(m_pGoal, dv::HashString(goal.frameSequence));
    } else {
        // The paper is wiped of the line and of any solution; the path is shown as a picture.
        const bool shown = m_solutionShown;
        m_solutionShown = false;
        ClearMaze();
        m_solutionShown = shown;
        Main()
            .Anim(m_pSolution, Hash(m_solutionSequence), false)
            .Hold(m_pSolution, Hash(m_solutionEndSequence))
            .StreamingSound(m_dialogue.laterHint, false, kNarration);
        if (!shown)
            Main().Hold(m_pSolution, Hash(m_solutionSequence));
        Main().Call<&A1Scene::ClearMaze>(this);
    }
    Main().Call<&dvfw::ActivityScene::UnlockInput>(this).Call<&A1Scene::StartDelayTimer>(this);
}

void A1Scene::CollectGift()
{
    m_giftCollected = true;
    AwardGift();
    m_pGift->Play(dv::HashString("twinkles"), 0);
}

void A1Scene::AwardGift()
{
    Main().StreamingSound(m_mazeSfx.unlockableTwinkle, false, kEffects);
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
    if (stickers != pictures) {
        if (stickers + 1 <= kExtraUnlocksMax) {
            ++stickers;
            save->newUnlock = 1;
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
