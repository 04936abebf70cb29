#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"

#include <cstdint>

namespace dv {

class Window;
struct AgentContext;
struct AnimationContext;
struct ContextPool;
struct PhysicsContext;

// Base of every scene: what the child sees between two fades. Its owner enters, plays, pauses
// and leaves it and shows its views; agents and their factories reach its engines through the
// context records. It lives here, beside the agents, because engine code builds agents on it;
// the scene manager that replaces scenes by exit reason is the framework's.
class Scene : public RTTIBase, public EventSource<Scene>, public NoCopy {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("Scene", RTTIBase::typeInfo);

    Scene() = default;
    // Scenes are deleted through this interface by whoever owns the current one. The listeners
    // are not deleted.
    ~Scene() override = default;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Frame
    virtual void Update(uint32_t /*ms*/) {}

    // Life
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Play() {}

    // Pause and input lock: the base only keeps the flags; derived scenes and views obey them.
    virtual void Pause() { m_paused = true; }
    virtual void Resume() { m_paused = false; }
    virtual bool IsPaused() const { return m_paused; }
    virtual void LockInput() { m_inputLocked = true; }
    virtual void UnlockInput() { m_inputLocked = false; }
    virtual bool IsInputLocked() const { return m_inputLocked; }

    // Contexts: null for a scene without that engine.
    virtual AgentContext* GetAgentContext() { return nullptr; }
    virtual AnimationContext* GetAnimationContext() { return nullptr; }
    virtual PhysicsContext* GetPhysicsContext() { return nullptr; }
    virtual ContextPool* GetContextPool() { return nullptr; }

    // Views: view 0 is the window opened while the scene is current.
    virtual uint32_t GetNumViews() const = 0;
    virtual Window* GetView(uint32_t index) = 0;

private:
    bool m_paused = false;
    bool m_inputLocked = false;
};

}  // namespace dv
