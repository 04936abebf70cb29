#pragma once

#include "framework/world/BasicGroundMover.h"

namespace dvfw {

// Walks until it meets a wall or a ledge while standing, then turns back. It feels its way
// through the surface detector, which must hold a body hull; an edge hull makes it see ledges.
class WanderMoveHelper : public BasicGroundMover {
public:
    using BasicGroundMover::BasicGroundMover;

protected:
    // BasicGroundMover
    void ProcessData() override;
    void DerivedProcess() override;
    void ClearQueryData() override;
};

}  // namespace dvfw
