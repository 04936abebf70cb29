/*
 * Tests Settings, a single instance that holds named settings by group, each with a type and a
 * value, minimum, maximum and step stored as Real words. The Register functions turn their
 * arguments into these words; the typed Get and Set functions turn them back. The Set*Value calls
 * store without clamping, while Setting::SetValue clamps to the range, and both call the setting's
 * notifier once for each change of value. Groups are kept in byte order, and Find returns the
 * first setting with the name, searching by group, then by registration order.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Setting;
using dv::Settings;

// The raw word of 1: the registration cases show an integer n stored as n times this.
constexpr int32_t kOne = 0x10000;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::Create();
        m_settings = Settings::s_pSettings;
    }
    // Each test starts from a fresh instance made in SetUp.
    void TearDown() override { Settings::Destroy(); }

    // Counts callbacks and remembers the names they carried.
    static void OnChanged(void* object, const char* name)
    {
        // The notifier's object is the fixture itself, passed as this.
        auto* self = static_cast<SettingsTest*>(object);
        self->m_changes.emplace_back(name);
        // Writes a second value to the same setting from inside the callback, to test a change
        // made during a call.
        if (self->m_changeInsideCallback)
            self->m_settings->SetU32Value(name, 99);
    }

    std::string Print(const char* name) const
    {
        char buffer[64];
        m_settings->Find(name)->PrintValue(buffer, sizeof buffer);
        return buffer;
    }

    Settings*                   m_settings = nullptr;
    std::vector<std::string>    m_changes;
    bool                        m_changeInsideCallback = false;
    dv::SettingChangedNotifier  m_notifier{this, &SettingsTest::OnChanged, 0};
};

// Each case registers one setting named "x" into group "g".
struct RegistrationCase {
    const char* label;
    void        (*registerIt)(Settings&);
    uint32_t    type;
    int32_t     value, min, max, step;  // raw words
};

// A zero step becomes a tenth of the range, raised to 1 for the integer types (0 to 100 gives 10;
// 1 to 10 gives 0.9, raised to 1) but not for Real (a tenth of 1 truncates to 6553). Min and max
// are ordered by their signed words, so a U16 of 40000 becomes the minimum. Integer types make the
// step positive and Char forces it to 1, while Real keeps its sign. U32 keeps 16 integer bits, so
// 65536 becomes 0.
const RegistrationCase kRegistrations[] = {
    {"U32 with a step", [](Settings& s) { s.RegisterU32("x", 10, 0, 100, 5, "g", nullptr); },
     Setting::eU32, 10 * kOne, 0, 100 * kOne, 5 * kOne},
    {"U32 step 0 is a tenth of the range", [](Settings& s) { s.RegisterU32("x", 10, 0, 100, 0, "g", nullptr); },
     Setting::eU32, 10 * kOne, 0, 100 * kOne, 10 * kOne},
    {"U32 tenth 0.9 is raised to 1", [](Settings& s) { s.RegisterU32("x", 1, 1, 10, 0, "g", nullptr); },
     Setting::eU32, kOne, kOne, 10 * kOne, kOne},
    {"U32 tenth 0.5 is raised to 1", [](Settings& s) { s.RegisterU32("x", 0, 0, 5, 0, "g", nullptr); },
     Setting::eU32, 0, 0, 5 * kOne, kOne},
    {"range arguments in either order", [](Settings& s) { s.RegisterU32("x", 3, 100, 0, 5, "g", nullptr); },
     Setting::eU32, 3 * kOne, 0, 100 * kOne, 5 * kOne},
    {"S32 negative step is made positive", [](Settings& s) { s.RegisterS32("x", -5, -50, 50, -4, "g", nullptr); },
     Setting::eS32, -5 * kOne, -50 * kOne, 50 * kOne, 4 * kOne},
    {"S16", [](Settings& s) { s.RegisterS16("x", -7, 20, -20, 0, "g", nullptr); },
     Setting::eS16, -7 * kOne, -20 * kOne, 20 * kOne, 4 * kOne},
    {"U16 above 32767 orders below small values",
     [](Settings& s) { s.RegisterU16("x", 40000, 10, 40000, 2, "g", nullptr); },
     Setting::eU16, int32_t(40000u << 16), int32_t(40000u << 16), 10 * kOne, 2 * kOne},
    {"U32 keeps only 16 integer bits", [](Settings& s) { s.RegisterU32("x", 70000, 0, 65536, 1, "g", nullptr); },
     Setting::eU32, int32_t(70000u << 16), 0, 0, kOne},
    {"Real step 0 is a tenth of the range, not raised",
     [](Settings& s) { s.RegisterReal("x", Real(0.5), Real(0), Real(1), Real(), "g", nullptr); },
     Setting::eReal, 0x8000, 0, kOne, 6553},
    {"Real keeps its step, sign included",
     [](Settings& s) { s.RegisterReal("x", Real(2), Real(0), Real(4), Real(-0.25), "g", nullptr); },
     Setting::eReal, 2 * kOne, 0, 4 * kOne, -0x4000},
    {"Bool", [](Settings& s) { s.RegisterBool("x", true, "g", nullptr); }, Setting::eBool, kOne, 0, kOne, kOne},
    {"Char is unsigned and its step is 1",
     [](Settings& s) { s.RegisterChar("x", char(200), 'a', char(250), 9, "g", nullptr); },
     Setting::eChar, 200 * kOne, 'a' * kOne, 250 * kOne, kOne},
};

TEST_F(SettingsTest, RegistrationEncodesValueRangeAndStep)
{
    for (const RegistrationCase& c : kRegistrations) {
        SCOPED_TRACE(c.label);
        // Recreating the instance for each case makes the setting the only one, at index 0 of
        // group g.
        Settings::Destroy();
        Settings::Create();
        m_settings = Settings::s_pSettings;
        c.registerIt(*m_settings);
        const Setting* setting = m_settings->GetSetting("g", 0);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->m_type, c.type);
        EXPECT_EQ(setting->m_value.raw, c.value);
        EXPECT_EQ(setting->m_min.raw, c.min);
        EXPECT_EQ(setting->m_max.raw, c.max);
        EXPECT_EQ(setting->m_step.raw, c.step);
    }
}

TEST_F(SettingsTest, IntegersKeepSixteenIntegerBits)
{
    m_settings->RegisterU32("u32", 32767, 0, 100, 1, "g", nullptr);
    EXPECT_EQ(m_settings->GetU32Value("u32"), 32767u);
    m_settings->SetU32Value("u32", 40000);
    // The value is read back as a signed 16-bit integer: 40000 comes back as 40000 - 65536, then
    // converted to unsigned.
    EXPECT_EQ(m_settings->GetU32Value("u32"), uint32_t(40000 - 65536));
    EXPECT_EQ(Print("u32"), "-25536");
    m_settings->SetU32Value("u32", 65536 + 12);
    // Bits above the sixteenth are lost, so 65548 reads as 12.
    EXPECT_EQ(m_settings->GetU32Value("u32"), 12u);

    m_settings->RegisterS32("s32", -32768, -40000, 40000, 1, "g", nullptr);
    EXPECT_EQ(m_settings->GetS32Value("s32"), -32768);
    m_settings->SetS32Value("s32", 32767);
    EXPECT_EQ(m_settings->GetS32Value("s32"), 32767);

    m_settings->RegisterU16("u16", 65535, 0, 1, 1, "g", nullptr);
    // The U16 getter gives 65535 even though the value prints as -1.
    EXPECT_EQ(m_settings->GetU16Value("u16"), 65535);
    EXPECT_EQ(Print("u16"), "-1");

    m_settings->RegisterS16("s16", -300, -1000, 1000, 1, "g", nullptr);
    EXPECT_EQ(m_settings->GetS16Value("s16"), -300);
    EXPECT_EQ(m_settings->GetS32Value("s16"), -300);
    // Through the U16 getter, -300 reads as its low 16 bits, 65236.
    EXPECT_EQ(m_settings->GetU16Value("s16"), 65536 - 300);

    m_settings->RegisterChar("char", char(0xE9), 0, char(255), 1, "g", nullptr);
    EXPECT_EQ(m_settings->GetCharValue("char"), char(0xE9));
    m_settings->SetCharValue("char", 'Q');
    EXPECT_EQ(Print("char"), "Q");
}

TEST_F(SettingsTest, PrintValueFollowsTheType)
{
    m_settings->RegisterBool("on", true, "g", nullptr);
    m_settings->RegisterBool("off", false, "g", nullptr);
    m_settings->RegisterReal("half", Real(0.5), Real(0), Real(1), Real(), "g", nullptr);
    m_settings->RegisterS32("neg", -12, -100, 100, 1, "g", nullptr);
    EXPECT_EQ(Print("on"), "TRUE");
    EXPECT_EQ(Print("off"), "FALSE");
    EXPECT_EQ(Print("half"), "0.500000");
    EXPECT_EQ(Print("neg"), "-12");

    // A Bool is TRUE only for a positive word.
    m_settings->SetRealValue("on", Real(-1));
    EXPECT_EQ(Print("on"), "FALSE");
    // GetBoolValue, in contrast, reads -1 as true.
    EXPECT_TRUE(m_settings->GetBoolValue("on"));

    // The snprintf result: the full length, even when the buffer is too small.
    char small[3];
    EXPECT_EQ(m_settings->Find("off")->PrintValue(small, sizeof small), 5);
    EXPECT_STREQ(small, "FA");
}

TEST_F(SettingsTest, NotifierFiresOnceForEachRealChange)
{
    m_settings->RegisterU32("level", 60, 0, 100, 5, "g", &m_notifier);
    m_settings->RegisterBool("flag", true, "g", &m_notifier);

    m_settings->SetU32Value("level", 60);   // same value: no call
    m_settings->SetBoolValue("flag", true);
    EXPECT_TRUE(m_changes.empty());

    m_settings->SetU32Value("level", 65);
    m_settings->SetBoolValue("flag", false);
    // The second false is no change, so it makes no call.
    m_settings->SetBoolValue("flag", false);
    // SetValue also calls the notifier when the value changes.
    m_settings->Find("level")->SetValue(Real(70));
    EXPECT_EQ(m_changes, (std::vector<std::string>{"level", "flag", "level"}));
    // m_busy must be back to zero once the calls are done.
    EXPECT_EQ(m_notifier.m_busy, 0);
}

TEST_F(SettingsTest, ChangeFromInsideTheCallbackIsStoredWithoutCallingBack)
{
    m_settings->RegisterU32("level", 60, 0, 100, 5, "g", &m_notifier);
    m_changeInsideCallback = true;
    // The inner write of 99 is kept but makes no second call, so only one change is logged.
    m_settings->SetU32Value("level", 10);
    EXPECT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_settings->GetU32Value("level"), 99u);
    EXPECT_EQ(m_notifier.m_busy, 0);
}

TEST_F(SettingsTest, NotifierWithoutObjectIsNotCalled)
{
    // With a null object the callback is not run, yet the value is still stored.
    dv::SettingChangedNotifier orphan{nullptr, &SettingsTest::OnChanged, 0};
    m_settings->RegisterU32("level", 60, 0, 100, 5, "g", &orphan);
    m_settings->SetU32Value("level", 10);
    EXPECT_EQ(m_settings->GetU32Value("level"), 10u);
}

TEST_F(SettingsTest, OnlySetValueClamps)
{
    m_settings->RegisterU32("level", 60, 0, 100, 5, "g", nullptr);
    // SetU32Value stores 150 even though the maximum is 100.
    m_settings->SetU32Value("level", 150);
    EXPECT_EQ(m_settings->GetU32Value("level"), 150u);

    Setting* setting = m_settings->Find("level");
    setting->SetValue(Real(101));
    EXPECT_EQ(m_settings->GetU32Value("level"), 100u);
    setting->SetValue(Real(-5));
    EXPECT_EQ(m_settings->GetU32Value("level"), 0u);
    // One step up from 0 with a step of 5 gives 5.
    setting->SetValue(setting->m_value + setting->m_step);
    EXPECT_EQ(m_settings->GetU32Value("level"), 5u);

    // A U16 above 32767 is a negative word, so it clamps as the smallest value.
    m_settings->RegisterU16("wide", 10, 0, 40000, 1, "g", nullptr);
    Setting* wide = m_settings->Find("wide");
    EXPECT_EQ(wide->m_max.raw, 0);
    wide->SetValue(Real(5));
    // 5 is above the maximum word of 0, so it clamps to 0.
    EXPECT_EQ(m_settings->GetU16Value("wide"), 0);
}

TEST_F(SettingsTest, MissingNamesReadAsZeroAndAreNotStored)
{
    m_settings->RegisterU32("level", 60, 0, 100, 5, "g", nullptr);
    const char* missing = "nothing";
    EXPECT_EQ(m_settings->Find(missing), nullptr);
    EXPECT_EQ(m_settings->Find(nullptr), nullptr);
    EXPECT_FALSE(m_settings->GetBoolValue(missing));
    EXPECT_EQ(m_settings->GetRealValue(missing).raw, 0);
    EXPECT_EQ(m_settings->GetU32Value(missing), 0u);
    EXPECT_EQ(m_settings->GetS32Value(missing), 0);
    EXPECT_EQ(m_settings->GetU16Value(missing), 0);
    EXPECT_EQ(m_settings->GetS16Value(missing), 0);
    EXPECT_EQ(m_settings->GetCharValue(missing), 0);
    // Setting a missing name does nothing: no setting and no group are made.
    m_settings->SetU32Value(missing, 5);
    m_settings->SetBoolValue(missing, true);
    EXPECT_EQ(m_settings->Find(missing), nullptr);
    EXPECT_EQ(m_settings->GetGroups().size(), 1u);
}

TEST_F(SettingsTest, FindTakesTheFirstInGroupOrderThenRegistrationOrder)
{
    m_settings->RegisterU32("twin", 2, 0, 10, 1, "B", nullptr);
    m_settings->RegisterU32("twin", 1, 0, 10, 1, "A", nullptr);
    m_settings->RegisterU32("twin", 3, 0, 10, 1, "A", nullptr);
    // "A" sorts before "B", and within "A" the first registration wins, so the value is 1.
    EXPECT_EQ(m_settings->GetU32Value("twin"), 1u);
}

TEST_F(SettingsTest, NamesAreComparedOverTheirFirst256Characters)
{
    static const std::string registered = std::string(256, 'n') + "registered";
    const std::string asked = std::string(256, 'n') + "asked";
    m_settings->RegisterBool(registered.c_str(), true, "g", nullptr);
    // Names that differ only after the first 256 characters match, while a name of 255 characters
    // does not.
    EXPECT_TRUE(m_settings->GetBoolValue(asked.c_str()));
    EXPECT_FALSE(m_settings->GetBoolValue(std::string(255, 'n').c_str()));
}

TEST_F(SettingsTest, GroupsStandInByteOrder)
{
    m_settings->RegisterBool("a", true, "b", nullptr);
    m_settings->RegisterBool("b", true, "A7.Brushes", nullptr);
    m_settings->RegisterBool("c", true, "2.Debug", nullptr);
    m_settings->RegisterBool("d", true, "1.Global", nullptr);
    m_settings->RegisterBool("e", true, "2.Debug", nullptr);
    std::vector<std::string> names;
    for (const auto& group : m_settings->GetGroups())
        names.push_back(group.first);
    // Byte order puts digits before capitals and capitals before lower case.
    EXPECT_EQ(names, (std::vector<std::string>{"1.Global", "2.Debug", "A7.Brushes", "b"}));
    // The index counts registrations within the group, so index 1 of "2.Debug" is "e".
    EXPECT_STREQ(m_settings->GetSetting("2.Debug", 1)->m_name, "e");
}

TEST_F(SettingsTest, GetSettingOfMissingGroupOrIndexIsNull)
{
    m_settings->RegisterBool("a", true, "g", nullptr);
    EXPECT_EQ(m_settings->GetSetting("h", 0), nullptr);
    EXPECT_EQ(m_settings->GetSetting("g", 1), nullptr);
    EXPECT_EQ(m_settings->GetSetting("g", ~0ul), nullptr);
    // Asking for a missing group does not add it.
    EXPECT_EQ(m_settings->GetGroups().count("h"), 0u);
}

TEST_F(SettingsTest, CreateKeepsTheInstanceThatExists)
{
    m_settings->RegisterBool("a", true, "g", nullptr);
    Settings::Create();
    EXPECT_EQ(Settings::s_pSettings, m_settings);
    EXPECT_TRUE(m_settings->GetBoolValue("a"));
    Settings::Destroy();
    EXPECT_EQ(Settings::s_pSettings, nullptr);
    // A second Destroy with no instance is allowed, and TearDown calls it once more.
    Settings::Destroy();  // nothing left to destroy
}

}  // namespace
