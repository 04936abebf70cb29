#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dv {

// One installed package.
struct DownloadData {
    static constexpr uint32_t kShortNameBytes = 32;

    // Six characters of the package id, from character index 16.
    std::string m_key;
    // UTF-8, zero-terminated; a longer name is cut before the character that would not fit.
    char m_shortName[kShortNameBytes] = {};
    // The package's folder as the tablet listed it, whole: a cut path would lose its files.
    std::string m_path;
};

// The current player's installed packages, read once when created. Each package's "Files"
// folder is appended to every list of the path registry, in ascending key order, so a
// package's file wins over the title's and the greatest key wins among packages.
class DownloadManager {
public:
    // Lifecycle
    static DownloadManager* Create();
    static DownloadManager* Get() { return sm_pInstance; }
    static void Destroy();
    virtual ~DownloadManager();

    // Queries
    bool IsDownloaded(const std::string& key) const;
    // Empty for a key that is not installed.
    std::string GetPath(const std::string& key) const;
    // Installed packages, each key counted once.
    uint32_t GetDownloadCount() const { return static_cast<uint32_t>(m_downloads.size()); }
    // Null for a key that is not installed.
    const DownloadData* GetDownload(const std::string& key) const;
    // The installed keys in ascending order.
    std::vector<std::string> GetKeys() const;

    // Construction steps
    // Platform half: asks the tablet for the player's package folders and records the packages.
    void FindDownloads();
    void RegisterPaths() const;

    // A package id shorter than this has no key.
    static constexpr uint32_t kPackageIdLength = 22;
    static constexpr uint32_t kKeyStart = 16;
    static constexpr uint32_t kKeyLength = 6;

    static DownloadManager* sm_pInstance;

private:
    DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    void ClearRecords();
    // A later record with the same key replaces the earlier one in the map.
    void AddRecord(const std::string& key, const std::string& shortName, const std::string& path);

    // Key to index in m_records, ordered by key.
    std::map<std::string, size_t> m_downloads;
    std::vector<DownloadData>     m_records;
};

}  // namespace dv
