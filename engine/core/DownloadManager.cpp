/*
 * Keeps one shared catalogue of installed packages. Construction asks the platform half to find
 * them, then appends each package's Files folder to the path registry. Records sit in a vector and
 * are reached through a key-ordered map, so lookups and key listings go through the map.
 */
#include "engine/core/DownloadManager.h"

#include "engine/core/FileSystem.h"
#include "engine/core/PathRegistry.h"

#include <cstring>

namespace dv {

DownloadManager* DownloadManager::sm_pInstance = nullptr;

namespace {

// Copies as much of a UTF-8 text as fits with its zero, never splitting a character.
void CopyUtf8Prefix(char* out, size_t capacity, const std::string& text)
{
    // capacity must be at least 1. With capacity 32 and a 40-byte text, the cut is at 31; if byte
    // 31 is a continuation byte (10xxxxxx), length backs off to its lead byte, so the whole
    // character is dropped.
    size_t length = text.size() < capacity ? text.size() : capacity - 1;
    if (length < text.size()) {
        // Back off to the start of the character that the cut falls into.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace

DownloadManager* DownloadManager::Create()
{
    // Only the first call constructs; later calls return the same object until Destroy resets the
    // pointer, and then the next Create reads the packages again.
    if (sm_pInstance == nullptr)
        sm_pInstance = new DownloadManager();
    return sm_pInstance;
}

void DownloadManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

DownloadManager::DownloadManager()
{
    // FindDownloads must fill the records before RegisterPaths reads them.
    FindDownloads();
    RegisterPaths();
}

DownloadManager::~DownloadManager() = default;

bool DownloadManager::IsDownloaded(const std::string& key) const { return m_downloads.count(key) != 0; }

std::string DownloadManager::GetPath(const std::string& key) const
{
    const DownloadData* download = GetDownload(key);
    return download != nullptr ? download->m_path : std::string();
}

const DownloadData* DownloadManager::GetDownload(const std::string& key) const
{
    const auto found = m_downloads.find(key);
    return found != m_downloads.end() ? &m_records[found->second] : nullptr;
}

std::vector<std::string> DownloadManager::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_downloads.size());
    for (const auto& entry : m_downloads)
        keys.push_back(entry.first);
    return keys;
}

void DownloadManager::RegisterPaths() const
{
    PathRegistry* registry = PathRegistry::sm_pInstance;
    // Without a registry no folder is added, and nothing here adds them later.
    if (registry == nullptr)
        return;
    for (const auto& entry : m_downloads) {
        const std::string files = m_records[entry.second].m_path + "/Files";
        if (FileSystem::FileExists(files.c_str()))
            registry->AppendToAllLists(files);
    }
}

void DownloadManager::ClearRecords()
{
    m_downloads.clear();
    m_records.clear();
}

void DownloadManager::AddRecord(const std::string& key, const std::string& shortName, const std::string& path)
{
    DownloadData record;
    record.m_key = key;
    CopyUtf8Prefix(record.m_shortName, sizeof(record.m_shortName), shortName);
    record.m_path = path;
    m_records.push_back(record);
    // The new record is the last one. A repeated key points the map at the newest record. Growing
    // the vector may move its records, so a pointer from GetDownload should not be kept across an
    // AddRecord.
    m_downloads[key] = m_records.size() - 1;
}

}  // namespace dv
