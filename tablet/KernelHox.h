#pragma once

#include <pthread.h>

#include <cstdint>

namespace Tovarin {
namespace Kessa {

typedef pthread_mutex_t tMutex;
typedef pthread_mutexattr_t tMutexAttr;

// The kernel service: a monotonic millisecond clock, task sleep and POSIX mutexes.
// Tests switch the clock to manual mode and advance it by hand; sleeping then advances the
// manual clock instead of blocking, so timing tests never wait.
class CKernelHox {
public:
    CKernelHox() = default;
    ~CKernelHox() = default;

    // Clock
    uint32_t GetElapsedTimeAsMSecs() const;
    void TaskSleep(uint32_t msecs) const;

    // Mutexes
    int InitMutexAttributeObject(tMutexAttr& attr) const;
    int InitMutex(tMutex& mutex, tMutexAttr& attr) const;
    int DeInitMutex(tMutex& mutex) const;
    int LockMutex(tMutex& mutex) const;
    int UnlockMutex(tMutex& mutex) const;

    // Test control: a process-wide clock that only moves when told to.
    static void SetManualClock(bool manual);
    static bool IsManualClock();
    static void SetManualTime(uint32_t msecs);
    static void AdvanceManualTime(uint32_t msecs);
};

}  // namespace Kessa
}  // namespace Tovarin
