/*
 * Keeps batches, bindings and draw lists in step as objects come and go, then draws them. Adding
 * an object does four things: it registers each record of its material table, which creates or
 * joins the batch of that id; it re-sorts the batch order; it subscribes to the object's events;
 * and it binds each sub-mesh to its material's batch. Removing undoes these in reverse order.
 * Update moves the sky box to the camera and culls. Draw then marks the usable bindings and runs
 * each used batch's render function over them, tiles before models. Material events rebind the
 * object.
 */
#include "engine/model/ModelRenderer.h"

#include "engine/model/Camera3D.h"
#include "engine/model/Frustum.h"
#include "engine/model/Light.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/World.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

namespace dv {

namespace {

// 16.16 fixed-point values, as GL_FIXED expects; the fourth component 65536 is 1.0.
constexpr GLfixed kLightModelAmbient[4] = {58982, 58982, 58982, 65536};  // 0.9
constexpr int32_t kLightDiffuse = 64880;                                   // 0.99
// Towards the light: (-0.5, 0.809, 0.309).
constexpr int32_t kLightDirection[3] = {-32768, 53019, 20251};
// With GL_GREATER, fragments whose alpha is at or below this reference are discarded.
constexpr GLfixed kAlphaTestReference = 655;  // 0.01

void SetCapability(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// One light for every renderer, made at the first draw so that no GL call runs before a context.
DirectionalLight& SceneLight()
{
    static DirectionalLight light(0);
    return light;
}

// The colour and direction are written again on every call before Apply, so every lit Draw applies
// the same light.
void ApplySceneLight()
{
    DirectionalLight& light = SceneLight();
    light.m_diffuse[0] = light.m_diffuse[1] = light.m_diffuse[2] = Real::FromRaw(kLightDiffuse);
    light.m_diffuse[3] = kRealOne;
    for (int i = 0; i < 3; ++i)
        light.m_position[i] = Real::FromRaw(kLightDirection[i]);
    light.Apply();
}

// The material table an object registers, if it has one: a model's file or a tile's world.
const ModelFile* MaterialTable(const ModelInstance* instance) { return instance->GetModelFile(); }
// Both overloads dereference the object. Callers reach them only with non-null objects: Add
// rejects null, and SetSkyBox returns on null before registering.
const World* MaterialTable(const WorldTileInstance* tile) { return tile->GetWorld(); }

}  // namespace

// One render function is built for each mask value from 0 up to kRenderFunctionCount, so
// DetermineRenderFunction can index the array directly with the mask it composes.
ModelRenderer::ModelRenderer() : m_scratch(kScratchBytes)
{
    for (uint32_t mask = 0; mask < kRenderFunctionCount; ++mask)
        m_renderFunctions[mask] = CreateRenderFunction(mask);
}

// The bindings and batches go with their containers; added instances are neither deleted nor
// unhooked: their owners remove them first.
ModelRenderer::~ModelRenderer() = default;

// The current sky box is kept out of m_models, so PerformCulling, the per-model Update and the
// bounding boxes skip it. Its sub-meshes are still drawn through the batches it was bound to.
void ModelRenderer::AddModel(ModelInstance* instance)
{
    if (instance != m_pSkyBox)
        Add(m_models, instance);
}

void ModelRenderer::RemoveModel(ModelInstance* instance) { Remove(m_models, instance); }

void ModelRenderer::AddWorldTile(WorldTileInstance* tile) { Add(m_tiles, tile); }

void ModelRenderer::RemoveWorldTile(WorldTileInstance* tile) { Remove(m_tiles, tile); }

// The duplicate check keeps registration counts at one per added object. Materials are registered
// and the batches sorted before Bind, because Bind only finds batches that already exist. The
// listener lets material-change events rebind the object.
template <typename T>
void ModelRenderer::Add(std::list<T*>& objects, T* object)
{
    if (object == nullptr || std::find(objects.begin(), objects.end(), object) != objects.end())
        return;
    RegisterMaterials(object);
    SortBatches();
    object->AddListener(this);
    objects.push_back(object);
    Bind(object);
}

// This is the reverse of Add. Bindings go first, because unregistering a material's last use
// destroys its batch.
template <typename T>
void ModelRenderer::Remove(std::list<T*>& objects, T* object)
{
    // An object not added would otherwise drop registrations another one holds.
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end())
        return;
    UnBind(object);
    UnRegisterMaterials(object);
    objects.erase(found);
    object->RemoveListener(this);
}

void ModelRenderer::SetSkyBox(ModelInstance* instance)
{
    // An instance already in m_models is refused as the sky box, so no instance is registered
    // twice.
    if (instance != nullptr && std::find(m_models.begin(), m_models.end(), instance) != m_models.end())
        return;
    // Setting the same instance again just unregisters and re-registers it. Unlike Add, no
    // listener is attached, so the sky box's material events do not rebind it.
    if (m_pSkyBox != nullptr) {
        UnBind(m_pSkyBox);
        UnRegisterMaterials(m_pSkyBox);
    }
    m_pSkyBox = instance;
    if (instance == nullptr)
        return;
    RegisterMaterials(instance);
    SortBatches();
    Bind(instance);
}

template <typename T>
void ModelRenderer::RegisterMaterials(T* object)
{
    if (const auto* table = MaterialTable(object))
        for (uint32_t i = 0; i < table->GetMaterialCount(); ++i)
            RegisterMaterial(table->GetMaterial(i));
}

template <typename T>
void ModelRenderer::UnRegisterMaterials(T* object)
{
    if (const auto* table = MaterialTable(object))
        for (uint32_t i = 0; i < table->GetMaterialCount(); ++i)
            UnRegisterMaterial(table->GetMaterial(i));
}

// std::list::sort is stable, so batches that compare equal keep their relative order.
void ModelRenderer::SortBatches() { m_batches.sort(SortByPriority); }

// This is a linear scan over all batches on every call.
MaterialInstance* ModelRenderer::GetMaterialInstance(uint32_t nameHash) const
{
    for (const auto& entry : m_batchesById) {
        const Material* material = entry.second->GetMaterial();
        if (material != nullptr && material->m_nameHash == nameHash)
            return entry.second.get();
    }
    return nullptr;
}

MaterialInstance* ModelRenderer::RegisterMaterial(Material* material)
{
    if (material == nullptr)
        return nullptr;
    // Materials sharing an id share one batch. DetermineRenderFunction runs only when the batch is
    // created, so the batch keeps the render function chosen for its first material.
    if (RenderBatch* batch = GetRenderBatch(material->m_id)) {
        batch->AddMaterial(material);
        return batch;
    }
    auto batch = std::make_unique<RenderBatch>();
    batch->AddMaterial(material);
    batch->m_pRenderFunction = DetermineRenderFunction(batch.get());
    RenderBatch* added = batch.get();
    // The map owns the batch, and m_batches holds only a raw pointer. The pointer sits at the end
    // of the drawing order until a caller runs SortBatches.
    m_batchesById[material->m_id] = std::move(batch);
    m_batches.push_back(added);
    return added;
}

int ModelRenderer::UnRegisterMaterial(Material* material)
{
    if (material == nullptr)
        return 0;
    const auto found = m_batchesById.find(material->m_id);
    if (found == m_batchesById.end())
        return 0;
    RenderBatch* batch = found->second.get();
    // The batch leaves the drawing order before its owning map entry is erased, so m_batches never
    // points at a destroyed batch.
    const int remaining = batch->RemoveMaterial(material);
    if (remaining != 0)
        return remaining;
    m_batches.remove(batch);
    m_batchesById.erase(found);
    return 0;
}

RenderBatch* ModelRenderer::GetRenderBatch(uint32_t materialId) const
{
    const auto found = m_batchesById.find(materialId);
    return found != m_batchesById.end() ? found->second.get() : nullptr;
}

// Example: a lit, textured, alpha-tested material gives eUseTexture | eUseBlend | eUseNormals.
// Alpha test and transparency both set eUseBlend. A null batch or material uses function 0.
RenderFunction* ModelRenderer::DetermineRenderFunction(const MaterialInstance* material) const
{
    const Material* m = material != nullptr ? material->GetMaterial() : nullptr;
    if (m == nullptr)
        return m_renderFunctions[0].get();
    uint32_t mask = 0;
    if (m->m_textureName[0] != '\0')
        mask |= eUseTexture;
    if (m->m_alphaTest != 0 || m->m_transparent != 0)
        mask |= eUseBlend;
    if (m->m_decal != 0)
        mask |= eUseDecal;
    if (m->m_lit != 0)
        mask |= eUseNormals;
    if (m->m_vertexColors != 0)
        mask |= eUseColors;
    return m_renderFunctions[mask].get();
}

template <typename Table, typename SubMesh>
RenderBatch* ModelRenderer::GetTableBatch(const Table* table, const SubMesh* subMesh) const
{
    // The sub-mesh's index selects a record of the table, and the batch is found by that record's
    // id. When that record has no batch, null is returned and the sub-mesh stays unbound.
    const Material* material = subMesh != nullptr ? table->GetMaterial(subMesh->m_materialIndex) : nullptr;
    return material != nullptr ? GetRenderBatch(material->m_id) : nullptr;
}

// Bindings follow the file's material table, never the instance's overrides.
void ModelRenderer::Bind(ModelInstance* instance)
{
    const ModelFile* file = instance != nullptr ? instance->GetModelFile() : nullptr;
    if (file == nullptr)
        return;
    // Each sub-mesh gets one binding, which starts usable; CalculateBatchUsage reassesses it every
    // frame.
    for (uint32_t m = 0; m < file->GetMeshCount(); ++m) {
        const ModelMesh* mesh = file->GetMesh(m);
        for (uint32_t s = 0; s < mesh->m_subMeshCount; ++s) {
            const ModelSubMesh* subMesh = file->GetSubMesh(mesh, s);
            if (RenderBatch* batch = GetTableBatch(file, subMesh))
                batch->m_modelBindings.push_back(ModelSubMeshInstance{subMesh, instance, m, true});
        }
    }
}

// Every batch is searched, so that no binding outlives its instance even when a material record
// changed its id in place after binding.
void ModelRenderer::UnBind(ModelInstance* instance)
{
    for (RenderBatch* batch : m_batches)
        batch->m_modelBindings.remove_if(
            [instance](const ModelSubMeshInstance& binding) { return binding.m_pInstance == instance; });
}

// Like a model's, a tile's bindings follow the world's material table, never its overrides.
void ModelRenderer::Bind(WorldTileInstance* tile)
{
    const World* world = tile != nullptr ? tile->GetWorld() : nullptr;
    if (world == nullptr)
        return;
    // The tile's own sub-meshes are walked, but their material indices are resolved in the world's
    // table.
    for (uint32_t s = 0; s < tile->GetSubMeshCount(); ++s) {
        const TileSubMesh* subMesh = tile->GetSubMesh(s);
        if (RenderBatch* batch = GetTableBatch(world, subMesh))
            batch->m_tileBindings.push_back(TileSubMeshInstance{subMesh, tile, true});
    }
}

void ModelRenderer::UnBind(WorldTileInstance* tile)
{
    for (RenderBatch* batch : m_batches)
        batch->m_tileBindings.remove_if(
            [tile](const TileSubMeshInstance& binding) { return binding.m_pTile == tile; });
}

void ModelRenderer::OnEventOccurred(WorldTileInstance* tile, const EventData* data)
{
    if (data == nullptr || data->type != 0)
        return;
    // Rebinding is a full UnBind then Bind, so the new bindings go to the end of each batch's
    // list.
    UnBind(tile);
    Bind(tile);
}

void ModelRenderer::OnEventOccurred(ModelInstance* instance, const EventData* data)
{
    if (data == nullptr || data->type != eModelMaterialChanged)
        return;
    // As for tiles, the rebound sub-meshes move to the end of their batches' binding lists.
    UnBind(instance);
    Bind(instance);
}

void ModelRenderer::Update(uint32_t ms)
{
    // The sky box follows the camera's position before culling runs. Culling then uses positions
    // as they are before each instance's own Update.
    if (m_pSkyBox != nullptr && m_pCamera != nullptr)
        m_pSkyBox->SetPosition(m_pCamera->m_transformable.m_position);
    PerformCulling();
    for (ModelInstance* instance : m_models)
        instance->Update(ms);
}

void ModelRenderer::PerformCulling()
{
    // Tiles are tested by their axis-aligned box, and models by a sphere at their position with
    // their bounding radius. A model's orientation therefore never affects its culling.
    for (WorldTileInstance* tile : m_tiles)
        tile->m_culled = m_pCamera != nullptr && !m_pCamera->m_frustum.ContainsAxisAlignedBox(tile->m_boundsBox);
    for (ModelInstance* instance : m_models) {
        bool culled = false;
        if (m_pCamera != nullptr)
            culled = !m_pCamera->m_frustum.ContainsSphere(instance->GetTransformable()->m_position,
                                                          instance->GetBoundingRadius());
        instance->SetCulled(culled);
    }
}

// Runs at the start of every Draw. A batch is used when any of its bindings is usable, and unused
// batches skip Begin and End entirely.
void ModelRenderer::CalculateBatchUsage()
{
    for (RenderBatch* batch : m_batches) {
        batch->m_used = false;
        for (ModelSubMeshInstance& binding : batch->m_modelBindings) {
            const ModelInstance* instance = binding.m_pInstance;
            const FrameTupple& frames = instance->GetCurrentFrames();
            const uint32_t mesh = binding.m_meshIndex;
            // Key frame b may be missing altogether, but not hold a mesh without its data.
            binding.m_usable = !instance->GetCulled() && instance->GetVisible() && instance->GetMeshVisible(mesh) &&
                               GetMeshRenderData(&frames, true, mesh) != nullptr &&
                               (frames.m_pKeyFrameB == nullptr || GetMeshRenderData(&frames, false, mesh) != nullptr);
            batch->m_used = batch->m_used || binding.m_usable;
        }
        // A tile whose chunk is not loaded has no vertices to draw.
        for (TileSubMeshInstance& binding : batch->m_tileBindings) {
            binding.m_usable = binding.m_pTile->IsDrawable() && binding.m_pTile->m_pChunkData != nullptr;
            batch->m_used = batch->m_used || binding.m_usable;
        }
    }
}

void ModelRenderer::Draw()
{
    CalculateBatchUsage();

    // These capabilities are set once for all batches. Only the depth mask and alpha test change
    // per batch.
    SetCapability(GL_LIGHTING, m_lighting);
    SetCapability(GL_CULL_FACE, m_backFaceCulling);
    SetCapability(GL_DEPTH_TEST, m_depthTest);
    glShadeModel(m_smoothShading ? GL_SMOOTH : GL_FLAT);
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, kLightModelAmbient);
    glLightModelx(GL_LIGHT_MODEL_TWO_SIDE, 0);
    if (m_lighting)
        ApplySceneLight();

