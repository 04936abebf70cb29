#pragma once

#include "engine/agent/Agent.h"
#include "engine/core/Hash.h"
#include "engine/core/Timer.h"

namespace dvfw {

// A countdown agent: its timer runs only while the agent is enabled and initialised, and its
// callback receives the timer agent itself as data. Level key "time" sets the seconds left
// before the next firing; the period stays.
class TimerAgent : public dv::Agent {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("TimerAgent", dv::Agent::typeInfo);
    static constexpr uint32_t kKeyTime = dv::HashString("time");

    // data is not used: the callback is handed this agent.
    TimerAgent(dv::ContextPool& pool, dv::Real period, bool repeat, dv::Timer::Callback callback, void* data);

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    void Update(uint32_t ms) override { m_timer.Update(ms); }
    bool HandleAction(uint32_t key, uint32_t value) override;
    // A hook for derived timers; nothing here.
    void DoAction(uint32_t /*action*/) {}

    const dv::Timer& GetTimer() const { return m_timer; }

protected:
    void EnableImpl() override { m_timer.m_running = true; }
    void DisableImpl() override { m_timer.m_running = false; }

private:
    dv::Timer m_timer;
};

}  // namespace dvfw
