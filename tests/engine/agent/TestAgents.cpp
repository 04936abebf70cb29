/*
 * Implements the agent test helpers. AgentLog keeps every line and hands out only the new ones;
 * LoggedAgent logs its updates, enables, disables, lost children and deletion; AgentEventLog logs
 * each heard event; HitSquare hit-tests a square.
 */
#include "tests/engine/agent/TestAgents.h"

#include <algorithm>

namespace dvtest {

int AgentLog::Count(const std::string& line) const
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> AgentLog::Take()
{
    // lines is never cleared, so Count still sees the whole history after a Take.
    std::vector<std::string> taken(lines.begin() + static_cast<std::ptrdiff_t>(m_taken), lines.end());
    m_taken = lines.size();
    return taken;
}

LoggedAgent::LoggedAgent(dv::ContextPool& pool, AgentLog& log, std::string name)
    : Entity(pool), m_log(log), m_name(std::move(name))
{
}

LoggedAgent::~LoggedAgent()
{
    m_log.lines.push_back(m_name + " deleted");
}

void LoggedAgent::Update(uint32_t)
{
    m_log.lines.push_back(m_name + " update");
    // The script runs after the log line, and only if one is set.
    if (onUpdate)
        onUpdate(*this);
}

void LoggedAgent::OnChildDestroyed(dv::Agent* child)
{
    // The cast requires every child of a LoggedAgent to be a LoggedAgent itself.
    m_log.lines.push_back(m_name + " lost " + static_cast<LoggedAgent*>(child)->Name());
}

void LoggedAgent::EnableImpl()
{
    m_log.lines.push_back(m_name + " enable");
    Entity::EnableImpl();
}

void LoggedAgent::DisableImpl()
{
    m_log.lines.push_back(m_name + " disable");
    Entity::DisableImpl();
}

void AgentEventLog::OnEventOccurred(dv::Agent* source, const dv::EventData* data)
{
    m_log.lines.push_back(m_name + " heard " + std::to_string(data->type) + (source->IsValid() ? " valid" : " invalid"));
}

bool HitSquare::HitTest(const dv::Vector2& point) const
{
    const int x = point.x.ToInt();
    const int y = point.y.ToInt();
    // The test is half-open: with x0 = 0 and size 4, x = 3 hits and x = 4 misses.
    return x >= m_x0 && x < m_x0 + m_size && y >= m_y0 && y < m_y0 + m_size;
}

}  // namespace dvtest
