/*
 * Tests the type records: each class's TypeInfo holds a hash of its name, a pointer to its parent
 * record and the name itself. IsA starts from the object's own record and follows parent pointers,
 * comparing hashes. The test types come from RTTITestTypes, whose Entity and Character records are
 * defined in the other unit so that they are read across units.
 */
#include "engine/core/RTTI.h"

#include "tests/engine/core/RTTITestTypes.h"

#include <gtest/gtest.h>

namespace {

using dvtest::Agent;
using dvtest::Character;
using dvtest::Entity;
using dvtest::LadderAgent;

// Read during dynamic initialisation of this unit, whatever the order of units: records defined
// in the other unit must already hold their values then.
const dv::TypeInfo kCharacterSeenAtStartup = Character::typeInfo;

TEST(RTTI, RecordsOfAnotherUnitAreFilledBeforeAnyStaticInitialiserRuns)
{
    // Matching values show Character's record already held its contents when this unit's static
    // copy was made.
    EXPECT_EQ(kCharacterSeenAtStartup.hash, dv::HashString("Character"));
    EXPECT_EQ(kCharacterSeenAtStartup.parent, &Entity::typeInfo);
    EXPECT_STREQ(kCharacterSeenAtStartup.name, "Character");
}

TEST(RTTI, RecordHoldsHashParentAndName)
{
    EXPECT_EQ(Agent::typeInfo.hash, dv::HashString("Agent"));
    EXPECT_EQ(Agent::typeInfo.parent, &dv::RTTIBase::typeInfo);
    EXPECT_STREQ(Agent::typeInfo.name, "Agent");
    // The root's hash is 0, not the hash of its name.
    EXPECT_EQ(dv::RTTIBase::typeInfo.hash, 0u);
    EXPECT_EQ(dv::RTTIBase::typeInfo.parent, nullptr);
    EXPECT_STREQ(dv::RTTIBase::typeInfo.name, "RTTIBase");
}

TEST(RTTI, HeaderRecordHasOneAddressInEveryUnit)
{
    // Some callers compare record pointers instead of hashes.
    EXPECT_EQ(dvtest::AgentRecordSeenByOtherUnit(), &Agent::typeInfo);
    EXPECT_EQ(dvtest::SharedCharacter().GetTypeInfo(), &Character::typeInfo);
}

// Answers with the root's record.
class Bare : public dv::RTTIBase {};

struct Case {
    const char*         label;
    const dv::RTTIBase* object;
    const dv::TypeInfo* type;
    bool                isA;
};

TEST(RTTI, IsAWalksTheParentRecords)
{
    Bare root;
    Agent agent;
    Entity entity;
    Character character;
    LadderAgent ladder;
    dvtest::PlainCharacter plain;
    dvtest::OtherAgent other;
    // IsA follows the records' parent pointers, not C++ inheritance, and compares hashes, so
    // LadderAgent is not an Agent while the unrelated OtherAgent matches Agent both ways.
    const Case cases[] = {
        {"own record", &agent, &Agent::typeInfo, true},
        {"parent", &entity, &Agent::typeInfo, true},
        {"grandparent", &character, &Agent::typeInfo, true},
        {"root record from a leaf", &character, &dv::RTTIBase::typeInfo, true},
        {"child record", &agent, &Entity::typeInfo, false},
        {"unrelated", &ladder, &Entity::typeInfo, false},
        {"record chain, not derivation", &ladder, &Agent::typeInfo, false},
        {"ladder is itself", &ladder, &LadderAgent::typeInfo, true},
        {"base's record when not overridden", &plain, &Character::typeInfo, true},
        {"same name, same type", &other, &Agent::typeInfo, true},
        {"same name, either way", &agent, &dvtest::OtherAgent::typeInfo, true},
        {"root is only the root", &root, &Agent::typeInfo, false},
        {"other unit's object", &dvtest::SharedCharacter(), &Entity::typeInfo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.object->IsA(*c.type), c.isA);
    }
    // PlainCharacter does not override GetTypeInfo, so it reports Character's record.
    EXPECT_EQ(plain.GetTypeInfo(), &Character::typeInfo);
}

}  // namespace
