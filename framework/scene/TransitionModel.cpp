#include "framework/scene/TransitionModel.h"

#include "engine/core/AutomationPrintf.h"

namespace dvfw {

std::unique_ptr<TransitionModel> TransitionModel::Load(const std::string& path)
{
    // There is no model renderer to draw it with, so the transition fades instead.
    dv::AutomationPrintf("ScreenTransition: no model renderer, \"%s\" not loaded; fades only\n", path.c_str());
    return nullptr;
}

}  // namespace dvfw
