/*
 * Walks a player's math-facts list in order, holding a local copy of each item's value, parsed
 * level and sublevel, and status. The current index sits one past the last mastered item. LevelUp,
 * LevelDown and SetMasteredUpTo move that index. Status changes go through SetItemStatus, so the
 * tablet and the copy agree. Exits and level changes are logged.
 */
#include "framework/scene/MathFactsCYO.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/scene/Logger.h"

namespace dvfw {

namespace {

// The digit at position i of the value, as the level and sub-level are read: 0 for anything
// else, and for a position past the end.
int32_t DigitAt(const std::string& value, size_t i)
{
    // Examples: "3.2" gives 3 at position 0 and 2 at position 2; "12" gives 1 and then 0, since
    // position 2 is past its end.
    return i < value.size() && value[i] >= '0' && value[i] <= '9' ? value[i] - '0' : 0;
}

}  // namespace

MathFactsCYO::MathFactsCYO()
{
    // Without a file the list stays empty and the state stays eNoList.
    if (!CYOFileAvailable()) {
        m_state = eNoList;
        return;
    }
    ConstructLevelList();
    // isMathCYOAllMastered sets eAllMastered itself when it returns true, so only the other case
    // needs setting here.
    if (!isMathCYOAllMastered())
        m_state = eInProgress;
}

void MathFactsCYO::ConstructLevelList()
{
    dv::AutomationPrintf("MathFactsCYO::ConstructLevelList()");
    m_levels.clear();
    for (uint32_t i = 0; i < GetItemCount(); ++i) {
        const std::string value = GetValue(i);
        const uint32_t status = GetStatus(i);
        // The last mastered item in list order wins. For statuses mastered, not, mastered, not,
        // the current index becomes 3.
        if (status == CYOStatus::eMastered)
            m_currentIndex = i + 1;
        m_levels.push_back({value, i, DigitAt(value, 0), DigitAt(value, 2), status});
        dv::AutomationPrintf("   index:%d level:%s exists in cyo, mastered:%d", static_cast<int>(i),
                             value.c_str(), static_cast<int>(status));
    }
}

const MathFactsCYOData* MathFactsCYO::Current() const
{
    // The index can equal the list size once every item is passed, so callers get null rather than
    // an out-of-range element.
    return m_currentIndex < m_levels.size() ? &m_levels[m_currentIndex] : nullptr;
}

int32_t MathFactsCYO::GetLevel() const { return Current() != nullptr ? Current()->level : 0; }

int32_t MathFactsCYO::GetSublevel() const { return Current() != nullptr ? Current()->sublevel : 0; }

std::string MathFactsCYO::GetCurrentValue() const
{
    // The value is read back from the platform list at the current index, not from the local copy.
    return Current() != nullptr ? GetValue(m_currentIndex) : "";
}

bool MathFactsCYO::LevelUp()
{
    if (Current() == nullptr)
        return false;
    SetItemStatus(m_currentIndex, CYOStatus::eMastered);
    if (Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogCYOExit(GetID(), GetCurrentValue());
    ++m_currentIndex;
    const MathFactsCYOData* next = Current();
    if (next == nullptr) {
        dv::AutomationPrintf("MathFactsCYO all complete");
        m_state = eAllMastered;
        return false;
    }
    if (Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogLevelUp(static_cast<uint8_t>(next->level),
                                         static_cast<uint8_t>(next->sublevel));
    dv::AutomationPrintf("MathFactsCYO::LevelUp to index: %d  Level: %s",
                         static_cast<int>(m_currentIndex), next->value.c_str());
    return true;
}

bool MathFactsCYO::LevelDown()
{
    if (m_currentIndex == 0) {
        dv::AutomationPrintf("MathFactsCYO::LevelDown index: %d  not possible", 0);
        return false;
    }
    --m_currentIndex;
    const MathFactsCYOData* current = Current();
    dv::AutomationPrintf("MathFactsCYO::LevelDown to index: %d   Level: %s",
                         static_cast<int>(m_currentIndex), current->value.c_str());
    if (Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogLevelDown(static_cast<uint8_t>(current->level),
                                           static_cast<uint8_t>(current->sublevel));
    return true;
}

int32_t MathFactsCYO::GetMasteredUpTo() const
{
    int32_t highest = -1;
    for (const MathFactsCYOData& item : m_levels) {
        if (item.status == CYOStatus::eMastered)
            highest = static_cast<int32_t>(item.index);
    }
    dv::AutomationPrintf("MathFactsCYO::GetMasteredUpTo index: %d", highest);
    return highest;
}

void MathFactsCYO::SetMasteredUpTo(int32_t index)
{
    dv::AutomationPrintf("MathFactsCYO::SetMasteredUpTo index: %d", index);
    for (uint32_t i = 0; i < m_levels.size(); ++i) {
        // The widening to int64_t keeps index -1 negative. Compared as unsigned, it would master
        // every item. Example: index 1 on four items masters items 0 and 1, marks 2 and 3
        // unmastered, and makes 2 current.
        if (static_cast<int64_t>(i) <= index) {
            SetItemStatus(i, CYOStatus::eMastered);
            m_currentIndex = i + 1;
        } else {
            SetItemStatus(i, CYOStatus::eNotMastered);
        }
    }
}

bool MathFactsCYO::isMathCYOAllMastered()
{
    for (const MathFactsCYOData& item : m_levels) {
        if (item.status == CYOStatus::eNotMastered)
            return false;
    }
    m_state = eAllMastered;
    return true;
}

void MathFactsCYO::SetItemStatus(uint32_t index, uint32_t status)
{
    SetStatus(index, status);
    // The index is not checked here; callers pass positions within the list.
    m_levels[index].status = status;
}

}  // namespace dvfw
