/*
 * Reads the running title's meta info from the title path the system data gives. When the meta
 * info is invalid, the id and texts keep their defaults of 0 and empty.
 */
#include "framework/platform/PackageInfo.h"

#include "tablet/MetaInfo.h"
#include "tablet/SystemData.h"

namespace dvfw {

PackageInfo PackageInfo::ReadCurrentTitle()
{
    const Kro::CMetaInfo meta(CSystemData::Instance()->GetCurrentTitlePath());
    PackageInfo info;
    info.valid = meta.IsValid();
    if (info.valid) {
        info.productId = meta.GetProductId();
        info.partNumber = meta.GetPartNumber().raw();
        info.packageVersion = meta.GetPackageVersion().raw();
    }
    return info;
}

}  // namespace dvfw
