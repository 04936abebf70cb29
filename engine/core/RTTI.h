#pragma once

#include "engine/core/Hash.h"

#include <cstdint>

namespace dv {

// One class's type record: the engine's own run-time type information, independent of the
// compiler's. Records are compared by hash, so two classes with one name are one type.
struct TypeInfo {
    uint32_t        hash;    // HashString(name); 0 for the root
    const TypeInfo* parent;  // null for the root
    const char*     name;    // static text, not owned
};

// A record for a class named `name` whose parent record is `parent`. constexpr, so every record
// is constant-initialised and no static initialiser can see a zero hash:
//
//     class Agent : public RTTIBase {
//     public:
//         static constexpr TypeInfo typeInfo = MakeTypeInfo("Agent", RTTIBase::typeInfo);
//         const TypeInfo* GetTypeInfo() const override { return &typeInfo; }
//     };
constexpr TypeInfo MakeTypeInfo(const char* name, const TypeInfo& parent)
{
    return TypeInfo{HashString(name), &parent, name};
}

// Root of the type records. A class that does not override GetTypeInfo answers with its
// base's record.
class RTTIBase {
public:
    static constexpr TypeInfo typeInfo{0, nullptr, "RTTIBase"};

    // Types
    virtual const TypeInfo* GetTypeInfo() const { return &typeInfo; }

    // True when this object's record, or any record up its parent chain, has type's hash.
    bool IsA(const TypeInfo& type) const
    {
        for (const TypeInfo* record = GetTypeInfo(); record != nullptr; record = record->parent) {
            if (record->hash == type.hash)
                return true;
        }
        return false;
    }

protected:
    // Objects are never deleted through this interface, so the destructor is not virtual.
    ~RTTIBase() = default;
};

}  // namespace dv
