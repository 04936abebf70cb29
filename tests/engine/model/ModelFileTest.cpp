/*
 * Checks ModelFile against files that ModelFileWriter builds in a temporary directory: the tables
 * it loads, colour arrays shared between key frames, and how FixupPointer turns stored words into
 * pointers. Given at least one buffer but fewer buffers than key frames, a load streams key-frame
 * data: LoadKeyFrame reads a key frame's data into a free buffer and counts its holders,
 * ReleaseKeyFrame lowers the count, and FindFrame tells whether a data offset is held or which
 * buffer is free. Each damaged field in the case table yields the empty model and one debug line,
 * captured through CDebugHox around the constructor; streamed vertices are checked again when
 * read.
 */
#include "engine/model/ModelFile.h"

#include "engine/core/Hash.h"
#include "engine/model/NormalTable.h"
#include "formats/ModelFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using dv::FileFrame;
using dv::KeyFrame;
using dv::MeshRenderData;
using dv::ModelFile;
using dvfmt::ModelFileBytes;
using dvfmt::ModelFileWriter;
using dvtest::V;
using Tovarin::Kessa::CDebugHox;

namespace {

// FixupPointer gives an all-ones address for an array whose streamed data is in no buffer; this
// tells that case apart from a resolved pointer.
template <typename T>
bool Unavailable(const T* p)
{
    return reinterpret_cast<uintptr_t>(p) == ~uintptr_t(0);
}

class ModelFileTest : public ::testing::Test {
protected:
    // Loads the bytes and returns the model with the debug lines its load wrote.
    std::unique_ptr<ModelFile> Load(const ModelFileBytes& bytes, uint32_t buffers, std::vector<std::string>* lines = nullptr)
    {
        const std::string path = bytes.Write(m_dir, "model.mmd");
        // Capture starts before the constructor, because the constructor is where the file is read
        // and checked and where its debug lines come from.
        CDebugHox::StartCapture();
        auto model = std::make_unique<ModelFile>(path, buffers);
        const std::vector<std::string> captured = CDebugHox::StopCapture();
        if (lines != nullptr)
            *lines = captured;
        return model;
    }

    static const MeshRenderData* Data(const ModelFile& model, uint32_t keyFrame, uint32_t mesh = 0)
    {
        return model.GetMeshRenderData(model.GetKeyFrame(keyFrame), mesh);
    }

    // The bytes of a key frame's vertex, colour and UV arrays for the quad of the example.
    static std::string ArrayBytes(const ModelFile& model, uint32_t keyFrame)
    {
        const MeshRenderData* data = Data(model, keyFrame);
        // A vertex takes 4 bytes (position bytes, then the normal index), a colour takes 4 and a
        // UV takes 8, so the quad's four of each take 16, 16 and 32 bytes.
        const auto* vertices = reinterpret_cast<const char*>(model.FixupPointer(data->m_pVertices));
        const auto* colors = reinterpret_cast<const char*>(model.FixupPointer(data->m_pColors));
        const auto* uvs = reinterpret_cast<const char*>(model.FixupPointer(data->m_pUVs));
        // Comparing raw bytes shows that streamed data resolves to the same contents as a whole
        // load.
        return std::string(vertices, 16) + std::string(colors, 16) + std::string(uvs, 32);
    }

    static void ExpectEmpty(const ModelFile& model)
    {
        EXPECT_TRUE(model.IsEmpty());
        EXPECT_EQ(model.GetSequenceCount(), 0u);
        EXPECT_EQ(model.GetMaterialCount(), 0u);
        EXPECT_EQ(model.GetMeshCount(), 0u);
        EXPECT_EQ(model.FindSequence(dv::HashString("Idle")), nullptr);
        // An empty model has no stream buffers either, even when the load asked for one.
        EXPECT_EQ(model.m_numFileFrames, 0u);
        EXPECT_EQ(model.m_pFileFrames, nullptr);
    }

