#pragma once

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "framework/platform/PlayerProfile.h"
#include "framework/platform/TabletSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace dvfw {

// The framework's part of a save record: per-activity levels and counters, per-scene visits,
// badges and a shuffled list's seed. A game embeds it at the start of its own record; the layout
// is the file's, so members keep their natural alignment and the game pins every offset.
template <uint32_t ActivityCount, uint32_t BadgeCount, uint32_t SceneCount, uint32_t ListCount>
struct SaveGameData {
    uint32_t ident;
    uint8_t  grade;  // the player's grade when last read; 99 before the check
    uint8_t  activityLevel[ActivityCount];
    uint8_t  activitySublevel[ActivityCount];
    uint16_t activityRound[ActivityCount];
    uint16_t activityCa[ActivityCount];
    uint16_t activityWa[ActivityCount];
    uint8_t  activityPlayedTutorial[ActivityCount];
    uint16_t sceneCount[SceneCount];
    uint8_t  sceneUnlocked[SceneCount];
    uint8_t  sceneCompleted[SceneCount];
    uint8_t  badge[BadgeCount];
    uint32_t randomExhaustSeed[ListCount];
    uint32_t randomExhaustIndex[ListCount];
    uint8_t  unlockedCount;
    uint8_t  lastSeenUnlockedCount;
    uint8_t  firstActivation;
    uint32_t playTime;  // seconds of the host clock at the last exit
    uint32_t modCount;
};

// One player's save: a fixed-size record kept in memory and stored, with a ".bak" twin, as
// "SaveGame.bin" in the player's local data folder. A guest (player -1 or 3) has no file:
// reading resets the record and writing succeeds without writing. The game derives it, supplies
// the ident and initialises its own part; Record is the game's whole record, which starts with
// the framework's part.
template <uint32_t ActivityCount, uint32_t BadgeCount, uint32_t SceneCount, uint32_t ListCount>
class SaveGame {
public:
    using SaveGameData = dvfw::SaveGameData<ActivityCount, BadgeCount, SceneCount, ListCount>;
    static_assert(std::is_trivially_copyable<SaveGameData>::value, "the record is stored byte for byte");

    static constexpr const char* kFileName = "/SaveGame.bin";
    static constexpr uint8_t kGradeUnchecked = 99;
    static constexpr uint8_t kNoGrade = 255;

    // Files
    // A file of the wrong size or with a foreign ident is passed over for its twin. False when
    // neither holds a record of this game: the record is then reset, and a debug line says so.
    virtual bool ReadAllData()
    {
        if (m_guest) {
            ResetData();
            return true;
        }
        if (!m_pFile->Read() || !ValidateData()) {
            dv::AutomationPrintf(
                "Save game reset: neither %s nor its twin holds a save of this game",
                m_path.c_str());
            ResetData();
            return false;
        }
        InitializeLevelData(m_pData, m_guest);
        return true;
    }
    // Writes only when the record changed since the file was last read or written; a record
    // with a foreign ident is never written.
    virtual bool WriteAllData()
    {
        if (m_guest)
            return true;
        if (!ValidateData())
            return false;
        return m_pFile->Write();
    }
    virtual bool ValidateData() { return HasOwnIdent(m_pData); }
    virtual void ResetData() { InitializeData(m_pData, true, m_guest); }
    virtual void ResetLevelData() { InitializeLevelData(m_pData, m_guest); }

