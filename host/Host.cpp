#include "host/Host.h"

#include "formats/Files.h"
#include "host/DriverWarmUp.h"
#include "host/PngFile.h"
#include "tablet/AppManager.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/KernelHox.h"
#include "tablet/OpenGLConfig.h"
#include "tablet/PlayerProfile.h"
#include "tablet/System.h"
#include "tablet/TabletFolders.h"
#include "tablet/TouchEventQueue.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace host {

namespace {

using namespace Tovarin::Kessa;

// Interrupted from the terminal: the game still leaves through Exit, so its save is written.
volatile std::sig_atomic_t s_interrupted = 0;
void OnInterrupt(int) { s_interrupted = 1; }

void Say(const std::string& text) { std::fprintf(stderr, "host: %s\n", text.c_str()); }

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool MakeFolder(const std::string& path, std::string& error)
{
    std::error_code failure;
    fs::create_directories(path, failure);
    if (!IsFolder(path)) {
        error = "cannot make the folder " + path;
        return false;
    }
    return true;
}

// How long this thread has run. The software driver draws on it too.
FrameTimes::Duration ThreadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::string Numbered(const std::string& folder, const char* stem, uint32_t frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s-%06u.png", stem, frame);
    return folder + "/" + name;
}

}  // namespace

Host::~Host()
{
    Release();
}

