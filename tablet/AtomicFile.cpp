/*
 * Replaces files atomically through a temporary file. fopenAtomic creates that file beside the
 * target, wraps its descriptor in a cookie stream and keeps the AtomicStream in s_streams, keyed
 * by the FILE*. fcloseAtomic takes that entry back, then flushes, syncs, closes and renames. The
 * cookie callbacks do the descriptor I/O, and StreamWrite also enforces the byte limit armed by
 * AtomicFileFailNextWrite. One mutex guards the map and the fault flags, and each open consumes a
 * fault flag once.
 */
#include "tablet/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr mode_t kFileMode = 0644;
constexpr unsigned long kNoLimit = ULONG_MAX;

// One open atomic stream: the temporary file behind it and the target it will replace.
struct AtomicStream {
    int           fd = -1;
    std::string   tempPath;
    std::string   targetPath;
    unsigned long bytesLeft = kNoLimit;  // injected fault: writes fail once this runs out
};

std::mutex s_lock;
std::map<FILE*, std::unique_ptr<AtomicStream>> s_streams;
bool s_failNextOpen = false;
bool s_failNextWrite = false;
unsigned long s_bytesAccepted = 0;

// Retries on EINTR. When a partial write is followed by an error or a zero return it reports the
// partial count, and it returns -1 only when nothing was written.
ssize_t WriteAll(int fd, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// A short count marks the stream in error, so fcloseAtomic will not commit it.
ssize_t StreamWrite(void* cookie, const char* bytes, size_t size)
{
    AtomicStream& stream = *static_cast<AtomicStream*>(cookie);
    if (stream.bytesLeft == kNoLimit)
        return WriteAll(stream.fd, bytes, size);
    // Example: with 5 bytes left, a write of 8 writes 5, leaves 0 and returns 5 with ENOSPC. The
    // next write accepts 0 bytes and returns -1.
    const size_t accepted = size < stream.bytesLeft ? size : stream.bytesLeft;
    const ssize_t written = accepted > 0 ? WriteAll(stream.fd, bytes, accepted) : 0;
    if (written > 0)
        stream.bytesLeft -= static_cast<unsigned long>(written);
    if (written == static_cast<ssize_t>(size))
        return written;
    errno = ENOSPC;
    return written > 0 ? written : -1;
}

ssize_t StreamRead(void* cookie, char* bytes, size_t size)
{
    return ::read(static_cast<AtomicStream*>(cookie)->fd, bytes, size);
}

int StreamSeek(void* cookie, off64_t* offset, int whence)
{
    // Hands the new position back through offset, as the fopencookie seek callback requires.
    const off64_t at = ::lseek64(static_cast<AtomicStream*>(cookie)->fd, *offset, whence);
    if (at < 0)
        return -1;
    *offset = at;
    return 0;
}

int StreamClose(void* cookie)
{
    AtomicStream& stream = *static_cast<AtomicStream*>(cookie);
    const int result = ::close(stream.fd);
    // Clears fd so the stream no longer names a closed descriptor. fclose reaches this function
    // through the cookie.
    stream.fd = -1;
    return result;
}

// Only the first letter is checked, so "r" and "a" modes are refused.
bool IsWriteMode(const char* mode) { return mode != nullptr && mode[0] == 'w'; }

// After a rename the folder entry itself must reach the disk for the new file to survive.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Examples: "/d/f" syncs "/d", "/f" syncs "/", and "f" syncs the working folder. Failures are
    // ignored because the rename has already happened.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::unique_ptr<AtomicStream> TakeStream(FILE* file)
{
    std::lock_guard<std::mutex> guard(s_lock);
    auto found = s_streams.find(file);
    if (found == s_streams.end())
        return nullptr;
    // The entry leaves the map under the lock, so a FILE* is committed at most once. The returned
    // owner keeps the cookie alive until fclose has used it.
    std::unique_ptr<AtomicStream> stream = std::move(found->second);
    s_streams.erase(found);
    return stream;
}

}  // namespace

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (path == nullptr || path[0] == '\0' || !IsWriteMode(mode)) {
        errno = EINVAL;
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(s_lock);
    if (s_failNextOpen) {
        s_failNextOpen = false;
        errno = EACCES;
        return nullptr;
    }

    auto stream = std::make_unique<AtomicStream>();
    stream->targetPath = path;
    // The temporary file sits in the target's own folder, so the later rename stays within one
    // file system. mkostemp replaces the six X's with a unique name.
    stream->tempPath = stream->targetPath + ".XXXXXX";
    stream->fd = ::mkostemp(stream->tempPath.data(), O_CLOEXEC);
    if (stream->fd < 0)
        return nullptr;
    // mkostemp creates the file readable only by its owner, so the mode is widened to kFileMode.
    if (::fchmod(stream->fd, kFileMode) != 0) {
        ::close(stream->fd);
        ::unlink(stream->tempPath.c_str());
        return nullptr;
    }
    // The armed write fault applies to this one stream and is disarmed here.
    if (s_failNextWrite) {
        s_failNextWrite = false;
        stream->bytesLeft = s_bytesAccepted;
    }

    const cookie_io_functions_t calls = {StreamRead, StreamWrite, StreamSeek, StreamClose};
    FILE* file = ::fopencookie(stream.get(), mode, calls);
    if (file == nullptr) {
        ::close(stream->fd);
        ::unlink(stream->tempPath.c_str());
        return nullptr;
    }
    // The unique_ptr moves but the AtomicStream does not, so the cookie pointer stays valid.
    s_streams.emplace(file, std::move(stream));
    return file;
}

int fcloseAtomic(FILE* file)
{
    if (file == nullptr)
        return EOF;
    // A stream not found in the map returns EOF without being closed.
    std::unique_ptr<AtomicStream> stream = TakeStream(file);
    if (!stream)
        return EOF;

    // Flush and sync before the rename: the target must never name a file whose bytes are not
    // yet on the disk.
    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
    ok = ok && ::fsync(stream->fd) == 0;
    // fclose comes first in the expression, so the stream and its descriptor are released even
    // after an earlier failure.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && ::rename(stream->tempPath.c_str(), stream->targetPath.c_str()) == 0;
    if (!ok) {
        // The caller reads errno for the reason: the cleanup must not overwrite it.
        const int error = errno;
        ::unlink(stream->tempPath.c_str());
        errno = error;
        return EOF;
    }
    // Runs only after a successful rename, and its outcome does not change the result.
    SyncFolderOf(stream->targetPath);
    return 0;
}

// Affects the next stream opened, not streams that are already open.
void AtomicFileFailNextWrite(unsigned long bytesAccepted)
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_failNextWrite = true;
    s_bytesAccepted = bytesAccepted;
}

void AtomicFileFailNextOpen()
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_failNextOpen = true;
}

// s_bytesAccepted keeps its value; it is only read while s_failNextWrite is set.
void AtomicFileClearFaults()
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_failNextOpen = false;
    s_failNextWrite = false;
}
