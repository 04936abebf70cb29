/*
 * Shows an activity's tally board as a window. Open adds the board, records the score and queues
 * the announcement and the board's animate. The script's last step calls ShowScore, which adds two
 * digit sprites and the score's narration and, for a new high score, a cheer over the board's
 * popOn, flash and popOff. Update advances the sequencer, and input closes the window only once
 * the script has run out. The board and digits are owned raw pointers, freed in the destructor
 * after the script is emptied.
 */
#include "src/common/TallyScreenWindow.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "framework/scene/SeqScript.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

// The sound category for every streamed clip queued here.
constexpr uint32_t kNarration = 1;
constexpr int kScorePauseMs = 2000;
const dv::Real kDepth = dv::Real(100);

constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kLeftNumber = dv::HashString("LeftNumber");
constexpr uint32_t kRightNumber = dv::HashString("RightNumber");

constexpr const char* kDigitNames[10] = {"Zero", "One", "Two", "Three", "Four",
                                         "Five", "Six", "Seven", "Eight", "Nine"};

constexpr uint32_t kCheerCount = 5;
constexpr const char* kCatcherCheers[kCheerCount] = {"QZOR0032", "QZYE0042", "QZBL0032", "QZPR0030", "QZGR0026"};
constexpr const char* kTuneCheers[kCheerCount] = {"QZOR0026", "QZYE0037", "QZBL0027", "QZPR0026", "QZGR0022"};

// Scores 1 to 20 and 21 to 60 were recorded in two batches, each numbered in order.
constexpr int32_t kFirstBatchEnd = 20;
constexpr int32_t kFirstBatchBase = 417;
constexpr int32_t kSecondBatchBase = 5629;

}  // namespace

TallyScreenWindow::TallyScreenWindow(dv::AnimationEngine& engine, unsigned long score, bool newHighScore)
    : m_score(static_cast<uint32_t>(score)), m_newHighScore(newHighScore), m_pEngine(&engine)
{
}

TallyScreenWindow::~TallyScreenWindow()
{
    // The script's items point at the sprites: they go first.
    m_sequencer.Empty();
    // HideScore may already have taken the digits out of the engine, so removal is checked before
    // deleting; each sprite is deleted before the data it was built on.
    RemoveDigit(m_pLeftDigit);
    RemoveDigit(m_pRightDigit);
    delete m_pLeftDigit;
    delete m_pRightDigit;
    delete m_pDigitData;
    if (m_pBoard != nullptr)
        m_pEngine->RemoveAnimation(m_pBoard);
    delete m_pBoard;
    delete m_pBoardData;
}

std::string TallyScreenWindow::ScoreNarration(int32_t score)
{
    if (score < 1 || score > kMaxNarrated)
        return std::string();
    // E.g. 7 gives 424, so QZNA0424; 25 gives 5654, so QZNA5654.
    const int32_t number = score <= kFirstBatchEnd ? kFirstBatchBase + score : kSecondBatchBase + score;
    char name[16];
    std::snprintf(name, sizeof(name), "QZNA%04d", static_cast<int>(number));
    return name;
}

const char* TallyScreenWindow::HighScoreClip(uint32_t sceneId, uint32_t index)
{
    const char* const* cheers = sceneId == GameScene::A3 ? kCatcherCheers : kTuneCheers;
    // The index wraps, e.g. 12 picks the third cheer; scene A3 takes the catcher cheers, and any
    // other scene takes the tune cheers.
    return cheers[index % kCheerCount];
}

void TallyScreenWindow::Update(uint32_t ms)
{
    m_sequencer.Update(ms);
}

