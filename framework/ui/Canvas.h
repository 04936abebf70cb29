#pragma once

#include "engine/core/BackupFile.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/TextureFile.h"
#include "framework/platform/Canvas_pf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace dvfw {

// A drawing surface: the picture twice on the graphics side (the current page and the undo page)
// and once on the processor side, a buffer of at most one screen mirroring the lower-left corner
// of the current page, refreshed only when a drawing call has made it stale. Canvas coordinates
// have y up from the bottom of the page. Drawing calls go between BeginPaint and EndPaint; the
// buffer, file and fill operations outside such a bracket.
class Canvas : public Canvas_pf {
public:
    Canvas(dv::PixelFormat::ePixelFormat pixelFormat, dv::TextureFormat::eTextureFormat textureFormat);
    ~Canvas() override;

    // Pages and buffer, sized and cleared to black; once, before anything else.
    void Initialize(unsigned long width, unsigned long height);

    // Painting
    void BeginPaint();
    void EndPaint();
    // A stroke with half-octagon ends; alpha 1.0 replaces, otherwise overwrite picks colour x
    // alpha over blending with what is there.
    void DrawLine(const dv::Vector3& from, const dv::Vector3& to, dv::Real width, const dv::Vector3& colour,
                  dv::Real alpha, bool overwrite);
    // The same filled with a repeating texture fixed to the canvas.
    void DrawTexturedLine(const dv::Vector3& from, const dv::Vector3& to, dv::Real width,
                          const dv::GLTexture& texture, dv::Real alpha, bool overwrite);
    void DrawTexturedLine(const dv::Vector3& from, const dv::Vector3& to, dv::Real width, dv::Real alpha,
                          bool overwrite);
    void DrawPoint(const dv::Vector3& position, dv::Real size, const dv::Vector3& colour, dv::Real alpha,
                   bool overwrite);
    void DrawSolidTriangle(const dv::Vector3& a, const dv::Vector3& b, const dv::Vector3& c,
                           const dv::Vector3& colour, dv::Real alpha, bool overwrite);
    void Clear(const dv::Vector3& colour, dv::Real alpha);
    // Stamps the animation's current frame; it stays the caller's and joins no engine.
    void DrawAnimation(const dv::Vector3& position, dv::TileAnimation* animation, dv::Real alpha);
    // The brush of textured strokes, name + ".tex" among the texture folders; kept when missing.
    void SetDrawTexture(const std::string& name);

    // Undo: one step; a second Undo brings back what the first took away.
    void CacheUndo();
    void Undo();

    // Pixels: black for a pixel outside the buffer.
    dv::Vector3 GetPixelColor(unsigned short x, unsigned short y);
    dv::Vector3 GetBufferColor(unsigned short x, unsigned short y);
    uint32_t VectorToColor(const dv::Vector3& colour) const;

    // Fills of the 4-connected region of exactly the seed's value; a seed outside does nothing.
    void FloodFill(const dv::Vector2& seed, const dv::Vector3& colour);
    void FloodFillSolid(const dv::Vector3& seed, const dv::Vector3& colour);
    void FloodFillTexture(const dv::Vector3& /*seed*/, const dv::GLTexture& /*texture*/) {}

    // Buffer
    void CaptureBuffer();
    void SendBuffer(dv::GLTexture* page);

    // Picture files: the buffer, buffer width x height x 4 bytes, kept with a backup twin. In
    // the 16-bit formats the second half, the filler, holds a witness of every pixel (a tag and
    // their checksum): a picture whose witness does not bear it out is garbled, and its twin is
    // read instead. A picture without the tag is still read: one saved by earlier versions (its
    // filler the bytes a capture read back for the later half of the pixels) or by another
    // writer, though a better-witnessed twin goes first.
    // True when the picture is on disk, in both files when no earlier picture was there.
    bool Save(const std::string& path);
    // A missing file, or one of the wrong size or garbled, leaves the canvas as it was; when
    // neither the file nor its twin holds a picture but one of them is there, a debug line
    // names the file. A garbled file is rebuilt from its twin and named.
    bool Load(const std::string& path);
    // Whether a picture can be read from the path, as Load reads it; the canvas is not touched,
    // and neither file is written (a file passed over for its twin is named when it is loaded).
    bool IsSaved(const std::string& path);
    // Puts the picture on the page as Load does, read as IsSaved reads it: neither file is
    // written, so that looking at a picture never rewrites it or its twin.
    bool View(const std::string& path);

    // Thumbnails: every fourth pixel of every fourth row, 16-bit formats only. True when the
    // whole thumbnail was written; a file that cannot be written is named in a debug line.
    bool SaveThumbnail(const std::string& path);
    // Writes to path the thumbnail of the picture kept at picture, read as IsSaved reads it: the
    // canvas is not touched and neither picture file is written, so that a thumbnail is made
    // again without repairing a picture no one opened. False when no picture reads (named as
    // IsSaved names it) or the thumbnail is not written.
    bool SaveThumbnailOf(const std::string& picture, const std::string& path) const;
    // Shows the thumbnail in the top-left of the texture, sized 128 x 64; a missing file shows
    // black. True when the whole thumbnail was read; anything else at the path, a file of any
    // other length or a folder, is named in a debug line (a missing file is not: whether there
    // is one is the caller's question).
    bool LoadThumbnail(const std::string& path, dv::GLTexture& texture);

