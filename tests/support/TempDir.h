#pragma once

#include <string>

namespace dvtest {

// Where a temporary folder is made.
enum class TempPlace {
    kSystemTemp,        // under the system's temporary directory, named by an absolute path
    kWorkingDirectory,  // in the working directory, named by a relative path (as a host may name its folders)
};

// A fresh folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(TempPlace place = TempPlace::kSystemTemp);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The folder stands for its path wherever a format writer wants a folder.
    operator const std::string&() const { return m_path; }
    // The path of name inside the folder (no file is made).
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes bytes to name (folders on the way are made) and returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string MakeDir(const std::string& name) const;

private:
    std::string m_path;
};

// The whole file, or an empty string when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace dvtest
