#pragma once

#include "engine/core/FileSystem.h"
#include "engine/core/NoCopy.h"

#include <cstdio>

namespace dv {

// Closes the file it holds when it goes out of scope, so every way out of a reader closes it.
class SCOPEDDVFILE : public NoCopy {
public:
    explicit SCOPEDDVFILE(FILE* file) : m_pFile(file) {}
    ~SCOPEDDVFILE() override
    {
        if (m_pFile != nullptr)
            FileSystem::FileClose(m_pFile);
    }

    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile;
};

}  // namespace dv
