#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDDVFILE.h"

#include <cstring>

namespace dv {

BackupFile::BackupFile(const std::string& path, unsigned long size, void* data)
    : m_pData(data), m_pCache(new char[size]), m_size(size), m_path(path)
{
}

BackupFile::~BackupFile() { delete[] m_pCache; }

bool BackupFile::IsCacheDirty() const
{
    return !m_cacheFilled || std::memcmp(m_pCache, m_pData, m_size) != 0;
}

void BackupFile::CacheData()
{
    std::memcpy(m_pCache, m_pData, m_size);
    m_cacheFilled = true;
}

bool BackupFile::Read()
{
    m_readOk = 0;
    m_backupReadOk = 0;
    if (ReadIntoCache(m_path)) {
        m_readOk = 1;
        std::memcpy(m_pData, m_pCache, m_size);
        WriteBackupFile();
        return true;
    }
    if (ReadIntoCache(BackupPath())) {
        m_backupReadOk = 1;
        std::memcpy(m_pData, m_pCache, m_size);
        WriteFile();
    }
    return m_backupReadOk != 0;
}

bool BackupFile::Write()
{
    // An unchanged blob is already on disk: the cache holds what was last read from there.
    if (!IsCacheDirty())
        return true;
    m_writeOk = 0;
    m_backupWritten = 0;
    m_readOk = 0;
    // The main file's previous content becomes the twin before the main file is replaced.
    if (ReadIntoCache(m_path)) {
        m_readOk = 1;
        WriteBackupFile();
    }
    WriteFile();
    return m_writeOk != 0;
}

void BackupFile::WriteBackupFile()
{
    m_backupWritten = 0;
    SCOPEDDVFILE file(OpenFileForReadWrite(BackupPath(), "wb"));
    if (file.Get() == nullptr)
        return;
    const unsigned written = FileSystem::FileWrite(m_pCache, 1, static_cast<unsigned>(m_size), file.Get());
    const bool closed = file.Close() == 0;
    m_backupWritten = written == m_size && closed;
}

void BackupFile::WriteFile()
{
    m_writeOk = 0;
    FILE* file = AtomicOpen(m_path, "wb");
    if (file == nullptr)
        return;
    // Closed either way: a stream whose write failed is discarded, not committed, so the main
    // file keeps its previous content.
    const bool written = DoWrite(file, m_pData, m_size);
    const bool committed = AtomicClose(file);
    m_writeOk = written && committed;
}

bool BackupFile::ReadIntoCache(const std::string& path)
{
    const SCOPEDDVFILE file(OpenFileForReadWrite(path, "rb"));
    if (file.Get() == nullptr)
        return false;
    const bool measured = FileSystem::FileSeek(file.Get(), 0, SEEK_END) == 0;
    const long length = measured ? FileSystem::FileTell(file.Get()) : -1;
    if (length < 0 || static_cast<unsigned long>(length) != m_size)
        return false;
    FileSystem::FileRewind(file.Get());
    m_cacheFilled = FileSystem::FileRead(m_pCache, 1, static_cast<unsigned>(m_size), file.Get()) == m_size;
    return m_cacheFilled;
}

}  // namespace dv