    // Pushing here and popping after the batches restores the caller's model-view matrix after the
    // render functions have run.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (RenderBatch* batch : m_batches) {
        const Material* material = batch->GetMaterial();
        if (!batch->m_used || material == nullptr || batch->m_pRenderFunction == nullptr)
            continue;
        // Transparent materials are depth-tested but do not write depth, so geometry behind them
        // drawn by later batches is not hidden.
        glDepthMask(material->m_transparent != 0 ? GL_FALSE : GL_TRUE);
        if (material->m_alphaTest != 0) {
            glEnable(GL_ALPHA_TEST);
            glAlphaFuncx(GL_GREATER, kAlphaTestReference);
        } else {
            glDisable(GL_ALPHA_TEST);
        }
        RenderFunction& function = *batch->m_pRenderFunction;
        // One scratch buffer is lent to each batch in turn, so every Begin receives the same
        // bytes.
        function.Begin(batch, m_scratch.data(), kScratchBytes);
        // Tiles first: a loaded tile's sub-meshes were checked to lie within its chunk.
        for (const TileSubMeshInstance& binding : batch->m_tileBindings) {
            if (binding.m_usable)
                function.Draw(binding.m_pTile, binding.m_pSubMesh,
                              binding.m_pTile->m_pChunkData + binding.m_pSubMesh->m_vertexOffset);
        }
        for (const ModelSubMeshInstance& binding : batch->m_modelBindings) {
            if (!binding.m_usable)
                continue;
            const ModelInstance* instance = binding.m_pInstance;
            // Each model binding passes two frame pairs, each with key frames a and b and their
            // weight, plus the instance's weight between the pairs. CalculateBatchUsage checked
            // only the current pair, so the source pair's data goes through as returned.
            const FrameTupple& source = instance->GetBlendSourceFrames();
            const FrameTupple& current = instance->GetCurrentFrames();
            const uint32_t mesh = binding.m_meshIndex;
            function.Draw(instance, binding.m_pSubMesh, GetMeshRenderData(&source, true, mesh),
                          GetMeshRenderData(&source, false, mesh), source.m_weight,
                          GetMeshRenderData(&current, true, mesh), GetMeshRenderData(&current, false, mesh),
                          current.m_weight, instance->GetBlendWeight());
        }
        function.End();
    }
    glPopMatrix();

    // A fixed state is restored whatever it was before Draw: flat shading, depth writes on, and
    // these capabilities and the vertex array off.
    glShadeModel(GL_FLAT);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);

    // The overlays are drawn after the pop, under the caller's model-view matrix.
    if (m_drawAxes)
        RenderAxes();
    if (m_drawBoundingBoxes)
        RenderBoundingBoxes();
}

