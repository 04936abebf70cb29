/*
 * Shared support for the fuzz harnesses. LLVMFuzzerInitialize either writes the harness's seeds
 * and exits, or adds a -max_len flag sized from the seeds before libFuzzer reads its own flags.
 * Tablet and UseDisplay build their surroundings once per process and reuse them, and the file
 * writers lay out each input on disk. Input walks a fuzz input with one forward cursor, so Byte,
 * Word, Part and Rest must be called in the order the seeds were built with Part.
 */
#include "tests/fuzz/FuzzHarness.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/PathRegistry.h"
#include "formats/TexFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dvfuzz {

namespace {

// libFuzzer ignores flags that start with "--", so this one is the harness's own.
constexpr const char kSeedFlag[] = "--write-seeds=";

int WriteSeeds(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // MakeSeeds is weak, so a harness that does not define it leaves it null; the folder is still
    // made but stays empty.
    if (MakeSeeds == nullptr)
        return 0;
    for (const Seed& seed : MakeSeeds()) {
        std::ofstream out(folder + "/" + seed.name, std::ios::binary);
        out << seed.bytes;
        // Checked after writing, so a failed open or a failed write both stop the run with status
        // 1.
        if (!out) {
            std::fprintf(stderr, "cannot write seed %s into %s\n", seed.name.c_str(),
                         folder.c_str());
            return 1;
        }
    }
    return 0;
}

// libFuzzer's own guess of the longest input is the longest seed, or 4096 bytes: inputs could
// never outgrow a long seed. Unless the command line says otherwise, they may grow to four times
// the longest seed.
size_t MaxInputLength()
{
    size_t longest = 0;
    if (MakeSeeds != nullptr) {
        for (const Seed& seed : MakeSeeds())
            longest = std::max(longest, seed.bytes.size());
    }
    // For example, a longest seed of 2,000 bytes gives max(4096, 8000) = 8,000, and seeds of 500
    // bytes give the 4,096 floor.
    return std::max<size_t>(4096, 4 * longest);
}

void AddMaxInputLength(int* argc, char*** argv)
{
    constexpr const char kFlag[] = "-max_len=";
    for (int i = 1; i < *argc; ++i) {
        // A -max_len given on the command line wins, and nothing is added.
        if (std::strncmp((*argv)[i], kFlag, sizeof(kFlag) - 1) == 0)
            return;
    }
    // These are static because libFuzzer reads the argv handed back after this function returns,
    // so the strings and the array must outlive the call.
    static std::string s_flag = kFlag + std::to_string(MaxInputLength());
    static std::vector<char*> s_arguments;
    s_arguments.assign(*argv, *argv + *argc);
    s_arguments.push_back(&s_flag[0]);
    // The trailing null keeps argv terminated like main's; argc counts the added flag but not the
    // null.
    s_arguments.push_back(nullptr);
    *argv = s_arguments.data();
    ++*argc;
}

}  // namespace

const dvtest::TempTablet& Tablet()
{
    static const dvtest::TempTablet s_tablet;
    // A harness may destroy the registry (the download manager harness does this for every input);
    // it is remade here over the same tablet.
    if (dv::PathRegistry::sm_pInstance == nullptr)
        dv::PathRegistry::Create();
    return s_tablet;
}

void UseDisplay()
{
    // Made once and never destroyed: the driver's exit-time teardown is not what is fuzzed.
    static dvtest::GLContext* s_pDisplay = [] {
        auto* display = new dvtest::GLContext();
        display->ResetState();
        return display;
    }();
    s_pDisplay->Config().MakeCurrent();
}

QuietDebugOutput::QuietDebugOutput() { Tovarin::Kessa::CDebugHox::StartCapture(); }
QuietDebugOutput::~QuietDebugOutput() { Tovarin::Kessa::CDebugHox::StopCapture(); }

std::string WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    // Errors are ignored, so a write that fails shows up only as a missing or short file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

void WriteBackedUpFiles(const std::string& path, uint8_t flags, const std::string& main, const std::string& twin)
{
    // Both files are removed first, so a flag bit that is clear leaves no file behind from an
    // earlier input.
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    if (flags & 1)
        WriteFile(path, main);
    if (flags & 2)
        WriteFile(path + ".bak", twin);
}

std::string WriteTitleFile(const std::string& name, const std::string& bytes)
{
    return WriteFile(Tablet().TitlePath() + "/" + name, bytes);
}

uint8_t Input::Byte()
{
    if (m_read >= m_size)
        return 0;
    return m_pData[m_read++];
}

uint32_t Input::Word()
{
    uint8_t bytes[4] = {};
    for (uint8_t& b : bytes)
        b = Byte();
    return dv::ReadLE32(bytes);
}

std::string Input::Part()
{
    // The length is clamped to what is left: a word of 1,000 with 10 bytes remaining gives a
    // 10-byte part and ends the input.
    const size_t length = std::min<size_t>(Word(), m_size - m_read);
    std::string part(reinterpret_cast<const char*>(m_pData + m_read), length);
    m_read += length;
    return part;
}

std::string Input::Rest()
{
    std::string rest(reinterpret_cast<const char*>(m_pData + m_read), m_size - m_read);
    m_read = m_size;
    return rest;
}

std::string Part(const std::string& bytes)
{
    return dvfmt::Le32(static_cast<uint32_t>(bytes.size())) + bytes;
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, dvfuzz::kSeedFlag, sizeof(dvfuzz::kSeedFlag) - 1) == 0)
            std::exit(dvfuzz::WriteSeeds(arg + sizeof(dvfuzz::kSeedFlag) - 1));
    }
    // libFuzzer reads its flags after this returns.
    dvfuzz::AddMaxInputLength(argc, argv);
    return 0;
}
