/*
 * Drills the tablet's word list: the constructor turns the tablet's items into records and settles
 * the state and the stored counts, GetNextWordData hands out records from a draw list that CYOData
 * fills, and a right answer is counted by CYOData, may mark the item mastered on the tablet, and
 * is written.
 */
#include "framework/scene/CYO.h"

#include <algorithm>

namespace dvfw {

namespace {

// The text's first bytes, as many as the field holds, NUL-padded.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text)
{
    std::fill(field, field + N, '\0');
    std::copy_n(text.begin(), std::min(N, text.size()), field);
}

}  // namespace

CYO::CYO(const std::string& listId)
{
    if (!CYOFileAvailable()) {
        m_state = eNoList;
        return;
    }
    ConstructWordList();
    // With everything mastered no draw list is made and the stored counts are not read.
    if (WordListMastered())
        return;
    // Stored counts are kept only when they read, carry the same id and match the items; otherwise
    // they are rebuilt and m_reset reports it.
    if (InitStoreData() && GetID() == listId && ValidateStoreData()) {
        m_state = eReady;
        CreateRandomList();
        return;
    }
    if (!ResetWordList()) {
        m_state = eStoreDataFailed;
        return;
    }
    m_reset = true;
    m_state = eReady;
    CreateRandomList();
}

void CYO::ConstructWordList()
{
    m_items.clear();
    for (uint32_t i = 0; i < GetItemCount(); ++i) {
        CYOStoreData record{};
        CopyField(record.value, GetValue(i));
        CopyField(record.audio, GetAudio(i));
        record.index = i;
        record.status = GetStatus(i);
        m_items.push_back(record);
    }
}

bool CYO::WordListMastered()
{
    for (uint32_t i = 0; i < GetItemCount(); ++i) {
        if (GetStatus(i) == CYOStatus::eNotMastered)
            return false;
    }
    m_state = eAllMastered;
    return true;
}

CYOStoreData CYO::GetNextWordData()
{
    if (m_drawList.m_position >= m_drawList.m_items.size())
        CreateRandomList();
    // Still empty after redrawing, so an empty record becomes the current word.
    if (m_drawList.m_items.empty()) {
        m_drawList.Reset();
        m_currentWord = CYOStoreData{};
        return m_currentWord;
    }
    m_currentWord = *m_drawList.m_current++;
    ++m_drawList.m_position;
    return m_currentWord;
}

void CYO::CurrWordSpelledCorrectly()
{
    const uint32_t i = m_currentWord.index;
    m_data.IncrementWordCA(i);
    if (m_data.GetWordCACount(i) == GetCompletionParam())
        SetStatus(i, CYOStatus::eMastered);
    CommitCYOData();
}

}  // namespace dvfw
