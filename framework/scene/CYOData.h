#pragma once

#include "engine/core/BackupFile.h"
#include "engine/core/RandomExhaustiveList.h"
#include "framework/platform/CYOData_pf.h"
#include "framework/platform/CurriculumList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dvfw {

// One item of a word list as the drill keeps it; also the record of "CYOData.bin", laid out as
// the file (little-endian). The texts are NUL-padded; one that fills its field has no terminator.
struct CYOStoreData {
    char value[15];
    char audio[100];
    uint8_t spare;    // no meaning
    uint32_t index;   // of the item in the platform list
    uint32_t count;   // right answers
    uint32_t status;  // CYOStatus
};

static_assert(sizeof(CYOStoreData) == 128, "a record of the file");
static_assert(offsetof(CYOStoreData, audio) == 15 && offsetof(CYOStoreData, index) == 116 &&
                  offsetof(CYOStoreData, count) == 120 && offsetof(CYOStoreData, status) == 124,
              "the file's field offsets");

// The right-answer counts of a word list, one record per item in list order, kept for the
// current player in "CYOData.bin" in the player's folder: the records byte for byte, no header,
// with a backup twin. Guests (players -1 and 3) keep no file: reads fail and commits succeed
// without writing.
class CYOData : public CYOData_pf {
public:
    static constexpr const char* kFileName = "CYOData.bin";
    // A draw list is topped up with random records to this size.
    static constexpr size_t kMinDrawList = 5;

    CYOData() = default;
    // Commits the records when a file is open, then releases them and the file.
    ~CYOData() override;

    // Records
    // n zeroed records. A file bound to records of another count is closed first.
    void InitDataArray(uint32_t n);
    // n zeroed records, then the file read into them; false (target count 0, file closed) when
    // no file holds n records, false for a guest.
    bool InitCYOData(uint32_t n, uint32_t target);
    // The items become the records and are written at once; false for a guest.
    bool ResetCYOData(const std::vector<CYOStoreData>& items, uint32_t target);
    // True when there are no records, or every record matches its item in index, status and
    // both texts (each compared within its field).
    bool ValidateStoreData(const std::vector<CYOStoreData>& items) const;
    // One more right answer for record i, up to the target count, which marks it mastered.
    // An index past the records changes nothing.
    void IncrementWordCA(uint32_t i);
    // 0 past the records.
    uint32_t GetWordCACount(uint32_t i) const;
    // A hook for a debugging dump of the records; nothing here.
    void DumpDataArray() const {}

    // Drawing: the records not yet learnt, in array order, topped up with random others of new
    // item indices until the list holds kMinDrawList or as many draws as records were made;
    // then shuffled unless shuffling is off.
    void CreateRandomList(dv::RandomExhaustiveList<CYOStoreData>& list) const;

    // File
    // True for a guest; otherwise whether the records are on disk.
    bool CommitCYOData();
    // Binds a file to the records unless one is open. None for a guest, without a player folder
    // or without records.
    void OpenBackupFile(CYOStoreData* records, uint32_t n);
    void CloseBackupFile();

    // Queries
    uint32_t GetCount() const { return static_cast<uint32_t>(m_records.size()); }
    const CYOStoreData* GetRecords() const { return m_records.data(); }
    uint32_t GetTargetCount() const { return m_targetCount; }
    bool IsGuest() const { return m_guest; }
    bool IsFileOpen() const { return m_pFile != nullptr; }
    bool WasReadFromFile() const { return m_readFromFile; }

private:
    std::unique_ptr<dv::BackupFile> m_pFile;  // bound to m_records; null while closed
    std::vector<CYOStoreData> m_records;
    uint32_t m_targetCount = 0;
    bool m_guest = false;
    bool m_readFromFile = false;
};

}  // namespace dvfw
