/*
 * A test fixture that runs a scene frame by frame against the engine's singletons, with injected
 * buttons and touches and a log of the sounds played. SetUp creates input, windows, sounds and a
 * recording scene manager in that order, and TearDown destroys them in reverse. StepMs drives one
 * frame through clock, sound stack, input, windows, scene manager, scene, engine and sound
 * manager. A PlayLog rule on the sound manager appends each admitted clip to m_played, stamped
 * with m_frame, which Heard, TakeHeard and StepUntilHeard read.
 */
#include "tests/support/SceneStage.h"

#include "engine/agent/Scene.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/SoundRule.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/ScreenTransition.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/LogFile.h"
#include "tablet/TouchEventQueue.h"

#include <algorithm>

using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;

namespace dvtest {

namespace {

// Notes every sound a category admits, just before it plays; with needsFile, not a streamed clip
// that cannot start for want of its file.
class PlayLog : public dv::SoundRule {
public:
    // Holds references to the fixture's frame counter and needsFile flag, so each entry gets the
    // current frame and the flag can change after the rule is added.
    PlayLog(std::vector<PlayedClip>& log, const int& frame, const bool& needsFile)
        : SoundRule(kAny, kAny, kAny, dv::kSoundRulePrePlay),
          m_log(log),
          m_frame(frame),
          m_needsFile(needsFile)
    {
    }

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& /*result*/) override
    {
        // Records a sound only when the target category is its own.
        if (own == target && (!m_needsFile || Audible(*sound)))
            m_log.push_back({m_frame, sound->GetName(), own->GetId()});
        return true;
    }

private:
    static bool Audible(const dv::Sound& sound)
    {
        // Only a streamed sound can lack a file; any other sound counts as audible.
        if (dynamic_cast<const dv::StreamingSound*>(&sound) == nullptr)
            return true;
        const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
        std::string found;
        // Without a path registry, a streamed sound is never counted.
        return paths != nullptr &&
               paths->FindAudioFile(sound.GetName(), paths->m_streamExtension, found);
    }

