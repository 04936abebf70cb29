/*
 * Reads a boolean engine setting, answering false while no settings exist.
 */
#include "src/common/menus/MenuParts.h"

#include "engine/core/Settings.h"

namespace game {

bool SettingOn(const char* name)
{
    return dv::Settings::s_pSettings != nullptr && dv::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace game
