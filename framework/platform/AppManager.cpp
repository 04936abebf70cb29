#include "framework/platform/AppManager.h"

#include "tablet/AppManager.h"

namespace dvfw {

AppManager* AppManager::Instance()
{
    static AppManager manager;
    return &manager;
}

void AppManager::PopApp() { CAppManager::Instance()->PopApp(); }

void AppManager::PushApp(const std::string& path, const std::string& arguments)
{
    // The tablet takes the text through an untyped pointer it may write through: lend it a copy.
    std::string lent = arguments;
    CAppManager::Instance()->PushApp(Glib::ustring(path), &lent);
}

}  // namespace dvfw
