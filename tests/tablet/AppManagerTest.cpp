/*
 * Checks that the app manager singleton records each push with its own copy of the arguments,
 * counts pops, and that Reset clears both.
 */
#include "tablet/AppManager.h"

#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

TEST(AppManager, KeepsPopsAndCopiesOfWhatPushesLend)
{
    dvtest::TempTablet tablet;
    CAppManager* manager = CAppManager::Instance();
    ASSERT_EQ(manager, CAppManager::Instance());
    {
        std::string arguments = "tutorialId=12";
        manager->PushApp("/apps/Tutorial", &arguments);
        // Changing the caller's string after PushApp returns shows the manager kept its own copy.
        arguments = "overwritten once the call returned";
    }
    manager->PushApp("/apps/Other", nullptr);
    manager->PopApp();
    manager->PopApp();

    const std::vector<CAppManager::PushRequest> pushes = manager->GetPushRequests();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].path, "/apps/Tutorial");
    EXPECT_EQ(pushes[0].arguments, "tutorialId=12");
    EXPECT_EQ(pushes[1].path, "/apps/Other");
    // A null arguments pointer is recorded as an empty string.
    EXPECT_EQ(pushes[1].arguments, "");
    EXPECT_EQ(manager->GetPopCount(), 2u);

    manager->Reset();
    EXPECT_EQ(manager->GetPopCount(), 0u);
    EXPECT_TRUE(manager->GetPushRequests().empty());
}
