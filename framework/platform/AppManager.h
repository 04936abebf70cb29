#pragma once

#include "engine/core/NoCopy.h"

#include <string>

namespace dvfw {

// The framework's view of the tablet's application manager, which starts and ends
// applications. One object for the process, which the system never creates or deletes; an
// object, so that sequencer call items can name its operations.
class AppManager : public dv::NoCopy {
public:
    static AppManager* Instance();

    // Requests; both return at once.
    // Asks the tablet to end this application: frames go on until the host calls Exit.
    void PopApp();
    // Asks the tablet to start the application at path with the argument text
    // ("tutorialId=" and the rest); the tablet takes its own copy of the text.
    void PushApp(const std::string& path, const std::string& arguments);

private:
    AppManager() = default;
};

}  // namespace dvfw
