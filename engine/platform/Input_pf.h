#pragma once

#include "engine/input/TouchStateData.h"

#include <cstdint>
#include <memory>

namespace Tovarin {
namespace Kessa {
class CButtonHox;
class CTouchEventQueue;
}  // namespace Kessa
}  // namespace Tovarin

namespace dv {

// The platform half of the input: the tablet's touch queue and button module, and the touch
// record last handed to the screen.
class Input_pf {
public:
    Input_pf();
    ~Input_pf();
    Input_pf(const Input_pf&) = delete;
    Input_pf& operator=(const Input_pf&) = delete;

    // Lifecycle, called by the host application.
    void Suspend() {}
    // Throws away the records that piled up while suspended; a touch that was down and was
    // lifted meanwhile is released once, where it was last seen.
    void Resume();

    // Touches
    // Hands the queued records to the screen's touch list, oldest first. At most one change
    // between up and down is applied per frame; the records after it wait for the next frame.
    void ProcessTouchQueue();

protected:
    // The mask of buttons down now.
    uint32_t ReadButtonsDown() const;

private:
    std::unique_ptr<Tovarin::Kessa::CTouchEventQueue> m_pTouchQueue;
    std::unique_ptr<Tovarin::Kessa::CButtonHox>       m_pButtonHox;
    TouchStateData                                    m_touchData;
    uint32_t m_lastReleaseTime = 0;  // host frame time, ms
    bool     m_hasReleased = false;  // m_lastReleaseTime is a real release
};

}  // namespace dv
