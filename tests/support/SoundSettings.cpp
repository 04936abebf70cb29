/*
 * Creates the settings registry and registers three unsigned sound settings by name in the
 * "1.Global" group, none of them with a change notifier.
 */
#include "tests/support/SoundSettings.h"

#include "engine/core/Settings.h"

namespace dvtest {

void RegisterSoundSettings()
{
    dv::Settings::Create();
    dv::Settings* settings = dv::Settings::s_pSettings;
    settings->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global", nullptr);
    settings->RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global", nullptr);
    settings->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global", nullptr);
}

}  // namespace dvtest