void TallyScreenWindow::Open()
{
    dv::Window::Open();
    // A score of zero, or one that reads as negative in int32, shows nothing; an existing board
    // means the window was opened before, so nothing is rebuilt.
    if (static_cast<int32_t>(m_score) <= 0 || m_pBoard != nullptr)
        return;

    m_pBoardData = new dv::TileAnimData("Tally", false, false);
    m_pBoard = new dv::TileAnimation(m_pBoardData);
    m_pEngine->AddAnimation(m_pBoard);
    m_pBoard->SetAnchor(kOrigin);
    m_pBoard->SetPosition(dv::Real(160), dv::Real(120));
    m_pBoard->SetDepth(kDepth);
    m_pBoard->Hold(dv::HashString("Idle"), 0, m_pBoard->GetHFlip(), m_pBoard->GetVFlip());

    // The score as the activity gave it, before the board limits what it shows.
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->SetLastTallyScore(static_cast<int32_t>(m_score));

    // ShowScore runs only after the announcement and the board's animate queued ahead of it.
    dvfw::SeqScript(m_sequencer)
        .StreamingSound(m_dialogue.announcement, true, kNarration)
        .Anim(m_pBoard, dv::HashString("animate"), false)
        .Call<&TallyScreenWindow::ShowScore>(this);
}

void TallyScreenWindow::Close()
{
    // Emptied so that no queued ShowScore or cheer runs on a closed window.
    m_sequencer.Empty();
    dv::Window::Close();
}

bool TallyScreenWindow::HandleInput()
{
    // While the script runs, a touch never closes the window; it counts as handled only when there
    // is no board.
    if (!m_sequencer.IsEmpty())
        return m_pBoard == nullptr;
    if (GetWindowState() != eClosed && dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->CloseWindow(this);
    return true;
}

void TallyScreenWindow::ShowScore()
{
    // Guards against a second call, so this runs at most once per board.
    if (m_pBoard == nullptr || m_pLeftDigit != nullptr)
        return;
    // Two digits show 0 to 99 and nothing else.
    const int32_t score = std::clamp(static_cast<int32_t>(m_score), 0, kMaxShown);
    // E.g. 42 shows Four and Two; 137 is cut to kMaxShown before its digits and narration are
    // chosen.
    m_score = static_cast<uint32_t>(score);

    m_pDigitData = new dv::TileAnimData("TallyNumber", false, false);
    m_pLeftDigit = MakeDigit(kLeftNumber, score / 10);
    m_pRightDigit = MakeDigit(kRightNumber, score % 10);

    dvfw::SeqScript script(m_sequencer);
    const std::string narration = ScoreNarration(score);
    if (!narration.empty())
        script.StreamingSound(narration, true, kNarration);
    script.Hold(m_pBoard, dv::HashString("score")).Wait(kScorePauseMs);
    // Without a new high score, the digits stay after the pause.
    if (!m_newHighScore)
        return;

    const char* cheer =
        HighScoreClip(dvfw::SceneManager::CurrentSceneId(), static_cast<uint32_t>(std::rand()));
    script.Call<&TallyScreenWindow::HideScore>(this)
        .Hold(m_pBoard, dv::HashString("popOn"))
        .Anim(m_pBoard, dv::HashString("flash"), true)
        .StreamingSound(cheer, false, kNarration)
        .Hold(m_pBoard, dv::HashString("popOff"));
}

void TallyScreenWindow::HideScore()
{
    RemoveDigit(m_pLeftDigit);
    RemoveDigit(m_pRightDigit);
}

dv::TileAnimation* TallyScreenWindow::MakeDigit(uint32_t pointHash, int32_t digit)
{
    // Read from the board's current frame; digit must be 0 to 9 to index kDigitNames.
    const dv::Vector3 at = m_pBoard->GetPoint(pointHash, -1, dv::AnimFile::kCurrentSequence);
    dv::TileAnimation* sprite = new dv::TileAnimation(m_pDigitData);
    m_pEngine->AddAnimation(sprite);
    sprite->SetAnchor(kOrigin);
    sprite->SetPosition(at.x, at.y);
    sprite->SetDepth(kDepth);
    sprite->Hold(dv::HashString(kDigitNames[digit]), 0, sprite->GetHFlip(), sprite->GetVFlip());
    return sprite;
}

void TallyScreenWindow::RemoveDigit(dv::TileAnimation* digit)
{
    // Leaves the sprite allocated; only the destructor deletes it.
    if (digit != nullptr && m_pEngine->HasAnimation(digit))
        m_pEngine->RemoveAnimation(digit);
}

}  // namespace game
