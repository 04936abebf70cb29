#pragma once

#include "engine/core/NoCopy.h"

#include <memory>
#include <sstream>
#include <string>

namespace dv {

// Reads a level text file: whitespace-separated elements, each a decimal element type id
// followed by fields that the callback for that id extracts from the same stream.
// Reading ends quietly at the end of the text or at the first id that cannot be read, so a
// malformed field ends the load after the elements before it.
class LevelLoader : public NoCopy {
public:
    typedef void (*Callback)(void* context, LevelLoader* loader, unsigned long id, std::istringstream& stream);

    LevelLoader(void* context, Callback callback);
    ~LevelLoader() override;

    // Loading
    // Reads and dispatches the whole file; a file that cannot be loaded dispatches nothing.
    void Load(const std::string& path);
    bool BufferStream(const std::string& path);
    void CreateElements();
    void LoadElement(unsigned long id);

private:
    std::unique_ptr<std::istringstream> m_pStream;
    void*                               m_pContext;
    Callback                            m_callback;
};

// Adapts a member function to the loader's callback: the context is the T object.
//   LevelLoader loader(this, &LevelLoaderCallback<WorldScene, &WorldScene::ReadElement>);
template <class T, void (T::*Member)(LevelLoader*, unsigned long, std::istringstream&)>
void LevelLoaderCallback(void* context, LevelLoader* loader, unsigned long id, std::istringstream& stream)
{
    (static_cast<T*>(context)->*Member)(loader, id, stream);
}

}  // namespace dv
