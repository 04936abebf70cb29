#pragma once

#include "engine/core/RTTI.h"

// Classes for the type-record tests, modelled on the engine's agent classes. Some records are
// defined in RTTITestTypes.cpp, so that the tests look at them from another translation unit.
namespace dvtest {

class Agent : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Agent", dv::RTTIBase::typeInfo);
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

class Entity : public Agent {
public:
    static const dv::TypeInfo typeInfo;  // in RTTITestTypes.cpp
    const dv::TypeInfo* GetTypeInfo() const override;
};

class Character : public Entity {
public:
    static const dv::TypeInfo typeInfo;  // in RTTITestTypes.cpp
    const dv::TypeInfo* GetTypeInfo() const override;
};

// Derives from Agent, but its record's parent is the root: it is only itself for IsA.
class LadderAgent : public Agent {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("LadderAgent", dv::RTTIBase::typeInfo);
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

// Keeps its base's record.
class PlainCharacter : public Character {};

// A second class named "Agent": the same type for IsA, which compares hashes.
class OtherAgent : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Agent", dv::RTTIBase::typeInfo);
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

// Address of Agent's record as seen from RTTITestTypes.cpp.
const dv::TypeInfo* AgentRecordSeenByOtherUnit();
// An entity made in RTTITestTypes.cpp.
const dv::RTTIBase& SharedCharacter();

}  // namespace dvtest
