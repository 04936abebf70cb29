/*
 * Makes a uniquely named folder with mkdtemp, either under the system temporary directory or
 * relative to the working directory. It writes files and folders under it and removes the whole
 * tree when the object goes.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace dvtest {

TempDir::TempDir(TempPlace place)
{
    std::string pattern = "dvtest-XXXXXX";
    if (place == TempPlace::kSystemTemp)
        pattern = (fs::temp_directory_path() / pattern).string();
    // mkdtemp replaces the XXXXXX in place; when it fails, m_path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const fs::path path = fs::path(m_path) / name;
    // This overload of create_directories throws when the folders cannot be made.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string TempDir::MakeDir(const std::string& name) const
{
    const fs::path path = fs::path(m_path) / name;
    fs::create_directories(path);
    return path.string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace dvtest
