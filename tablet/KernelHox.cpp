/*
 * Provides a millisecond clock, either real or a shared manual counter, and thin wrappers over the
 * POSIX mutex calls. The mode flag and the counter are atomics, so a test may move the clock from
 * another thread.
 */
#include "tablet/KernelHox.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Tovarin {
namespace Kessa {

namespace {

std::atomic<bool> s_manual{false};
std::atomic<uint32_t> s_manualTime{0};

uint32_t RealMilliseconds()
{
    using namespace std::chrono;
    // The origin is fixed at the first reading, so that call answers 0; the 32-bit count wraps
    // after about 49.7 days.
    static const steady_clock::time_point s_origin = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - s_origin).count());
}

}  // namespace

uint32_t CKernelHox::GetElapsedTimeAsMSecs() const
{
    // Time does not carry over between modes: manual mode reads whatever was last set or advanced.
    return s_manual ? s_manualTime.load() : RealMilliseconds();
}

void CKernelHox::TaskSleep(uint32_t msecs) const
{
    if (s_manual) {
        s_manualTime += msecs;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
}

// Each wrapper returns the pthread call's result: 0 on success, an error number otherwise.
int CKernelHox::InitMutexAttributeObject(tMutexAttr& attr) const { return pthread_mutexattr_init(&attr); }
int CKernelHox::InitMutex(tMutex& mutex, tMutexAttr& attr) const { return pthread_mutex_init(&mutex, &attr); }
int CKernelHox::DeInitMutex(tMutex& mutex) const { return pthread_mutex_destroy(&mutex); }
int CKernelHox::LockMutex(tMutex& mutex) const { return pthread_mutex_lock(&mutex); }
int CKernelHox::UnlockMutex(tMutex& mutex) const { return pthread_mutex_unlock(&mutex); }

void CKernelHox::SetManualClock(bool manual) { s_manual = manual; }
bool CKernelHox::IsManualClock() { return s_manual; }
void CKernelHox::SetManualTime(uint32_t msecs) { s_manualTime = msecs; }
void CKernelHox::AdvanceManualTime(uint32_t msecs) { s_manualTime += msecs; }

}  // namespace Kessa
}  // namespace Tovarin
