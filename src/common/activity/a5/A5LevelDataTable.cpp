#include "src/common/activity/a5/A5LevelDataTable.h"

#include "engine/core/PathRegistry.h"

namespace game {

std::string A5LevelDataTable::GetStorageName()
{
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    if (paths == nullptr)
        return std::string();
    return paths->m_localDataPath + "DrawIt" + ".bin";
}

}  // namespace game
