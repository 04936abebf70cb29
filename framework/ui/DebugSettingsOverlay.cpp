/*
 * Shows the settings registry as a list over the screen and edits it. Open loads the font, counts
 * the groups, sizes the text surface and the page, registers the surface with the animation engine
 * and lays out the rows; Close releases the font. HandleInput reads controller 0 and the first
 * touch, moves the selection or steps a value, and only sets m_redraw, so the new layout is built
 * on the next Update. Draw paints the black quad built in the constructor, then the engine with
 * the text. RenderSettings reads the font's height, so Open must come before the first layout.
 */
#include "framework/ui/DebugSettingsOverlay.h"

#include "engine/core/Settings.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <cstdio>
#include <iterator>

namespace dvfw {

namespace {

// A held button acts again only once more than 120 ms have passed since the last action; a fresh
// press always acts.
constexpr int32_t kRepeatMs = 120;
constexpr int16_t kRowX = 10;
// Side of the square in each top corner where a touch stands for B (left) or A (right).
const dv::Real kCornerZone(60);

// Left and top aligned text in the given colour at alpha one with the shadow off; the constructor
// makes the green rows and the white selected row from it.
dv::TextProperties RowProperties(dv::Real red, dv::Real green, dv::Real blue)
{
    dv::TextProperties properties;
    properties.colour = dv::Vector3(red, green, blue);
    properties.alpha = dv::kRealOne;
    properties.shadowColour = dv::Vector3();
    properties.shadowAlpha = dv::Real();
    properties.horizontalAlign = dv::TextProperties::eLeft;
    properties.verticalAlign = dv::TextProperties::eTop;
    properties.shadowOffsetX = 0;
    properties.shadowOffsetY = 0;
    properties.shadowOn = 0;
    return properties;
}

// The window's own screen first, then the manager's default; this may still be null, so every
// caller falls back to the ScreenManager size constants.
const dv::Screen* CurrentScreen(const dv::Window& window)
{
    return window.GetScreen() != nullptr ? window.GetScreen() : dv::ScreenManager::Get();
}

// Keeps the integer part of a 16.16 value by shifting off the fraction bits: raw 0x01408000
// (320.5) gives 320.
int16_t WholeUnits(dv::Real value)
{
    return static_cast<int16_t>(value.raw >> 16);
}

}  // namespace

// The background is sized once, from the default screen at construction; later screen changes do
// not resize it.
DebugSettingsOverlay::DebugSettingsOverlay()
    : m_rowProperties(RowProperties(dv::Real(), dv::kRealOne, dv::Real())),
      m_selectedProperties(RowProperties(dv::kRealOne, dv::kRealOne, dv::kRealOne))
{
    const dv::Screen* screen = dv::ScreenManager::Get();
    const int16_t w = screen != nullptr ? WholeUnits(screen->GetVirtualWidth()) : dv::ScreenManager::kScreenWidth;
    const int16_t h = screen != nullptr ? WholeUnits(screen->GetVirtualHeight()) : dv::ScreenManager::kScreenHeight;
    const int16_t z = 999;
    // Two triangles, (0,0)-(w,0)-(0,h) and (0,h)-(w,0)-(w,h), as x, y, z shorts covering the whole
    // rectangle at depth 999, read by Draw's GL_SHORT vertex pointer.
    const int16_t background[6 * 3] = {0, 0, z, w, 0, z, 0, h, z, 0, h, z, w, 0, z, w, h, z};
    for (size_t i = 0; i < sizeof background / sizeof background[0]; ++i)
        m_background[i] = background[i];
}

// Detaches the text surface that Open registered, so the engine keeps no pointer to it.
DebugSettingsOverlay::~DebugSettingsOverlay()
{
    m_animations.RemoveAnimation(&m_text);
}

dv::Real DebugSettingsOverlay::ScreenWidth() const
{
    const dv::Screen* screen = CurrentScreen(*this);
    return screen != nullptr ? screen->GetVirtualWidth() : dv::Real(dv::ScreenManager::kScreenWidth);
}

// 0 without a registry; both the root row count and HandleInput's empty check use it.
uint32_t DebugSettingsOverlay::GroupCount()
{
    const dv::Settings* settings = dv::Settings::s_pSettings;
    return settings != nullptr ? static_cast<uint32_t>(settings->GetGroups().size()) : 0;
}

void DebugSettingsOverlay::Open()
{
    if (dv::FontManager::Get() != nullptr)
        m_pFont = dv::FontManager::Get()->GetFont("Debug", 9);
    m_rowCount = GroupCount();
    m_text.m_position = dv::Vector3();

    const dv::Screen* screen = CurrentScreen(*this);
    const dv::Real width = screen != nullptr ? screen->GetVirtualWidth() : dv::Real(dv::ScreenManager::kScreenWidth);
    const dv::Real height = screen != nullptr ? screen->GetVirtualHeight() : dv::Real(dv::ScreenManager::kScreenHeight);
    m_text.SetClearAlpha(dv::Real(255));
    m_text.SetClearColor(dv::Vector3());
    // The surface matches the screen's virtual size in whole units.
    m_text.Initialise(static_cast<uint32_t>(WholeUnits(width)), static_cast<uint32_t>(WholeUnits(height)), 3000);

    // A font that did not load has no line height; one row a page keeps the scrolling sane.
    const uint16_t lineHeight = m_pFont != nullptr ? m_pFont->GetHeight() : 0;
    // Rows fit in the window's height less 20: a height of 240 and a font 9 high give 220 / 9 = 24
    // rows.
    const uint16_t usable = static_cast<uint16_t>(WholeUnits(GetSize().y) - 20);
    m_rowsPerPage = lineHeight != 0 ? static_cast<uint16_t>(usable / lineHeight) : 1;
    // With 0 rows a page, HandleInput's scroll rule would set the first visible row one past the
    // selection.
    if (m_rowsPerPage == 0)
        m_rowsPerPage = 1;

    // Removing first keeps a second Open from registering the surface twice.
    m_animations.RemoveAnimation(&m_text);
    m_animations.AddAnimation(&m_text);
    // Lays out at once, so the first Draw after Open has rows without waiting for m_redraw.
    RenderSettings();
    if (m_windowState != 1 && m_windowState != eOpen)
        m_windowState = eOpen;
}

void DebugSettingsOverlay::Close()
{
    if (m_pFont != nullptr && dv::FontManager::Get() != nullptr)
        dv::FontManager::Get()->ReleaseFont(m_pFont);
    m_pFont = nullptr;
    if (m_windowState == 1 || m_windowState == eOpen)
        m_windowState = eClosed;
}

void DebugSettingsOverlay::Update(uint32_t ms)
{
    // Clock for HandleInput's repeat delay; it advances only while Update is called.
    m_runningMs += static_cast<int32_t>(ms);
    m_animations.Update(ms);
    // Several actions before one Update cost a single layout.
    if (m_redraw) {
        RenderSettings();
        m_redraw = false;
    }
}

void DebugSettingsOverlay::Draw()
{
    // The model-view push and pop leave the caller's matrix as it was.
    dv::ApplyOrthographicProjection(this, dv::Real(), dv::Real(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With depth test off, order alone decides: the quad drawn first lies under the text drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Unbinding the array buffer makes glVertexPointer read m_background from client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_background);
    // Black at full alpha; glColor4x takes 16.16 fixed-point components, the raw form of dv::Real.
    glColor4x(0, 0, 0, dv::kRealOne.raw);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_CULL_FACE);
    m_animations.Draw();
    glPopMatrix();
}

void DebugSettingsOverlay::RenderSettings()
{
    // With no rows the previous text and m_rowTexts stay as they were.
    if (m_rowCount == 0)
        return;
    m_text.Clear();
    m_rowTexts.clear();
    // Without a font every row lands at y 0.
    const int32_t h = m_pFont != nullptr ? m_pFont->GetHeight() : 0;
    const dv::Settings* settings = dv::Settings::s_pSettings;
    if (settings == nullptr)
        return;

    // Groups are laid out from y 0 with no scrolling: row 2 with height 9 sits at y 18, whatever
    // m_firstVisibleRow holds.
    if (m_category == kRoot) {
        uint32_t row = 0;
        for (const auto& group : settings->GetGroups()) {
            const dv::TextProperties& properties = row == m_selectedRow ? m_selectedProperties : m_rowProperties;
            RenderCategory(group.first, kRowX, static_cast<int16_t>(int32_t(row) * h), properties);
            ++row;
        }
        return;
    }
    // Settings scroll: with first visible row 5 and height 9, row 7 sits at y 18. The loop runs to
    // m_rowCount, not to the end of the page.
    for (uint32_t row = m_firstVisibleRow; row < m_rowCount; ++row) {
        const dv::TextProperties& properties = row == m_selectedRow ? m_selectedProperties : m_rowProperties;
        RenderSetting(row, kRowX, static_cast<int16_t>(int32_t(row - m_firstVisibleRow) * h), properties);
    }
}

void DebugSettingsOverlay::RenderCategory(const std::string& name, int16_t x, int16_t y,
                                          const dv::TextProperties& properties)
{
    DrawRow(name + " -->", x, y, properties);
}

void DebugSettingsOverlay::RenderSetting(uint32_t index, int16_t x, int16_t y, const dv::TextProperties& properties)
{
    // An index with no setting in the current group draws nothing and adds no entry to m_rowTexts.
    const dv::Setting* setting =
        dv::Settings::s_pSettings != nullptr ? dv::Settings::s_pSettings->GetSetting(m_category, index) : nullptr;
    if (setting == nullptr)
        return;
    char value[20];
    setting->PrintValue(value, sizeof value);
    char line[63];
    // snprintf cuts the line to 62 characters.
    std::snprintf(line, sizeof line, "%s   [ %s ]", setting->m_name, value);
    DrawRow(line, x, y, properties);
}

void DebugSettingsOverlay::DrawRow(const std::string& text, int16_t x, int16_t y, const dv::TextProperties& properties)
{
    // m_rowTexts follows the surface's rows in draw order.
    m_rowTexts.push_back(text);
    m_text.DrawText(text, m_pFont, dv::Real(x), dv::Real(y), properties);
}

// Finds the group by walking the container in iteration order, the order RenderSettings draws; the
// selection returns to the first setting, and HandleInput's scroll rule then pulls
// m_firstVisibleRow back to 0.
void DebugSettingsOverlay::OpenSelectedGroup()
{
    const dv::Settings* settings = dv::Settings::s_pSettings;
    if (settings == nullptr || m_selectedRow >= settings->GetGroups().size())
        return;
    auto group = settings->GetGroups().begin();
    std::advance(group, m_selectedRow);
    m_category = group->first;
    m_selectedRow = 0;
    m_rowCount = static_cast<uint32_t>(group->second.size());
}

void DebugSettingsOverlay::StepSelectedSetting(bool up)
{
    dv::Setting* setting = dv::Settings::s_pSettings != nullptr
                               ? dv::Settings::s_pSettings->GetSetting(m_category, m_selectedRow)
                               : nullptr;
    if (setting == nullptr)
        return;
    // In 64 bits: a step past either end of the word's range still lands on the limit.
    const int64_t step = setting->m_step.raw;
    int64_t value = int64_t(setting->m_value.raw) + (up ? step : -step);
    // Raw value 100, step 30, max 120: 130 clamps to 120; going down from 10 with min 0 gives -20,
    // which clamps to 0.
    if (value < setting->m_min.raw)
        value = setting->m_min.raw;
    else if (value >= setting->m_max.raw)
        value = setting->m_max.raw;
    setting->StoreValue(dv::Real::FromRaw(static_cast<int32_t>(value)));
}

// True when the press did something in the overlay, false when not; DebugSettingsScene uses this
// to decide whether A, B or a corner touch ends the scene.
bool DebugSettingsOverlay::HandleInput()
{
    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(0) : nullptr;
    const uint32_t triggered = controller != nullptr ? controller->GetTriggeredButtons(~0u) : 0;
    const uint32_t held = controller != nullptr ? controller->GetHeldButtons(~0u) : 0;
    const dv::Screen* screen = CurrentScreen(*this);
    const dv::Screen::MultiTouchState* touch =
        screen != nullptr && !screen->m_touchStates.empty() ? &screen->m_touchStates.front() : nullptr;
    const bool pressed = touch != nullptr && touch->pressed;
    const dv::Vector2 at = touch != nullptr ? touch->lastPosition : dv::Vector2();
    // A touch in the top-left square acts as B and one in the top-right square as A.
    const bool topLeft = pressed && at.x <= kCornerZone && at.y <= kCornerZone;
    const bool topRight = pressed && at.x >= ScreenWidth() - kCornerZone && at.y <= kCornerZone;

    // With the last action at 1000 ms, a held button acts again at 1121 ms but not at 1100 ms.
    const bool repeat = m_runningMs - m_lastActionMs > kRepeatMs;
    auto acts = [&](uint32_t button) { return (triggered & button) != 0 || ((held & button) != 0 && repeat); };
    const bool atRoot = m_category == kRoot;
    // With no group registered there is nothing to select or open.
    const bool empty = GroupCount() == 0;

    // Only the first matching action runs per call, in the order up, down, right, left, B, A.
    if (acts(dv::kButtonUp)) {
        m_lastActionMs = m_runningMs;
        if (m_selectedRow > 0)
            --m_selectedRow;
    } else if (acts(dv::kButtonDown)) {
        m_lastActionMs = m_runningMs;
        // The m_rowCount check keeps m_rowCount - 1 from wrapping to the largest uint32_t on an
        // empty list.
        if (m_rowCount > 0 && m_selectedRow < m_rowCount - 1)
            ++m_selectedRow;
    } else if (acts(dv::kButtonRight)) {
        m_lastActionMs = m_runningMs;
        // Right opens the group at root and raises the value inside one.
        if (!empty && atRoot)
            OpenSelectedGroup();
        else if (!empty)
            StepSelectedSetting(true);
    } else if (acts(dv::kButtonLeft)) {
        m_lastActionMs = m_runningMs;
        // At root Left changes nothing but still counts as handled and restarts the repeat delay.
        if (!atRoot && !empty)
            StepSelectedSetting(false);
    } else if ((triggered & dv::kButtonB) != 0 || topLeft) {
        // B at root is left unhandled so the scene can end; inside a group it returns to the root
        // list at its first row.
        if (atRoot)
            return false;
        m_category = kRoot;
        m_selectedRow = 0;
        m_rowCount = GroupCount();
    } else if ((triggered & dv::kButtonA) != 0 || topRight) {
        // A inside a group is left unhandled for the scene; at root it opens the selected group.
        if (!atRoot)
            return false;
        OpenSelectedGroup();
    } else {
        return false;
    }

    m_redraw = true;
    if (m_selectedRow < m_firstVisibleRow)
        m_firstVisibleRow = m_selectedRow;
    else if (m_selectedRow >= m_firstVisibleRow + m_rowsPerPage)
        m_firstVisibleRow = m_selectedRow - m_rowsPerPage + 1;
    return true;
}

}  // namespace dvfw
