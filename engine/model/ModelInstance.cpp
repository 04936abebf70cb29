/*
 * Plays sequences on one model instance. Play chooses a sequence and, for a cross-fade, moves the
 * old sequence's state into the blend source. Update advances both clocks. UpdatePose then moves
 * each sequence on by at most one key, works out the key weight and the blend weight, and takes
 * the two key frames each sequence needs through Hold. A slot is non-null only after LoadKeyFrame
 * succeeded, so each ReleaseKeyFrame matches a load. Bounds are recomputed whenever a held key
 * frame changes, and events report a sequence start, the end of a cross-fade and material override
 * changes.
 */
#include "engine/model/ModelInstance.h"

#include "engine/core/GameHost.h"

#include <algorithm>

namespace dv {

// False by default, so blends are shown until SetGlobalInterpolationEnabled(false).
bool ModelInstance::sm_bDisableAllInterpolation = false;

// Millisecond spans become Reals by the 32-bit shift of Real(unsigned): key durations, times
// into a key and blend times stay below 32768 ms.

namespace {

// Without a host, a new sequence starts at time 0.
uint32_t HostTime() { return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->m_currentTime : 0; }

// The weight of the nearer whole key frame.
Real Snap(Real weight) { return weight >= Real(0.5) ? kRealOne : Real(); }

}  // namespace

// A slot is also null when its key frame could not be loaded, so callers see that the same way as
// a mesh with no data.
const MeshRenderData* GetMeshRenderData(const FrameTupple* frames, bool first, uint32_t mesh)
{
    if (frames == nullptr || frames->m_pModelFile == nullptr)
        return nullptr;
    const KeyFrame* keyFrame = first ? frames->m_pKeyFrameA : frames->m_pKeyFrameB;
    return keyFrame != nullptr ? frames->m_pModelFile->GetMeshRenderData(keyFrame, mesh) : nullptr;
}

// The override and visibility vectors take the file's table sizes, and later index checks use
// them; a null file leaves both empty. Both tupples point at the file so that GetMeshRenderData
// can resolve their mesh tables.
ModelInstance::ModelInstance(ModelFile* file) : m_pModelFile(file)
{
    if (file != nullptr)
        m_fileLife = file->GetLifeToken();
    m_materialOverrides.assign(file != nullptr ? file->GetMaterialCount() : 0, nullptr);
    m_meshVisibility.assign(file != nullptr ? file->GetMeshCount() : 0, 1);
    m_blendSourceFrames.m_pModelFile = file;
    m_currentFrames.m_pModelFile = file;
}

// A null file leaves m_fileLife empty, which counts as expired, so m_pModelFile is never
// dereferenced here.
ModelInstance::~ModelInstance()
{
    // Streaming buffers would otherwise stay held for good. Key frames of a file loaded whole
    // hold nothing, and a deleted file has no buffers left to take them.
    if (m_fileLife.expired() || m_pModelFile->m_numFileFrames == 0)
        return;
    ReleaseFrames(m_blendSourceFrames);
    ReleaseFrames(m_currentFrames);
}

Material* ModelInstance::GetMaterial(uint32_t index) const
{
    if (index >= m_materialOverrides.size())
        return nullptr;
    Material* material = m_materialOverrides[index];
    return material != nullptr ? material : m_pModelFile->GetMaterial(index);
}

void ModelInstance::SetMaterialOverride(uint32_t index, Material* material)
{
    if (index >= m_materialOverrides.size())
        return;
    // Compares with the material shown now, so passing the one already shown sends nothing.
    // Removing an override reports null as the new material, not the file's record.
    Material* previous = GetMaterial(index);
    if (material == previous)
        return;
    m_materialOverrides[index] = material;
    ModelMaterialEventData data{{eModelMaterialChanged, 0}, index, previous, material};
    FireEvent(this, &data.event);
}

bool ModelInstance::GetMeshVisible(uint32_t mesh) const
{
    return mesh < m_meshVisibility.size() && m_meshVisibility[mesh] != 0;
}

void ModelInstance::SetMeshVisible(uint32_t mesh, bool visible)
{
    if (mesh < m_meshVisibility.size())
        m_meshVisibility[mesh] = visible ? 1 : 0;
}

// With blendMs 200 and the current clock at 5000, the fade runs from 5000 to 5200 on the blend
// source's clock, which starts as a copy of the current one.
void ModelInstance::Play(uint32_t sequenceHash, uint32_t blendMs)
{
    // The fade runs on the clock of the sequence playing until now.
    m_blendStart = m_current.m_time;
    m_blendEnd = m_current.m_time + blendMs;
    // Cleared before the lookup, so an unknown hash leaves the instance stopped with its old pose.
    m_playing = false;
    const Sequence* sequence = m_pModelFile != nullptr ? m_pModelFile->FindSequence(sequenceHash) : nullptr;
    if (sequence == nullptr)
        return;
    m_playing = true;
    m_loop = sequence->m_loop != 0;

    ReleaseFrames(m_blendSourceFrames);
    // With a fade, the emptied source tupple is loaded again for the old sequence at the next
    // UpdatePose that runs while the instance is shown.
    if (blendMs > 0) {
        m_blendSource = m_current;
        m_blendWeight = kRealOne;
    } else {
        // Without a fade, both tupples are emptied and the blend source is marked as none.
        ReleaseFrames(m_currentFrames);
        m_blendSource.m_pSequence = nullptr;
        m_blendSource.m_keyIndex = UINT32_MAX;
        m_blendSource.m_keyStart = UINT32_MAX;
        m_blendSource.m_keyEnd = UINT32_MAX;
        m_blendWeight = Real();
    }

    const uint32_t now = HostTime();
    m_current.m_pSequence = sequence;
    m_current.m_keyIndex = 0;
    m_current.m_time = now;
    m_current.m_keyStart = now;
    m_current.m_keyEnd = now + CalculateKeyFrameDuration(sequence, 0);
    // A one-key sequence skips its update and keeps this 0; its a and b are the same key.
    m_currentFrames.m_weight = Real();
    UpdatePose();

    // Started carries the sequence fading out, or null; without a fade, Changed follows at once.
    SendSequenceEvent(eModelSequenceStarted, m_blendSource.m_pSequence);
    if (blendMs == 0)
        SendSequenceEvent(eModelSequenceChanged, nullptr);
}

void ModelInstance::Update(uint32_t ms)
{
    const Sequence* sequence = m_current.m_pSequence;
    if (!m_playing || sequence == nullptr)
        return;
    // A sequence that does not loop ends on its last key, holding the pose it has.
    if (!m_loop && m_current.m_keyIndex + 1 >= sequence->m_keyCount) {
        m_playing = false;
        return;
    }
    // Both clocks advance so that the fade and the fading sequence keep moving together.
    m_blendSource.m_time += ms;
    m_current.m_time += ms;
    UpdatePose();
}

// m_framesPerKey must be nonzero, since it is a divisor. Example: 4 frames per key, 10 keys at 30
// fps: keys 0 to 8 last about 133 ms (4000/30), and the last key lasts 10 % 4 = 2 frames, about 66
// ms.
uint32_t ModelInstance::CalculateKeyFrameDuration(const Sequence* sequence, uint32_t keyIndex) const
{
    // The last key lasts the key count's remainder (not a frame count's) when there is one.
    uint32_t frames = sequence->m_framesPerKey;
    if (keyIndex + 1 == sequence->m_keyCount && sequence->m_keyCount % sequence->m_framesPerKey != 0)
        frames = sequence->m_keyCount % sequence->m_framesPerKey;
    return static_cast<uint32_t>((Real(frames * 1000u) / sequence->m_framesPerSecond).ToInt());
}

// A one-key sequence never advances and keeps its weight. After the last key the index wraps to 0,
// and a clock far past the new key's end is pulled back to one ms before it, so the weight stays
// above 0.
void ModelInstance::UpdateSequenceInstance(SequenceInstance& instance, FrameTupple& frames)
{
    const Sequence* sequence = instance.m_pSequence;
    if (sequence == nullptr || sequence->m_keyCount <= 1)
        return;
    // One key at most per update; time beyond the next key's end is dropped.
    if (instance.m_time >= instance.m_keyEnd) {
        instance.m_keyStart = instance.m_keyEnd;
        instance.m_keyIndex = instance.m_keyIndex + 1 < sequence->m_keyCount ? instance.m_keyIndex + 1 : 0;
        instance.m_keyEnd += CalculateKeyFrameDuration(sequence, instance.m_keyIndex);
        if (instance.m_time >= instance.m_keyEnd)
            instance.m_time = instance.m_keyEnd - 1;
    }
    // The weight falls from 1 at the key's start toward 0 at its end. Example: start 1000, end
    // 1133, time 1066 gives about 0.5.
    frames.m_weight =
        kRealOne - Real(instance.m_time - instance.m_keyStart) / Real(instance.m_keyEnd - instance.m_keyStart);
}

void ModelInstance::UpdatePose()
{
    // Taken before the blend source can be cleared, so the Changed event names the sequence that
    // faded out.
    const Sequence* fadingOut = m_blendSource.m_pSequence;
    UpdateSequenceInstance(m_current, m_currentFrames);

    bool changeComplete = false;
    if (m_blendSource.m_pSequence == nullptr) {
        m_blendSourceFrames.m_weight = -kRealOne;
        m_blendWeight = Real();
    } else if (m_blendSource.m_time < m_blendEnd) {
        UpdateSequenceInstance(m_blendSource, m_blendSourceFrames);
        // Example: fade 5000 to 5200 with the source clock at 5050 gives 0.75.
        m_blendWeight = kRealOne - Real(m_blendSource.m_time - m_blendStart) / Real(m_blendEnd - m_blendStart);
    } else {
        // The fade is over: its key frames are handed back, and the event is sent only after the
        // new pose is loaded.
        ReleaseFrames(m_blendSourceFrames);
        m_blendSourceFrames.m_weight = -kRealOne;
        m_blendWeight = Real();
        m_blendSource.m_pSequence = nullptr;
        changeComplete = true;
    }

    // Culled or hidden instances keep the key frames and bounds they have until shown again.
    if (!m_culled && m_visible) {
        LoadKeyframes(m_current.m_pSequence, m_currentFrames, m_current.m_keyIndex);
        LoadKeyframes(m_blendSource.m_pSequence, m_blendSourceFrames, m_blendSource.m_keyIndex);
    }

    if (sm_bDisableAllInterpolation) {
        // The blend weight is snapped only while a blend source remains; otherwise it stays 0.
        m_blendWeight = m_blendSource.m_pSequence != nullptr ? Snap(m_blendWeight) : Real();
        m_currentFrames.m_weight = Snap(m_currentFrames.m_weight);
        m_blendSourceFrames.m_weight = Snap(m_blendSourceFrames.m_weight);
    }

    if (changeComplete)
        SendSequenceEvent(eModelSequenceChanged, fadingOut);
}

void ModelInstance::LoadKeyframes(const Sequence* sequence, FrameTupple& frames, uint32_t keyIndex)
{
    if (sequence == nullptr)
        return;
    // The next key wraps to key 0 after the last, even when the sequence does not loop.
    const uint32_t next = keyIndex + 1 < sequence->m_keyCount ? keyIndex + 1 : 0;
    const bool changedA = Hold(frames.m_pKeyFrameA, m_pModelFile->GetKey(sequence, keyIndex));
    const bool changedB = Hold(frames.m_pKeyFrameB, m_pModelFile->GetKey(sequence, next));
    // A slot whose load failed counts as changed at each update, so the bounds are recomputed
    // until the load succeeds.
    if (changedA || changedB)
        CalculateBoundingVolume();
}

// A slot holds a key frame only while its data is available: one that could not be loaded
// (no streaming buffer free) leaves the slot empty and is tried again at the next update.
bool ModelInstance::Hold(const KeyFrame*& slot, const KeyFrame* keyFrame)
{
    if (slot == keyFrame)
        return false;
    // Released before the load, so a buffer freed by the old key frame can take the new one.
    if (slot != nullptr)
        m_pModelFile->ReleaseKeyFrame(slot);
    slot = keyFrame != nullptr && m_pModelFile->LoadKeyFrame(keyFrame) ? keyFrame : nullptr;
    return true;
}

void ModelInstance::ReleaseFrames(FrameTupple& frames)
{
    // Leaves both slots empty but keeps the weight.
    for (const KeyFrame** slot : {&frames.m_pKeyFrameA, &frames.m_pKeyFrameB}) {
        if (*slot != nullptr)
            m_pModelFile->ReleaseKeyFrame(*slot);
        *slot = nullptr;
    }
}

// Takes the union of the boxes of every visible mesh over all four held key frames. With no data,
// the box stays inverted, from 9999 down to -9999.
void ModelInstance::CalculateBoundingVolume()
{
    const Real far(9999);
    Vector3 lo(far, far, far);
    Vector3 hi(-far, -far, -far);
    for (uint32_t mesh = 0; mesh < m_meshVisibility.size(); ++mesh) {
        if (m_meshVisibility[mesh] == 0)
            continue;
        for (const FrameTupple* frames : {&m_currentFrames, &m_blendSourceFrames})
            for (bool first : {true, false}) {
                const MeshRenderData* data = GetMeshRenderData(frames, first, mesh);
                if (data == nullptr)
                    continue;
                lo = Vector3(std::min(lo.x, data->m_boundsMin.x), std::min(lo.y, data->m_boundsMin.y),
                             std::min(lo.z, data->m_boundsMin.z));
                hi = Vector3(std::max(hi.x, data->m_boundsMax.x), std::max(hi.y, data->m_boundsMax.y),
                             std::max(hi.z, data->m_boundsMax.z));
            }
    }
    m_boundingVolume = Volume{lo, hi};
    // The radius covers the box around the origin by the largest absolute coordinate on each axis.
    // Example: lo (-1,0,-2) and hi (3,4,1) give extent (3,4,2) and radius sqrt(29), about 5.39.
    const Vector3 extent(std::max(Abs(lo.x), Abs(hi.x)), std::max(Abs(lo.y), Abs(hi.y)),
                         std::max(Abs(lo.z), Abs(hi.z)));
    m_boundingRadius = sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z);
}

