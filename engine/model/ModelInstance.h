#pragma once

#include "engine/core/Event.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/model/Animation3D.h"
#include "engine/model/ModelFile.h"
#include "engine/model/Transformable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// The playing state of one sequence, in milliseconds on the sequence's own clock.
struct SequenceInstance {
    const Sequence* m_pSequence = nullptr;
    uint32_t        m_keyIndex = 0;  // into the sequence's key list
    uint32_t        m_keyStart = 0;
    uint32_t        m_keyEnd = 0;
    uint32_t        m_time = 0;
};

// The two key frames blended for one sequence: a at the key index, b the next key (key 0 after
// the last). A key frame is held here only while its data is available.
struct FrameTupple {
    const KeyFrame*  m_pKeyFrameA = nullptr;
    const KeyFrame*  m_pKeyFrameB = nullptr;
    // The share of a: 1.0 shows a, 0 shows b; -1.0 while the tupple holds no sequence.
    Real             m_weight = -kRealOne;
    const ModelFile* m_pModelFile = nullptr;  // where the key frames' mesh tables resolve
};

// The data of a mesh in key frame a (first) or b, or null: not loaded, or no data for the mesh.
const MeshRenderData* GetMeshRenderData(const FrameTupple* frames, bool first, uint32_t mesh);

// Events of a model instance; every record starts with {type, 0}.
enum ModelInstanceEvent : uint32_t {
    eModelSequenceStarted = 0,   // ModelSequenceEventData: Play started a sequence
    eModelSequenceChanged = 1,   // ModelSequenceEventData: the change of sequence is complete
    eModelMaterialChanged = 2,   // ModelMaterialEventData: an override changed a material
};

struct ModelSequenceEventData {
    EventData       event;
    const Sequence* m_pBlendSource;  // null without a cross-fade (and from Play for type 1)
    const Sequence* m_pSequence;
};

struct ModelMaterialEventData {
    EventData       event;
    uint32_t        m_index;
    const Material* m_pPrevious;
    const Material* m_pMaterial;
};

// One placed, animated copy of a model file: plays one sequence at a time, cross-fades from the
// previous one, keeps per-mesh visibility and per-material overrides, and publishes the key
// frames and weights the renderer draws.
//
// Teardown runs in this order: remove the instance from its renderer, delete it (which hands its
// streamed key frames back to the file), hand the model back (ModelManager::ReleaseModel), unload
// it. An instance still alive when its file is unloaded (ModelManager::UnLoad or Destroy) may only
// be deleted: it then hands nothing back and touches nothing of the file.
class ModelInstance : public Animation3D,
                      public Transformable,
                      public EventSource<ModelInstance>,
                      public NoCopy {
public:
    // A null or empty model gives an instance with nothing to play or draw.
    explicit ModelInstance(ModelFile* file);
    // Hands back the streamed key frames it holds, while their file is loaded.
    ~ModelInstance() override;

    // Animation3D
    Transformable* GetTransformable() override { return this; }
    const Transformable* GetTransformable() const override { return this; }
    bool GetVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    bool GetCulled() const override { return m_culled; }
    void SetCulled(bool culled) override { m_culled = culled; }
    const Volume& GetBoundingVolume() const override { return m_boundingVolume; }
    Real GetBoundingRadius() const override { return m_boundingRadius; }

    // Materials and meshes; indices beyond the file's tables give null or are ignored.
    // The override of the index, else the file's record.
    Material* GetMaterial(uint32_t index) const;
    // Null removes the override; a change sends eModelMaterialChanged.
    void SetMaterialOverride(uint32_t index, Material* material);
    bool GetMeshVisible(uint32_t mesh) const;
    void SetMeshVisible(uint32_t mesh, bool visible);

    // Playback
    // Plays the first sequence with that name hash, cross-fading over blendMs from the one
    // playing; an unknown hash leaves the instance stopped.
    void Play(uint32_t sequenceHash, uint32_t blendMs);
    void Update(uint32_t ms);
    void Stop() { m_playing = false; }
    void Resume() { m_playing = true; }
    bool IsAnimEnded() const { return !m_playing; }
    // Play takes the loop flag from the file; owners may change it afterwards.
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetLoop() const { return m_loop; }
    static void SetGlobalInterpolationEnabled(bool enabled) { sm_bDisableAllInterpolation = !enabled; }

    // Pose, as the renderer draws it
    ModelFile* GetModelFile() const { return m_pModelFile; }
    const SequenceInstance& GetCurrent() const { return m_current; }
    const SequenceInstance& GetBlendSource() const { return m_blendSource; }
    const FrameTupple& GetCurrentFrames() const { return m_currentFrames; }
    const FrameTupple& GetBlendSourceFrames() const { return m_blendSourceFrames; }
    // The blend source's share: 0 shows only the current sequence.
    Real GetBlendWeight() const { return m_blendWeight; }
    // The mesh's box in the pose shown, blended as the vertices are; all zero without data.
    void GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const;

    // Set: every instance shows whole key frames instead of blends.
    static bool sm_bDisableAllInterpolation;

private:
    uint32_t CalculateKeyFrameDuration(const Sequence* sequence, uint32_t keyIndex) const;
    void UpdateSequenceInstance(SequenceInstance& instance, FrameTupple& frames);
    void UpdatePose();
    void LoadKeyframes(const Sequence* sequence, FrameTupple& frames, uint32_t keyIndex);
    bool Hold(const KeyFrame*& slot, const KeyFrame* keyFrame);
    void ReleaseFrames(FrameTupple& frames);
    void CalculateBoundingVolume();
    void SendSequenceEvent(ModelInstanceEvent type, const Sequence* blendSource);

    ModelFile*                m_pModelFile;  // not owned, no reference taken
    std::weak_ptr<const void> m_fileLife;  // expired once the file is deleted
    SequenceInstance          m_blendSource;  // the sequence fading out; none without a cross-fade
    SequenceInstance          m_current;
    std::vector<Material*>    m_materialOverrides;  // per material, null: none
    FrameTupple               m_blendSourceFrames;
    FrameTupple               m_currentFrames;
    Real                      m_blendWeight = -kRealOne;
    std::vector<uint8_t>      m_meshVisibility;  // per mesh, 1 at first
    Volume                    m_boundingVolume;
    Real                      m_boundingRadius;
    uint32_t                  m_blendStart = 0;  // ms on the blend source's clock
    uint32_t                  m_blendEnd = 0;
    bool                      m_playing = false;
    bool                      m_culled = false;
    bool                      m_visible = true;
    bool                      m_loop = false;
};

}  // namespace dv
