/*
 * Puts the game host on a hand-advanced kernel clock. The constructor sets manual time 0 before it
 * re-creates the host. Step advances the time and runs one host update.
 */
#include "tests/support/ManualHostClock.h"

#include "engine/core/GameHost.h"
#include "tablet/KernelHox.h"

namespace dvtest {

using Tovarin::Kessa::CKernelHox;

ManualHostClock::ManualHostClock()
{
    dv::GameHost::Destroy();
    CKernelHox::SetManualClock(true);
    CKernelHox::SetManualTime(0);
    dv::GameHost::Create();
}

ManualHostClock::~ManualHostClock()
{
    dv::GameHost::Destroy();
    CKernelHox::SetManualClock(false);
}

uint32_t ManualHostClock::Step(uint32_t ms)
{
    CKernelHox::AdvanceManualTime(ms);
    dv::GameHost::s_pGameHost->Update();
    return Now();
}

uint32_t ManualHostClock::StepTo(uint32_t ms)
{
    // A target at or before Now() returns Now() without an update, so time never goes backwards.
    return ms > Now() ? Step(ms - Now()) : Now();
}

uint32_t ManualHostClock::Now() const
{
    return dv::GameHost::FrameTime();
}

}  // namespace dvtest
