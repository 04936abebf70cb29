/*
 * Checks that the name hash starts at 5381 (kHashStart) and, for each byte read as unsigned,
 * multiplies by 33 and adds the byte, wrapping at 32 bits. HashString stops at the first zero
 * byte, while HashBuffer takes an explicit length. The Append forms continue from an earlier hash,
 * so hashing in parts gives the same result as hashing the whole.
 */
#include "engine/core/Hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ids written into data files and code as plain numbers: the hash must match them bit for bit.
struct Case {
    const char* text;
    uint32_t    hash;
};
// "abc" runs 5381*33+97 = 177670, then 177670*33+98 = 5863208, then 5863208*33+99 = 193485963.
const Case kCases[] = {
    {"", 5381u},
    {"abc", 193485963u},
    {"Arena", 215447628u},
    {"id", 0x597832u},
    {"index", 0xfa9159du},
    {"enable", 0xfb7573acu},
    {"run", 0xb88a75au},
    {"RefPoint", 0x7b57f60cu},
    {"time", 2090760340u},
    {"\xff", 5381u * 33u + 255u},  // bytes count as unsigned
};

TEST(Hash, WorkedNamesGiveTheirIds)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dv::HashString(c.text), c.hash);
        const std::string bytes(c.text);
        EXPECT_EQ(dv::HashBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), c.hash);
    }
}

TEST(Hash, IsAvailableAtCompileTime)
{
    static_assert(dv::HashString("Arena") == 215447628u, "hashes are constant expressions");
    static_assert(dv::HashAppend(dv::kHashStart, 'a') == 5381u * 33u + 'a', "one step");
}

TEST(Hash, BufferHashesEmbeddedZerosWhereStringStops)
{
    const unsigned char bytes[] = {'a', 0, 'b'};
    EXPECT_EQ(dv::HashBuffer(bytes, 0), 5381u);
    EXPECT_EQ(dv::HashBuffer(bytes, 3), dv::HashAppend(dv::HashAppend(dv::HashString("a"), '\0'), 'b'));
    EXPECT_NE(dv::HashBuffer(bytes, 3), dv::HashString("a"));
    // HashString stops at the embedded zero, so "a\0b" hashes the same as "a".
    EXPECT_EQ(dv::HashString("a\0b"), dv::HashString("a"));
}

TEST(Hash, AppendingContinuesWhereTheFirstPartStopped)
{
    const char* const parts[][2] = {{"", ""}, {"Are", "na"}, {"Ref", "Point"}, {"\xfe\x80", "\x01z"}};
    for (const auto& part : parts) {
        const std::string whole = std::string(part[0]) + part[1];
        SCOPED_TRACE(whole);
        EXPECT_EQ(dv::HashAppend(dv::HashString(part[0]), part[1]), dv::HashString(whole.c_str()));
        const auto* tail = reinterpret_cast<const unsigned char*>(part[1]);
        EXPECT_EQ(dv::HashBufferAppend(dv::HashString(part[0]), tail, std::string(part[1]).size()),
                  dv::HashString(whole.c_str()));
    }
    // Feeding the characters one at a time from kHashStart reproduces the whole-string hash.
    uint32_t stepwise = dv::kHashStart;
    for (const char c : std::string("Arena"))
        stepwise = dv::HashAppend(stepwise, c);
    EXPECT_EQ(stepwise, 215447628u);
}

TEST(Hash, WrapsAtThirtyTwoBitsWhateverTheWidthOfLong)
{
    // Starting from a value above 32 bits must give the same result as from its low 32 bits.
    const unsigned long wide = 0x1234500000000000ul | 0xdeadbeeful;
    EXPECT_EQ(dv::HashAppend(wide, "xyz"), dv::HashAppend(0xdeadbeeful, "xyz"));
}

TEST(Hash, NullNameHashesAsEmpty)
{
    // A null pointer gives the starting value, the same as an empty string.
    EXPECT_EQ(dv::HashString(nullptr), 5381u);
}

}  // namespace
