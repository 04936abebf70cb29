#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "framework/platform/CYO_pf.h"
#include "framework/scene/CYOData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dvfw {

// Drills the current player's word list: hands its items out in a shuffled order that favours
// the ones not yet learnt, counts right answers per item in "CYOData.bin" and marks an item
// mastered on the tablet when its count reaches the list's completion parameter.
//
// Construction reads the stored counts; counts made for another list id, unreadable or not
// matching the list are rebuilt with every count 0 and written at once.
class CYO : public CYO_pf {
public:
    enum eState : uint32_t {
        eReady = 0,
        eStoreDataFailed = 1,  // the counts could not be stored (a guest)
        eNoList = 3,
        eAllMastered = 4,  // an empty list included
    };

    // listId: the list the stored counts were made for.
    explicit CYO(const std::string& listId);
    ~CYO() override = default;

    // Drill
    // The next record of the draw list, which becomes the current word; a spent list is drawn
    // again first. An empty record when there is nothing to hand out.
    CYOStoreData GetNextWordData();
    // The current word was answered right: its count grows and is written.
    void CurrWordSpelledCorrectly();
    // True, and the state eAllMastered, when no item of the tablet's list is unmastered.
    bool WordListMastered();

    // Stored counts
    void CreateRandomList() { m_data.CreateRandomList(m_drawList); }
    bool ResetWordList() { return m_data.ResetCYOData(m_items, GetCompletionParam()); }
    bool ValidateStoreData() const { return m_data.ValidateStoreData(m_items); }
    bool InitStoreData() { return m_data.InitCYOData(GetItemCount(), GetCompletionParam()); }
    bool CommitCYOData() { return m_data.CommitCYOData(); }
    // The tablet's items as records, in list order, every count 0.
    void ConstructWordList();

    // Queries
    uint32_t GetState() const { return m_state; }
    bool WasReset() const { return m_reset; }
    const CYOStoreData& GetCurrentWord() const { return m_currentWord; }
    const std::vector<CYOStoreData>& GetItems() const { return m_items; }
    const dv::RandomExhaustiveList<CYOStoreData>& GetDrawList() const { return m_drawList; }
    const CYOData& GetData() const { return m_data; }

private:
    CYOData m_data;
    CYOStoreData m_currentWord{};
    std::vector<CYOStoreData> m_items;
    dv::RandomExhaustiveList<CYOStoreData> m_drawList;
    uint32_t m_state = eReady;
    bool m_reset = false;
};

}  // namespace dvfw
