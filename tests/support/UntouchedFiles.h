#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dvtest {

// Files a call must not write: each one's bytes, inode and modification time, the time set back
// first so that a write within the same clock tick still shows. A file missing stays missing.
class UntouchedFiles {
public:
    explicit UntouchedFiles(const std::vector<std::string>& paths);

    // Success when every file is as it was; otherwise the files written, made or removed.
    ::testing::AssertionResult Verify() const;

private:
    struct State {
        std::string path;
        bool exists;
        std::string bytes;
        unsigned long inode;
        long long mtimeNs;
    };
    static State StateOf(const std::string& path);

    std::vector<State> m_states;
};

}  // namespace dvtest
