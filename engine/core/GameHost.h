#pragma once

#include "engine/platform/GameHost_pf.h"

#include <cstdint>

namespace dv {

// The frame clock and random-number source. Update takes the time once per frame; everything
// that times itself in milliseconds reads FrameTime or m_deltaTime, not the kernel clock.
class GameHost : public GameHost_pf {
public:
    // Lifetime
    static void Create();
    static void Destroy();
    ~GameHost() override = default;

    // Clock
    // Deltas are taken as 16.16 values, whose whole part ends here: a longer frame is cut to it.
    static constexpr uint32_t kMaxFrameDeltaMs = 32767;
    // Advances the frame: previous = current, current = now, delta = their difference (at most
    // kMaxFrameDeltaMs).
    uint32_t Update();
    // Milliseconds since the host was created, modulo 2^32 (differences stay right across a wrap).
    uint32_t GetCurrentMilliseconds() const;
    // The time of the current frame (m_currentTime); 0 while there is no host.
    static uint32_t FrameTime() { return s_pGameHost != nullptr ? s_pGameHost->m_currentTime : 0; }
    void Sleep(unsigned long ms) const;

    // Random numbers (the C library's rand)
    static void SetRandomSeed(unsigned long seed);
    // Seeds from the time of day and returns the seed.
    static unsigned long GenerateRandomSeed();
    // rand() modulo n, 0 to n - 1; 0 when n is 0.
    static unsigned long GetRandomU32(unsigned long n);

    static GameHost* s_pGameHost;

    // Read and written directly by the title and by everything that times itself.
    uint32_t m_startTime = 0;     // kernel milliseconds at creation
    uint32_t m_frameCount = 0;
    uint32_t m_previousTime = 0;  // ms, m_currentTime of the previous frame
    uint32_t m_currentTime = 0;   // ms since creation, taken at the last Update
    uint32_t m_deltaTime = 0;     // ms between the last two Updates, at most kMaxFrameDeltaMs
    uint8_t  m_targetFrameRate = 60;
    uint8_t  m_frameMultiplier = 1;  // 1/60-second ticks one frame stands for

private:
    GameHost();
};

}  // namespace dv
