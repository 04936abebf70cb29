/*
 * Plays a non-interactive scene: a main sprite, with an optional overlay sprite, drawn by its own
 * animation engine. NisView forwards drawing and input to the scene. Play queues the main sprite's
 * "Page1" sequence, a two-second wait and a call to Complete. Input can skip straight to Complete.
 * Complete ends the scene through the scene manager only once.
 */
#include "framework/scene/NisScene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/PlayerInput.h"

#include <GLES/gl.h>

namespace dvfw {

namespace {

constexpr uint32_t kBlack = dv::HashString("Black");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kPage1 = dv::HashString("Page1");
constexpr uint32_t kSkipButtons = 0x30 | 0xC0;  // A, B and the shoulders
constexpr int kClosingWaitMs = 2000;

// A sprite over its own data at (0, 0, depth), held on frame 0 of the sequence when it has one.
dv::TileAnimation* MakeHeldSprite(dv::TileAnimData* data, dv::Real depth, uint32_t heldSequence)
{
    dv::TileAnimation* sprite = new dv::TileAnimation(data);
    sprite->SetPosition(dv::Vector3(dv::Real(), dv::Real(), depth));
    // Sprites whose data has no such sequence are left unheld, with their current flips kept.
    if (sprite->HasSequence(heldSequence))
        sprite->Hold(heldSequence, 0, sprite->GetHFlip(), sprite->GetVFlip());
    return sprite;
}

}  // namespace

void NisView::Draw()
{
    m_scene.Draw(*this);
}

bool NisView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

NisScene::NisScene(const char* name, const char* overlayName) : m_view(*this)
{
    m_view.SetScreen(dv::ScreenManager::Get());
    m_pMainData = new dv::TileAnimData(name != nullptr ? name : "", false, false);
    // The main sprite starts held on "Black" at depth 2. The overlay is held on "Idle" at depth 1.
    m_pMain = MakeHeldSprite(m_pMainData, dv::Real(2), kBlack);
    if (overlayName != nullptr) {
        m_pOverlayData = new dv::TileAnimData(overlayName, false, false);
        m_pOverlay = MakeHeldSprite(m_pOverlayData, dv::kRealOne, kIdle);
    }
    m_engine.m_depthTest = false;
    m_engine.m_alphaTest = false;
}

NisScene::~NisScene()
{
    // Queued script items go first, so none of them can reach a sprite after it is freed below.
    m_sequencer.Empty();
    // Each sprite is taken out of the engine before it and then its data are deleted.
    m_engine.RemoveAnimation(m_pMain);
    delete m_pMain;
    delete m_pMainData;
    if (m_pOverlayData != nullptr) {
        m_engine.RemoveAnimation(m_pOverlay);
        delete m_pOverlay;
        delete m_pOverlayData;
    }
}

void NisScene::Update(uint32_t ms)
{
    m_sequencer.Update(ms);
    m_engine.Update(ms);
}

void NisScene::Enter()
{
    m_engine.AddAnimation(m_pMain);
}

void NisScene::Play()
{
    // A repeated Play drops whatever is still queued, so the script starts over.
    if (!m_sequencer.IsEmpty())
        m_sequencer.Empty();
    SeqAnim(m_pMain, kPage1, false);
    SeqWait(kClosingWaitMs);
    SeqComplete();
}

void NisScene::Skip()
{
    Complete();
}

void NisScene::Draw(NisView& /*view*/)
{
    // The modelview matrix is saved and restored, so the engine's transforms do not reach later
    // drawing.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_engine.Draw();
    glPopMatrix();
}

bool NisScene::HandleInput(NisView& view)
{
    // Input is always reported as handled (true), whether or not anything was skipped.
    if (!IsSkippable())
        return true;
    const dv::Screen::MultiTouchState* touch = FirstTouch(view);
    if ((TriggeredButtons() & kSkipButtons) != 0)
        Skip();
    else if (touch != nullptr && touch->pressed)
        Skip();
    // A triggered button wins over a touch. Either one leads to Complete, which ignores repeats.
    return true;
}

void NisScene::Complete()
{
    // Guards against a skip and the script's own end both asking the manager to end the scene.
    if (m_completed)
        return;
    m_completed = true;
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eFinished);
}

void NisScene::SeqAnim(dv::TileAnimation* animation, uint32_t sequence, bool noWait)
{
    Script().Anim(animation, sequence, noWait);
}

void NisScene::SeqWait(int ms) { Script().Wait(ms); }

void NisScene::SeqStreamingSound(const std::string& name, bool copy, uint32_t category)
{
    Script().StreamingSound(name, copy, category);
}

void NisScene::SeqMemorySound(const std::string& name, bool copy, uint32_t category)
{
    Script().MemorySound(name, copy, category);
}

void NisScene::SeqComplete() { Script().Call<&NisScene::Complete>(this); }

}  // namespace dvfw
