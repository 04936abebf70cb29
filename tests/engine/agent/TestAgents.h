#pragma once

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Entity.h"
#include "engine/graphics/Animation.h"

#include <functional>
#include <string>
#include <vector>

namespace dvtest {

// A scene's agent side: an agent engine reached through a context pool, as agents find it.
struct AgentWorld {
    AgentWorld() = default;
    AgentWorld(const AgentWorld&) = delete;
    AgentWorld& operator=(const AgentWorld&) = delete;

    dv::AgentEngine  engine;
    dv::AgentContext context{&engine};
    dv::ContextPool  pool{1, nullptr, nullptr, nullptr, nullptr, &context};
};

// What agents did, one line each: "A update", "A enable", "A disable", "A deleted", "P lost A".
struct AgentLog {
    std::vector<std::string> lines;

    int Count(const std::string& line) const;
    int Deletions(const std::string& name) const { return Count(name + " deleted"); }
    // The lines since the last Take.
    std::vector<std::string> Take();

private:
    size_t m_taken = 0;
};

// An entity that logs its life into an AgentLog and runs a script in its Update.
class LoggedAgent : public dv::Entity {
public:
    LoggedAgent(dv::ContextPool& pool, AgentLog& log, std::string name);
    ~LoggedAgent() override;

    void Update(uint32_t ms) override;
    void SetPosition(const dv::Vector3& position) override { m_position = position; }
    dv::Vector3 GetPosition() const override { return m_position; }
    dv::Animation* GetAnimation() override { return m_pAnimation; }
    void OnChildDestroyed(dv::Agent* child) override;

    const std::string& Name() const { return m_name; }

    // Run at every Update after the log line.
    std::function<void(LoggedAgent&)> onUpdate;
    dv::Animation*                    m_pAnimation = nullptr;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    AgentLog&   m_log;
    std::string m_name;
    dv::Vector3 m_position;
};

// Logs "<name> heard <type> valid" (or "invalid") for every event an agent sends: reading the
// source's validity catches, under the address sanitizer, an event sent by a deleted agent.
class AgentEventLog : public dv::EventListener<dv::Agent> {
public:
    AgentEventLog(AgentLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnEventOccurred(dv::Agent* source, const dv::EventData* data) override;

private:
    AgentLog&   m_log;
    std::string m_name;
};

// A drawable that is hit inside its square [x0, x1) x [y0, y1).
class HitSquare : public dv::Animation {
public:
    HitSquare(int x0, int y0, int size) : m_x0(x0), m_y0(y0), m_size(size) {}
    void Update(uint32_t) override {}
    void Draw() override {}
    bool HitTest(const dv::Vector2& point) const override;

private:
    int m_x0;
    int m_y0;
    int m_size;
};

}  // namespace dvtest
