#include "engine/sound/SoundManager.h"

#include "engine/core/Settings.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/StreamingSound.h"

#include <algorithm>
#include <set>

namespace dv {

SoundManager* SoundManager::sm_pInstance = nullptr;

namespace {

uint32_t BackgroundMusicLevel()
{
    const Settings* settings = Settings::s_pSettings;
    return settings != nullptr ? static_cast<uint32_t>(settings->GetU32Value("Background Music Level")) : 0u;
}

}  // namespace

void SoundManager::Create(uint32_t count, const uint32_t* ids, const uint32_t* maximumSounds)
{
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new SoundManager();
    sm_pInstance->Initialise(count, ids, maximumSounds);
}

void SoundManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

SoundManager::SoundManager() = default;

SoundManager::~SoundManager()
{
    // The stream belongs to someone else and may be gone already; the post-play rules run by
    // StopAll must not reach it.
    m_pBackgroundMusic = nullptr;
    StopAll();

    // A rule attached to several categories is deleted once.
    std::set<SoundRule*> rules;
    for (const auto& [id, category] : m_categories)
        rules.insert(category->GetRules().begin(), category->GetRules().end());
    for (SoundRule* rule : rules)
        delete rule;

    for (const auto& [id, category] : m_categories)
        delete category;
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

void SoundManager::Initialise(uint32_t count, const uint32_t* ids, const uint32_t* maximumSounds)
{
    for (uint32_t i = 0; i < count; ++i) {
        // A repeated id keeps its first category rather than orphaning it.
        if (m_categories.count(ids[i]) != 0)
            continue;
        SoundCategoryData* category = new SoundCategoryData(ids[i], maximumSounds[i]);
        m_categories[ids[i]] = category;
        m_priorityOrder.push_back(category);
    }
}

void SoundManager::SetCategoryPriority(uint32_t id, uint32_t priority)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return;
    category->SetPriority(priority);
    std::stable_sort(m_priorityOrder.begin(), m_priorityOrder.end(), CategoryPriorityCompare);
}

bool SoundManager::CategoryPriorityCompare(const SoundCategoryData* a, const SoundCategoryData* b)
{
    return a->GetPriority() < b->GetPriority();
}

void SoundManager::AddRule(SoundRule* rule)
{
    if (rule == nullptr)
        return;
    if (rule->GetCategory() == SoundRule::kAny) {
        for (const auto& [id, category] : m_categories)
            category->GetRules().push_back(rule);
        return;
    }
    if (SoundCategoryData* category = GetCategory(rule->GetCategory()))
        category->GetRules().push_back(rule);
}

void SoundManager::RemoveRule(SoundRule* rule)
{
    for (const auto& [id, category] : m_categories)
        category->GetRules().remove(rule);
}

SoundCategoryData* SoundManager::GetCategory(uint32_t id) const
{
    const auto found = m_categories.find(id);
    return found != m_categories.end() ? found->second : nullptr;
}

bool SoundManager::Play(Sound* sound, uint32_t categoryId, bool copy)
{
    if (sound == nullptr || sound->GetVolume() == 0)
        return false;
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return false;
    if (ApplyRules(sound, category, kSoundRulePreSlot))
        return false;
    if (category->IsFull() && !MakeRoomInCategory(sound, category))
        return false;
    if (!MakeRoomInSystem(sound, category))
        return false;

    // A replayed sound leaves its category, and that category's post-play rules run, before the
    // pre-play rules: a narration replayed while it plays keeps the music ducked.
    sound->Stop();
    ApplyRules(sound, category, kSoundRulePrePlay);

    // The sound copied from stays stopped and unlisted.
    Sound* played = copy ? sound->Copy() : sound;
    category->Add({played, copy});
    // A start that fails sends event 3, and the category forgets (and may delete) the sound at
    // once, so it is not touched afterwards.
    played->Play();
    ++m_activeCount;
    return true;
}

bool SoundManager::PlayFromGroup(const std::string& name, uint32_t category, uint32_t volume)
{
    MemorySound* groupSound = SoundGroup::FindSound(name);
    if (groupSound == nullptr)
        return false;
    groupSound->SetVolume(volume);
    return Play(groupSound, category, true);
}

bool SoundManager::PlayFromGroup(const char* name, uint32_t category, uint32_t volume)
{
    return name != nullptr && PlayFromGroup(std::string(name), category, volume);
}

void SoundManager::Pause(uint32_t categoryId)
{
    if (SoundCategoryData* category = GetCategory(categoryId)) {
        for (const SoundData& entry : category->GetSounds())
            entry.sound->Pause();
    }
}

void SoundManager::Resume(uint32_t categoryId)
{
    if (SoundCategoryData* category = GetCategory(categoryId)) {
        for (const SoundData& entry : category->GetSounds()) {
            if (entry.sound->IsPaused())
                entry.sound->Resume();
        }
    }
}

void SoundManager::Stop(uint32_t categoryId)
{
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return;
    while (!category->GetSounds().empty())
        StopFirst(category);
}

void SoundManager::StopAll()
{
    for (const auto& [id, category] : m_categories)
        Stop(id);
}

bool SoundManager::IsPlaying(uint32_t categoryId) const
{
    const SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return false;
    return std::any_of(category->GetSounds().begin(), category->GetSounds().end(),
                       [](const SoundData& entry) { return entry.sound->IsPlaying(); });
}

Sound* SoundManager::GetSound(uint32_t categoryId) const
{
    const SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr || category->GetSounds().empty())
        return nullptr;
    return category->GetSounds().front().sound;
}

