// assetkit: writes the placeholder installation folder from the manifest files.
//   assetkit --font <file.ttf> --out <folder> <manifest.txt>...
#include "assets/kit/Kit.h"
#include "assets/kit/Manifest.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string font, out;
    std::vector<std::string> manifests;
    // A "--font" or "--out" takes the next argument only when one follows, so a trailing "--font"
    // becomes a manifest path; a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc)
            font = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
            manifests.push_back(argv[i]);
    }
    if (font.empty() || out.empty() || manifests.empty()) {
        std::fprintf(stderr,
                     "usage: assetkit --font <file.ttf> --out <folder> <manifest.txt>...\n");
        // Exit status 2 means bad usage; 1 means a manifest or the kit failed.
        return 2;
    }

    dvkit::Manifest manifest;
    std::string error;
    // Every manifest is read into one Manifest in command-line order, and the first unreadable one
    // stops the run before anything is written.
    for (const std::string& path : manifests) {
        if (!manifest.ReadFile(path, error)) {
            std::fprintf(stderr, "assetkit: %s\n", error.c_str());
            return 1;
        }
    }
    // On failure the output folder may already hold part of the kit.
    if (!dvkit::GenerateKit(manifest, out, font, error)) {
        std::fprintf(stderr, "assetkit: %s\n", error.c_str());
        return 1;
    }
    // The counts are of the merged manifest, summed over all the files given.
    std::printf("assetkit: %zu animations, %zu textures, %zu fonts, %zu models, %zu sounds in %s\n",
                manifest.anims.size(), manifest.textures.size(), manifest.fonts.size(),
                manifest.models.size(), manifest.sounds.size(), out.c_str());
    return 0;
}