    // True when the tablet's gallery took the picture.
    bool SaveToGallery(bool flag);

    // Queries
    uint32_t GetBufferWidth() const { return m_bufferWidth; }
    uint32_t GetBufferHeight() const { return m_bufferHeight; }
    bool IsBufferStale() const { return m_bufferStale; }
    dv::GLTexture* GetCurrentPage() const { return m_pCurrentPage; }
    dv::GLTexture* GetUndoPage() const { return m_pUndoPage; }
    // The flood fill's stack: none until the first fill, then the one every fill uses.
    const void* GetFillStack() const { return m_pFillStack.get(); }

private:
    // A span of a row just filled, x0..x1 of row y, and the row beside it still to look at, y + dy.
    struct FillSpan {
        uint16_t x0;
        uint16_t x1;
        uint16_t y;
        int16_t  dy;
    };

    bool HasBuffer() const { return !m_buffer.empty(); }
    bool Is16Bit() const;
    uint32_t PixelCount() const { return m_bufferWidth * m_bufferHeight; }
    // The first pixel whose four bytes lie wholly in the buffer's second half: from it on, a
    // capture leaves each pixel's bytes read back in the filler.
    uint32_t FirstFillerPixel() const { return (PixelCount() + 1) / 2; }
    uint32_t ReadPixel(uint32_t index) const;
    void WritePixel(uint32_t index, uint32_t value);
    // Draws the page into the frame buffer, whatever matrices the caller left.
    void BindPage();
    static void PushScreenMatrices();
    static void PopScreenMatrices();
    // The stroke, with or without a texture.
    void DrawStroke(const dv::Vector3& from, const dv::Vector3& to, dv::Real width, const dv::GLTexture* texture,
                    dv::Real alpha, bool overwrite);
    // Textured strokes in a row keep texturing, their texture, the texture coordinates and a
    // texture matrix of their own; the first call that draws anything else, and EndPaint, put
    // them away.
    void StartStrokeTexturing(const dv::GLTexture& texture);
    void StopStrokeTexturing();
    void EndDrawing(const dv::Rectangle& dirty);
    // Every fourth pixel of every fourth row of a 16-bit picture of the buffer's size.
    std::vector<uint16_t> Thumbnail(const std::vector<uint8_t>& picture) const;
    static bool WriteThumbnail(const std::string& path, std::vector<uint16_t> thumbnail);
    // Picture files
    // Reads a picture from the path or its twin into picture, sized as the buffer; with
    // neither, a file that is there is named in a debug line that starts with caller. Repair
    // reads as BackupFile::Read does, else as its ReadOnly.
    bool ReadPicture(const std::string& path, std::vector<uint8_t>& picture, const char* caller,
                     bool repair) const;
    // Load and View: the picture read so onto both pages, or the canvas left as it was.
    bool ShowPicture(const std::string& path, const char* caller, bool repair);
    // The content check of the picture files: none for 32-bit pixels, which have no filler.
    dv::BackupFile::ContentCheck PictureCheck() const;
    dv::BackupFile::Grade GradePicture(const uint8_t* picture) const;
    bool BearsOutLaterHalf(const uint8_t* picture) const;
    // The 16-bit formats: the bytes of the pixels, and of the filler after them.
    size_t PixelBytes() const { return size_t(PixelCount()) * 2; }
    bool HasWitnessRoom() const;
    uint32_t PixelChecksum(const uint8_t* picture) const;
    // Writes the witness of the buffer's pixels into its filler.
    void StampWitness();
    template <typename Pixel>
    void SpanFill(uint32_t seedX, uint32_t seedY, Pixel fill);

    dv::PixelFormat::ePixelFormat     m_pixelFormat;
    dv::TextureFormat::eTextureFormat m_textureFormat;
    dv::RenderTarget                  m_renderTarget;
    dv::GLTexture                     m_pageA;
    dv::GLTexture                     m_pageB;
    dv::GLTexture*                    m_pCurrentPage;
    dv::GLTexture*                    m_pUndoPage;
    uint32_t                          m_bufferWidth = 0;
    uint32_t                          m_bufferHeight = 0;
    // Four bytes a pixel whatever the format; the 16-bit formats use the first half.
    std::vector<uint8_t>              m_buffer;
    // The flood fill's stack of spans still to look beside, made by the first fill (SpanFill).
    std::unique_ptr<FillSpan[]>       m_pFillStack;
    size_t                            m_fillStackDepth = 0;
    const dv::GLTexture*              m_pStrokeTexture = nullptr;  // textured strokes drawing: their texture
    dv::GLTexture                     m_brushTexture;
    dv::TextureFile                   m_brushFile;
    int32_t                           m_savedViewport[4] = {0, 0, 0, 0};
    bool                              m_bufferStale = false;
};

}  // namespace dvfw