void ModelRenderer::RenderAxes() const
{
    // Each axis is a unit line from the origin, two units wide: x in red, y in green, z in blue.
    static const GLubyte kLine[2] = {0, 1};
    const GLfixed one = kRealOne.raw;
    const GLfixed axes[3][6] = {{0, 0, 0, one, 0, 0}, {0, 0, 0, 0, one, 0}, {0, 0, 0, 0, 0, one}};
    glEnableClientState(GL_VERTEX_ARRAY);
    glLineWidthx(Real(2).raw);
    for (int axis = 0; axis < 3; ++axis) {
        glColor4x(axis == 0 ? one : 0, axis == 1 ? one : 0, axis == 2 ? one : 0, one);
        glVertexPointer(3, GL_FIXED, 0, axes[axis]);
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_BYTE, kLine);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Depth testing is off so the boxes show through geometry. Each tile gets one red box, and each
// mesh of each model gets one green box.
void ModelRenderer::RenderBoundingBoxes() const
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    const Vector3 red(kRealOne, Real(), Real());
    for (const WorldTileInstance* tile : m_tiles)
        RenderBoundingBox(tile->m_boundsBox, red);
    const Vector3 green(Real(), kRealOne, Real());
    for (const ModelInstance* instance : m_models) {
        const ModelFile* file = instance->GetModelFile();
        const uint32_t meshes = file != nullptr ? file->GetMeshCount() : 0;
        // The orientation is left out: the box is the pose's volume moved to the position.
        const Vector3& position = instance->GetTransformable()->m_position;
        for (uint32_t mesh = 0; mesh < meshes; ++mesh) {
            Volume volume;
            instance->GetMeshBoundingVolumeForCurrentPose(static_cast<int>(mesh), volume);
            Box box;
            // Example: a pose volume from (-1,0,-1) to (1,2,1) at position (5,0,0) gives a box
            // from (4,0,-1) to (6,2,1).
            box.Set(position + volume.m_min, position + volume.m_max);
            RenderBoundingBox(box, green);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ModelRenderer::RenderBoundingBox(const Box& box, const Vector3& colour) const
{
    // GL_LINES takes the 24 indices in pairs, giving 12 segments between entries of m_corners.
    static const GLubyte kEdges[24] = {0, 1, 0, 2, 2, 3, 1, 3, 4, 5, 4, 6, 6, 7, 5, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "corners are read as GL_FIXED triples");
    glVertexPointer(3, GL_FIXED, 0, box.m_corners);
    glLineWidthx(kRealOne.raw);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, kRealOne.raw);
    glDrawElements(GL_LINES, 24, GL_UNSIGNED_BYTE, kEdges);
}

// Batches are ordered by ascending priority, then a null material first, then texture name so that
// equal textures are adjacent, then id.
bool SortByPriority(const RenderBatch* a, const RenderBatch* b)
{
    const uint32_t pa = a->GetPriority(), pb = b->GetPriority();
    if (pa != pb)
        return pa < pb;
    const Material* ma = a->GetMaterial();
    const Material* mb = b->GetMaterial();
    if (ma == nullptr || mb == nullptr)
        return ma == nullptr && mb != nullptr;
    // strncmp stops at the size of the field, so the comparison never reads past it.
    const int names = strncmp(ma->m_textureName, mb->m_textureName, sizeof(ma->m_textureName));
    if (names != 0)
        return names < 0;
    return ma->m_id < mb->m_id;
}

}  // namespace dv
