#include "engine/agent/RefPointFactory.h"

#include "engine/agent/RefPoint.h"
#include "engine/agent/Scene.h"

namespace dv {

Agent* RefPointFactory::CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes)
{
    ContextPool* pool = (entry != nullptr && entry->pScene != nullptr) ? entry->pScene->GetContextPool() : nullptr;
    if (pool == nullptr)
        return nullptr;
    RefPoint* point = new RefPoint(*pool, entry->position);
    point->SetPosition(entry->position);
    // The element's own attributes go last, so they win over the style's.
    if (style != nullptr)
        style->Apply(point);
    attributes.Apply(point);
    point->Init();
    return point;
}

}  // namespace dv
