#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace dv {

// A fixed-size blob kept in a file with a twin (the path plus ".bak"). The main file is
// replaced atomically and its previous content goes to the twin, so a damaged or missing main
// file is restored from the twin. A file is valid when its length is exactly the blob size and
// the owner's content check, if any, accepts it; only valid content is ever read into the blob
// or copied to the twin, so a valid twin outlives any damage to the main file. A Read refreshes
// a valid twin only with content the owner's check accepted: without a check, a garbled main
// file of the right length is valid too, and a read of it must not destroy the one good copy
// (it still fills a twin that is missing or of the wrong length; a changed Write still moves the
// main file into the twin). A file that is passed over for its twin, and a file that cannot be
// written, is named in a debug line.
class BackupFile : public NoCopy {
public:
    // The owner's judgement of size bytes read from either file: true for a record it can use.
    using ContentCheck = std::function<bool(const void* content)>;

    // The blob stays the caller's; it must keep its size while this object lives. Without a
    // check, any content of the right length is valid.
    BackupFile(const std::string& path, unsigned long size, void* data,
               ContentCheck check = nullptr);
    ~BackupFile() override;

    // Cache: the valid content last obtained from disk
    bool IsCacheDirty() const;
    void CacheData();

    // Files
    // Loads the blob from the main file, else from the twin (which then rebuilds the main file).
    // False leaves the blob unchanged: neither file is valid.
    bool Read();
    // Stores the blob when it differs from the cache. True when it is on disk: written now, or
    // nothing needed writing. A main file that cannot be replaced leaves both files as they were.
    bool Write();
    void WriteBackupFile();
    void WriteFile();

    // Status of the latest Read or Write
    bool IsWriteOk() const { return m_writeOk != 0; }
    bool IsBackupWritten() const { return m_backupWritten != 0; }
    bool IsReadOk() const { return m_readOk != 0; }
    bool IsBackupReadOk() const { return m_backupReadOk != 0; }
    // Whether the main file or its twin is there, valid or not: when a Read fails, a file that
    // is there was damaged, and none is a blob never written.
    bool IsOnDisk() const { return IsOnDisk(m_path); }
    // The same for the blob kept at path.
    static bool IsOnDisk(const std::string& path);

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
    // What a read of one file into the cache found.
    enum class Found { kValid, kUnopened, kWrongLength, kShortRead, kRefused };

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    std::string BackupPath() const { return BackupPath(m_path); }
    // Fills the cache from path; the cache counts as filled only with valid content.
    Found ReadIntoCache(const std::string& path);
    // Whether path is a file of exactly the blob's size; the cache is not touched.
    bool HasBlobLength(const std::string& path) const;
    static const char* Describe(Found found);
    // Writes the blob into an open atomic stream and commits it.
    void CommitFile(FILE* stream);
    void ReportWriteFailure(const std::string& path, int error) const;

    void*         m_pData;
    char*         m_pCache;
    unsigned long m_size;
    std::string   m_path;
    ContentCheck m_check;
    uint8_t       m_writeOk = 0;
    uint8_t       m_backupWritten = 0;
    uint8_t       m_readOk = 0;
    uint8_t       m_backupReadOk = 0;
    bool m_cacheFilled =
        false;  // a cache never filled, or holding no valid content, differs from any blob
};

}  // namespace dv
