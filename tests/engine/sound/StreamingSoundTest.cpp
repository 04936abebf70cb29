/*
 * Checks how a streaming sound finds its audio, what it logs and how copies behave. The SoundStack
 * fixture writes the audio files and owns the sound player. CDebugHox captures the debug lines
 * written between StartCapture and StopCapture. The load test captures once around the constructor
 * and once around Play, so lines logged at load and at play are checked apart. The other tests
 * check a default sound's bind, name, volume and priority, and check that a copy plays as a
 * separate voice.
 */
#include "engine/sound/StreamingSound.h"

#include "engine/sound/SoundPlayer.h"
#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "tablet/AudioHox.h"
#include "tablet/DebugHox.h"
#include "tests/support/SoundStack.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using dv::StreamingSound;
using Tovarin::Kessa::CAudioHox;
using Tovarin::Kessa::CDebugHox;

namespace {

class StreamingSoundTest : public ::testing::Test {
protected:
    dvtest::SoundStack m_stack;
};

TEST_F(StreamingSoundTest, LoadLogsOnlyNamesMissingFromTheAudioFoldersAndPlayLogsTheStart)
{
    m_stack.WriteOggTone("SFX/Pop.ogg", 800, 100, 8000);
    m_stack.WriteOggTone("Pop.ogg.old", 800, 100, 8000);
    m_stack.WriteOggTone("../Secret.ogg", 800, 100, 8000);
    // The built-in sound starts empty and is then overwritten at the same path with a valid Ogg.
    const std::string builtIn = m_stack.WriteBuiltInSound("Chime.ogg", "");
    ASSERT_TRUE(dvfmt::WriteOgg(builtIn, dvfmt::Tone(800, 100, 16000, 8000), 1, 16000));

    // A damaged file is there to be found, but does not start.
    const std::string whole =
        dvtest::ReadFile(m_stack.WriteOggTone("SFX/Whole.ogg", 800, 100, 8000));
    // Keeps only the first third of a valid file's bytes (a 900-byte file gives 300), so the file
    // is found at load but fails to start.
    const std::string broken =
        m_stack.WriteAudio("SFX/Broken.ogg", whole.substr(0, whole.size() / 3));

    // loadLines are expected from the constructor alone. A case that plays always expects exactly
    // one "Playing audio file" line with the name as given. A case that fails expects
    // failedPlayLines instead.
    struct Case {
        const char* name;
        std::vector<std::string> loadLines;
        bool plays;
        std::vector<std::string> failedPlayLines;
    };
    const Case kCases[] = {
        {"Pop", {}, true, {}},
        {"Pop.ogg", {}, true, {}},
        {"Pop.ogg.old", {}, true, {}},  // the extension anywhere in the name: none appended
        // The built-in sounds are not searched at Load, only at Play.
        {"Chime", {"Failed to find audio: Chime\n"}, true, {}},
        {"Nothing", {"Failed to find audio: Nothing\n"}, false, {}},
        // A name that would leave the asset folders is a miss, though the file exists.
        {"../Secret", {"Failed to find audio: ../Secret\n"}, false, {}},
        {"Broken", {}, false, {"Couldn't start audio file: " + broken + "\n"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Capture is restarted for each case, so lines from an earlier case never reach this one.
        CDebugHox::StartCapture();
        StreamingSound sound(c.name, true);
        EXPECT_EQ(CDebugHox::StopCapture(), c.loadLines);
        EXPECT_EQ(sound.GetName(), c.name);

        CDebugHox::StartCapture();
        EXPECT_EQ(sound.Play(), c.plays);
        const std::vector<std::string> playLines = CDebugHox::StopCapture();
        if (c.plays) {
            EXPECT_EQ(playLines, std::vector<std::string>{std::string("Playing audio file: ") + c.name + "\n"});
        } else {
            EXPECT_EQ(playLines, c.failedPlayLines);
        }
        // Stop is called whether or not Play succeeded.
        sound.Stop();
    }
}

TEST_F(StreamingSoundTest, DefaultSoundIsBoundAndUnnamed)
{
    StreamingSound sound;
    EXPECT_TRUE(sound.GetBind());
    EXPECT_EQ(sound.GetName(), "<unnamed>");
    EXPECT_EQ(sound.GetVolume(), 100u);
    EXPECT_EQ(sound.GetPriority(), 100u);
}

TEST_F(StreamingSoundTest, CopyPlaysTheSameFileOnItsOwn)
{
    m_stack.WriteOggTone("Pop.ogg", 800, 100, 8000);
    StreamingSound sound("Pop", true);
    sound.Play();
    std::unique_ptr<dv::Sound> copy(sound.Copy());
    ASSERT_TRUE(copy->Play());
    EXPECT_NE(copy->GetId(), sound.GetId());
    // One voice per playing sound: the original and the copy.
    EXPECT_EQ(CAudioHox::GetVoices().size(), 2u);

    // IsPlaying is checked only after the stack has stepped 120 and the player singleton has run
    // one Update.
    dvtest::SoundStack::Step(120);
    dv::SoundPlayer::m_pSoundPlayer->Update(0);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(copy->IsPlaying());
}

}  // namespace
