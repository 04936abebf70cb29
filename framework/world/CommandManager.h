#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <deque>

namespace dvfw {

// A first-in, first-out queue of numeric commands, run one per update by a derived class's
// HandleCommand.
class CommandManager : public dv::NoCopy {
public:
    CommandManager() = default;
    // Commands not yet run are dropped unhandled.
    ~CommandManager() override = default;

    // Runs the oldest command, if any; the elapsed time is not used.
    virtual void Update(uint32_t ms);
    // Queues the command at the tail.
    virtual void Run(uint32_t command) { m_commands.push_back(command); }
    // True when the command was handled; the base handles none.
    virtual bool HandleCommand(uint32_t /*command*/) { return false; }

    uint32_t GetNumPending() const { return static_cast<uint32_t>(m_commands.size()); }

private:
    std::deque<uint32_t> m_commands;
};

}  // namespace dvfw
