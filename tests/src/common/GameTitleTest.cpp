/*
 * Tests the game application as the tablet's manager drives it: Enter, one Update per host frame,
 * Suspend and Resume, and Exit. Before each Update the fixture advances the kernel's manual time
 * and the stepped audio service by the same number of ms. It writes the Home sound of known length
 * before every test and restores the default animation rate and the input state afterwards. The
 * tests cover the services Enter starts, the save and the badges, the registered settings, the
 * start and exit log records, what Home does in menus and activities, which sound categories pause
 * on suspend, and the save written on exit.
 */
#include "src/common/GameTitle.h"

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/Logger.h"
#include "framework/world/StyleManager.h"
#include "src/common/GameApp.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "tablet/AppInterface.h"
#include "tablet/AppManager.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/KernelHox.h"
#include "tablet/LogFile.h"
#include "tablet/PlayerProfile.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ManualHostClock.h"
#include "formats/MetaInfWriter.h"
#include "formats/OggWriter.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/TempTablet.h"
#include "formats/Tone.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using dvtest::SaveFileWriter;
using game::GameSceneManager;
using Tovarin::Kessa::CAudioHox;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CKernelHox;
using Tovarin::Kessa::CTouchEventQueue;

// One host frame; 33 ms matches the host's 30 fps target checked in the settings test.
constexpr uint32_t kFrameMs = 33;
// The length of the generated Home sound; the bounds in the Home test are derived from it.
constexpr uint32_t kHomeSfxMs = 400;

std::vector<std::string> LogRecords()
{
    std::vector<std::string> texts;
    for (const LogData::Orvelle::CLogRecord& record : CLogFile::Instance()->GetRecords())
        texts.push_back(record.ToString());
    return texts;
}

// The application as the tablet's manager drives it, on a temporary tablet, the manual clock
// and the stepped mixer: Enter, one Update a host frame of 33 ms, Exit.
class GameTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In stepped mode, audio advances only through Step in Frame, so sound timing follows the
        // test's ms and not real time.
        CAudioHox::ResetService();
        CAudioHox::SetSteppedMode(true);
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        // Enter sets the default rate (the first test expects 12), so the previous value is kept
        // here and restored in TearDown.
        m_savedFps = dv::TileAnimation::DefaultFPS;
        // The Home sound must exist before Enter, so each test gets a fresh 400 ms file.
        WriteOgg(game::GameTitle::kHomeSfx, kHomeSfxMs);
    }

    void TearDown() override
    {
        // The app is stopped before input and audio are reset underneath it.
        Exit();
        dv::TileAnimation::SetDefaultFramesPerSecond(m_savedFps);
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        CAudioHox::ResetService();
    }

    void WriteOgg(const std::string& name, uint32_t ms) const
    {
        // The title file is created empty to get its path, and WriteOgg then fills that path with
        // a tone lasting ms.
        const std::string path = m_tablet.WriteTitleFile("Audio/" + name + ".ogg", "");
        dvfmt::WriteOgg(path, dvfmt::Tone(600, ms, 16000, 6000), 1, 16000);
    }

    void Enter()
    {
        m_app = std::make_unique<game::GameApp>(nullptr);
        m_app->Enter();
    }

    void Exit()
    {
        // A test that never entered, or already called Exit, leaves m_app null, so a second Exit
        // from TearDown does nothing.
        if (m_app)
            m_app->Exit();
        m_app.reset();
    }

    void Frame(uint32_t ms = kFrameMs)
    {
        // Time and audio move on before Update, so the app sees this frame's elapsed ms.
        CKernelHox::AdvanceManualTime(ms);
        CAudioHox::Step(ms);
        m_app->Update();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    void PressHome()
    {
        // The Home button is held for exactly one frame, then let go.
        CButtonHox::SetButtons(Tovarin::Kessa::kButtonMenu);
        Frame();
        CButtonHox::SetButtons(0);
    }

    // Makes the scene current at once, without the change's fades.
    void Jump(uint32_t id)
    {
        GameSceneManager* scenes = Scenes();
        // Destroying the current scene and building the new one directly skips the change's fades;
        // PlayScene starts it, and one frame lets it run.
        scenes->DestroyScene();
        scenes->SetSceneData(scenes->GetSceneDataFromTable(id));
        ASSERT_TRUE(scenes->CreateCurrScene()) << id;
        scenes->PlayScene();
        Frame();
    }

    static GameSceneManager* Scenes() { return GameSceneManager::Instance(); }
    static dv::SoundManager& Sounds() { return *dv::SoundManager::sm_pInstance; }
    std::string SavePath() const { return m_tablet.LocalDataPath() + SaveFileWriter::kName; }

    dvtest::TempTablet               m_tablet;
    dvtest::ManualHostClock          m_clock;
    std::unique_ptr<game::GameApp>   m_app;
    dv::Real                         m_savedFps;
};

