/*
 * Builds a binary model file in two passes. The writer first records materials, meshes with their
 * submeshes, key frames with per-mesh frame data, and sequences. Build then gives every table and
 * array an offset, and only afterwards fills in the bytes. The returned ModelFileBytes keeps those
 * offsets, so callers can patch fields afterwards, as ShareKeyFrameData and ScreenCaptureModel do.
 * Texture, Diffuse and Flags act on the last material, SubMesh on the last mesh and MeshData on
 * the last key frame, so each needs its parent call first.
 */
#include "formats/ModelFileWriter.h"

#include "formats/Files.h"

#include "engine/core/Hash.h"
#include "formats/TexFileWriter.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace dvfmt {

namespace {

// First free byte after the header; every offset that take hands out is at or past it.
constexpr uint32_t kHeaderSize = 84;
// OR'd into nonzero array offsets of mesh-data records when Streamed(true). The low bits still
// hold the file offset.
constexpr uint32_t kStreamedMark = 0x80000000u;

// Four bytes per colour, in r, g, b, a order. The same byte string also serves as the map key that
// detects identical arrays across frames.
std::string ColorBytes(const std::vector<dv::VertexColor>& colors)
{
    std::string bytes;
    for (const dv::VertexColor& c : colors)
        bytes += std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
    return bytes;
}

// Eight bytes per UV: the raw x value, then the raw y value, each as a little-endian word.
std::string UVBytes(const std::vector<dv::Vector2>& uvs)
{
    std::string bytes;
    for (const dv::Vector2& uv : uvs)
        bytes += Le32(uint32_t(uv.x.raw)) + Le32(uint32_t(uv.y.raw));
    return bytes;
}

// Four bytes per vertex: the three position components, then the normal index.
std::string VertexBytes(const std::vector<dv::Vertex>& vertices)
{
    std::string bytes;
    for (const dv::Vertex& v : vertices)
        bytes += std::string{char(v.m_position[0]), char(v.m_position[1]), char(v.m_position[2]),
                             char(v.m_normalIndex)};
    return bytes;
}

}  // namespace

// Assembles a little-endian word from byte at + 3 down to byte at. bytes.at throws
// std::out_of_range when at + 3 is past the end.
uint32_t ModelFileBytes::Get32(uint32_t at) const
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes.at(at + i));
    return value;
}

void ModelFileBytes::Put32(uint32_t at, uint32_t value) { bytes.replace(at, 4, Le32(value)); }

void ModelFileBytes::Put16(uint32_t at, uint16_t value) { bytes.replace(at, 2, Le16(value)); }

void ModelFileBytes::Put8(uint32_t at, uint8_t value) { bytes.at(at) = char(value); }

// Points key frame keyFrame's data block, and each of its mesh-data array words, at those of frame
// with, so both read the same bytes. Meshes absent from either frame are skipped. The words are
// copied exactly, streamed mark included. Both indices must be key frames of the built model.
void ModelFileBytes::ShareKeyFrameData(uint32_t keyFrame, uint32_t with)
{
    const uint32_t record = KeyFrameRecord(keyFrame);
    const uint32_t source = KeyFrameRecord(with);
    Put32(record + kKeyFrameDataSize, Get32(source + kKeyFrameDataSize));
    Put32(record + kKeyFrameDataOffset, Get32(source + kKeyFrameDataOffset));
    for (size_t m = 0; m < meshData[keyFrame].size(); ++m) {
        if (meshData[keyFrame][m] == 0 || meshData[with][m] == 0)
            continue;
        for (uint32_t field : {kMeshDataVertices, kMeshDataColors, kMeshDataUVs})
            Put32(meshData[keyFrame][m] + field, Get32(meshData[with][m] + field));
    }
}

std::string ModelFileBytes::Write(const std::string& folder, const std::string& name) const
{
    return WriteFile(folder + "/" + name, bytes);
}

ModelFileWriter& ModelFileWriter::Material(const std::string& name, uint32_t id)
{
    // Only the name's hash is kept.
    m_materials.push_back(MaterialSpec{dv::HashString(name.c_str()), id, std::string()});
    return *this;
}

ModelFileWriter& ModelFileWriter::Texture(const std::string& name)
{
    // Acts on the last material added, so Material must have been called first.
    m_materials.back().texture = name;
    return *this;
}

