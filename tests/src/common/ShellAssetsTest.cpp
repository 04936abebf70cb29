#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TextureFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/WindowManager.h"
#include "framework/scene/SceneData.h"
#include "src/common/CommonSfx.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameActivityScene.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/TallyScreenWindow.h"
#include "src/common/activity/a5/A5LevelDataTable.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef DV_KIT_FOLDER

namespace {

using Tovarin::Kessa::CDebugHox;

// The debug lines of an asset that is not there: a file, sequence, font or sound.
const char* const kMissingAssetLines[] = {"Failed to find", "Couldn't find", "not found"};

// An activity on the game's base with a background of the kit's, its script run each frame.
class KitActivity : public game::GameActivityScene {
public:
    KitActivity() : GameActivityScene(false, "M2_Background") {}

    void Update(uint32_t ms) override
    {
        GameActivityScene::Update(ms);
        UpdateScript(ms);
    }
};

// The activity shell's scenes over the asset kit's folder, every debug line kept.
class ShellAssetsTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        UseTitleFolder(DV_KIT_FOLDER);
        CDebugHox::StartCapture();
    }

    void TearDown() override
    {
        CDebugHox::StopCapture();
        ActivityStage::TearDown();
    }

    void Draw()
    {
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
    }

    // Whether the clip was heard, in any category ("category clip").
    bool Heard(const std::string& clip) const
    {
        const std::vector<std::string> heard = ActivityStage::Heard();
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& line) {
            return line.size() > clip.size() && line.compare(line.size() - clip.size(), clip.size(), clip) == 0 &&
                   line[line.size() - clip.size() - 1] == ' ';
        });
    }
};

TEST_F(ShellAssetsTest, TheDifficultySelectTheHintsTheOverlayAndTheTallyFindEverythingTheyLoad)
{
    // The difficulty select: the question, a level touched and its confirmation, for each level;
    // then the hint.
    dv::AnimDataMap data;
    dv::AnimationEngine engine;
    m_pEngine = &engine;
    for (const char* level : {"level1", "level2", "level3"}) {
        game::DifficultySelect select(data, engine);
        const dv::Vector3 at =
            select.GetPoint(dv::HashString(level), -1, dv::AnimFile::kCurrentSequence);
        EXPECT_GE(select.StylusDown(dv::Vector2(at.x, at.y)), 0) << level;
        ASSERT_TRUE(StepUntil([&] { return select.CheckVODone(); }, 400)) << level;
        engine.Draw();
    }
    {
        game::DifficultySelect select(data, engine);
        select.PlayHint();
        Step(60);
    }
    m_pEngine = nullptr;

    // The training overlay, the stylus hint twice (the blink, then the dead click) and the pad's.
    KitActivity scene;
    const Shown shown(*scene.GetView(0));
    m_pScene = &scene;
    scene.ShowTrainingOverlay(true);
    ASSERT_TRUE(StepUntil([&] { return scene.GetSequencer().IsEmpty(); }));
    Draw();
    scene.ShowTrainingOverlay(false);
    scene.StylusIsInvalid();
    Step(10);
    Draw();
    ASSERT_TRUE(StepUntil([&] { return !scene.IsPaused(); }));
    scene.StylusIsInvalid();
    Step(2);
    scene.DPadIsInvalid();
    Step(10);
    Draw();
    ASSERT_TRUE(StepUntil([&] { return !scene.IsPaused(); }));

    // The tally of the tune game with a new high score.
    dvfw::SceneData row{};
    row.id = game::GameScene::A2;
    m_scenes->SetSceneData(row);
    game::GameSaveGame::s_pSaveGame->Data().highScore[0] = 6;
    scene.ShowTallyScreen(7);
    ASSERT_TRUE(StepUntil(
        [&] {
            if (ActivityStage::Heard().size() % 8 == 0)
                Draw();
            return scene.TallyScreenIsClosed();
        },
        900));
    m_pScene = nullptr;

    std::string missing;
    for (const std::string& line : CDebugHox::StopCapture())
        for (const char* phrase : kMissingAssetLines)
            if (line.find(phrase) != std::string::npos)
                missing += line;
    EXPECT_EQ(missing, "");
    for (const char* clip :
         {"QZNA0139", "QZNA0140", "QZNA0141", "QZNA0142", "L_Vorn_MenuSelectSfx_6",
          "L_Vorn_DeadClickSfx_6", "QZNA0407", "QZNA0424"})
        EXPECT_TRUE(Heard(clip)) << clip << " among "
                                 << testing::PrintToString(ActivityStage::Heard());
    bool cheered = false;
    for (uint32_t i = 0; i < 5; ++i)
        cheered = cheered || Heard(game::TallyScreenWindow::HighScoreClip(game::GameScene::A2, i));
    EXPECT_TRUE(cheered);
}

