#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"
#include "tablet/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace dv {

namespace {

constexpr mode_t kFileMode = 0644;

// open(2) flags for an fopen mode that creates or writes; -1 for read modes.
int CreateFlags(const std::string& mode)
{
    const bool update = mode.find('+') != std::string::npos;
    const int access = update ? O_RDWR : O_WRONLY;
    if (mode[0] == 'w')
        return access | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (mode[0] == 'a')
        return access | O_CREAT | O_APPEND | O_CLOEXEC;
    return -1;
}

}  // namespace

// Files this creates get mode 0644 whatever fopen's default would be.
FILE* BackupFile::OpenFileForReadWrite(const std::string& path, const std::string& mode)
{
    const int flags = mode.empty() ? -1 : CreateFlags(mode);
    if (flags < 0)
        return FileSystem::FileOpen(path, mode.c_str());
    const int fd = ::open(path.c_str(), flags, kFileMode);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, mode.c_str());
    if (file == nullptr)
        ::close(fd);
    return file;
}

FILE* BackupFile::AtomicOpen(const std::string& path, const std::string& mode)
{
    return fopenAtomic(path.c_str(), mode.c_str());
}

bool BackupFile::AtomicClose(FILE* file) { return fcloseAtomic(file) == 0; }

bool BackupFile::DoWrite(FILE* file, void* data, unsigned long size)
{
    return FileSystem::FileWrite(data, 1, static_cast<unsigned>(size), file) == size;
}

int BackupFile::OpenFileAtomicWrite(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
}

void BackupFile::CloseFile(int fd) { ::close(fd); }

void BackupFile::FlushContentsToDisk(int fd) { ::fsync(fd); }

}  // namespace dv
