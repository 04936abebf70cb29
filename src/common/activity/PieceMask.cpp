#include "src/common/activity/PieceMask.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/PixelFormat.h"

#include <string>

namespace game {

bool PieceMask::Load(const char* name)
{
    m_loaded = false;
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    std::string path;
    if (paths == nullptr ||
        !paths->FindFile(paths->m_texturesPaths, std::string(name) + ".tex", path))
        return false;
    m_file.Load(path);
    m_loaded = true;
    return true;
}

bool PieceMask::Texel(const dv::Vector2& point, uint32_t& texel) const
{
    if (!HasPixels())
        return false;
    // A touch off the texture finds nothing rather than a texel of another row or past the end.
    const int32_t x = point.x.ToInt();
    const int32_t y = point.y.ToInt();
    const int64_t width = m_file.GetWidth();
    const int64_t height = m_file.GetHeight();
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    // Keys are 32- or 16-bit: a texel of any other size is on no piece, as is one past the
    // file's bytes (zero there would be black's key).
    const uint32_t size = dv::GetFileBytesPerTexel(m_file.GetPixelFormat());
    if (size != 4 && size != 2)
        return false;
    const uint64_t index = uint64_t(x) + uint64_t(height - 1 - y) * uint64_t(width);
    if ((index + 1) * size > m_file.GetByteCount())
        return false;
    const uint8_t* at = m_file.GetPixels() + index * size;
    texel = size == 4 ? dv::ReadLE32(at) : dv::ReadLE16(at);
    return true;
}

int32_t PieceMask::PieceOf(uint32_t texel, int32_t count) const
{
    for (int32_t i = 0; i < count && i < m_keyCount; ++i)
        if (m_key(i) == texel)
            return i;
    return -1;
}

int32_t PieceMask::Piece(const dv::Vector2& point, int32_t count) const
{
    uint32_t texel = 0;
    return Texel(point, texel) ? PieceOf(texel, count) : -1;
}

}  // namespace game
