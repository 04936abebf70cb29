// Writes the seed corpus of the model file harness into the folder given: valid ".mmd" files
// from the test writer, loaded whole and streamed, with shared and unshared arrays.
//   ModelFileSeeds <folder>
#include "tests/support/ModelFileWriter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

dvtest::ModelFileWriter ThreeKeyFrames()
{
    dvtest::ModelFileWriter writer = dvtest::TwoKeyFrameModel();
    writer.KeyFrame().MeshData(0, dvtest::QuadFrame(48, 16, {1, 2, 3, 255}))
        .Sequence("Walk", {0, 1, 2}, dv::Real(10), 1, true);
    return writer;
}

// Two materials, two meshes (the second missing from one key frame), different colours per key.
dvtest::ModelFileWriter TwoMeshes()
{
    dvtest::ModelFileWriter writer;
    writer.Material("Skin", 1).Material("ScreenCapture", 2).Texture("capture").Flags(false, false, true, false, true)
        .Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}})
        .Mesh().SubMesh(1, {{{0, 2, 3}, {0, 2, 3}}}).SubMesh(0, {{{3, 2, 1}, {3, 2, 1}}})
        .KeyFrame().MeshData(0, dvtest::QuadFrame(8, 8, {255, 0, 0, 255})).MeshData(1, dvtest::QuadFrame(4, 4, {0, 0, 255, 255}))
        .KeyFrame().MeshData(0, dvtest::QuadFrame(16, 8, {0, 255, 0, 255}))
        .Sequence("Open", {0, 1}, dv::Real(30), 3, false)
        .Sequence("Close", {1, 0}, dv::Real(15), 1, true);
    return writer;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::vector<std::pair<const char*, dvtest::ModelFileWriter>> seeds = {
        {"two-key-frames", dvtest::TwoKeyFrameModel()},
        {"two-key-frames-streamed", dvtest::TwoKeyFrameModel().Streamed()},
        {"three-key-frames-streamed", ThreeKeyFrames().Streamed()},
        {"two-meshes", TwoMeshes()},
        {"two-meshes-streamed", TwoMeshes().Streamed()},
        {"no-tables", dvtest::ModelFileWriter()},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.first + ".mmd";
        const std::string bytes = seed.second.Build().bytes;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(file);
    }
    return 0;
}
