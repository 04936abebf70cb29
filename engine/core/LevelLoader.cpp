#include "engine/core/LevelLoader.h"

#include "engine/core/Loader.h"

#include <cstdint>

namespace dv {

LevelLoader::LevelLoader(void* context, Callback callback) : m_pContext(context), m_callback(callback) {}

LevelLoader::~LevelLoader() = default;

void LevelLoader::Load(const std::string& path)
{
    if (!BufferStream(path))
        return;
    CreateElements();
    m_pStream.reset();
}

bool LevelLoader::BufferStream(const std::string& path)
{
    unsigned long size = 0;
    char* text = Loader::LoadFile(path, &size);
    if (text == nullptr)
        return false;
    m_pStream = std::make_unique<std::istringstream>(std::string(text, size), std::ios::in);
    Loader::UnloadFile(text);
    return true;
}

void LevelLoader::CreateElements()
{
    if (m_pStream == nullptr)
        return;
    unsigned long id = 0;
    // An id that ends the text is still an element: only a failed read ends the file.
    // Ids are 32-bit: a larger number cannot be one.
    while (*m_pStream >> id && id <= UINT32_MAX)
        LoadElement(id);
}

void LevelLoader::LoadElement(unsigned long id)
{
    if (m_callback != nullptr && m_pStream != nullptr)
        m_callback(m_pContext, this, id, *m_pStream);
}

}  // namespace dv
