#pragma once

#include <glibmm/ustring.h>

#include <cstdint>

// The tablet's small utilities: file existence and which kind of device this is.
class BaseUtils {
public:
    static BaseUtils* Instance();

    // Queries
    // True when a file or a folder exists at path.
    bool FileExists(const Glib::ustring& path) const;
    int32_t GetPlatformType() const;

    // Control for tests and the host
    static constexpr int32_t kDefaultPlatformType = 1;
    static void SetPlatformType(int32_t type);
};
