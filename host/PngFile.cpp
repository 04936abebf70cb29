/*
 * Converts screen frames to and from 8-bit RGB PNG files with libpng's simplified png_image
 * interface. A write goes to a ".part" file first and is renamed into place only when complete.
 */
#include "host/PngFile.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {

bool WriteFramePng(const std::string& path, const uint8_t* rgba, uint32_t width, uint32_t height)
{
    // Drops the fourth byte of each pixel; a 2 x 1 frame's 8 input bytes become 6.
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
        std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);

    png_image image;
    // The simplified API expects a zeroed struct with its version set before any call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    const std::string partial = path + ".part";
    // A row stride of 0 lets libpng derive it from width and format, here width * 3.
    const bool written = png_image_write_to_file(&image, partial.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    std::error_code error;
    if (written)
        std::filesystem::rename(partial, path, error);
    // After a failed write or rename the partial file is removed; the result is false either way.
    if (!written || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

bool ReadPngRgb(const std::string& path, std::vector<uint8_t>& rgb, uint32_t& width, uint32_t& height)
{
    rgb.clear();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header; the format set next makes the finish convert whatever the file holds
    // to RGB.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE uses the format just set, so the buffer holds width * height * 3 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    // Width and height change only on success; on failure rgb stays empty from the clear above.
    width = image.width;
    height = image.height;
    rgb = std::move(pixels);
    return true;
}

}  // namespace host
