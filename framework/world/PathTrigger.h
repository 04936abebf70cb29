#pragma once

#include "framework/world/Volume.h"

namespace dv {
class Path;
}

namespace dvfw {

// A volume tied to one of the level's paths by id (level key "pathId"). The framework sets
// neither the path nor its type: derived triggers do, and react to contacts in OnCollision.
class PathTrigger : public Volume {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("PathTrigger", Volume::typeInfo);
    static constexpr uint32_t kKeyPathId = dv::HashString("pathId");

    explicit PathTrigger(dv::ContextPool& pool) : Volume(pool, 0) {}

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    bool HandleAction(uint32_t key, uint32_t value) override;

    // Path
    virtual uint32_t GetPathType() const { return m_pathType; }
    virtual dv::Path* GetPath() { return m_pPath; }
    uint32_t GetPathId() const { return m_pathId; }

protected:
    dv::Path* m_pPath = nullptr;  // not owned
    uint32_t  m_pathId = UINT32_MAX;
    uint32_t  m_pathType = 0;
};

}  // namespace dvfw
