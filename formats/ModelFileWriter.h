#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/model/ModelFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {


// One mesh in one key frame, as stored: quantised vertices with their position scale and
// translation, and as many colours as vertices.
struct MeshFrame {
    dv::Vector3                  scale = dv::Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne);
    dv::Vector3                  translation;
    dv::Vector3                  boundsMin;
    dv::Vector3                  boundsMax;
    std::vector<dv::Vertex>      vertices;
    std::vector<dv::VertexColor> colors;
    std::vector<dv::Vector2>     uvs;
};

// The bytes of a ".mmd" file with where the writer put things, so that a test can damage one
// field before writing them.
struct ModelFileBytes {
    // Header fields
    static constexpr uint32_t kMaterialCount = 12;
    static constexpr uint32_t kMaterialTable = 16;
    static constexpr uint32_t kMeshCount = 24;
    static constexpr uint32_t kMeshTable = 28;
    static constexpr uint32_t kSequenceCount = 32;
    static constexpr uint32_t kSequenceTable = 36;
    static constexpr uint32_t kKeyFrameCount = 40;
    static constexpr uint32_t kKeyFrameTable = 44;
    static constexpr uint32_t kStreamBufferSize = 48;
    static constexpr uint32_t kResidentSize = 68;
    static constexpr uint32_t kResidentBound = 80;
    // Fields counted from their record
    static constexpr uint32_t kMaterialTextureName = 108;
    static constexpr uint32_t kSubMeshTriangles = 4;
    static constexpr uint32_t kSubMeshMaterial = 8;
    static constexpr uint32_t kSequenceFramesPerKey = 44;
    static constexpr uint32_t kSequenceKeyCount = 48;
    static constexpr uint32_t kKeyFrameDataSize = 0;
    static constexpr uint32_t kKeyFrameDataOffset = 4;
    static constexpr uint32_t kKeyFrameMeshTable = 8;
    static constexpr uint32_t kMeshDataVertices = 48;
    static constexpr uint32_t kMeshDataColors = 52;
    static constexpr uint32_t kMeshDataUVs = 56;

    struct Arrays {
        uint32_t vertices = 0;  // file offsets, unmarked
        uint32_t colors = 0;
        uint32_t uvs = 0;
    };

    std::string bytes;
    uint32_t    materialTable = 0;
    uint32_t    meshTable = 0;
    uint32_t    sequenceTable = 0;
    uint32_t    keyFrameTable = 0;
    uint32_t    residentEnd = 0;                        // where streamed key-frame data begins
    std::vector<uint32_t>              subMeshTables;   // per mesh
    std::vector<std::vector<uint32_t>> triangles;       // per mesh, per sub-mesh
    std::vector<uint32_t>              keyLists;        // per sequence
    std::vector<uint32_t>              keyFrameMeshTables;  // per key frame
    std::vector<std::vector<uint32_t>> meshData;        // per key frame, per mesh; 0: none
    std::vector<std::vector<Arrays>>   arrays;          // per key frame, per mesh

    uint32_t MaterialRecord(uint32_t i) const { return materialTable + 172 * i; }
    uint32_t MeshRecord(uint32_t i) const { return meshTable + 52 * i; }
    uint32_t SubMeshRecord(uint32_t mesh, uint32_t i) const { return subMeshTables[mesh] + 12 * i; }
    uint32_t SequenceRecord(uint32_t i) const { return sequenceTable + 60 * i; }
    uint32_t KeyFrameRecord(uint32_t i) const { return keyFrameTable + 16 * i; }

    // Little-endian reads and writes at a byte offset.
    uint32_t Get32(uint32_t at) const;
    void Put32(uint32_t at, uint32_t value);
    void Put16(uint32_t at, uint16_t value);
    void Put8(uint32_t at, uint8_t value);

    // Makes a key frame read another's data: its data offset and size, and for each mesh both
    // have data for, its array words, become the other's. Streamed, the two share one buffer.
    void ShareKeyFrameData(uint32_t keyFrame, uint32_t with);

    std::string Write(const std::string& folder, const std::string& name) const;
};

