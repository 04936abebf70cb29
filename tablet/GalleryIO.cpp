/*
 * Stores a raw RGB picture as a PNG in the gallery folder. SaveFile checks the picture and folder
 * and picks a file name, then WritePng encodes the picture with libpng through a temporary file.
 * Each path saved is appended to a shared list, and a one-shot switch lets tests make the next
 * save fail.
 */
#include "tablet/GalleryIO.h"

#include "tablet/TabletFolders.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> CGalleryIO::sm_exported;
bool CGalleryIO::sm_failNext = false;

namespace {

constexpr uint32_t kMaxSide = 4096;

bool IsPlainName(const std::string& name)
{
    // Only a single path component is taken as given, so a caller's name cannot leave the gallery
    // folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string FreePictureName(const std::string& folder)
{
    // Tries Picture0001.png up to Picture9999.png and answers the first that does not exist, or
    // the empty text when all are taken.
    for (int n = 1; n < 10000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Picture%04d.png", n);
        std::error_code error;
        if (!fs::exists(folder + "/" + name, error))
            return name;
    }
    return std::string();
}

// Writes through a temporary file and renames it, so a failed export leaves nothing behind.
bool WritePng(const std::string& path, const tMediaInfo& media)
{
    const std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;  // set between setjmp and a possible longjmp
    // libpng reports errors by jumping back to this setjmp with a nonzero result, which skips the
    // remaining steps and leaves written false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, media.width, media.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t row = 0; row < media.height; ++row)
            png_write_row(png, const_cast<png_bytep>(media.pixels + size_t(row) * media.stride));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    // The rename happens only after a clean close and a full write; an existing file of that name
    // is replaced.
    if (closed && written)
        fs::rename(partial, path, error);
    if (!closed || !written || error) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace

Glib::ustring CGalleryIO::SaveFile(const tMediaInfo& media, int /*contentType*/, const Glib::ustring& name,
                                   bool /*flag*/)
{
    // The switch is spent by this call even when the picture is then rejected for another reason.
    const bool fail = sm_failNext;
    sm_failNext = false;
    const std::string folder = TabletFolders::GalleryPath();
    // Rows are written as 3 bytes per pixel, so a 640-pixel-wide picture needs a stride of at
    // least 1920. The 4096 limit keeps width * 3 well inside 32 bits.
    const bool valid = media.pixels != nullptr && media.kind == kRawRGB && media.width > 0 && media.height > 0 &&
                       media.width <= kMaxSide && media.height <= kMaxSide && media.stride >= media.width * 3;
    if (fail || !valid || folder.empty())
        return Glib::ustring();
    const std::string file = IsPlainName(name.raw()) ? name.raw() : FreePictureName(folder);
    if (file.empty())
        return Glib::ustring();
    const std::string path = folder + "/" + file;
    if (!WritePng(path, media))
        return Glib::ustring();
    sm_exported.push_back(path);
    return Glib::ustring(path);
}

void CGalleryIO::Reset()
{
    sm_exported.clear();
    sm_failNext = false;
}
