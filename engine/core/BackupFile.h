#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dv {

// A fixed-size blob kept in a file with a twin (the path plus ".bak"). The main file is
// replaced atomically and its previous content goes to the twin, so a damaged or missing main
// file is restored from the twin. A file is valid only when its length is exactly the blob size.
class BackupFile : public NoCopy {
public:
    // The blob stays the caller's; it must keep its size while this object lives.
    BackupFile(const std::string& path, unsigned long size, void* data);
    ~BackupFile() override;

    // Cache: the content last obtained from disk
    bool IsCacheDirty() const;
    void CacheData();

    // Files
    // Loads the blob from the main file, else from the twin (which then rebuilds the main file).
    // False leaves the blob unchanged.
    bool Read();
    // Stores the blob when it differs from the cache. True when it is on disk: written now, or
    // nothing needed writing.
    bool Write();
    void WriteBackupFile();
    void WriteFile();

    // Status of the latest Read or Write
    bool IsWriteOk() const { return m_writeOk != 0; }
    bool IsBackupWritten() const { return m_backupWritten != 0; }
    bool IsReadOk() const { return m_readOk != 0; }
    bool IsBackupReadOk() const { return m_backupReadOk != 0; }

    // Platform: the file calls, kept apart in the platform half
    static FILE* OpenFileForReadWrite(const std::string& path, const std::string& mode);
    static FILE* AtomicOpen(const std::string& path, const std::string& mode);
    // True when the new content replaced the file; a stream with a failed write is discarded.
    static bool AtomicClose(FILE* file);
    static bool DoWrite(FILE* file, void* data, unsigned long size);
    static int OpenFileAtomicWrite(const std::string& path);
    static void CloseFile(int fd);
    static void FlushContentsToDisk(int fd);

private:
    std::string BackupPath() const { return m_path + ".bak"; }
    // Fills the cache from path when that file is exactly size bytes long.
    bool ReadIntoCache(const std::string& path);

    void*         m_pData;
    char*         m_pCache;
    unsigned long m_size;
    std::string   m_path;
    uint8_t       m_writeOk = 0;
    uint8_t       m_backupWritten = 0;
    uint8_t       m_readOk = 0;
    uint8_t       m_backupReadOk = 0;
    bool          m_cacheFilled = false;  // a cache never filled, or spoiled by a short read, differs from any blob
};

}  // namespace dv