    dvtest::TempDir m_dir;
};

}  // namespace

TEST_F(ModelFileTest, WholeFileLoadsItsTablesAndResolvesEveryArray)
{
    std::vector<std::string> lines;
    const auto model = Load(dvfmt::TwoKeyFrameModel().Build(), 0, &lines);
    ASSERT_FALSE(model->IsEmpty());
    // A sound file loads without a single debug line.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(model->GetNameHash(), dv::HashString(model->GetName().c_str()));
    // Loaded with 0 buffers, so nothing streams and no buffers exist.
    EXPECT_EQ(model->m_numFileFrames, 0u);

    ASSERT_EQ(model->GetMaterialCount(), 1u);
    const dv::Material* material = model->GetMaterial(0);
    EXPECT_EQ(material->m_id, 7u);
    EXPECT_EQ(material->m_nameHash, dv::HashString("Skin"));
    EXPECT_STREQ(material->m_textureName, "skin");
    EXPECT_EQ(material->m_diffuse[3], dv::kRealOne);
    // Index 1 is past the one material and gives null.
    EXPECT_EQ(model->GetMaterial(1), nullptr);

    ASSERT_EQ(model->GetMeshCount(), 1u);
    const dv::ModelSubMesh* subMesh = model->GetSubMesh(model->GetMesh(0), 0);
    ASSERT_NE(subMesh, nullptr);
    EXPECT_EQ(subMesh->m_triangleCount, 2u);
    EXPECT_EQ(subMesh->m_materialIndex, 0u);
    // Stored words become pointers only through FixupPointer.
    const dv::Triangle* triangles = model->FixupPointer(subMesh->m_pTriangles);
    EXPECT_EQ(triangles[1].m_vertexIndex[2], 3u);
    EXPECT_EQ(triangles[1].m_uvIndex[1], 2u);

    const MeshRenderData* second = Data(*model, 1);
    EXPECT_EQ(second->m_boundsMax, V(2, 1, 0));
    const dv::Vertex* vertices = model->FixupPointer(second->m_pVertices);
    EXPECT_EQ(vertices[2].m_position[0], 32u);
    EXPECT_EQ(vertices[2].m_normalIndex, 5u);
    EXPECT_EQ(model->FixupPointer(second->m_pUVs)[2], dv::Vector2(dv::kRealOne, dv::kRealOne));
    EXPECT_EQ(model->FixupPointer(second->m_pColors)[3].g, 128u);
}

TEST_F(ModelFileTest, SequencesListTheirKeyFramesInPlayOrder)
{
    const auto model = Load(dvfmt::TwoKeyFrameModel().Build(), 0);
    ASSERT_EQ(model->GetSequenceCount(), 2u);
    const dv::Sequence* idle = model->FindSequence(dv::HashString("Idle"));
    const dv::Sequence* wave = model->FindSequence(dv::HashString("Wave"));
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(idle->m_loop, 1u);
    EXPECT_EQ(wave->m_loop, 0u);
    EXPECT_EQ(idle->m_framesPerSecond, dv::Real(10));
    EXPECT_EQ(idle->m_framesPerKey, 2u);
    EXPECT_EQ(wave->m_keyCount, 3u);
    // Wave plays key frames 1, 0, 1: keys may repeat and need not ascend, and GetKey past the key
    // count gives null.
    EXPECT_EQ(model->GetKey(wave, 0), model->GetKeyFrame(1));
    EXPECT_EQ(model->GetKey(wave, 1), model->GetKeyFrame(0));
    EXPECT_EQ(model->GetKey(wave, 2), model->GetKeyFrame(1));
    EXPECT_EQ(model->GetKey(wave, 3), nullptr);
    EXPECT_EQ(model->FindSequence(dv::HashString("Jump")), nullptr);
}

