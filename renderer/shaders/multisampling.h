#pragma once
// The multisampling description the renderer's targets are made with.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace VE64 {

// Without sample-location support one sample; with it, the given count and, for
// 2, 4 and 8 samples, the standard sample pattern (sixteenths of a pixel from the
// pixel centre).
rhi::RenderMultisampling standardMultisampling(uint32_t sampleCount, bool sampleLocationsSupported);

}  // namespace VE64