// The services in their order, the save read before the badges are handed over, the first
// scene built at once and the title's start record.
TEST_F(GameTitleTest, EnterStartsTheGameServicesReadsTheSaveAndBuildsTheFirstScene)
{
    // The player's grade and the save's grade are both 2. The save awards badges 3 and 25, the
    // last of the 26 rows.
    Kro::CPlayerProfile::SetGrade(Kro::CSystem::kDefaultPlayer, 2);
    SaveFileWriter().Grade(2).Badge(3, true).Badge(25, true).Write(m_tablet);
    dvfmt::MetaInf().PackageId("DV-PACKAGE-0000-000001").ProductId(1204).PartNumber("PN-1204-01")
        .PackageVersion("1.0.3").Write(m_tablet.TitlePath());
    Enter();

    EXPECT_NE(dynamic_cast<game::GameSoundManager*>(dv::SoundManager::sm_pInstance), nullptr);
    ASSERT_NE(Scenes(), nullptr);
    EXPECT_EQ(&Scenes()->GetMusic(), Sounds().GetBackgroundMusic());
    EXPECT_NE(game::GameSaveGame::s_pSaveGame, nullptr);
    EXPECT_NE(dvfw::StyleManager::sm_pInstance, nullptr);
    EXPECT_NE(dvfw::Logger::sm_pInstance, nullptr);

    // Badges 3 and 25 come from the save. Row 4 stays unawarded, and the awarded count of 2 shows
    // that no other badge was set.
    EXPECT_TRUE(game::GameTitle::s_Badges[3].m_awarded);
    EXPECT_TRUE(game::GameTitle::s_Badges[25].m_awarded);
    EXPECT_FALSE(game::GameTitle::s_Badges[4].m_awarded);
    // Row 7's platform id is 8, the row index plus one.
    EXPECT_EQ(game::GameTitle::s_Badges[7].m_platformId, 8u);
    EXPECT_EQ(dvfw::BadgeManager::sm_pInstance->GetBadgeCount(), 26u);
    EXPECT_EQ(dvfw::BadgeManager::sm_pInstance->GetAwardedCount(), 2u);

    EXPECT_EQ(dv::TileAnimation::DefaultFPS, dv::Real(12));
    EXPECT_EQ(Scenes()->GetSceneId(), uint32_t{game::GameScene::LegalLines});
    EXPECT_NE(Scenes()->GetScene(), nullptr);
    // The start record carries the product id, part number and package version from the meta file.
    EXPECT_EQ(LogRecords(), std::vector<std::string>{R"(CTitleStart(1204, "PN-1204-01", "1.0.3", 1))"});
}

// What the library hands the tablet: the game behind the manager's interface, with the tablet's
// allocator switched on before the title starts.
TEST_F(GameTitleTest, CreateAppHandsOutTheGameWhichAsksForTheTabletsAllocatorOnEnter)
{
    // The allocator's enable count is sampled, so the test can tell that CreateApp leaves it alone
    // and Enter raises it exactly once.
    const unsigned before = GetAllocOverideEnableCount();
    boost::shared_ptr<CAppInterface> app = CreateApp(nullptr);
    ASSERT_TRUE(app);
    EXPECT_EQ(GetAllocOverideEnableCount(), before);
    app->Enter();
    EXPECT_EQ(GetAllocOverideEnableCount(), before + 1);
    EXPECT_EQ(Scenes()->GetSceneId(), uint32_t{game::GameScene::LegalLines});
    app->Update();
    app->Exit();
    app.reset();
    // After Exit and the handle's release, the scene manager's global pointer must be null.
    EXPECT_EQ(dvfw::SceneManager::sm_pInstance, nullptr);
}