ModelFileWriter& ModelFileWriter::Diffuse(dv::Real r, dv::Real g, dv::Real b, dv::Real a)
{
    dv::Real* diffuse = m_materials.back().diffuse;
    diffuse[0] = r;
    diffuse[1] = g;
    diffuse[2] = b;
    diffuse[3] = a;
    return *this;
}

ModelFileWriter& ModelFileWriter::Flags(bool decal, bool lit, bool vertexColors, bool alphaTest, bool transparent)
{
    uint8_t* flags = m_materials.back().flags;
    flags[0] = decal;
    flags[1] = lit;
    flags[2] = vertexColors;
    flags[3] = alphaTest;
    flags[4] = transparent;
    return *this;
}

ModelFileWriter& ModelFileWriter::Mesh()
{
    m_meshes.emplace_back();
    return *this;
}

ModelFileWriter& ModelFileWriter::SubMesh(uint32_t materialIndex, std::vector<dv::Triangle> triangles)
{
    // materialIndex is stored as given; Build writes it without checking it against the material
    // count.
    m_meshes.back().emplace_back(materialIndex, std::move(triangles));
    return *this;
}

ModelFileWriter& ModelFileWriter::KeyFrame()
{
    m_keyFrames.emplace_back();
    return *this;
}

ModelFileWriter& ModelFileWriter::MeshData(uint32_t mesh, MeshFrame frame)
{
    // mesh is a mesh index. Build uses it to index the per-mesh tables, so it must be below the
    // number of Mesh calls.
    m_keyFrames.back().emplace_back(mesh, std::move(frame));
    return *this;
}

ModelFileWriter& ModelFileWriter::Sequence(const std::string& name, std::vector<uint32_t> keys,
                                           dv::Real framesPerSecond, uint32_t framesPerKey, bool loop)
{
    // keys are key frame indices. Build writes each one as that key frame's record offset.
    m_sequences.push_back(
        SequenceSpec{dv::HashString(name.c_str()), std::move(keys), framesPerSecond, framesPerKey, loop});
    return *this;
}

ModelFileWriter& ModelFileWriter::Streamed(bool streamed)
{
    m_streamed = streamed;
    return *this;
}

