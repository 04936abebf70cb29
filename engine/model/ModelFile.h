#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/model/Matrix4.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace dv {

// The records of a ".mmd" model file. They are used where they lie in the loaded bytes, so their
// sizes and offsets are the file format: little-endian words, each at a multiple of its size
// (the loader checks that). Every offset counts from the file's first byte; 0 means none.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "model records are read in place");

// A word of the file that locates an array of T: a file offset, or with bit 31 set the offset of
// an array that may lie in a streamed key frame's data. Offsets stay offsets in memory; only
// ModelFile::FixupPointer turns one into an address, at each use.
template <typename T>
struct ArrayWord {
    static constexpr uint32_t kStreamed = 0x80000000u;

    uint32_t m_word;

    // Render functions compare the words as stored, before resolving them.
    bool operator==(ArrayWord o) const { return m_word == o.m_word; }
    bool operator!=(ArrayWord o) const { return m_word != o.m_word; }
};

// One quantised vertex: position bytes (whole numbers times the key frame's scale, plus its
// translation) and an index into g_NormalTable.
struct Vertex {
    uint8_t m_position[3];
    uint8_t m_normalIndex;
};

// One vertex colour, in the order the GL colour array reads it.
struct VertexColor {
    uint8_t r, g, b, a;
};

// Corners are drawn in order; vertex numbers index the key frame's vertex and colour arrays,
// UV numbers its UV array.
struct Triangle {
    uint16_t m_vertexIndex[3];
    uint16_t m_uvIndex[3];
};

struct Material {
    uint32_t m_id;        // the renderer groups everything drawn with one id
    uint32_t m_nameHash;  // djb2 of the material's name
    uint8_t  m_unread8[32];
    Real     m_ambient[4];  // RGBA
    Real     m_diffuse[4];  // also the current GL colour
    Real     m_emission[4];
    Real     m_specular[4];
    uint8_t  m_unread104[4];
    char     m_textureName[32];  // NUL-terminated (checked at load); empty: no texture
    Real     m_textureOffsetU;
    Real     m_textureOffsetV;
    Real     m_textureRotation;  // degrees
    Real     m_textureScaleU;
    Real     m_textureScaleV;
    uint8_t  m_unread160[2];
    uint8_t  m_repeatU;  // 0 clamps to the edge
    uint8_t  m_repeatV;
    uint8_t  m_decal;
    uint8_t  m_lit;
    uint8_t  m_vertexColors;
    uint8_t  m_alphaTest;
    uint8_t  m_transparent;
    uint8_t  m_unread169[3];

    // The load check of model and world files: a name filling its field unterminated is refused.
    bool HasTerminatedTextureName() const
    {
        return std::memchr(m_textureName, '\0', sizeof(m_textureName)) != nullptr;
    }
};

// The part of a mesh drawn with one material.
struct ModelSubMesh {
    uint32_t            m_triangleCount;
    ArrayWord<Triangle> m_pTriangles;
    uint32_t            m_materialIndex;
};

struct ModelMesh {
    uint8_t                 m_unread0[44];
    uint32_t                m_subMeshCount;
    ArrayWord<ModelSubMesh> m_pSubMeshes;
};

// One mesh in one key frame. Its three arrays are as long as the mesh's triangles need.
struct MeshRenderData {
    Vector3                m_scale;
    Vector3                m_translation;
    Vector3                m_boundsMin;  // object space
    Vector3                m_boundsMax;
    ArrayWord<Vertex>      m_pVertices;
    ArrayWord<VertexColor> m_pColors;  // 0: none; key frames with equal colours may share one array
    ArrayWord<Vector2>     m_pUVs;     // 0: none
};

struct KeyFrame {
    uint32_t                             m_dataSize;    // of its streamed data; 0: nothing streams
    uint32_t                             m_dataOffset;  // where that data lies in the file
    ArrayWord<ArrayWord<MeshRenderData>> m_pMeshes;     // a word per mesh, 0 where it has none
    uint32_t                             m_unread12;
};

struct Sequence {
    uint32_t                       m_nameHash;
    uint8_t                        m_unread4[32];
    Real                           m_framesPerSecond;
    uint32_t                       m_unread40;
    uint32_t                       m_framesPerKey;  // animation frames one key lasts, at least 1
    uint32_t                       m_keyCount;      // at least 1
    ArrayWord<ArrayWord<KeyFrame>> m_pKeys;         // each a record of the key-frame table
    uint8_t                        m_loop;
    uint8_t                        m_unread57[3];
};

