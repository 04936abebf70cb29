/*
 * Builds an arena's definition from level text and turns it into agents on demand. Initialise
 * parses the header, the elements with their key-value pairs, the list sizes and the actions into
 * flat vectors, then checks the declared totals. Load later walks the elements, slices each one's
 * attributes out of m_pairs by a running offset, and has the world scene's factory manager build
 * the agents into the container. Loading and the physics hooks raise m_updating, so container
 * requests made meanwhile are queued. Action lists point into m_actions, so m_actions must not be
 * resized after Initialise.
 */
#include "framework/world/Arena.h"

#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/Character.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Entity.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "framework/world/PlatformerCharacter.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/StyleManager.h"
#include "framework/world/WorldScene.h"

#include <string>

namespace dvfw {

namespace {

// Green, as (0, 1, 0), for both debug labels.
const dv::Vector3 kHandleColour(dv::Real(), dv::kRealOne, dv::Real());
// This is subtracted from y, so the index label is drawn at a smaller y than the address label.
constexpr dv::Real kIndexLabelRise = dv::Real(15);

}  // namespace

// The container part holds at most kCapacity agents. Construction only reads the definition;
// agents are built later, by Load.
Arena::Arena(WorldScene& scene, std::istream& stream)
    : dv::Agent(*scene.GetContextPool()), dv::AgentContainer(this, kCapacity), m_pWorldScene(&scene)
{
    Initialise(stream);
}

Arena::~Arena() { Unload(); }

void Arena::Initialise(std::istream& stream)
{
    // Names are read whole into a string, whatever their length, and dropped.
    std::string name;
    // The header's counts are E elements, P attribute pairs in all, L lists and A actions in all.
    uint32_t id = 0;
    uint32_t elementCount = 0;
    uint32_t pairTotal = 0;
    uint32_t listCount = 0;
    uint32_t actionTotal = 0;
    // Any failed header read, such as a word where a number should be, sets the stream's failure
    // state and leaves the arena empty.
    if (!(stream >> name >> id >> m_left >> m_right >> m_top >> m_bottom >> elementCount >> pairTotal >>
          listCount >> actionTotal)) {
        dv::AutomationPrintf("Arena: unreadable header; the arena stays empty");
        Clear();
        return;
    }

    // Read as the text states its own counts, so that the level stays in step after a refusal;
    // nothing is reserved from a count, as the counts are not trusted.
    for (uint32_t e = 0; e < elementCount && stream; ++e) {
        // Every entry carries the scene and this arena; the text fills in the type, style,
        // attribute count and position.
        dv::AgentEntry entry{0, 0, 0, dv::Vector3(), m_pWorldScene, this};
        int32_t x = 0;
        int32_t y = 0;
        // The element's name goes into the header's name string and is dropped.
        stream >> entry.typeId >> name >> entry.styleId >> entry.attributeCount >> x >> y;
        entry.position = dv::Vector3(dv::Real(x), dv::Real(y), dv::Real());
        // All elements share one m_pairs in element order. Load finds each element's slice by
        // summing attributeCount, so a lost pair would shift every later slice.
        for (uint32_t i = 0; i < entry.attributeCount && stream; ++i) {
            uint32_t key = 0;
            int32_t value = 0;
            if (stream >> key >> value)
                m_pairs.push_back({key, static_cast<uint32_t>(value)});
        }
        m_entries.push_back(entry);
    }
    std::vector<uint32_t> listSizes;
    for (uint32_t l = 0; l < listCount && stream; ++l) {
        uint32_t size = 0;
        if (stream >> size)
            listSizes.push_back(size);
    }
    for (uint32_t a = 0; a < actionTotal && stream; ++a) {
        dv::Action action{0, 0, 0};
        if (stream >> action.agentIndex >> action.key >> action.value)
            m_actions.push_back(action);
    }

    // Any failed read above ends here, for example an action count larger than the text holds.
    if (!stream) {
        dv::AutomationPrintf("Arena: its text ends early; the arena stays empty");
        Clear();
        return;
    }
    // The sum is 64-bit, so large sizes cannot wrap below actionTotal: two sizes of 0x80000000 add
    // up to 2^32, not 0.
    uint64_t listed = 0;
    for (uint32_t size : listSizes)
        listed += size;
    // Past the stream check, m_pairs holds exactly the sum of the elements' counts and m_actions
    // holds A actions, so passing this keeps every slice in bounds. Fewer pairs than P is allowed.
    // Lists of 2 and 3 against A = 4 give 5 > 4 and are refused.
    if (m_pairs.size() > pairTotal || listed > actionTotal) {
        dv::AutomationPrintf("Arena: %u attributes for %u, %llu actions for %u; the arena stays empty",
                             static_cast<uint32_t>(m_pairs.size()), pairTotal, static_cast<unsigned long long>(listed),
                             actionTotal);
        Clear();
        return;
    }

    dv::AgentContext* context = m_pContextPool->pAgentContext;
    uint32_t first = 0;
    // Each list takes the next size actions: sizes 2, 0, 3 start at 0, at nothing, then at 2. An
    // empty list gets null rather than an address that may lie past the end.
    for (uint32_t size : listSizes) {
        m_actionLists.emplace_back(context, size, size != 0 ? &m_actions[first] : nullptr);
        first += size;
    }
}

void Arena::Clear()
{
    m_pairs.clear();
    m_entries.clear();
    m_actionLists.clear();
    m_actions.clear();
}

void Arena::Load()
{
    // Load can be called again after Unload, because the definition is kept.
    if (m_loaded)
        return;
    m_loaded = true;
    // Raised while the agents are built, so anything they ask of the container is queued and then
    // run by ProcessQueues once all are added.
    m_updating = true;
    dv::AgentFactoryManager& factories = m_pWorldScene->GetFactoryManager();
    // There may be no style manager; every style is then null.
    const StyleManager* styles = StyleManager::sm_pInstance;
    uint32_t first = 0;
    for (dv::AgentEntry& entry : m_entries) {
        // Slices by running offset: counts 2, 0, 3 give slices at 0, none and 2, with null for the
        // empty one.
        const dv::AttributeList attributes(entry.attributeCount != 0 ? &m_pairs[first] : nullptr, entry.attributeCount);
        first += entry.attributeCount;
        const dv::AgentStyle* style = styles != nullptr ? styles->GetStyle(entry.styleId) : nullptr;
        // An unknown type is reported by the factory manager; a factory that builds nothing, here.
        dv::Agent* agent = factories.CreateAgent(&entry, style, attributes);
        if (agent == nullptr) {
            if (factories.GetFactory(entry.typeId) != nullptr)
                dv::AutomationPrintf("Arena %d: element type %u built no agent", m_arenaIndex, entry.typeId);
            continue;
        }
        DoAddAgent(agent);
    }
    m_updating = false;
    ProcessQueues();
}

void Arena::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    DeinitAllAgents();
    DestroyAllAgents();
}

