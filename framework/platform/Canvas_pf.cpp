/*
 * Saves a raw RGB picture to the tablet's gallery as picture content with an empty name, returning
 * the stored path as plain text.
 */
#include "framework/platform/Canvas_pf.h"

#include "tablet/GalleryIO.h"

namespace dvfw {

std::string Canvas_pf::ExportToGallery(const uint8_t* rgb, uint32_t width, uint32_t height, bool flag)
{
    const tMediaInfo media{width, height, width * 3, rgb, CGalleryIO::kRawRGB};
    CGalleryIO gallery;
    return gallery.SaveFile(media, CGalleryIO::kPictureContent, Glib::ustring(), flag).raw();
}

}  // namespace dvfw
