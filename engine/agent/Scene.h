#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"

namespace dv {

struct ContextPool;

// The scene as agents and their factories see it: the owner of the context pool that the agents
// of its levels are built on. Concrete scenes derive from it.
class Scene : public RTTIBase, public EventSource<Scene>, public NoCopy {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("Scene", RTTIBase::typeInfo);

    Scene() = default;
    // Scenes are deleted through this interface by whoever owns the current one.
    ~Scene() override = default;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Contexts: null for a scene that builds no agents.
    virtual ContextPool* GetContextPool() { return nullptr; }
};

}  // namespace dv
