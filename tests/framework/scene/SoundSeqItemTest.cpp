/*
 * Runs the four sound-playing sequencer items on a stepped mixer. The fixture creates a sound
 * manager with one category and writes the tone files each test plays. Frame advances the clock,
 * the mixer, the sound player and then the sequencer, in that order, so each item sees the audio
 * the frame lasted. The kind tests are parameterized by an index into kKinds. The PlayMy kinds
 * play sounds that the fixture owns, and the other kinds are built from a clip name.
 */
#include "framework/scene/PlayMemorySoundSeqItem.h"
#include "framework/scene/PlayMyMemorySoundSeqItem.h"
#include "framework/scene/PlayMyStreamingSoundSeqItem.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/Sequencer.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/SoundStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One category id, used both to create the manager and for every item.
constexpr uint32_t kCategory = 3;

// The four sound items on the stepped mixer, with a sound manager of one category of two voices
// and clips of 300 ms: "Tone" as ".ogg" and as ".wav".
class SoundSeqItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const uint32_t ids[] = {kCategory};
        const uint32_t voices[] = {2};
        // One category with id kCategory and two voices.
        dv::SoundManager::Create(1, ids, voices);
        m_stack.WriteOggTone("Tone.ogg", 800, 300, 12000);
        m_stack.WriteWavTone("Tone.wav", 800, 300, 12000);
    }

    void TearDown() override
    {
        // Emptying the queue first means no item still points at the fixture's sounds when they
        // are freed. The manager goes last, after every sound it could list.
        m_sequencer.Empty();
        m_memory.reset();
        m_streaming.reset();
        dv::SoundManager::Destroy();
    }

    // One frame in the title's order: clock, the audio it lasted, deliveries, the sequencer.
    void Frame(uint32_t ms = 100)
    {
        // Clock before mixer before player before sequencer. An item's Update therefore sees
        // playback state already advanced by this frame.
        m_clock.Step(ms);
        dvtest::SoundStack::Step(ms);
        dv::SoundPlayer::m_pSoundPlayer->Update(ms);
        m_sequencer.Update(ms);
    }

    // Frames until the item is gone; how many it lasted, and whether the category played
    // through each frame the item lived.
    int FramesLived(bool& playedThroughout)
    {
        playedThroughout = true;
        int frames = 0;
        // Capped at 30 frames so that an item that never ends fails the bounds instead of hanging.
        while (!m_sequencer.IsEmpty() && frames < 30) {
            Frame();
            ++frames;
            // Only frames after which the item is still queued count. The frame in which it ends
            // may find the category silent.
            if (!m_sequencer.IsEmpty())
                playedThroughout = playedThroughout && Manager()->IsPlaying(kCategory);
        }
        return frames;
    }

    static dv::SoundManager* Manager() { return dv::SoundManager::sm_pInstance; }
    // How many sounds the test category currently lists.
    static size_t Listed() { return Manager()->GetCategory(kCategory)->GetSounds().size(); }

    dvtest::SoundStack                  m_stack;
    dvtest::ManualHostClock             m_clock;
    dvfw::Sequencer                     m_sequencer;
    // The caller-owned sounds for the PlayMy kinds. They are replaced on each MakeCallerSounds.
    std::unique_ptr<dv::StreamingSound> m_streaming;
    std::unique_ptr<dv::MemorySound>    m_memory;
};

// Builds one kind of item for a clip; the caller's sounds for the PlayMy kinds live in the fixture.
struct Kind {
    const char* name;
    std::function<dvfw::SequencerItem*(SoundSeqItemTest&, const std::string& clip, bool noWait)> make;
    bool playsACopy;  // told not to wait, the category owns a copy rather than the item's sound
};

// The parameter indexes kKinds.
class SoundSeqItemKindTest : public SoundSeqItemTest, public ::testing::WithParamInterface<int> {
public:
    dv::StreamingSound* Streaming() { return m_streaming.get(); }
    dv::MemorySound* Memory() { return m_memory.get(); }
    void MakeCallerSounds(const std::string& clip)
    {
        m_streaming = std::make_unique<dv::StreamingSound>();
        m_memory = std::make_unique<dv::MemorySound>(clip, true);
    }
};

