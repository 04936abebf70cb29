// ".fdata" and ".ftex" of a font: the glyph table and alpha image loaded and uploaded on the
// display, then every byte value measured and laid out, and text drawn through a text surface in
// every alignment, over its shadow.
// Input: the ".fdata" as a part, then the ".ftex".

#include "engine/graphics/Font.h"
#include "engine/graphics/TextSurface.h"
#include "formats/FontFileWriter.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/GLFixture.h"

#include <vector>

namespace dvfuzz {

namespace {

constexpr uint32_t kSize = 9;

std::string Files(const dvfmt::FontFileWriter& font)
{
    return Part(font.GlyphTableBytes()) + font.ImageBytes();
}

// Every byte value once, with the space and the top bit among them.
std::string EveryByte()
{
    std::string text;
    for (int c = 1; c < 256; ++c)
        text += char(c);
    return text;
}

// Every byte value and a word, each aligned every way inside the screen, shadowed, as scenes do.
void DrawText(dv::Font& font, const std::string& everyByte)
{
    dv::TextSurface surface;
    surface.Initialise(320, 240, 600);
    dv::TextProperties props;
    props.shadowOn = 1;
    const dv::Rectangle screen{dv::Real(), dv::Real(), dv::Real(320), dv::Real(240)};
    for (uint32_t align = 0; align < 3; ++align) {
        props.horizontalAlign = align;
        props.verticalAlign = 2 - align;
        surface.DrawText(align == 0 ? everyByte : std::string("Colour me in"), &font, screen, props);
    }
    surface.DrawText("Ab", &font, dv::Real(160), dv::Real(120), props);
    dvtest::GLContext::ProjectVirtualPixels();
    surface.Draw();
}

}  // namespace

std::vector<dvfuzz::Seed> MakeSeeds()
{
    using dvfmt::FontFileWriter;
    const FontFileWriter letters = FontFileWriter(4)
                                       .Glyph('A', {"###", "#.#", "###", "#.#"}, 5)
                                       .Glyph('B', {"##.", "###", "#.#", "###"}, 6, 1)
                                       .Space(2, 1)
                                       .Glyph(0xC9, {"#", "#"}, 2, 1);
    return {
        {"letters", Files(letters)},
        {"one-glyph", Files(FontFileWriter(1).Glyph('x', {"#"}, 1))},
        {"only-space", Files(FontFileWriter(3).Space(4))},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const std::string base = "Fonts/Fuzz_" + std::to_string(kSize);
    WriteTitleFile(base + ".fdata", input.Part());
    WriteTitleFile(base + ".ftex", input.Rest());

    UseDisplay();
    dv::Font font("Fuzz", kSize);
    const std::string text = EveryByte();
    uint32_t triangles = 0;
    font.MeasureText(text, &triangles);
    std::vector<int16_t> vertices(size_t(triangles) * dv::Font::kValuesPerTriangle);
    std::vector<dv::Real> texCoords(vertices.size());
    uint32_t written = 0;
    dv::Vector2 extent;
    font.FormatText(text, vertices.data(), texCoords.data(), written, &extent);
    DrawText(font, text);
    return 0;
}
