#pragma once

#include "src/common/GameTitle.h"

#include <glibmm/ustring.h>

namespace game {

// The application the tablet's manager drives: one game title, entered, run a frame at a time,
// suspended and resumed, and left. The manager sees it through its platform half
// (platform/GameApp_pf.cpp), which the library's CreateApp hands out.
class GameApp {
public:
    explicit GameApp(void* argument);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    void Enter();
    // One frame: input, update, draw, then the frame-rate throttle.
    void Update();
    void Exit();
    // Pause and resume the music and categories 1 to 11, unless a prompt is open: a prompt
    // keeps its own sounds going.
    void Suspend();
    void Resume();

    GameTitle& GetTitle() { return m_title; }

private:
    static bool IsPromptOpen();

    GameTitle     m_title;
    Glib::ustring m_firstText;
    Glib::ustring m_secondText;
};

}  // namespace game
