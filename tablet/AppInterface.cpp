/*
 * Counts AllocOverideEnable calls in an atomic counter that GetAllocOverideEnableCount reads.
 */
#include "tablet/AppInterface.h"

#include <atomic>

namespace {
std::atomic<unsigned> s_allocOverideCalls{0};
}  // namespace

void AllocOverideEnable() { ++s_allocOverideCalls; }

unsigned GetAllocOverideEnableCount() { return s_allocOverideCalls; }
