/*
 * Keeps one process-wide cache that maps a model name's hash to the ModelFile it owns. Create must
 * run before Get returns anything. Load fills a slot only once, and GetModel hands out the file
 * with one more reference. UnLoad and Destroy delete files whatever their references.
 */
#include "engine/model/ModelManager.h"

#include "engine/core/Hash.h"

namespace dv {

ModelManager* ModelManager::sm_pInstance = nullptr;

void ModelManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new ModelManager();
}

void ModelManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void ModelManager::Load(const std::string& name, uint32_t streamBufferCount)
{
    // Two names with the same hash share this slot, so the second name's Load keeps the first
    // name's file.
    std::unique_ptr<ModelFile>& slot = m_models[HashString(name.c_str())];
    if (slot == nullptr)
        slot = std::make_unique<ModelFile>(name, streamBufferCount);
}

ModelFile* ModelManager::GetModel(const std::string& name)
{
    const auto found = m_models.find(HashString(name.c_str()));
    return found != m_models.end() ? found->second->AddRef() : nullptr;
}

bool ModelManager::ReleaseModel(ModelFile* file) { return file != nullptr && file->Release(); }

void ModelManager::UnLoad(const std::string& name) { m_models.erase(HashString(name.c_str())); }

}  // namespace dv
