/*
 * Checks the kernel wrapper's clock, sleep and mutex calls. With the manual clock on, elapsed time
 * moves only through SetManualTime, AdvanceManualTime or TaskSleep; the real clock must advance by
 * at least the slept time.
 */
#include "tablet/KernelHox.h"

#include <gtest/gtest.h>

using Tovarin::Kessa::CKernelHox;

TEST(KernelHox, ManualClockMovesOnlyWhenAdvancedOrSlept)
{
    CKernelHox kernel;
    CKernelHox::SetManualClock(true);
    CKernelHox::SetManualTime(1000);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 1000u);
    CKernelHox::AdvanceManualTime(250);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 1250u);
    kernel.TaskSleep(50);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 1300u);
    // The manual clock is a static switch, so it is turned off here to keep later tests on the
    // real clock.
    CKernelHox::SetManualClock(false);
}

TEST(KernelHox, RealClockIsMonotonic)
{
    CKernelHox kernel;
    const uint32_t before = kernel.GetElapsedTimeAsMSecs();
    kernel.TaskSleep(2);
    EXPECT_GE(kernel.GetElapsedTimeAsMSecs(), before + 2);
}

TEST(KernelHox, MutexLocksAndUnlocks)
{
    CKernelHox kernel;
    Tovarin::Kessa::tMutexAttr attr;
    Tovarin::Kessa::tMutex mutex;
    ASSERT_EQ(kernel.InitMutexAttributeObject(attr), 0);
    ASSERT_EQ(kernel.InitMutex(mutex, attr), 0);
    EXPECT_EQ(kernel.LockMutex(mutex), 0);
    // A second lock attempt from the same thread must fail, which shows LockMutex really took the
    // lock.
    EXPECT_NE(pthread_mutex_trylock(&mutex), 0);
    EXPECT_EQ(kernel.UnlockMutex(mutex), 0);
    EXPECT_EQ(kernel.DeInitMutex(mutex), 0);
    pthread_mutexattr_destroy(&attr);
}