int Host::Run()
{
    std::string error;
    if ((!m_options.scriptPath.empty() && !m_script.Load(m_options.scriptPath, error)) ||
        !SetUpTablet(error) || !WriteStartingSave(error) || !SetUpOutputs(error) ||
        !OpenWindow(error)) {
        Say(error);
        return 1;
    }
    // A bare name would be searched for along the library path, not taken from here.
    const std::string game = m_options.gamePath.find('/') == std::string::npos ? "./" + m_options.gamePath
                                                                                : m_options.gamePath;
    m_pLibrary = std::make_unique<GameLibrary>();
    if (!m_pLibrary->Load(game, error)) {
        Say(error);
        return 1;
    }
    StartClock();
    // The script's checks read what the game loads from its debug lines, passed on as they come.
    if (m_script.HasChecks())
        CDebugHox::StartCapture();
    m_app = m_pLibrary->CreateApp();
    if (!m_app) {
        if (m_script.HasChecks())
            PassDebugLines(CDebugHox::StopCapture());
        Say("the game library's CreateApp gave no application");
        return 1;
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    m_app->Enter();
    // A game seeds the C library's random numbers from the time of day; on the manual clock a
    // run repeats the one before it, random choices included.
    if (m_manualClock)
        std::srand(1);
    // In the game's context, before its first frame and off the frame figures.
    if (const KessaOpenGLConfig* display = KessaOpenGLConfig::GetActive();
        display != nullptr && display->MakeCurrent()) {
        const auto warmUp = std::chrono::duration_cast<std::chrono::milliseconds>(WarmUpDriver());
        Say("warmed the GL driver up in " + std::to_string(warmUp.count()) +
            " ms before the first frame");
    }
    m_nextFrame = std::chrono::steady_clock::now();
    for (uint32_t frame = 1; PlayFrame(frame); ++frame) {
    }
    // A game that leaves before a check of the script's did not reach that scene.
    const ScriptEvent* unmet = m_script.NextCheck();
    if (unmet != nullptr && CAppManager::Instance()->GetPopCount() != m_popsBefore) {
        Say(m_options.scriptPath + ":" + std::to_string(unmet->line) +
            ": the game left after frame " + std::to_string(m_framesRun) +
            ", before it was to have loaded " + unmet->animation);
        m_failed = true;
    }
    m_app->Exit();
    Release();
    if (m_script.HasChecks())
        PassDebugLines(CDebugHox::StopCapture());
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    Say("played " + std::to_string(m_framesRun) + " frames");
    Say(m_frameTimes.Summary());
    if (m_options.slowFrameMs >= 0)
        ListSlowFrames();
    if (m_pngWritten > 0)
        Say("wrote " + std::to_string(m_pngWritten) + " PNG frames in " + m_options.pngDir);
    return m_failed ? 1 : 0;
}

bool Host::SetUpTablet(std::string& error)
{
    struct Given {
        const char* what;
        const std::string& path;
    };
    const Given folders[] = {{"title", m_options.titlePath},
                             {"sounds", m_options.soundsPath},
                             {"players", m_options.playersPath},
                             {"downloads", m_options.downloadsPath}};
    for (const Given& folder : folders) {
        if (folder.path.empty() || IsFolder(folder.path))
            continue;
        if (Exists(folder.path))
            error = std::string("--") + folder.what + " " + folder.path + " is not a folder";
        else
            error = std::string("the ") + folder.what + " folder " + folder.path + " does not exist";
        return false;
    }
    if (!MakeFolder(m_options.root, error))
        return false;
    if (!TabletFolders::Setup(m_options.root)) {
        error = "cannot set the tablet's folders up under " + m_options.root;
        return false;
    }
    TabletFolders::SetTitlePath(m_options.titlePath);
    TabletFolders::SetSoundsPath(m_options.soundsPath);
    TabletFolders::SetPlayersPath(m_options.playersPath);
    TabletFolders::SetDownloadsPath(m_options.downloadsPath);
    if (!m_options.packageId.empty())
        TabletFolders::SetPackageId(m_options.packageId);

    Kro::CSystem::SetCurrentPlayer(m_options.player);
    Kro::CSystem::SetCheatsEnabled(m_options.cheats);
    Kro::CPlayerProfile::SetGrade(m_options.player,
                                  m_options.grade >= 0 ? m_options.grade : Kro::CPlayerProfile::kNoGrade);
    CAppManager::Instance()->Reset();
    m_popsBefore = CAppManager::Instance()->GetPopCount();
    return true;
}

// A tour's start: the save the script names, in the player's folder before the game reads it.
// A save already there is the player's own and is never replaced.
bool Host::WriteStartingSave(std::string& error)
{
    const dvfmt::SaveFileWriter* save = m_script.StartingSave();
    if (save == nullptr)
        return true;
    const std::string folder =
        TabletFolders::LocalDataPath(m_options.player, TabletFolders::PackageId());
    if (HostOptions::IsGuest(m_options.player) || folder.empty()) {
        error = "the script starts from a save, which a guest (player -1 or 3) does not have";
        return false;
    }
    const std::string path = folder + dvfmt::SaveFileWriter::kName;
    // The save's twin, which the game reads when the file itself fails.
    if (Exists(path) || Exists(path + ".bak")) {
        error = "the script starts from a save of its own, and player " +
                std::to_string(m_options.player) + " has one already in " + folder +
                ": play it over a fresh --root";
        return false;
    }
    if (!MakeFolder(folder, error) || !dvfmt::WriteFileChecked(path, save->Bytes())) {
        error = "cannot write the script's save " + path;
        return false;
    }
    Say("the player starts from the script's save " + path);
    return true;
}

bool Host::SetUpOutputs(std::string& error)
{
    if (m_options.pngEvery > 0 && !MakeFolder(m_options.pngDir, error))
        return false;
    // A screenshot may come from the script or the window's key at any frame.
    if (!MakeFolder(m_options.shotDir, error))
        return false;
    if (!m_options.audioWav.empty() && !CAudioHox::StartRecording(m_options.audioWav)) {
        error = "cannot record the sound into " + m_options.audioWav;
        return false;
    }
    return true;
}

bool Host::OpenWindow(std::string& error)
{
    using Mode = HostOptions::Mode;
    if (m_options.mode == Mode::kHeadless || (m_options.mode == Mode::kAuto && !HasDisplay()))
        return true;
    if (m_options.mode == Mode::kWindow && !HasDisplay()) {
        error = "--window needs a display: DISPLAY and WAYLAND_DISPLAY are unset (--headless plays "
                "without one)";
        return false;
    }
    auto window = std::make_unique<HostWindow>();
    if (!window->Open(m_options.scale, error)) {
        if (m_options.mode == Mode::kWindow)
            return false;
        Say(error + "; running headless");
        error.clear();
        return true;
    }
    m_pWindow = std::move(window);
    return true;
}

void Host::StartClock()
{
    using Clock = HostOptions::Clock;
    m_manualClock = m_options.clock == Clock::kManual || (m_options.clock == Clock::kAuto && !m_pWindow);
    if (m_manualClock) {
        // Sounds end on the game's clock too: the mixer mixes one frame's worth per frame.
        CKernelHox::SetManualTime(0);
        CKernelHox::SetManualClock(true);
        CAudioHox::SetSteppedMode(true);
        return;
    }
    std::string error;
    if (m_pWindow && !m_audio.Open(error))
        Say(error + "; playing silently");
}

bool Host::PlayFrame(uint32_t frame)
{
    bool screenshot = false;
    const std::vector<ScriptEvent> events = m_script.Take(frame);
    if (m_pWindow) {
        for (const ScriptEvent& event : events)
            m_pWindow->Push(event);
        const HostWindow::Polled polled = m_pWindow->Poll();
        if (polled.quit)
            return false;
        if (polled.suspend)
            Suspend();
        screenshot = polled.screenshot;
    } else {
        for (const ScriptEvent& event : events)
            ApplyHeadless(event, screenshot);
    }

    if (m_manualClock) {
        CKernelHox::AdvanceManualTime(m_options.frameMs);
        CAudioHox::Step(m_options.frameMs);
    }
    UpdateGame();
    ++m_framesRun;

    if (!WriteFrame(frame, screenshot) || !CheckLoaded(events)) {
        m_failed = true;
        return false;
    }
    if (CAppManager::Instance()->GetPopCount() != m_popsBefore)
        return false;
    if ((m_options.frames != 0 && frame >= m_options.frames) || s_interrupted != 0)
        return false;
    if (!m_manualClock)
        Pace();
    return true;
}

// The game's frame, timed up to the end of its drawing: on the pbuffer the swap pushes nothing
// through, and without the finish the driver would let frames pile up, paying for them later and
// all at once.
void Host::UpdateGame()
{
    const auto start = std::chrono::steady_clock::now();
    const auto startRunning = ThreadTime();
    m_app->Update();
    if (const KessaOpenGLConfig* display = KessaOpenGLConfig::GetActive())
        display->Finish();
    const auto took = std::chrono::steady_clock::now() - start;
    const auto running = ThreadTime() - startRunning;
    // Only a slow frame is read back for it, once it has been timed.
    const bool slow =
        m_options.slowFrameMs >= 0 && took > std::chrono::milliseconds(m_options.slowFrameMs);
    m_frameTimes.Add(took, running, slow && ShowsOnlyBlack());
}

// Black all over: a scene change behind its fade, a frame no child sees.
bool Host::ShowsOnlyBlack()
{
    const KessaOpenGLConfig* display = KessaOpenGLConfig::GetActive();
    m_frame.resize(KessaOpenGLConfig::kFrameBytes);
    if (display == nullptr || !display->ReadFrame(m_frame.data()))
        return false;
    for (size_t i = 0; i < m_frame.size(); i += 4) {
        if ((m_frame[i] | m_frame[i + 1] | m_frame[i + 2]) != 0)
            return false;
    }
    return true;
}

void Host::ListSlowFrames() const
{
    const std::vector<FrameTimes::Frame> slow = m_frameTimes.Over(m_options.slowFrameMs);
    const auto black = std::count_if(slow.begin(), slow.end(),
                                     [](const FrameTimes::Frame& frame) { return frame.black; });
    Say(std::to_string(slow.size()) + " frames over " + std::to_string(m_options.slowFrameMs) +
        " ms (" + std::to_string(long(slow.size()) - black) + " seen, " + std::to_string(black) +
        " all black)");
    for (const FrameTimes::Frame& frame : slow) {
        char line[96];
        std::snprintf(line, sizeof line, "slow frame %zu: %.2f ms, %.2f ms of it running, %s",
                      frame.number, frame.milliseconds, frame.running,
                      frame.black ? "black" : "seen");
        Say(line);
    }
}

// The frame's debug lines go on to stderr; the animations they say were loaded count for the
// script's next check, which they must satisfy by its frame.
bool Host::CheckLoaded(const std::vector<ScriptEvent>& events)
{
    if (!m_script.HasChecks())
        return true;
    PassDebugLines(CDebugHox::StopCapture());
    CDebugHox::StartCapture();
    for (const ScriptEvent& event : events) {
        if (event.kind != ScriptEvent::kLoaded)
            continue;
        if (m_loaded.count(event.animation) == 0) {
            Say(m_options.scriptPath + ":" + std::to_string(event.line) + ": by frame " +
                std::to_string(event.frame) + " the game had not loaded " + event.animation +
                " since the script's last check: the tour went elsewhere (does it need a fresh --root?)");
            return false;
        }
        m_loaded.clear();
    }
    return true;
}

void Host::PassDebugLines(const std::vector<std::string>& lines)
{
    static const std::string kLoad = "Load animation: ";
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), stderr);
        if (line.compare(0, kLoad.size(), kLoad) == 0)
            m_loaded.insert(
                line.substr(kLoad.size(), line.find_last_not_of("\r\n") + 1 - kLoad.size()));
    }
}

