/*
 * Loads a model file into one block, checks every offset in that block before anything reads
 * through it, and then serves the file's materials, meshes, sequences and key frames from it. When
 * the model has more key frames than the stream buffers requested at construction, only the header
 * and the resident part are read. Each streamed key frame's data is then read on demand into a
 * pool of fixed-size buffers that are shared by reference count. Load opens and reads the file,
 * sizes the block, allocates the pool and runs BlockCheck; any failure unloads the model and
 * leaves it empty. Each LoadKeyFrame that succeeds on a streamed key frame should be paired with a
 * ReleaseKeyFrame.
 */
#include "engine/model/ModelFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Hash.h"
#include "engine/model/NormalTable.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace dv {

namespace {

// The flag bit of an array word; the rest of the word is a byte offset, which counts as resident
// or streamed by where it falls.
constexpr uint32_t kStreamed = ArrayWord<uint8_t>::kStreamed;
// Far above any model's key frames, and below what a damaged header could make us allocate.
constexpr uint64_t kMaxPoolBytes = 256u << 20;

// How many vertices (and colours) and UV entries a mesh's triangles reach in every key frame.
struct MeshExtent {
    // One past the highest vertex index that any triangle names, and 0 for a mesh without
    // triangles.
    uint32_t vertices = 0;
    uint32_t uvs = 0;
};

// The mesh's sub-mesh table and triangles must have been checked.
MeshExtent MeasureMesh(const ModelFile& file, const ModelMesh& mesh)
{
    MeshExtent extent;
    for (uint32_t s = 0; s < mesh.m_subMeshCount; ++s) {
        const ModelSubMesh* subMesh = file.GetSubMesh(&mesh, s);
        // The triangle word of an empty sub-mesh was never checked by Table, so it must not be
        // resolved.
        if (subMesh->m_triangleCount == 0)
            continue;
        const Triangle* triangles = file.FixupPointer(subMesh->m_pTriangles);
        for (uint32_t t = 0; t < subMesh->m_triangleCount; ++t)
            for (int corner = 0; corner < 3; ++corner) {
                // Indices 0, 4 and 7 give an extent of 8. The +1u makes the sum unsigned and at
                // least 32 bits wide.
                extent.vertices = std::max(extent.vertices, triangles[t].m_vertexIndex[corner] + 1u);
                // UV indices are measured apart from vertex indices, because texture coordinates
                // are indexed on their own.
                extent.uvs = std::max(extent.uvs, triangles[t].m_uvIndex[corner] + 1u);
            }
    }
    return extent;
}

// Reads count vertices; the caller has already checked that the array holds that many.
bool NormalsValid(const Vertex* vertices, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (vertices[i].m_normalIndex >= kNormalCount)
            return false;
    return true;
}

// Whether a word resolves into the block rather than into streamed data.
bool InBlock(uint32_t word, uint32_t keyFrameDataOffset)
{
    // A word without the flag is a plain block offset, and a flagged word below the key-frame data
    // offset is still resident. Without streaming, that offset is the block size, so every flagged
    // word inside the block counts as in it.
    return (word & kStreamed) == 0 || (word & ~kStreamed) < keyFrameDataOffset;
}

// The check of a freshly loaded block: every table, array and triangle range against the bytes
// held, every key list entry against the key-frame table, every resident normal index against
// the normal table. Each step relies on the steps before it.
class BlockCheck {
public:
    BlockCheck(const ModelFile& file, uint32_t blockSize, uint64_t fileSize)
        : m_file(file), m_header(*file.GetHeader()), m_blockSize(blockSize), m_fileSize(fileSize)
    {
    }

