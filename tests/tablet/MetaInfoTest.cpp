/*
 * Checks how the package metadata reader parses a meta.inf file of Key=Value lines written with
 * MetaInf. Comments, blank lines, unknown keys and lines without '=' are skipped. Only the first
 * '=' splits a line, and a trailing carriage return is dropped. The reader is invalid, with an
 * empty package id, when the file is missing, is a folder, is too large, lacks a PackageId or
 * holds non-UTF-8 text. ProductId must be plain decimal that fits in 32 bits, or it reads as 0.
 */
#include "tablet/MetaInfo.h"

#include "formats/MetaInfWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using dvfmt::MetaInf;
using Kro::CMetaInfo;

TEST(MetaInfo, ReadsEveryFieldOfTheFile)
{
    dvtest::TempDir dir;
    MetaInf()
        .Line("# a package")
        .PackageId("DV-PACKAGE-0000-000001")
        .Line("")
        .ShortName("Jardín de colores")
        .Line("Unknown=1")
        .Line("no equals sign")
        .ProductId(1204)
        .PartNumber("PN=1204\r")
        .PackageVersion("1.0.3")
        .Write(dir.Path());

    const CMetaInfo meta(dir.Path());
    EXPECT_TRUE(meta.IsValid());
    EXPECT_EQ(meta.GetPackageId(), "DV-PACKAGE-0000-000001");
    EXPECT_EQ(meta.GetShortName(), "Jardín de colores");
    EXPECT_EQ(meta.GetProductId(), 1204u);
    EXPECT_EQ(meta.GetPartNumber(), "PN=1204");
    EXPECT_EQ(meta.GetPackageVersion(), "1.0.3");
}

TEST(MetaInfo, IsInvalidWithoutAReadableFileThatNamesAPackage)
{
    struct Case {
        const char* name;
        std::string text;  // written as "meta.inf" unless empty
        bool folder;       // "meta.inf" is a folder
    };
    const Case kCases[] = {
        {"no file", "", false},
        {"no package id", "ShortName=Garden\n", false},
        {"id not UTF-8", "PackageId=DV-PACKAGE-\xff-000001\n", false},
        {"too large", "PackageId=DV-PACKAGE-0000-000001\n" + std::string(CMetaInfo::kMaxFileBytes, '#'), false},
        {"a folder", "", true},
    };
    for (const Case& c : kCases) {
        dvtest::TempDir dir;
        if (c.folder)
            dir.MakeDir(CMetaInfo::kFileName);
        else if (!c.text.empty())
            dir.Write(CMetaInfo::kFileName, c.text);
        const CMetaInfo meta(dir.Path());
        EXPECT_FALSE(meta.IsValid()) << c.name;
        EXPECT_EQ(meta.GetPackageId(), "") << c.name;
    }
}

TEST(MetaInfo, ProductIdIsADecimalNumberOf32Bits)
{
    struct Case {
        const char* text;
        uint32_t id;
    };
    const Case kCases[] = {{"12", 12},           {"4294967295", 4294967295u}, {"4294967296", 0}, {"12a", 0},
                           {"-3", 0},            {"", 0},                     {" 12", 0},         {"00000000012", 0}};
    for (const Case& c : kCases) {
        dvtest::TempDir dir;
        MetaInf().PackageId("DV-PACKAGE-0000-000001").Line(std::string("ProductId=") + c.text).Write(dir.Path());
        EXPECT_EQ(CMetaInfo(dir.Path()).GetProductId(), c.id) << c.text;
    }
}
