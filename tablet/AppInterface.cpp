#include "tablet/AppInterface.h"

#include <atomic>

namespace {
std::atomic<uint32_t> s_allocOverideCalls{0};
}  // namespace

void AllocOverideEnable() { ++s_allocOverideCalls; }

uint32_t GetAllocOverideEnableCount() { return s_allocOverideCalls; }