TEST_F(ModelFileTest, KeyFramesWithEqualColoursShareOneColourArray)
{
    const auto model = Load(dvfmt::TwoKeyFrameModel().Build(), 0);
    // The stored words match as well as the resolved pointers, while the differing vertex arrays
    // stay apart.
    EXPECT_EQ(Data(*model, 0)->m_pColors, Data(*model, 1)->m_pColors);
    EXPECT_EQ(model->FixupPointer(Data(*model, 0)->m_pColors), model->FixupPointer(Data(*model, 1)->m_pColors));
    EXPECT_NE(Data(*model, 0)->m_pVertices, Data(*model, 1)->m_pVertices);
}

TEST_F(ModelFileTest, OnlyMoreKeyFramesThanBuffersMakeAModelStream)
{
    struct Case {
        uint32_t buffers;
        bool     streams;
    };
    // The example has two key frames: 1 buffer is fewer and streams, 0 buffers means a whole load,
    // and 2 or 3 buffers are enough for every key frame.
    const Case kCases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    const ModelFileBytes bytes = dvfmt::TwoKeyFrameModel().Streamed().Build();
    for (const Case& c : kCases) {
        const auto model = Load(bytes, c.buffers);
        ASSERT_FALSE(model->IsEmpty()) << c.buffers;
        EXPECT_EQ(model->m_numFileFrames, c.streams ? c.buffers : 0u) << c.buffers;
        EXPECT_EQ(model->m_pFileFrames != nullptr, c.streams) << c.buffers;
        EXPECT_EQ(model->IsStreamed(model->GetKeyFrame(0)), c.streams) << c.buffers;
        // Streamed data starts where the resident part ends; a whole load puts this offset at the
        // end of the file.
        EXPECT_EQ(model->m_keyFrameDataOffset, c.streams ? bytes.residentEnd : uint32_t(bytes.bytes.size()));
    }
}

TEST_F(ModelFileTest, StreamedKeyFrameDataIsReadOnDemandAndResolvesAsWhenLoadedWhole)
{
    const ModelFileBytes bytes = dvfmt::TwoKeyFrameModel().Streamed().Build();
    const auto whole = Load(bytes, 0);
    // The same bytes are loaded whole and with one buffer, to compare what the arrays resolve to.
    const auto streamed = Load(bytes, 1);
    ASSERT_FALSE(streamed->IsEmpty());
    const KeyFrame* first = streamed->GetKeyFrame(0);
    const KeyFrame* second = streamed->GetKeyFrame(1);

    // The shared colours stay resident; the vertices are in no buffer yet.
    EXPECT_FALSE(Unavailable(streamed->FixupPointer(Data(*streamed, 0)->m_pColors)));
    // Vertices stream, so before any LoadKeyFrame their word resolves to the unavailable address.
    EXPECT_TRUE(Unavailable(streamed->FixupPointer(Data(*streamed, 0)->m_pVertices)));

    // Reads key frame 0's data into the free buffer and counts one holder.
    ASSERT_TRUE(streamed->LoadKeyFrame(first));
    EXPECT_EQ(ArrayBytes(*streamed, 0), ArrayBytes(*whole, 0));
    EXPECT_EQ(streamed->m_pFileFrames[0].m_refCount, 1u);

    // The one buffer is held: the second key frame waits.
    EXPECT_FALSE(streamed->LoadKeyFrame(second));
    EXPECT_TRUE(Unavailable(streamed->FixupPointer(Data(*streamed, 1)->m_pVertices)));

    streamed->ReleaseKeyFrame(first);
    EXPECT_EQ(streamed->m_pFileFrames[0].m_refCount, 0u);
    // A released buffer keeps its data until it is reused.
    EXPECT_FALSE(Unavailable(streamed->FixupPointer(Data(*streamed, 0)->m_pVertices)));
    // The freed buffer is reused for the second key frame, so the first key frame's vertices
    // become unavailable.
    ASSERT_TRUE(streamed->LoadKeyFrame(second));
    EXPECT_EQ(ArrayBytes(*streamed, 1), ArrayBytes(*whole, 1));
    EXPECT_TRUE(Unavailable(streamed->FixupPointer(Data(*streamed, 0)->m_pVertices)));
}

