/*
 * Answers narration, letter and word questions from fixed tables. Number clip names are built at
 * compile time into one table, so every pointer it returns stays valid for the life of the
 * program. All list lookups go through IsListed, which compares whole texts exactly and is
 * case-sensitive. SeqReadTimeNa turns a count of seconds into a run of streaming-sound items on
 * the caller's sequencer, using the number clips and the four time-unit clips. The sequence hash
 * is built one character at a time from the upper-cased text and a suffix chosen by
 * SequenceSuffix.
 */
#include "src/common/GameUtil.h"

#include "engine/core/Hash.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/Sequencer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace game {

namespace {

// Number clips: 0 to 100, then the hundreds 200 to 900.
constexpr uint32_t kNumberClipCount = 101 + 8;

// Eight bytes hold the three fixed letters, the kind letter, three digits and the terminator.
struct ClipName {
    char text[8];  // "QVNE100"
};

// Both arrays are indexed by clip index rather than by number; NumberOfClip maps one to the other.
struct NumberClips {
    ClipName e[kNumberClipCount];
    ClipName m[kNumberClipCount];
};

// Indices 0 to 100 stand for themselves and 101 to 108 stand for the hundreds: 101 gives 200 and
// 108 gives 900.
constexpr uint32_t NumberOfClip(uint32_t i) { return i <= 100 ? i : (i - 99) * 100; }

constexpr ClipName MakeClip(char kind, uint32_t n)
{
    // The three digits come from n: for kind 'E' and n = 42 the name is "QVNE042". Since n never
    // exceeds 900, three digits always fit.
    return {{'Q', 'V', 'N', kind, char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10),
             '\0'}};
}

constexpr NumberClips MakeNumberClips()
{
    NumberClips clips{};
    for (uint32_t i = 0; i < kNumberClipCount; ++i) {
        clips.e[i] = MakeClip('E', NumberOfClip(i));
        clips.m[i] = MakeClip('M', NumberOfClip(i));
    }
    return clips;
}

constexpr NumberClips kNumberClips = MakeNumberClips();

// Time units
constexpr const char* kMinute = "QVNA0309";
constexpr const char* kMinutes = "QVNA0310";
constexpr const char* kSecond = "QVNA0311";
constexpr const char* kSeconds = "QVNA0312";
// This priority is passed with every clip that AppendClip queues.
constexpr uint32_t kNarrationPriority = 100;

// Letter groups with sprite sequences of their own
constexpr const char* kDigraphs[] = {"sh", "ch", "wh", "th", "ai", "ea", "ee", "oa"};
// Both lists are lower case only, so "SH" or "Sh" never matches and gets no sequence of its own.
constexpr const char* kBlends[] = {"sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr", "dr",
                                   "st", "sp", "sk", "sw", "ld", "nk", "nt", "mp", "ng", "nd"};

// Letter groups that have a narration
constexpr const char* kLetterGroups[] = {"th", "ch", "sh", "sn", "pl", "cl", "fl", "sl", "gl", "tw",
                                         "tr", "gr", "cr", "dr", "st", "sp", "sk", "sw", "ld", "nk",
                                         "nt", "mp", "ng", "sc", "ck", "ll", "nd", "ss", "ai", "ea",
                                         "ee", "oa", "oi", "ou", "ow", "or", "ar", "aw"};
static_assert(std::size(kLetterGroups) == 38, "the letter groups");

// Unsuitable three-letter words, each in lower case and then in upper case, tested in this order.
constexpr const char* kBlockList[] = {
    "sex", "SEX", "dam", "DAM", "god", "GOD", "gin", "GIN", "ale", "ALE", "gay", "GAY",
    "ass", "ASS", "tit", "TIT", "fag", "FAG", "cum", "CUM", "jiz", "JIZ", "fuk", "FUK",
    "fck", "FCK", "fux", "FUX", "dik", "DIK", "cok", "COK", "kok", "KOK", "poo", "POO",
    "pee", "PEE", "pus", "PUS", "bum", "BUM", "sod", "SOD", "git", "GIT", "hoe", "HOE",
    "nob", "NOB", "wtf", "WTF", "omg", "OMG", "jap", "JAP", "wop", "WOP", "kkk", "KKK",
    "gun", "GUN", "die", "DIE", "kil", "KIL", "rum", "RUM", "pot", "POT",
};
// The check only counts entries; IsBadWord matches exactly these spellings, so a mixed-case word
// such as "Sex" is not caught.
static_assert(std::size(kBlockList) == 70, "35 words, each in both cases");