    const char* Run()
    {
        // The material table's range is recorded here and then wiped by the assign below, which
        // restarts m_read with the header alone. MaterialsApart later compares that table against
        // the header and every range recorded after it.
        if (!Table(m_header.m_pMaterials, m_header.m_materialCount))
            return "material table";
        // Owners change material records in place, so nothing else may lie where they do.
        m_read.assign(1, {0, ModelFile::kHeaderSize});
        if (!Table(m_header.m_pMeshes, m_header.m_meshCount))
            return "mesh table";
        if (!Table(m_header.m_pSequences, m_header.m_sequenceCount))
            return "sequence table";
        if (!Table(m_header.m_pKeyFrames, m_header.m_keyFrameCount))
            return "key-frame table";
        if (const char* failure = Materials())
            return failure;
        // Meshes fills m_extents, which KeyFrames indexes by mesh number, so this order must hold.
        if (const char* failure = Meshes())
            return failure;
        if (const char* failure = KeyFrames())
            return failure;
        if (const char* failure = Sequences())
            return failure;
        return MaterialsApart() ? nullptr : "material table overlaps";
    }

private:
    // count records of T at offset, wholly in the block and aligned for reading in place.
    template <typename T>
    bool Held(uint64_t offset, uint64_t count)
    {
        // An empty range claims nothing, and its offset is not looked at.
        if (count == 0)
            return true;
        // Computed in 64 bits, so a 32-bit offset plus the array's bytes cannot wrap past the
        // block check.
        const uint64_t end = offset + count * sizeof(T);
        // Offset 0 is refused because it is the header itself. Each accepted range is recorded for
        // the overlap test.
        if (offset == 0 || offset % alignof(T) != 0 || end > m_blockSize)
            return false;
        m_read.emplace_back(offset, end);
        return true;
    }

    // Tables are never streamed.
    template <typename T>
    bool Table(ArrayWord<T> word, uint64_t count)
    {
        // A flagged table word fails even when its stripped offset would be in range.
        return count == 0 || ((word.m_word & kStreamed) == 0 && Held<T>(word.m_word, count));
    }

    // A key-frame array lies in the block or, beyond the resident part, in its own key frame's
    // streamed data, so that it is there whenever that key frame is.
    template <typename T>
    bool Array(ArrayWord<T> word, uint64_t count, const KeyFrame& owner)
    {
        // The flag is stripped before either branch, so a flagged resident word is checked at its
        // plain offset.
        const uint32_t offset = word.m_word & ~kStreamed;
        if (count == 0)
            return true;
        if (InBlock(word.m_word, m_file.m_keyFrameDataOffset))
            return Held<T>(offset, count);
        // Example: owner data at 4096 with 512 bytes; an array at 4096 + 256 holding 64 four-byte
        // records ends exactly at 512 and passes.
        return m_file.IsStreamed(&owner) && offset % alignof(T) == 0 && offset >= owner.m_dataOffset &&
               offset - owner.m_dataOffset + count * sizeof(T) <= owner.m_dataSize;
    }

    const char* Materials() const
    {
        for (uint32_t i = 0; i < m_header.m_materialCount; ++i) {
            const Material* material = m_file.GetMaterial(i);
            if (!material->HasTerminatedTextureName())
                return "texture name";
        }
        return nullptr;
    }

    const char* Meshes()
    {
        for (uint32_t m = 0; m < m_header.m_meshCount; ++m) {
            const ModelMesh& mesh = *m_file.GetMesh(m);
            if (!Table(mesh.m_pSubMeshes, mesh.m_subMeshCount))
                return "sub-mesh table";
            for (uint32_t s = 0; s < mesh.m_subMeshCount; ++s) {
                const ModelSubMesh& subMesh = *m_file.GetSubMesh(&mesh, s);
                if (!Table(subMesh.m_pTriangles, subMesh.m_triangleCount))
                    return "triangle range";
                if (subMesh.m_materialIndex >= m_header.m_materialCount)
                    return "material index";
            }
            // Measured only after all of this mesh's sub-mesh and triangle tables have passed,
            // because MeasureMesh reads through them.
            m_extents.push_back(MeasureMesh(m_file, mesh));
        }
        return nullptr;
    }

    const char* KeyFrames()
    {
        std::vector<std::pair<uint32_t, uint32_t>> streamed;
        for (uint32_t k = 0; k < m_header.m_keyFrameCount; ++k) {
            const KeyFrame& keyFrame = *m_file.GetKeyFrame(k);
            if (m_file.IsStreamed(&keyFrame)) {
                if (!StreamedDataHeld(keyFrame))
                    return "key-frame data";
                // Recorded for Disjoint; only streamed key frames take part.
                streamed.emplace_back(keyFrame.m_dataOffset, keyFrame.m_dataSize);
            }
            if (!Table(keyFrame.m_pMeshes, m_header.m_meshCount))
                return "key-frame mesh table";
            // The word of an empty table is not looked at, so it is never resolved.
            if (m_header.m_meshCount == 0)
                continue;
            const ArrayWord<MeshRenderData>* meshes = m_file.FixupPointer(keyFrame.m_pMeshes);
            for (uint32_t m = 0; m < m_header.m_meshCount; ++m) {
                // A zero word means this key frame has no render data for this mesh.
                if (meshes[m].m_word == 0)
                    continue;
                // The render data record itself must be resident, even when its arrays stream.
                if (!Table(meshes[m], 1))
                    return "mesh render data";
                if (const char* failure = MeshArrays(*m_file.FixupPointer(meshes[m]), m_extents[m], keyFrame))
                    return failure;
            }
        }
        return Disjoint(streamed) ? nullptr : "overlapping key-frame data";
    }

