/*
 * Keeps one process-wide button word and touch mode behind a single mutex. The host's static
 * setters all go through StoreButtons, which masks the word to kButtonAll and stamps each real
 * change with the kernel clock. The instance getters read the same state, so every CButtonHox
 * object sees the same buttons.
 */
#include "tablet/ButtonHox.h"

#include <mutex>

#include "tablet/KernelHox.h"

namespace Tovarin {
namespace Kessa {

namespace {

// The host may press buttons from its own thread.
std::mutex    s_lock;
tButtonState2 s_state = {0, 0};
tTouchMode    s_touchMode = kTouchModeNormal;

// Called with s_lock held. A call that leaves the word unchanged keeps the old changeTimeMs, so
// pressing a button that is already down does not move the time.
void StoreButtons(uint32_t down)
{
    down &= kButtonAll;
    if (down == s_state.buttonsDown)
        return;
    s_state.buttonsDown = down;
    s_state.changeTimeMs = CKernelHox().GetElapsedTimeAsMSecs();
}

}  // namespace

tButtonState2 CButtonHox::GetButtonState2() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return s_state;
}

void CButtonHox::SetTouchMode(tTouchMode mode)
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_touchMode = mode;
}

// Goes through GetLastTouchMode, which takes s_lock itself; locking here as well would lock the
// non-recursive mutex twice.
tTouchMode CButtonHox::GetTouchMode() const { return GetLastTouchMode(); }

void CButtonHox::SetButtons(uint32_t down)
{
    std::lock_guard<std::mutex> guard(s_lock);
    StoreButtons(down);
}

void CButtonHox::PressButtons(uint32_t mask)
{
    std::lock_guard<std::mutex> guard(s_lock);
    StoreButtons(s_state.buttonsDown | mask);
}

void CButtonHox::ReleaseButtons(uint32_t mask)
{
    std::lock_guard<std::mutex> guard(s_lock);
    StoreButtons(s_state.buttonsDown & ~mask);
}

uint32_t CButtonHox::GetButtons()
{
    std::lock_guard<std::mutex> guard(s_lock);
    return s_state.buttonsDown;
}

tTouchMode CButtonHox::GetLastTouchMode()
{
    std::lock_guard<std::mutex> guard(s_lock);
    return s_touchMode;
}

}  // namespace Kessa
}  // namespace Tovarin
