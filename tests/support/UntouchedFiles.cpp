/*
 * Snapshots each file's existence, bytes, inode and nanosecond modification time after setting its
 * times back a day, and later reports which files differ from that snapshot.
 */
#include "tests/support/UntouchedFiles.h"

#include "tests/support/TempDir.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>

namespace dvtest {

UntouchedFiles::UntouchedFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // A day back: any write from here on moves the time.
        const timeval dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
        // A later write stamps the current time, which differs from the backdated one even within
        // one clock tick. On a missing file utimes fails and the snapshot records the file as
        // absent.
        utimes(path.c_str(), dayAgo);
        m_states.push_back(StateOf(path));
    }
}

::testing::AssertionResult UntouchedFiles::Verify() const
{
    std::string changed;
    for (const State& before : m_states) {
        const State now = StateOf(before.path);
        if (now.exists != before.exists)
            changed += " " + before.path + (now.exists ? " made" : " removed");
        else if (now.bytes != before.bytes || now.inode != before.inode ||
                 now.mtimeNs != before.mtimeNs)
            changed += " " + before.path + " written";
    }
    if (changed.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "changed:" << changed;
}

UntouchedFiles::State UntouchedFiles::StateOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return {path, false, "", 0, 0};
    return {path, true, ReadFile(path), static_cast<unsigned long>(info.st_ino),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

}  // namespace dvtest
