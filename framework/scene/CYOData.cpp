/*
 * Keeps one count of right answers per word in a backup file whose blob is the record array
 * itself, so reads and writes go straight through m_records. Init reads the counts, Reset writes
 * fresh records, and a commit writes the array back. A guest, or a player without a data folder,
 * gets no file. CreateRandomList builds the draw list from the unfinished records, topped up with
 * others.
 */
#include "framework/scene/CYOData.h"

#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"

#include <algorithm>
#include <cstring>

namespace dvfw {

namespace {

// The texts of a file's record may fill their fields without a terminator.
template <size_t N>
bool SameField(const char (&a)[N], const char (&b)[N])
{
    // strncmp stops after N bytes, so a field filled to its end without a NUL still compares.
    return std::strncmp(a, b, N) == 0;
}

bool SameItem(const CYOStoreData& record, const CYOStoreData& item)
{
    return record.index == item.index && record.status == item.status &&
           SameField(record.value, item.value) && SameField(record.audio, item.audio);
}

bool HoldsIndex(const std::vector<CYOStoreData>& records, uint32_t index)
{
    return std::any_of(records.begin(), records.end(),
                       [index](const CYOStoreData& record) { return record.index == index; });
}

}  // namespace

CYOData::~CYOData()
{
    // While a file is open, the counts are written once more on destruction.
    if (m_pFile != nullptr)
        CommitCYOData();
}

void CYOData::InitDataArray(uint32_t n)
{
    if (n != m_records.size())
        CloseBackupFile();  // its blob is about to move
    m_records.assign(n, CYOStoreData{});
}

bool CYOData::InitCYOData(uint32_t n, uint32_t target)
{
    InitDataArray(n);
    m_targetCount = target;
    OpenBackupFile(m_records.data(), n);
    m_readFromFile = m_pFile != nullptr && m_pFile->Read();
    if (m_readFromFile) {
        DumpDataArray();
    } else {
        // A failed read drops the target and the file; the records stay zeroed at the list's size.
        m_targetCount = 0;
        CloseBackupFile();
    }
    return m_readFromFile;
}

bool CYOData::ResetCYOData(const std::vector<CYOStoreData>& items, uint32_t target)
{
    InitDataArray(static_cast<uint32_t>(items.size()));
    std::copy(items.begin(), items.end(), m_records.begin());
    m_targetCount = target;
    OpenBackupFile(m_records.data(), GetCount());
    if (m_pFile == nullptr)
        return false;
    m_pFile->Write();  // a failed write leaves the counts in memory; the next commit tries again
    return true;
}

bool CYOData::ValidateStoreData(const std::vector<CYOStoreData>& items) const
{
    // Zero records validate against any items.
    if (m_records.empty())
        return true;
    if (items.size() != m_records.size())
        return false;
    return std::equal(m_records.begin(), m_records.end(), items.begin(), SameItem);
}

void CYOData::IncrementWordCA(uint32_t i)
{
    if (i >= m_records.size())
        return;
    CYOStoreData& record = m_records[i];
    // The count stops at the target: with target 3 it goes 0, 1, 2, 3 and stays there, and the
    // record is marked mastered on reaching it.
    if (record.count < m_targetCount)
        ++record.count;
    if (record.count == m_targetCount)
        record.status = CYOStatus::eMastered;
}

uint32_t CYOData::GetWordCACount(uint32_t i) const
{
    return i < m_records.size() ? m_records[i].count : 0;
}

void CYOData::CreateRandomList(dv::RandomExhaustiveList<CYOStoreData>& list) const
{
    list.Clear();
    for (const CYOStoreData& record : m_records) {
        if (record.count < m_targetCount)
            list.Add(record);
    }
    const uint32_t n = GetCount();
    // At most n random draws, each adding a record whose index is not yet listed, stop once
    // kMinDrawList is reached; repeated draws may leave the list short of it.
    for (uint32_t draw = 0; draw < n && list.m_items.size() < kMinDrawList; ++draw) {
        const CYOStoreData& record = m_records[dv::GameHost::GetRandomU32(n)];
        if (!HoldsIndex(list.m_items, record.index))
            list.Add(record);
    }
    list.Start();
}

bool CYOData::CommitCYOData()
{
    // A guest's counts are not stored, yet the commit reports success.
    if (m_guest)
        return true;
    if (m_pFile == nullptr)
        return false;
    DumpDataArray();
    return m_pFile->Write();
}

void CYOData::OpenBackupFile(CYOStoreData* records, uint32_t n)
{
    // Opened once: a later call keeps the file and the blob it already points to.
    if (m_pFile != nullptr)
        return;
    // Without a player folder there is nowhere to keep a file: as for a guest.
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    m_guest = IsGuestPlaying() || paths == nullptr || paths->m_localDataPath.empty();
    // No file for a guest or for no records; otherwise the file spans exactly the n records.
    if (m_guest || records == nullptr || n == 0)
        return;
    // The player's folder ends in "/": the name follows it directly.
    m_pFile = std::make_unique<dv::BackupFile>(paths->m_localDataPath + kFileName,
                                               n * sizeof(CYOStoreData), records);
}

void CYOData::CloseBackupFile() { m_pFile.reset(); }

}  // namespace dvfw
