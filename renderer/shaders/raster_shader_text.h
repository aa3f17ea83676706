#pragma once
// The entry texts of a specialised raster shader for the Direct3D path: a short
// vertex and pixel entry that return one draw state's five words as constants
// and call the precompiled library functions `RasterVS` and `RasterPS`. Vulkan
// specialises SPIR-V instead; the draw-call inspector dumps these texts.
#include <string>
#include <utility>

#include "renderer/base/draw_data.h"

namespace VE64 {

// The 353-byte prefix both texts start with (CR LF line ends).
extern const char* const kRasterShaderTextHeader;

// The vertex text, then the pixel text.
std::pair<std::string, std::string> generateRasterShaderText(const RenderParams& params);

}  // namespace VE64
