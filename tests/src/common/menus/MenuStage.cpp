/*
 * Implements the menu stage. SetUp replaces the engine's sound manager with the game's and adds a
 * rule that logs each clip with its frame and category. It then turns both unlock settings off and
 * resets a new save. Each frame runs the scene stage, then the sound manager's update. The other
 * members build art and clips, drive taps and read back sounds and sprite sequences.
 */
#include "tests/src/common/menus/MenuStage.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundRule.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "tests/framework/ui/ButtonArt.h"

namespace dvtest {

namespace {

// Logs every sound a category admits, just before it plays.
class PlayLog : public dv::SoundRule {
public:
    // Holds references to the stage's log and frame counter, so each entry records the frame the
    // clip is played in.
    PlayLog(std::vector<PlayedClip>& log, const int& frame)
        : SoundRule(kAny, kAny, kAny, dv::kSoundRulePrePlay), m_log(log), m_frame(frame)
    {
    }

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& /*result*/) override
    {
        // Only the entry where the sound's own category is the target is logged, so a clip checked
        // against other categories is not logged twice.
        if (own == target)
            m_log.push_back({m_frame, sound->GetName(), own->GetId()});
        return true;
    }

private:
    std::vector<PlayedClip>& m_log;
    const int&               m_frame;
};

}  // namespace

void MenuStage::SetUp()
{
    // The base stage runs first; the sound manager is replaced before the rule is added, so the
    // rule goes on the game's manager.
    SceneStage::SetUp();
    dv::SoundManager::Destroy();
    game::GameSoundManager::Create();
    dv::SoundManager::sm_pInstance->AddRule(new PlayLog(m_played, m_frame));  // the manager deletes it
    // Both settings start off in every test, whatever a previous test set.
    Setting("Unlock All Games", false);
    Setting("Unlock All Unlockables", false);
    game::GameSaveGame::Create();
    // Each test starts from the save's reset data.
    Save().ResetData();
}

void MenuStage::TearDown()
{
    // Teardown runs in reverse: the save goes before the base stage.
    game::GameSaveGame::Destroy();
    SceneStage::TearDown();
}

void MenuStage::Frame(uint32_t ms)
{
    SceneStage::Frame(ms);
    // Runs after the stage's frame, so sounds started during that frame are counted in the same
    // frame.
    dv::SoundManager::sm_pInstance->Update(ms);
}

void MenuStage::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void MenuStage::Setting(const char* name, bool on)
{
    dv::Settings* settings = dv::Settings::s_pSettings;
    // Registers the setting on first use, then sets it, so one call works whether or not it exists
    // yet.
    if (settings->Find(name) == nullptr)
        settings->RegisterBool(name, on, "1.Global", nullptr);
    settings->SetBoolValue(name, on);
}

game::GameSaveGame& MenuStage::Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

game::GameSaveData& MenuStage::SaveData()
{
    return Save().Data();
}

void MenuStage::Background(const std::string& name, const std::vector<Spot>& points) const
{
    dvfmt::AnimWriter art;
    // One layer and a one-frame "Idle" sequence covering the 320 x 240 screen.
    art.Layer("Body").Sequence("Idle", 1).Bounds({0, 0, 320, 240});
    for (const Spot& spot : points)
        art.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
    AddAnim(name, art);
}

void MenuStage::Buttons(const std::vector<std::string>& names) const
{
    for (const std::string& name : names)
        AddAnim(name, ButtonArt());
}

void MenuStage::Clips(const std::vector<std::string>& names, uint32_t ms) const
{
    for (const std::string& name : names)
        m_sound.WriteOggTone(name + ".ogg", 440, ms, 8000);
}

void MenuStage::Tap(uint16_t x, uint16_t y)
{
    // A press for one frame, then a release for another, so the menu sees both a down and an up.
    Press(x, y);
    Frame();
    Release();
    Frame();
}

void MenuStage::TapButtons(uint32_t bits)
{
    HoldButtons(bits);
    Frame();
    HoldButtons(0);
    Frame();
}

Sounds MenuStage::Heard(size_t first) const
{
    Sounds heard;
    // Copies entries from index first on; a first past the end gives an empty list.
    for (size_t i = first; i < m_played.size(); ++i)
        heard.emplace_back(m_played[i].clip, m_played[i].category);
    return heard;
}

std::string MenuStage::Playing(uint32_t category) const
{
    const dv::Sound* sound = dv::SoundManager::sm_pInstance->GetSound(category);
    // The name of the sound playing in the category, or an empty string when there is none.
    return sound != nullptr ? sound->GetName() : std::string();
}

bool MenuStage::Shows(const dvfw::Button* button, const char* sequence)
{
    // Compares the hash of the last sequence the button's animation played; a null button shows
    // nothing.
    return button != nullptr && button->GetAnimation()->GetLastSequenceHash() == dv::HashString(sequence);
}

bool MenuStage::SpriteShows(dvfw::Menu& menu, const Spot& spot, const char* sequence)
{
    // The frontmost animation at the spot; one that is not a tile animation counts as not showing
    // the sequence.
    const dv::Animation* found = menu.GetEngine().FindAnimation({dv::Real(spot.x), dv::Real(spot.y)}, true);
    const auto* sprite = dynamic_cast<const dv::TileAnimation*>(found);
    return sprite != nullptr && sprite->GetLastSequenceHash() == dv::HashString(sequence);
}

}  // namespace dvtest
