/*
 * Gives placeholder scenes and menus a full-screen colour fill and a two-line caption in their
 * animation engine, and ends the owning scene at the first touch. The scene draws through its own
 * view window, which forwards touches to Finish; the menu handles touches itself. Both paths go
 * through EndSceneOnce, which locks input before telling the scene manager. SetExitReason rewrites
 * the caption, so the caption always shows the reason a touch would use.
 */
#include "src/common/PlaceholderScene.h"

#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameSceneData.h"

namespace game {

namespace {

const dv::Real kWidth(320);
const dv::Real kHeight(240);
const dv::Real kBackgroundDepth(900);
const dv::Real kCaptionDepth(800);
const dv::Real kCaptionTop(88);
const dv::Real kCaptionLineHeight(14);

// Indexed by the exit reason's value; Write falls back to "?" past the end.
constexpr const char* kReasonNames[] = {"exit",  "quit", "finished",   "none right",
                                        "other", "back", "play again", "immediate"};

bool TouchPressed(const dv::Window& window)
{
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(window);
    return touch != nullptr && touch->pressed;
}

// Ends the owner's scene once: its input lock keeps a second touch from ending it again.
template <class Owner>
void EndSceneOnce(Owner& owner, dvfw::ExitReason::eExitReason reason)
{
    // Input is locked before DoneScene, so a touch arriving while the manager ends the scene just
    // returns here.
    if (owner.IsInputLocked())
        return;
    owner.LockInput();
    if (dvfw::SceneManager::sm_pInstance != nullptr)
        dvfw::SceneManager::sm_pInstance->DoneScene(reason);
}

void PlaceFill(dv::RectAnimation& fill, uint32_t id)
{
    // Centred on the 320 by 240 screen.
    fill.m_position = dv::Vector3(dv::Half(kWidth), dv::Half(kHeight), kBackgroundDepth);
    fill.SetColor(PlaceholderColour(id));
    fill.CalculateBoundingBox();
}

// The scene table's name of the id, or nothing.
std::string SceneName(uint32_t id)
{
    const int32_t row =
        FindSceneDataIndex(GameSceneData::StoryMode, GameSceneData::kStoryModeCount, id);
    // An id missing from the story-mode table gives an empty name.
    return row >= 0 ? GameSceneData::StoryMode[row].name : "";
}

}  // namespace

PlaceholderCaption::PlaceholderCaption(dv::AnimationEngine& engine) : m_engine(engine)
{
    // Without a font manager the font stays null and is never released.
    if (dv::FontManager::Get() != nullptr)
        m_pFont = dv::FontManager::Get()->GetFont("Debug", 9);
    m_text.Initialise(static_cast<uint32_t>(kWidth.ToInt()), static_cast<uint32_t>(kHeight.ToInt()),
                      128);
    m_text.m_position = dv::Vector3(dv::Real(), dv::Real(), kCaptionDepth);
    m_engine.AddAnimation(&m_text);
}

PlaceholderCaption::~PlaceholderCaption()
{
    m_engine.RemoveAnimation(&m_text);
    if (m_pFont != nullptr && dv::FontManager::Get() != nullptr)
        dv::FontManager::Get()->ReleaseFont(m_pFont);
}

void PlaceholderCaption::Write(uint32_t id, dvfw::ExitReason::eExitReason reason)
{
    const char* reasonName =
        reason < sizeof kReasonNames / sizeof kReasonNames[0] ? kReasonNames[reason] : "?";
    m_lines = {SceneName(id) + " (scene " + std::to_string(id) + "), a stand-in",
               std::string("A touch ends it: ") + reasonName};
    // White over a black shadow reads on any colour of fill.
    dv::TextProperties properties;
    properties.horizontalAlign = dv::TextProperties::eCentre;
    properties.shadowOn = 1;
    m_text.Clear();
    // Each line gets its own band, 14 high, starting at 88: the first spans 88 to 102, the second
    // 102 to 116.
    dv::Real top = kCaptionTop;
    for (const std::string& line : m_lines) {
        m_text.DrawText(line, m_pFont,
                        dv::Rectangle{dv::Real(), top, kWidth, top + kCaptionLineHeight},
                        properties);
        top += kCaptionLineHeight;
    }
}

dv::Vector3 PlaceholderColour(uint32_t id)
{
    // Three co-prime steps around the colour wheel of each channel, in 64ths.
    const auto channel = [id](uint32_t step) { return dv::Real::FromRaw(int32_t(((id * step) % 64) << 10)); };
    return dv::Vector3(channel(23), channel(41), channel(13));
}

PlaceholderView::PlaceholderView(PlaceholderScene& scene) : m_scene(scene)
{
    SetScreen(dv::ScreenManager::Get());
}

void PlaceholderView::Draw()
{
    dv::ApplyOrthographicProjection(this, dv::Real(), dv::Real(-1000));
    m_scene.m_engine.Draw();
}

bool PlaceholderView::HandleInput()
{
    // A paused scene, or one already ending, ignores touches and leaves the event unhandled.
    if (m_scene.IsPaused() || m_scene.IsInputLocked() || !TouchPressed(*this))
        return false;
    m_scene.Finish();
    return true;
}

PlaceholderScene::PlaceholderScene(uint32_t id) : m_id(id), m_fill(kWidth, kHeight), m_view(*this)
{
    PlaceFill(m_fill, id);
    m_engine.AddAnimation(&m_fill);
    // Written here so that, before any SetExitReason, the caption shows the default finished
    // reason.
    m_caption.Write(id, m_reason);
}

void PlaceholderScene::SetExitReason(dvfw::ExitReason::eExitReason reason)
{
    m_reason = reason;
    m_caption.Write(m_id, reason);
}

void PlaceholderScene::Finish()
{
    EndSceneOnce(*this, m_reason);
}

PlaceholderMenu::PlaceholderMenu(uint32_t id) : Menu(nullptr, nullptr), m_id(id), m_fill(kWidth, kHeight)
{
    PlaceFill(m_fill, id);
    m_engine.AddAnimation(&m_fill);
    m_caption.Write(id, m_reason);
}

void PlaceholderMenu::SetExitReason(dvfw::ExitReason::eExitReason reason)
{
    m_reason = reason;
    m_caption.Write(m_id, reason);
}

PlaceholderMenu::~PlaceholderMenu()
{
    // The fill is destroyed before the base menu's engine, so it leaves the engine first.
    m_engine.RemoveAnimation(&m_fill);
}

void PlaceholderMenu::Finish()
{
    EndSceneOnce(*this, m_reason);
}

bool PlaceholderMenu::HandleInput()
{
    if (IsInputLocked() || !TouchPressed(*this))
        return false;
    Finish();
    return true;
}

}  // namespace game
