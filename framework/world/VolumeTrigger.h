#pragma once

#include "engine/core/Event.h"
#include "framework/world/Volume.h"

#include <string>

namespace dvfw {

class Arena;
class WorldScene;

// A volume that knows its world scene and arena, for derived triggers that act on contacts. It
// takes no level attributes at all, not even the Agent, Entity or Volume ones: a level places it
// and sizes it through a derived class.
class VolumeTrigger : public Volume, public dv::EventSource<VolumeTrigger> {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("VolumeTrigger", Volume::typeInfo);

    // arena may be null.
    VolumeTrigger(dv::ContextPool& pool, WorldScene* scene, Arena* arena) : Volume(pool, 0), m_pWorldScene(scene), m_pArena(arena) {}

    // Listeners of either kind, told apart by their type: the agent's and the volumeTrigger's.
    using dv::EventSource<dv::Agent>::AddListener;
    using dv::EventSource<dv::Agent>::RemoveListener;
    using dv::EventSource<VolumeTrigger>::AddListener;
    using dv::EventSource<VolumeTrigger>::RemoveListener;

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // False for every key.
    bool HandleAction(uint32_t /*key*/, uint32_t /*value*/) override { return false; }
    void ParseScript(const std::string& /*script*/) {}

    WorldScene* GetWorldScene() const { return m_pWorldScene; }
    Arena* GetArena() const { return m_pArena; }

protected:
    WorldScene* m_pWorldScene;  // not owned
    Arena*      m_pArena;       // not owned
};

}  // namespace dvfw