    std::vector<PlayedClip>& m_log;
    const int&               m_frame;
    const bool&              m_needsFile;
};

// A clip by name, without its folder or extension.
std::string ClipName(const std::string& source)
{
    // "music/theme.ogg" gives "theme"; a name with no folder and no dot comes back whole.
    const size_t slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

SceneStage::Shown::Shown(dv::Window& window) : m_window(window)
{
    // The window is open only for the lifetime of this Shown.
    dv::WindowManager::Get()->OpenWindow(&m_window, false);
}

SceneStage::Shown::~Shown()
{
    dv::WindowManager::Get()->CloseWindow(&m_window);
}

void SceneStage::SetUp()
{
    ScreenFixture::SetUp();
    CTouchEventQueue::ResetPanel();
    CButtonHox::SetButtons(0);
    dv::Input::Create(1);
    dv::WindowManager::Create();
    StartSounds();
    m_scenes = std::make_unique<RecordingSceneManager>();
    // Also installed as the global instance, so code that looks up the scene manager finds the
    // recording one.
    dvfw::SceneManager::sm_pInstance = m_scenes.get();
    m_pSceneManager = m_scenes.get();
}

void SceneStage::TearDown()
{
    // Cleared before the manager it points to is destroyed.
    m_pSceneManager = nullptr;
    m_scenes.reset();
    dv::SoundManager::Destroy();
    dv::WindowManager::Destroy();
    dv::Input::Destroy();
    CButtonHox::SetButtons(0);
    CTouchEventQueue::ResetPanel();
    ScreenFixture::TearDown();
}

void SceneStage::StartSounds()
{
    // Destroys any existing manager first, so a second call starts with fresh categories. m_played
    // is kept.
    dv::SoundManager::Destroy();
    CreateSoundManager();
    // The manager deletes the rule.
    dv::SoundManager::sm_pInstance->AddRule(new PlayLog(m_played, m_frame, m_heardNeedsFile));
}

void SceneStage::CreateSoundManager()
{
    // Two categories of two voices each.
    const uint32_t ids[] = {kEffects, kVoice};
    const uint32_t voices[] = {2, 2};
    dv::SoundManager::Create(2, ids, voices);
}

void SceneStage::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        StepMs(kFrameMs);
}

void SceneStage::StepMs(uint32_t ms)
{
    // The counter advances first, so sounds played during this frame carry its number, and the
    // scene manager gets the same number.
    m_scenes->m_frame = ++m_frame;
    m_clock.Step(ms);
    SoundStack::Step(ms);
    dv::Input::s_pInput->Update(0);
    const dvfw::ScreenTransition* transition = dvfw::ScreenTransition::sm_pInstance;
    // Windows get no input while a screen transition is faded or in progress.
    if (transition == nullptr || !transition->IsFadedOrTransitioning())
        dv::WindowManager::Get()->HandleInput();
    dv::SoundPlayer::m_pSoundPlayer->Update(ms);
    if (m_pSceneManager != nullptr)
        m_pSceneManager->Update(ms);
    if (m_pScene != nullptr)
        m_pScene->Update(ms);
    dv::WindowManager::Get()->Update(ms);
    if (m_pEngine != nullptr)
        m_pEngine->Update(ms);
    // After the windows, as the title does: it recounts the active sounds for the global limit.
    dv::SoundManager::sm_pInstance->Update(ms);
    // Drawing is off unless Drawn turns it on for one frame.
    if (m_drawFrames) {
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
    }
}

void SceneStage::HoldButtons(uint32_t bits)
{
    CButtonHox::SetButtons(bits);
}

void SceneStage::TouchDown(uint16_t x, uint16_t y)
{
    CTouchEventQueue::InjectPress(x, y);
}

void SceneStage::TouchMove(uint16_t x, uint16_t y) { CTouchEventQueue::InjectMove(x, y); }

void SceneStage::TouchUp()
{
    CTouchEventQueue::InjectRelease();
}

void SceneStage::Press(uint32_t buttons)
{
    // Held for one frame, then released for one, so a press takes two frames.
    HoldButtons(buttons);
    Step();
    HoldButtons(0);
    Step();
}

void SceneStage::Tap(uint16_t x, uint16_t y)
{
    TouchDown(x, y);
    Step();
    TouchUp();
    Step();
}

void SceneStage::Stroke(std::initializer_list<TouchPoint> points, uint16_t pressure)
{
    // An empty stroke injects nothing and steps no frames.
    if (points.size() == 0)
        return;
    // One frame per point plus one for the release, so a three-point stroke takes four frames.
    CTouchEventQueue::InjectPress(points.begin()->x, points.begin()->y, pressure);
    Step();
    for (const TouchPoint* p = points.begin() + 1; p != points.end(); ++p) {
        CTouchEventQueue::InjectMove(p->x, p->y, pressure);
        Step();
    }
    TouchUp();
    Step();
}

std::vector<std::string> SceneStage::Heard() const
{
    std::vector<std::string> heard;
    // Only entries from m_taken on, the ones TakeHeard has not yet returned, each as the category
    // number, a space and the clip.
    for (size_t i = m_taken; i < m_played.size(); ++i)
        heard.push_back(std::to_string(m_played[i].category) + " " + m_played[i].clip);
    return heard;
}

std::vector<std::string> SceneStage::TakeHeard()
{
    std::vector<std::string> heard = Heard();
    // Marks everything so far as taken without clearing m_played.
    m_taken = m_played.size();
    return heard;
}

void SceneStage::ForgetHeard()
{
    m_played.clear();
    m_taken = 0;
}

std::string SceneStage::Playing(uint32_t category)
{
    // The category's current sound, or an empty string when it has none.
    const dv::Sound* sound = dv::SoundManager::sm_pInstance->GetSound(category);
    return sound != nullptr ? sound->GetName() : std::string();
}

bool SceneStage::IsPlaying(uint32_t category, const std::string& clip)
{
    const dv::SoundCategoryData* data = dv::SoundManager::sm_pInstance->GetCategory(category);
    return data != nullptr &&
           std::any_of(data->GetSounds().begin(), data->GetSounds().end(),
                       [&](const dv::SoundData& entry) { return entry.sound->GetName() == clip; });
}

std::vector<std::string> SceneStage::Playing()
{
    std::vector<std::string> names;
    // Reads the tablet audio layer's voices rather than the sound manager, reporting each source
    // by its bare clip name.
    for (const Tovarin::Kessa::tAudioVoiceInfo& voice : Tovarin::Kessa::CAudioHox::GetVoices())
        names.push_back(ClipName(voice.source));
    return names;
}

void SceneStage::AddClip(const std::string& name, uint32_t ms) const
{
    m_sound.WriteOggTone(name + ".ogg", 440, ms, 8000);
}

void SceneStage::AddClips(const std::vector<std::string>& names, uint32_t ms) const
{
    for (const std::string& name : names)
        AddClip(name, ms);
}

std::vector<std::string> SceneStage::Records()
{
    std::vector<std::string> texts;
    for (const LogData::Orvelle::CLogRecord& record : CLogFile::Instance()->GetRecords())
        texts.push_back(record.ToString());
    return texts;
}

std::vector<std::string> SceneStage::TakeRecords()
{
    std::vector<std::string> texts = Records();
    // Reads and then resets the log file, so the next call sees only later records.
    CLogFile::Instance()->Reset();
    return texts;
}

Frame SceneStage::Drawn()
{
    // Only this one frame is drawn before the capture.
    m_drawFrames = true;
    Step();
    m_drawFrames = false;
    return Capture();
}

int SceneStage::StepUntilHeard(const std::string& clip, int frames)
{
    const size_t before = m_played.size();
    const auto find = [&] {
        // Searches only entries logged after this call began, so an earlier play of the same clip
        // does not count.
        return std::find_if(m_played.begin() + long(before), m_played.end(),
                            [&](const PlayedClip& p) { return p.clip == clip; });
    };
    StepUntil([&] { return find() != m_played.end(); }, frames);
    // The frame of the first such play, or -1 when none was logged.
    return find() != m_played.end() ? find()->frame : -1;
}

}  // namespace dvtest