    const char* MeshArrays(const MeshRenderData& data, const MeshExtent& extent, const KeyFrame& owner)
    {
        // With an extent of 0, Array passes without looking at the word.
        if (!Array(data.m_pVertices, extent.vertices, owner))
            return "vertex array";
        // A key frame without colours or UVs (0) serves materials that read neither; a draw that
        // reads them refuses it.
        if (data.m_pColors.m_word != 0 && !Array(data.m_pColors, extent.vertices, owner))
            return "colour array";
        if (data.m_pUVs.m_word != 0 && !Array(data.m_pUVs, extent.uvs, owner))
            return "UV array";
        // Streamed vertices are checked as they are read.
        if (extent.vertices != 0 && InBlock(data.m_pVertices.m_word, m_file.m_keyFrameDataOffset) &&
            !NormalsValid(m_file.FixupPointer(data.m_pVertices), extent.vertices))
            return "normal index";
        return nullptr;
    }

    bool StreamedDataHeld(const KeyFrame& keyFrame) const
    {
        // The data must start past the header, be four-byte aligned, be no larger than one stream
        // buffer and end inside the file. The end is summed in 64 bits.
        return keyFrame.m_dataOffset >= ModelFile::kHeaderSize && keyFrame.m_dataOffset % 4 == 0 &&
               keyFrame.m_dataSize <= m_header.m_streamBufferSize &&
               uint64_t(keyFrame.m_dataOffset) + keyFrame.m_dataSize <= m_fileSize;
    }

    // Streamed data ranges are equal or apart, so the first buffer holding an offset holds the
    // whole array there.
    static bool Disjoint(std::vector<std::pair<uint32_t, uint32_t>>& ranges)
    {
        // Example: (100,50), (100,50), (150,20) passes, because the first two are equal and the
        // third starts where they end; (100,50), (140,20) fails.
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i)
            if (ranges[i] != ranges[i - 1] && uint64_t(ranges[i - 1].first) + ranges[i - 1].second > ranges[i].first)
                return false;
        return true;
    }

    const char* Sequences()
    {
        for (uint32_t s = 0; s < m_header.m_sequenceCount; ++s) {
            const Sequence& sequence = *m_file.GetSequence(s);
            // Instances read key 0 and divide by the frames per key.
            if (sequence.m_keyCount == 0 || sequence.m_framesPerKey == 0)
                return "sequence timing";
            if (!Table(sequence.m_pKeys, sequence.m_keyCount))
                return "key list";
            const ArrayWord<KeyFrame>* keys = m_file.FixupPointer(sequence.m_pKeys);
            for (uint32_t k = 0; k < sequence.m_keyCount; ++k)
                if (!IsKeyFrameRecord(keys[k].m_word))
                    return "key list entry";
        }
        return nullptr;
    }

    bool MaterialsApart() const
    {
        const uint64_t start = m_header.m_pMaterials.m_word;
        const uint64_t end = start + uint64_t(m_header.m_materialCount) * sizeof(Material);
        // An empty material table spans nothing and overlaps no range, whatever its word holds.
        for (const auto& range : m_read)
            if (start < end && range.first < end && start < range.second)
                return false;
        return true;
    }

    bool IsKeyFrameRecord(uint32_t word) const
    {
        const uint32_t table = m_header.m_pKeyFrames.m_word;
        // The word must point exactly at the start of a record: with the table at T, T + 2 ×
        // sizeof(KeyFrame) is record 2, while a word between records or past the count fails.
        return word >= table && (word - table) % sizeof(KeyFrame) == 0 &&
               (word - table) / sizeof(KeyFrame) < m_header.m_keyFrameCount;
    }

