#pragma once

#include "engine/agent/Agent.h"
#include "engine/core/Hash.h"

#include <string>

namespace dv {
class Sound;
}

namespace dvfw {

// One in-memory sound of a level, named by the index of a line of the world scene's string
// table (level key "fname") and found in the loaded sound groups; the sound is not owned. The
// other keys set its volume, priority, pan and loop, or play, stop, pause and resume it (these
// four only while the agent is enabled). Without a sound every key is accepted and ignored.
// Disabling stops the sound. It answers type tests as an Agent.
class SoundAgent : public dv::Agent {
public:
    static constexpr uint32_t kKeyName = dv::HashString("fname");
    static constexpr uint32_t kKeyVolume = dv::HashString("vol");
    static constexpr uint32_t kKeyPriority = dv::HashString("pri");
    static constexpr uint32_t kKeyPan = dv::HashString("pan");
    static constexpr uint32_t kKeyLoop = dv::HashString("loop");
    static constexpr uint32_t kKeyPlay = dv::HashString("play");
    static constexpr uint32_t kKeyStop = dv::HashString("stop");
    static constexpr uint32_t kKeyPause = dv::HashString("pause");
    static constexpr uint32_t kKeyResume = dv::HashString("resume");
    // The sound manager category "play" uses.
    static constexpr uint32_t kCategory = 4;

    explicit SoundAgent(dv::ContextPool& pool) : dv::Agent(pool) {}

    void Update(uint32_t /*ms*/) override {}
    bool HandleAction(uint32_t key, uint32_t value) override;

    const std::string& GetSoundName() const { return m_soundName; }
    dv::Sound* GetSound() const { return m_pSound; }

protected:
    void EnableImpl() override {}
    void DisableImpl() override;

private:
    // A name outside the string table, or in no sound group, leaves the agent without a sound.
    void FindSound(uint32_t index);

    std::string m_soundName;
    dv::Sound*  m_pSound = nullptr;  // not owned: its sound group's
};

}  // namespace dvfw
