#pragma once

#include "engine/core/NoCopy.h"
#include "engine/graphics/TextSurface.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dv {

class Font;

// The last-resort screen: a green message on black, shown until player 1 presses A. Each frame
// is one step, so that a caller driving its own clock can run it frame by frame; HangWithMessage
// runs the steps until the screen is dismissed. Windows, scenes and sound stand still meanwhile.
class HangScreen : public NoCopy {
public:
    static constexpr size_t   kBufferSize = 255;  // the formatted message and its terminating zero
    static constexpr size_t   kMaxLength = kBufferSize - 1;
    static constexpr int32_t  kLineWidth = 318;   // pixels a line may take
    static constexpr uint32_t kWaitMs = 5000;     // A counts only once more than this has passed
    static constexpr unsigned long kFontSize = 12;
    static constexpr const char* kFontName = "Tembrel";

    // Text
    // The message vsnprintf writes into the buffer: at most kMaxLength characters; empty for a
    // null format or an encoding error.
    static std::string Format(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
    // Lines of the text, each taking as many characters as measure within kLineWidth (at least
    // one): lines break at any character, not at words. None without a font.
    static std::vector<std::string> BreakLines(const Font* font, const std::string& text);

    // Setup: takes the font from the font manager, lays the message out line under line, sets the
    // projection and notes the host's frame time as the start. The message is shown as it is,
    // never formatted again.
    explicit HangScreen(const std::string& message);
    ~HangScreen() override;

    // Frame: one frame of the loop, swapped to the display. True once the frame's time is more
    // than kWaitMs past the start and A went down this frame; never without a host and input.
    bool RunFrame();

    // Queries
    const TextSurface& GetSurface() const { return m_surface; }
    const Font* GetFont() const { return m_pFont; }
    uint32_t GetStartTime() const { return m_startTime; }

private:
    void LayOut(const std::string& message);
    void DrawFrame();
    bool IsDismissed() const;

    TextSurface m_surface;
    Font*       m_pFont = nullptr;  // shared through the font manager; null without one
    uint32_t    m_startTime = 0;    // host frame time, ms
};

// Shows the printf-formatted message on the hang screen and returns when it is dismissed.
void HangWithMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dv
