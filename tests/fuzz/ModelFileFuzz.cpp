// libFuzzer harness for ".mmd" model files. Each input is loaded whole and streamed (one and two
// buffers), then drawn as a scene draws it: three instances sharing the file (and its streaming
// buffers) in a model renderer under a camera, lit, each playing every sequence through its keys
// while cross-fading from the one before. Then it is read the way the render functions read it:
// every triangle corner of every sub-mesh through FixupPointer in every key frame whose data is
// available, the normal table by each vertex's index, and every sequence played and blended by
// an instance, after every material record has been overwritten as owners may. A load that fails
// must leave the empty model with one debug line; data said to be available must resolve.
#include "engine/model/Camera3D.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/ModelRenderer.h"
#include "engine/model/NormalTable.h"
#include "formats/ModelFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;

volatile uint32_t g_sink;

// Null for a word of 0: a key frame may have no colours or no UVs.
template <typename T>
const T* Resolve(const dv::ModelFile& file, dv::ArrayWord<T> word)
{
    const T* p = file.FixupPointer(word);
    if (reinterpret_cast<uintptr_t>(p) == ~uintptr_t(0))
        __builtin_trap();  // data said to be available is not
    return p;
}

// Everything the render functions read of one sub-mesh in one key frame.
void ReadSubMesh(const dv::ModelFile& file, const dv::ModelSubMesh& subMesh, const dv::MeshRenderData* data)
{
    if (data == nullptr || subMesh.m_triangleCount == 0)
        return;
    const dv::Triangle* triangles = Resolve(file, subMesh.m_pTriangles);
    const dv::Vertex* vertices = Resolve(file, data->m_pVertices);
    const dv::VertexColor* colors = Resolve(file, data->m_pColors);
    const dv::Vector2* uvs = Resolve(file, data->m_pUVs);
    uint32_t sum = 0;
    for (uint32_t t = 0; t < subMesh.m_triangleCount; ++t)
        for (int c = 0; c < 3; ++c) {
            const dv::Vertex& v = vertices[triangles[t].m_vertexIndex[c]];
            if (v.m_normalIndex >= dv::kNormalCount)
                __builtin_trap();
            sum += v.m_position[0] + uint32_t(dv::g_NormalTable[v.m_normalIndex].x.raw);
            if (colors != nullptr)
                sum += colors[triangles[t].m_vertexIndex[c]].a;
            if (uvs != nullptr)
                sum += uint32_t(uvs[triangles[t].m_uvIndex[c]].y.raw);
        }
    sum += uint32_t(dv::CreateCompressedToObject(data).m[12].raw);
    g_sink = sum;
}

void ReadKeyFrame(dv::ModelFile& file, const dv::KeyFrame* keyFrame)
{
    if (!file.LoadKeyFrame(keyFrame))
        return;
    for (uint32_t m = 0; m < file.GetMeshCount(); ++m) {
        const dv::ModelMesh* mesh = file.GetMesh(m);
        for (uint32_t s = 0; s < mesh->m_subMeshCount; ++s)
            ReadSubMesh(file, *file.GetSubMesh(mesh, s), file.GetMeshRenderData(keyFrame, m));
    }
    file.ReleaseKeyFrame(keyFrame);
}

// What the renderer draws of an instance: both key frames of both sequences, every sub-mesh.
void ReadPose(const dv::ModelInstance& instance)
{
    const dv::ModelFile& file = *instance.GetModelFile();
    for (uint32_t m = 0; m < file.GetMeshCount(); ++m) {
        const dv::ModelMesh* mesh = file.GetMesh(m);
        for (const dv::FrameTupple* frames : {&instance.GetCurrentFrames(), &instance.GetBlendSourceFrames()})
            for (bool first : {true, false})
                for (uint32_t s = 0; s < mesh->m_subMeshCount; ++s)
                    ReadSubMesh(file, *file.GetSubMesh(mesh, s), dv::GetMeshRenderData(frames, first, m));
        dv::Volume volume;
        instance.GetMeshBoundingVolumeForCurrentPose(int(m), volume);
        g_sink = uint32_t(volume.m_max.x.raw);
    }
}

