#include "tests/src/common/menus/MenuTestStage.h"

#include "engine/core/Settings.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"

#include <algorithm>
#include <iterator>

namespace dvtest {

namespace {

constexpr uint32_t kCategories[] = {1, 7, 8, 10};
constexpr uint32_t kVoices[] = {1, 4, 1, 1};
const char* const kStateLooks[] = {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt", "Solved",
                                   "TriggerSolved"};

}  // namespace

void MenuTestStage::SetUp()
{
    SceneStage::SetUp();
    // The game's categories in place of the stage's two.
    dv::SoundManager::Destroy();
    dv::SoundManager::Create(4, kCategories, kVoices);
    dv::Settings* settings = dv::Settings::s_pSettings;
    for (const char* name : {"Unlock All Games", "Unlock All Unlockables", "Award All Badges"}) {
        if (settings->Find(name) == nullptr)
            settings->RegisterBool(name, false, "1.Global", nullptr);
    }
    settings->SetBoolValue("Unlock All Games", false);
    dvfw::BadgeManager::Create();
}

void MenuTestStage::TearDown()
{
    dvfw::BadgeManager::Destroy();
    SceneStage::TearDown();
}

void MenuTestStage::Step(uint32_t ms)
{
    Frame(ms);
    // Drawn as the title draws: pixel-accurate touch tests look at the frame drawn last.
    dv::WindowManager::Get()->Clear();
    dv::WindowManager::Get()->Draw();
    LogNewSounds();
}

void MenuTestStage::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void MenuTestStage::Tap(uint32_t bits)
{
    HoldButtons(bits);
    Step();
    HoldButtons(0);
    Step();
}

void MenuTestStage::Touch(int16_t x, int16_t y)
{
    Press(uint16_t(x), uint16_t(y));
    Step();
    Release();
    Step();
}

void MenuTestStage::LogNewSounds()
{
    std::map<const dv::Sound*, std::string> listed;
    for (uint32_t category : kCategories) {
        const dv::SoundCategoryData* data = dv::SoundManager::sm_pInstance->GetCategory(category);
        for (const dv::SoundData& entry : data->GetSounds()) {
            const std::string name = std::to_string(category) + " " + entry.sound->GetName();
            const auto before = m_listed.find(entry.sound);
            if (before == m_listed.end() || before->second != name)
                m_played.push_back(name);
            listed[entry.sound] = name;
        }
    }
    m_listed.swap(listed);
}

std::vector<std::string> MenuTestStage::TakePlayed()
{
    std::vector<std::string> since(m_played.begin() + std::ptrdiff_t(m_taken), m_played.end());
    m_taken = m_played.size();
    return since;
}

bool MenuTestStage::IsPlaying(const std::string& entry) const
{
    return std::any_of(m_listed.begin(), m_listed.end(), [&](const auto& listed) { return listed.second == entry; });
}

std::vector<std::string> MenuTestStage::Ignored(const std::vector<std::string>& lines)
{
    std::vector<std::string> ignored;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ignored),
                 [](const std::string& line) { return line.find(" ignored") != std::string::npos; });
    return ignored;
}

void MenuTestStage::AddBackground(const std::string& name, const std::vector<std::string>& sequences,
                                  const Points& points) const
{
    AnimFixture art;
    art.Cell(16, 16).Layer("Body");
    for (const std::string& sequence : sequences) {
        art.Sequence(sequence.c_str(), 1).Tiles("Body", 0, 0, 20, 15, kBlue).Bounds({0, 0, 320, 240});
        for (const auto& point : points)
            art.Point(point.first.c_str(), point.second);
    }
    AddAnim(name, art);
}

void MenuTestStage::AddButton(const std::string& name) const
{
    AnimFixture art;
    art.Layer("Body");
    for (const char* state : kStateLooks) {
        art.Sequence(state, 2)
            .Tiles("Body", 0, 0, 4, 2, kWhite)
            .Point("Origin", {kButtonWidth / 2, kButtonHeight / 2})
            .Rect("Hotspot0", {0, 0, kButtonWidth, kButtonHeight})
            .Bounds({0, 0, kButtonWidth, kButtonHeight});
    }
    AddAnim(name, art);
}

void MenuTestStage::AddClip(const std::string& name, uint32_t ms) const
{
    m_sound.WriteOggTone(name + (name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0 ? "" : ".ogg"), 440,
                         ms, 8000);
}

void MenuTestStage::AddClips(const std::vector<std::string>& names, uint32_t ms) const
{
    for (const std::string& name : names)
        AddClip(name, ms);
}

void MenuTestStage::HoldBadges(const std::set<uint32_t>& held)
{
    for (uint32_t i = 0; i < 26; ++i)
        m_badges[i] = {i, i + 1, held.count(i) != 0};
    dvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, 26);
}

}  // namespace dvtest