void SoundManager::StopBackgroundMusic()
{
    if (m_pBackgroundMusic != nullptr)
        m_pBackgroundMusic->Stop();
}

void SoundManager::PlayBackgroundMusic(const std::string& name, bool restart)
{
    StreamingSound* music = m_pBackgroundMusic;
    if (music == nullptr)
        return;
    music->SetVolume(BackgroundMusicLevel());
    music->SetIsDucked(false);
    if (restart || name.empty())
        music->Stop();

    if (music->GetName() == name) {
        if (music->IsPaused()) {
            music->Resume();
            return;
        }
        if (music->IsPlaying())
            return;
    } else {
        music->Load(name);
    }
    // An empty name means silence, also when the stream already carries the empty name.
    if (name.empty())
        return;
    music->Play();
}

void SoundManager::Update(uint32_t milliseconds)
{
    // Ducking only moves the audio service's volumes: no sound leaves a list here.
    m_activeCount = 0;
    for (const auto& [id, category] : m_categories) {
        for (const SoundData& entry : category->GetSounds()) {
            entry.sound->Update(milliseconds);
            ++m_activeCount;
        }
    }
    if (m_pBackgroundMusic != nullptr) {
        m_pBackgroundMusic->Update(milliseconds);
        ++m_activeCount;
    }
}

bool SoundManager::ApplyRules(Sound* sound, SoundCategoryData* own, uint32_t stage)
{
    bool blocked = false;
    for (SoundRule* rule : own->GetRules()) {
        if (rule->GetStage() != stage || !rule->AppliesToType(sound->GetType()))
            continue;
        if (rule->GetTargetCategory() == SoundRule::kAny) {
            for (const auto& [id, target] : m_categories)
                blocked |= ApplyRule(rule, sound, own, target);
        } else if (SoundCategoryData* target = GetCategory(rule->GetTargetCategory())) {
            blocked |= ApplyRule(rule, sound, own, target);
        }
    }
    return blocked;
}

bool SoundManager::ApplyRule(SoundRule* rule, Sound* sound, SoundCategoryData* own, SoundCategoryData* target)
{
    SoundRuleResult result;
    rule->Apply(sound, own, target, result);
    return result.block;
}

bool SoundManager::MakeRoomInCategory(Sound* sound, SoundCategoryData* own)
{
    // The oldest sound of no higher priority goes first, not the one of lowest priority.
    const uint32_t priority = sound->GetPriority();
    Sound* oldest = nullptr;
    for (const SoundData& entry : own->GetSounds()) {
        if (entry.sound->GetPriority() <= priority) {
            oldest = entry.sound;
            break;
        }
    }
    if (oldest != nullptr) {
        oldest->Stop();
        if (!own->IsFull())
            return true;
    }

    // The rules may make room; the own category is their target whatever they name.
    for (SoundRule* rule : own->GetRules()) {
        if (rule->GetStage() != kSoundRuleReplacement || !rule->AppliesToType(sound->GetType()))
            continue;
        SoundRuleResult result;
        rule->Apply(sound, own, own, result);
        if (result.replaced != 0 && !own->IsFull())
            return true;
    }
    return false;
}

bool SoundManager::MakeRoomInSystem(Sound* sound, const SoundCategoryData* own)
{
    if (m_globalLimit == 0 || m_activeCount < m_globalLimit)
        return true;
    for (SoundCategoryData* category : m_priorityOrder) {
        if (category->GetPriority() > own->GetPriority() || category->GetSounds().empty())
            continue;
        // The new sound is the first candidate, so only a strictly quieter listed sound goes.
        Sound* quietest = sound;
        for (const SoundData& entry : category->GetSounds()) {
            if (entry.sound->GetVolume() < quietest->GetVolume())
                quietest = entry.sound;
        }
        if (quietest != sound) {
            quietest->Stop();
            return true;
        }
    }
    return false;
}

void SoundManager::StopFirst(SoundCategoryData* category)
{
    const size_t before = category->GetSounds().size();
    Sound* first = category->GetSounds().front().sound;
    first->Stop();
    // A listed sound that was not playing sends no event; it must still leave, or the caller
    // would loop forever.
    if (category->GetSounds().size() == before)
        category->Remove(first);
}

}  // namespace dv
