/*
 * Owns the engine's single frame clock and seeds the C library's random generator. Create makes
 * the one instance, and its constructor seeds rand from the time of day and records the kernel
 * start time. After that, Update advances the clock once per frame.
 */
#include "engine/core/GameHost.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace dv {

GameHost* GameHost::s_pGameHost = nullptr;

void GameHost::Create()
{
    if (s_pGameHost == nullptr)
        s_pGameHost = new GameHost;
}

void GameHost::Destroy()
{
    delete s_pGameHost;
    s_pGameHost = nullptr;
}

GameHost::GameHost()
{
    // The seed is the time of day, so each run draws a different sequence unless SetRandomSeed is
    // called again later.
    SetRandomSeed(static_cast<unsigned long>(std::time(nullptr)));
    m_startTime = GetKernelMilliseconds();
}

uint32_t GameHost::Update()
{
    ++m_frameCount;
    m_previousTime = m_currentTime;
    m_currentTime = GetCurrentMilliseconds();
    // Unsigned subtraction keeps the delta right across a wrap. The first Update measures from 0,
    // so it reports the whole time since creation, cut to kMaxFrameDeltaMs.
    m_deltaTime = std::min(m_currentTime - m_previousTime, kMaxFrameDeltaMs);
    return m_deltaTime;
}

uint32_t GameHost::GetCurrentMilliseconds() const { return GetKernelMilliseconds() - m_startTime; }

void GameHost::Sleep(unsigned long ms) const { KernelSleep(static_cast<uint32_t>(ms)); }

void GameHost::SetRandomSeed(unsigned long seed) { std::srand(static_cast<unsigned>(seed)); }

unsigned long GameHost::GenerateRandomSeed()
{
    const unsigned long seed = static_cast<uint32_t>(std::time(nullptr));
    SetRandomSeed(seed);
    return seed;
}

unsigned long GameHost::GetRandomU32(unsigned long n)
{
    const uint32_t range = static_cast<uint32_t>(n);
    if (range == 0)
        return 0;
    return static_cast<uint32_t>(std::rand()) % range;
}

}  // namespace dv