const Kind kKinds[] = {
    {"PlayStreamingSound",
     [](SoundSeqItemTest&, const std::string& clip, bool noWait) -> dvfw::SequencerItem* {
         // The last argument is the priority, as the owned-clip test with 77 shows.
         return new dvfw::PlayStreamingSoundSeqItem(clip, kCategory, 0, noWait, 100);
     },
     true},
    {"PlayMemorySound",
     [](SoundSeqItemTest&, const std::string& clip, bool noWait) -> dvfw::SequencerItem* {
         return new dvfw::PlayMemorySoundSeqItem(clip, kCategory, 0, noWait, 100);
     },
     true},
    {"PlayMyStreamingSound",
     [](SoundSeqItemTest& test, const std::string& clip, bool noWait) -> dvfw::SequencerItem* {
         // The cast holds because make is only called from SoundSeqItemKindTest tests.
         auto& self = static_cast<SoundSeqItemKindTest&>(test);
         self.MakeCallerSounds(clip);
         // The streaming kind gets a fresh, empty StreamingSound plus the clip name. The memory
         // kind below gets a MemorySound already built from the clip.
         return new dvfw::PlayMyStreamingSoundSeqItem(self.Streaming(), kCategory, clip, noWait);
     },
     false},
    {"PlayMyMemorySound",
     [](SoundSeqItemTest& test, const std::string& clip, bool noWait) -> dvfw::SequencerItem* {
         auto& self = static_cast<SoundSeqItemKindTest&>(test);
         self.MakeCallerSounds(clip);
         return new dvfw::PlayMyMemorySoundSeqItem(self.Memory(), kCategory, noWait);
     },
     false},
};

TEST_P(SoundSeqItemKindTest, WaitsWhileTheClipPlaysAndEndsWithIt)
{
    const Kind& kind = kKinds[GetParam()];
    m_sequencer.AppendItem(kind.make(*this, "Tone", false));
    bool played = false;
    const int frames = FramesLived(played);
    EXPECT_TRUE(played);
    // Bounds for 300 ms of audio at 100 ms frames, with room for start-up and end-of-stream
    // frames.
    EXPECT_GE(frames, 3);  // 300 ms of audio in 100 ms frames
    EXPECT_LE(frames, 5);
    EXPECT_FALSE(Manager()->IsPlaying(kCategory));
}

TEST_P(SoundSeqItemKindTest, AClipThatDoesNotStartEndsTheItemInTheUpdateThatStartsIt)
{
    const Kind& kind = kKinds[GetParam()];
    // No file named "Missing" is written, so the sound cannot start.
    m_sequencer.AppendItem(kind.make(*this, "Missing", false));
    Frame();
    EXPECT_TRUE(m_sequencer.IsEmpty());
    EXPECT_FALSE(Manager()->IsPlaying(kCategory));
}

TEST_P(SoundSeqItemKindTest, WithoutWaitItEndsAtOnceAndTheSoundPlaysOn)
{
    const Kind& kind = kKinds[GetParam()];
    m_sequencer.AppendItem(kind.make(*this, "Tone", true));
    Frame();
    EXPECT_TRUE(m_sequencer.IsEmpty());
    EXPECT_TRUE(Manager()->IsPlaying(kCategory));
    // Exactly one sound remains listed in the category after the item has gone.
    EXPECT_EQ(Listed(), 1u);
    if (!kind.playsACopy) {
        // Only one of the two caller sounds is used by a given kind, so the check picks whichever
        // one is playing.
        const dv::Sound* callers = m_streaming->IsPlaying() ? static_cast<dv::Sound*>(m_streaming.get()) : m_memory.get();
        EXPECT_TRUE(callers->IsPlaying());
    }
    // Five 100 ms frames outlast the 300 ms clip.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(Manager()->IsPlaying(kCategory));
}

TEST_P(SoundSeqItemKindTest, EmptyingTheQueueWhileItWaitsStopsTheClip)
{
    const Kind& kind = kKinds[GetParam()];
    m_sequencer.AppendItem(kind.make(*this, "Tone", false));
    Frame();
    ASSERT_TRUE(Manager()->IsPlaying(kCategory));
    // Emptying terminates the waiting item, which must stop the clip and unlist it at once.
    m_sequencer.Empty();
    EXPECT_FALSE(Manager()->IsPlaying(kCategory));
    EXPECT_EQ(Listed(), 0u);
}

// Range(0, 4) covers every row of kKinds, and each case is named after its row.
INSTANTIATE_TEST_SUITE_P(Kinds, SoundSeqItemKindTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kKinds[info.param].name); });

TEST_F(SoundSeqItemTest, AnOwnedClipPlaysAtThePriorityGiven)
{
    auto* item = new dvfw::PlayStreamingSoundSeqItem("Tone", kCategory, 0, false, 77);
    m_sequencer.AppendItem(item);
    Frame();
    // The item keeps its own sound, so its state and priority can be read directly.
    EXPECT_TRUE(item->GetOwnSound().IsPlaying());
    EXPECT_EQ(item->GetOwnSound().GetPriority(), 77u);
}

}  // namespace
