#include "framework/world/CommandManager.h"

namespace dvfw {

void CommandManager::Update(uint32_t /*ms*/)
{
    if (m_commands.empty())
        return;
    // Taken off first, so the handler may queue further commands.
    const uint32_t command = m_commands.front();
    m_commands.pop_front();
    HandleCommand(command);
}

}  // namespace dvfw
