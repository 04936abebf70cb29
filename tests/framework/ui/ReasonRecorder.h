#pragma once

#include "framework/scene/SceneManager.h"

#include <cstdint>
#include <vector>

namespace dvtest {

// A scene manager that only records the exit reasons scenes end with, installed as the
// instance for its lifetime.
class ReasonRecorder : public dvfw::SceneManager {
public:
    ReasonRecorder() { sm_pInstance = this; }
    void DoneScene(dvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
    std::vector<uint32_t> reasons;
};

}  // namespace dvtest
