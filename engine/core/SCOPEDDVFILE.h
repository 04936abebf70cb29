#pragma once

#include "engine/core/FileSystem.h"
#include "engine/core/NoCopy.h"

#include <cstdio>

namespace dv {

// Closes the file it holds when it goes out of scope, so every way out of a reader closes it.
// Readers that keep a file open between calls hold it in one too and Reset it to close early.
class SCOPEDDVFILE : public NoCopy {
public:
    explicit SCOPEDDVFILE(FILE* file = nullptr) : m_pFile(file) {}
    ~SCOPEDDVFILE() override { Close(); }

    FILE* Get() const { return m_pFile; }

    // Closes the file held now, if any, and holds file instead.
    void Reset(FILE* file = nullptr)
    {
        Close();
        m_pFile = file;
    }

    // Hands the file over without closing it.
    FILE* Release()
    {
        FILE* file = m_pFile;
        m_pFile = nullptr;
        return file;
    }

    // Closes now; FileClose's result (0 when nothing was held), for writers that must know
    // their buffered bytes reached the disk.
    int Close()
    {
        FILE* file = Release();
        return file != nullptr ? FileSystem::FileClose(file) : 0;
    }

private:
    FILE* m_pFile;
};

}  // namespace dv
