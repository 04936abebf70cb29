// The asset kit's manifest: any text is either refused with its source and line number or gives
// entries the generator can honour: safe names, sizes and frames in range, blank frames inside
// their sequence, panels inside the screen and rectangles kept to sequences of their animation.
// Input: the manifest.

#include "assets/kit/Manifest.h"
#include "engine/core/PathRegistry.h"
#include "tests/fuzz/FuzzHarness.h"

namespace dvfuzz {

// Each seed reaches a different part of the reader: every entry kind at once, a panel with a blank
// frame, a brush texture, overlay rectangles tied to named sequences, a coloured sequence, and a
// line named as bad so the refusal path is seeded too.
std::vector<Seed> MakeSeeds()
{
    return {
        {"every-kind", "font Debug 7 9\nmodel ScreenTransition\nanim PopUp screen\n  sequence Idle\n"
                       "  point Yes 104 160\n  rect Hot 0 0 10 10\nanim Yes button 40 20\n"
                       "anim Badge sprite 60 20\n  sequence Achieved 3\ntexture Mask 64 32\n"
                       "  region 255 0 0 0 0 32 32\nnarration QZNA0001 900\nmemory Ding\n"},
        {"panel", "anim RewardPopUp panel 40 48 280 152\n  sequence Badge 36 blank 1 36\n"
                  "  point BadgeText 160 96\n"},
        {"brush", "texture Brush 8 4 brush\n  region 0 255 0 0 0 8 1\n"},
        {"overlay", "anim Walls overlay\n  sequence Maze1\n  sequence Maze2\n  rect Band 0 0 320 24\n"
                    "  rect Wall 100 50 110 150 Maze2 Maze1\n"},
        {"coloured", "anim Lesson overlay\n  sequence Piece1 7 coloured\n  rect Piece1 8 8 84 118 Piece1\n"},
        {"bad-line", "anim A panel 10 10 5 20\n"},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using dvfuzz::Check;
    dvkit::Manifest manifest;
    std::string error;
    // Read takes the whole input as text plus "fuzz" as the source name, and fills error when it
    // refuses.
    if (!manifest.Read(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
        // A refusal must name its source first: compare returns zero only when the first five
        // characters are exactly "fuzz:", so an empty or shorter message fails too.
        Check(error.compare(0, 5, "fuzz:") == 0);
        return 0;
    }
    for (const dvkit::AnimEntry& anim : manifest.anims) {
        Check(dv::PathRegistry::IsSafeAssetName(anim.name));
        Check(anim.width >= 1 && anim.height >= 1 && anim.width <= 1024 && anim.height <= 1024);
        // A panel must fit a 320 by 240 screen: left 40 with width 280 ends at exactly 320 and
        // passes, while one more column fails.
        if (anim.role == dvkit::AnimRole::ePanel)
            Check(anim.left >= 0 && anim.top >= 0 && anim.left + anim.width <= 320 && anim.top + anim.height <= 240);
        for (const dvkit::SequenceEntry& sequence : anim.sequences) {
            // Blank frames are zero-based indices into the sequence, so with 36 frames the last
            // allowed blank is 35.
            Check(sequence.frames >= 1 && sequence.frames <= 999);
            for (uint32_t frame : sequence.blank)
                Check(frame < sequence.frames);
        }
        // A rectangle may list no sequences and pass; each name it does list must match a sequence
        // of this same animation, not of another.
        for (const dvkit::RectEntry& rect : anim.rects) {
            for (const std::string& name : rect.sequences) {
                bool found = false;
                for (const dvkit::SequenceEntry& sequence : anim.sequences)
                    found = found || sequence.name == name;
                Check(found);
            }
        }
    }
    // Regions end exclusively: x1 may equal the texture width, and x0 equal to x1 gives an empty
    // region that still passes.
    for (const dvkit::TextureEntry& texture : manifest.textures)
        for (const dvkit::RegionEntry& region : texture.regions)
            Check(region.x0 <= region.x1 && region.x1 <= texture.width && region.y0 <= region.y1 &&
                  region.y1 <= texture.height);
    return 0;
}
