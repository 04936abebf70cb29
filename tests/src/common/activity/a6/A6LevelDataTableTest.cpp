/*
 * Checks the A6 level table's lookups: each wing's pictures are compared as one-line descriptions,
 * with picture numbers clamped into range and unknown wings giving null, and any wing without its
 * own marker falls back to the blue one. Describe turns each record into that text, so a single
 * table of expected strings covers every case.
 */
#include "src/common/activity/a6/A6LevelDataTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::A6_imageData;
using game::A6LevelDataTable;

// A null field prints as "-", so a picture with one clip shows as "QZBL0043,-" and the expected
// strings stay readable.
std::string Text(const char* text) { return text != nullptr ? text : "-"; }

// A picture by what it shows and says: layer, reveal, mask, intro clips, outro clips.
std::string Describe(const A6_imageData* image)
{
    // Wings 4, 5 and -1 return null, which reads as "null" instead of being dereferenced.
    if (image == nullptr)
        return "null";
    return Text(image->layerSequence) + " " + Text(image->revealTexture) + " " + Text(image->maskTexture) + " " +
           Text(image->introClips[0]) + "," + Text(image->introClips[1]) + " " + Text(image->outroClips[0]) + "," +
           Text(image->outroClips[1]);
}

TEST(A6LevelDataTable, EachWingHasTwoPicturesAndThePictureNumberIsClamped)
{
    struct Case {
        int         wing;
        int         picture;
        const char* expected;
    };
    // The picture number is clamped: wing 0 picture -3 gives Blue1, the same as picture 0, and
    // wing 3 picture 7 gives Orange2, the same as picture 1.
    const Case kCases[] = {
        {0, 0, "Blue1 A6_Blue A6_BlueLayer QZBL0043,- QZBL0044,-"},
        {0, -3, "Blue1 A6_Blue A6_BlueLayer QZBL0043,- QZBL0044,-"},
        {0, 1, "Blue2 A6_Blue2 A6_Blue2Layer QZBL0043,- QZBL5030,-"},
        {1, 0, "Green1 A6_Green1 A6_RubLayer2 QZGR0041,QZGR0042 QZGR0044,QZGR0012"},
        {1, 1, "Green2 A6_Green2 A6_RubLayer2 QZGR0043,- QZGR0045,-"},
        {2, 0, "Magenta1 A6_Magenta A6_MagentaLayer QZPR0045,- QZPR0046,-"},
        {2, 1, "Magenta2 A6_Magenta2 A6_Magenta2Layer QZPR0045,- QZPR5015,-"},
        {3, 0, "Orange1 A6_Orange A6_Orange1Layer QZOR0045,- QZOR0046,-"},
        {3, 7, "Orange2 A6_Orange2 A6_Orange2Layer QZOR5030,- QZOR5035,-"},
        {4, 0, "null"},  // the yellow wing has none
        {5, 1, "null"},
        {-1, 0, "null"},
    };
    for (const Case& c : kCases) {
        // All cases share one EXPECT_EQ, so the trace names the wing and picture that failed.
        SCOPED_TRACE(testing::Message() << "wing " << c.wing << ", picture " << c.picture);
        EXPECT_EQ(Describe(A6LevelDataTable::GetImageData(c.wing, c.picture)), c.expected);
    }
    // The activity never reads the last word; only the orange wing's differs.
    EXPECT_EQ(A6LevelDataTable::GetImageData(2, 1)->value.raw, 0xE666);
    EXPECT_EQ(A6LevelDataTable::GetImageData(3, 0)->value.raw, 0xF333);
}

TEST(A6LevelDataTable, EachWingHasItsMarkerAndAnyOtherNumberTheBlueOne)
{
    const char* const kPips[] = {"BluePip", "GreenPip", "PurplePip", "OrangePip", "BluePip", "BluePip"};
    // Wings 4 and 5 have no marker of their own and get BluePip, as the out-of-range wings 9 and
    // -1 do below.
    for (int wing = 0; wing < 6; ++wing)
        EXPECT_EQ(A6LevelDataTable::GetPipImage(wing), kPips[wing]) << wing;
    EXPECT_EQ(A6LevelDataTable::GetPipImage(9), "BluePip");
    EXPECT_EQ(A6LevelDataTable::GetPipImage(-1), "BluePip");
}

}  // namespace
