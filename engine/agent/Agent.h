#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"

#include <cstdint>

namespace dv {

struct ContextPool;

// The engine's game object: lives in a scene, is updated once a frame by the container that
// holds it, is switched on and off, and is configured by name-hashed attributes from level data.
// Two phases: construction, then Init/Deinit; EnableImpl and DisableImpl run only in between.
class Agent : public RTTIBase, public EventSource<Agent>, public NoCopy {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("Agent", RTTIBase::typeInfo);

    explicit Agent(ContextPool& pool);
    // Switches the agent off first; does not leave a container (containers drop an agent before
    // deleting it).
    ~Agent() override;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Life
    virtual void Init();
    virtual void Deinit();
    virtual void Update(uint32_t ms) = 0;
    virtual void Enable(bool enable);
    virtual void PrepareForUnload() {}
    // Once only: hands the agent to its parent, or else to its scene's agent engine, and tells
    // its listeners (event {0, 0}). The agent may be deleted by the time it returns.
    virtual void Destroy();

    // Identity
    virtual uint32_t GetName() const { return m_name; }
    virtual uint32_t GetIndex() const { return m_index; }
    virtual void SetIndex(uint32_t index) { m_index = index; }
    virtual bool IsInitialised() const { return m_initialised; }
    virtual bool IsEnabled() const { return m_enabled; }
    virtual bool IsValid() const { return m_valid; }

    // Ownership
    virtual void SetParent(Agent* parent) { m_pParent = parent; }
    virtual Agent* GetParent() const { return m_pParent; }
    // The scene's engines, as the agent was built with them.
    ContextPool& GetContextPool() const { return *m_pContextPool; }
    // Must not delete the child: its listeners hear of the destruction afterwards.
    virtual void OnChildDestroyed(Agent* /*child*/) {}

    // Attributes: true when the key was handled here.
    virtual bool HandleAction(uint32_t key, uint32_t value);

protected:
    virtual void EnableImpl() {}
    virtual void DisableImpl() {}

    ContextPool* m_pContextPool;
    uint32_t     m_name = 0;
    uint32_t     m_index = UINT32_MAX;
    int32_t      m_run = -1;  // the "run" attribute, stored by Entity
    bool         m_enabled = true;
    bool         m_initialised = false;
    bool         m_valid = true;
    Agent*       m_pParent = nullptr;

private:
    void NotifyDestroyed(const std::list<Listener*>& listeners);
};

// Attribute keys every agent handles.
constexpr uint32_t kAttributeId = HashString("id");
constexpr uint32_t kAttributeIndex = HashString("index");
constexpr uint32_t kAttributeEnable = HashString("enable");
constexpr uint32_t kAttributeRun = HashString("run");

}  // namespace dv