TEST_F(ModelFileTest, HoldersOfOneKeyFrameShareItsBuffer)
{
    const auto model = Load(dvfmt::TwoKeyFrameModel().Streamed().Build(), 1);
    const KeyFrame* first = model->GetKeyFrame(0);
    ASSERT_TRUE(model->LoadKeyFrame(first));
    ASSERT_TRUE(model->LoadKeyFrame(first));
    // A second load of a held key frame adds a holder to its buffer: the count is 2.
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 2u);
    model->ReleaseKeyFrame(first);
    model->ReleaseKeyFrame(first);
    model->ReleaseKeyFrame(first);  // one release too many changes nothing
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 0u);
    // At 0 the buffer still records its data by the key frame's data offset, the offset that
    // FindFrame looks buffers up by.
    EXPECT_EQ(model->m_pFileFrames[0].m_fileOffset, first->m_dataOffset);
}

TEST_F(ModelFileTest, FindFrameNamesTheLastFreeBufferAndNoneWhenAllAreHeld)
{
    ModelFileWriter writer = dvfmt::TwoKeyFrameModel();
    // A third key frame with colours of its own, so two buffers are fewer than three key frames
    // and the model streams.
    writer.KeyFrame().MeshData(0, dvfmt::QuadFrame(48, 16, {1, 2, 3, 4}));
    const auto model = Load(writer.Streamed().Build(), 2);
    ASSERT_EQ(model->m_numFileFrames, 2u);
    FileFrame* frame = nullptr;
    // Not held: FindFrame returns false and offers the last free buffer, index 1.
    EXPECT_FALSE(model->FindFrame(model->GetKeyFrame(0)->m_dataOffset, frame));
    EXPECT_EQ(frame, &model->m_pFileFrames[1]);

    // Key frame 0 goes into buffer 1, so FindFrame finds it there and offers buffer 0 for key
    // frame 2.
    ASSERT_TRUE(model->LoadKeyFrame(model->GetKeyFrame(0)));
    EXPECT_TRUE(model->FindFrame(model->GetKeyFrame(0)->m_dataOffset, frame));
    EXPECT_EQ(frame, &model->m_pFileFrames[1]);
    EXPECT_FALSE(model->FindFrame(model->GetKeyFrame(2)->m_dataOffset, frame));
    EXPECT_EQ(frame, &model->m_pFileFrames[0]);

    ASSERT_TRUE(model->LoadKeyFrame(model->GetKeyFrame(1)));
    // Both buffers are held: FindFrame offers none and loading a third key frame fails.
    EXPECT_FALSE(model->FindFrame(model->GetKeyFrame(2)->m_dataOffset, frame));
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(model->LoadKeyFrame(model->GetKeyFrame(2)));
}

TEST_F(ModelFileTest, WholeModelsHoldEveryKeyFrameAndHaveNoBuffers)
{
    const auto model = Load(dvfmt::TwoKeyFrameModel().Build(), 0);
    FileFrame* frame = &model->m_pFileFrames[0];
    // With no buffers, FindFrame finds nothing and sets the frame to null.
    EXPECT_FALSE(model->FindFrame(model->GetKeyFrame(0)->m_dataOffset, frame));
    EXPECT_EQ(frame, nullptr);
    // Every key frame is resident, so loading succeeds and releasing leaves the data in place.
    EXPECT_TRUE(model->LoadKeyFrame(model->GetKeyFrame(1)));
    model->ReleaseKeyFrame(model->GetKeyFrame(1));
    EXPECT_FALSE(Unavailable(model->FixupPointer(Data(*model, 1)->m_pVertices)));
}

