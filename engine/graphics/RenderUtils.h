#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/PixelFormat.h"

#include <GLES/gl.h>

namespace dv {

class GLTexture;
class Screen;

// Draws the texture on the rectangle from one corner to the other (z ignored), with texture
// coordinate uvFrom at `from` and uvTo at `to`; blended with the blend function already set.
// Leaves the depth test off.
void DrawTexture(GLTexture& texture, const Vector3& from, const Vector3& to, const Vector2& uvFrom,
                 const Vector2& uvTo);

// Makes the destination a copy of the source through the frame buffer (the screen-sized part of
// it), resizing the destination to the source's size first when they differ.
void CopyTexture(GLTexture& source, GLTexture& destination);

// The pixel format a texture of that GL format is resized with when no texels are given:
// 5-6-5 for RGB, bytes for any format with alpha or fewer channels.
PixelFormat::ePixelFormat GetBlankUploadFormat(GLenum glFormat);

// Reads the area (virtual pixels, y down) of the frame buffer as RGBA bytes, bottom row first.
// `out` must hold width x height x 4 bytes; an area with no width or height reads nothing.
void CaptureScreen(const Screen& screen, Rectangle area, unsigned char* out);

}  // namespace dv