TEST_F(GameTitleTest, WithoutMetaInformationTheStartRecordKeepsItsPlaceholders)
{
    Enter();
    // With no meta file written, the record shows 99 and the field names where the file's values
    // would be.
    EXPECT_EQ(LogRecords(), std::vector<std::string>{R"(CTitleStart(99, "PartNumber", "PackageVersion", 1))"});
}

TEST_F(GameTitleTest, SettingsAreRegisteredWithTheGamesDefaultsAndRanges)
{
    Enter();
    struct Case {
        const char* group;
        const char* name;
        uint32_t    type;
        int         value;
        int         min;
        int         max;
        int         step;
    };
    // Each row gives group, name, type, default, min, max and step; bool rows are checked only for
    // type and value.
    const Case kCases[] = {
        {"1.Global", "Unlock All Games", dv::Setting::eBool, 1, 0, 1, 1},
        {"1.Global", "Unlock All Unlockables", dv::Setting::eBool, 0, 0, 1, 1},
        {"A7.Brushes", "Coloring Book Pen Thickness", dv::Setting::eU32, 7, 1, 20, 1},
        {"A7.Brushes", "Free Draw Min Thickness", dv::Setting::eU32, 1, 1, 30, 1},
        {"A7.Brushes", "Free Draw Max Thickness", dv::Setting::eU32, 14, 1, 30, 1},
    };
    const dv::Settings& settings = *dv::Settings::s_pSettings;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const dv::Setting* setting = settings.Find(c.name);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->m_type, c.type);
        EXPECT_EQ(setting->m_value, dv::Real(c.value));
        if (c.type != dv::Setting::eBool) {
            EXPECT_EQ(setting->m_min, dv::Real(c.min));
            EXPECT_EQ(setting->m_max, dv::Real(c.max));
            EXPECT_EQ(setting->m_step, dv::Real(c.step));
        }
    }
    // The game's own come first in their groups, before the framework's.
    EXPECT_STREQ(settings.GetSetting("1.Global", 0)->m_name, "Unlock All Games");
    // Index 2 in "A7.Brushes" is the third of the game's three brush settings, in the table's
    // order.
    EXPECT_STREQ(settings.GetSetting("A7.Brushes", 2)->m_name, "Free Draw Max Thickness");

    // Settings outside the table and the host's pacing: a frame multiplier of 2 on a 30 fps
    // target.
    EXPECT_TRUE(settings.GetBoolValue("Throttle Framerate"));
    EXPECT_EQ(settings.GetU32Value("Background Music Level"), 60u);
    EXPECT_EQ(settings.GetU32Value("Sound Duck Amount"), 10u);
    EXPECT_EQ(settings.GetU32Value("Sound Duck Step"), 4u);
    EXPECT_EQ(dv::GameHost::s_pGameHost->m_frameMultiplier, 2);
    EXPECT_EQ(dv::GameHost::s_pGameHost->m_targetFrameRate, 30);
}