void Arena::Update(uint32_t ms)
{
    if (!m_loaded)
        return;
    dv::AgentContainer::Update(ms);
    // Once done, the arena stays done: CheckDone is not run again, even if a guard appears later.
    if (!m_done)
        m_done = CheckDone();
}

bool Arena::CheckDone() const
{
    // A single guard keeps the arena from being done; an arena with no agents is done.
    for (dv::Agent* agent : m_agents) {
        if (agent->IsA(PlatformerCharacter::typeInfo) && static_cast<PlatformerCharacter*>(agent)->IsArenaGuard())
            return false;
    }
    return true;
}

void Arena::PrePhysics() { ForEachEnabledEntity(&dv::Entity::PrePhysics); }

void Arena::PostPhysics() { ForEachEnabledEntity(&dv::Entity::PostPhysics); }

void Arena::ForEachEnabledEntity(void (dv::Entity::*hook)())
{
    if (!m_loaded)
        return;
    // Raised, so that what the hooks ask of the container waits for the next Update.
    const bool updating = m_updating;
    m_updating = true;
    for (size_t i = 0; i < m_agents.size(); ++i) {
        dv::Agent* agent = m_agents[i];
        if (agent->IsA(dv::Entity::typeInfo) && agent->IsEnabled())
            (static_cast<dv::Entity*>(agent)->*hook)();
    }
    // The previous value is restored rather than cleared, so a call made while the flag is already
    // raised leaves it raised.
    m_updating = updating;
}

void Arena::Execute(const dv::ActionList& list)
{
    for (uint32_t i = 0; i < list.count; ++i) {
        const dv::Action& action = list.pActions[i];
        // An index that resolves to no agent is logged, and the rest of the list still runs.
        dv::Agent* agent = GetAgentById(action.agentIndex);
        if (agent == nullptr) {
            dv::AutomationPrintf("Arena %d: action on agent %u, which it does not have", m_arenaIndex, action.agentIndex);
            continue;
        }
        agent->HandleAction(action.key, static_cast<uint32_t>(action.value));
    }
}

const dv::ActionList* Arena::GetActionList(uint32_t index) const
{
    return index < m_actionLists.size() ? &m_actionLists[index] : nullptr;
}

dv::Vector3 Arena::GetSpawnPos(uint32_t id) const
{
    // Agents are taken in container order, so with id 0 the first spawn point listed wins. The
    // zero vector returned when nothing matches looks the same as a spawn at the origin.
    for (dv::Agent* agent : m_agents) {
        if (!agent->IsA(SpawnPoint::typeInfo))
            continue;
        const SpawnPoint* spawn = static_cast<SpawnPoint*>(agent);
        if (id == 0 || spawn->GetSpawnId() == id)
            return spawn->GetPosition();
    }
    return dv::Vector3();
}

void Arena::DrawDebugHandles() const
{
    dv::DebugOverlay* overlay = dv::DebugOverlay::sm_pInstance;
    // Nothing is drawn without an overlay instance.
    if (overlay == nullptr)
        return;
    for (dv::Agent* agent : m_agents) {
        if (!agent->IsA(dv::Character::typeInfo) || !agent->IsEnabled())
            continue;
        const dv::Vector3 at = static_cast<dv::Character*>(agent)->GetPosition();
        // Addresses are 32-bit words on the tablet.
        const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(agent));
        overlay->AddString(false, at, dv::Camera::s_pCurrentCamera, kHandleColour, "0x%x", address);
        const dv::Vector3 above(at.x, at.y - kIndexLabelRise, at.z);
        overlay->AddString(false, above, dv::Camera::s_pCurrentCamera, kHandleColour, "%d", m_arenaIndex);
    }
}

}  // namespace dvfw
