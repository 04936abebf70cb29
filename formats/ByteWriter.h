#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dvfmt {

// The one byte writer of every fixture writer and damaged file.

// Little-endian bytes, as every file format of the tablet stores its numbers.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);

// Little-endian writes over bytes already made, at a byte offset; past the end the bytes grow
// with zeros.
void Put8(std::string& bytes, size_t at, uint8_t value);
void Put16(std::string& bytes, size_t at, uint16_t value);
void Put32(std::string& bytes, size_t at, uint32_t value);

// One zlib stream of the bytes, as the tablet's tools pack them (empty if zlib fails).
std::string Deflate(const std::string& bytes);

}  // namespace dvfmt
