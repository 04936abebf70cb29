#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dv {

// Called when a setting's value word changes. Owned by whoever registers it; it must outlive
// the settings that point to it.
struct SettingChangedNotifier {
    void*   m_pObject;
    void    (*m_pCallback)(void* object, const char* settingName);
    uint8_t m_busy;  // set during the callback, so changes made from inside it do not call back
};

// One named tunable. Whatever its type, the value is held as one Real with a range and a step,
// which lets one editor step any setting. Integers keep only their low 16 bits (value << 16).
class Setting {
public:
    enum Type : uint32_t {
        eBool = 0,
        eReal = 1,
        eU32  = 2,
        eS32  = 3,
        eU16  = 4,
        eS16  = 5,
        eChar = 6,
    };

    virtual ~Setting() = default;

    // Text
    // The result of snprintf: Bool "TRUE"/"FALSE", Real "%f", integers "%d", Char "%c".
    int PrintValue(char* buffer, unsigned long size) const;

    // Editing
    // Stores v clamped to min..max, then notifies.
    void SetValue(Real v) { StoreValue(v < m_min ? m_min : (v < m_max ? v : m_max)); }
    // Stores v unchecked; the notifier is called once when the value word changed.
    void StoreValue(Real v);

    const char*             m_name;  // the caller's text, not copied
    uint32_t                m_type;
    Real                    m_value;
    Real                    m_min;
    Real                    m_max;
    Real                    m_step;
    SettingChangedNotifier* m_pNotifier;  // may be null; not owned
};

// The process-wide registry of named settings, grouped by name. Lives in memory only: nothing
// is loaded or saved. Groups are ordered by byte comparison of their names; settings within a
// group stay in registration order.
class Settings {
public:
    using Group = std::vector<Setting*>;
    using GroupMap = std::map<std::string, Group>;

    // Lifetime
    static void Create();
    static void Destroy();
    virtual ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Registration (no duplicate check; min and max may come in either order)
    void RegisterBool(const char* name, bool value, std::string group, SettingChangedNotifier* notifier);
    void RegisterReal(const char* name, Real value, Real min, Real max, Real step, std::string group,
                      SettingChangedNotifier* notifier);
    void RegisterU32(const char* name, unsigned long value, unsigned long min, unsigned long max,
                     unsigned long step, std::string group, SettingChangedNotifier* notifier);
    void RegisterS32(const char* name, long value, long min, long max, long step, std::string group,
                     SettingChangedNotifier* notifier);
    void RegisterU16(const char* name, unsigned short value, unsigned short min, unsigned short max,
                     unsigned short step, std::string group, SettingChangedNotifier* notifier);
    void RegisterS16(const char* name, short value, short min, short max, short step, std::string group,
                     SettingChangedNotifier* notifier);
    // Chars count as unsigned (0 to 255); the step argument is ignored (always 1).
    void RegisterChar(const char* name, char value, char min, char max, short step, std::string group,
                      SettingChangedNotifier* notifier);
    // Takes ownership of setting and appends it to group, creating the group when new.
    void AddSetting(Setting* setting, std::string group);

    // Lookup: the first setting of that name, groups in map order; null when there is none.
    Setting* Find(const char* name) const;
    // The index-th setting of group in registration order; null for a missing group or index.
    Setting* GetSetting(std::string group, unsigned long index) const;
    const GroupMap& GetGroups() const { return m_groups; }

    // Values by name: 0 (false) for a name that no setting has.
    bool           GetBoolValue(const char* name) const;
    Real           GetRealValue(const char* name) const;
    unsigned long  GetU32Value(const char* name) const;
    long           GetS32Value(const char* name) const;
    unsigned short GetU16Value(const char* name) const;
    short          GetS16Value(const char* name) const;
    char           GetCharValue(const char* name) const;

    // Stored without a range check, then notified; a name that no setting has does nothing.
    void SetBoolValue(const char* name, bool value);
    void SetRealValue(const char* name, Real value);
    void SetU32Value(const char* name, unsigned long value);
    void SetS32Value(const char* name, long value);
    void SetU16Value(const char* name, unsigned short value);
    void SetS16Value(const char* name, short value);
    void SetCharValue(const char* name, char value);

    static Settings* s_pSettings;

private:
    Settings() = default;
    void Set(const char* name, Real value);

    GroupMap m_groups;  // owns the settings
};

}  // namespace dv
