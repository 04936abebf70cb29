/*
 * Parses options, prints usage on request, and otherwise runs the host and returns its exit code;
 * bad options print an error and exit with 2.
 */
#include "host/Host.h"
#include "host/HostOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    host::HostOptions options;
    std::string error;
    if (!host::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::UsageText().c_str(), stdout);
        return 0;
    }
    host::Host runner(options);
    return runner.Run();
}
