#pragma once

#include <boost/shared_ptr.hpp>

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
};

// Lets the application's allocations go through the tablet's own allocator. The stand-in counts
// the calls, so that tests can see an application asked for it.
void AllocOverideEnable();
unsigned GetAllocOverideEnableCount();

// The one entry point of an application library: the manager finds it by name and owns what it
// returns. The shape is the tablet's, C++ result and all, hence the silenced clang warning.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* arguments);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
