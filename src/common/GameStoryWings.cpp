// The story rules of the game scene manager: the five coloured wings, each a fixed list of
// scenes played in order with its saved position, and the mystery that follows them.

#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/menus/StoryMenu.h"

namespace game {

namespace {

using namespace GameScene;

// Each entry is the scene played at that saved step of the wing, and scenes may repeat. The blue
// list has nine steps, so its step 8 plays A5Intro.
constexpr uint32_t kBlueLevels[] = {A1, A6, A1, A5Intro, A1, A2Intro, A1, A3Intro, A5Intro};
constexpr uint32_t kGreenLevels[] = {A6, A1, A5Intro, A4, A1, A6, A1, A5Intro, A4, A1};
constexpr uint32_t kMagentaLevels[] = {A6, A1, A5Intro, A1, A4, A1, A5Intro, A1};
constexpr uint32_t kOrangeLevels[] = {A1, A2Intro, A1, A4, A1, A3Intro, A1, A5Intro, A6};
constexpr uint32_t kYellowLevels[] = {A1, A5Intro, A1, A3Intro, A1, A2Intro, A1, A5Intro, A4};

struct Wing {
    const uint32_t*      levels;
    uint32_t             length;
    uint32_t             intro;  // 0: none
    uint32_t             outro;
    GameBadge::eGameBadge badge;
};

// The length is taken from the array's size, so adding or removing a scene updates it by itself.
// The static_assert below then requires kWingLevelCount to agree.
template <size_t N>
constexpr Wing MakeWing(const uint32_t (&levels)[N], uint32_t intro, uint32_t outro, GameBadge::eGameBadge badge)
{
    return Wing{levels, uint32_t(N), intro, outro, badge};
}

// Row order is the wing index used by the save's storyWing entries and by ChooseWing: blue 0,
// green 1, magenta 2, orange 3, yellow 4. The green wing has no intro.
constexpr Wing kWings[kStoryWingCount] = {
    MakeWing(kBlueLevels, BlueWingIntro, BlueWingOutro, GameBadge::Badge1),
    MakeWing(kGreenLevels, 0, GreenWingOutro, GameBadge::Badge2),
    MakeWing(kMagentaLevels, MagentaWingIntro, MagentaWingOutro, GameBadge::Badge3),
    MakeWing(kOrangeLevels, OrangeWingIntro, OrangeWingOutro, GameBadge::Badge4),
    MakeWing(kYellowLevels, YellowWingIntro, YellowWingOutro, GameBadge::Badge0),
};

constexpr bool ListsMatchTheSave()
{
    for (uint32_t w = 0; w < kStoryWingCount; ++w) {
        if (kWings[w].length != kWingLevelCount[w])
            return false;
    }
    return true;
}
static_assert(ListsMatchTheSave(), "the wings' lists and the save's wing lengths agree");

// The A8 played-tutorial flag in the save marks MysteryFinal as seen; it is set when leaving
// MysteryFinal and tested when leaving A8 by exit.
constexpr uint32_t kGalleryIndex = ActivityIndex(A8);

}  // namespace

void GameSceneManager::SetCurrentWing(int32_t wing)
{
    // Out-of-range values are clamped: -3 becomes 0, and anything above kMysteryWing becomes
    // kMysteryWing.
    m_currentWing = wing < 0 ? 0 : (wing > kMysteryWing ? kMysteryWing : wing);
}

bool GameSceneManager::TestForSolvingMystery(dvfw::ExitReason::eExitReason reason)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr || save->Data().mysterySolved != 0)
        return false;
    const uint32_t current = GetSceneId();
    if (current == SolvingMystery)
        return false;
    // A4 only counts when it was left by a normal exit.
    if (current == A4 && reason != dvfw::ExitReason::eExit)
        return false;
    for (uint32_t w = 0; w < kStoryWingCount; ++w) {
        if (save->Data().storyWing[w].completed == 0)
            return false;
    }
    return true;
}