void Play(dv::ModelFile& file)
{
    dv::ModelInstance instance(&file);
    for (uint32_t s = 0; s < file.GetSequenceCount(); ++s) {
        instance.Play(file.GetSequence(s)->m_nameHash, s % 2 == 0 ? 0 : 50);
        for (uint32_t step = 0; step < 4; ++step) {
            instance.Update(37 * step);
            ReadPose(instance);
        }
    }
    for (uint32_t i = 0; i < file.GetMaterialCount(); ++i)
        g_sink = uint32_t(std::strlen(instance.GetMaterial(i)->m_textureName));
}

constexpr uint32_t kInstances = 3;
// Enough to reach every table of a sensible file; counts from the file may be in the billions.
constexpr uint32_t kMaxSequences = 4;
constexpr uint32_t kMaxKeys = 8;

// A scene of the model: instances side by side, sharing the file, before a camera that sees them.
// Each round every instance plays the next sequence, the later ones cross-fading; each key is
// drawn once part-way (a blend) and once at its end, where the next update passes to the next key.
void Draw(dv::ModelFile& file)
{
    dvfuzz::UseDisplay();
    dv::Camera3D camera;
    camera.SetPosition(dv::Vector3(dv::Real(), dv::Real(), dv::Real(40)));
    dv::ModelRenderer renderer;
    renderer.m_pCamera = &camera;
    std::unique_ptr<dv::ModelInstance> instances[kInstances];
    for (uint32_t i = 0; i < kInstances; ++i) {
        instances[i] = std::make_unique<dv::ModelInstance>(&file);
        instances[i]->SetPosition(dv::Vector3(dv::Real(int(i) * 8 - 8), dv::Real(), dv::Real()));
        renderer.AddModel(instances[i].get());
    }
    const uint32_t sequences = std::min(file.GetSequenceCount(), kMaxSequences);
    for (uint32_t round = 0; round < sequences; ++round) {
        uint32_t keys = 0;
        for (uint32_t i = 0; i < kInstances; ++i) {
            const dv::Sequence* sequence = file.GetSequence((round + i) % sequences);
            instances[i]->Play(sequence->m_nameHash, 60 * i);
            keys = std::max(keys, std::min(sequence->m_keyCount, kMaxKeys));
        }
        for (uint32_t step = 0; step < 2 * keys; ++step) {
            // Updates pass one key at most: the long one ends the key drawn part-way.
            renderer.Update(step % 2 == 0 ? 5 : 30000);
            dvtest::LookThrough(camera);
            renderer.Draw();
        }
    }
    for (const auto& instance : instances)
        renderer.RemoveModel(instance.get());
}

void Exercise(const std::string& path, uint32_t buffers)
{
    CDebugHox::StartCapture();
    dv::ModelFile file(path, buffers);
    const size_t lines = CDebugHox::StopCapture().size();
    if (lines > 1 || (lines == 1) != file.IsEmpty())
        __builtin_trap();  // one debug line for a failed load, none for a good one
    if (file.IsEmpty() && (file.GetSequenceCount() != 0 || file.GetMeshCount() != 0))
        __builtin_trap();

    CDebugHox::StartCapture();
    Draw(file);
    CDebugHox::StopCapture();

    // Owners change material records in place: everything must read the same afterwards.
    for (uint32_t i = 0; i < file.GetMaterialCount(); ++i) {
        dv::Material* material = file.GetMaterial(i);
        std::memset(material, 0xA5, offsetof(dv::Material, m_textureName));
        std::memset(&material->m_textureOffsetU, 0xA5, sizeof(dv::Material) - offsetof(dv::Material, m_textureOffsetU));
    }
    for (uint32_t s = 0; s < file.GetSequenceCount(); ++s) {
        const dv::Sequence* sequence = file.GetSequence(s);
        for (uint32_t k = 0; k < sequence->m_keyCount; ++k)
            if (file.GetKey(sequence, k) == nullptr)
                __builtin_trap();
    }
    CDebugHox::StartCapture();
    for (uint32_t k = 0; k < file.GetKeyFrameCount(); ++k)
        ReadKeyFrame(file, file.GetKeyFrame(k));
    Play(file);
    CDebugHox::StopCapture();
}

