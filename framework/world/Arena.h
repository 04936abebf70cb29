#pragma once

#include "engine/agent/ActionList.h"
#include "engine/agent/Agent.h"
#include "engine/agent/AgentContainer.h"
#include "engine/agent/AgentFactory.h"
#include "engine/agent/AttributeList.h"
#include "engine/core/Hash.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace dv {
class Entity;
}

namespace dvfw {

class WorldScene;

// A stretch of a level with its own bounds and agents. It keeps the definition of its agents as
// the level text gives them and builds them only while it is loaded (through the world scene's
// factories); unloading destroys them and keeps the definition, so it can be loaded again. It is
// done once no platformer character of it is an arena guard, and stays done.
//
// Level text of an arena (after its type id), whitespace-separated:
//   name id left right top bottom E P L A
//   E elements:  type name style n x y, then n pairs of key and value
//   L lists:     an action count each
//   A actions:   agent index, key, value
// The elements' n add up to at most P and the lists' counts to at most A. Level text is outside
// input: an arena whose text breaks that rule or ends early is left empty, with one debug line.
class Arena : public dv::Agent, public dv::AgentContainer {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Arena", dv::Agent::typeInfo);
    static constexpr uint32_t kArenaElementId = dv::HashString("Arena");
    static constexpr uint32_t kGlobalElementId = dv::HashString("Global");
    static constexpr uint32_t kCapacity = 75;

    // Reads the arena's element from the stream; an agent of the scene's context pool.
    Arena(WorldScene& scene, std::istream& stream);
    // Unloads first.
    ~Arena() override;

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Loading: each does nothing when already done. Neither from inside this arena's update.
    // Load builds every element's agent; an element whose type has no factory, or whose factory
    // builds nothing, is skipped with one debug line.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Frame: updates the agents while loaded, then checks whether the arena is done.
    void Update(uint32_t ms) override;
    // Around the physics step, for every enabled entity; what they queue waits for the next Update.
    virtual void PrePhysics();
    virtual void PostPhysics();
    bool IsDone() const { return m_done; }
    // False while a platformer character of the arena is an arena guard.
    bool CheckDone() const;

    // Events: destroyed agents stay listed (invalid) until the arena unloads.
    void OnEventOccurred(dv::Agent* /*source*/, const dv::EventData* /*data*/) override {}
    void OnChildDestroyed(dv::Agent* /*child*/) override {}

    // Agents from elsewhere (queued while updating).
    void AddExternalAgent(dv::Agent* agent) { AddAgent(agent); }
    void RemoveExternalAgent(dv::Agent* agent) { RemoveAgent(agent); }

    // Actions: each action goes to the agent at its index; one naming no agent is skipped with a
    // debug line.
    void Execute(const dv::ActionList& list);
    uint32_t GetNumActionLists() const { return static_cast<uint32_t>(m_actionLists.size()); }
    // Null past the lists.
    const dv::ActionList* GetActionList(uint32_t index) const;

    // Queries
    // The position of the first spawn point (id 0) or of the first with the id; zero without one.
    dv::Vector3 GetSpawnPos(uint32_t id) const;
    // Two one-frame labels on the debug overlay for every enabled character: its address at
    // its sprite and the arena index 15 above.
    void DrawDebugHandles() const;
    int32_t GetLeft() const { return m_left; }
    int32_t GetRight() const { return m_right; }
    int32_t GetTop() const { return m_top; }
    int32_t GetBottom() const { return m_bottom; }
    int32_t GetArenaIndex() const { return m_arenaIndex; }
    void SetArenaIndex(int32_t index) { m_arenaIndex = index; }
    uint32_t GetNumElements() const { return static_cast<uint32_t>(m_entries.size()); }

private:
    // Text it cannot take leaves the definition empty, with one debug line.
    void Initialise(std::istream& stream);
    void Clear();
    void ForEachEnabledEntity(void (dv::Entity::*hook)());

    // Bounds in whole pixels, as read.
    int32_t                       m_left = 0;
    int32_t                       m_right = 0;
    int32_t                       m_top = 0;
    int32_t                       m_bottom = 0;
    int32_t                       m_arenaIndex = -1;
    std::vector<dv::KeyValuePair> m_pairs;
    std::vector<dv::AgentEntry>   m_entries;
    std::vector<dv::ActionList>   m_actionLists;  // point into m_actions, which never changes after reading
    std::vector<dv::Action>       m_actions;
    WorldScene*                   m_pWorldScene;  // not owned
    bool                          m_loaded = false;
    bool                          m_done = false;
};

}  // namespace dvfw
