/*
 * Wraps the C library's buffered file calls for the engine. Write and append modes create files
 * through open with mode 0644 and then wrap the descriptor in a stream; all other modes go
 * straight to fopen. Also formats the modification time of the title's App.so.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/PathRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace dv {

namespace {

constexpr mode_t kCreatedFileMode = 0644;

// The open flags of a write or append mode of fopen, or -1 for a read mode.
int CreatingFlags(const char* mode)
{
    int flags = 0;
    switch (mode[0]) {
    case 'w': flags = O_CREAT | O_TRUNC; break;
    case 'a': flags = O_CREAT | O_APPEND; break;
    // Read modes, and an empty mode string, return -1 and are left to fopen.
    default: return -1;
    }
    // For example, "w+" gives O_CREAT | O_TRUNC | O_RDWR, and "ax" gives O_CREAT | O_APPEND |
    // O_WRONLY | O_EXCL.
    flags |= std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    if (std::strchr(mode, 'x') != nullptr)
        flags |= O_EXCL;
    if (std::strchr(mode, 'e') != nullptr)
        flags |= O_CLOEXEC;
    return flags;
}

}  // namespace

FILE* FileSystem::FileOpen(const std::string& path, const char* mode)
{
    if (mode == nullptr)
        return nullptr;
    // fopen would create files 0666; open them ourselves with the mode we want.
    const int flags = CreatingFlags(mode);
    if (flags < 0)
        return std::fopen(path.c_str(), mode);
    const int fd = open(path.c_str(), flags, kCreatedFileMode);
    if (fd < 0)
        return nullptr;
    // The stream takes the mode as given. When fdopen fails, the descriptor is closed here; when
    // it succeeds, closing the stream closes the descriptor.
    FILE* file = fdopen(fd, mode);
    if (file == nullptr)
        close(fd);
    return file;
}

int FileSystem::FileClose(FILE* file) { return std::fclose(file); }
unsigned FileSystem::FileRead(void* buffer, unsigned size, unsigned count, FILE* file)
{
    return static_cast<unsigned>(std::fread(buffer, size, count, file));
}
unsigned FileSystem::FileWrite(void* buffer, unsigned size, unsigned count, FILE* file)
{
    return static_cast<unsigned>(std::fwrite(buffer, size, count, file));
}
int FileSystem::FileError(FILE* file) { return std::ferror(file); }
long FileSystem::FileTell(FILE* file) { return std::ftell(file); }
int FileSystem::FileSeek(FILE* file, long offset, int whence) { return std::fseek(file, offset, whence); }
void FileSystem::FileRewind(FILE* file) { std::rewind(file); }

bool FileSystem::FileExists(const char* path)
{
    struct stat info;
    // A null path is absent. stat follows links, so a link whose target is gone counts as absent.
    return path != nullptr && stat(path, &info) == 0;
}

void FileSystem::GetBuildTimestamp(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    // Emptied first, so every early return leaves empty text.
    buffer[0] = '\0';
    if (PathRegistry::sm_pInstance == nullptr)
        return;

    const std::string path = PathRegistry::sm_pInstance->GetAppPath() + "/App.so";
    struct stat info;
    struct tm local;
    // A failed stat or time conversion leaves the empty text.
    if (stat(path.c_str(), &info) != 0 || localtime_r(&info.st_mtime, &local) == nullptr)
        return;
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // snprintf cuts the text to size - 1 bytes plus its zero. The day is not zero-padded; the time
    // fields are. tm_year counts from 1900.
    std::snprintf(buffer, static_cast<size_t>(size), "%s %d %d %02d:%02d:%02d", kMonths[local.tm_mon],
                  local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace dv