void Host::ApplyHeadless(const ScriptEvent& event, bool& screenshot) const
{
    switch (event.kind) {
    case ScriptEvent::kTouch:
        CTouchEventQueue::InjectPress(event.x, event.y);
        break;
    case ScriptEvent::kMove:
        CTouchEventQueue::InjectMove(event.x, event.y);
        break;
    case ScriptEvent::kRelease:
        CTouchEventQueue::InjectRelease();
        break;
    case ScriptEvent::kPress:
        CButtonHox::PressButtons(event.button);
        break;
    case ScriptEvent::kReleaseButton:
        CButtonHox::ReleaseButtons(event.button);
        break;
    case ScriptEvent::kScreenshot:
        screenshot = true;
        break;
    case ScriptEvent::kLoaded:
        break;  // checked after the frame
    }
}

// The game's Update ends with its buffer swap. On the pbuffer a swap leaves the pixels as they
// are, so the frame read back after it is the frame drawn.
bool Host::WriteFrame(uint32_t frame, bool screenshot)
{
    const bool png = m_options.pngEvery > 0 && frame % m_options.pngEvery == 0;
    if (!png && !screenshot && !m_pWindow)
        return true;
    const KessaOpenGLConfig* display = KessaOpenGLConfig::GetActive();
    m_frame.resize(KessaOpenGLConfig::kFrameBytes);
    if (display == nullptr || !display->ReadFrame(m_frame.data()))
        return true;  // nothing drawn yet: the game has not opened its display

    constexpr uint32_t kWidth = KessaOpenGLConfig::kWidth;
    constexpr uint32_t kHeight = KessaOpenGLConfig::kHeight;
    if (png) {
        const std::string path = Numbered(m_options.pngDir, "frame", frame);
        if (!WriteFramePng(path, m_frame.data(), kWidth, kHeight)) {
            Say("cannot write " + path);
            return false;
        }
        ++m_pngWritten;
    }
    if (screenshot) {
        const std::string path = Numbered(m_options.shotDir, "shot", frame);
        if (WriteFramePng(path, m_frame.data(), kWidth, kHeight)) {
            Say("screenshot " + path);
        } else {
            // The game plays on, but the run does not end as a success.
            Say("cannot write the screenshot " + path);
            m_failed = true;
        }
    }
    if (m_pWindow)
        m_pWindow->Present(m_frame.data());
    return true;
}

