/*
 * Loads whole files into heap buffers. OpenRegularFile checks that the path is a regular file,
 * opens it, measures it by seeking to the end, and then rewinds. LoadFile reads that length in one
 * call, and GetFileSize keeps only the length. Each file opened here is closed by its scoped
 * wrapper when the function returns.
 */
#include "engine/core/Loader.h"

#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDDVFILE.h"

#include <sys/stat.h>

#include <new>

namespace dv {

namespace {

// Opens path for reading when it names a regular file, and measures it.
FILE* OpenRegularFile(const std::string& path, long& length)
{
    struct stat info;
    // stat rejects anything but a regular file, such as a folder, before it is opened.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    SCOPEDDVFILE file(FileSystem::FileOpen(path, "rb"));
    if (file.Get() == nullptr)
        return nullptr;
    if (FileSystem::FileSeek(file.Get(), 0, SEEK_END) != 0 || (length = FileSystem::FileTell(file.Get())) < 0)
        return nullptr;
    FileSystem::FileRewind(file.Get());
    // Release hands the open file to the caller's scoped wrapper instead of closing it here.
    return file.Release();
}

}  // namespace

char* Loader::LoadFile(const std::string& path, unsigned long* size)
{
    // Zeroed first, so every failure below reports size 0.
    if (size != nullptr)
        *size = 0;
    long length = 0;
    SCOPEDDVFILE file(OpenRegularFile(path, length));
    if (file.Get() == nullptr)
        return nullptr;

    // With nothrow, a failed allocation gives null instead of throwing, and it is reported as a
    // load that found nothing.
    char* buffer = new (std::nothrow) char[static_cast<size_t>(length)];
    if (buffer == nullptr)
        return nullptr;
    const unsigned read = FileSystem::FileRead(buffer, 1, static_cast<unsigned>(length), file.Get());
    if (read != static_cast<unsigned long>(length)) {
        // A partly filled buffer would be parsed as if whole: report and hand out nothing.
        std::fputs("Reading error\n", stderr);
        delete[] buffer;
        return nullptr;
    }
    if (size != nullptr)
        *size = static_cast<unsigned long>(length);
    return buffer;
}

void Loader::UnloadFile(void* buffer) { delete[] static_cast<char*>(buffer); }

long Loader::GetFileSize(const std::string& path)
{
    long length = -1;
    const SCOPEDDVFILE file(OpenRegularFile(path, length));
    return file.Get() != nullptr ? length : -1;
}

}  // namespace dv
