/*
 * Keeps a single in-memory registry of named tunables, grouped by group name, where every setting
 * holds its value, range and step as one Real. Each Register call encodes its typed arguments with
 * the helpers below, builds a Setting on the heap and passes it to AddSetting, which gives the
 * registry ownership until its destructor runs. The typed getters and setters look a setting up by
 * name through Find and convert between the typed value and the Real word. The setters store
 * through StoreValue, which calls the setting's notifier when the word changes. s_pSettings stays
 * null until Create runs.
 */
#include "engine/core/Settings.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace dv {

// Null until Create; Destroy sets it back to null so a later Create builds a fresh registry.
Settings* Settings::s_pSettings = nullptr;

namespace {

// Names are compared over at most this many characters.
constexpr size_t kNameCompareLength = 256;

// Integers are held as value << 16: only the low 16 bits survive.
Real EncodeInteger(uint32_t value) { return Real(value); }
// True is stored as kRealOne and false as a default Real, so GetBoolValue sees true as any
// non-zero word.
Real EncodeBool(bool value) { return value ? kRealOne : Real(); }
// Going through unsigned char keeps a negative char from sign-extending: a char holding -56 is
// stored as 200.
Real EncodeChar(char value) { return EncodeInteger(static_cast<unsigned char>(value)); }

// The absolute value makes the result the same whichever bound is larger. For example, bounds 0
// and 5 give 0.5.
Real TenthOfRange(Real min, Real max) { return Abs(max - min) / Real(10); }

// The step of an integer setting: |step|, or a tenth of the range when 0, and at least 1.
Real IntegerStep(Real step, Real min, Real max)
{
    // A negative step of -3 becomes 3. A zero step over the range 0..5 becomes 0.5, which the next
    // line raises to 1.
    const Real result = step != Real() ? Abs(step) : TenthOfRange(min, max);
    return result < kRealOne ? kRealOne : result;
}

// Sorts a and b so that m_min <= m_max; when they are equal, both bounds take that value. The step
// is stored as passed. The caller owns the result until it is passed to AddSetting.
Setting* MakeSetting(const char* name, Setting::Type type, Real value, Real a, Real b, Real step,
                     SettingChangedNotifier* notifier)
{
    Setting* setting = new Setting;
    setting->m_name = name;
    setting->m_type = type;
    setting->m_value = value;
    setting->m_min = a < b ? a : b;
    setting->m_max = a < b ? b : a;
    setting->m_step = step;
    setting->m_pNotifier = notifier;
    return setting;
}

// The step is derived from the already encoded bounds, so a zero step gives a tenth of the encoded
// range.
Setting* MakeIntegerSetting(const char* name, Setting::Type type, uint32_t value, uint32_t min, uint32_t max,
                            uint32_t step, SettingChangedNotifier* notifier)
{
    const Real lo = EncodeInteger(min);
    const Real hi = EncodeInteger(max);
    return MakeSetting(name, type, EncodeInteger(value), lo, hi, IntegerStep(EncodeInteger(step), lo, hi), notifier);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setting

int Setting::PrintValue(char* buffer, unsigned long size) const
{
    // Returns snprintf's result, which is the length the full text would need, so a caller can
    // compare it with size to detect truncation. A type outside the enum prints an empty string.
    switch (m_type) {
    case eBool:
        // Only a positive raw word prints TRUE.
        return std::snprintf(buffer, size, "%s", m_value.raw > 0 ? "TRUE" : "FALSE");
    case eReal:
        return std::snprintf(buffer, size, "%f", static_cast<double>(m_value.ToFloat()));
    case eU32:
    case eS32:
    case eU16:
    case eS16:
        return std::snprintf(buffer, size, "%d", m_value.ToInt());
    case eChar:
        // Only the low byte of the integer is printed as the character.
        return std::snprintf(buffer, size, "%c", m_value.ToInt() & 0xFF);
    default:
        return std::snprintf(buffer, size, "%s", "");
    }
}

// The new word is written in every case; the notifier runs only when the word differs, the
// notifier has an object, and it is not already inside a callback.
void Setting::StoreValue(Real v)
{
    const Real old = m_value;
    m_value = v;
    if (old == v)
        return;
    SettingChangedNotifier* notifier = m_pNotifier;
    if (notifier == nullptr || notifier->m_pObject == nullptr || notifier->m_busy != 0)
        return;
    // Setting m_busy before the callback makes any StoreValue reached from inside it, on any
    // setting that shares this notifier, return before calling back. A null callback still passes
    // through this guard harmlessly.
    notifier->m_busy = 1;
    if (notifier->m_pCallback != nullptr)
        notifier->m_pCallback(notifier->m_pObject, m_name);
    notifier->m_busy = 0;
}

// ---------------------------------------------------------------------------------------------
// Settings: lifetime

void Settings::Create()
{
    // Calling Create again while a registry exists does nothing.
    if (s_pSettings == nullptr)
        s_pSettings = new Settings;
}

void Settings::Destroy()
{
    // Deletes the settings but not their notifiers, which belong to whoever registered them.
    delete s_pSettings;
    s_pSettings = nullptr;
}

Settings::~Settings()
{
    // Each Setting pointer stored in any group was passed to AddSetting, which made the registry
    // its owner, so each one is deleted here.
    for (auto& entry : m_groups) {
        for (Setting* setting : entry.second)
            delete setting;
    }
    m_groups.clear();
}

// ---------------------------------------------------------------------------------------------
// Settings: registration

void Settings::RegisterBool(const char* name, bool value, std::string group, SettingChangedNotifier* notifier)
{
    // A bool ranges from 0 to kRealOne with a step of kRealOne, so one step toggles it.
    AddSetting(MakeSetting(name, Setting::eBool, EncodeBool(value), Real(), kRealOne, kRealOne, notifier),
               std::move(group));
}

void Settings::RegisterReal(const char* name, Real value, Real min, Real max, Real step, std::string group,
                            SettingChangedNotifier* notifier)
{
    // A non-zero step is kept as given, sign included.
    const Real realStep = step != Real() ? step : TenthOfRange(min, max);
    // A zero step becomes a tenth of |max - min|, and that result is not raised to any minimum.
    AddSetting(MakeSetting(name, Setting::eReal, value, min, max, realStep, notifier), std::move(group));
}

void Settings::RegisterU32(const char* name, unsigned long value, unsigned long min, unsigned long max,
                           unsigned long step, std::string group, SettingChangedNotifier* notifier)
{
    // The value is first cut to 32 bits. Encoding then keeps the low 16, so 70000 (65536 + 4464)
    // is stored as 4464.
    AddSetting(MakeIntegerSetting(name, Setting::eU32, static_cast<uint32_t>(value), static_cast<uint32_t>(min),
                                  static_cast<uint32_t>(max), static_cast<uint32_t>(step), notifier),
               std::move(group));
}

void Settings::RegisterS32(const char* name, long value, long min, long max, long step, std::string group,
                           SettingChangedNotifier* notifier)
{
    // A negative long wraps when cast to uint32_t before it is encoded.
    AddSetting(MakeIntegerSetting(name, Setting::eS32, static_cast<uint32_t>(value), static_cast<uint32_t>(min),
                                  static_cast<uint32_t>(max), static_cast<uint32_t>(step), notifier),
               std::move(group));
}

void Settings::RegisterU16(const char* name, unsigned short value, unsigned short min, unsigned short max,
                           unsigned short step, std::string group, SettingChangedNotifier* notifier)
{
    AddSetting(MakeIntegerSetting(name, Setting::eU16, value, min, max, step, notifier), std::move(group));
}

void Settings::RegisterS16(const char* name, short value, short min, short max, short step, std::string group,
                           SettingChangedNotifier* notifier)
{
    // The cast through uint16_t passes the sixteen bits of a negative short to the encoder
    // unchanged.
    AddSetting(MakeIntegerSetting(name, Setting::eS16, static_cast<uint16_t>(value), static_cast<uint16_t>(min),
                                  static_cast<uint16_t>(max), static_cast<uint16_t>(step), notifier),
               std::move(group));
}

void Settings::RegisterChar(const char* name, char value, char min, char max, short /*step*/, std::string group,
                            SettingChangedNotifier* notifier)
{
    // The step is fixed at kRealOne regardless of the argument, and the bounds are encoded as
    // unsigned bytes like the value.
    AddSetting(MakeSetting(name, Setting::eChar, EncodeChar(value), EncodeChar(min), EncodeChar(max), kRealOne,
                           notifier),
               std::move(group));
}

void Settings::AddSetting(Setting* setting, std::string group)
{
    // operator[] creates an empty group for a new name. A name already in use is not checked, so
    // duplicates are appended as well.
    m_groups[std::move(group)].push_back(setting);
}

// ---------------------------------------------------------------------------------------------
// Settings: lookup and access

Setting* Settings::Find(const char* name) const
{
    // A null name matches nothing.
    if (name == nullptr)
        return nullptr;
    // Groups are visited in map order and the first match is returned, so a duplicate name in a
    // later group is never found. Names that agree on their first 256 characters count as equal.
    for (const auto& entry : m_groups) {
        for (Setting* setting : entry.second) {
            if (setting != nullptr && setting->m_name != nullptr &&
                std::strncmp(setting->m_name, name, kNameCompareLength) == 0)
                return setting;
        }
    }
    return nullptr;
}

Setting* Settings::GetSetting(std::string group, unsigned long index) const
{
    // find, unlike operator[], leaves m_groups unchanged when the group is missing.
    const auto found = m_groups.find(group);
    if (found == m_groups.end() || index >= found->second.size())
        return nullptr;
    return found->second[index];
}

bool Settings::GetBoolValue(const char* name) const
{
    const Setting* setting = Find(name);
    // Any non-zero word counts as true, including a negative one.
    return setting != nullptr && setting->m_value != Real();
}

Real Settings::GetRealValue(const char* name) const
{
    const Setting* setting = Find(name);
    return setting != nullptr ? setting->m_value : Real();
}

unsigned long Settings::GetU32Value(const char* name) const
{
    // The arithmetic shift: a negative word reads back as a huge unsigned number.
    const Setting* setting = Find(name);
    return setting != nullptr ? static_cast<uint32_t>(setting->m_value.ToInt()) : 0u;
}

long Settings::GetS32Value(const char* name) const
{
    const Setting* setting = Find(name);
    return setting != nullptr ? setting->m_value.ToInt() : 0;
}

unsigned short Settings::GetU16Value(const char* name) const
{
    const Setting* setting = Find(name);
    // The cast keeps the low 16 bits of ToInt's result.
    return setting != nullptr ? static_cast<unsigned short>(setting->m_value.ToInt()) : 0;
}

short Settings::GetS16Value(const char* name) const
{
    const Setting* setting = Find(name);
    // The value goes through uint16_t and then short, so the low sixteen bits are read back as a
    // signed short.
    return setting != nullptr ? static_cast<short>(static_cast<uint16_t>(setting->m_value.ToInt())) : 0;
}

char Settings::GetCharValue(const char* name) const
{
    const Setting* setting = Find(name);
    // Keeps only the low byte of the stored integer.
    return setting != nullptr ? static_cast<char>(static_cast<uint8_t>(setting->m_value.ToInt())) : '\0';
}

// Uses StoreValue rather than SetValue, so the value is stored unclamped but the notifier still
// runs on a change.
void Settings::Set(const char* name, Real value)
{
    if (Setting* setting = Find(name))
        setting->StoreValue(value);
}

// Each setter encodes its value as the matching Register call does, so a value read back equals
// one registered the same way.
void Settings::SetBoolValue(const char* name, bool value) { Set(name, EncodeBool(value)); }
void Settings::SetRealValue(const char* name, Real value) { Set(name, value); }
void Settings::SetU32Value(const char* name, unsigned long value) { Set(name, EncodeInteger(static_cast<uint32_t>(value))); }
void Settings::SetS32Value(const char* name, long value) { Set(name, EncodeInteger(static_cast<uint32_t>(value))); }
void Settings::SetU16Value(const char* name, unsigned short value) { Set(name, EncodeInteger(value)); }
void Settings::SetS16Value(const char* name, short value) { Set(name, EncodeInteger(static_cast<uint16_t>(value))); }
void Settings::SetCharValue(const char* name, char value) { Set(name, EncodeChar(value)); }

}  // namespace dv
