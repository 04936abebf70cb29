/*
 * Reports a failed Boost assertion, then holds the program until someone acknowledges it.
 * boost::assertion_failed calls Show, which writes six lines to the automation output. When an
 * overlay exists, Show also draws the lines in red and swaps buffers. WaitForAcknowledgement then
 * polls the player-one controller and the first touch every kPollMs. A hook kept in a
 * function-local static runs before each poll, so that a test can script the input that ends the
 * wait.
 */
#include "engine/graphics/AssertionScreen.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Input.h"

// The definition below must match the declaration the Boost assertion macro calls.
#define BOOST_ENABLE_ASSERT_HANDLER
#include <boost/assert.hpp>

#include <string>
#include <utility>

namespace dv {

namespace {

// As a function-local static, the hook exists on first use whatever order static objects are
// initialised in; it stays empty until SetPollHook.
AssertionScreen::PollHook& PollHookSlot()
{
    static AssertionScreen::PollHook hook;
    return hook;
}

// A null text prints as "(null)" instead of building a std::string from a null pointer.
std::string TextOf(const char* text) { return text != nullptr ? text : "(null)"; }

bool IsScreenTouched()
{
    const Screen* screen = ScreenManager::Get();
    // Only the first touch slot counts; having no screen or no touch slots reads as not touched.
    return screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates[0].down;
}

}  // namespace

void AssertionScreen::SetPollHook(PollHook hook) { PollHookSlot() = std::move(hook); }

void AssertionScreen::Show(const char* expression, const char* function, const char* file,
                           long line)
{
    // The caller's text is an argument, never a format: it may hold '%' signs.
    const std::string lines[] = {
        "ERROR: Assertion failed. Please report this message to a programmer.",
        "Expression: " + TextOf(expression),
        "Function: " + TextOf(function),
        "File: " + TextOf(file),
        "Line: " + std::to_string(line),
        "Press pause button or hold screen for 2 seconds to continue...",
    };
    for (const std::string& text : lines)
        AutomationPrintf("%s", text.c_str());

    if (DebugOverlay* overlay = DebugOverlay::sm_pInstance) {
        const Vector3 red(kRealOne, Real(), Real());
        for (const std::string& text : lines)
            overlay->AddString(false, red, "%s", text.c_str());
        // Draw is called here directly, since no frame loop runs while the wait lasts.
        overlay->Draw();
    }
    if (ScreenManager* screens = ScreenManager::GetPtr())
        screens->SwapBuffers(0);
}

void AssertionScreen::WaitForAcknowledgement()
{
    Input* input = Input::s_pInput;
    const GameHost* host = GameHost::s_pGameHost;
    if (input == nullptr || host == nullptr)
        return;
    const Controller* controller = input->GetController(Input::s_Player1Controller);
    if (controller == nullptr)
        return;

    uint32_t heldMs = 0;
    // Polls are numbered from 1 for the hook; the loop has no exit but the two acknowledgements.
    for (uint32_t poll = 1;; ++poll) {
        if (const PollHook& hook = PollHookSlot())
            hook(poll);
        input->Update(0);
        // The poll's time is added before the tests, so the first poll of a touch already counts
        // 17 ms.
        heldMs += kPollMs;
        // Only a press that becomes triggered during the wait counts, not one already held.
        if (controller->GetTriggeredButtons(kButtonPause) != 0)
            return;
        if (!IsScreenTouched())
            heldMs = 0;
        else if (heldMs > kHoldMs)
            return;
        host->Sleep(kPollMs);
    }
}

}  // namespace dv

namespace boost {

// BOOST_ENABLE_ASSERT_HANDLER makes BOOST_ASSERT call this function; since it returns, execution
// goes on past the failed assertion once it is acknowledged.
void assertion_failed(char const* expr, char const* function, char const* file, long line)
{
    dv::AssertionScreen::Show(expr, function, file, line);
    dv::AssertionScreen::WaitForAcknowledgement();
}

}  // namespace boost
