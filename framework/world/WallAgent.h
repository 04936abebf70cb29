#pragma once

#include "engine/core/RTTI.h"

namespace dvfw {

// The owners of level hulls that are not agents. Hulls of one owner never meet each other
// (owners compare by identity), so every wall names the one wall instance, every ladder the one
// ladder instance and every pass-through platform the one pass-through instance; a contact
// handler tells what it touched by the owner's type record. The world scene makes the instances
// while a level is loaded and deletes them with the level.

// The owner of walls and arena barriers.
class WallAgent : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("WallAgent", dv::RTTIBase::typeInfo);
    static WallAgent* s_wallInstance;

    virtual ~WallAgent() = default;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // A hook for walls that break; nothing here.
    virtual void DamageWall() {}
};

// The owner of ladders.
class LadderAgent : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("LadderAgent", dv::RTTIBase::typeInfo);
    static LadderAgent* s_ladderInstance;

    virtual ~LadderAgent() = default;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

// The owner of platforms a character jumps up through.
class PassThroughAgent : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("PassThroughAgent", dv::RTTIBase::typeInfo);
    static PassThroughAgent* s_Instance;

    virtual ~PassThroughAgent() = default;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

}  // namespace dvfw