    // Accessors: indices are activity index (scene id - 12), scene id, badge number or list
    // index, unchecked; callers pass indices of their own tables.
    virtual uint8_t GetData_ActivityLevel(int i) { return m_pData->activityLevel[i]; }
    virtual uint8_t GetData_ActivitySublevel(int i) { return m_pData->activitySublevel[i]; }
    virtual uint16_t GetData_ActivityRound(int i) { return m_pData->activityRound[i]; }
    virtual uint16_t GetData_ActivityCa(int i) { return m_pData->activityCa[i]; }
    virtual uint16_t GetData_ActivityWa(int i) { return m_pData->activityWa[i]; }
    virtual bool GetData_ActivityPlayedTutorial(int i) { return m_pData->activityPlayedTutorial[i] != 0; }
    virtual bool GetData_Badge(int i) { return m_pData->badge[i] != 0; }
    virtual uint32_t GetData_RandomExhaustIndex(int i) { return m_pData->randomExhaustIndex[i]; }
    virtual uint32_t GetData_RandomExhaustSeed(int i) { return m_pData->randomExhaustSeed[i]; }
    virtual bool GetData_SceneUnlocked(int i) { return m_pData->sceneUnlocked[i] != 0; }
    virtual bool GetData_SceneCompleted(int i) { return m_pData->sceneCompleted[i] != 0; }
    virtual uint8_t GetData_Grade() { return m_pData->grade; }
    virtual uint16_t GetData_SceneCount(int i) { return m_pData->sceneCount[i]; }
    virtual uint8_t GetData_UnlockedCount() { return m_pData->unlockedCount; }
    virtual uint8_t GetData_LastSeenUnlockedCount() { return m_pData->lastSeenUnlockedCount; }
    virtual bool GetData_FirstActivation() { return m_pData->firstActivation != 0; }
    virtual uint32_t GetData_PlayTime() { return m_pData->playTime; }
    virtual uint32_t GetData_ModCount() { return m_pData->modCount; }

    virtual void SetData_ActivityLevel(int i, uint8_t v) { m_pData->activityLevel[i] = v; }
    virtual void SetData_ActivitySublevel(int i, uint8_t v) { m_pData->activitySublevel[i] = v; }
    virtual void SetData_ActivityRound(int i, uint16_t v) { m_pData->activityRound[i] = v; }
    virtual void SetData_ActivityCa(int i, uint16_t v) { m_pData->activityCa[i] = v; }
    virtual void SetData_ActivityWa(int i, uint16_t v) { m_pData->activityWa[i] = v; }
    virtual void SetData_ActivityPlayedTutorial(int i, bool v) { m_pData->activityPlayedTutorial[i] = v; }
    // A badge once held stays held until a reset.
    virtual void SetData_Badge(int i, bool v)
    {
        if (m_pData->badge[i] == 0)
            m_pData->badge[i] = v;
    }
    virtual void SetData_RandomExhaustIndex(int i, uint32_t v) { m_pData->randomExhaustIndex[i] = v; }
    virtual void SetData_RandomExhaustSeed(int i, uint32_t v) { m_pData->randomExhaustSeed[i] = v; }
    virtual void SetData_SceneUnlocked(int i, bool v) { m_pData->sceneUnlocked[i] = v; }
    virtual void SetData_SceneCompleted(int i, bool v) { m_pData->sceneCompleted[i] = v; }
    virtual void SetData_Grade(uint8_t v) { m_pData->grade = v; }
    virtual void SetData_SceneCount(int i, uint16_t v) { m_pData->sceneCount[i] = v; }
    virtual void SetData_UnlockedCount(uint8_t v) { m_pData->unlockedCount = v; }
    virtual void SetData_LastSeenUnlockedCount(uint8_t v) { m_pData->lastSeenUnlockedCount = v; }
    virtual void SetData_IncUnlockedCount() { ++m_pData->unlockedCount; }
    virtual void SetData_FirstActivation(bool v) { m_pData->firstActivation = v; }
    virtual void SetData_PlayTime(uint32_t v) { m_pData->playTime = v; }
    virtual void SetData_ModCount(uint32_t v) { m_pData->modCount = v; }

