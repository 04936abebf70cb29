/*
 * Fades a full-screen coloured quad between clear and covered by ramping a 16.16 level against the
 * host frame time. FadeIn and FadeOut go through StartFade, which records the start level, the
 * target and the start time and works out a per-millisecond rate. Update recomputes the level from
 * the elapsed time and snaps it to the target once it is reached. Draw blends the quad with the
 * level as alpha. The quad is rebuilt in Update whenever the screen's orientation changes.
 */
#include "engine/graphics/Fader.h"

#include "engine/core/GameHost.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

Fader::Fader()
{
    const Screen* screen = ScreenManager::Get();
    BuildQuad(screen ? screen->m_orientation : Screen::eUpright);
}

void Fader::FadeOut(uint16_t ms)
{
    StartFade(ms, kRealOne);
}

void Fader::FadeIn(uint16_t ms)
{
    StartFade(ms, Real());
}

void Fader::StartFade(uint16_t ms, Real target)
{
    // A zero duration jumps straight to the target and leaves no fade running.
    if (ms == 0) {
        m_rate = Real();
        m_level = target;
        return;
    }
    // Durations are cut to kMaxFadeMs so that both the duration and the elapsed time fit the whole
    // part of a 16.16 value.
    const uint16_t duration = std::min(ms, kMaxFadeMs);
    m_startLevel = m_level;
    m_targetLevel = target;
    m_startTime = GameHost::FrameTime();
    m_endTime = m_startTime + duration;
    // Rounded down to 16.16, so a fade ends a few milliseconds off its duration.
    m_rate = (target - m_level) / Real(static_cast<int32_t>(duration));
}

void Fader::Update(uint32_t /*ms*/)
{
    const Screen* screen = ScreenManager::Get();
    if (screen && screen->m_orientation != m_quadOrientation)
        BuildQuad(screen->m_orientation);
    if (m_rate == Real())
        return;

    // elapsed x rate in 16.16 is elapsed x the raw rate; taken in 64 bits so that a late update
    // (32768 ms or more after the start) still ends the fade instead of wrapping.
    const uint32_t elapsed = GameHost::FrameTime() - m_startTime;
    // The level is recomputed from the start level on each update, so rounding in the rate does
    // not build up from frame to frame.
    const int64_t level = int64_t(m_startLevel.raw) + int64_t(elapsed) * m_rate.raw;
    // The sign of the rate gives the direction: a rising fade ends once the level reaches or
    // passes the target from below, and a falling fade ends once it reaches or passes the target
    // from above.
    const bool reached = m_rate > Real() ? level >= m_targetLevel.raw : level <= m_targetLevel.raw;
    if (reached) {
        m_rate = Real();
        m_level = m_targetLevel;
        return;
    }
    m_level = Real::FromRaw(static_cast<int32_t>(level));
}

void Fader::Draw()
{
    if (m_level == Real())
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_quad);
    // The level is the alpha, so a level of 0.5 over a black quad darkens the scene by half.
    glColor4x(m_color.x.raw, m_color.y.raw, m_color.z.raw, m_level.raw);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
}

void Fader::BuildQuad(uint32_t orientation)
{
    m_quadOrientation = orientation;
    const Screen* screen = ScreenManager::Get();
    int16_t w = screen ? static_cast<int16_t>(screen->GetVirtualWidth().ToInt()) : 0;
    int16_t h = screen ? static_cast<int16_t>(screen->GetVirtualHeight().ToInt()) : 0;
    // Sideways orientations swap the virtual width and height, so the quad spans the turned
    // screen.
    if (Screen::IsSideways(orientation))
        std::swap(w, h);
    const QuadVertex quad[6] = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {0, h, 0}, {w, 0, 0}, {w, h, 0}};
    std::copy(quad, quad + 6, m_quad);
}

}  // namespace dv