constexpr const char* kNoClip = "";

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
// Only a to z are changed; every other character passes through unchanged.
char ToUpper(char c) { return IsLower(c) ? char(c - 'a' + 'A') : c; }

template <size_t N>
bool IsListed(const char* const (&table)[N], const char* text)
{
    // A null text is never listed. Otherwise strcmp must match an entry in full, so "shh" does not
    // match "sh".
    return text != nullptr &&
           std::any_of(std::begin(table), std::end(table),
                       [text](const char* entry) { return std::strcmp(entry, text) == 0; });
}

// The sequence suffix for the whole text, or null when it has no sequence of its own.
const char* SequenceSuffix(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return nullptr;
    // A single letter is tested before the lists, so "a" returns "_Lower" and "A" returns
    // "_Upper".
    if (text[1] == '\0' && IsUpper(text[0]))
        return "_Upper";
    if (text[1] == '\0' && IsLower(text[0]))
        return "_Lower";
    if (IsListed(kDigraphs, text))
        return "_Digraph";
    if (IsListed(kBlends, text))
        return "_Blend";
    return nullptr;
}

void AppendClip(dvfw::Sequencer& sequencer, const char* clip)
{
    // Each clip becomes its own item in the narration category at kNarrationPriority, appended
    // after whatever the sequencer already holds.
    sequencer.AppendItem(new dvfw::PlayStreamingSoundSeqItem(clip, GameUtil::kNarrationCategory, 0,
                                                             false, kNarrationPriority));
}

}  // namespace

const char* GameUtil::NumberToSoundStringNa(unsigned long n, bool e)
{
    // The value is narrowed to 32 bits before any of the range tests.
    const uint32_t number = static_cast<uint32_t>(n);  // the tablet's unsigned long
    uint32_t i;
    // The mapping runs NumberOfClip backwards: 300 gives 300 / 100 + 99 = 102. Numbers such as 250
    // or 1000 fall through to kFallbackClip.
    if (number <= 100)
        i = number;
    else if (number % 100 == 0 && number <= 900)
        i = number / 100 + 99;
    else
        return kFallbackClip;
    return e ? kNumberClips.e[i].text : kNumberClips.m[i].text;
}

void GameUtil::SeqReadTimeNa(unsigned long seconds, dvfw::Sequencer& sequencer)
{
    const uint32_t total = static_cast<uint32_t>(seconds);
    // For 125 seconds this gives 2 minutes and 5 seconds, queued as the clip for 2, kMinutes, the
    // clip for 5 and kSeconds. A count of 0 queues nothing.
    const uint32_t minutes = total / 60;
    const uint32_t rest = total % 60;
    if (minutes > 0) {
        // Above 100 minutes, only a whole hundred gets a number clip; any other count queues
        // kFallbackClip in its place.
        AppendClip(sequencer, NumberToSoundStringNa(minutes, false));
        AppendClip(sequencer, minutes == 1 ? kMinute : kMinutes);
    }
    if (rest > 0) {
        AppendClip(sequencer, NumberToSoundStringNa(rest, false));
        AppendClip(sequencer, rest == 1 ? kSecond : kSeconds);
    }
}

uint32_t GameUtil::CharToSeq(const char* text, bool highlighted)
{
    const char* suffix = SequenceSuffix(text);
    // Any text without a suffix, including a null or empty text, gets the "A_Lower" hash.
    if (suffix == nullptr)
        return dv::HashString("A_Lower");
    uint32_t hash = dv::kHashStart;
    // The characters are upper-cased as they are hashed, so "sh" hashes as "SH" and then
    // "_Digraph"; the highlighted form adds 'H' after the suffix.
    for (const char* c = text; *c != '\0'; ++c)
        hash = dv::HashAppend(hash, ToUpper(*c));
    hash = dv::HashAppend(hash, suffix);
    return highlighted ? dv::HashAppend(hash, 'H') : hash;
}

const char* GameUtil::CharToSoundStringNa(const char* text)
{
    // Only the first character is tested, so "a1" also gets kNoClip; a null text gets
    // kFallbackClip.
    return text != nullptr && (IsUpper(text[0]) || IsLower(text[0])) ? kNoClip : kFallbackClip;
}

const char* GameUtil::LettersToSoundStringNa(const char* text)
{
    return IsListed(kLetterGroups, text) ? kNoClip : kFallbackClip;
}

// A null text is never a bad word.
bool GameUtil::IsBadWord(const char* text) { return IsListed(kBlockList, text); }

}  // namespace game
