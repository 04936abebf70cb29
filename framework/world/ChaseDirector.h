#pragma once

#include "framework/world/Director.h"

namespace dvfw {

// The plain director: it holds a camera and leaves it where it is.
class ChaseDirector : public Director {
public:
    ChaseDirector() = default;
    ~ChaseDirector() override = default;
};

}  // namespace dvfw
