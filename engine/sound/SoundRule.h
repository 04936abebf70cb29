#pragma once

#include <cstdint>

namespace dv {

class Sound;
class SoundCategoryData;

// What a rule reports back; the manager hands a fresh, zeroed one to every call.
struct SoundRuleResult {
    uint32_t replaced = 0;  // sounds the rule stopped; read when a full category needs room
    bool     block = false;  // the new sound must not play; read before it takes a slot
};

// When the manager runs a rule in a sound's life in its category.
enum SoundRuleStage : uint32_t {
    kSoundRulePreSlot = 0,      // may forbid the sound
    kSoundRuleReplacement = 1,  // the category is full: may make room
    kSoundRulePrePlay = 2,      // just before the sound plays
    kSoundRulePostPlay = 3,     // the sound stopped, failed or completed
};

// A play rule attached to a category's rule list. Rules belong to whoever made them; the
// manager deletes those still attached when it goes, so they are deleted through this base.
class SoundRule {
public:
    // The type filter, category or target that stands for all of them.
    static constexpr uint32_t kAny = 0xFFFFFFFFu;

    virtual ~SoundRule() = default;

    // Runs the rule for the new sound, its own category and one target category. The result
    // is the only thing the manager reads.
    virtual bool Apply(Sound* sound, SoundCategoryData* own, SoundCategoryData* target, SoundRuleResult& result) = 0;

    // Queries
    uint32_t GetTypeFilter() const { return m_typeFilter; }
    uint32_t GetCategory() const { return m_category; }
    uint32_t GetTargetCategory() const { return m_targetCategory; }
    uint32_t GetStage() const { return m_stage; }
    bool AppliesToType(uint32_t type) const { return m_typeFilter == kAny || m_typeFilter == type; }

protected:
    SoundRule(uint32_t typeFilter, uint32_t category, uint32_t targetCategory, uint32_t stage)
        : m_typeFilter(typeFilter), m_category(category), m_targetCategory(targetCategory), m_stage(stage) {}

    uint32_t m_typeFilter;
    uint32_t m_category;
    uint32_t m_targetCategory;
    uint32_t m_stage;
};

}  // namespace dv
