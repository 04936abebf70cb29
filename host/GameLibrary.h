#pragma once

#include "tablet/AppInterface.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace host {

// The game library, loaded for the life of this object. Whatever it made (the application, the
// sounds it started) must be gone before this object goes: unloading takes its code away.
class GameLibrary {
public:
    GameLibrary() = default;
    ~GameLibrary();
    GameLibrary(const GameLibrary&) = delete;
    GameLibrary& operator=(const GameLibrary&) = delete;

    // Loads the library and finds its entry point; false with the reason in error.
    bool Load(const std::string& path, std::string& error);
    // The library's application; null when it made none.
    boost::shared_ptr<CAppInterface> CreateApp() const;

private:
    using CreateAppFunction = boost::shared_ptr<CAppInterface> (*)(void*);

    void*             m_handle = nullptr;
    CreateAppFunction m_createApp = nullptr;
};

}  // namespace host
