/*
 * CGalleryIO::SaveFile stores raw RGB pictures as PNG files in the gallery folder of a temporary
 * tablet. A successful save writes a new file under a distinct path and records it in
 * ExportedFiles. A picture it cannot store gives empty text and no file, and so does a save made
 * to fail by FailNextSave. The fixture picture is 4 x 2 pixels, with 12 bytes per row and every
 * byte 0x80.
 */
#include "tablet/GalleryIO.h"

#include "host/PngFile.h"
#include "tablet/TabletFolders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A gallery on a temporary tablet, and a small picture of 4 x 2 pixels.
class GalleryIOTest : public ::testing::Test {
protected:
    // The fields are width, height, bytes per row, pixels and kind, as the rejected cases below
    // vary them.
    tMediaInfo Picture() const { return tMediaInfo{4, 2, 12, m_pixels.data(), CGalleryIO::kRawRGB}; }

    static size_t FilesInGallery()
    {
        size_t count = 0;
        // Only regular files are counted, so a folder inside the gallery adds nothing.
        for (const auto& entry : std::filesystem::directory_iterator(TabletFolders::GalleryPath()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    dvtest::TempTablet   m_tablet;
    // 4 x 2 pixels at 3 bytes each is 24 bytes.
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(4 * 2 * 3, 0x80);
};

TEST_F(GalleryIOTest, EachExportIsANewPngFileInTheGalleryFolder)
{
    CGalleryIO gallery;
    const std::string first = gallery.SaveFile(Picture(), 3, "", true).raw();
    const std::string second = gallery.SaveFile(Picture(), 3, "", false).raw();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // A find at position 0 succeeds only when the path starts with the gallery folder and a slash.
    EXPECT_EQ(first.rfind(TabletFolders::GalleryPath() + "/", 0), 0u);
    // A PNG signature has "PNG" in bytes 1 to 3.
    EXPECT_EQ(dvtest::ReadFile(first).substr(1, 3), "PNG");
    EXPECT_EQ(CGalleryIO::ExportedFiles(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(FilesInGallery(), 2u);
}

// The rows come top first, as the screen showed them, and the PNG keeps them in that order; a
// stride longer than a row leaves its padding out.
TEST_F(GalleryIOTest, ThePngHoldsTheRowsInTheOrderTheyCame)
{
    const std::vector<uint8_t> rows = {
        10, 20, 30, 11, 21, 31, 0xEE, 0xEE,  // the top row, then two bytes of padding
        40, 50, 60, 41, 51, 61, 0xEE, 0xEE,  // the bottom row
    };
    CGalleryIO gallery;
    // A row of 8 bytes is 2 pixels of 3 bytes plus 2 bytes of padding.
    const std::string path =
        gallery.SaveFile(tMediaInfo{2, 2, 8, rows.data(), CGalleryIO::kRawRGB}, 3, "", true);
    std::vector<uint8_t> rgb;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(host::ReadPngRgb(path, rgb, width, height));
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    // The padding bytes are gone, leaving 12 bytes with the top row first.
    EXPECT_EQ(rgb, (std::vector<uint8_t>{10, 20, 30, 11, 21, 31, 40, 50, 60, 41, 51, 61}));
}

TEST_F(GalleryIOTest, APictureItCannotStoreGivesTheEmptyTextAndNoFile)
{
    struct Case {
        const char* what;
        tMediaInfo  media;
    };
    const Case kCases[] = {
        {"no pixels", {4, 2, 12, nullptr, CGalleryIO::kRawRGB}},
        {"another kind", {4, 2, 12, m_pixels.data(), 1}},
        {"no width", {0, 2, 12, m_pixels.data(), CGalleryIO::kRawRGB}},
        {"rows shorter than the width", {4, 2, 11, m_pixels.data(), CGalleryIO::kRawRGB}},
    };
    CGalleryIO gallery;
    for (const Case& c : kCases)
        EXPECT_TRUE(gallery.SaveFile(c.media, 3, "", true).empty()) << c.what;
    // FailNextSave makes the next save fail even though its picture is valid. The checks after it
    // show that no failed save left a file or an entry in ExportedFiles.
    CGalleryIO::FailNextSave();
    EXPECT_TRUE(gallery.SaveFile(Picture(), 3, "", true).empty());
    EXPECT_EQ(FilesInGallery(), 0u);
    EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
}

}  // namespace
