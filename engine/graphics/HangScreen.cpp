/*
 * Formats a message, breaks it into lines that fit kLineWidth, and draws them once into a
 * TextSurface. Each RunFrame then updates the host and input, clears, draws a black backdrop with
 * the surface over it, swaps, and reports whether player 1 has dismissed the screen. The font is
 * borrowed from the FontManager in the constructor and released in the destructor. HangWithMessage
 * builds the screen on its stack and spins on RunFrame.
 */
#include "engine/graphics/HangScreen.h"

#include "engine/core/GameHost.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <cstdio>

namespace dv {

namespace {

constexpr int32_t kFar = -1000;

TextProperties MessageStyle()
{
    TextProperties style;
    style.colour = Vector3(Real(0), kRealOne, Real(0));
    style.alpha = kRealOne;
    style.horizontalAlign = TextProperties::eLeft;
    style.verticalAlign = TextProperties::eTop;
    style.shadowColour = Vector3(Real(0.5), Real(0.5), Real(0.5));
    style.shadowAlpha = Real(0.75);
    style.shadowOffsetX = 2;
    style.shadowOffsetY = 2;
    // The shadow fields are filled in while shadowOn stays 0.
    style.shadowOn = 0;
    return style;
}

// y down, virtual pixels; z from 0 (near) to 1000 (far).
void ProjectScreen()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the screen height and top is 0, so y grows downward; near is 0 and far is kFar.
    glOrthox(0, Real(int32_t(ScreenManager::kScreenWidth)).raw,
             Real(int32_t(ScreenManager::kScreenHeight)).raw, 0, 0, Real(kFar).raw);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

std::string HangScreen::Format(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    char buffer[kBufferSize];
    // The message is cut to the buffer; vsnprintf counts what it would have written.
    if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        return std::string();
    return buffer;
}

std::vector<std::string> HangScreen::BreakLines(const Font* font, const std::string& text)
{
    std::vector<std::string> lines;
    if (font == nullptr)
        return lines;
    const Real limit(kLineWidth);
    std::string line;
    for (const char c : text) {
        // Each character is tried on the current line; if the line then measures wider than
        // kLineWidth, the character is moved to start the next one. For example, if "ABC" fits but
        // "ABCD" does not, "ABC" is pushed and "D" starts a new line.
        line.push_back(c);
        // A line keeps its first character, however wide.
        if (line.size() > 1 && font->MeasureText(line).x > limit) {
            line.pop_back();
            lines.push_back(line);
            line.assign(1, c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

HangScreen::HangScreen(const std::string& message)
{
    if (FontManager* fonts = FontManager::Get())
        m_pFont = fonts->GetFont(kFontName, kFontSize);
    // Room for every glyph of the longest message, so that no line of it is dropped.
    m_surface.Initialise(ScreenManager::kScreenWidth, ScreenManager::kScreenHeight,
                         static_cast<uint32_t>(kMaxLength));
    LayOut(message);
    ProjectScreen();
    m_startTime = GameHost::FrameTime();
}

HangScreen::~HangScreen()
{
    FontManager* fonts = FontManager::Get();
    if (fonts != nullptr && m_pFont != nullptr)
        fonts->ReleaseFont(m_pFont);
}

void HangScreen::LayOut(const std::string& message)
{
    // The message is cut to kMaxLength here as well, so a longer one passed straight to the
    // constructor stays within the surface's glyph room.
    const std::vector<std::string> lines = BreakLines(m_pFont, message.substr(0, kMaxLength));
    const int32_t height = m_pFont != nullptr ? m_pFont->GetHeight() : 0;
    const TextProperties style = MessageStyle();
    for (size_t k = 0; k < lines.size(); ++k)
        m_surface.DrawText(lines[k], m_pFont, Real(0), Real(int32_t(k) * height), style);
}

bool HangScreen::RunFrame()
{
    // Host and input are updated before the check, so the frame time and A's state both belong to
    // this frame.
    if (GameHost::s_pGameHost != nullptr)
        GameHost::s_pGameHost->Update();
    if (Input::s_pInput != nullptr)
        Input::s_pInput->Update(0);
    if (WindowManager::Get() != nullptr)
        WindowManager::Get()->Clear();
    DrawFrame();
    if (ScreenManager::GetPtr() != nullptr)
        ScreenManager::GetPtr()->SwapBuffers(0);
    return IsDismissed();
}

void HangScreen::DrawFrame()
{
    // Two triangles cover (0,0) to (320,240) in the projection's virtual pixels.
    static const GLshort kBackdrop[] = {0, 0, 320, 0, 0, 240, 0, 240, 320, 0, 320, 240};
    const GLfixed one = kRealOne.raw;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Client arrays only: a bound buffer would turn the pointer into an offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, kBackdrop);
    glColor4x(0, 0, 0, one);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    // The colour goes back to opaque white after the black backdrop, before the surface is drawn.
    glColor4x(one, one, one, one);
    m_surface.Draw();
}

bool HangScreen::IsDismissed() const
{
    const Input* input = Input::s_pInput;
    if (GameHost::s_pGameHost == nullptr || input == nullptr)
        return false;
    // Unsigned, so that the difference stays right across the clock's wrap.
    if (GameHost::FrameTime() - m_startTime <= kWaitMs)
        return false;
    // Per the header, A counts only in the frame it goes down, so the press has to come after the
    // wait has passed.
    const Controller* player1 = input->GetController(Input::s_Player1Controller);
    return player1 != nullptr && player1->GetTriggeredButtons(kButtonA) != 0;
}

void HangWithMessage(const char* format, ...)
{
    va_list args;
    // The va_list is used only once, by Format, and is closed before the screen loop starts.
    va_start(args, format);
    const std::string message = HangScreen::Format(format, args);
    va_end(args);

    HangScreen screen(message);
    // Blocks the caller until dismissed; each pass is one full frame.
    while (!screen.RunFrame()) {
    }
}

}  // namespace dv