struct ModelFileHeader {
    uint8_t              m_unread0[12];
    uint32_t             m_materialCount;
    ArrayWord<Material>  m_pMaterials;
    uint32_t             m_unread20;
    uint32_t             m_meshCount;
    ArrayWord<ModelMesh> m_pMeshes;
    uint32_t             m_sequenceCount;
    ArrayWord<Sequence>  m_pSequences;
    uint32_t             m_keyFrameCount;
    ArrayWord<KeyFrame>  m_pKeyFrames;
    uint32_t             m_streamBufferSize;  // the largest streamed key frame's data
    uint8_t              m_unread52[16];
    uint32_t             m_residentSize;  // bytes after the header kept when the model streams
    uint32_t             m_unread72;
    uint32_t             m_unread76;
    uint32_t             m_keyFrameDataOffset;  // offsets below it lie in the resident part
};

static_assert(sizeof(Vertex) == 4 && sizeof(VertexColor) == 4 && sizeof(Triangle) == 12, "");
static_assert(sizeof(Material) == 172 && offsetof(Material, m_ambient) == 40 &&
                  offsetof(Material, m_textureName) == 108 && offsetof(Material, m_repeatU) == 162,
              "material record");
static_assert(sizeof(ModelSubMesh) == 12 && sizeof(ModelMesh) == 52, "mesh records");
static_assert(sizeof(MeshRenderData) == 60 && offsetof(MeshRenderData, m_pVertices) == 48, "");
static_assert(sizeof(KeyFrame) == 16, "key-frame record");
static_assert(sizeof(Sequence) == 60 && offsetof(Sequence, m_framesPerSecond) == 36 &&
                  offsetof(Sequence, m_pKeys) == 52 && offsetof(Sequence, m_loop) == 56,
              "sequence record");
static_assert(sizeof(ModelFileHeader) == 84 && offsetof(ModelFileHeader, m_streamBufferSize) == 48 &&
                  offsetof(ModelFileHeader, m_residentSize) == 68 &&
                  offsetof(ModelFileHeader, m_keyFrameDataOffset) == 80,
              "model file header");

// One streaming buffer and the key-frame data it holds. A buffer without holders keeps its
// data until it is chosen for other data.
struct FileFrame {
    uint32_t m_fileOffset;  // of the data held; 0: none
    uint32_t m_size;        // bytes held
    uint8_t* m_pData;       // the buffer, fixed for the model's life
    uint32_t m_refCount;    // holders; 0: free
};

// One animated model file, read into one block and used in place. Loaded whole, or, when its
// owner asks for fewer streaming buffers than it has key frames, with only the header and the
// resident part held and key-frame data read on demand into the buffers. Every table, array and
// triangle range is checked against the bytes held and every normal index against the table; a
// file that fails loads as the empty model (no tables, no sequences) with one debug line.
class ModelFile {
public:
    static constexpr uint32_t kHeaderSize = 84;

    ModelFile(const std::string& name, uint32_t streamBufferCount);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    // Loading: the constructor loads; Unload leaves the empty model.
    void Unload();
    bool IsEmpty() const { return m_pStaticData == nullptr; }
    const std::string& GetName() const { return m_name; }
    uint32_t GetNameHash() const { return m_nameHash; }

    // Sharing: the count only counts users; the model manager decides when to delete.
    ModelFile* AddRef();
    // True while references remain; releasing without a reference changes nothing.
    bool Release();
    int32_t GetRefCount() const { return m_refCount; }
    // Expires when the file is deleted: holders that may outlive it (ModelManager::UnLoad deletes
    // a file whatever its references) ask before they touch it.
    std::weak_ptr<const void> GetLifeToken() const { return m_lifeToken; }

    // Tables, as checked at load. Indices beyond a table give null; the empty model has none.
    const ModelFileHeader* GetHeader() const;
    uint32_t GetMaterialCount() const;
    // Owners may change a material record in place (colour, flags).
    Material* GetMaterial(uint32_t index) const;
    uint32_t GetMeshCount() const;
    const ModelMesh* GetMesh(uint32_t index) const;
    const ModelSubMesh* GetSubMesh(const ModelMesh* mesh, uint32_t index) const;
    uint32_t GetSequenceCount() const;
    const Sequence* GetSequence(uint32_t index) const;
    // The first sequence with that name hash, or null.
    const Sequence* FindSequence(uint32_t nameHash) const;
    const KeyFrame* GetKey(const Sequence* sequence, uint32_t keyIndex) const;
    uint32_t GetKeyFrameCount() const;
    const KeyFrame* GetKeyFrame(uint32_t index) const;
    // The mesh's data in the key frame, or null where it has none.
    const MeshRenderData* GetMeshRenderData(const KeyFrame* keyFrame, uint32_t mesh) const;

