/*
 * Forwards the host's elapsed-time and sleep calls to a kernel service that is created with the
 * host and freed with it.
 */
#include "engine/platform/GameHost_pf.h"

#include "tablet/KernelHox.h"

namespace dv {

GameHost_pf::GameHost_pf() : m_pKernel(new Tovarin::Kessa::CKernelHox) {}

GameHost_pf::~GameHost_pf() = default;

uint32_t GameHost_pf::GetKernelMilliseconds() const { return m_pKernel->GetElapsedTimeAsMSecs(); }

void GameHost_pf::KernelSleep(uint32_t ms) const { m_pKernel->TaskSleep(ms); }

}  // namespace dv
