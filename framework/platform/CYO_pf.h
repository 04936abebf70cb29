#pragma once

#include "framework/platform/CurriculumList.h"

namespace dvfw {

// The platform half of the word-list drill: the current player's word list (curriculum type 0).
class CYO_pf : public CurriculumList {
public:
    CYO_pf() : CurriculumList(kWordList) {}
    ~CYO_pf() override = default;
};

}  // namespace dvfw