ModelFileBytes ModelFileWriter::Build() const
{
    const uint32_t meshCount = uint32_t(m_meshes.size());
    const uint32_t keyFrameCount = uint32_t(m_keyFrames.size());
    ModelFileBytes out;

    // Layout: every table, then the shared arrays, then each key frame's own arrays.
    uint32_t at = kHeaderSize;
    // Reserves count * size bytes at the running end and returns their start, or 0 for an empty
    // request, so 0 marks an absent table or array. Example: with at = 84, take(2, 172) returns 84
    // and moves at to 428.
    const auto take = [&at](size_t count, uint32_t size) {
        const uint32_t start = count != 0 ? at : 0;
        at += uint32_t(count) * size;
        return start;
    };
    // Record sizes: material 172, mesh 52, submesh 12, triangle 12, sequence 60, key entry 4, key
    // frame 16, mesh pointer 4, mesh data 60.
    out.materialTable = take(m_materials.size(), 172);
    out.meshTable = take(meshCount, 52);
    for (const auto& subMeshes : m_meshes)
        out.subMeshTables.push_back(take(subMeshes.size(), 12));
    for (const auto& subMeshes : m_meshes) {
        out.triangles.emplace_back();
        for (const SubMeshSpec& subMesh : subMeshes)
            out.triangles.back().push_back(take(subMesh.second.size(), 12));
    }
    out.sequenceTable = take(m_sequences.size(), 60);
    for (const SequenceSpec& sequence : m_sequences)
        out.keyLists.push_back(take(sequence.keys.size(), 4));
    out.keyFrameTable = take(keyFrameCount, 16);
    // Each key frame gets a pointer slot for every mesh. Slots for meshes the frame has no data
    // for stay 0.
    for (uint32_t k = 0; k < keyFrameCount; ++k)
        out.keyFrameMeshTables.push_back(take(meshCount, 4));
    out.meshData.assign(keyFrameCount, std::vector<uint32_t>(meshCount, 0));
    out.arrays.assign(keyFrameCount, std::vector<ModelFileBytes::Arrays>(meshCount));
    for (uint32_t k = 0; k < keyFrameCount; ++k)
        for (const auto& data : m_keyFrames[k])
            out.meshData[k][data.first] = take(1, 60);

    // Colour and UV arrays named by several key frames are stored once, in the resident part.
    std::map<std::string, uint32_t> uses;
    // Counts how often each colour and UV byte string occurs across all frames. Empty arrays are
    // counted too but never placed.
    for (const KeyFrameSpec& keyFrame : m_keyFrames)
        for (const auto& data : keyFrame) {
            ++uses[ColorBytes(data.second.colors)];
            ++uses[UVBytes(data.second.uvs)];
        }
    std::map<std::string, uint32_t> shared;
    // Returns 0 for an empty array and the earlier offset for a shared array already placed.
    // Otherwise it reserves fresh space, remembering the spot when the array is used more than
    // once.
    const auto place = [&](const std::string& bytes) {
        if (bytes.empty())
            return 0u;
        const auto found = shared.find(bytes);
        if (found != shared.end())
            return found->second;
        if (uses[bytes] > 1)
            return shared[bytes] = take(1, uint32_t(bytes.size()));
        return take(1, uint32_t(bytes.size()));
    };
    // Places every repeated array now, so all of them fall before residentEnd. The per-frame place
    // calls below then find them in shared.
    for (uint32_t k = 0; k < keyFrameCount; ++k)
        for (const auto& data : m_keyFrames[k])
            for (const std::string& bytes : {ColorBytes(data.second.colors), UVBytes(data.second.uvs)})
                if (uses[bytes] > 1)
                    place(bytes);
    out.residentEnd = at;

    std::vector<uint32_t> dataOffsets, dataSizes;
    // Each key frame's block holds its vertices and unshared arrays, contiguous from start.
    // Example: 4 vertices, 4 colours and 4 UVs, none shared, take 16 + 16 + 32 = 64 bytes.
    for (uint32_t k = 0; k < keyFrameCount; ++k) {
        const uint32_t start = at;
        for (const auto& data : m_keyFrames[k]) {
            ModelFileBytes::Arrays& arrays = out.arrays[k][data.first];
            arrays.vertices = take(data.second.vertices.empty() ? 0 : 1, 4 * uint32_t(data.second.vertices.size()));
            arrays.colors = place(ColorBytes(data.second.colors));
            arrays.uvs = place(UVBytes(data.second.uvs));
        }
        // A frame whose arrays are all shared or empty gets offset 0 and size 0.
        dataOffsets.push_back(at != start ? start : 0);
        dataSizes.push_back(at - start);
    }

    // Bytes
    out.bytes.assign(at, '\0');
    out.Put32(ModelFileBytes::kMaterialCount, uint32_t(m_materials.size()));
    out.Put32(ModelFileBytes::kMaterialTable, out.materialTable);
    out.Put32(ModelFileBytes::kMeshCount, meshCount);
    out.Put32(ModelFileBytes::kMeshTable, out.meshTable);
    out.Put32(ModelFileBytes::kSequenceCount, uint32_t(m_sequences.size()));
    out.Put32(ModelFileBytes::kSequenceTable, out.sequenceTable);
    out.Put32(ModelFileBytes::kKeyFrameCount, keyFrameCount);
    out.Put32(ModelFileBytes::kKeyFrameTable, out.keyFrameTable);
    // The largest single key frame block; 0 when there are no key frames.
    out.Put32(ModelFileBytes::kStreamBufferSize,
              dataSizes.empty() ? 0 : *std::max_element(dataSizes.begin(), dataSizes.end()));
    // The resident size excludes the header, while the bound is the absolute end offset of the
    // resident part.
    out.Put32(ModelFileBytes::kResidentSize, out.residentEnd - kHeaderSize);
    out.Put32(ModelFileBytes::kResidentBound, out.residentEnd);

    for (uint32_t i = 0; i < m_materials.size(); ++i) {
        const MaterialSpec& material = m_materials[i];
        const uint32_t record = out.MaterialRecord(i);
        out.Put32(record, material.id);
        out.Put32(record + 4, material.nameHash);
        for (int c = 0; c < 4; ++c) {
            // Bytes 40 onward get the fixed colour 0.2, 0.2, 0.2, 1.0, and bytes 56 onward the
            // material's own diffuse.
            out.Put32(record + 40 + 4 * c, uint32_t(dv::Real(c == 3 ? 1.0 : 0.2).raw));
            out.Put32(record + 56 + 4 * c, uint32_t(material.diffuse[c].raw));
        }
        // Only the name's bytes are copied; the bytes after it stay zero from the fill.
        out.bytes.replace(record + ModelFileBytes::kMaterialTextureName, material.texture.size(), material.texture);
        out.Put32(record + 152, uint32_t(dv::kRealOne.raw));
        out.Put32(record + 156, uint32_t(dv::kRealOne.raw));
        out.Put8(record + 162, 1);
        out.Put8(record + 163, 1);
        // The five flags, in the order Flags takes them.
        for (int f = 0; f < 5; ++f)
            out.Put8(record + 164 + f, material.flags[f]);
    }

    for (uint32_t m = 0; m < meshCount; ++m) {
        out.Put32(out.MeshRecord(m) + 44, uint32_t(m_meshes[m].size()));
        out.Put32(out.MeshRecord(m) + 48, out.subMeshTables[m]);
        for (uint32_t s = 0; s < m_meshes[m].size(); ++s) {
            const SubMeshSpec& subMesh = m_meshes[m][s];
            const uint32_t record = out.SubMeshRecord(m, s);
            out.Put32(record, uint32_t(subMesh.second.size()));
            out.Put32(record + ModelFileBytes::kSubMeshTriangles, out.triangles[m][s]);
            out.Put32(record + ModelFileBytes::kSubMeshMaterial, subMesh.first);
            // Triangle t fills its 12 bytes with three u16 vertex indices, then three u16 UV
            // indices from byte 6.
            for (uint32_t t = 0; t < subMesh.second.size(); ++t)
                for (int c = 0; c < 3; ++c) {
                    out.Put16(out.triangles[m][s] + 12 * t + 2 * c, subMesh.second[t].m_vertexIndex[c]);
                    out.Put16(out.triangles[m][s] + 12 * t + 6 + 2 * c, subMesh.second[t].m_uvIndex[c]);
                }
        }
    }

    for (uint32_t s = 0; s < m_sequences.size(); ++s) {
        const SequenceSpec& sequence = m_sequences[s];
        const uint32_t record = out.SequenceRecord(s);
        out.Put32(record, sequence.nameHash);
        out.Put32(record + 36, uint32_t(sequence.framesPerSecond.raw));
        out.Put32(record + ModelFileBytes::kSequenceFramesPerKey, sequence.framesPerKey);
        out.Put32(record + ModelFileBytes::kSequenceKeyCount, uint32_t(sequence.keys.size()));
        out.Put32(record + 52, out.keyLists[s]);
        out.Put8(record + 56, sequence.loop ? 1 : 0);
        // Each key is stored as the record offset KeyFrameRecord gives for it, not as the index
        // itself.
        for (uint32_t k = 0; k < sequence.keys.size(); ++k)
            out.Put32(out.keyLists[s] + 4 * k, out.KeyFrameRecord(sequence.keys[k]));
    }

    const uint32_t mark = m_streamed ? kStreamedMark : 0;
    // Example: 0x200 becomes 0x80000200 when streamed. A 0 stays 0, so an absent array is still
    // recognisable.
    const auto word = [mark](uint32_t offset) { return offset != 0 ? offset | mark : 0; };
    for (uint32_t k = 0; k < keyFrameCount; ++k) {
        const uint32_t record = out.KeyFrameRecord(k);
        // The record's own size and offset words are never marked.
        out.Put32(record + ModelFileBytes::kKeyFrameDataSize, dataSizes[k]);
        out.Put32(record + ModelFileBytes::kKeyFrameDataOffset, dataOffsets[k]);
        out.Put32(record + ModelFileBytes::kKeyFrameMeshTable, out.keyFrameMeshTables[k]);
        for (uint32_t m = 0; m < meshCount; ++m)
            out.Put32(out.keyFrameMeshTables[k] + 4 * m, out.meshData[k][m]);
        for (const auto& data : m_keyFrames[k]) {
            const MeshFrame& frame = data.second;
            const uint32_t at0 = out.meshData[k][data.first];
            // Scale, translation and the two bounds take twelve bytes each, from the start of the
            // record.
            const dv::Vector3 vectors[4] = {frame.scale, frame.translation, frame.boundsMin, frame.boundsMax};
            for (int v = 0; v < 4; ++v) {
                out.Put32(at0 + 12 * v, uint32_t(vectors[v].x.raw));
                out.Put32(at0 + 12 * v + 4, uint32_t(vectors[v].y.raw));
                out.Put32(at0 + 12 * v + 8, uint32_t(vectors[v].z.raw));
            }
            const ModelFileBytes::Arrays& arrays = out.arrays[k][data.first];
            out.Put32(at0 + ModelFileBytes::kMeshDataVertices, word(arrays.vertices));
            out.Put32(at0 + ModelFileBytes::kMeshDataColors, word(arrays.colors));
            out.Put32(at0 + ModelFileBytes::kMeshDataUVs, word(arrays.uvs));
            const std::string vertices = VertexBytes(frame.vertices);
            const std::string colors = ColorBytes(frame.colors);
            const std::string uvs = UVBytes(frame.uvs);
            // Shared arrays are rewritten for every frame that uses them, with identical bytes at
            // the same offset. An empty array has offset 0 and size 0, so replace writes nothing.
            out.bytes.replace(arrays.vertices, vertices.size(), vertices);
            out.bytes.replace(arrays.colors, colors.size(), colors);
            out.bytes.replace(arrays.uvs, uvs.size(), uvs);
        }
    }
    return out;
}

