#pragma once

#include <cstdint>

namespace dv {

// djb2 over unsigned bytes, wrapped to 32 bits: the ids that files and code compare names by.
// constexpr so that type records and tables are filled before any static initialiser runs.
constexpr uint32_t kHashStart = 5381;

constexpr uint32_t HashAppend(unsigned long h, char c)
{
    return static_cast<uint32_t>(h) * 33u + static_cast<unsigned char>(c);
}

constexpr uint32_t HashAppend(unsigned long h, const char* s)
{
    uint32_t hash = static_cast<uint32_t>(h);
    for (; s != nullptr && *s != '\0'; ++s)
        hash = HashAppend(hash, *s);
    return hash;
}

constexpr uint32_t HashString(const char* s) { return HashAppend(kHashStart, s); }

constexpr uint32_t HashBufferAppend(unsigned long h, const unsigned char* data, unsigned long length)
{
    uint32_t hash = static_cast<uint32_t>(h);
    for (unsigned long i = 0; i < length; ++i)
        hash = hash * 33u + data[i];
    return hash;
}

constexpr uint32_t HashBuffer(const unsigned char* data, unsigned long length)
{
    return HashBufferAppend(kHashStart, data, length);
}

}  // namespace dv
