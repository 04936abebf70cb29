/*
 * Builds the singleton's search lists from the title path and resolves asset names against them.
 * The constructor asks the platform for its paths and fills each list with the title's folders.
 * AppendToAllLists later adds package folders behind those, and FindFile walks a list from its
 * end, so the package folders are tried first.
 */
#include "engine/core/PathRegistry.h"

#include "engine/core/FileSystem.h"

namespace dv {

PathRegistry* PathRegistry::sm_pInstance = nullptr;

void PathRegistry::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new PathRegistry();
}

void PathRegistry::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

PathRegistry::PathRegistry()
{
    // Must run first, because the local data list below is built from m_localDataPath, which this
    // sets.
    ReadPlatformPaths();

    // The title path is taken as the tablet gives it: no separator is added or removed.
    const std::string title = GetAppPath();
    m_worldsPaths = {title + "/Worlds"};
    m_modelsPaths = {title + "/Models"};
    m_animDataPaths = {title + "/AnimData"};
    m_audioPaths = {title + "/Audio", title + "/Audio/Music", title + "/Audio/SFX", title + "/Audio/Dialogue",
                    title + "/Audio/Memory"};
    m_texturesPaths = {title + "/Textures"};
    m_scriptsPaths = {title + "/Scripts"};
    m_fontsPaths = {title + "/Fonts"};
    m_localDataPaths = {m_localDataPath};
    m_levelsPaths = {title + "/Levels"};
}

bool PathRegistry::FindFile(const std::vector<std::string>& list, const std::string& name, std::string& out) const
{
    if (FileSystem::FileExists(name.c_str())) {
        out = name;
        return true;
    }
    // Example: list {T/Audio, P} and name a.ogg try a.ogg, then P/a.ogg, then T/Audio/a.ogg.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        out = *entry + "/" + name;
        if (FileSystem::FileExists(out.c_str()))
            return true;
    }
    out.clear();
    return false;
}

bool PathRegistry::FindAudioFile(const std::string& name, const std::string& extension, std::string& out) const
{
    std::string file = name;
    // The extension is looked for anywhere in the name: with ".ogg", "Hit" becomes "Hit.ogg" and
    // "Hit.ogg" stays as it is.
    if (file.find(extension) == std::string::npos)
        file += extension;
    // Asset names may come from files: a name that would leave the asset folders finds nothing.
    if (!IsSafeAssetName(file)) {
        out.clear();
        return false;
    }
    return FindFile(m_audioPaths, file, out);
}

bool PathRegistry::IsSafeAssetName(const std::string& name)
{
    // An embedded zero would cut the name short where the C library sees it.
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        // Each slash-separated part is compared whole, so "Music/../x" fails on its middle part
        // while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        // Past the last part, start becomes size + 1, which ends the loop. A trailing slash yields
        // one empty last part, which passes.
        start = end + 1;
    }
    return true;
}

void PathRegistry::AppendToAllLists(const std::string& folder)
{
    for (std::vector<std::string>* list : {&m_worldsPaths, &m_modelsPaths, &m_animDataPaths, &m_audioPaths,
                                           &m_texturesPaths, &m_scriptsPaths, &m_fontsPaths, &m_localDataPaths,
                                           &m_levelsPaths})
        list->push_back(folder);
}

}  // namespace dv
