#pragma once

#include <string>

namespace dv {

// Whole-file loads: one read into one heap buffer of exactly the file's size, owned by the caller.
class Loader {
public:
    // The buffer, or null (size 0) when the file cannot be opened, is not a regular file,
    // or cannot be read in full ("Reading error\n" on standard error).
    static char* LoadFile(const std::string& path, unsigned long* size);
    static void UnloadFile(void* buffer);
    // The size of a regular file; -1 when there is none.
    static long GetFileSize(const std::string& path);
};

}  // namespace dv
