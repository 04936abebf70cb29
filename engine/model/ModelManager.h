#pragma once

#include "engine/model/ModelFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace dv {

// The cache of model files by the djb2 hash of their names: each file is loaded once and its
// users counted. It owns the files; only UnLoad and Destroy delete them.
class ModelManager {
public:
    // Lifetime
    static void Create();
    static void Destroy();
    static ModelManager* Get() { return sm_pInstance; }

    // Files
    // Loads the file unless its name is mapped already (whatever count was asked for then). A file
    // that cannot be read is mapped as the empty model.
    void Load(const std::string& name, uint32_t streamBufferCount);
    // The mapped file with one more reference, or null.
    ModelFile* GetModel(const std::string& name);
    // One reference less; true while references remain. Never deletes.
    bool ReleaseModel(ModelFile* file);
    // Deletes the file whatever its references. Its instances should be deleted first; one still
    // alive may afterwards only be deleted (see ModelInstance).
    void UnLoad(const std::string& name);

    static ModelManager* sm_pInstance;

private:
    ModelManager() = default;
    ~ModelManager() = default;

    std::map<uint32_t, std::unique_ptr<ModelFile>> m_models;
};

}  // namespace dv
