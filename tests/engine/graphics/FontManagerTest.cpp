/*
 * Checks how the font manager shares fonts by name and size. Each test writes font files into a
 * temporary tablet with FontFileWriter and then calls GetFont, which returns one Font per name and
 * size and counts references to it. ReleaseFont counts down, and at zero the manager no longer
 * holds the font. SetUp creates the path registry before the manager, and TearDown destroys them
 * in reverse. Fonts are told apart by the line height written into each file.
 */
#include "engine/graphics/FontManager.h"

#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "formats/FontFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>

using dv::Font;
using dv::FontManager;
using dvfmt::FontFileWriter;

namespace {

// Two names whose "%s_%u" keys have one djb2 hash.
constexpr const char* kHashTwinA = "hetairas";
constexpr const char* kHashTwinB = "mentioner";
// The collision test below means something only if these two keys really collide, so a mismatch
// fails the build instead of passing quietly.
static_assert(dv::HashString("hetairas_7") == dv::HashString("mentioner_7"),
              "the twins must collide for the test to mean anything");

class FontManagerTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        dv::PathRegistry::Create();
        FontManager::Create();
        m_pManager = FontManager::Get();
    }
    void TearDown() override
    {
        FontManager::Destroy();
        dv::PathRegistry::Destroy();
    }

    // A one-glyph font whose line height tells it apart.
    void WriteFont(const std::string& name, uint32_t size, uint16_t lineHeight) const
    {
        // One glyph 'A', a single set pixel with advance 1; only the line height differs between
        // fonts.
        FontFileWriter(lineHeight).Glyph('A', {"#"}, 1).Write(m_tablet, name, size);
    }

    dvtest::TempTablet m_tablet;
    FontManager*       m_pManager = nullptr;
};

}  // namespace

TEST_F(FontManagerTest, SameNameAndSizeIsOneFontFreedOnlyAtTheLastRelease)
{
    WriteFont("Tembrel", 12, 5);
    // Both calls name the same file, so the second returns the first font and adds one reference.
    Font* first = m_pManager->GetFont("Tembrel", 12);
    Font* second = m_pManager->GetFont("Tembrel", 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(first->GetName(), "Tembrel");
    EXPECT_EQ(m_pManager->GetReferenceCount(first), 2u);
    EXPECT_EQ(m_pManager->GetFontCount(), 1u);

    // One release out of two drops the count to 1, and the font stays in the manager.
    m_pManager->ReleaseFont(first);
    EXPECT_EQ(m_pManager->GetReferenceCount(first), 1u);
    // Still alive: the sanitiser would report a read of a freed font.
    EXPECT_EQ(second->GetHeight(), 5);
    EXPECT_TRUE(second->IsLoaded());

    m_pManager->ReleaseFont(second);
    // A font the manager no longer holds reports a count of 0.
    EXPECT_EQ(m_pManager->GetReferenceCount(second), 0u);
    EXPECT_EQ(m_pManager->GetFontCount(), 0u);
}

TEST_F(FontManagerTest, RecordHoldsTheNameCutToThirtyOneCharactersAndItsHash)
{
    // A 40-character name is longer than the 31 characters the record keeps.
    const std::string longName(40, 'x');
    WriteFont(longName, 9, 3);
    const Font* font = m_pManager->GetFont(longName.c_str(), 9);
    const dv::FontData* data = m_pManager->GetFontData(font);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data->name), longName.substr(0, 31));
    EXPECT_EQ(data->size, 9u);
    EXPECT_EQ(data->font, font);
    EXPECT_EQ(data->referenceCount, 1u);
    // The key is expected to equal the hash of 30 'x' characters alone, with no size in it.
    EXPECT_EQ(data->key, dv::HashString(std::string(30, 'x').c_str()));
    EXPECT_EQ(font->GetHeight(), 3);
}

