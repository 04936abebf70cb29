/*
 * Tests MaterialInstance, which keeps reference-counted Material records in order and treats the
 * first as current. That record's texture is read from a .tex file under the Textures folder of a
 * temporary tablet and uploaded to GL, its flags give a draw priority, and Apply copies its
 * colours into GL state. The fixture creates the PathRegistry before each test, destroys it after,
 * and samples drawn pixels to check what was uploaded. Cases cover adding and removing records,
 * priority flags, colour state, pixel formats, malformed files and names that try to leave the
 * texture folders.
 */
#include "engine/model/MaterialInstance.h"

#include "engine/core/PathRegistry.h"
#include "formats/TexFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using dv::Material;
using dv::MaterialInstance;
using dv::PixelFormat::ePixelFormat;
using dvtest::kBlue;
using dvtest::kGreen;
using dvtest::kRed;
using dvtest::kWhite;
using dvtest::Rgba;
using dvfmt::TexFileWriter;
using Tovarin::Kessa::CDebugHox;

namespace {

Material MakeMaterial(const char* texture = "")
{
    // Zero-initialising the record and copying at most size - 1 characters keeps the name
    // terminated even when it is too long.
    Material m{};
    std::strncpy(m.m_textureName, texture, sizeof(m.m_textureName) - 1);
    return m;
}

// A 2 x 2 image: red, green on the first row, blue, white on the second.
TexFileWriter FourTexels(uint32_t pixelFormat)
{
    return TexFileWriter(pixelFormat, 2, 2)
        .Texel(0, 0, kRed)
        .Texel(1, 0, kGreen)
        .Texel(0, 1, kBlue)
        .Texel(1, 1, kWhite);
}

class MaterialInstanceTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        // The registry is created for each test and destroyed in TearDown, so no paths carry over
        // between tests.
        dv::PathRegistry::Create();
    }
    void TearDown() override { dv::PathRegistry::Destroy(); }

    void WriteTexture(const std::string& name, const std::string& bytes) const
    {
        // The file goes under the title's Textures folder; material names are given without the
        // .tex ending.
        m_tablet.WriteTitleFile("Textures/" + name + ".tex", bytes);
    }

    // The texture drawn over 20 x 20 pixels, one texel to 10 x 10: the texels in reading order.
    std::vector<Rgba> DrawnTexels(const MaterialInstance& material)
    {
        // Resetting GL state and projecting one unit per virtual pixel makes the drawn rectangle
        // land on known pixels.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        material.GetTexture().Bind();
        dvtest::GLContext::DrawTexturedRect(0, 0, 20, 20);
        dv::GLTexture::UnBind();
        // Each sample sits at the centre of one 10 x 10 texel square, away from the edges where
        // neighbours meet.
        return {PixelAt(5, 5), PixelAt(15, 5), PixelAt(5, 15), PixelAt(15, 15)};
    }

    // AddMaterial with the debug lines it wrote.
    std::vector<std::string> Add(MaterialInstance& instance, Material& material)
    {
        // Capturing around AddMaterial alone keeps unrelated debug output out of the returned
        // lines.
        CDebugHox::StartCapture();
        instance.AddMaterial(&material);
        return CDebugHox::StopCapture();
    }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(MaterialInstanceTest, ARecordAddedTwiceStaysUntilRemovedTwiceThenTheTextureIsFreed)
{
    WriteTexture("skin", FourTexels(ePixelFormat::eRGBA8888).Bytes());
    Material skin = MakeMaterial("skin");
    MaterialInstance instance;
    // Adding the same record twice keeps one entry with a count of 2 rather than a duplicate.
    instance.AddMaterial(&skin);
    instance.AddMaterial(&skin);
    ASSERT_NE(instance.GetTexture().GetTextureId(), 0u);
    ASSERT_EQ(instance.GetEntries().size(), 1u);
    EXPECT_EQ(instance.GetEntries().front().refCount, 2u);

    // The first removal only lowers the count and returns 1; the material and texture stay.
    EXPECT_EQ(instance.RemoveMaterial(&skin), 1);
    EXPECT_EQ(instance.GetMaterial(), &skin);
    EXPECT_NE(instance.GetTexture().GetTextureId(), 0u);

    // The second removal drops the entry, frees the texture and leaves no current material;
    // removing it once more finds nothing and also returns 0.
    EXPECT_EQ(instance.RemoveMaterial(&skin), 0);
    EXPECT_EQ(instance.GetMaterial(), nullptr);
    EXPECT_EQ(instance.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(instance.RemoveMaterial(&skin), 0);
}

TEST_F(MaterialInstanceTest, TheFirstRecordLoadsTheTextureAndTheNextTakesOverWithoutReloading)
{
    WriteTexture("skin", FourTexels(ePixelFormat::eRGBA8888).Bytes());
    WriteTexture("bark", TexFileWriter(ePixelFormat::eRGBA8888, 2, 2).Fill(kWhite).Bytes());
    Material skin = MakeMaterial("skin");
    Material bark = MakeMaterial("bark");
    Material never = MakeMaterial();
    MaterialInstance instance;
    instance.AddMaterial(&skin);
    instance.AddMaterial(&bark);
    // Only the first record, skin, loaded a texture; adding bark did not replace it.
    const uint32_t texture = instance.GetTexture().GetTextureId();

    // A material that was never added is ignored and gives 0.
    EXPECT_EQ(instance.RemoveMaterial(&never), 0);
    EXPECT_EQ(instance.RemoveMaterial(&skin), 1);
    EXPECT_EQ(instance.GetMaterial(), &bark);
    // When bark becomes current the same texture id is kept, and the drawn texels are still skin's
    // four colours rather than bark's white.
    EXPECT_EQ(instance.GetTexture().GetTextureId(), texture);
    EXPECT_EQ(DrawnTexels(instance), (std::vector<Rgba>{kRed, kGreen, kBlue, kWhite}));

    // Removing a record that is not the current one changes nothing else.
    instance.AddMaterial(&skin);
    // Here skin sits behind bark, so removing it leaves bark current.
    EXPECT_EQ(instance.RemoveMaterial(&skin), 1);
    EXPECT_EQ(instance.GetMaterial(), &bark);
}

TEST_F(MaterialInstanceTest, PriorityFollowsTheAlphaTestDecalAndTransparentFlags)
{
    struct Case {
        uint8_t alphaTest, decal, transparent;
        uint32_t priority;
    };
    // Priority is 1, plus 2 when not a decal, plus 4 when alpha tested, plus 8 when transparent:
    // alpha test on, decal off, transparent off gives 1 + 2 + 4 = 7. An instance with no record
    // has priority 0.
    const Case kCases[] = {
        {0, 1, 0, 1}, {0, 0, 0, 3}, {1, 1, 0, 5},  {1, 0, 0, 7},
        {0, 1, 1, 9}, {0, 0, 1, 11}, {1, 1, 1, 13}, {1, 0, 1, 15},
    };
    MaterialInstance empty;
    EXPECT_EQ(empty.GetPriority(), 0u);
    for (const Case& c : kCases) {
        Material m = MakeMaterial();
        m.m_alphaTest = c.alphaTest;
        m.m_decal = c.decal;
        m.m_transparent = c.transparent;
        MaterialInstance instance;
        instance.AddMaterial(&m);
        EXPECT_EQ(instance.GetPriority(), c.priority)
            << "alpha test " << int(c.alphaTest) << " decal " << int(c.decal) << " transparent " << int(c.transparent);
    }
}

TEST_F(MaterialInstanceTest, ApplySetsTheColourAndMaterialOfTheCurrentRecordOnly)
{
    const auto current = [](GLenum what) {
        GLfixed v[4] = {};
        if (what == GL_CURRENT_COLOR)
            glGetFixedv(what, v);
        else
            glGetMaterialxv(GL_FRONT, what, v);
        return std::vector<GLfixed>(v, v + 4);
    };
    const std::vector<GLfixed> white(4, 0x10000);
    MaterialInstance empty;
    // With no record, Apply still sets the current colour, to opaque white.
    empty.Apply();
    EXPECT_EQ(current(GL_CURRENT_COLOR), white);

    Material m = MakeMaterial();
    const dv::Real values[4][4] = {{0.25, 0.5, 0.75, 1.0}, {0.5, 0.25, 0.125, 0.5}, {0.125, 0.0, 1.0, 1.0},
                                   {1.0, 1.0, 0.0, 0.25}};
    for (int c = 0; c < 4; ++c) {
        m.m_diffuse[c] = values[0][c];
        m.m_ambient[c] = values[1][c];
        m.m_specular[c] = values[2][c];
        m.m_emission[c] = values[3][c];
    }
    MaterialInstance instance;
    instance.AddMaterial(&m);
    instance.Apply();
    const GLenum kinds[] = {GL_CURRENT_COLOR, GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR, GL_EMISSION};
    // Both the current colour and GL_DIFFUSE come from the diffuse values, row 0; the other rows
    // map to ambient, specular and emission, each matched within 1 raw unit.
    const int source[] = {0, 0, 1, 2, 3};
    for (int k = 0; k < 5; ++k) {
        const std::vector<GLfixed> got = current(kinds[k]);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], values[source[k]][c].raw, 1) << "state " << k << " channel " << c;
    }
    GLfixed shininess = 0;
    glGetMaterialxv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, dv::Real(8).raw);

    // A change to the record in place shows at the next Apply.
    m.m_diffuse[3] = dv::Real(0.5);
    // Apply reads the record through its pointer each time, so an edit made after AddMaterial is
    // picked up.
    instance.Apply();
    EXPECT_NEAR(current(GL_CURRENT_COLOR)[3], dv::Real(0.5).raw, 1);
}

