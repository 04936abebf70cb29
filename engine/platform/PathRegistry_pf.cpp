/*
 * Fills the registry's stored paths from the tablet's system data: the local data path for the
 * current player and running package, plus the base and cart paths. The app and download paths are
 * not stored; they are asked for on each call.
 */
#include "engine/core/PathRegistry.h"

#include "tablet/System.h"
#include "tablet/SystemData.h"

namespace dv {

void PathRegistry::ReadPlatformPaths()
{
    const Kro::tPlayerID player = Kro::CSystem().GetCurrentPlayerID();
    CSystemData* system = CSystemData::Instance();
    const Glib::ustring packageId = system->GetCurrentGamePackageID();
    m_localDataPath = system->GetLocalDataPath(player, packageId).raw();
    m_basePath = system->GetBasePath().raw();
    m_cartPath = system->GetCartPath().raw();
}

std::string PathRegistry::GetAppPath() const { return CSystemData::Instance()->GetCurrentTitlePath().raw(); }

std::string PathRegistry::GetDownloadPath() const { return CSystemData::Instance()->GetDownloadsPath().raw(); }

}  // namespace dv
