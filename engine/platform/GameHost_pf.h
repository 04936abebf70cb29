#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <memory>

namespace Tovarin {
namespace Kessa {
class CKernelHox;
}  // namespace Kessa
}  // namespace Tovarin

namespace dv {

// The platform half of the host: owns the tablet's kernel service for the host's lifetime.
class GameHost_pf : public NoCopy {
public:
    GameHost_pf();
    ~GameHost_pf() override;

protected:
    // Kernel
    uint32_t GetKernelMilliseconds() const;
    void KernelSleep(uint32_t ms) const;

private:
    std::unique_ptr<Tovarin::Kessa::CKernelHox> m_pKernel;
};

}  // namespace dv
