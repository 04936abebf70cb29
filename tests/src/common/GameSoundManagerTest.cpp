/*
 * Checks how the game sound manager is set up: each of its thirteen categories' voice limit and
 * priority, the global limit, the order its categories take when sorted by priority, which
 * categories carry rules and at which stage, and how its singleton Create and Destroy behave. A
 * small subclass turns the protected priority list into category ids, so the sorted order can be
 * compared with a literal vector.
 */
#include "src/common/GameSoundManager.h"

#include "engine/sound/SoundCategoryData.h"

#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

using game::GameSoundManager;

namespace {

// The manager with its priority order in view.
class OrderedSoundManager : public GameSoundManager {
public:
    // Maps each entry of the priority list to its category id, keeping the list's order.
    std::vector<uint32_t> PriorityOrder() const
    {
        std::vector<uint32_t> ids;
        for (const dv::SoundCategoryData* category : m_priorityOrder)
            ids.push_back(category->GetId());
        return ids;
    }
};

TEST(GameSoundManagerTest, ThirteenCategoriesWithTheirVoicesAndPriorities)
{
    struct Case {
        uint32_t voices;
        uint32_t priority;
    };
    // Row i holds the expected voices and priority of category i, so the loop below needs exactly
    // kCategoryCount rows.
    const Case kCategories[] = {{1, 150}, {1, 100}, {2, 50}, {0, 50}, {2, 50}, {1, 50}, {1, 50},
                                {4, 50},  {1, 80},  {1, 90}, {1, 60}, {1, 200}, {1, 250}};
    const OrderedSoundManager manager;
    for (uint32_t id = 0; id < GameSoundManager::kCategoryCount; ++id) {
        SCOPED_TRACE(id);
        const dv::SoundCategoryData* category = manager.GetCategory(id);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->GetMaximumSounds(), kCategories[id].voices);
        EXPECT_EQ(category->GetPriority(), kCategories[id].priority);
    }
    // The id one past the last category must give null, not a category out of range.
    EXPECT_EQ(manager.GetCategory(13), nullptr);
    // Five voices in all, fewer than the 17 that the categories allow together. In the order
    // below, the six categories at 50 (2 to 7) come first, then 10 (60), 8 (80), 9 (90), 1 (100),
    // 0 (150), 11 (200) and 12 (250).
    EXPECT_EQ(manager.GetGlobalLimit(), 5u);
    // Ascending priority; the categories left at 50 keep their creation order.
    EXPECT_EQ(manager.PriorityOrder(), (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 10, 8, 9, 1, 0, 11, 12}));
}

// The volume rules act on category 4 in the order added, the narration rules on category 1.
TEST(GameSoundManagerTest, RulesAreAttachedInTheirOrder)
{
    GameSoundManager manager;
    struct Expected {
        const std::type_info& type;
        uint32_t              stage;
    };
    // Compares the category's rule list in order, by each rule's dynamic type and stage. The size
    // is asserted first, so the iterator never passes the end.
    const auto check = [&](uint32_t category, const std::vector<Expected>& expected) {
        SCOPED_TRACE(category);
        const auto& rules = manager.GetCategory(category)->GetRules();
        ASSERT_EQ(rules.size(), expected.size());
        auto rule = rules.begin();
        for (const Expected& e : expected) {
            // typeid on the dereferenced rule gives its dynamic type when the rule class is
            // polymorphic.
            EXPECT_EQ(typeid(**rule), e.type);
            EXPECT_EQ((*rule)->GetStage(), e.stage);
            ++rule;
        }
    };
    check(4, {{typeid(dvfw::OverrideSameWithLowestVolumeSoundRule), dv::kSoundRulePreSlot},
              {typeid(dvfw::OverrideAnyWithLowestVolumeSoundRule), dv::kSoundRuleReplacement}});
    check(1, {{typeid(dvfw::DuckMusicForNarratorSoundRule), dv::kSoundRulePrePlay},
              {typeid(dvfw::RestoreMusicAfterNarratorSoundRule), dv::kSoundRulePostPlay}});
    // Every one of the other eleven ids must have no rules, so a rule attached to the wrong
    // category fails here.
    for (const uint32_t other : {0u, 2u, 3u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u})
        EXPECT_TRUE(manager.GetCategory(other)->GetRules().empty()) << other;
    // The group that group 0 resolves to must be the manager's own group.
    EXPECT_EQ(dv::SoundGroup::GetGroup(0), &manager.GetGroup());
}

TEST(GameSoundManagerTest, CreateKeepsAnExistingManager)
{
    GameSoundManager::Create();
    dv::SoundManager* first = dv::SoundManager::sm_pInstance;
    ASSERT_NE(dynamic_cast<GameSoundManager*>(first), nullptr);
    // A second Create must leave the first instance in place rather than replace it.
    GameSoundManager::Create();
    EXPECT_EQ(dv::SoundManager::sm_pInstance, first);
    dv::SoundManager::Destroy();  // the member rules are detached, not deleted, by then
    EXPECT_EQ(dv::SoundManager::sm_pInstance, nullptr);
    // Destroy also clears the group 0 entry, so the registry holds no pointer to the destroyed
    // manager.
    EXPECT_EQ(dv::SoundGroup::GetGroup(0), nullptr);
}

}  // namespace