// Minimised: the tablet pauses the application and gives it no frames until it is shown again.
void Host::Suspend()
{
    m_app->Suspend();
    for (;;) {
        m_pWindow->WaitForEvent();
        const HostWindow::Polled polled = m_pWindow->Poll();
        if (polled.resume || polled.quit)
            break;
    }
    m_app->Resume();
    m_nextFrame = std::chrono::steady_clock::now();
}

// Real time: the title throttles itself; this only keeps a game that does not from running
// faster than its frame rate, and never waits on a late frame.
void Host::Pace()
{
    const auto now = std::chrono::steady_clock::now();
    m_nextFrame += std::chrono::milliseconds(m_options.frameMs);
    if (m_nextFrame > now)
        std::this_thread::sleep_until(m_nextFrame);
    else if (now - m_nextFrame > std::chrono::seconds(1))
        m_nextFrame = now;
}

// The application goes first, then every sound it started and every listener it lent the audio
// service, and only then its library: nothing may call into the library once it is unloaded.
void Host::Release()
{
    m_app.reset();
    m_audio.Close();
    CAudioHox::ResetService();
    CTouchEventQueue::ResetPanel();
    CButtonHox::SetButtons(0);
    m_pLibrary.reset();
    m_pWindow.reset();
    SDL_Quit();
    if (m_manualClock)
        CKernelHox::SetManualClock(false);
}

}  // namespace host
