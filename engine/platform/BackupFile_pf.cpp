/*
 * Maps the backup file's operations onto the tablet. Stream opens and writes go through
 * FileSystem, atomic opens and closes go through the tablet's atomic-file calls, and the
 * descriptor path uses POSIX open, close and fsync.
 */
#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"
#include "tablet/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace dv {

namespace {

constexpr mode_t kFileMode = 0644;

}  // namespace

FILE* BackupFile::OpenFileForReadWrite(const std::string& path, const std::string& mode)
{
    return FileSystem::FileOpen(path, mode.c_str());
}

FILE* BackupFile::AtomicOpen(const std::string& path, const std::string& mode)
{
    return fopenAtomic(path.c_str(), mode.c_str());
}

bool BackupFile::AtomicClose(FILE* file) { return fcloseAtomic(file) == 0; }

bool BackupFile::DoWrite(FILE* file, void* data, unsigned long size)
{
    // Succeeds only when every byte is written. The size is narrowed to unsigned for FileWrite.
    return FileSystem::FileWrite(data, 1, static_cast<unsigned>(size), file) == size;
}

int BackupFile::OpenFileAtomicWrite(const std::string& path)
{
    // An existing file is truncated and the descriptor is not kept across exec. A failure gives
    // -1, as open does.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
}

void BackupFile::CloseFile(int fd) { ::close(fd); }

void BackupFile::FlushContentsToDisk(int fd) { ::fsync(fd); }

}  // namespace dv
