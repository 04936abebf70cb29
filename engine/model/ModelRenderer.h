#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector3.h"
#include "engine/model/RenderBatch.h"
#include "engine/model/RenderFunction.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace dv {

class Camera3D;
class ModelInstance;
class WorldTileInstance;
struct Box;
struct Material;

// The 3D draw list: the models, world tiles and the optional sky box added to it, their sub-meshes grouped
// under one batch per material id, the batches kept in drawing order (opaque work first, equal
// textures together), culled against the camera's frustum and drawn once per frame through the
// render function of each batch with fixed-function lighting. Owners remove what they added
// and clear the sky box before destroying it.
class ModelRenderer : public EventListener<ModelInstance>,
                      public EventListener<WorldTileInstance>,
                      public NoCopy {
public:
    static constexpr uint32_t kScratchBytes = 4096;

    ModelRenderer();
    ~ModelRenderer() override;

    // Contents
    // Adding an instance or tile already added, or removing one that is not, changes nothing.
    void AddModel(ModelInstance* instance);
    void RemoveModel(ModelInstance* instance);
    void AddWorldTile(WorldTileInstance* tile);
    void RemoveWorldTile(WorldTileInstance* tile);
    // Null removes the sky box.
    void SetSkyBox(ModelInstance* instance);

    // Frame: Update, then Draw, under the projection and view the caller has set.
    void Update(uint32_t ms);
    void Draw();

    // Materials
    // The first batch in ascending material id whose material's name has that hash, or null.
    MaterialInstance* GetMaterialInstance(uint32_t nameHash) const;
    // One registration per use: the batch of the material's id, created by the first.
    MaterialInstance* RegisterMaterial(Material* material);
    // 0 when the batch was deleted (or there was none), else what RemoveMaterial returned.
    int UnRegisterMaterial(Material* material);
    RenderBatch* GetRenderBatch(uint32_t materialId) const;
    RenderFunction* DetermineRenderFunction(const MaterialInstance* material) const;

    // Steps of a frame
    void Bind(ModelInstance* instance);
    void UnBind(ModelInstance* instance);
    void Bind(WorldTileInstance* tile);
    void UnBind(WorldTileInstance* tile);
    void CalculateBatchUsage();
    void PerformCulling();
    void RenderAxes() const;
    void RenderBoundingBoxes() const;
    void RenderBoundingBox(const Box& box, const Vector3& colour) const;

    // EventListener: a material override binds the instance again.
    void OnEventOccurred(ModelInstance* instance, const EventData* data) override;
    // EventListener: a material override of a tile binds the tile again.
    void OnEventOccurred(WorldTileInstance* tile, const EventData* data) override;

    // Queries
    const std::list<RenderBatch*>& GetBatches() const { return m_batches; }
    const std::list<ModelInstance*>& GetModels() const { return m_models; }
    const std::list<WorldTileInstance*>& GetWorldTiles() const { return m_tiles; }
    ModelInstance* GetSkyBox() const { return m_pSkyBox; }

    // Set directly by the owner. Without a camera nothing is culled and the sky box stays put.
    Camera3D* m_pCamera = nullptr;
    bool      m_drawAxes = false;
    bool      m_drawBoundingBoxes = false;
    bool      m_lighting = true;
    bool      m_backFaceCulling = true;
    bool      m_depthTest = true;
    bool      m_smoothShading = true;

private:
    // Adding what is already there, or removing what is not, changes nothing.
    template <typename T>
    void Add(std::list<T*>& objects, T* object);
    template <typename T>
    void Remove(std::list<T*>& objects, T* object);
    // Once for every record of the object's material table.
    template <typename T>
    void RegisterMaterials(T* object);
    template <typename T>
    void UnRegisterMaterials(T* object);
    void SortBatches();
    // The batch of the table's record that the sub-mesh names, or null.
    template <typename Table, typename SubMesh>
    RenderBatch* GetTableBatch(const Table* table, const SubMesh* subMesh) const;

    std::unique_ptr<RenderFunction>                  m_renderFunctions[kRenderFunctionCount];  // by mask
    ModelInstance*                                   m_pSkyBox = nullptr;  // not owned
    std::list<ModelInstance*>                        m_models;             // not owned, in the order added
    std::list<WorldTileInstance*>                    m_tiles;              // not owned, in the order added
    std::map<uint32_t, std::unique_ptr<RenderBatch>> m_batchesById;
    std::list<RenderBatch*>                          m_batches;  // the drawing order
    std::vector<uint8_t>                             m_scratch;  // lent to every Begin
};

// The drawing order of batches: true when a is drawn before b.
bool SortByPriority(const RenderBatch* a, const RenderBatch* b);

}  // namespace dv
