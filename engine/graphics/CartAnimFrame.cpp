/*
 * Loads one tile-animation frame from the open ".tex" file into memory and onto a texture.
 * LoadFrame gets the entry from OpenFrame and reuses the held block when its offset matches.
 * Otherwise it calls LoadToBuffer, which validates the entry through FindBlock, reads the block,
 * and inflates packed blocks with zlib into the frame buffer. The block is then measured whole,
 * and its texels are checked against the target texture before SetLoadedFrame and UploadTextures.
 * Every failure goes through Refuse, which reports the frame and forgets it.
 */
#include "engine/graphics/CartAnimFrame.h"

#include "engine/core/FileSystem.h"
#include "engine/graphics/TADTexFormat.h"
#include "engine/graphics/TileAnimData.h"

#include <zlib.h>

#include <new>

namespace dv {

namespace {

constexpr uintptr_t kAlignment = TexFile::kTexelAlignment;

}  // namespace

CartAnimFrame::CartAnimFrame(TileAnimData* data)
    : TileAnimFrame(data),
      m_sharesTexture(data->IsSharedTexture()),
      m_pTargetTexture(m_sharesTexture ? data->GetTexture() : &m_ownTexture)
{
    // The sizes are cut to the ".tex" bytes by the data, so a damaged header cannot make
    // these huge; an allocation that still fails leaves buffers that no block fits.
    const uint32_t frameSize = data->GetFrameBufferSize();
    // The kAlignment spare bytes let the buffer start on an aligned address, and the uint64_t sum
    // keeps a size near 4 GiB from wrapping. A failed allocation leaves the size at 0, so every
    // raw block is refused.
    m_pFrameBufferStorage.reset(new (std::nothrow) uint8_t[uint64_t(frameSize) + kAlignment]);
    if (m_pFrameBufferStorage != nullptr) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_pFrameBufferStorage.get());
        // Steps forward to the next multiple: with 16 and storage at 0x1003, the offset is (16 -
        // 3) % 16 = 13, giving 0x1010; an aligned start gets 0.
        m_pFrameBuffer = m_pFrameBufferStorage.get() + ((kAlignment - start % kAlignment) % kAlignment);
        m_frameBufferSize = frameSize;
    }
    // A zero packed size leaves the packed buffer null with capacity 0, so LoadToBuffer refuses
    // any packed block.
    if (data->GetPackedBufferSize() != 0) {
        m_pPackedBuffer.reset(new (std::nothrow) uint8_t[data->GetPackedBufferSize()]);
        if (m_pPackedBuffer != nullptr)
            m_packedBufferSize = data->GetPackedBufferSize();
    }
    // A shared texture belongs to the data; only the own texture is set up here.
    if (!m_sharesTexture) {
        m_ownTexture.Initialize(TADTexFormat::GetTextureFormat(data->GetPixelFormat()));
        m_ownTexture.Allocate();
    }
}

bool CartAnimFrame::LoadFrame(uint16_t sequence, uint16_t frame)
{
    bool reloaded = false;
    const AnimFile::FrameEntry* entry = OpenFrame(sequence, frame, reloaded);
    if (entry == nullptr)
        return false;
    // When OpenFrame reports reloaded, this method adds no loading or checks of its own.
    if (reloaded)
        return true;
    // Frames whose entries share an offset share a block. m_pBlock is cleared first, so a failed
    // read never leaves the old block looking current.
    if (m_pBlock == nullptr || entry->m_offset != m_loadedOffset) {
        m_pBlock = nullptr;
        if (!LoadToBuffer(sequence, frame)) {
            m_pBlock = nullptr;
            return Refuse(sequence, frame);
        }
        m_loadedOffset = entry->m_offset;
    }

    // The block must hold the frame's records and, when it has tiles, all the texels the
    // texture will read.
    const AnimFile::SequenceEntry* sequenceEntry = m_pData->GetSequenceEntry(sequence);
    TexFile::FrameExtent extent;
    // The layer records are walked within m_loadedSize; a block too short for them is refused.
    if (!TexFile::MeasureFrame(m_pBlock, m_loadedSize, sequenceEntry->m_layersPerFrame, extent))
        return Refuse(sequence, frame);
    m_pTexels = nullptr;
    m_tileUSize = Real();
    m_tileVSize = Real();
    if (extent.m_tileCount != 0) {
        // These are the bytes after the texel offset, 0 when that offset lies at or past the
        // block's end, which makes FitsTexels fail.
        const uint64_t texelBytes = m_loadedSize > extent.m_texelOffset ? m_loadedSize - extent.m_texelOffset : 0;
        if (entry->m_width == 0 || entry->m_height == 0 ||
            !m_pData->FitsTexels(*m_pTargetTexture, entry->m_width, entry->m_height, texelBytes))
            return Refuse(sequence, frame);
        m_pTexels = m_pBlock + extent.m_texelOffset;
    }
    // A sequence without layers is given no record pointer.
    SetLoadedFrame(sequenceEntry, entry, sequenceEntry->m_layersPerFrame != 0 ? m_pBlock : nullptr);

    if (m_pTexels != nullptr) {
        UploadTextures();
        SetTileSize(entry->m_width, entry->m_height);
    }
    return true;
}