uint32_t GameSceneManager::GetStoryLevelFromCurrentWing(dvfw::ExitReason::eExitReason reason)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr)
        return GameScene::StoryMenu;
    const uint32_t current = GetSceneId();

    // An exit, or leaving MysteryIntro, returns to the story menu unless it is A8's first exit or
    // the mystery is ready to start.
    if (reason == dvfw::ExitReason::eExit || current == MysteryIntro) {
        if (current == A8)
            return save->GetData_ActivityPlayedTutorial(kGalleryIndex) ? GameScene::StoryMenu
                                                                       : MysteryFinal;
        if ((current == MysteryIntro || current == A4) && TestForSolvingMystery(reason)) {
            SetCurrentWing(kMysteryWing);
            return SolvingMystery;
        }
        return GameScene::StoryMenu;
    }

    // A wing index that is neither a story wing nor the mystery leads to the main menu.
    uint32_t result = GameScene::MainMenu;
    if (m_currentWing >= 0 && m_currentWing < int32_t(kStoryWingCount)) {
        const Wing& wing = kWings[m_currentWing];
        StoryWingInfo& saved = save->Data().storyWing[m_currentWing];
        // A step read from the file beyond the outro's counts as the outro seen.
        if (saved.step < wing.length) {
            result = wing.levels[saved.step];
        } else if (saved.step == wing.length) {
            saved.step = wing.length + 1;
            saved.mazeValue = 0;
            if (m_currentWing == 1)
                save->Data().wingFinished = 1;
            result = wing.outro;
        } else {
            if (saved.completed == 0)
                save->Data().wingFinished = 1;
            saved.step = 0;
            saved.completed = 1;
            AwardBadge(wing.badge);
            result = GameScene::StoryMenu;
        }
    } else if (m_currentWing == kMysteryWing) {
        // The mystery runs in a chain: SolvingMystery to A4, A4 to MysteryOutro, and MysteryOutro
        // to A8, which also marks the mystery solved and awards Badge5.
        switch (current) {
        case A4:
            result = MysteryOutro;
            break;
        case MysteryOutro:
            save->Data().mysterySolved = 1;
            AwardBadge(GameBadge::Badge5);
            result = A8;
            break;
        case SolvingMystery:
            result = A4;
            break;
        case MysteryFinal:
            save->SetData_ActivityPlayedTutorial(kGalleryIndex, true);
            result = GameScene::StoryMenu;
            break;
        default:
            result = A8;
            break;
        }
    }

    // This test runs after every branch, so completing the last unfinished wing goes straight to
    // SolvingMystery instead of the story menu.
    if (TestForSolvingMystery(reason)) {
        SetCurrentWing(kMysteryWing);
        return SolvingMystery;
    }
    return result;
}

uint32_t GameSceneManager::ChooseWing(int32_t selectedId, dvfw::ExitReason::eExitReason reason)
{
    int32_t wing = -1;
    switch (selectedId) {
    case StoryMenu::eBlue: wing = 0; break;
    case StoryMenu::eGreen: wing = 1; break;
    case StoryMenu::eMagenta: wing = 2; break;
    case StoryMenu::eOrange: wing = 3; break;
    case StoryMenu::eYellow: wing = 4; break;
    case StoryMenu::eGallery:
        SetCurrentWing(kMysteryWing);
        return A8;
    default:
        // An unknown selection returns 0 and leaves the current wing unchanged.
        return 0;
    }
    SetCurrentWing(wing);
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // The intro plays only at step 0 and only for a wing that has one; without a save,
    // GetStoryLevelFromCurrentWing returns the story menu.
    if (save != nullptr && save->Data().storyWing[wing].step == 0 && kWings[wing].intro != 0)
        return kWings[wing].intro;
    return GetStoryLevelFromCurrentWing(reason);
}

void GameSceneManager::AdvanceWingStep()
{
    // Without a save nothing changes. Otherwise the next GetStoryLevelFromCurrentWing call moves
    // to the next scene in the list.
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        ++save->Data().storyWing[m_currentWing].step;
}

}  // namespace game