TEST_F(ModelFileTest, FixupPointerResolvesWordsWithoutChangingThem)
{
    const ModelFileBytes bytes = dvfmt::TwoKeyFrameModel().Streamed().Build();
    const auto model = Load(bytes, 1);
    const MeshRenderData* data = Data(*model, 0);
    const uint32_t stored = data->m_pColors.m_word;
    // The shared colours' word is their offset with the high bit set, yet it resolves into the
    // static data at that offset; resolving leaves the word unchanged, so the word can be resolved
    // again.
    EXPECT_EQ(stored, bytes.arrays[0][0].colors | 0x80000000u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(model->FixupPointer(data->m_pColors)),
              model->m_pStaticData + bytes.arrays[0][0].colors);
    EXPECT_EQ(data->m_pColors.m_word, stored);

    // Word 0 means no array, and a word without the high bit is a plain offset into the static
    // data.
    EXPECT_EQ(model->FixupPointer(dv::ArrayWord<dv::Vertex>{0}), nullptr);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(model->FixupPointer(dv::ArrayWord<dv::Vertex>{100})),
              model->m_pStaticData + 100);
    // 0xFFFFFFF0 lies in no buffer, so it resolves to the unavailable address.
    EXPECT_TRUE(Unavailable(model->FixupPointer(dv::ArrayWord<dv::Vertex>{0xFFFFFFF0u})));
}

TEST_F(ModelFileTest, TheWordsOfEmptyTablesAreNeverResolved)
{
    // A sub-mesh without triangles, and key frames of a model without meshes, with words that
    // lead nowhere, streamed or not.
    using B = ModelFileBytes;
    ModelFileBytes noTriangles =
        ModelFileWriter().Material("M", 1).Mesh().SubMesh(0, {}).KeyFrame().KeyFrame().Sequence("A", {0, 1}, dv::Real(10), 1, true).Build();
    // Overwrites the triangle word of the one sub-mesh, which has no triangles to reach through
    // it.
    noTriangles.Put32(noTriangles.SubMeshRecord(0, 0) + B::kSubMeshTriangles, 0xFFFFFFF0u);
    ModelFileBytes noMeshes = ModelFileWriter().KeyFrame().KeyFrame().Sequence("A", {1, 0}, dv::Real(10), 1, true).Build();
    // Overwrites key frame 0's mesh-table word in a model whose key frames have no meshes.
    noMeshes.Put32(noMeshes.KeyFrameRecord(0) + B::kKeyFrameMeshTable, 0xFFFFFFF0u);
    for (const ModelFileBytes* bytes : {&noTriangles, &noMeshes})
        for (uint32_t buffers : {0u, 1u}) {
            // Both files load, whole and with one buffer, with no damage reported and no render
            // data for mesh 0.
            const auto model = Load(*bytes, buffers);
            EXPECT_FALSE(model->IsEmpty());
            EXPECT_EQ(model->GetSequenceCount(), 1u);
            EXPECT_EQ(model->GetMeshRenderData(model->GetKeyFrame(0), 0), nullptr);
        }
}

TEST_F(ModelFileTest, ReleaseReportsWhetherReferencesRemain)
{
    const auto model = Load(dvfmt::TwoKeyFrameModel().Build(), 0);
    // AddRef returns the model; from a fresh load, one AddRef and one Release bring the count to
    // 0, and Release reports that none remain.
    EXPECT_EQ(model->AddRef(), model.get());
    EXPECT_FALSE(model->Release());
    EXPECT_FALSE(model->Release());  // none left to release
    EXPECT_EQ(model->GetRefCount(), 0);
    model->AddRef();
    model->AddRef();
    // From 2 down to 1: Release returns true while references remain, and the model stays loaded.
    EXPECT_TRUE(model->Release());
    EXPECT_EQ(model->GetRefCount(), 1);
    EXPECT_FALSE(model->IsEmpty());
}

