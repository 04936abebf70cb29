/*
 * Loads a bitmap font from a little-endian glyph table and an alpha image, and lays out single
 * lines of text as textured quads. Load checks the name, reads the table into m_glyphTable, points
 * the byte slots of m_characterMap at its records, and then uploads the image as the texture. Any
 * failure unloads everything, so a font ends up either fully loaded or empty. MeasureText and both
 * FormatText overloads share WalkPen, so a measured width and triangle count match what layout
 * writes.
 */
#include "engine/graphics/Font.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/GLBuffer.h"

#include <GLES/gl.h>

#include <cstdio>
#include <memory>

namespace dv {

namespace {

constexpr uint32_t kRecordSize = 24;
constexpr unsigned char kSpace = 0x20;

// The pen is summed in 32 bits and wraps there, however long the text.
int32_t AddWrapped(int32_t pen, int32_t step)
{
    // Unsigned addition is defined to wrap, where a signed overflow would not be.
    return static_cast<int32_t>(static_cast<uint32_t>(pen) + static_cast<uint32_t>(step));
}

struct FileDeleter {
    // Returns the block to the Loader that allocated it, so every return path in Load frees the
    // file.
    void operator()(char* block) const { Loader::UnloadFile(block); }
};
using FileBlock = std::unique_ptr<char, FileDeleter>;

// The whole file found under name on the Fonts list, or null with one debug line.
FileBlock LoadFontFile(const std::string& name, unsigned long& size, std::string& path)
{
    size = 0;
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    // Without a path registry, the file is treated as not found.
    if (registry == nullptr || !registry->FindFile(registry->m_fontsPaths, name, path)) {
        AutomationPrintf("Failed to find font file: %s", name.c_str());
        return nullptr;
    }
    FileBlock file(Loader::LoadFile(path, &size));
    if (!file)
        AutomationPrintf("Failed to load font file: %s", path.c_str());
    return file;
}

}  // namespace

Font::Font(const std::string& name, unsigned long size) : m_texture(TextureFormat::eAlpha)
{
    Load(name, size);
}

Font::~Font() { UnLoad(); }

std::string Font::GetBaseName(const std::string& name, unsigned long size)
{
    char base[64];
    // The size is printed as an unsigned 32-bit value: ("Debug", 7) gives "Debug_7".
    std::snprintf(base, sizeof(base), "%s_%u", name.c_str(), static_cast<uint32_t>(size));
    return base;
}

bool Font::Load(const std::string& name, unsigned long size)
{
    // Unloading first means a failed reload leaves the font empty instead of holding the previous
    // font.
    UnLoad();
    const std::string base = GetBaseName(name, size);
    // The name may come from an asset file: it must not leave the font folders, nor be cut
    // short by an embedded zero.
    if (name.find('\0') != std::string::npos || !PathRegistry::IsSafeAssetName(base)) {
        AutomationPrintf("Refused font name: %s", base.c_str());
        return false;
    }

    std::string path;
    unsigned long fileSize = 0;
    // The block is held only until Load returns, which is safe because ReadGlyphTable copies each
    // record into m_glyphTable.
    const FileBlock table = LoadFontFile(base + ".fdata", fileSize, path);
    if (!table ||
        !ReadGlyphTable(reinterpret_cast<const uint8_t*>(table.get()), fileSize, path) ||
        !ReadGlyphImage(base)) {
        UnLoad();
        return false;
    }
    // The name and the loaded flag are set only after both files succeed.
    m_name = name;
    m_loaded = true;
    return true;
}

bool Font::ReadGlyphTable(const uint8_t* file, unsigned long size, const std::string& path)
{
    if (size < kFileHeaderSize) {
        AutomationPrintf("Font file too short: %s", path.c_str());
        return false;
    }
    // The header holds four 16-bit values: the glyph count, the line height, the texture width and
    // the texture height.
    const uint32_t count = ReadLE16(file);
    // The product is taken in 64 bits so a large count cannot wrap it: 3 glyphs need at least 8 +
    // 3 x 24 = 80 bytes.
    if (kFileHeaderSize + uint64_t(count) * kRecordSize > size) {
        AutomationPrintf("Font file holds fewer than its %u glyphs: %s", count, path.c_str());
        return false;
    }
    m_lineHeight = ReadLE16(file + 2);
    m_textureWidth = ReadLE16(file + 4);
    m_textureHeight = ReadLE16(file + 6);

    // The vector is resized once, before the map is filled, so the map's pointers into it stay
    // valid until the next UnLoad.
    m_glyphTable.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Each record holds four 16.16 texture edges, followed by the character, width, advance
        // and spacing as 16-bit values.
        const uint8_t* record = file + kFileHeaderSize + i * kRecordSize;
        CharacterEntry& entry = m_glyphTable[i];
        entry.leftU = ReadLEReal(record);
        entry.rightU = ReadLEReal(record + 4);
        entry.topV = ReadLEReal(record + 8);
        entry.bottomV = ReadLEReal(record + 12);
        entry.character = ReadLE16(record + 16);
        entry.width = ReadLES16(record + 18);
        entry.advance = ReadLES16(record + 20);
        entry.spacing = ReadLES16(record + 22);
    }
    // In file order, so that of two records for one character the later is used. Text is
    // bytes: a record for a code above 255 can never be reached.
    for (const CharacterEntry& entry : m_glyphTable)
        if (entry.character < m_characterMap.size())
            m_characterMap[entry.character] = &entry;
    return true;
}

