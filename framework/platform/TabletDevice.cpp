/*
 * Passes the touch mode and platform type questions on to the tablet, making the tablet's button
 * object for each call.
 */
#include "framework/platform/TabletDevice.h"

#include "tablet/BaseUtils.h"
#include "tablet/ButtonHox.h"

namespace dvfw {

// SetTouchMode casts the enum straight to the tablet's type, so these values must stay equal to
// the tablet's.
static_assert(uint32_t(TabletDevice::eTouchNormal) == Tovarin::Kessa::kTouchModeNormal &&
                  uint32_t(TabletDevice::eTouchDrawing) == Tovarin::Kessa::kTouchModeDrawing,
              "the touch modes are the tablet's");

void TabletDevice::SetTouchMode(eTouchMode mode)
{
    Tovarin::Kessa::CButtonHox().SetTouchMode(static_cast<Tovarin::Kessa::tTouchMode>(mode));
}

int32_t TabletDevice::GetPlatformType()
{
    const BaseUtils* utils = BaseUtils::Instance();
    // Without a utilities instance, the tablet's default platform type is returned.
    return utils != nullptr ? utils->GetPlatformType() : BaseUtils::kDefaultPlatformType;
}

}  // namespace dvfw
