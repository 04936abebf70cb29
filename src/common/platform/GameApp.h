#pragma once

#include "src/common/GameTitle.h"
#include "tablet/AppInterface.h"

#include <glibmm/ustring.h>

#include <boost/shared_ptr.hpp>

namespace game {

// The application the tablet's manager drives: one game title, entered, run a frame at a time,
// suspended and resumed, and left.
class GameApp : public CAppInterface {
public:
    explicit GameApp(void* argument);
    ~GameApp() override;

    void Enter() override;
    // One frame: input, update, draw, then the frame-rate throttle.
    void Update() override;
    void Exit() override;
    // Pause and resume the music and categories 1 to 11, unless a prompt is open: a prompt
    // keeps its own sounds going.
    void Suspend() override;
    void Resume() override;

    GameTitle& GetTitle() { return m_title; }

private:
    static bool IsPromptOpen();

    GameTitle     m_title;
    Glib::ustring m_firstText;
    Glib::ustring m_secondText;
};

}  // namespace game

// The library's entry: the tablet's manager releases the application through the pointer. The
// manager is C++ and expects this very type, so the C linkage only fixes the symbol's name.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* argument);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
