/*
 * Checks how SoundGroup loads tones from asset subfolders, keyed by name without extension, and
 * how it enters itself in a static registry by id. The static FindSound searches that registry
 * across all groups. A MemorySound built with the same bare name reuses the group's buffer.
 */
#include "engine/sound/SoundGroup.h"

#include "engine/sound/MemorySound.h"
#include "tests/support/SoundStack.h"

#include <gtest/gtest.h>

#include <memory>

using dv::MemorySound;
using dv::SoundGroup;

namespace {

class SoundGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two tones sit in different subfolders, yet groups later load them by bare name
        // alone.
        m_stack.WriteWavTone("SFX/Ding.wav", 1000, 20, 8000);
        m_stack.WriteWavTone("Memory/Buzz.wav", 300, 20, 8000);
    }

    dvtest::SoundStack m_stack;
};

TEST_F(SoundGroupTest, LoadKeysTheSoundByItsBareNameWhileTheSoundCarriesTheExtension)
{
    SoundGroup group(5, "Audio/");
    MemorySound* ding = group.Load("Ding");
    ASSERT_NE(ding, nullptr);
    EXPECT_EQ(ding->GetName(), "Ding.wav");
    EXPECT_TRUE(ding->GetBind());
    EXPECT_NE(ding->GetBuffer(), nullptr);
    EXPECT_TRUE(group.Contains("Ding"));
    EXPECT_EQ(group.GetSound("Ding"), ding);
    EXPECT_FALSE(group.Contains("Ding.wav"));
    // FindSound is static and looks through every registered group, not only this one.
    EXPECT_EQ(SoundGroup::FindSound("Ding"), ding);
    EXPECT_EQ(SoundGroup::FindSound("Ding.wav"), nullptr);
    EXPECT_EQ(SoundGroup::FindSound(static_cast<const char*>(nullptr)), nullptr);

    EXPECT_EQ(group.Load("Nothing"), nullptr);
    EXPECT_EQ(group.Load("../Audio/SFX/Ding"), nullptr);  // names may not leave the asset folders
    EXPECT_EQ(group.GetSound("Nothing"), nullptr);

    group.Unload();
    EXPECT_FALSE(group.Contains("Ding"));
}

TEST_F(SoundGroupTest, FindSoundSearchesGroupsInAscendingId)
{
    SoundGroup three(3, "");
    SoundGroup one(1, "");
    MemorySound* inThree = three.Load("Ding");
    MemorySound* inOne = one.Load("Ding");
    three.Load("Buzz");
    // Group 1 wins even though it was built after group 3, so lookup order follows the id, not
    // construction.
    EXPECT_EQ(SoundGroup::FindSound("Ding"), inOne);
    EXPECT_EQ(SoundGroup::FindSound(std::string("Buzz")), three.GetSound("Buzz"));
    one.Unload();
    // Once group 1 has unloaded, the lookup falls through to the next id.
    EXPECT_EQ(SoundGroup::FindSound("Ding"), inThree);
}

TEST_F(SoundGroupTest, RegistryFollowsConstructionAndDestruction)
{
    auto first = std::make_unique<SoundGroup>(7, "");
    EXPECT_EQ(SoundGroup::GetGroup(7), first.get());

    // A later group of the same id takes the entry; the first one's destruction frees it.
    auto second = std::make_unique<SoundGroup>(7, "");
    second->Load("Ding");
    EXPECT_EQ(SoundGroup::GetGroup(7), second.get());
    first.reset();
    // The first group's destructor clears id 7 even though the second group now owns it, so its
    // sounds can no longer be found.
    EXPECT_EQ(SoundGroup::GetGroup(7), nullptr);
    EXPECT_EQ(SoundGroup::FindSound("Ding"), nullptr);

    second.reset();
    EXPECT_EQ(SoundGroup::GetGroup(7), nullptr);
}

TEST_F(SoundGroupTest, BareNamedMemorySoundSharesTheGroupBuffer)
{
    auto group = std::make_unique<SoundGroup>(2, "");
    MemorySound* ding = group->Load("Ding");
    MemorySound sound("Ding", true);
    EXPECT_EQ(sound.GetBuffer(), ding->GetBuffer());
    MemorySound withExtension("Ding.wav", true);  // reads the file again
    EXPECT_NE(withExtension.GetBuffer(), ding->GetBuffer());

    group.reset();
    // Play still succeeds after the group is destroyed, so the shared buffer outlives the group.
    EXPECT_TRUE(sound.Play());
}

}  // namespace