// Home in the main menu: the application asks to be ended once the Home sound has played out,
// and the title's exit record then says it was left for good.
TEST_F(GameTitleTest, HomeInTheMainMenuAsksToEndOnlyAfterTheHomeSound)
{
    Enter();
    Jump(game::GameScene::MainMenu);
    PressHome();
    // Quitting starts at once, but the app must not be popped until the Home sound has ended.
    EXPECT_TRUE(m_app->GetTitle().IsQuitting());
    EXPECT_TRUE(Sounds().IsPlaying(game::GameSoundManager::kMenuButton));

    int frames = 0;
    int lastPlaying = 0;
    // Frames until the app manager pops the app, with at most 100 frames. lastPlaying keeps the
    // last frame on which the sound still played.
    while (CAppManager::Instance()->GetPopCount() == 0 && frames < 100) {
        Frame();
        ++frames;
        if (Sounds().IsPlaying(game::GameSoundManager::kMenuButton))
            lastPlaying = frames;
    }
    // The sound must have stopped before the frame on which the pop happened.
    EXPECT_LT(lastPlaying, frames);
    EXPECT_EQ(CAppManager::Instance()->GetPopCount(), 1u);
    // 400 ms needs at least 13 frames (12 × 33 = 396 < 400), and the upper bound of 400 + 132 =
    // 532 ms allows at most 16 (16 × 33 = 528).
    EXPECT_GE(frames * kFrameMs, kHomeSfxMs);
    EXPECT_LE(frames * kFrameMs, kHomeSfxMs + 4 * kFrameMs);
    EXPECT_FALSE(Sounds().IsPlaying(game::GameSoundManager::kMenuButton));
    EXPECT_EQ(Scenes()->GetSceneId(), uint32_t{game::GameScene::MainMenu});  // frames go on until Exit

    // Further frames must not pop the app a second time.
    Frames(5);
    EXPECT_EQ(CAppManager::Instance()->GetPopCount(), 1u);
    Exit();
    // 1 is the exit code after a quit through Home; compare the 3 that
    // ExitWritesTheSaveAndLogsTheTitleExit expects.
    EXPECT_EQ(LogRecords().back(), "CTitleExit(1)");
}

// Home in an activity plays the Home sound and asks the exit prompt; the picture-making tools
// ask the save prompt, or leave at once for a guest; elsewhere Home does nothing.
TEST_F(GameTitleTest, HomeInAnActivityOpensItsPrompt)
{
    // kMenuBack: the title leaves Home to the menu, which takes it as its way back.
    enum Expect { kExitPrompt, kSavePrompt, kLeaves, kMenuBack, kNothing };
    // The current player is set for each case; A7_DE uses -1.
    struct Case {
        uint32_t       scene;
        Kro::tPlayerID player;
        Expect         expect;
    };
    const Case kCases[] = {
        {game::GameScene::A1, 1, kExitPrompt},       {game::GameScene::A7_MM, 1, kExitPrompt},
        {game::GameScene::A8, 1, kExitPrompt},       {game::GameScene::A7_CB, 1, kSavePrompt},
        {game::GameScene::A7_SM, 1, kSavePrompt},    {game::GameScene::A7_DE, -1, kLeaves},
        {game::GameScene::StoryMenu, 1, kMenuBack},  {game::GameScene::TitleCard, 1, kNothing},
    };
    // Each case enters a new app and exits at the end, so no prompt or pending change carries over
    // into the next case.
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " player " << c.player);
        Kro::CSystem::SetCurrentPlayer(c.player);
        Enter();
        Jump(c.scene);
        PressHome();
        // The Home sound plays only in the activity cases, not in the story menu or on the title
        // card.
        const bool inActivity = c.expect != kNothing && c.expect != kMenuBack;
        EXPECT_EQ(Sounds().IsPlaying(game::GameSoundManager::kHome), inActivity);
        EXPECT_EQ(Scenes()->IsExitPopUpOpen(), c.expect == kExitPrompt);
        EXPECT_EQ(Scenes()->IsSavePopUpOpen(), c.expect == kSavePrompt);
        // Leaving shows up either as a pending scene change or as a sequencer that still holds
        // items.
        EXPECT_EQ(Scenes()->IsSceneChangePending() || !Scenes()->GetSequencer().IsEmpty(),
                  c.expect == kLeaves || c.expect == kMenuBack);
        EXPECT_FALSE(m_app->GetTitle().IsQuitting());
        Exit();
        // Home in an activity or menu never asks for the app to be popped.
        EXPECT_EQ(CAppManager::Instance()->GetPopCount(), 0u);
    }
}

