#pragma once

namespace dvtest {

// Registers the three sound levels that the sound layer reads by name, as the title does at
// start-up: group "1.Global", no notifiers. Creates the settings registry when there is none.
void RegisterSoundSettings();

}  // namespace dvtest
