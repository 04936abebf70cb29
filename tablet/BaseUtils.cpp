/*
 * Gives one shared utilities object that checks whether a path exists through stat and holds the
 * platform type in an atomic, so the host can set it while other threads read it.
 */
#include "tablet/BaseUtils.h"

#include <sys/stat.h>

#include <atomic>

namespace {

std::atomic<int32_t> s_platformType{BaseUtils::kDefaultPlatformType};

}  // namespace

BaseUtils* BaseUtils::Instance()
{
    static BaseUtils s_instance;
    return &s_instance;
}

bool BaseUtils::FileExists(const Glib::ustring& path) const
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

int32_t BaseUtils::GetPlatformType() const { return s_platformType; }
void BaseUtils::SetPlatformType(int32_t type) { s_platformType = type; }
