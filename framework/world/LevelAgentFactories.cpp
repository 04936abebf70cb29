/*
 * Builds the framework's level agents from level entries. Each factory fetches the context pool
 * from the entry's scene and constructs its agent. Placed agents get the entry's position first.
 * Finish then parents the agent to the owner of the entry's container, applies the style and the
 * attributes, and calls Init. A null entry or scene yields null before anything is allocated.
 */
#include "framework/world/LevelAgentFactories.h"

#include "engine/agent/AgentContainer.h"
#include "engine/agent/Scene.h"
#include "framework/world/Arena.h"
#include "framework/world/SoundAgent.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/Volume.h"
#include "framework/world/VolumeTrigger.h"
#include "framework/world/WorldScene.h"

namespace dvfw {

namespace {

dv::ContextPool* PoolOf(const dv::AgentEntry* entry)
{
    // A null entry or a scene-less entry gives a null pool, which every factory turns into a null
    // agent.
    return entry != nullptr && entry->pScene != nullptr ? entry->pScene->GetContextPool() : nullptr;
}

// The arena that holds the entry's container, or null.
Arena* ArenaOf(const dv::AgentEntry& entry)
{
    dv::Agent* owner = entry.pContainer != nullptr ? entry.pContainer->GetOwner() : nullptr;
    // The type check comes before the cast, so an owner that is not an Arena gives null.
    return owner != nullptr && owner->IsA(Arena::typeInfo) ? static_cast<Arena*>(owner) : nullptr;
}

// The steps after construction that every level-agent factory takes.
template <typename T>
T* Finish(T* agent, const dv::AgentEntry& entry, const dv::AgentStyle* style, const dv::AttributeList& attributes)
{
    // The parent is the container's owner whatever its type, unlike ArenaOf, which insists on an
    // Arena.
    dv::Agent* parent = entry.pContainer != nullptr ? entry.pContainer->GetOwner() : nullptr;
    agent->SetParent(parent);
    if (style != nullptr)
        style->Apply(agent);
    // Attributes come after the style so element values override style values. Init runs last so
    // it sees both.
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

template <typename T>
T* Placed(T* agent, const dv::AgentEntry& entry)
{
    // The position is set before Finish, so Init already sees it.
    agent->SetPosition(entry.position);
    return agent;
}

}  // namespace

dv::Agent* SoundAgentFactory::CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style,
                                          const dv::AttributeList& attributes)
{
    dv::ContextPool* pool = PoolOf(entry);
    // Sound agents skip Placed and keep their default position.
    return pool != nullptr ? Finish(new SoundAgent(*pool), *entry, style, attributes) : nullptr;
}

dv::Agent* SpawnPointFactory::CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style,
                                          const dv::AttributeList& attributes)
{
    dv::ContextPool* pool = PoolOf(entry);
    return pool != nullptr ? Finish(Placed(new SpawnPoint(*pool), *entry), *entry, style, attributes) : nullptr;
}

dv::Agent* VolumeFactory::CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style,
                                      const dv::AttributeList& attributes)
{
    dv::ContextPool* pool = PoolOf(entry);
    // Pool id 0 holds until the element's attributes set another.
    return pool != nullptr ? Finish(Placed(new Volume(*pool, 0), *entry), *entry, style, attributes) : nullptr;
}

dv::Agent* VolumeTriggerFactory::CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style,
                                             const dv::AttributeList& attributes)
{
    dv::ContextPool* pool = PoolOf(entry);
    if (pool == nullptr)
        return nullptr;
    // The entry's scene is the world scene that loads the level.
    WorldScene* scene = entry->pScene->IsA(WorldScene::typeInfo) ? static_cast<WorldScene*>(entry->pScene) : nullptr;
    // The scene is null when it is not a WorldScene, and the arena is null when the container's
    // owner is not an Arena.
    return Finish(Placed(new VolumeTrigger(*pool, scene, ArenaOf(*entry)), *entry), *entry, style, attributes);
}

}  // namespace dvfw