std::string ModelFileWriter::Write(const std::string& folder, const std::string& name) const
{
    return Build().Write(folder, name);
}

// A quad with corners (0,0), (x,0), (x,y) and (0,y) in vertex units, scaled by raw 0x1000 per
// unit, in one colour, with UVs from 0 to 1. Translation and boundsMin keep their defaults.
// Example: x = 16 gives boundsMax.x = 16 * step.
MeshFrame QuadFrame(uint8_t x, uint8_t y, dv::VertexColor color)
{
    MeshFrame frame;
    const dv::Real step = dv::Real::FromRaw(0x1000);
    frame.scale = dv::Vector3(step, step, step);
    frame.boundsMax = dv::Vector3(step * dv::Real(int{x}), step * dv::Real(int{y}), dv::Real());
    frame.vertices = {{{0, 0, 0}, 5}, {{x, 0, 0}, 5}, {{x, y, 0}, 5}, {{0, y, 0}, 5}};
    frame.colors.assign(4, color);
    frame.uvs = {{dv::Real(), dv::Real()}, {dv::kRealOne, dv::Real()}, {dv::kRealOne, dv::kRealOne},
                 {dv::Real(), dv::kRealOne}};
    return frame;
}

ModelFileWriter TwoKeyFrameModel()
{
    // Both key frames use the same colours and UVs, so those arrays are stored once in the
    // resident part. Only the two different vertex arrays are stored per frame.
    const dv::VertexColor orange{255, 128, 0, 255};
    ModelFileWriter writer;
    writer.Material("Skin", 7).Texture("skin")
        .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}})
        .KeyFrame().MeshData(0, QuadFrame(16, 16, orange))
        .KeyFrame().MeshData(0, QuadFrame(32, 16, orange))
        .Sequence("Idle", {0, 1}, dv::Real(10), 2, true)
        .Sequence("Wave", {1, 0, 1}, dv::Real(10), 1, false);
    return writer;
}

