/*
 * Keeps a list of drawables in depth order and runs them through the frame. Update and
 * FindAnimation sort the list first; Draw walks it back to front through one render buffer, after
 * setting depth and alpha testing. Drawables off the cull rectangle are skipped and may give back
 * resources. GL state is reset at the end.
 */
#include "engine/graphics/AnimationEngine.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

// As a GLfixed value, 655 / 65536 is about 0.01.
constexpr GLfixed kAlphaReference = 655;  // 0.01: fully transparent texels leave no depth

}  // namespace

void AnimationEngine::AddAnimation(Animation* animation)
{
    if (!animation)
        return;
    // Insertion compares against the floor of z, so the list may be out of order until the next
    // sort. Example: with depths 1.0, 1.5 and 2.0, a drawable at 1.7 has key 1.0 and goes before
    // 1.5.
    const Real key = Floor(animation->m_position.z);
    const auto deeper = std::find_if(m_animations.begin(), m_animations.end(),
                                     [key](const Animation* a) { return a->m_position.z > key; });
    m_animations.insert(deeper, animation);
}

void AnimationEngine::RemoveAnimation(Animation* animation)
{
    // Only the first occurrence is removed, so a drawable added twice stays listed once.
    const auto found = std::find(m_animations.begin(), m_animations.end(), animation);
    if (found != m_animations.end())
        m_animations.erase(found);
}

bool AnimationEngine::HasAnimation(const Animation* animation) const
{
    return std::find(m_animations.begin(), m_animations.end(), animation) != m_animations.end();
}

void AnimationEngine::Update(uint32_t ms)
{
    // Sorting here also fixes the order that the following Draw uses.
    Sort();
    for (Animation* animation : m_animations)
        animation->Update(ms);
}

void AnimationEngine::Draw()
{
    if (m_depthTest) {
        // LEQUAL lets a drawable at the same depth as one drawn earlier still pass.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m_alphaTest) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kAlphaReference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    // Opaque white, so texture colours are not tinted by a colour left from earlier drawing.
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
    // Quads of either winding are drawn, including flipped ones.
    glDisable(GL_CULL_FACE);

    // The list is in the order of the last sort or of the insertions since.
    for (auto it = m_animations.rbegin(); it != m_animations.rend(); ++it) {
        Animation* animation = *it;
        if (!animation->m_visible)
            continue;
        if (!animation->IsOnScreen(m_cullRect)) {
            // A drawable off the cull rectangle is skipped and may release its streamed textures.
            animation->UnloadOffscreenResources();
            continue;
        }
        animation->DrawBuffered(m_renderBuffer);
    }

    // Whatever the last drawables batched is sent before the tests are switched off.
    m_renderBuffer.Flush();
    // Textures may be freed before the next frame: the batch must not keep naming one.
    m_renderBuffer.SetTexture(nullptr);
    GLTexture::UnBind();
    // Both tests are left off for the drawing that follows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
}

Animation* AnimationEngine::FindAnimation(const Vector2& point, bool bounds)
{
    // Sorting first makes the nearest drawable win when several are hit.
    Sort();
    for (Animation* animation : m_animations) {
        const bool hit = bounds ? animation->HitTestBounds(point) : animation->HitTest(point);
        if (hit)
            return animation;
    }
    return nullptr;
}

}  // namespace dv