// What the shell names for the activities to play is there too: the common sounds, the reminder
// to use the stylus, every score's narration and every cheer.
TEST_F(ShellAssetsTest, EveryClipTheActivityShellNamesIsInTheKit)
{
    const game::CommonSfx sfx;
    std::vector<std::string> streamed = {sfx.wrongAnswer,   sfx.hintButton, sfx.deadClick,
                                         sfx.menuSelect,    sfx.prompt,     sfx.levelUp,
                                         sfx.correctAnswer, "QZNA0137"};
    for (int32_t score = 1; score <= game::TallyScreenWindow::kMaxNarrated; ++score)
        streamed.push_back(game::TallyScreenWindow::ScoreNarration(score));
    for (uint32_t scene : {uint32_t(game::GameScene::A2), uint32_t(game::GameScene::A3)})
        for (uint32_t i = 0; i < 5; ++i)
            streamed.push_back(game::TallyScreenWindow::HighScoreClip(scene, i));

    const dv::PathRegistry& paths = *dv::PathRegistry::sm_pInstance;
    std::string path;
    for (const std::string& clip : streamed)
        EXPECT_TRUE(paths.FindAudioFile(clip, paths.m_streamExtension, path)) << clip;
    EXPECT_TRUE(paths.FindAudioFile(sfx.drawingLoop, paths.m_memoryExtension, path));
}

// Every picture of the drawing lessons has each sequence the lessons play, and each coloured
// picture's mask keys every piece where the piece stands, in the rows the lessons read (the
// bottom row first), on a ground that is no key.
TEST_F(ShellAssetsTest, EveryDrawingLessonHasItsSequencesAndAMaskKeyingEachPieceUnderIt)
{
    using game::A5LevelDataTable;
    const dv::PathRegistry& paths = *dv::PathRegistry::sm_pInstance;
    for (int index = 0; index < game::kA5ImageCount; ++index) {
        const game::A5ImageData& picture = *A5LevelDataTable::GetImageData(index);
        SCOPED_TRACE(picture.drawAnim);
        dv::TileAnimData lesson(picture.drawAnim.c_str(), false, false);
        dv::TileAnimData finished(picture.colouring ? picture.colourAnim.c_str() : picture.drawAnim.c_str(), false, false);
        EXPECT_TRUE(lesson.HasSequence(dv::HashString("Idle")));
        EXPECT_TRUE(finished.HasSequence(dv::HashString("Finish")));
        for (int step = 0; step < picture.stepCount; ++step) {
            EXPECT_TRUE(lesson.HasSequence(dv::HashString(A5LevelDataTable::GetPieceData(step)->drawSequence)));
            EXPECT_TRUE(finished.HasSequence(dv::HashString(A5LevelDataTable::GetPieceData(step)->fillSequence)));
        }
        if (!picture.colouring)
            continue;

        std::string path;
        ASSERT_TRUE(paths.FindFile(paths.m_texturesPaths, picture.maskName + ".tex", path));
        dv::TextureFile mask;
        mask.Load(path);
        ASSERT_EQ(mask.GetPixelFormat(), dv::PixelFormat::eRGB565);
        ASSERT_EQ(mask.GetWidth(), 320u);
        ASSERT_EQ(mask.GetHeight(), 240u);
        auto key = [&mask](int x, int y) {
            const uint8_t* p = mask.GetPixels() + (size_t(239 - y) * 320 + size_t(x)) * 2;
            return uint32_t(p[0] | p[1] << 8);
        };
        for (int piece = 0; piece < picture.pieceCount; ++piece) {
            const game::A5PieceInfo& row = *A5LevelDataTable::GetPieceData(piece);
            const uint32_t sequence = dv::HashString(row.pieceSequence);
            ASSERT_TRUE(finished.HasSequence(sequence)) << row.pieceSequence;
            const uint16_t at = finished.GetSequenceIndexByName(sequence);
            EXPECT_EQ(finished.GetSequenceFrameCount(at), 7);
            // Where the kit draws the piece.
            const dv::RectSeries* place = finished.GetRectSeries(at, sequence);
            ASSERT_NE(place, nullptr) << row.pieceSequence;
            const dv::AnimFile::RectEntry r = place->GetRect(0);
            const int x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
            for (const auto& [x, y] : {std::make_pair(x0, y0), std::make_pair(x1 - 1, y1 - 1),
                                       std::make_pair((x0 + x1) / 2, (y0 + y1) / 2)})
                EXPECT_EQ(key(x, y), row.maskColour) << row.pieceSequence << " at " << x << "," << y;
            EXPECT_EQ(key(x1, y1), 0xFFFFu) << row.pieceSequence;
        }
    }
}

}  // namespace

#endif