bool CartAnimFrame::Refuse(uint16_t sequence, uint16_t frame)
{
    m_pData->ReportDamagedFrame(sequence, frame);
    ForgetLoadedFrame();
    return false;
}

void CartAnimFrame::UploadTextures()
{
    PixelFormat::ePixelFormat format;
    if (m_pFrameEntry == nullptr || m_pTexels == nullptr ||
        !TADTexFormat::GetPixelFormat(m_pData->GetPixelFormat(), format))
        return;
    const uint16_t width = m_pFrameEntry->m_width;
    const uint16_t height = m_pFrameEntry->m_height;
    // A frame the same size as the texture is written in place; any other size goes through
    // Update.
    if (m_pTargetTexture->GetWidth() == width && m_pTargetTexture->GetHeight() == height)
        m_pTargetTexture->UpdateSubRegion(0, 0, width, height, format, m_pTexels);
    else
        m_pTargetTexture->Update(width, height, format, m_pTexels);
}

void CartAnimFrame::UnloadOffscreenResources()
{
    ForgetLoadedFrame();
    m_pBlock = nullptr;
    m_loadedSize = 0;
    m_pTexels = nullptr;
    // Only the own texture is freed; a shared one stays with the data.
    m_ownTexture.Free();
}

bool CartAnimFrame::LoadToBuffer(uint16_t sequence, uint16_t frame)
{
    FILE* file = m_pData->GetTexFile();
    const AnimFile::FrameEntry* entry = FindBlock(sequence, frame, m_pData->GetTexFileSize());
    if (entry == nullptr || file == nullptr)
        return false;

    // A raw block is read straight into the frame buffer, a packed one into the packed buffer.
    const bool packed = TADTexFormat::IsPacked(m_pData->GetPixelFormat());
    uint8_t* target = packed ? m_pPackedBuffer.get() : m_pFrameBuffer;
    const uint32_t capacity = packed ? m_packedBufferSize : m_frameBufferSize;
    // The stored size is checked against the buffer before reading, so a read never runs past it.
    // A missing buffer, a failed seek or a short read each fail the load.
    if (target == nullptr || entry->m_storedSize > capacity ||
        FileSystem::FileSeek(file, long(entry->m_offset), SEEK_SET) != 0 ||
        FileSystem::FileRead(target, 1, entry->m_storedSize, file) != entry->m_storedSize)
        return false;
    if (packed)
        return InflateBlock(target, entry->m_storedSize);
    m_pBlock = m_pFrameBuffer;
    m_loadedSize = entry->m_storedSize;
    return true;
}

bool CartAnimFrame::InflateBlock(const uint8_t* packed, uint32_t storedSize)
{
    // inflated starts as the buffer's capacity and comes back as the byte count written;
    // uncompress fails rather than write past that capacity.
    uLongf inflated = m_frameBufferSize;
    if (m_pFrameBuffer == nullptr || uncompress(m_pFrameBuffer, &inflated, packed, storedSize) != Z_OK)
        return false;
    m_pBlock = m_pFrameBuffer;
    m_loadedSize = uint32_t(inflated);
    return true;
}

const AnimFile::FrameEntry* CartAnimFrame::FindBlock(uint16_t sequence, uint16_t frame, uint32_t heldBytes) const
{
    const AnimFile::FrameEntry* entry = m_pData->GetFrameEntry(sequence, frame);
    // Checking the offset first lets the end test subtract without overflow: offset 100, size 50
    // and held 120 give 50 > 20, so the entry is refused.
    if (entry == nullptr || entry->m_storedSize > m_pData->GetHeader().m_maxStoredFrameSize ||
        entry->m_offset > heldBytes || entry->m_storedSize > heldBytes - entry->m_offset)
        return nullptr;
    return entry;
}

}  // namespace dv
