#pragma once

#include "engine/model/MaterialInstance.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/RenderFunction.h"
#include "formats/ModelFileWriter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace dvtest {

// One vertex as a render function wrote it into its scratch buffer; the parts its layout lacks
// stay zero.
struct WrittenVertex {
    dv::Vector3     position;
    dv::Vector3     normal;
    dv::Vector2     uv;
    dv::VertexColor color{};

    bool operator==(const WrittenVertex& o) const
    {
        return position == o.position && normal == o.normal && uv == o.uv && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
    }
};

inline std::ostream& operator<<(std::ostream& out, const WrittenVertex& v)
{
    return out << "position raw (" << v.position.x.raw << ", " << v.position.y.raw << ", " << v.position.z.raw
               << ") normal raw (" << v.normal.x.raw << ", " << v.normal.y.raw << ", " << v.normal.z.raw
               << ") uv raw (" << v.uv.x.raw << ", " << v.uv.y.raw << ") colour (" << int(v.color.r) << ", "
               << int(v.color.g) << ", " << int(v.color.b) << ", " << int(v.color.a) << ")";
}

inline dv::Real Raw(int32_t raw) { return dv::Real::FromRaw(raw); }

// The sub-mesh of TriangleFrame.
inline std::vector<dv::Triangle> OneTriangle() { return {{{0, 1, 2}, {0, 1, 2}}}; }

// The key frame of a one-triangle mesh: corners with x bytes x, x + 1, x + 2, y bytes 0, 1, 2 and
// z 0, scale and translation 1.0 and 0, normal index 5, white, UVs (0, 0), (1, 0), (1, 1).
inline dvfmt::MeshFrame TriangleFrame(uint8_t x = 0)
{
    dvfmt::MeshFrame frame;
    frame.vertices = {{{x, 0, 0}, 5}, {{uint8_t(x + 1), 1, 0}, 5}, {{uint8_t(x + 2), 2, 0}, 5}};
    frame.colors.assign(3, dv::VertexColor{255, 255, 255, 255});
    frame.uvs = {{dv::Real(), dv::Real()}, {dv::kRealOne, dv::Real()}, {dv::kRealOne, dv::kRealOne}};
    return frame;
}

// A model of one mesh with one sub-mesh drawn through the render functions: material 0 registered
// with a material instance, one instance at the origin, and a 4096-byte scratch buffer that
// starts each draw dirty, so that what a draw writes can be read back from it.
class MeshDrawFixture : public GLFixture {
protected:
    static constexpr uint32_t kBufferBytes = 4096;

    // One material "Plain" unless the writer is given, the sub-mesh, one key frame per frame.
    void Load(std::vector<dv::Triangle> triangles, std::vector<dvfmt::MeshFrame> frames)
    {
        dvfmt::ModelFileWriter writer;
        writer.Material("Plain", 1).Mesh().SubMesh(0, std::move(triangles));
        for (dvfmt::MeshFrame& frame : frames)
            writer.KeyFrame().MeshData(0, std::move(frame));
        Load(writer);
    }

    void Load(const dvfmt::ModelFileWriter& writer, uint32_t streamBuffers = 0)
    {
        m_material.reset();
        m_instance.reset();
        m_file = std::make_unique<dv::ModelFile>(writer.Write(m_dir, "mesh.mmd"), streamBuffers);
        ASSERT_FALSE(m_file->IsEmpty());
        m_instance = std::make_unique<dv::ModelInstance>(m_file.get());
        m_material = std::make_unique<dv::MaterialInstance>();
        m_material->AddMaterial(m_file->GetMaterial(0));
    }

    const dv::MeshRenderData* Frame(uint32_t keyFrame) const
    {
        return m_file->GetMeshRenderData(m_file->GetKeyFrame(keyFrame), 0);
    }
    const dv::ModelSubMesh* SubMesh() const { return m_file->GetSubMesh(m_file->GetMesh(0), 0); }
    const dv::ModelInstance* Instance() const { return m_instance.get(); }

    // Begin, the draw, End; then the vertices the last flush left at the buffer's start.
    template <uint32_t MASK>
    std::vector<WrittenVertex> Written(const std::function<void(dv::RenderFunctionOfMask<MASK>&)>& draw,
                                       size_t vertices = 3)
    {
        dv::RenderFunctionOfMask<MASK> function;
        m_buffer.assign(kBufferBytes, 0xCD);
        function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
        draw(function);
        EXPECT_EQ(function.GetNumTriangles(), 0u);
        function.End();
        std::vector<WrittenVertex> out;
        for (size_t i = 0; i < vertices; ++i)
            out.push_back(Read<MASK>(i));
        return out;
    }

    // What each kind of model draw writes of a one-triangle sub-mesh.
    template <uint32_t MASK>
    std::vector<WrittenVertex> KeyFrame(const dv::MeshRenderData* frame)
    {
        return Written<MASK>([&](auto& f) { f.Draw(Instance(), SubMesh(), frame); });
    }
    template <uint32_t MASK>
    std::vector<WrittenVertex> TwoKeys(const dv::MeshRenderData* a, const dv::MeshRenderData* b, dv::Real t)
    {
        return Written<MASK>([&](auto& f) { f.Draw(Instance(), SubMesh(), a, b, t); });
    }
    template <uint32_t MASK>
    std::vector<WrittenVertex> FourKeys(const dv::MeshRenderData* a, const dv::MeshRenderData* b, dv::Real tAB,
                                        const dv::MeshRenderData* c, const dv::MeshRenderData* d, dv::Real tCD,
                                        dv::Real w)
    {
        return Written<MASK>([&](auto& f) { f.Draw(Instance(), SubMesh(), a, b, tAB, c, d, tCD, w); });
    }
    // Key frames 0 and 1 by t; 0 and 1 by tAB cross-faded with 2 and 3 by tCD.
    template <uint32_t MASK>
    std::vector<WrittenVertex> TwoKeys(dv::Real t)
    {
        return TwoKeys<MASK>(Frame(0), Frame(1), t);
    }
    template <uint32_t MASK>
    std::vector<WrittenVertex> FourKeys(dv::Real tAB, dv::Real tCD, dv::Real w)
    {
        return FourKeys<MASK>(Frame(0), Frame(1), tAB, Frame(2), Frame(3), tCD, w);
    }

    template <uint32_t MASK>
    WrittenVertex Read(size_t index) const
    {
        using Function = dv::RenderFunctionOfMask<MASK>;
        const uint8_t* at = m_buffer.data() + index * Function::kStride;
        WrittenVertex v;
        std::memcpy(&v.position, at, 12);
        if (MASK & dv::eUseNormals)
            std::memcpy(&v.normal, at + Function::kNormalOffset, 12);
        if (MASK & dv::eUseTexture)
            std::memcpy(&v.uv, at + Function::kUVOffset, 8);
        if (MASK & dv::eUseColors)
            std::memcpy(&v.color, at + Function::kColorOffset, 4);
        return v;
    }

    TempDir                               m_dir;
    std::unique_ptr<dv::ModelFile>        m_file;
    std::unique_ptr<dv::ModelInstance>    m_instance;
    std::unique_ptr<dv::MaterialInstance> m_material;
    std::vector<uint8_t>                  m_buffer;
};

}  // namespace dvtest