// The name hash of the record is no key: names whose hashes collide, or that agree in the
// characters the hash sees, are still fonts of their own with their own files.
TEST_F(FontManagerTest, FontsWithCollidingNameHashesStaySeparate)
{
    struct Case {
        std::string a;
        uint32_t    sizeA;
        std::string b;
        uint32_t    sizeB;
    };
    const std::string prefix(30, 'p');
    // Three cases: two names whose keys hash alike, two names that agree in their first 30
    // characters, and one name at two sizes. Heights 3 and 6 show which file each font came from.
    const Case kCases[] = {
        {kHashTwinA, 7, kHashTwinB, 7},
        {prefix + "A", 7, prefix + "B", 7},
        {"Debug", 7, "Debug", 9},
    };
    for (const Case& c : kCases) {
        WriteFont(c.a, c.sizeA, 3);
        WriteFont(c.b, c.sizeB, 6);
        Font* a = m_pManager->GetFont(c.a.c_str(), c.sizeA);
        Font* b = m_pManager->GetFont(c.b.c_str(), c.sizeB);
        EXPECT_NE(a, b) << c.a << " / " << c.b;
        EXPECT_EQ(a->GetHeight(), 3) << c.a;
        EXPECT_EQ(b->GetHeight(), 6) << c.b;
        EXPECT_EQ(m_pManager->GetReferenceCount(a), 1u);
        EXPECT_EQ(m_pManager->GetReferenceCount(b), 1u);

        // Releasing one leaves the other whole.
        m_pManager->ReleaseFont(a);
        EXPECT_EQ(m_pManager->GetReferenceCount(b), 1u);
        EXPECT_EQ(b->GetHeight(), 6) << c.b;
        m_pManager->ReleaseFont(b);
        // After both releases the manager is empty again, so each case starts from no fonts.
        EXPECT_EQ(m_pManager->GetFontCount(), 0u);
    }
}

TEST_F(FontManagerTest, ReleasingAFontItDidNotHandOutDoesNothing)
{
    WriteFont("Debug", 7, 4);
    Font* held = m_pManager->GetFont("Debug", 7);
    Font* gone = m_pManager->GetFont("Debug", 7);
    // A font built directly, not through the manager, with the same name and size as the held one.
    Font outsider("Debug", 7);

    // Neither nullptr nor a pointer the manager did not hand out changes any count.
    m_pManager->ReleaseFont(nullptr);
    m_pManager->ReleaseFont(&outsider);
    EXPECT_EQ(m_pManager->GetReferenceCount(held), 2u);
    // The outsider stays loaded: releasing it through the manager did not unload it.
    EXPECT_TRUE(outsider.IsLoaded());

    m_pManager->ReleaseFont(gone);
    m_pManager->ReleaseFont(held);
    m_pManager->ReleaseFont(held);  // already freed: not known any more
    EXPECT_EQ(m_pManager->GetFontCount(), 0u);
}

TEST_F(FontManagerTest, MissingFontIsHandedOutEmptyAndShared)
{
    // Only one debug line for two requests: the second request for the same missing font logs
    // nothing more.
    Tovarin::Kessa::CDebugHox::StartCapture();
    Font* first = m_pManager->GetFont("Nowhere", 7);
    Font* second = m_pManager->GetFont("Nowhere", 7);
    EXPECT_EQ(Tovarin::Kessa::CDebugHox::StopCapture().size(), 1u);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(first->GetHeight(), 0);
    // A null name gives nullptr rather than an empty font.
    EXPECT_EQ(m_pManager->GetFont(nullptr, 7), nullptr);
}

// Fonts still held at destruction are deleted with the manager (the leak checker sees the rest).
TEST_F(FontManagerTest, CreateKeepsTheInstanceAndDestroyDeletesHeldFonts)
{
    WriteFont("Debug", 7, 4);
    WriteFont("Debug", 9, 4);
    m_pManager->GetFont("Debug", 7);
    m_pManager->GetFont("Debug", 9);
    m_pManager->GetFont("Debug", 9);
    // A second Create while an instance exists keeps that instance and its fonts.
    FontManager::Create();
    EXPECT_EQ(FontManager::Get(), m_pManager);
    EXPECT_EQ(FontManager::sm_pInstance, m_pManager);
    EXPECT_EQ(m_pManager->GetFontCount(), 2u);

    // Destroy deletes both fonts still held, with three references between them. A second Destroy
    // with no instance is allowed, and the fixture's TearDown calls it again too.
    FontManager::Destroy();
    EXPECT_EQ(FontManager::Get(), nullptr);
    FontManager::Destroy();
}
