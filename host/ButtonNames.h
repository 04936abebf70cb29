#pragma once

#include <cstdint>

namespace host {

// The tablet's buttons by the names that scripts, keys and help use.
struct ButtonName {
    const char* name;
    uint32_t    bit;
};
extern const ButtonName kButtonNames[11];

// The bit of a button name (any case); 0 for none.
uint32_t ButtonByName(const char* name);

}  // namespace host