dvfmt::ModelFileWriter ThreeKeyFrames()
{
    dvfmt::ModelFileWriter writer = dvfmt::TwoKeyFrameModel();
    writer.KeyFrame().MeshData(0, dvfmt::QuadFrame(48, 16, {1, 2, 3, 255}))
        .Sequence("Walk", {0, 1, 2}, dv::Real(10), 1, true);
    return writer;
}

// Two materials, two meshes (the second missing from one key frame), different colours per key.
dvfmt::ModelFileWriter TwoMeshes()
{
    dvfmt::ModelFileWriter writer;
    writer.Material("Skin", 1).Material("ScreenCapture", 2).Texture("capture").Flags(false, false, true, false, true)
        .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}})
        .Mesh().SubMesh(1, {{{0, 2, 3}, {0, 2, 3}}}).SubMesh(0, {{{3, 2, 1}, {3, 2, 1}}})
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(8, 8, {255, 0, 0, 255})).MeshData(1, dvfmt::QuadFrame(4, 4, {0, 0, 255, 255}))
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(16, 8, {0, 255, 0, 255}))
        .Sequence("Open", {0, 1}, dv::Real(30), 3, false)
        .Sequence("Close", {1, 0}, dv::Real(15), 1, true);
    return writer;
}

// Two key frames reading one streamed data range, as key frames with the same data may.
dvfmt::ModelFileBytes SharedRange()
{
    dvfmt::ModelFileWriter writer;
    writer.Material("Skin", 7).Flags(false, true, true, false, false)
        .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}})
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(16, 16, {1, 2, 3, 255}))
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(32, 16, {4, 5, 6, 7}))
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(48, 16, {8, 9, 10, 11}))
        .Sequence("Walk", {0, 1, 2}, dv::Real(10), 1, true)
        .Sequence("Turn", {1, 0}, dv::Real(20), 2, false);
    dvfmt::ModelFileBytes bytes = writer.Streamed().Build();
    bytes.ShareKeyFrameData(1, 0);
    return bytes;
}

// Key frames without colours and without UVs: the untextured material draws them, lit.
dvfmt::ModelFileWriter Bare()
{
    dvfmt::MeshFrame first = dvfmt::QuadFrame(16, 16, {1, 2, 3, 4});
    first.colors.clear();
    first.uvs.clear();
    dvfmt::MeshFrame second = dvfmt::QuadFrame(32, 8, {1, 2, 3, 4});
    second.uvs.clear();
    dvfmt::ModelFileWriter writer;
    writer.Material("Plain", 3).Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}})
        .KeyFrame().MeshData(0, first).KeyFrame().MeshData(0, second)
        .Sequence("Idle", {0, 1}, dv::Real(10), 1, true);
    return writer;
}

}  // namespace

// Valid files from the test writer, loaded whole and streamed, with shared and unshared arrays.
std::vector<dvfuzz::Seed> dvfuzz::MakeSeeds()
{
    const std::pair<const char*, dvfmt::ModelFileWriter> writers[] = {
        {"two-key-frames", dvfmt::TwoKeyFrameModel()},
        {"two-key-frames-streamed", dvfmt::TwoKeyFrameModel().Streamed()},
        {"three-key-frames-streamed", ThreeKeyFrames().Streamed()},
        {"two-meshes", TwoMeshes()},
        {"two-meshes-streamed", TwoMeshes().Streamed()},
        {"no-tables", dvfmt::ModelFileWriter()},
        {"bare", Bare()},
        {"bare-streamed", Bare().Streamed()},
    };
    std::vector<Seed> seeds;
    for (const auto& writer : writers)
        seeds.push_back({writer.first, writer.second.Build().bytes});
    seeds.push_back({"shared-streamed-range", SharedRange().bytes});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path =
        dvfuzz::WriteTitleFile("Models/Fuzz.mmd", std::string(reinterpret_cast<const char*>(data), size));
    for (uint32_t buffers : {0u, 1u, 2u})
        Exercise(path, buffers);
    return 0;
}
