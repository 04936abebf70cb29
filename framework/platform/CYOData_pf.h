#pragma once

#include "engine/core/NoCopy.h"
#include "framework/platform/TabletSystem.h"

namespace dvfw {

// The platform half of the curriculum counts: who plays decides whether a file is kept.
class CYOData_pf : public dv::NoCopy {
public:
    ~CYOData_pf() override = default;

protected:
    // Guests (players -1 and 3) keep no file.
    static bool IsGuestPlaying() { return TabletSystem::IsCurrentPlayerGuest(); }
};

}  // namespace dvfw
