/*
 * Writes a byte string to a file after creating its parent folders. WriteFile drops the success
 * flag that WriteFileChecked returns and hands back the path instead.
 */
#include "formats/Files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace dvfmt {

std::string WriteFile(const std::string& path, const std::string& bytes)
{
    WriteFileChecked(path, bytes);
    return path;
}

bool WriteFileChecked(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    // Passing an error code keeps create_directories from throwing. The file is still opened after
    // a folder failure.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // True only when the folders were made and the stream stayed good through the write and close.
    return !error && out.good();
}

}  // namespace dvfmt
