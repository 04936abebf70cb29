/*
 * Tests the game's narration helpers: which clip a number maps to, which hashed sequence a letter
 * or letter group maps to, the narration returned for letters and groups, the block list of words,
 * and how a time in seconds is queued on a sequencer as number and unit clips. The time fixture
 * sets up a sound manager with only the narration category, with one voice, and writes 200 ms
 * tones for the clips it plays, so playback can be followed frame by frame.
 */
#include "src/common/GameUtil.h"

#include "engine/core/Hash.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/Sequencer.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/SoundStack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using game::GameUtil;
using Names = std::vector<std::string>;

// The name returned when no clip fits the input.
constexpr const char* kFallback = "L_Vorn_AlertSfx_6";

TEST(GameUtil, NumbersUpToAHundredAndTheHundredsTo900HaveClipsAndOthersTheFallback)
{
    struct Case {
        unsigned long n;
        bool e;
        const char* clip;
    };
    // The flag chooses between the QVNE and QVNM clips. 0x100000064 is 2^32 + 100 and must read as
    // 100, so only the number's low 32 bits count.
    const Case kCases[] = {
        {0, true, "QVNE000"},
        {7, false, "QVNM007"},
        {42, true, "QVNE042"},
        {100, true, "QVNE100"},
        {100, false, "QVNM100"},
        {200, true, "QVNE200"},
        {900, false, "QVNM900"},
        {101, true, kFallback},
        {150, false, kFallback},
        {1000, true, kFallback},
        {0x100000064ul, true, "QVNE100"},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(GameUtil::NumberToSoundStringNa(c.n, c.e), c.clip) << c.n;
    // Static storage: the same text at every call.
    EXPECT_EQ(GameUtil::NumberToSoundStringNa(5, true), GameUtil::NumberToSoundStringNa(5, true));
}

TEST(GameUtil, LettersAndLetterGroupsMapToTheirSequencesAndAnythingElseToALowerA)
{
    struct Case {
        const char* text;
        bool highlighted;
        const char* sequence;
    };
    // The expected value is the hash of the sequence name. Mixed-case pairs, ck, qu, digits, the
    // empty string, three letters and null all map to A_Lower.
    const Case kCases[] = {
        {"q", true, "Q_LowerH"},     {"q", false, "Q_Lower"},     {"Z", false, "Z_Upper"},
        {"A", true, "A_UpperH"},     {"sh", false, "SH_Digraph"}, {"oa", true, "OA_DigraphH"},
        {"sn", true, "SN_BlendH"},   {"nd", false, "ND_Blend"},   {"Th", false, "A_Lower"},
        {"TH", true, "A_Lower"},     {"ck", false, "A_Lower"},    {"qu", true, "A_Lower"},
        {"7", false, "A_Lower"},     {"", true, "A_Lower"},       {"shh", false, "A_Lower"},
        {nullptr, false, "A_Lower"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(GameUtil::CharToSeq(c.text, c.highlighted), dv::HashString(c.sequence))
            << c.sequence;
}

TEST(GameUtil, NarrationOfLettersAndGroupsIsEmptyForKnownOnesAndTheFallbackOtherwise)
{
    // Words made only of letters give an empty name. A leading digit, the empty string, an
    // underscore, a non-ASCII byte pair and null give the fallback.
    for (const char* text : {"a", "Z", "banana", "Mix"})
        EXPECT_STREQ(GameUtil::CharToSoundStringNa(text), "") << text;
    for (const char* text : {"7a", "", "_", "\xc3\xa9", static_cast<const char*>(nullptr)})
        EXPECT_STREQ(GameUtil::CharToSoundStringNa(text), kFallback);

    // The listed lower-case pairs give an empty name. Other pairs, upper case, single letters,
    // three letters, the empty string and null give the fallback.
    for (const char* text : {"th", "sc", "ck", "ll", "ss", "aw", "nd", "oi"})
        EXPECT_STREQ(GameUtil::LettersToSoundStringNa(text), "") << text;
    for (const char* text : {"wh", "TH", "t", "thr", "", static_cast<const char*>(nullptr)})
        EXPECT_STREQ(GameUtil::LettersToSoundStringNa(text), kFallback);
}

TEST(GameUtil, TheBlockListMatchesWholeWordsInAllLowerOrAllUpperCaseOnly)
{
    for (const char* word : {"GOD", "god", "sex", "SEX", "dam", "gin", "ALE", "gay"})
        EXPECT_TRUE(GameUtil::IsBadWord(word)) << word;
    for (const char* word :
         {"God", "gOD", "godly", "go", "", "cat", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(GameUtil::IsBadWord(word));
}

// The time read aloud on the stepped mixer, with the narration category of one voice and every
// clip a 200 ms tone.
class SeqReadTimeTest : public ::testing::Test {
protected:
    SeqReadTimeTest()
    {
        // With a single voice, only one clip plays at a time, so each queued clip has to wait for
        // the one before it.
        const uint32_t ids[] = {GameUtil::kNarrationCategory};
        const uint32_t voices[] = {1};
        dv::SoundManager::Create(1, ids, voices);
        for (const char* clip :
             {"QVNM001", "QVNM002", "QVNM059", "QVNA0309", "QVNA0310", "QVNA0311", "QVNA0312"})
            m_stack.WriteOggTone(std::string(clip) + ".ogg", 600, 200, 12000);
    }
    ~SeqReadTimeTest() override
    {
        // The sequencer is emptied before the sound manager is destroyed, because its items hold
        // sounds played through that manager.
        m_sequencer.Empty();
        dv::SoundManager::Destroy();
    }

    Names Queued()
    {
        Names names;
        for (auto it = m_sequencer.Begin(); it != m_sequencer.End(); ++it) {
            // Any item that is not a streaming-sound item with ID 0 shows as "?", so an unexpected
            // item makes the comparison fail.
            auto* item = dynamic_cast<dvfw::PlayStreamingSoundSeqItem*>(*it);
            names.push_back(item != nullptr && item->GetID() == 0 ? item->GetOwnSound().GetName()
                                                                  : "?");
        }
        return names;
    }

    // Runs the queue to its end in 33 ms frames: the clips heard in the category, in order, and
    // for how many frames each one played.
    Names Heard(std::vector<int>& frames)
    {
        Names heard;
        // Runs at most 200 frames (6600 ms), so a queue that never empties ends the loop.
        for (int frame = 0; frame < 200 && !m_sequencer.IsEmpty(); ++frame) {
            m_clock.Step(33);
            dvtest::SoundStack::Step(33);
            dv::SoundPlayer::m_pSoundPlayer->Update(33);
            m_sequencer.Update(33);
            const auto& playing =
                dv::SoundManager::sm_pInstance->GetCategory(GameUtil::kNarrationCategory)
                    ->GetSounds();
            if (playing.empty())
                continue;
            // Only the first sound in the category is named. A new entry starts when the name
            // changes, and frames counts the consecutive frames that sound played.
            const std::string name = playing.front().sound->GetName();
            if (heard.empty() || heard.back() != name) {
                heard.push_back(name);
                frames.push_back(0);
            }
            ++frames.back();
        }
        return heard;
    }

    dvtest::SoundStack m_stack;
    dvtest::ManualHostClock m_clock;
    dvfw::Sequencer m_sequencer;
};

TEST_F(SeqReadTimeTest, MinutesAndSecondsAreReadAsNumberAndUnitClipsEachWaitedFor)
{
    struct Case {
        unsigned long seconds;
        Names clips;
    };
    // 0 queues nothing. 9002 seconds is 150 minutes and 2 seconds, and 150 has no clip, so the
    // minutes count becomes the fallback.
    const Case kCases[] = {
        {0, {}},
        {1, {"QVNM001", "QVNA0311"}},
        {59, {"QVNM059", "QVNA0312"}},
        {120, {"QVNM002", "QVNA0310"}},
        {60 * 300, {"QVNM300", "QVNA0310"}},
        {60 * 150 + 2, {kFallback, "QVNA0310", "QVNM002", "QVNA0312"}},
    };
    for (const Case& c : kCases) {
        GameUtil::SeqReadTimeNa(c.seconds, m_sequencer);
        EXPECT_EQ(Queued(), c.clips) << c.seconds;
        m_sequencer.Empty();
    }

    GameUtil::SeqReadTimeNa(61, m_sequencer);
    const Names clips = {"QVNM001", "QVNA0309", "QVNM001", "QVNA0311"};
    EXPECT_EQ(Queued(), clips);
    std::vector<int> frames;
    EXPECT_EQ(Heard(frames), clips);
    for (const int lasted : frames)
        EXPECT_GE(lasted, 5);  // 200 ms: each clip is heard to its end before the next starts
}

}  // namespace
