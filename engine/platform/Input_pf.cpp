#include "engine/platform/Input_pf.h"

#include "engine/core/GameHost.h"
#include "engine/graphics/ScreenManager.h"
#include "tablet/ButtonHox.h"
#include "tablet/EventHox.h"
#include "tablet/TouchEventQueue.h"

namespace dv {

namespace {

// Two releases at most this far apart (host frame time) make a double tap.
constexpr uint32_t kDoubleTapMs = 499;

// -1.0 to +1.0 across the device: (p + 0.5 - half) / half, and flipped for y.
Real Normalise(uint16_t p, uint16_t size, bool flip)
{
    const Real half(static_cast<int32_t>(size / 2));
    const Real centre = Real(static_cast<int32_t>(p)) + kRealHalf;
    return (flip ? half - centre : centre - half) / half;
}

// A platform record normalised to the device: -1.0 to +1.0, x to the right and y upward.
TouchStateData MakeTouchStateData(const Tovarin::Kessa::tTouchData& record, uint16_t deviceWidth,
                                  uint16_t deviceHeight)
{
    TouchStateData d;
    d.time[0] = record.timeSeconds;
    d.time[1] = record.timeMicroseconds;
    d.x = Normalise(record.x, deviceWidth, false);
    d.y = Normalise(record.y, deviceHeight, true);
    d.rawX = static_cast<int16_t>(record.x);
    d.rawY = static_cast<int16_t>(record.y);
    d.id = 0;
    d.tapCount = 1;
    // state / 100 in 16.16, computed wide so that a reading above 32767 cannot wrap negative.
    d.pressure = Real::FromRaw(static_cast<int32_t>((int64_t(record.touchState) << 16) / 100));
    d.down = record.touchState != 0;
    return d;
}

}  // namespace

Input_pf::Input_pf()
    : m_pTouchQueue(std::make_unique<Tovarin::Kessa::CTouchEventQueue>()),
      m_pButtonHox(std::make_unique<Tovarin::Kessa::CButtonHox>())
{
    Tovarin::Kessa::CEventHox().RegisterEventListener(m_pTouchQueue.get(), 0);
}

Input_pf::~Input_pf()
{
    Tovarin::Kessa::CEventHox().UnregisterEventListener(m_pTouchQueue.get());
}

uint32_t Input_pf::ReadButtonsDown() const { return m_pButtonHox->GetButtonState2().buttonsDown; }

void Input_pf::ProcessTouchQueue()
{
    Screen* screen = ScreenManager::Get();
    if (screen == nullptr) {
        m_pTouchQueue->Clear();  // no glass to report to
        return;
    }
    m_pTouchQueue->Poll();

    Tovarin::Kessa::tTouchData record;
    if (!m_pTouchQueue->PopFront(record)) {
        // A touch that reports nothing in the frame after it went down is released there, and
        // a release is cleared from the list in the frame after it.
        const bool changed = !screen->m_touchStates.empty() &&
                             (screen->m_touchStates[0].pressed || screen->m_touchStates[0].released);
        if (!changed)
            return;
        m_touchData.pressure = Real();
        m_touchData.down = false;
        m_touchData.tapCount = 1;  // never the end of a double tap
        screen->UpdateTouchState(m_touchData);
        return;
    }

    const bool downAtStart = m_touchData.down;
    do {
        m_touchData = MakeTouchStateData(record, screen->m_deviceWidth, screen->m_deviceHeight);
        if (!m_touchData.down) {
            const uint32_t now = GameHost::FrameTime();
            if (m_hasReleased && now - m_lastReleaseTime <= kDoubleTapMs)
                m_touchData.tapCount = 2;
            m_lastReleaseTime = now;
            m_hasReleased = true;
        }
        screen->UpdateTouchState(m_touchData);
        if (m_touchData.down != downAtStart)
            return;
    } while (m_pTouchQueue->PopFront(record));
}

void Input_pf::Resume()
{
    Screen* screen = ScreenManager::Get();
    Tovarin::Kessa::tTouchData record;
    while (m_pTouchQueue->PopFront(record)) {
        if (!m_touchData.down || record.touchState != 0)
            continue;
        m_touchData.down = false;
        m_touchData.tapCount = 1;
        if (screen != nullptr)
            screen->UpdateTouchState(m_touchData);
    }
}

}  // namespace dv
