#pragma once

#include "engine/model/MaterialInstance.h"

#include <cstdint>
#include <list>

namespace dv {

class ModelInstance;
class RenderFunction;
struct ModelSubMesh;
struct TileSubMesh;
class WorldTileInstance;

// One model sub-mesh bound to the batch of its material.
struct ModelSubMeshInstance {
    const ModelSubMesh* m_pSubMesh;   // in the model file
    ModelInstance*      m_pInstance;  // not owned
    uint32_t            m_meshIndex;  // the sub-mesh's mesh in the file
    bool                m_usable;     // drawable this frame
};

// One world-tile sub-mesh bound to the batch of its material.
struct TileSubMeshInstance {
    const TileSubMesh* m_pSubMesh;  // in the tile's record in the world
    WorldTileInstance* m_pTile;     // not owned
    bool               m_usable;    // drawable this frame
};

// The renderer's batch of one material id: the material instance with the render function its
// flags choose and every sub-mesh drawn with it.
class RenderBatch : public MaterialInstance {
public:
    // Read and written directly by the renderer.
    RenderFunction*                 m_pRenderFunction = nullptr;  // fixed at creation; not owned
    std::list<ModelSubMeshInstance> m_modelBindings;
    std::list<TileSubMeshInstance>  m_tileBindings;
    bool                            m_used = true;  // some binding is drawable this frame
};

}  // namespace dv