bool Font::ReadGlyphImage(const std::string& base)
{
    std::string path;
    unsigned long size = 0;
    const FileBlock image = LoadFontFile(base + ".ftex", size, path);
    if (!image)
        return false;
    // A 64 x 32 image needs at least 2048 bytes, one per texel; any extra bytes are ignored.
    const uint64_t texels = uint64_t(m_textureWidth) * m_textureHeight;
    if (texels == 0 || texels > size) {
        AutomationPrintf("Font image of %u x %u holds %lu bytes: %s", unsigned(m_textureWidth),
                         unsigned(m_textureHeight), size, path.c_str());
        return false;
    }
    // The image rows are packed: GL must not pad them to its unpack alignment.
    GLint alignment = 4;
    // The previous alignment is read back and restored after the upload, so other uploads keep
    // their own setting.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_texture.Update(m_textureWidth, m_textureHeight, PixelFormat::eByteChannels, image.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return true;
}

void Font::UnLoad()
{
    // The map slots point into m_glyphTable, so they are cleared together with it.
    m_characterMap.fill(nullptr);
    m_glyphTable.clear();
    m_glyphTable.shrink_to_fit();
    m_texture.Free();
    m_name.clear();
    m_lineHeight = 0;
    m_textureWidth = 0;
    m_textureHeight = 0;
    m_loaded = false;
}

template <typename Emit>
int32_t Font::WalkPen(const std::string& text, Emit emit) const
{
    int32_t pen = 0;
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        const CharacterEntry* glyph = m_characterMap[code];
        if (glyph == nullptr)
            continue;
        // Spacing is skipped whenever the pen is at 0, not only for the first byte: a leading
        // glyph with advance 0 leaves the next glyph unspaced as well.
        if (pen != 0)
            pen = AddWrapped(pen, glyph->spacing);
        // A space moves the pen but emits nothing, so it costs no triangles.
        if (code != kSpace)
            emit(*glyph, pen);
        pen = AddWrapped(pen, glyph->advance);
    }
    return pen;
}

Vector2 Font::MeasureText(const std::string& text, uint32_t* triangles) const
{
    uint32_t count = 0;
    // For "a b" where every glyph has advance 6 and spacing 1: "a" is placed at 0 and the pen
    // moves to 6; the space adds 1 and then 6, reaching 13; "b" is placed at 14. The width is 20
    // and the triangle count is 4.
    const int32_t width = WalkPen(text, [&count](const CharacterEntry&, int32_t) { count += 2; });
    if (triangles != nullptr)
        *triangles = count;
    return Vector2(Real(width), Real(int32_t(m_lineHeight)));
}

void Font::FormatText(const std::string& text, int16_t* vertices, Real* texCoords,
                      uint32_t& triangles, Vector2* size) const
{
    triangles = 0;
    // y grows downward: 0 is the top of the line.
    const int16_t bottom = static_cast<int16_t>(m_lineHeight);
    const int32_t pen = WalkPen(text, [&](const CharacterEntry& glyph, int32_t x) {
        const int16_t left = static_cast<int16_t>(x);
        const int16_t right = static_cast<int16_t>(AddWrapped(x, glyph.width));
        // Each glyph writes 12 values at the next free slot, which is six times the triangles
        // written so far: the third glyph starts at value 24.
        int16_t* v = vertices + triangles * kValuesPerTriangle;
        Real* uv = texCoords + triangles * kValuesPerTriangle;
        // The two triangles are top-left, bottom-left, bottom-right and top-left, bottom-right,
        // top-right, with the matching texture corners in cell.
        const int16_t quad[12] = {left, 0, left, bottom, right, bottom,
                                  left, 0, right, bottom, right, 0};
        const Real cell[12] = {glyph.leftU,  glyph.topV,    glyph.leftU,  glyph.bottomV,
                               glyph.rightU, glyph.bottomV, glyph.leftU,  glyph.topV,
                               glyph.rightU, glyph.bottomV, glyph.rightU, glyph.topV};
        for (int i = 0; i < 12; ++i) {
            v[i] = quad[i];
            uv[i] = cell[i];
        }
        triangles += 2;
    });
    if (size != nullptr)
        *size = Vector2(Real(int32_t(static_cast<int16_t>(pen))), Real(int32_t(m_lineHeight)));
}

void Font::FormatText(const std::string& text, GLBuffer& vertexBuffer, GLBuffer& texCoordBuffer,
                      uint32_t& triangles, Vector2* size) const
{
    // Each byte is sized as one glyph of two triangles, because a byte can emit at most one; the
    // unused tail is uploaded along with the rest.
    const size_t values = text.size() * 2 * kValuesPerTriangle;
    std::vector<int16_t> vertices(values);
    std::vector<Real> texCoords(values);
    FormatText(text, vertices.data(), texCoords.data(), triangles, size);
    vertexBuffer.Update(static_cast<uint32_t>(values * sizeof(int16_t)), vertices.data());
    texCoordBuffer.Update(static_cast<uint32_t>(values * sizeof(Real)), texCoords.data());
}

}  // namespace dv
