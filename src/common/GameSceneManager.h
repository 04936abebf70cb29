#pragma once

#include "framework/scene/SceneManager.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneData.h"
#include "src/common/activity/ActivityFactory.h"

#include <cstdint>
#include <map>
#include <memory>

namespace dvfw {
class Menu;
}

namespace game {

class GameExitPopUp;
class GameSavePopUp;
class GameRewardPopUp;

// The game's scene director: the scene factory, the scene flow over the tables (with the menus'
// choices, the story wings and the mystery), visits, the save at every change, the music of each
// scene, the activities' learning-log records, badges and the exit and save prompts.
class GameSceneManager : public dvfw::SceneManager {
public:
    enum GameMode : uint32_t { eStory = 0, eActivity = 1 };
    static constexpr int32_t kMysteryWing = 5;

    // Builds the instance behind dvfw::SceneManager::sm_pInstance when there is none. Needs the
    // sound manager (the music stream), the badge manager and the save game.
    static void Create();
    static void Destroy();
    // The instance, or null.
    static GameSceneManager* Instance();

    ~GameSceneManager() override;

    // dvfw::SceneManager
    void Update(uint32_t ms) override;
    bool CreateScene(uint32_t id) override;
    void PauseScene() override;
    void ResumeScene() override;
    void DoneScene(dvfw::ExitReason::eExitReason reason) override;
    void EnterScene() override;
    void PlayScene() override;
    void LeaveScene(dvfw::ExitReason::eExitReason reason) override;
    void DestroyScene() override;
    dvfw::SceneData GetNextScene(dvfw::ExitReason::eExitReason reason) override;
    // A row never registered is the main menu's, with one debug line.
    dvfw::SceneData GetSceneDataFromTable(uint32_t id) override;

    // The activity-start learning-log record; activities with a level select call it once the
    // level is chosen.
    virtual void LogEnter();
    // Forwards the save pop-up's choice to the current activity scene.
    virtual void SavePopup();

    bool IsScenePaused() const;

    // Prompts: refused while the screen fades or the pop-up is already open.
    void ExitPrompt();
    void SavePrompt();
    void ExitWithoutPrompt();
    // True while the exit or the save pop-up is open (window state not 0).
    bool IsExitPopUpOpen() const;
    bool IsSavePopUpOpen() const;

    // Badges: true when a notification was queued.
    bool AwardBadge(GameBadge::eGameBadge badge);
    void ShowLevelUp();

    // Modes and the story
    void SetGameMode(GameMode mode);
    GameMode GetGameMode() const { return m_gameMode; }
    void SetCurrentWing(int32_t wing);  // clamped to 0..5
    int32_t GetCurrentWing() const { return m_currentWing; }
    uint32_t GetStoryLevelFromCurrentWing(dvfw::ExitReason::eExitReason reason);
    bool TestForSolvingMystery(dvfw::ExitReason::eExitReason reason);

    // The tally screen's score, logged and cleared with the next activity exit.
    void SetLastTallyScore(int32_t score) { m_lastTallyScore = score; }
    dvfw::Menu* GetMenu() const { return m_pMenu; }
    GameExitPopUp& GetExitPopUp() const { return *m_pExitPopUp; }
    GameSavePopUp& GetSavePopUp() const { return *m_pSavePopUp; }
    GameRewardPopUp& GetRewardPopUp() const { return *m_pRewardPopUp; }

    // Id predicates
    static bool IsActivity(uint32_t id);          // 12 to 23
    static bool HasLevelSelect(uint32_t id);      // 13 to 16
    static bool NeedsExtraLogging(uint32_t id);   // 13, 14
    static bool HasActivityOutro(uint32_t id);    // 13, 14, 16
    static bool IsActivityIntro(uint32_t id);     // 38, 40, 42, 44, 46, 48
    static bool IsActivityOutro(uint32_t id);     // 39, 41, 43
    static bool IsPlayAgainMenu(uint32_t id);     // 62 to 66
    // A scene is built for the id (the framework's settings scene included): one of the
    // cut-scene, activity and menu factories builds it.
    static bool HasScene(uint32_t id);
    // The id whose scene shows for a row: a play-again row shows the play-again menu.
    static uint32_t BuiltAs(uint32_t id);

protected:
    GameSceneManager();

    // The factories, one call each: the cut-scene, the activity and the game menu of an id.
    virtual dv::Scene* CreateNis(uint32_t id, int32_t wing);
    virtual dv::Scene* CreateActivity(uint32_t id, const ActivityArgs& args);
    virtual dvfw::Menu* CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods);

private:
    // What the scene constructors are given.
    struct SceneArgs {
        bool    firstVisit;
        bool    storyMode;
        int32_t wing;
        bool    newBadges;  // main menu only
        bool    newMods;    // main menu only
    };

    // The scene of an id from the factory that builds it, null for an id without one. A menu
    // becomes the manager's menu.
    dv::Scene* BuildScene(uint32_t id, const SceneArgs& args);
    dv::Scene* ShowMenu(dvfw::Menu* menu);
    void PrepareMenu(uint32_t id, SceneArgs& args);

    // Next-scene rules of the menus with choices of their own; 0 keeps the table's answer.
    uint32_t MainMenuChoice(int32_t selectedId, dvfw::ExitReason::eExitReason reason);
    uint32_t ChooseWing(int32_t selectedId, dvfw::ExitReason::eExitReason reason);
    void AdvanceWingStep();
    void OpenPrompt(dvfw::Menu& popUp);
    void ClosePopUp(dv::Window& popUp);
    void PlaySceneMusic();

    static GameSceneManager* s_pInstance;

    std::map<uint32_t, const SceneData*> m_gameData;
    bool                                 m_firstScene = true;
    dvfw::Menu*                          m_pMenu = nullptr;  // owned
    GameMode                             m_gameMode = eActivity;
    int32_t                              m_currentWing = 0;
    std::unique_ptr<GameRewardPopUp>     m_pRewardPopUp;
    std::unique_ptr<GameExitPopUp>       m_pExitPopUp;
    std::unique_ptr<GameSavePopUp>       m_pSavePopUp;
    uint8_t                              m_visited[GameScene::Count] = {};
    uint32_t                             m_badgeCountAtMainMenu = 0;
    int32_t                              m_lastTallyScore = 0;
    bool                                 m_activityLogging = false;
};

}  // namespace game
