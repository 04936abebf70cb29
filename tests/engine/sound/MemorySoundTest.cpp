/*
 * Checks MemorySound over a SoundStack fixture that writes WAV tones for it to find. Names resolve
 * to files, with ".wav" added when it is absent, and paths that climb out of the asset folders
 * find nothing. Copies share one reference-counted buffer, Load takes a group sound's buffer in
 * place of its own, and a buffer without data is refused on play.
 */
#include "engine/sound/MemorySound.h"

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"
#include "formats/Tone.h"
#include "formats/WavWriter.h"
#include "tablet/AudioHox.h"
#include "tests/support/SoundStack.h"

#include <gtest/gtest.h>

#include <memory>

using dv::MemorySound;
using Tovarin::Kessa::CAudioHox;

namespace {

class MemorySoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two tones differ in length, so the buffer size, 1600 or 2560 bytes, tells which file
        // a name found.
        m_stack.WriteWavTone("Memory/Click.wav", 1000, 50, 8000);
        m_stack.WriteWavTone("Click.wav.bak", 1000, 80, 8000);
    }

    dvtest::SoundStack m_stack;
};

TEST_F(MemorySoundTest, NamesFindTheirWavFileUnlessTheyLeaveTheAssetFolders)
{
    // A real file just outside the folders, so the climbing names below fail because of the path
    // and not for want of a file.
    m_stack.WriteWavTone("../Secret.wav", 1000, 50, 8000);
    struct Case {
        const char* name;
        uint32_t bytes;  // of the buffer; 0: no buffer
    };
    const Case kCases[] = {
        {"Click", 1600},
        {"Click.wav", 1600},
        {"Click.wav.bak", 2560},  // ".wav" anywhere: none appended
        {"Nothing", 0},
        {"../Secret", 0},
        {"Memory/../../Secret", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MemorySound sound(c.name, true);
        EXPECT_EQ(sound.GetName(), c.name);
        if (c.bytes == 0) {
            EXPECT_EQ(sound.GetBuffer(), nullptr);
            EXPECT_FALSE(sound.Play());
            continue;
        }
        ASSERT_NE(sound.GetBuffer(), nullptr);
        EXPECT_EQ(sound.GetBuffer()->GetDataSize(), c.bytes);
        EXPECT_TRUE(sound.Play());
    }
}

TEST_F(MemorySoundTest, CopyKeepsTheBufferAliveAfterItsOriginalGoes)
{
    auto original = std::make_unique<MemorySound>("Click", true);
    dv::SoundBuffer* buffer = original->GetBuffer();
    std::unique_ptr<dv::Sound> copy(original->Copy());
    EXPECT_EQ(static_cast<MemorySound*>(copy.get())->GetBuffer(), buffer);
    EXPECT_EQ(buffer->GetRefCount(), 2u);

    // Dropping the original leaves the copy as the buffer's only holder, and the copy still plays
    // to the end once the stack is stepped and the player updated.
    original.reset();
    EXPECT_EQ(buffer->GetRefCount(), 1u);
    ASSERT_TRUE(copy->Play());
    dvtest::SoundStack::Step(60);
    dv::SoundPlayer::m_pSoundPlayer->Update(0);
    EXPECT_FALSE(copy->IsPlaying());

    MemorySound empty(false);
    std::unique_ptr<dv::Sound> emptyCopy(empty.Copy());
    EXPECT_EQ(static_cast<MemorySound*>(emptyCopy.get())->GetBuffer(), nullptr);
}

TEST_F(MemorySoundTest, LoadSharesAGroupSoundsBufferAndDropsItsOwnFirst)
{
    MemorySound sound("Click.wav.bak", true);
    const dv::SoundBuffer* own = sound.GetBuffer();
    ASSERT_NE(own, nullptr);

    dv::SoundGroup group(1, "Audio/");
    MemorySound* shared = group.Load("Click");
    ASSERT_NE(shared, nullptr);
    // Loading drops the buffer of Click.wav.bak and takes the group's, raising its count to 2.
    sound.Load("Click");
    EXPECT_EQ(sound.GetBuffer(), shared->GetBuffer());
    EXPECT_EQ(shared->GetBuffer()->GetRefCount(), 2u);

    // Unloaded, the group's sound goes; the buffer stays with this one, which still plays.
    group.Unload();
    EXPECT_EQ(sound.GetBuffer()->GetRefCount(), 1u);
    EXPECT_TRUE(sound.Play());
    // The new voice starts from its beginning.
    EXPECT_EQ(CAudioHox::GetVoices().at(0).elapsedMSecs, 0u);
}

TEST_F(MemorySoundTest, EmptyBufferIsOfferedToTheServiceWhichRefusesIt)
{
    m_stack.WriteAudio("Float.wav", dvfmt::WavWriter::Pcm16({1, 2}, 1, 16000).FormatTag(3).Bytes());
    MemorySound sound("Float", true);
    ASSERT_NE(sound.GetBuffer(), nullptr);
    EXPECT_EQ(sound.GetBuffer()->GetDataSize(), 0u);
    EXPECT_FALSE(sound.Play());
    EXPECT_EQ(sound.GetId(), 0u);
}

}  // namespace
