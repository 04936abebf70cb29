#include "host/GameLibrary.h"

#include <dlfcn.h>

namespace host {

GameLibrary::~GameLibrary()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

bool GameLibrary::Load(const std::string& path, std::string& error)
{
    // Resolve everything now, so that a library missing a symbol fails here and not mid-game.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load the game library " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return false;
    }
    dlerror();
    void* entry = dlsym(handle, "CreateApp");
    if (entry == nullptr) {
        error = "the game library " + path + " has no entry point CreateApp";
        dlclose(handle);
        return false;
    }
    m_handle = handle;
    m_createApp = reinterpret_cast<CreateAppFunction>(entry);
    return true;
}

boost::shared_ptr<CAppInterface> GameLibrary::CreateApp() const
{
    // The tablet passes the application nothing it uses.
    return m_createApp != nullptr ? m_createApp(nullptr) : boost::shared_ptr<CAppInterface>();
}

}  // namespace host
