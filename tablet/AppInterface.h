#pragma once

#include <cstdint>

// What the tablet's application manager drives: an application entered once, updated once a
// frame, suspended and resumed when the tablet pauses it, and left once. The manager obtains it
// from the library's CreateApp and releases it through the virtual destructor.
class CAppInterface {
public:
    CAppInterface() = default;
    virtual ~CAppInterface() = default;
    CAppInterface(const CAppInterface&) = delete;
    CAppInterface& operator=(const CAppInterface&) = delete;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() {}
    virtual void Resume() {}

private:
    // The manager's own bookkeeping; applications never touch it.
    [[maybe_unused]] uint32_t m_managerState = 0;
    [[maybe_unused]] void*    m_pManagerData = nullptr;
};

// Lets the application's allocations go through the tablet's own allocator. The stand-in counts
// the calls, so that tests can see an application asked for it.
void AllocOverideEnable();
uint32_t GetAllocOverideEnableCount();