TEST_F(MaterialInstanceTest, TexturesUploadOnlyWhatTheFileHoldsForTheirGLFormat)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool uploaded;
        GLenum glFormat;
        std::vector<Rgba> texels;
    };
    // Expected texels are the four colours rounded as each pixel format stores them, so
    // lower-precision formats are compared with what they can hold.
    const auto quantised = [](uint32_t format) {
        return std::vector<Rgba>{dvfmt::QuantiseTexel(format, kRed), dvfmt::QuantiseTexel(format, kGreen),
                                 dvfmt::QuantiseTexel(format, kBlue), dvfmt::QuantiseTexel(format, kWhite)};
    };
    const std::vector<Rgba> none;
    const std::string rgba = FourTexels(ePixelFormat::eRGBA8888).Bytes();
    // The short file keeps the real header start and texels but writes 4 and 4 at byte offsets 4
    // and 8, the size fields, while header keeps only 10 bytes, cutting off the header itself;
    // neither may upload.
    const std::vector<Case> kCases = {
        {"rgba8888", rgba, true, GL_RGBA, quantised(ePixelFormat::eRGBA8888)},
        {"rgba4444", FourTexels(ePixelFormat::eRGBA4444).Bytes(), true, GL_RGBA, quantised(ePixelFormat::eRGBA4444)},
        {"rgba5551", FourTexels(ePixelFormat::eRGBA5551).Bytes(), true, GL_RGBA, quantised(ePixelFormat::eRGBA5551)},
        // GL ES refuses 5-6-5 texels for an RGBA texture.
        {"rgb565", FourTexels(ePixelFormat::eRGB565).Bytes(), true, GL_RGB, quantised(ePixelFormat::eRGB565)},
        {"packed", FourTexels(ePixelFormat::eRGBA8888).Packed().Bytes(), true, GL_RGBA,
         quantised(ePixelFormat::eRGBA8888)},
        // One byte a texel, where an RGBA upload of bytes reads four.
        {"bytes", TexFileWriter(ePixelFormat::eByteChannels, 2, 2).Fill(kWhite).Bytes(), false, GL_RGBA, none},
        // The header claims a 4 x 4 image; the file holds 2 x 2 texels.
        {"short", rgba.substr(0, 4) + dvfmt::Le32(4) + dvfmt::Le32(4) + rgba.substr(12), false, GL_RGBA, none},
        {"header", rgba.substr(0, 10), false, GL_RGBA, none},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteTexture(c.name, c.bytes);
        Material m = MakeMaterial(c.name);
        MaterialInstance instance;
        instance.AddMaterial(&m);
        EXPECT_EQ(instance.GetTexture().GetTextureId() != 0, c.uploaded);
        // A refused file must not leave a GL error behind either.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Only uploaded textures have a format, width and texels to check.
        if (!c.uploaded)
            continue;
        EXPECT_EQ(instance.GetTexture().GetGLFormat(), c.glFormat);
        // Width 2 holds for every uploaded case, the packed file included.
        EXPECT_EQ(instance.GetTexture().GetWidth(), 2u);
        EXPECT_EQ(DrawnTexels(instance), c.texels);
    }
}

