#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {
class TempTablet;
}

namespace dvfuzz {

// One file of a harness's seed corpus.
struct Seed {
    std::string name;
    std::string bytes;
};

// Each harness defines these two; FuzzHarness.cpp gives libFuzzer its entry points around them.
// A harness started with --write-seeds=DIR writes its seeds into DIR and exits.
std::vector<Seed> MakeSeeds();
void FuzzOne(const uint8_t* data, size_t size);

// Surroundings, made on first use and kept for the whole run: a temporary tablet with the path
// registry over it, and the surfaceless display current on the calling thread.
const dvtest::TempTablet& Tablet();
void UseDisplay();

// Writes bytes to name under the tablet's title folder and returns the full path.
std::string WriteTitleFile(const std::string& name, const std::string& bytes);

// Takes a fuzz input apart: leading numbers, then files that each start with their 32-bit
// little-endian length (the last one takes what is left). Past the end every read gives 0 or
// the empty text, so any input is a valid one.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_pData(data), m_size(size) {}

    uint8_t Byte();
    uint32_t Word();
    std::string Part();
    std::string Rest();

private:
    const uint8_t* m_pData;
    size_t m_size;
    size_t m_read = 0;
};

// The seed side of Input::Part: a file preceded by its length.
std::string Part(const std::string& bytes);

}  // namespace dvfuzz
