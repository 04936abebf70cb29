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
// the owner's content check, if any, does not refuse it. The check grades what it reads by how
// well the content bears itself out; the better-graded copy is read (the main file on a tie), and
// no copy ever replaces a valid twin that is better graded than itself. A Read refreshes a valid
// twin only with content of the top grade: without a check, a garbled main file of the right
// length reads as valid, and a read of it must not destroy the one good copy (it still fills a
// twin that is not valid). A file that is passed over for its twin, and a file that cannot be
// written, is named in a debug line; ReadOnly touches and names neither.
class BackupFile : public NoCopy {
public:
    // How well content of the right length is borne out, worst first.
    enum class Grade : uint8_t {
        kRefused,    // not a record the owner can use
        kUnchecked,  // nothing witnesses it: all content when there is no check
        kPartly,     // a witness over part of it agrees
        kWholly,     // a witness over every byte agrees: the top grade
    };
    // The owner's judgement of size bytes read from either file.
    using ContentCheck = std::function<Grade(const void* content)>;

    // The blob stays the caller's; it must keep its size while this object lives. Without a
    // check, any content of the right length is valid.
    BackupFile(const std::string& path, unsigned long size, void* data,
               ContentCheck check = nullptr);
    ~BackupFile() override;

    // Cache: the valid content last obtained from disk
    bool IsCacheDirty() const;
    void CacheData();

    // Files
    // Loads the blob from the better-graded valid file (the twin then rebuilds the main file).
    // False leaves the blob unchanged: neither file is valid.
    bool Read();
    // Loads the blob as Read does, and writes and names nothing: a question, not a repair.
    bool ReadOnly();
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
    // What a read of one file found; a valid one has its grade.
    enum class Found { kValid, kUnopened, kWrongLength, kShortRead, kRefused };
    struct Standing {
        Found found;
        Grade grade;
        bool IsValid() const { return found == Found::kValid; }
        // Valid, and graded at least as well as other (any valid copy is, when other is not).
        bool AtLeast(const Standing& other) const
        {
            return IsValid() && (!other.IsValid() || grade >= other.grade);
        }
    };

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    std::string BackupPath() const { return BackupPath(m_path); }
    // The best grade content can have: without a check every valid content is unchecked.
    Grade TopGrade() const { return m_check ? Grade::kWholly : Grade::kUnchecked; }
    // Read and ReadOnly; repair refreshes the twin, rebuilds the main file and names it.
    bool ReadCopy(bool repair);
    // Reads path into buffer and grades it.
    Standing ReadGraded(const std::string& path, char* buffer) const;
    // Fills the cache from path; the cache counts as filled only with valid content.
    Standing ReadIntoCache(const std::string& path);
    // The twin's standing, read aside; the cache is not touched.
    Standing GradeTwin() const;
    // Whether path is a file of exactly the blob's size; the cache is not touched.
    bool HasBlobLength(const std::string& path) const;
    // Why the main file, of this standing, was passed over for its twin.
    static const char* Describe(const Standing& main);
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
