#pragma once

#include <cstdint>
#include <string>

namespace dvfw {

// The running title's package meta information, as the tablet reads it from the title folder.
struct PackageInfo {
    bool        valid = false;  // the file was read and names a package
    uint32_t    productId = 0;
    std::string partNumber;
    std::string packageVersion;

    static PackageInfo ReadCurrentTitle();
};

}  // namespace dvfw
