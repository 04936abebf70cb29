#include "src/common/GameApp.h"
#include "tablet/AppInterface.h"

namespace {

// The game application as the tablet's manager sees it: the manager's calls go to the game,
// after the tablet's allocator is switched on for it.
class TabletGameApp final : public CAppInterface {
public:
    explicit TabletGameApp(void* argument) : m_app(argument) {}

    void Enter() override
    {
        AllocOverideEnable();
        m_app.Enter();
    }
    void Update() override { m_app.Update(); }
    void Exit() override { m_app.Exit(); }
    void Suspend() override { m_app.Suspend(); }
    void Resume() override { m_app.Resume(); }

private:
    game::GameApp m_app;
};

}  // namespace

extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* argument)
{
    return boost::shared_ptr<CAppInterface>(new TabletGameApp(argument));
}