    // The address of an array word: an unmarked word is an offset into the block (0 stays null);
    // a marked one lies in the block below m_keyFrameDataOffset, else in the first streaming
    // buffer holding it, else it is not available: the all-ones address. The word itself never
    // changes, so streamed data is found again at every use.
    template <typename T>
    T* FixupPointer(ArrayWord<T> reference) const;

    // Streaming
    // Whether the key frame's data is read into a buffer rather than held in the block.
    bool IsStreamed(const KeyFrame* keyFrame) const;
    // True with the buffer holding the data at file offset key; otherwise false with the free
    // buffer nearest the end of the pool, or null when none is free (or there is no pool).
    bool FindFrame(uint32_t key, FileFrame*& frame);
    // Counts one more holder of a streamed key frame's data, reading it when no buffer holds it.
    // True when the key frame's data is available: always for a model loaded whole; false when
    // no buffer is free or the data cannot be read or holds a normal index beyond the table.
    bool LoadKeyFrame(const KeyFrame* keyFrame);
    // Counts one holder less of a streamed key frame's data.
    void ReleaseKeyFrame(const KeyFrame* keyFrame);

    // Read by the render functions, through FixupPointer.
    uint8_t*   m_pStaticData = nullptr;     // the file from its first byte, as held
    uint32_t   m_numFileFrames = 0;         // streaming buffers; 0: the whole file is held
    FileFrame* m_pFileFrames = nullptr;
    // Offsets below it lie in the block: the header's resident bound when streaming, the file's
    // size when the whole file is held.
    uint32_t   m_keyFrameDataOffset = 0;

private:
    void Load(const std::string& name);
    // False with what failed.
    bool Read(const char*& failure);
    // Offsets stay offsets: what the in-place relocation would visit is checked against the
    // bytes held instead. Null when the file holds together, else what failed.
    const char* FixupStatic() const;
    bool AllocatePool();
    bool StreamedNormalsValid(const KeyFrame* keyFrame) const;
    void ReportBadNormals(const KeyFrame* keyFrame) const;

    std::string m_name;
    uint32_t    m_nameHash = 0;
    int32_t     m_refCount = 0;
    FILE*       m_pFile = nullptr;  // open from Load to Unload
    uint32_t    m_staticSize = 0;   // bytes of the block
    uint64_t    m_fileSize = 0;
    uint8_t*    m_pPool = nullptr;  // the buffers, then the frame records
    std::shared_ptr<const void> m_lifeToken = std::make_shared<char>();
};

// Maps a vertex's quantised bytes to object space: translation(offset) x scale(scale).
Matrix4 CreateCompressedToObject(const MeshRenderData* data);

template <typename T>
T* ModelFile::FixupPointer(ArrayWord<T> reference) const
{
    const uint32_t word = reference.m_word;
    if (word == 0 || m_pStaticData == nullptr)
        return nullptr;
    if ((word & ArrayWord<T>::kStreamed) == 0)
        return reinterpret_cast<T*>(m_pStaticData + word);
    const uint32_t offset = word & ~ArrayWord<T>::kStreamed;
    if (offset < m_keyFrameDataOffset)
        return reinterpret_cast<T*>(m_pStaticData + offset);
    for (uint32_t i = 0; i < m_numFileFrames; ++i) {
        const FileFrame& frame = m_pFileFrames[i];
        // frame offset <= offset < frame offset + size, without the sum's wrap
        if (offset - frame.m_fileOffset < frame.m_size)
            return reinterpret_cast<T*>(frame.m_pData + (offset - frame.m_fileOffset));
    }
    return reinterpret_cast<T*>(~uintptr_t(0));
}

// Whether a resolved array word names bytes held: not null (no array), nor the all-ones address
// of streamed data that no buffer holds now.
template <typename T>
bool IsAvailable(const T* array)
{
    return array != nullptr && reinterpret_cast<uintptr_t>(array) != ~uintptr_t(0);
}

}  // namespace dv