    const ModelFile&        m_file;
    const ModelFileHeader&  m_header;
    uint32_t                m_blockSize;
    uint64_t                m_fileSize;
    std::vector<MeshExtent> m_extents;  // per mesh
    // Every byte range of the block read in place, besides the material table.
    std::vector<std::pair<uint64_t, uint64_t>> m_read;
};

}  // namespace

// The requested buffer count stays in m_numFileFrames until Read decides whether the model
// streams.
ModelFile::ModelFile(const std::string& name, uint32_t streamBufferCount) : m_numFileFrames(streamBufferCount)
{
    Load(name);
}

ModelFile::~ModelFile() { Unload(); }

void ModelFile::Load(const std::string& name)
{
    // Unload leaves the name and hash in place, so a missing or damaged model still keeps them.
    m_name = name;
    m_nameHash = HashString(name.c_str());
    m_pFile = FileSystem::FileOpen(name, "rb");
    // A missing file is the empty model, without a word.
    if (m_pFile == nullptr)
        return;
    const char* failure = nullptr;
    if (!Read(failure)) {
        AutomationPrintf("Model file damaged (%s): %s", failure, name.c_str());
        Unload();
    }
}

bool ModelFile::Read(const char*& failure)
{
    // This default message also covers a failed allocation or a short read further down.
    failure = "cannot be read";
    if (FileSystem::FileSeek(m_pFile, 0, SEEK_END) != 0)
        return false;
    const long fileSize = FileSystem::FileTell(m_pFile);
    FileSystem::FileRewind(m_pFile);
    ModelFileHeader header;
    if (fileSize < long(kHeaderSize) || FileSystem::FileRead(&header, 1, kHeaderSize, m_pFile) != kHeaderSize) {
        failure = "shorter than a header";
        return false;
    }
    // Kept for the range checks of streamed key frames and the pool's buffer size check.
    m_fileSize = uint64_t(fileSize);

    // A model streams only when it has more key frames than buffers.
    if (m_numFileFrames >= header.m_keyFrameCount)
        m_numFileFrames = 0;
    // Example: 4 buffers and 10 key frames with a resident size of 1000 give a block of the header
    // plus 1000 bytes; 12 buffers give the whole file.
    const uint64_t blockSize = m_numFileFrames == 0 ? m_fileSize : kHeaderSize + uint64_t(header.m_residentSize);
    // The block must fit inside the file and also in the 32-bit m_staticSize.
    if (blockSize > m_fileSize || blockSize > UINT32_MAX) {
        failure = "shorter than its header says";
        return false;
    }
    m_pStaticData = new (std::nothrow) uint8_t[blockSize];
    if (m_pStaticData == nullptr)
        return false;
    m_staticSize = uint32_t(blockSize);
    // The header is read again as the start of the block.
    FileSystem::FileRewind(m_pFile);
    if (FileSystem::FileRead(m_pStaticData, 1, m_staticSize, m_pFile) != m_staticSize)
        return false;

    // Without streaming, every offset in the file is resident, so the whole block lies below the
    // key-frame data offset.
    m_keyFrameDataOffset = m_numFileFrames == 0 ? m_staticSize : GetHeader()->m_keyFrameDataOffset;
    if (m_keyFrameDataOffset > m_staticSize) {
        failure = "resident part";
        return false;
    }
    // The buffers exist before anything is resolved, so FixupPointer always has its frames.
    if (m_numFileFrames != 0 && !AllocatePool()) {
        failure = "streaming buffers";
        return false;
    }
    failure = FixupStatic();
    return failure == nullptr;
}

const char* ModelFile::FixupStatic() const { return BlockCheck(*this, m_staticSize, m_fileSize).Run(); }

bool ModelFile::AllocatePool()
{
    const uint32_t bufferSize = GetHeader()->m_streamBufferSize;
    // Buffers start at multiples of the records' alignment, so arrays in them are aligned too.
    const uint64_t stride = (uint64_t(bufferSize) + alignof(FileFrame) - 1) / alignof(FileFrame) * alignof(FileFrame);
    // One allocation holds all the buffers first, followed by the FileFrame records.
    const uint64_t bytes = m_numFileFrames * (stride + sizeof(FileFrame));
    if (bufferSize > m_fileSize || bytes > kMaxPoolBytes)
        return false;
    m_pPool = new (std::nothrow) uint8_t[bytes];
    if (m_pPool == nullptr)
        return false;
    m_pFileFrames = reinterpret_cast<FileFrame*>(m_pPool + m_numFileFrames * stride);
    for (uint32_t i = 0; i < m_numFileFrames; ++i)
        new (&m_pFileFrames[i]) FileFrame{0, 0, m_pPool + i * stride, 0};
    return true;
}

