/*
 * Drives one level sound from key-value actions. The name key looks the sound up through the world
 * scene's string table and the loaded sound groups. The property keys adjust a found sound at any
 * time, while play, stop, pause and resume act only while the agent is enabled. Every handled key
 * returns true, even with no sound, and unknown keys go to the base Agent. Disabling stops the
 * sound.
 */
#include "framework/world/SoundAgent.h"

#include "engine/agent/ContextPool.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/world/WorldScene.h"

namespace dvfw {

bool SoundAgent::HandleAction(uint32_t key, uint32_t value)
{
    const bool sound = m_pSound != nullptr;
    // Playback follows the level's actions only while the agent is on.
    const bool control = sound && IsEnabled();
    switch (key) {
    // A new name always drops the previous sound first, so a failed lookup leaves the agent with
    // none.
    case kKeyName: FindSound(value); return true;
    case kKeyVolume: if (sound) m_pSound->SetVolume(value); return true;
    case kKeyPriority: if (sound) m_pSound->SetPriority(value); return true;
    // Action values arrive unsigned, and the cast lets a negative pan pass through as signed.
    case kKeyPan: if (sound) m_pSound->SetPan(static_cast<int32_t>(value)); return true;
    case kKeyLoop: if (sound) m_pSound->SetLoop(value != 0); return true;
    case kKeyPlay:
        // Playing also needs the sound manager singleton; without it the key is accepted and
        // nothing plays.
        if (control && dv::SoundManager::sm_pInstance != nullptr)
            dv::SoundManager::sm_pInstance->Play(m_pSound, kCategory, false);
        return true;
    case kKeyStop: if (control) m_pSound->Stop(); return true;
    case kKeyPause: if (control) m_pSound->Pause(); return true;
    case kKeyResume: if (control) m_pSound->Resume(); return true;
    default: return dv::Agent::HandleAction(key, value);
    }
}

void SoundAgent::FindSound(uint32_t index)
{
    m_soundName.clear();
    m_pSound = nullptr;
    dv::Scene* scene = m_pContextPool->pScene;
    // Only a world scene carries the string table, so any other scene leaves the agent without a
    // sound.
    if (scene == nullptr || !scene->IsA(WorldScene::typeInfo))
        return;
    const WorldScene& world = *static_cast<WorldScene*>(scene);
    // Level text is outside input: the index may lie past the table.
    if (index >= world.GetStringTable().GetNumStrings()) {
        dv::AutomationPrintf("Sound agent: no string %u in the level's table", index);
        return;
    }
    m_soundName = world.GetStringById(index);
    m_pSound = dv::SoundGroup::FindSound(m_soundName);
}

void SoundAgent::DisableImpl()
{
    if (m_pSound != nullptr)
        m_pSound->Stop();
}

}  // namespace dvfw
