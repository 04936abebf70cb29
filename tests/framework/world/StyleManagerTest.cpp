/*
 * Checks the StyleManager singleton, which the fixture creates before and destroys after each
 * test: Load adds styles by id across calls with later ones replacing earlier, GetStyle hands back
 * pointers into the loaded arrays, and Create and Destroy can be repeated.
 */
#include "framework/world/StyleManager.h"

#include <gtest/gtest.h>

namespace {

using dvfw::StyleManager;

class StyleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StyleManager::Create(); }
    void TearDown() override { StyleManager::Destroy(); }
};

TEST_F(StyleManagerTest, MapsEachIdToItsLatestStyleAndZeroToNone)
{
    // The third field is the id; 7 appears in both arrays, which must stay alive because GetStyle
    // returns their elements' addresses.
    const dv::AgentStyle first[] = {{nullptr, 0, 7}, {nullptr, 0, 0}, {nullptr, 0, 3}};
    const dv::AgentStyle later[] = {{nullptr, 0, 7}, {nullptr, 0, 7}};
    StyleManager& styles = *StyleManager::sm_pInstance;
    styles.Load(first, 3);
    styles.Load(later, 2);
    // A null array loads nothing, so 4 stays unmapped.
    styles.Load(nullptr, 4);

    struct Case {
        uint32_t id;
        const dv::AgentStyle* style;
    };
    const Case kCases[] = {
        {7, &later[1]},  // the later of two in one call, after an earlier call
        {3, &first[2]},  // earlier calls add up
        {0, nullptr},    // 0 is no style, even when one was loaded under it
        {4, nullptr},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(styles.GetStyle(c.id), c.style) << c.id;
}

TEST_F(StyleManagerTest, CreateKeepsTheFirstManagerAndDestroyIsHarmlessWithoutOne)
{
    StyleManager* first = StyleManager::sm_pInstance;
    ASSERT_NE(first, nullptr);
    StyleManager::Create();
    EXPECT_EQ(StyleManager::sm_pInstance, first);
    // A single Destroy after the repeated Create clears the instance.
    StyleManager::Destroy();
    EXPECT_EQ(StyleManager::sm_pInstance, nullptr);
    StyleManager::Destroy();
    EXPECT_EQ(StyleManager::sm_pInstance, nullptr);
}

}  // namespace
