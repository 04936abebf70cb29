/*
 * Defines the Entity and Character records and two helpers in a unit apart from RTTITest.cpp, so
 * the tests see those records and Agent's from another translation unit.
 */
#include "tests/engine/core/RTTITestTypes.h"

namespace dvtest {

const dv::TypeInfo Entity::typeInfo = dv::MakeTypeInfo("Entity", Agent::typeInfo);
const dv::TypeInfo* Entity::GetTypeInfo() const { return &typeInfo; }

const dv::TypeInfo Character::typeInfo = dv::MakeTypeInfo("Character", Entity::typeInfo);
const dv::TypeInfo* Character::GetTypeInfo() const { return &typeInfo; }

const dv::TypeInfo* AgentRecordSeenByOtherUnit() { return &Agent::typeInfo; }

const dv::RTTIBase& SharedCharacter()
{
    // A function-local static, built on the first call and kept from then on.
    static Character character;
    return character;
}

}  // namespace dvtest
