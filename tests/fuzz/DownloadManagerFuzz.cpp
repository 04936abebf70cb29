// Installed packages: up to three package folders, each with its "meta.inf", read by the meta
// information service and by the download manager, which registers each package's files.
// Input: u8 package count (mod 4) and a bit per package for its "Files" folder, then each
// "meta.inf" as a part (the last takes the rest).

#include "engine/core/DownloadManager.h"
#include "engine/core/PathRegistry.h"
#include "formats/MetaInfWriter.h"
#include "tablet/MetaInfo.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempTablet.h"

#include <cstring>

namespace dvfuzz {

namespace {

std::string Packages(uint8_t header, const std::vector<dvfmt::MetaInf>& packages)
{
    std::string bytes(1, char(header));
    for (size_t i = 0; i < packages.size(); ++i)
        bytes += i + 1 < packages.size() ? Part(packages[i].Text()) : packages[i].Text();
    return bytes;
}

uint32_t ReadMeta(const std::string& folder)
{
    const Kro::CMetaInfo meta(folder);
    return meta.GetProductId() +
           uint32_t(meta.GetPackageId().bytes() + meta.GetShortName().bytes() +
                    meta.GetPartNumber().bytes() + meta.GetPackageVersion().bytes());
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dvfmt::MetaInf;
    const MetaInf garden = MetaInf()
                               .PackageId("DV-PACKAGE-0000-000002")
                               .ShortName("Colour Garden")
                               .ProductId(1204)
                               .PartNumber("PN-1204-01")
                               .PackageVersion("1.0.3");
    const MetaInf sea = MetaInf()
                            .PackageId("DV-PACKAGE-0000-000001")
                            .ShortName("Sea \xc3\xa9\xc3\xa9 of many colours");
    const MetaInf odd =
        MetaInf().Line("# comment").Line("").Line("ShortName=x\r").PackageId("short").Line("=");
    return {
        {"one", Packages(1 | 0x10, {garden})},
        {"two", Packages(2 | 0x30, {garden, sea})},
        {"same-key", Packages(3 | 0x50, {sea, odd, sea})},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    const dvtest::TempTablet& tablet = Tablet();
    Input input(data, size);
    const uint8_t header = input.Byte();
    const uint32_t count = header % 4;

    tablet.RemovePackages();
    uint32_t sum = 0;
    std::vector<Glib::ustring> ids;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string folder = tablet.PackagesPath() + "/package" + std::to_string(i);
        WriteFile(folder + "/" + Kro::CMetaInfo::kFileName,
                  i + 1 < count ? input.Part() : input.Rest());
        if ((header >> (4 + i)) & 1)
            WriteFile(folder + "/Files/Levels/Fuzz.txt", "1\n");
        sum += ReadMeta(folder);
        ids.push_back(Kro::CMetaInfo(folder).GetPackageId());
    }

    // The registry takes each package's folders: a fresh one for every input.
    dv::PathRegistry::Destroy();
    dv::PathRegistry::Create();
    const dv::DownloadManager* manager = dv::DownloadManager::Create();
    sum += manager->GetDownloadCount();
    for (const Glib::ustring& id : ids) {
        if (id.length() < dv::DownloadManager::kPackageIdLength)
            continue;
        const std::string key =
            id.substr(dv::DownloadManager::kKeyStart, dv::DownloadManager::kKeyLength).raw();
        const dv::DownloadData* download = manager->GetDownload(key);
        if (download == nullptr)
            continue;
        // The short name is cut to fit with its zero.
        if (std::memchr(download->m_shortName, 0, sizeof(download->m_shortName)) == nullptr)
            __builtin_trap();
        sum += uint32_t(manager->GetPath(key).size()) + manager->IsDownloaded(key);
    }
    dv::DownloadManager::Destroy();
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
