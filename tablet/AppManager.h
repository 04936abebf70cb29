#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>
#include <vector>

// The tablet's application manager: ends this application and starts others. Here it only
// keeps the requests for the host and tests to act on.
class CAppManager {
public:
    // Process-wide; applications never create or delete it.
    static CAppManager* Instance();

    // Requests; both return at once.
    void PopApp();
    // arguments points at the argument text, a std::string; it is copied, since the caller's
    // text is gone once the call returns. Null passes no text.
    void PushApp(const Glib::ustring& path, void* arguments);

    // Control for tests and the host
    struct PushRequest {
        std::string path;
        std::string arguments;
    };
    uint32_t GetPopCount() const;
    std::vector<PushRequest> GetPushRequests() const;
    void Reset();

private:
    CAppManager() = default;
};
