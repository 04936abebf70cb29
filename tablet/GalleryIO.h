#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>
#include <vector>

// A picture handed to the gallery: rows of 8-bit red, green, blue, each row `stride` bytes, the
// top row first (the row shown at the top of the screen).
struct tMediaInfo {
    uint32_t width;
    uint32_t height;
    uint32_t stride;
    const uint8_t* pixels;  // lent for the call only
    uint32_t kind;          // 4: raw RGB rows, the only kind this stand-in stores
};

// The tablet's picture gallery: SaveFile stores a picture as a PNG file in the layout's
// gallery folder and answers its path, or the empty text when nothing was stored. The
// exported paths stay listed for tests and the host.
class CGalleryIO {
public:
    static constexpr uint32_t kRawRGB = 4;
    static constexpr int kPictureContent = 3;

    CGalleryIO() = default;

    // A name that is empty or not a plain file name gets the next free "PictureNNNN.png".
    // The flag asks the gallery to show the picture as new; it does not change what is stored.
    Glib::ustring SaveFile(const tMediaInfo& media, int contentType, const Glib::ustring& name, bool flag);

    // Control surface
    static const std::vector<std::string>& ExportedFiles() { return sm_exported; }
    static void FailNextSave() { sm_failNext = true; }
    static void Reset();

private:
    static std::vector<std::string> sm_exported;
    static bool                     sm_failNext;
};