TEST_F(ModelFileTest, AMissingFileIsTheEmptyModelWithoutADebugLine)
{
    CDebugHox::StartCapture();
    // A missing file, unlike a damaged one, writes no debug line, and the model keeps the path as
    // its name.
    ModelFile model(m_dir / "nowhere.mmd", 0);
    EXPECT_TRUE(CDebugHox::StopCapture().empty());
    ExpectEmpty(model);
    EXPECT_EQ(model.GetName(), m_dir / "nowhere.mmd");
}

TEST_F(ModelFileTest, CompressedToObjectScalesTheBytesThenMoves)
{
    MeshRenderData data{};
    data.m_scale = V(0.5, 0.25, 2);
    data.m_translation = V(1, 2, 3);
    const uint8_t bytes[3] = {2, 4, 1};
    dv::Vector3 out;
    // Each byte is scaled per axis, then translated: 2 × 0.5 + 1 = 2, 4 × 0.25 + 2 = 3 and 1 × 2 +
    // 3 = 5.
    dv::CreateCompressedToObject(&data).FastTransformPoint(bytes, out);
    EXPECT_EQ(out, V(2, 3, 5));
}

// Each case damages one field of the example (whole, or streamed with one buffer): the model
// loads empty with exactly one debug line naming what failed.
TEST_F(ModelFileTest, ADamagedFileLoadsAsTheEmptyModelWithOneDebugLine)
{
    using B = ModelFileBytes;
    struct Case {
        const char*                       name;
        bool                              streamed;
        std::function<void(B&)>           damage;
        // A fragment that the single debug line must hold besides "Model file damaged".
        const char*                       reason;
    };
    // Damage is written at ModelFileBytes field offsets and record positions. Pointing a table at
    // the header or at another table, misaligning it or marking it streamed all count as damage,
    // as do indices past the arrays or past the normal table.
    const Case kCases[] = {
        {"header cut short", false, [](B& b) { b.bytes.resize(83); }, "shorter than a header"},
        {"last array cut short", false, [](B& b) { b.bytes.pop_back(); }, "vertex array"},
        {"material table past the end", false, [](B& b) { b.Put32(B::kMaterialTable, uint32_t(b.bytes.size())); }, "material table"},
        {"material count too large", false, [](B& b) { b.Put32(B::kMaterialCount, 0x10000000); }, "material table"},
        {"mesh table misaligned", false, [](B& b) { b.Put32(B::kMeshTable, b.meshTable + 2); }, "mesh table"},
        {"sequence table past the end", false, [](B& b) { b.Put32(B::kSequenceTable, 0x7FFFFFF0); }, "sequence table"},
        {"key-frame table missing", false, [](B& b) { b.Put32(B::kKeyFrameTable, 0); }, "key-frame table"},
        {"table marked as streamed", false, [](B& b) { b.Put32(B::kMaterialTable, b.materialTable | 0x80000000u); }, "material table"},
        {"material table over the header", false, [](B& b) { b.Put32(B::kMaterialTable, 4); }, "material table overlaps"},
        {"material table over the mesh table", false, [](B& b) { b.Put32(B::kMaterialTable, b.meshTable); }, "material table overlaps"},
        {"texture name unterminated", false, [](B& b) { b.bytes.replace(b.MaterialRecord(0) + B::kMaterialTextureName, 32, std::string(32, 'x')); }, "texture name"},
        {"sub-mesh table past the end", false, [](B& b) { b.Put32(b.MeshRecord(0) + 48, 0x7FFFFF00); }, "sub-mesh table"},
        {"triangle count too large", false, [](B& b) { b.Put32(b.SubMeshRecord(0, 0), 0x20000000); }, "triangle range"},
        {"material index past the table", false, [](B& b) { b.Put32(b.SubMeshRecord(0, 0) + B::kSubMeshMaterial, 1); }, "material index"},
        {"vertex index past the arrays", false, [](B& b) { b.Put16(b.triangles[0][0] + 2, 1000); }, "vertex array"},
        {"UV index past the array", false, [](B& b) { b.Put16(b.triangles[0][0] + 12 + 8, 9); }, "UV array"},
        {"key-frame mesh table past the end", false, [](B& b) { b.Put32(b.KeyFrameRecord(1) + B::kKeyFrameMeshTable, 0x40000000); }, "key-frame mesh table"},
        {"mesh render data past the end", false, [](B& b) { b.Put32(b.keyFrameMeshTables[0], uint32_t(b.bytes.size()) - 8); }, "mesh render data"},
        {"vertex array missing", false, [](B& b) { b.Put32(b.meshData[1][0] + B::kMeshDataVertices, 0); }, "vertex array"},
        {"colour array past the end", false, [](B& b) { b.Put32(b.meshData[0][0] + B::kMeshDataColors, uint32_t(b.bytes.size()) - 4); }, "colour array"},
        {"UV array misaligned", false, [](B& b) { b.Put32(b.meshData[0][0] + B::kMeshDataUVs, b.arrays[0][0].uvs + 2); }, "UV array"},
        {"normal index past the table", false, [](B& b) { b.Put8(b.arrays[1][0].vertices + 4 * 2 + 3, 162); }, "normal index"},
        {"key count 0", false, [](B& b) { b.Put32(b.SequenceRecord(1) + B::kSequenceKeyCount, 0); }, "sequence timing"},
        {"frames per key 0", false, [](B& b) { b.Put32(b.SequenceRecord(0) + B::kSequenceFramesPerKey, 0); }, "sequence timing"},
        {"key inside a key-frame record", false, [](B& b) { b.Put32(b.keyLists[1] + 4, b.KeyFrameRecord(0) + 8); }, "key list entry"},
        {"key past the key-frame table", false, [](B& b) { b.Put32(b.keyLists[0], b.KeyFrameRecord(2)); }, "key list entry"},
        {"resident size past the end", true, [](B& b) { b.Put32(B::kResidentSize, uint32_t(b.bytes.size())); }, "shorter than its header says"},
        {"resident bound past the resident part", true, [](B& b) { b.Put32(B::kResidentBound, b.residentEnd + 4); }, "resident part"},
        {"key-frame data past the end", true, [](B& b) { b.Put32(b.KeyFrameRecord(1) + B::kKeyFrameDataOffset, uint32_t(b.bytes.size()) - 8); }, "key-frame data"},
        {"key-frame data larger than a buffer", true, [](B& b) { b.Put32(B::kStreamBufferSize, 8); }, "key-frame data"},
        {"array in another key frame's data", true, [](B& b) { b.Put32(b.meshData[0][0] + B::kMeshDataVertices, b.arrays[1][0].vertices | 0x80000000u); }, "vertex array"},
        {"overlapping key-frame data", true,
         [](B& b) {
             // The second key frame's data starts where the first's does and runs on past it.
             b.Put32(b.KeyFrameRecord(1) + B::kKeyFrameDataOffset, b.Get32(b.KeyFrameRecord(0) + B::kKeyFrameDataOffset));
             // Size and buffer size are both 32, so the data still fits a buffer and only its
             // overlap with the first key frame's data is wrong.
             b.Put32(b.KeyFrameRecord(1) + B::kKeyFrameDataSize, 32);
             b.Put32(B::kStreamBufferSize, 32);
         },
         "overlapping key-frame data"},
    };
    // Fresh bytes are built for each case so that no damage carries over; streamed cases load with
    // one buffer, fewer than the two key frames, so they really stream.
    for (const Case& c : kCases) {
        ModelFileWriter writer = dvfmt::TwoKeyFrameModel();
        ModelFileBytes bytes = writer.Streamed(c.streamed).Build();
        c.damage(bytes);
        std::vector<std::string> lines;
        const auto model = Load(bytes, c.streamed ? 1 : 0, &lines);
        SCOPED_TRACE(c.name);
        ExpectEmpty(*model);
        // One debug line per damaged file, naming the part that failed.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Model file damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(ModelFileTest, StreamedDataWithABadNormalIndexIsNotTakenWhenRead)
{
    ModelFileBytes bytes = dvfmt::TwoKeyFrameModel().Streamed().Build();
    // Byte 3 of key frame 1's first vertex is its normal index, set to 200.
    bytes.Put8(bytes.arrays[1][0].vertices + 3, 200);
    std::vector<std::string> lines;
    // Key frame 1's vertices are streamed, so the bad index goes unseen at load: there is no debug
    // line and the model loads.
    const auto model = Load(bytes, 1, &lines);
    ASSERT_FALSE(model->IsEmpty());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(model->LoadKeyFrame(model->GetKeyFrame(0)));
    // Key frame 0 takes the one buffer and frees it again, leaving a buffer for key frame 1.
    model->ReleaseKeyFrame(model->GetKeyFrame(0));

    CDebugHox::StartCapture();
    // Checked when read, the bad index fails the load with one line, leaves the buffer without
    // holders and leaves key frame 1's vertices unavailable.
    EXPECT_FALSE(model->LoadKeyFrame(model->GetKeyFrame(1)));
    lines = CDebugHox::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("normal index"), std::string::npos) << lines[0];
    EXPECT_TRUE(Unavailable(model->FixupPointer(Data(*model, 1)->m_pVertices)));
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 0u);
}

