/*
 * Builds little-endian byte strings for fixture files: Le16 and Le32 return new bytes, the Put
 * functions overwrite at an offset and grow the string with zeros first, and Deflate packs bytes
 * into one zlib stream.
 */
#include "formats/ByteWriter.h"

#include <zlib.h>

namespace dvfmt {

std::string Le16(uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; }

std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }

void Put8(std::string& bytes, size_t at, uint8_t value)
{
    if (bytes.size() <= at)
        bytes.resize(at + 1, '\0');
    bytes[at] = char(value);
}

void Put16(std::string& bytes, size_t at, uint16_t value)
{
    Put8(bytes, at, uint8_t(value));
    Put8(bytes, at + 1, uint8_t(value >> 8));
}

void Put32(std::string& bytes, size_t at, uint32_t value)
{
    Put16(bytes, at, uint16_t(value));
    Put16(bytes, at + 2, uint16_t(value >> 16));
}

std::string Deflate(const std::string& bytes)
{
    // compressBound is the most compress2 can produce, so the buffer is always large enough; it is
    // then shrunk to the real packed size.
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::string();
    packed.resize(size);
    return packed;
}

}  // namespace dvfmt
