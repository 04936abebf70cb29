/*
 * Sets up and steps the game's test surroundings. SetUp replaces the stage's sound manager with
 * the game's, then creates the save record, resetting its data, and the logger, and empties the
 * log file. TearDown removes these again. Step runs each frame in a fixed order: the stage, the
 * optional engine, the sound manager, then a look at the audio voices. That last look is what
 * fills the started-clip list read by Heard.
 */
#include "tests/src/common/ActivityStage.h"

#include "engine/graphics/AnimationEngine.h"
#include "engine/sound/SoundManager.h"
#include "framework/scene/Logger.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "tablet/AudioHox.h"
#include "tablet/LogFile.h"

namespace dvtest {

namespace {

// Strips any folder and the last extension, e.g. "Audio/QZNA0139.ogg" gives "QZNA0139"; a name
// with no slash or dot is returned whole.
std::string ClipName(const std::string& source)
{
    const size_t slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void ActivityStage::SetUp()
{
    SceneStage::SetUp();
    // The stage's manager goes first so the game's can take the single instance slot.
    dv::SoundManager::Destroy();
    game::GameSoundManager::Create();
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ResetData();
    dvfw::Logger::Create();
    // Emptied here and again at TearDown, so no test sees another's records.
    CLogFile::Instance()->Reset();
}

void ActivityStage::TearDown()
{
    dvfw::Logger::Destroy();
    CLogFile::Instance()->Reset();
    game::GameSaveGame::Destroy();
    SceneStage::TearDown();
}

void ActivityStage::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (m_pEngine != nullptr)
            m_pEngine->Update(kFrameMs);
        // After the windows, as the title does: it recounts the active sounds for the global limit.
        dv::SoundManager::sm_pInstance->Update(kFrameMs);
        // Last in the frame, so voices the sound manager started in this frame are already listed.
        NoteVoices();
    }
}

void ActivityStage::AddClip(const std::string& name, uint32_t ms) const
{
    m_sound.WriteOggTone(name + ".ogg", 440, ms, 8000);
}

void ActivityStage::NoteVoices()
{
    for (const Tovarin::Kessa::tAudioVoiceInfo& voice : Tovarin::Kessa::CAudioHox::GetVoices()) {
        // insert().second is true only for an id not seen before. A voice that plays for many
        // frames is noted once, while a clip started again under a new id is noted again.
        if (m_seenIds.insert(voice.id).second)
            m_heard.push_back(ClipName(voice.source));
    }
}

std::vector<std::string> ActivityStage::Playing()
{
    std::vector<std::string> names;
    for (const Tovarin::Kessa::tAudioVoiceInfo& voice : Tovarin::Kessa::CAudioHox::GetVoices())
        names.push_back(ClipName(voice.source));
    return names;
}

std::vector<std::string> ActivityStage::TakeRecords()
{
    std::vector<std::string> texts;
    for (const LogData::Orvelle::CLogRecord& record : CLogFile::Instance()->GetRecords())
        texts.push_back(record.ToString());
    // Emptied after copying, so the next call returns only newer records.
    CLogFile::Instance()->Reset();
    return texts;
}

}  // namespace dvtest