void ModelFile::Unload()
{
    // Each pointer is reset after it is deleted, so a second call frees nothing twice. The name,
    // hash and file size are kept.
    delete[] m_pStaticData;
    m_pStaticData = nullptr;
    m_staticSize = 0;
    delete[] m_pPool;
    m_pPool = nullptr;
    m_pFileFrames = nullptr;
    m_numFileFrames = 0;
    m_keyFrameDataOffset = 0;
    if (m_pFile != nullptr)
        FileSystem::FileClose(m_pFile);
    m_pFile = nullptr;
}

ModelFile* ModelFile::AddRef()
{
    ++m_refCount;
    return this;
}

bool ModelFile::Release()
{
    // Returns whether references remain: false when the count reaches zero, and also when it was
    // already zero, in which case it stays unchanged.
    if (m_refCount <= 0)
        return false;
    --m_refCount;
    return m_refCount != 0;
}

const ModelFileHeader* ModelFile::GetHeader() const
{
    return reinterpret_cast<const ModelFileHeader*>(m_pStaticData);
}

// An empty model reports zero of everything, so the getters below return null without touching the
// header.
uint32_t ModelFile::GetMaterialCount() const { return IsEmpty() ? 0 : GetHeader()->m_materialCount; }

Material* ModelFile::GetMaterial(uint32_t index) const
{
    return index < GetMaterialCount() ? FixupPointer(GetHeader()->m_pMaterials) + index : nullptr;
}

uint32_t ModelFile::GetMeshCount() const { return IsEmpty() ? 0 : GetHeader()->m_meshCount; }

const ModelMesh* ModelFile::GetMesh(uint32_t index) const
{
    return index < GetMeshCount() ? FixupPointer(GetHeader()->m_pMeshes) + index : nullptr;
}

const ModelSubMesh* ModelFile::GetSubMesh(const ModelMesh* mesh, uint32_t index) const
{
    // Returns null for a null mesh, so a null result from GetMesh can be passed straight in.
    return mesh != nullptr && index < mesh->m_subMeshCount ? FixupPointer(mesh->m_pSubMeshes) + index : nullptr;
}

uint32_t ModelFile::GetSequenceCount() const { return IsEmpty() ? 0 : GetHeader()->m_sequenceCount; }

const Sequence* ModelFile::GetSequence(uint32_t index) const
{
    return index < GetSequenceCount() ? FixupPointer(GetHeader()->m_pSequences) + index : nullptr;
}

const Sequence* ModelFile::FindSequence(uint32_t nameHash) const
{
    // The first sequence with a matching hash wins.
    for (uint32_t i = 0; i < GetSequenceCount(); ++i)
        if (GetSequence(i)->m_nameHash == nameHash)
            return GetSequence(i);
    return nullptr;
}

const KeyFrame* ModelFile::GetKey(const Sequence* sequence, uint32_t keyIndex) const
{
    if (sequence == nullptr || keyIndex >= sequence->m_keyCount)
        return nullptr;
    // Works in two steps: the key-list entry, then the key-frame record it names, which Sequences
    // has checked to be one of the table's.
    return FixupPointer(FixupPointer(sequence->m_pKeys)[keyIndex]);
}

uint32_t ModelFile::GetKeyFrameCount() const { return IsEmpty() ? 0 : GetHeader()->m_keyFrameCount; }

const KeyFrame* ModelFile::GetKeyFrame(uint32_t index) const
{
    return index < GetKeyFrameCount() ? FixupPointer(GetHeader()->m_pKeyFrames) + index : nullptr;
}

const MeshRenderData* ModelFile::GetMeshRenderData(const KeyFrame* keyFrame, uint32_t mesh) const
{
    if (keyFrame == nullptr || mesh >= GetMeshCount())
        return nullptr;
    return FixupPointer(FixupPointer(keyFrame->m_pMeshes)[mesh]);
}

bool ModelFile::IsStreamed(const KeyFrame* keyFrame) const
{
    // A key frame without a data size, or any key frame of a model without buffers, is resident.
    return m_numFileFrames != 0 && keyFrame != nullptr && keyFrame->m_dataSize != 0;
}

