/*
 * Checks that the framework AppManager singleton passes a push, with its path and argument text
 * unchanged, and a pop to the tablet's CAppManager, which records push requests and counts pops.
 */
#include "framework/platform/AppManager.h"

#include "tablet/AppManager.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

TEST(AppManager, PassesPopsAndPushesWithTheirArgumentTextToTheTablet)
{
    dvtest::TempTablet tablet;
    dvfw::AppManager* manager = dvfw::AppManager::Instance();
    // Instance returns the same pointer on every call.
    ASSERT_EQ(manager, dvfw::AppManager::Instance());
    manager->PushApp("/apps/Tutorial", "tutorialId=T4&colour=red");
    manager->PopApp();

    const std::vector<CAppManager::PushRequest> pushes = CAppManager::Instance()->GetPushRequests();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].path, "/apps/Tutorial");
    EXPECT_EQ(pushes[0].arguments, "tutorialId=T4&colour=red");
    EXPECT_EQ(CAppManager::Instance()->GetPopCount(), 1u);
}
