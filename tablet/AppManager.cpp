/*
 * Records the manager's requests in process-wide state guarded by one mutex, instead of acting on
 * them. PopApp counts, PushApp appends the path with a copy of the argument text, the getters
 * return snapshots and Reset clears both.
 */
#include "tablet/AppManager.h"

#include <mutex>

namespace {

// The host may read the requests from another thread than the one the game runs on.
std::mutex s_lock;
uint32_t s_pops = 0;
std::vector<CAppManager::PushRequest> s_pushes;

}  // namespace

CAppManager* CAppManager::Instance()
{
    static CAppManager manager;
    return &manager;
}

void CAppManager::PopApp()
{
    std::lock_guard<std::mutex> hold(s_lock);
    ++s_pops;
}

void CAppManager::PushApp(const Glib::ustring& path, void* arguments)
{
    const std::string* text = static_cast<const std::string*>(arguments);
    std::lock_guard<std::mutex> hold(s_lock);
    // A null arguments pointer stores an empty string, so readers cannot tell no text from empty
    // text.
    s_pushes.push_back({path.raw(), text != nullptr ? *text : std::string()});
}

uint32_t CAppManager::GetPopCount() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    return s_pops;
}

// Returns a copy, so the caller can go through it while other threads keep pushing.
std::vector<CAppManager::PushRequest> CAppManager::GetPushRequests() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    return s_pushes;
}

void CAppManager::Reset()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_pops = 0;
    s_pushes.clear();
}
