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

// A harness defines libFuzzer's LLVMFuzzerTestOneInput and, when it has seeds, this: started with
// --write-seeds=DIR it writes them into DIR and exits (LLVMFuzzerInitialize, in FuzzHarness.cpp).
// A harness without it runs from an empty corpus.
__attribute__((weak)) std::vector<Seed> MakeSeeds();

// Keeps the loaders' debug lines, one per damaged file, off the fuzzer's output while it lives:
// printing them would cost more than the loading.
class QuietDebugOutput {
public:
    QuietDebugOutput();
    ~QuietDebugOutput();
    QuietDebugOutput(const QuietDebugOutput&) = delete;
    QuietDebugOutput& operator=(const QuietDebugOutput&) = delete;
};

// Surroundings, made on first use and kept for the whole run: a temporary tablet with the path
// registry over it, and the surfaceless display current on the calling thread.
const dvtest::TempTablet& Tablet();
void UseDisplay();

// Writes bytes to the path (folders on the way are made) and returns it; the second under the
// tablet's title folder.
std::string WriteFile(const std::string& path, const std::string& bytes);
std::string WriteTitleFile(const std::string& name, const std::string& bytes);
// A file kept with a ".bak" twin: removes both, then writes the main file when flags has bit 1
// and the twin when it has bit 2.
void WriteBackedUpFiles(const std::string& path, uint8_t flags, const std::string& main, const std::string& twin);

// Stops the run when a harness's expectation does not hold.
inline void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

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
