#pragma once

#include <cstdio>
#include <string>

namespace dv {

// Thin wrappers of the C library's buffered file calls: all engine file access goes through here.
class FileSystem {
public:
    // Files that a write or append mode creates get mode 0644 (less the umask).
    static FILE* FileOpen(const std::string& path, const char* mode);
    static int FileClose(FILE* file);
    static unsigned FileRead(void* buffer, unsigned size, unsigned count, FILE* file);
    static unsigned FileWrite(void* buffer, unsigned size, unsigned count, FILE* file);
    static int FileError(FILE* file);
    static long FileTell(FILE* file);
    static int FileSeek(FILE* file, long offset, int whence);
    static void FileRewind(FILE* file);

    // True when stat succeeds: folders count as existing.
    static bool FileExists(const char* path);
    static void DebugPrintOpenFiles() {}
    // The modification time of the title's "App.so" as "Mar 14 2010 14:03:09"; empty text when
    // there is no path registry or the file cannot be examined.
    static void GetBuildTimestamp(char* buffer, int size);
};

}  // namespace dv