ModelFileBytes ScreenCaptureModel(uint32_t width, uint32_t height, const std::string& sequence, bool loop)
{
    // Vertex bytes hold at most 255 steps a side: larger quads take larger steps.
    const uint32_t step = std::max<uint32_t>(1, (std::max(width, height) + 254) / 255);
    MeshFrame quad = QuadFrame(uint8_t(width / step), uint8_t(height / step), dv::VertexColor{255, 255, 255, 255});
    const dv::Real scale{int32_t(step)};
    quad.scale = dv::Vector3(scale, scale, dv::kRealOne);
    // The negative half-size translation centres the quad on the origin, and the bounds are set to
    // match.
    quad.translation = dv::Vector3(-dv::Real(int32_t(width / 2)), -dv::Real(int32_t(height / 2)), dv::Real());
    quad.boundsMin = quad.translation;
    quad.boundsMax = dv::Vector3(dv::Real(int32_t(width / 2)), dv::Real(int32_t(height / 2)), dv::Real());
    ModelFileWriter writer;
    // The two key frames are identical, so their colour and UV arrays are shared. Vertex arrays
    // never go through place, so each frame keeps its own copy.
    writer.Material("ScreenCapture", 1)
        .Texture("ScreenCapture")
        .Flags(false, false, true, false, false)
        .Mesh()
        .SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}})
        .KeyFrame()
        .MeshData(0, quad)
        .KeyFrame()
        .MeshData(0, quad)
        .Sequence(sequence, {0, 1}, dv::Real(10), 1, loop);
    ModelFileBytes bytes = writer.Build();
    // Sets a byte the builder never writes, at the offset of m_repeatV within dv::Material, inside
    // the first material record.
    bytes.Put8(bytes.MaterialRecord(0) + offsetof(dv::Material, m_repeatV), 1);
    return bytes;
}

}  // namespace dvfmt