// Key frames may name one streamed data range and place their arrays in it differently: the one
// that finds the data already in a buffer is checked as the one that read it was.
TEST_F(ModelFileTest, AKeyFrameNamingDataAlreadyHeldIsCheckedForItsOwnNormals)
{
    // Colours of their own, so that each key frame's colours stream beside its vertices.
    ModelFileWriter writer;
    writer.Material("Skin", 7)
        .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}})
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(16, 16, {1, 2, 3, 255}))
        .KeyFrame().MeshData(0, dvfmt::QuadFrame(32, 16, {4, 5, 6, 7}));
    ModelFileBytes bytes = writer.Streamed().Build();
    // Key frame 1 now names key frame 0's streamed data range.
    bytes.ShareKeyFrameData(1, 0);

    const auto shared = Load(bytes, 1);
    ASSERT_FALSE(shared->IsEmpty());
    // Key frame 1 finds its data already in the buffer and becomes its second holder.
    ASSERT_TRUE(shared->LoadKeyFrame(shared->GetKeyFrame(0)));
    EXPECT_TRUE(shared->LoadKeyFrame(shared->GetKeyFrame(1)));
    EXPECT_EQ(shared->m_pFileFrames[0].m_refCount, 2u);

    // Key frame 1 takes key frame 0's colours for its vertices: normal index 255.
    bytes.Put32(bytes.meshData[1][0] + ModelFileBytes::kMeshDataVertices, bytes.arrays[0][0].colors | 0x80000000u);
    std::vector<std::string> lines;
    // Reloaded from the changed bytes; streamed arrays are not checked at load, so there is no
    // line yet.
    const auto model = Load(bytes, 1, &lines);
    ASSERT_FALSE(model->IsEmpty());
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(model->LoadKeyFrame(model->GetKeyFrame(0)));
    CDebugHox::StartCapture();
    // Although the data is already held, key frame 1's own vertex word is checked and fails,
    // adding no holder, so the count stays at key frame 0's 1.
    EXPECT_FALSE(model->LoadKeyFrame(model->GetKeyFrame(1)));
    lines = CDebugHox::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("normal index"), std::string::npos) << lines[0];
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 1u);
    // Key frame 0 keeps its data.
    EXPECT_FALSE(Unavailable(model->FixupPointer(Data(*model, 0)->m_pVertices)));
}
