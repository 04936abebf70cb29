/*
 * Tests the command queue. Run queues a command, each Update takes the oldest one off and passes
 * it to HandleCommand, and a handler may queue further commands while it runs.
 */
#include "framework/world/CommandManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes every command it is handed; command 1 queues command 2 from inside the handler.
class NoteCommands : public dvfw::CommandManager {
public:
    bool HandleCommand(uint32_t command) override
    {
        handled.push_back(command);
        if (command == 1)
            Run(2);
        return true;
    }

    std::vector<uint32_t> handled;
};

TEST(CommandManager, RunsOneQueuedCommandPerUpdateOldestFirst)
{
    NoteCommands manager;
    manager.Run(5);
    manager.Run(9);
    manager.Update(16);
    manager.Update(16);
    // A third Update with an empty queue hands nothing on.
    manager.Update(16);
    EXPECT_EQ(manager.handled, (std::vector<uint32_t>{5, 9}));

    // Two Updates are enough to handle command 1 and the command 2 that its handler queues,
    // leaving nothing pending.
    manager.Run(1);
    manager.Update(0);
    manager.Update(0);
    EXPECT_EQ(manager.handled, (std::vector<uint32_t>{5, 9, 1, 2}));
    EXPECT_EQ(manager.GetNumPending(), 0u);
}

TEST(CommandManager, TheBaseHandlesNothingAndDropsWhatIsLeft)
{
    dvfw::CommandManager* manager = new dvfw::CommandManager();
    EXPECT_FALSE(manager->HandleCommand(3));
    manager->Run(3);
    manager->Run(4);
    manager->Update(16);
    // The update takes command 3 off the queue even though the base refused it, so only 4 is left
    // pending.
    EXPECT_EQ(manager->GetNumPending(), 1u);
    delete manager;
}

}  // namespace
