#pragma once

#include "framework/platform/MathFactsCYO_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dvfw {

// One item of a math-facts list: its value names a level and a sub-level ("3.2": a digit, a
// separator and a digit).
struct MathFactsCYOData {
    std::string value;
    uint32_t index;
    int32_t level;
    int32_t sublevel;
    uint32_t status;  // CYOStatus
};

// Walks the current player's math-facts list in order: the current item is the one after the
// last mastered one; levelling up masters it on the tablet and logs the change. Every step is
// reported on the debug output.
class MathFactsCYO : public MathFactsCYO_pf {
public:
    enum eState : uint32_t {
        eConstructed = 0,
        eNoList = 1,
        eInProgress = 2,
        eAllMastered = 3,  // an empty list included
    };

    MathFactsCYO();
    ~MathFactsCYO() override = default;

    // Current item: once past the last item, level and sub-level 0 and the empty text.
    int32_t GetLevel() const;
    int32_t GetSublevel() const;
    std::string GetCurrentValue() const;

    // Progress
    // Masters the current item and moves to the next; false (and eAllMastered) past the last,
    // false with nothing done when already past it.
    bool LevelUp();
    // Back one item, statuses unchanged; false at the first.
    bool LevelDown();
    // The highest mastered index, or -1.
    int32_t GetMasteredUpTo() const;
    // Items up to index mastered, the others not; the current item follows the last mastered
    // one (unchanged for -1).
    void SetMasteredUpTo(int32_t index);
    // True, and eAllMastered, when no item is unmastered.
    bool isMathCYOAllMastered();
    void ConstructLevelList();

    // Queries
    uint32_t GetState() const { return m_state; }
    uint32_t GetCurrentIndex() const { return m_currentIndex; }
    const std::vector<MathFactsCYOData>& GetLevelList() const { return m_levels; }

private:
    const MathFactsCYOData* Current() const;
    // On the tablet and in the level list alike.
    void SetItemStatus(uint32_t index, uint32_t status);

    uint32_t m_currentIndex = 0;
    std::vector<MathFactsCYOData> m_levels;
    uint32_t m_state = eConstructed;
};

}  // namespace dvfw
