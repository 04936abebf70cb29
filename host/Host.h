#pragma once

#include "host/FrameTimes.h"
#include "host/GameLibrary.h"
#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/InputScript.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host {

// The tablet's application manager for one run: sets the tablet up from the options, loads the
// game, enters it, updates it once a frame and leaves it when it asks (or after the frames
// asked for), then releases it before the library goes. Between Enter and the first frame it
// warms the GL driver up in the game's context (DriverWarmUp.h).
//
// Each frame: the script's inputs and the window's events reach the tablet, the manual clock
// (when on) moves one frame and the stepped mixer mixes that long, the game updates and draws,
// the host waits for the drawing to finish (timing the frame up to there), and the frame is read
// back for the PNG files, a screenshot and the window. On leaving it says how long frames took and,
// when asked, which frames took longer than a limit.
class Host {
public:
    explicit Host(const HostOptions& options) : m_options(options) {}
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The process's exit status: 0 after a run; otherwise non-zero, with the reason on stderr.
    int Run();

private:
    bool SetUpTablet(std::string& error);
    bool WriteStartingSave(std::string& error);
    bool SetUpOutputs(std::string& error);
    bool OpenWindow(std::string& error);
    void StartClock();
    bool PlayFrame(uint32_t frame);
    void UpdateGame();
    bool ShowsOnlyBlack();
    void ListSlowFrames() const;
    void ApplyHeadless(const ScriptEvent& event, bool& screenshot) const;
    bool CheckLoaded(const std::vector<ScriptEvent>& events);
    void PassDebugLines(const std::vector<std::string>& lines);
    bool WriteFrame(uint32_t frame, bool screenshot);
    void Suspend();
    void Pace();
    void Release();

    const HostOptions&               m_options;
    InputScript                      m_script;
    std::unique_ptr<GameLibrary>     m_pLibrary;
    boost::shared_ptr<CAppInterface> m_app;
    std::unique_ptr<HostWindow>      m_pWindow;
    AudioOutput                      m_audio;
    bool                             m_manualClock = false;
    uint32_t                         m_popsBefore = 0;
    uint32_t                         m_framesRun = 0;
    uint32_t                         m_pngWritten = 0;
    FrameTimes                       m_frameTimes;
    bool                             m_failed = false;
    std::vector<uint8_t>             m_frame;
    std::set<std::string>            m_loaded;  // animations the game loaded since the last check
    std::chrono::steady_clock::time_point m_nextFrame;
};

}  // namespace host