void ModelInstance::GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const
{
    out = Volume();
    if (mesh < 0)
        return;
    const uint32_t m = static_cast<uint32_t>(mesh);
    const MeshRenderData* a = GetMeshRenderData(&m_blendSourceFrames, true, m);
    const MeshRenderData* b = GetMeshRenderData(&m_blendSourceFrames, false, m);
    const MeshRenderData* c = GetMeshRenderData(&m_currentFrames, true, m);
    const MeshRenderData* d = GetMeshRenderData(&m_currentFrames, false, m);
    // Without any key frame a or c there is nothing to blend, and the box stays all zero.
    if (a == nullptr && c == nullptr)
        return;
    // Each missing key frame stands in for by the one nearest it in the blend.
    if (d == nullptr)
        d = c;
    if (b == nullptr)
        b = a;
    if (a == nullptr) {
        a = c;
        b = d;
    }
    if (c == nullptr) {
        c = a;
        d = b;
    }
    // As the vertices blend: each pair by its frame weight, then the pairs by the blend weight.
    const Real tAB = m_blendSourceFrames.m_weight, tCD = m_currentFrames.m_weight, w = m_blendWeight;
    const auto blend = [&](Real ra, Real rb, Real rc, Real rd) {
        const Real source = rb * (kRealOne - tAB) + ra * tAB;
        const Real current = rd * (kRealOne - tCD) + rc * tCD;
        return current * (kRealOne - w) + source * w;
    };
    const auto pose = [&](const Vector3 MeshRenderData::*field) {
        const Vector3 &va = a->*field, &vb = b->*field, &vc = c->*field, &vd = d->*field;
        return Vector3(blend(va.x, vb.x, vc.x, vd.x), blend(va.y, vb.y, vc.y, vd.y), blend(va.z, vb.z, vc.z, vd.z));
    };
    out.m_min = pose(&MeshRenderData::m_boundsMin);
    out.m_max = pose(&MeshRenderData::m_boundsMax);
}

void ModelInstance::SendSequenceEvent(ModelInstanceEvent type, const Sequence* blendSource)
{
    // Carries the sequence passed in as the source, and the sequence playing now.
    ModelSequenceEventData data{{type, 0}, blendSource, m_current.m_pSequence};
    FireEvent(this, &data.event);
}

}  // namespace dv
