#include "engine/core/BackupFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/SCOPEDDVFILE.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace dv {

BackupFile::BackupFile(const std::string& path, unsigned long size, void* data, ContentCheck check)
    : m_pData(data), m_pCache(new char[size]), m_size(size), m_path(path), m_check(std::move(check))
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

bool BackupFile::Read() { return ReadCopy(true); }

bool BackupFile::ReadOnly() { return ReadCopy(false); }

bool BackupFile::ReadCopy(bool repair)
{
    m_readOk = 0;
    m_backupReadOk = 0;
    const Standing main = ReadIntoCache(m_path);
    // Content of the top grade is taken without a look at the twin: no copy is better.
    if (main.IsValid() && main.grade == TopGrade()) {
        m_readOk = 1;
        std::memcpy(m_pData, m_pCache, m_size);
        // Unchecked content of the right length may be garbled: it never replaces a valid twin.
        if (repair && (main.grade == Grade::kWholly || !HasBlobLength(BackupPath())))
            WriteBackupFile();
        return true;
    }
    // The cache keeps the main file's content while the twin is read aside.
    const std::unique_ptr<char[]> twinContent(new char[m_size]);
    const Standing twin = ReadGraded(BackupPath(), twinContent.get());
    if (main.AtLeast(twin)) {
        m_readOk = 1;
        std::memcpy(m_pData, m_pCache, m_size);
        // Below the top grade: it replaces only a twin that is no record at all.
        if (repair && !twin.IsValid())
            WriteBackupFile();
        return true;
    }
    if (!twin.IsValid())
        return false;
    m_backupReadOk = 1;
    std::memcpy(m_pCache, twinContent.get(), m_size);
    m_cacheFilled = true;
    std::memcpy(m_pData, m_pCache, m_size);
    if (repair) {
        AutomationPrintf("Backed-up file passed over (%s): %s; read its twin", Describe(main),
                         m_path.c_str());
        WriteFile();
    }
    return true;
}

bool BackupFile::Write()
{
    // An unchanged blob is already on disk: the cache holds what was last read from there.
    if (!IsCacheDirty())
        return true;
    m_writeOk = 0;
    m_backupWritten = 0;
    m_readOk = 0;
    // The stream opens first, so that a main file that cannot be replaced (a read-only folder)
    // leaves the twin as it was too.
    FILE* stream = AtomicOpen(m_path, "wb");
    if (stream == nullptr) {
        ReportWriteFailure(m_path, errno);
        return false;
    }
    // The main file's previous content becomes the twin before the new content replaces it,
    // unless the twin is the better-graded copy: content that is not valid, or less well borne
    // out, never replaces a valid twin, so the twin survives a damaged main file. The cache
    // keeps that previous content, so the next Write of the same blob writes once more and
    // brings the twin up to the main file.
    const Standing main = ReadIntoCache(m_path);
    if (main.IsValid()) {
        m_readOk = 1;
        if (main.grade == TopGrade() || main.AtLeast(GradeTwin()))
            WriteBackupFile();
    }
    CommitFile(stream);
    return m_writeOk != 0;
}

void BackupFile::WriteBackupFile()
{
    m_backupWritten = 0;
    const std::string path = BackupPath();
    SCOPEDDVFILE file(OpenFileForReadWrite(path, "wb"));
    if (file.Get() == nullptr) {
        ReportWriteFailure(path, errno);
        return;
    }
    const bool written =
        FileSystem::FileWrite(m_pCache, 1, static_cast<unsigned>(m_size), file.Get()) == m_size;
    int error = written ? 0 : errno;
    const bool closed = file.Close() == 0;
    if (!closed && error == 0)
        error = errno;
    m_backupWritten = written && closed;
    if (m_backupWritten == 0)
        ReportWriteFailure(path, error);
}

void BackupFile::WriteFile()
{
    m_writeOk = 0;
    FILE* stream = AtomicOpen(m_path, "wb");
    if (stream == nullptr) {
        ReportWriteFailure(m_path, errno);
        return;
    }
    CommitFile(stream);
}

void BackupFile::CommitFile(FILE* stream)
{
    // Closed either way: a stream whose write failed is discarded, not committed, so the main
    // file keeps its previous content.
    const bool written = DoWrite(stream, m_pData, m_size);
    int error = written ? 0 : errno;
    const bool committed = AtomicClose(stream);
    if (!committed && error == 0)
        error = errno;
    m_writeOk = written && committed;
    if (m_writeOk == 0)
        ReportWriteFailure(m_path, error);
}

BackupFile::Standing BackupFile::ReadGraded(const std::string& path, char* buffer) const
{
    const SCOPEDDVFILE file(OpenFileForReadWrite(path, "rb"));
    if (file.Get() == nullptr)
        return {Found::kUnopened, Grade::kRefused};
    const bool measured = FileSystem::FileSeek(file.Get(), 0, SEEK_END) == 0;
    const long length = measured ? FileSystem::FileTell(file.Get()) : -1;
    if (length < 0 || static_cast<unsigned long>(length) != m_size)
        return {Found::kWrongLength, Grade::kRefused};
    FileSystem::FileRewind(file.Get());
    if (FileSystem::FileRead(buffer, 1, static_cast<unsigned>(m_size), file.Get()) != m_size)
        return {Found::kShortRead, Grade::kRefused};
    const Grade grade = m_check ? m_check(buffer) : Grade::kUnchecked;
    return {grade == Grade::kRefused ? Found::kRefused : Found::kValid, grade};
}

BackupFile::Standing BackupFile::ReadIntoCache(const std::string& path)
{
    const Standing standing = ReadGraded(path, m_pCache);
    // A file that is not there, or not of the blob's length, leaves the cache as it was.
    if (standing.found != Found::kUnopened && standing.found != Found::kWrongLength)
        m_cacheFilled = standing.IsValid();
    return standing;
}

BackupFile::Standing BackupFile::GradeTwin() const
{
    const std::unique_ptr<char[]> content(new char[m_size]);
    return ReadGraded(BackupPath(), content.get());
}

bool BackupFile::IsOnDisk(const std::string& path)
{
    return FileSystem::FileExists(path.c_str()) || FileSystem::FileExists(BackupPath(path).c_str());
}

bool BackupFile::HasBlobLength(const std::string& path) const
{
    const long length = Loader::GetFileSize(path);
    return length >= 0 && static_cast<unsigned long>(length) == m_size;
}

const char* BackupFile::Describe(const Standing& main)
{
    switch (main.found) {
    case Found::kValid: return "its twin better borne out";
    case Found::kUnopened: return "cannot be opened";
    case Found::kWrongLength: return "wrong length";
    case Found::kShortRead: return "short read";
    case Found::kRefused: return "content refused";
    }
    return "";
}

void BackupFile::ReportWriteFailure(const std::string& path, int error) const
{
    AutomationPrintf("Cannot write %s: %s", path.c_str(),
                     error != 0 ? std::strerror(error) : "short write");
}

}  // namespace dv