TEST_F(MaterialInstanceTest, NamesThatWouldLeaveTheTextureFoldersAreRefusedBeforeTheyAreLookedFor)
{
    // Both exist, one folder up from Textures and by absolute path.
    const std::string outside = m_tablet.WriteTitleFile("secret.tex", FourTexels(ePixelFormat::eRGBA8888).Bytes());
    // Dropping the last four characters, .tex, gives an absolute name that would lead to the real
    // file once .tex is appended.
    const std::string absolute = outside.substr(0, outside.size() - 4);
    for (const std::string& name : {std::string("../secret"), absolute, std::string("Textures/../../secret")}) {
        SCOPED_TRACE(name);
        Material m = MakeMaterial(name.c_str());
        MaterialInstance instance;
        // Each name writes exactly one debug line about the refusal and leaves the texture empty,
        // although the file it points at exists.
        const std::vector<std::string> lines = Add(instance, m);
        EXPECT_EQ(instance.GetTexture().GetTextureId(), 0u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Refused texture name"), std::string::npos) << lines[0];
    }
}

TEST_F(MaterialInstanceTest, AMissingOrUnnamedTextureLeavesTheTextureEmptyWithoutAWord)
{
    for (const char* name : {"", "missing"}) {
        SCOPED_TRACE(name);
        Material m = MakeMaterial(name);
        MaterialInstance instance;
        // Neither an empty name nor a missing file writes a debug line, and the record still
        // becomes current with an empty texture.
        EXPECT_TRUE(Add(instance, m).empty());
        EXPECT_EQ(instance.GetTexture().GetTextureId(), 0u);
        EXPECT_EQ(instance.GetMaterial(), &m);
    }
}