bool ModelFile::FindFrame(uint32_t key, FileFrame*& frame)
{
    frame = nullptr;
    for (uint32_t i = 0; i < m_numFileFrames; ++i) {
        FileFrame& candidate = m_pFileFrames[i];
        // A key of 0 never matches, because offset 0 marks a buffer that holds nothing.
        if (key != 0 && candidate.m_fileOffset == key) {
            frame = &candidate;
            return true;
        }
        // Without a match, frame ends as the last unreferenced buffer seen, or null when every
        // buffer is in use. Such a buffer keeps its old data until it is reused.
        if (candidate.m_refCount == 0)
            frame = &candidate;
    }
    return false;
}

bool ModelFile::LoadKeyFrame(const KeyFrame* keyFrame)
{
    if (keyFrame == nullptr || IsEmpty())
        return false;
    // A resident key frame needs no buffer and takes no reference.
    if (!IsStreamed(keyFrame))
        return true;
    FileFrame* frame = nullptr;
    if (FindFrame(keyFrame->m_dataOffset, frame)) {
        // Key frames may share one data range and still place their arrays in it differently:
        // each is checked, not only the one that read the data.
        if (!StreamedNormalsValid(keyFrame)) {
            ReportBadNormals(keyFrame);
            return false;
        }
        ++frame->m_refCount;
        return true;
    }
    // Every buffer is referenced, so this key frame cannot be loaded now.
    if (frame == nullptr)
        return false;

    // The buffer holds nothing until the new data is read and checked.
    frame->m_fileOffset = 0;
    frame->m_size = 0;
    const unsigned size = keyFrame->m_dataSize;
    if (FileSystem::FileSeek(m_pFile, long(keyFrame->m_dataOffset), SEEK_SET) != 0 ||
        FileSystem::FileRead(frame->m_pData, 1, size, m_pFile) != size) {
        AutomationPrintf("Model file key-frame data at %u cannot be read: %s", keyFrame->m_dataOffset, m_name.c_str());
        return false;
    }
    // The buffer is marked as holding this range before the normal check, which reads the arrays
    // through FixupPointer.
    frame->m_fileOffset = keyFrame->m_dataOffset;
    frame->m_size = size;
    if (!StreamedNormalsValid(keyFrame)) {
        ReportBadNormals(keyFrame);
        // The buffer was chosen with no references, so emptying it leaves it free for the next
        // load.
        frame->m_fileOffset = 0;
        frame->m_size = 0;
        return false;
    }
    frame->m_refCount = 1;
    return true;
}

bool ModelFile::StreamedNormalsValid(const KeyFrame* keyFrame) const
{
    for (uint32_t m = 0; m < GetMeshCount(); ++m) {
        const MeshRenderData* data = GetMeshRenderData(keyFrame, m);
        // Only vertex arrays outside the block are checked here; resident ones were checked when
        // the file was loaded.
        if (data == nullptr || InBlock(data->m_pVertices.m_word, m_keyFrameDataOffset))
            continue;
        // Extents are measured again on every check by reading the mesh's triangles.
        const MeshExtent extent = MeasureMesh(*this, *GetMesh(m));
        if (extent.vertices != 0 && !NormalsValid(FixupPointer(data->m_pVertices), extent.vertices))
            return false;
    }
    return true;
}

void ModelFile::ReportBadNormals(const KeyFrame* keyFrame) const
{
    AutomationPrintf("Model file key-frame data at %u has a normal index beyond the table: %s",
                     keyFrame->m_dataOffset, m_name.c_str());
}

void ModelFile::ReleaseKeyFrame(const KeyFrame* keyFrame)
{
    FileFrame* frame = nullptr;
    // Resident key frames and data that is no longer held are ignored, and the count never goes
    // below zero.
    if (IsStreamed(keyFrame) && FindFrame(keyFrame->m_dataOffset, frame) && frame->m_refCount != 0)
        --frame->m_refCount;
}

Matrix4 CreateCompressedToObject(const MeshRenderData* data)
{
    Matrix4 translation;
    Matrix4 scale;
    translation.CreateTranslation(data->m_translation);
    scale.CreateScale(data->m_scale);
    // Translation × scale applies the scale first, as Decode does: a byte of 10 with scale 0.5 and
    // translation 3 maps to 8.
    return translation * scale;
}

}  // namespace dv
