/*
 * Tests the cache that hands out tile animation data by name. The fixture registers a "Hero"
 * animation, and each test looks names up through Get, which captures the debug lines printed
 * during that one lookup. From those lines a test can tell whether a lookup loaded files or was
 * served from the cache. The tests cover first and repeated lookups, a missing name, names whose
 * hashes collide, and SetAnimData on present and absent names.
 */
#include "engine/graphics/AnimDataMap.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::AnimDataMap;
using dv::HashString;
using dv::TileAnimData;
using dvfmt::AnimWriter;
using Tovarin::Kessa::CDebugHox;
using Lines = std::vector<std::string>;

// Checked at compile time so that NamesWithTheSameHashShareOneEntry is sure to test a real
// collision between two different names.
static_assert(HashString("Ab") == HashString("BA"), "65 x 33 + 98 == 66 x 33 + 65");

class AnimDataMapTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        // Registered after the base SetUp, so every test starts with "Hero" available to load.
        Add("Hero", AnimWriter().Layer("Body").Sequence("Walk", 2).Tile("Body", 0, 0, dvtest::kRed));
    }

    // The data for the name, with the debug lines its lookup printed.
    TileAnimData* Get(const std::string& name, Lines& lines)
    {
        // Capturing only around this call means the returned lines belong to this lookup alone,
        // and an empty result shows that nothing was loaded.
        CDebugHox::StartCapture();
        TileAnimData* data = m_map.GetAnimData(name);
        lines = CDebugHox::StopCapture();
        return data;
    }

    // gtest builds a new fixture for each test, so every test starts with an empty map.
    AnimDataMap m_map;
};

TEST_F(AnimDataMapTest, TheFirstLookupLoadsAndLaterOnesShareThatData)
{
    Lines lines;
    TileAnimData* hero = Get("Hero", lines);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsLoaded());
    EXPECT_TRUE(hero->HasSequence(HashString("Walk")));
    // The first lookup loads the animation and then its texture, in that order.
    EXPECT_EQ(lines, (Lines{"Load animation: Hero\n", "Load texture: Hero\n"}));

    EXPECT_EQ(Get("Hero", lines), hero);
    // No output on the second lookup shows it came from the cache, and the pointer is the same
    // one.
    EXPECT_EQ(lines, Lines{});
}

TEST_F(AnimDataMapTest, AMissingAnimationIsEmptyDataLookedForOnce)
{
    Lines lines;
    TileAnimData* nobody = Get("Nobody", lines);
    ASSERT_NE(nobody, nullptr);
    EXPECT_FALSE(nobody->IsLoaded());
    EXPECT_EQ(nobody->GetNumSequences(), 0u);
    // A missing name still prints two lines for the two load attempts; only their count is
    // checked.
    EXPECT_EQ(lines.size(), 2u);

    // The empty entry is cached, so the missing files are not searched for again.
    EXPECT_EQ(Get("Nobody", lines), nobody);
    EXPECT_EQ(lines, Lines{});
}

TEST_F(AnimDataMapTest, NamesWithTheSameHashShareOneEntry)
{
    Add("Ab", AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, dvtest::kRed));
    Lines lines;
    TileAnimData* first = Get("Ab", lines);
    // "BA" was never added, but it hashes like "Ab", so the lookup returns the Ab entry without
    // loading anything.
    EXPECT_EQ(Get("BA", lines), first);
    EXPECT_EQ(lines, Lines{});
}

TEST_F(AnimDataMapTest, SetAnimDataTakesOnlyDataForAnAbsentName)
{
    // Made outside the map: the map deletes the one it takes, the caller the one it refuses.
    TileAnimData* made = new TileAnimData("Hero", false, false);
    m_map.SetAnimData("Hero", made);
    Lines lines;
    // The stored pointer is returned as it is, with no load output.
    EXPECT_EQ(Get("Hero", lines), made);
    EXPECT_EQ(lines, Lines{});

    auto second = std::make_unique<TileAnimData>("Hero", false, false);
    // "Hero" is already present, so this data is refused and the unique_ptr frees it.
    m_map.SetAnimData("Hero", second.get());
    EXPECT_EQ(Get("Hero", lines), made);
    m_map.SetAnimData("Other", nullptr);
    // Passing null for an absent name does not leave a null entry behind: the later lookup still
    // returns data.
    EXPECT_NE(Get("Other", lines), nullptr);
}

}  // namespace
