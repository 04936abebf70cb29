#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <string>

namespace dvfw {

// The platform half of the canvas: hands a picture to the tablet's gallery.
class Canvas_pf : public dv::NoCopy {
protected:
    // rgb holds width x height pixels of three bytes, rows width x 3 bytes apart, the row shown
    // at the top of the screen first, lent for the call. Returns where the gallery stored the
    // picture, empty when it did not.
    static std::string ExportToGallery(const uint8_t* rgb, uint32_t width, uint32_t height, bool flag);
};

}  // namespace dvfw
