#include "engine/core/FileSystem.h"

#include <sys/stat.h>


namespace dv {

FILE* FileSystem::FileOpen(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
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
    return path != nullptr && stat(path, &info) == 0;
}

}  // namespace dv