    // True when the framework's part equals a freshly initialised one.
    virtual bool IsNewGame()
    {
        // A whole record: the game's initialiser writes its own part too.
        std::unique_ptr<uint32_t[]> scratch(new uint32_t[(m_size + 3) / 4]);
        std::memcpy(scratch.get(), m_pData, m_size);
        SaveGameData* copy = reinterpret_cast<SaveGameData*>(scratch.get());
        InitializeData(copy, false, m_guest);
        return std::memcmp(m_pData, copy, sizeof(SaveGameData)) == 0;
    }
    virtual uint32_t GetSaveGameDataIdent() = 0;
    // clearAll zeroes the whole record first and draws a new list seed; otherwise the seed stays.
    virtual void InitializeData(SaveGameData* data, bool clearAll, bool guest)
    {
        if (clearAll)
            std::memset(static_cast<void*>(data), 0, m_size);
        data->ident = GetSaveGameDataIdent();
        data->grade = kGradeUnchecked;
        InitializeLevelData(data, guest);
        std::memset(data->badge, 0, sizeof data->badge);
        std::memset(data->sceneCount, 0, sizeof data->sceneCount);
        std::memset(data->sceneUnlocked, 0, sizeof data->sceneUnlocked);
        std::memset(data->sceneCompleted, 0, sizeof data->sceneCompleted);
        std::memset(data->randomExhaustIndex, 0, sizeof data->randomExhaustIndex);
        data->unlockedCount = 0;
        data->lastSeenUnlockedCount = 0;
        data->firstActivation = 1;
        data->playTime = 0;
        data->modCount = 0;
        if (clearAll) {
            for (uint32_t& seed : data->randomExhaustSeed)
                seed = static_cast<uint32_t>(dv::GameHost::GenerateRandomSeed());
        }
    }
    // Stores the player's current grade; a grade other than the stored one starts every
    // activity again at the new grade's start level, tutorials unplayed.
    virtual void InitializeLevelData(SaveGameData* data, bool guest)
    {
        const uint8_t oldGrade = data->grade;
        const PlayerID player = TabletSystem::GetCurrentPlayerID();
        data->grade = static_cast<uint8_t>(PlayerProfile(player).GetGrade());
        if (data->grade == oldGrade)
            return;
        const uint8_t level = StartLevel(data->grade, guest);
        for (uint32_t i = 0; i < ActivityCount; ++i) {
            data->activityLevel[i] = level;
            data->activitySublevel[i] = 1;
            data->activityRound[i] = 0;
            data->activityCa[i] = 0;
            data->activityWa[i] = 0;
            data->activityPlayedTutorial[i] = 0;
        }
    }
    virtual ~SaveGame() { delete m_pFile; }

    // Grades 0 to 8 start at levels 2 to 10; a guest, no grade (255) or any other grade at 1.
    static uint8_t StartLevel(uint8_t grade, bool guest)
    {
        if (guest || grade > 8)
            return 1;
        return static_cast<uint8_t>(grade + 2);
    }

    bool IsGuest() const { return m_guest; }
    const dv::BackupFile* GetFile() const { return m_pFile; }
    // The main file's path; empty for a guest.
    const std::string& GetPath() const { return m_path; }

    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

protected:
    // data is the game's whole record of size bytes; it is not read here.
    SaveGame(SaveGameData* data, unsigned long size)
        : m_pData(data), m_guest(TabletSystem::IsCurrentPlayerGuest()), m_size(size)
    {
        if (!m_guest && dv::PathRegistry::sm_pInstance != nullptr) {
            m_path = InFolder(dv::PathRegistry::sm_pInstance->m_localDataPath);
            // A foreign record in the main file is passed over for the twin, and never copied
            // there. The ident is all that bears a record out: a record of this game counts as
            // whole, so a read refreshes the twin with it.
            m_pFile = new dv::BackupFile(m_path, size, data, [this](const void* record) {
                return HasOwnIdent(record) ? dv::BackupFile::Grade::kWholly
                                           : dv::BackupFile::Grade::kRefused;
            });
        } else {
            m_guest = true;  // no folder to keep a file in: behave as a guest
        }
    }

    SaveGameData*   m_pData;
    dv::BackupFile* m_pFile = nullptr;  // owned; null for a guest
    bool            m_guest;

private:
    // The file in the folder, joined by one separator: the player's folder ends in one already.
    static std::string InFolder(std::string folder)
    {
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        return folder + kFileName;
    }
    // The check of a record in memory or read from either file, before it is taken.
    bool HasOwnIdent(const void* record)
    {
        uint32_t ident = 0;
        std::memcpy(&ident, static_cast<const char*>(record) + offsetof(SaveGameData, ident),
                    sizeof ident);
        return ident == GetSaveGameDataIdent();
    }

    unsigned long m_size;
    std::string m_path;  // the main file's; empty for a guest
};

}  // namespace dvfw
