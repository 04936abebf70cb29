#pragma once

#include <string>
#include <vector>

namespace dv {

// Where every asset lies: the title's fixed paths, the sound extensions and nine ordered
// lists of asset folders. FindFile searches a list from its last entry, so the downloaded
// packages' folders, appended after the title's own, win over the title's files.
// The paths are copied from the tablet once, at Create; the lists only grow.
class PathRegistry {
public:
    // Lifecycle
    static void Create();
    static void Destroy();

    // Search
    // The name itself when a file or folder of that name exists; otherwise entry + "/" + name
    // for the first entry, from the last, where one exists; otherwise false and out empty.
    bool FindFile(const std::vector<std::string>& list, const std::string& name, std::string& out) const;
    // Names read from asset and level files are outside input: callers pass such a name to
    // FindFile only when this holds. It refuses an empty name, an absolute one, and one with
    // a ".." component (which would leave the asset folders).
    static bool IsSafeAssetName(const std::string& name);
    // An audio file by asset name, the extension added unless the name holds it already;
    // false and out empty when none is found or the name would leave the asset folders.
    bool FindAudioFile(const std::string& name, const std::string& extension, std::string& out) const;

    // Platform paths, asked of the tablet at every call
    std::string GetAppPath() const;
    std::string GetDownloadPath() const;

    // Appends a folder to the end of all nine lists (the download manager's packages).
    void AppendToAllLists(const std::string& folder);

    static PathRegistry* sm_pInstance;

    std::string m_basePath;
    std::string m_cartPath;
    // The current player's folder for this title, as the tablet gives it (ending in "/").
    std::string m_localDataPath;
    std::string m_streamExtension = ".ogg";
    std::string m_memoryExtension = ".wav";

    std::vector<std::string> m_worldsPaths;
    std::vector<std::string> m_modelsPaths;
    std::vector<std::string> m_animDataPaths;
    std::vector<std::string> m_audioPaths;
    std::vector<std::string> m_texturesPaths;
    std::vector<std::string> m_scriptsPaths;
    std::vector<std::string> m_fontsPaths;
    std::vector<std::string> m_localDataPaths;
    std::vector<std::string> m_levelsPaths;

private:
    PathRegistry();
    PathRegistry(const PathRegistry&) = delete;
    PathRegistry& operator=(const PathRegistry&) = delete;

    // Platform half: the player's local data path, the base and the cart paths.
    void ReadPlatformPaths();
};

}  // namespace dv