// A ".mmd" model file stated in a few lines:
//   ModelFileWriter().Material("Skin", 7).Texture("skin")
//       .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}})
//       .KeyFrame().MeshData(0, frame).Sequence("Idle", {0}, 10.0, 1, true).Write(folder, "a.mmd")
// Tables come first, then colour and UV arrays that several key frames share (resident), then
// each key frame's own vertex, colour and UV arrays as its streamed data. Streamed() marks every
// key-frame array word (bit 31), as a file meant for streaming stores them.
class ModelFileWriter {
public:
    // Materials: the calls that follow change the material added last.
    ModelFileWriter& Material(const std::string& name, uint32_t id);
    ModelFileWriter& Texture(const std::string& name);
    ModelFileWriter& Diffuse(dv::Real r, dv::Real g, dv::Real b, dv::Real a);
    ModelFileWriter& Flags(bool decal, bool lit, bool vertexColors, bool alphaTest, bool transparent);

    // Meshes: sub-meshes go to the mesh added last.
    ModelFileWriter& Mesh();
    ModelFileWriter& SubMesh(uint32_t materialIndex, std::vector<dv::Triangle> triangles);

    // Key frames: mesh data goes to the key frame added last; a mesh without data has none there.
    ModelFileWriter& KeyFrame();
    ModelFileWriter& MeshData(uint32_t mesh, MeshFrame frame);

    // Sequences: keys are key-frame indices.
    ModelFileWriter& Sequence(const std::string& name, std::vector<uint32_t> keys, dv::Real framesPerSecond,
                              uint32_t framesPerKey, bool loop);

    ModelFileWriter& Streamed(bool streamed = true);

    ModelFileBytes Build() const;
    std::string Write(const std::string& folder, const std::string& name) const;

private:
    struct MaterialSpec {
        uint32_t    nameHash;
        uint32_t    id;
        std::string texture;
        dv::Real    diffuse[4] = {dv::kRealOne, dv::kRealOne, dv::kRealOne, dv::kRealOne};
        uint8_t     flags[5] = {0, 1, 0, 0, 0};  // decal, lit, vertex colours, alpha test, transparent
    };
    struct SequenceSpec {
        uint32_t              nameHash;
        std::vector<uint32_t> keys;
        dv::Real              framesPerSecond;
        uint32_t              framesPerKey;
        bool                  loop;
    };
    using SubMeshSpec = std::pair<uint32_t, std::vector<dv::Triangle>>;
    using KeyFrameSpec = std::vector<std::pair<uint32_t, MeshFrame>>;

    std::vector<MaterialSpec>             m_materials;
    std::vector<std::vector<SubMeshSpec>> m_meshes;
    std::vector<KeyFrameSpec>             m_keyFrames;
    std::vector<SequenceSpec>             m_sequences;
    bool                                  m_streamed = false;
};

// The mesh data of a quad (four vertices, two triangles' worth of UVs) in a key frame: vertex
// bytes (0, 0, 0), (x, 0, 0), (x, y, 0), (0, y, 0) with normal index 5, one colour for all four,
// scale one sixteenth, bounds matching.
MeshFrame QuadFrame(uint8_t x, uint8_t y, dv::VertexColor color);

// One material "Skin" (id 7, texture "skin"), one mesh of a quad (two triangles), two key frames
// (a 16 x 16 and a 32 x 16 quad of the same colour, so they share their colour and UV arrays)
// and two sequences: "Idle" (keys 0, 1 at 10 frames per second, 2 frames per key, looping) and
// "Wave" (keys 1, 0, 1 at 10 frames per second, 1 frame per key, not looping).
ModelFileWriter TwoKeyFrameModel();

// The screen transition's model: a quad of width x height units centred on its origin, its one
// material "ScreenCapture" (id 1, texture "ScreenCapture") coloured by its vertices and repeating
// vertically, since the captured rows lie upside down in its texture; two equal key frames in one
// sequence at 10 frames per second.
ModelFileBytes ScreenCaptureModel(uint32_t width, uint32_t height, const std::string& sequence, bool loop);

}  // namespace dvfmt
