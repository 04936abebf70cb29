#pragma once

#include "framework/platform/CurriculumList.h"

namespace dvfw {

// The platform half of the math-facts walk: the current player's math-facts list (curriculum
// type 2). Construction reports on the debug output whether the list is there.
class MathFactsCYO_pf : public CurriculumList {
public:
    MathFactsCYO_pf();
    ~MathFactsCYO_pf() override = default;
};

}  // namespace dvfw
