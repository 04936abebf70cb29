#pragma once

#include "engine/graphics/Window.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>
#include <string>

namespace dv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace game {

// The tally's announcement, and a second clip that is never played.
struct TallyDialogue {
    std::string announcement = "QZNA0407";
    std::string second;
};

// The end-of-game score board of the games that count points: the board slides in, two digits
// show the score, the narrator says it, and a beaten high score gets a character's cheer while
// the board flashes. Its sprites live in the activity's engine; the window draws nothing itself
// and closes itself once its script has run.
class TallyScreenWindow : public dv::Window {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("TallyScreenWindow", dv::Window::typeInfo);
    static constexpr int32_t kMaxShown = 99;
    static constexpr int32_t kMaxNarrated = 60;

    // The engine must outlive the window.
    TallyScreenWindow(dv::AnimationEngine& engine, unsigned long score, bool newHighScore);
    ~TallyScreenWindow() override;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // dv::Window
    void Update(uint32_t ms) override;
    void Draw() override {}
    // A score of 0 or below opens an empty board that closes on the next input frame.
    void Open() override;
    void Close() override;
    // Passes input on to the activity behind while the script runs; closes the window after it.
    bool HandleInput() override;

    // Script steps
    void ShowScore();
    void HideScore();

    // Queries
    uint32_t GetScore() const { return m_score; }
    dv::TileAnimation* GetBoard() const { return m_pBoard; }
    dv::TileAnimation* GetLeftDigit() const { return m_pLeftDigit; }
    dv::TileAnimation* GetRightDigit() const { return m_pRightDigit; }

    // The narration of a score from 1 to 60; empty for any other.
    static std::string ScoreNarration(int32_t score);
    // The character's cheer for a new high score: index 0 to 4, scene 14 or any other.
    static const char* HighScoreClip(uint32_t sceneId, uint32_t index);

private:
    dv::TileAnimation* MakeDigit(uint32_t pointHash, int32_t digit);
    void RemoveDigit(dv::TileAnimation* digit);

    dv::TileAnimation*   m_pBoard = nullptr;       // owned; made by Open
    dv::TileAnimData*    m_pBoardData = nullptr;   // owned
    dv::TileAnimation*   m_pLeftDigit = nullptr;   // owned; made by ShowScore
    dv::TileAnimation*   m_pRightDigit = nullptr;  // owned
    dv::TileAnimData*    m_pDigitData = nullptr;   // owned
    dvfw::Sequencer      m_sequencer;
    uint32_t             m_score;
    bool                 m_newHighScore;
    TallyDialogue        m_dialogue;
    dv::AnimationEngine* m_pEngine;  // not owned
};

}  // namespace game
