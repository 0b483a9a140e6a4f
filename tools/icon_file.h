// Windows icon files (.ico) for the resource compiler.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xpm_image.h"

// The bytes of an .ico file holding `image` as its one picture: 24 bits per pixel,
// opaque (an all-zero AND mask). The image must be at most 256 pixels either way.
std::vector<std::uint8_t> IconFileBytes(const RgbImage& image);