// Suspending pauses the music and categories 1 to 11; 0 and 12 play on. With a prompt open,
// everything plays on.
TEST_F(GameTitleTest, SuspendAndResumePauseCategoriesOneToElevenUnlessAPromptIsOpen)
{
    // Sounds of 5000 ms are still playing when the app is suspended a frame later.
    WriteOgg("MUS_Picker", 5000);
    WriteOgg("Long", 5000);
    Enter();
    Jump(game::GameScene::MainMenu);
    const dv::StreamingSound* music = Sounds().GetBackgroundMusic();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->IsPlaying());

    // Four sounds and the music: the global limit.
    const uint32_t kCategories[] = {0, 1, 11, 12};
    std::vector<std::unique_ptr<dv::StreamingSound>> sounds;
    for (const uint32_t category : kCategories) {
        sounds.push_back(std::make_unique<dv::StreamingSound>("Long", true));
        ASSERT_TRUE(Sounds().Play(sounds.back().get(), category, false)) << category;
    }
    Frame();

    m_app->Suspend();
    EXPECT_TRUE(music->IsPaused());
    for (size_t i = 0; i < sounds.size(); ++i) {
        // Only categories 1 to 11 pause; 0 and 12 keep playing.
        const bool paused = kCategories[i] >= 1 && kCategories[i] <= 11;
        EXPECT_EQ(sounds[i]->IsPaused(), paused) << kCategories[i];
    }
    m_app->Resume();
    EXPECT_FALSE(music->IsPaused());
    for (size_t i = 0; i < sounds.size(); ++i)
        EXPECT_FALSE(sounds[i]->IsPaused()) << kCategories[i];

    // Stopping the four sounds frees their voices before the effect is played under the prompt.
    for (auto& sound : sounds)
        sound->Stop();
    Jump(game::GameScene::A2);
    PressHome();
    // Home in A2 opens the exit prompt.
    ASSERT_TRUE(Scenes()->IsExitPopUpOpen());
    dv::StreamingSound effect("Long", true);
    // Category 5 lies within 1 to 11, so it would pause if no prompt were open.
    ASSERT_TRUE(Sounds().Play(&effect, 5, false));
    m_app->Suspend();
    EXPECT_FALSE(effect.IsPaused());
    m_app->Resume();
    effect.Stop();
}

// Leaving writes the save with the first activation over and the play time in whole seconds,
// and logs the scene manager's exit code.
TEST_F(GameTitleTest, ExitWritesTheSaveAndLogsTheTitleExit)
{
    Enter();
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_FirstActivation());
    Frames(30);
    // A single frame of two hours and 1450 ms.
    Frame(2 * 60 * 60 * 1000 + 1450);  // two hours and more
    const uint32_t ms = dv::GameHost::s_pGameHost->GetCurrentMilliseconds();
    // Whole seconds by truncation; for example, 7202440 ms would give 7202 seconds, and the 440 ms
    // are dropped.
    const uint32_t seconds = ms / 1000;
    ASSERT_GE(ms, 2u * 60 * 60 * 1000 + 1450);
    ASSERT_NE(ms % 1000, 0u);  // a fraction of a second that must not be counted
    Exit();

    const std::string file = dvtest::ReadFile(SavePath());
    // The written file must be exactly the size SaveFileWriter produces.
    ASSERT_EQ(file.size(), SaveFileWriter::kSize);
    EXPECT_EQ(file.substr(0, 4), std::string("ZUB\0", 4));
    EXPECT_EQ(file[430], 0);  // first activation over
    // The seconds are compared as their four raw bytes in the host's byte order, at offset 432.
    EXPECT_EQ(file.substr(432, 4), std::string(reinterpret_cast<const char*>(&seconds), 4));
    EXPECT_EQ(LogRecords().back(), "CTitleExit(3)");  // exit code 1: anything but a quit
    // Exit has also torn down the save game, the scene manager and the sound manager.
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame, nullptr);
    EXPECT_EQ(dvfw::SceneManager::sm_pInstance, nullptr);
    EXPECT_EQ(dv::SoundManager::sm_pInstance, nullptr);
}

}  // namespace
