/*
 * Looks up a tablet button bit by name with a case-insensitive linear search over a fixed
 * eleven-entry table, returning 0 for an unknown name.
 */
#include "host/ButtonNames.h"

#include "tablet/ButtonHox.h"

#include <strings.h>

namespace host {

using namespace Tovarin::Kessa;

// "Home" names the menu button and "L"/"R" the shoulders.
const ButtonName kButtonNames[11] = {
    {"Up", kButtonUp},    {"Down", kButtonDown}, {"Left", kButtonLeft},
    {"Right", kButtonRight}, {"A", kButtonA},    {"B", kButtonB},
    {"L", kButtonLeftShoulder}, {"R", kButtonRightShoulder}, {"Home", kButtonMenu},
    {"Hint", kButtonHint}, {"Pause", kButtonPause},
};

uint32_t ButtonByName(const char* name)
{
    for (const ButtonName& button : kButtonNames) {
        if (strcasecmp(button.name, name) == 0)
            return button.bit;
    }
    return 0;
}

}  // namespace host
