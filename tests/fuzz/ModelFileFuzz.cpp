// libFuzzer harness for ".mmd" model files. Each input is loaded whole and streamed (one and two
// buffers), then read the way the renderer and model instances read it: every triangle corner
// of every sub-mesh through FixupPointer in every key frame whose data is available, the normal
// table by each vertex's index, and every sequence played and blended by an instance, after
// every material record has been overwritten as owners may. A load that fails must leave the
// empty model with one debug line; data said to be available must resolve.
#include "engine/model/ModelFile.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/NormalTable.h"
#include "tablet/DebugHox.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;

// Model files are read by name: one scratch file per process, removed at exit.
class ScratchFile {
public:
    ScratchFile()
    {
        char name[] = "/tmp/mmd-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        m_path = name;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }

    void Write(const uint8_t* data, size_t size) const
    {
        FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
    }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

volatile uint32_t g_sink;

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
            sum += colors[triangles[t].m_vertexIndex[c]].a;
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

void Exercise(const std::string& path, uint32_t buffers)
{
    CDebugHox::StartCapture();
    dv::ModelFile file(path, buffers);
    const size_t lines = CDebugHox::StopCapture().size();
    if (lines > 1 || (lines == 1) != file.IsEmpty())
        __builtin_trap();  // one debug line for a failed load, none for a good one
    if (file.IsEmpty() && (file.GetSequenceCount() != 0 || file.GetMeshCount() != 0))
        __builtin_trap();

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch;
    scratch.Write(data, size);
    for (uint32_t buffers : {0u, 1u, 2u})
        Exercise(scratch.Path(), buffers);
    return 0;
}
