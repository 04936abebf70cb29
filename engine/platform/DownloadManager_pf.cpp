/*
 * Rebuilds the download records from the current player's micro-download folders. A folder is kept
 * only if it holds a meta-info file and its package id is at least kPackageIdLength long, and the
 * record's key is a slice of that id.
 */
#include "engine/core/DownloadManager.h"

#include "tablet/BaseUtils.h"
#include "tablet/MetaInfo.h"
#include "tablet/MicroDownloads.h"
#include "tablet/System.h"

namespace dv {

void DownloadManager::FindDownloads()
{
    // Records from an earlier search are dropped first, so each call gives a fresh list.
    ClearRecords();
    const Kro::tPlayerID player = Kro::CSystem().GetCurrentPlayerID();
    const std::vector<Glib::ustring> folders = Kro::CMicroDownloads().get(player);
    m_records.reserve(folders.size());

    const BaseUtils* utils = BaseUtils::Instance();
    for (const Glib::ustring& folder : folders) {
        // "meta.inf" is what makes a folder a package.
        if (!utils->FileExists(folder + "/" + Kro::CMetaInfo::kFileName))
            continue;
        const Kro::CMetaInfo meta(folder);
        const Glib::ustring id = meta.GetPackageId();
        if (id.length() < kPackageIdLength)
            continue;
        AddRecord(id.substr(kKeyStart, kKeyLength).raw(), meta.GetShortName().raw(), folder.raw());
    }
}

}  // namespace dv
