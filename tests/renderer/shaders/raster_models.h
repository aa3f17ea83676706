#pragma once
// A CPU model of the raster pixel program: level of detail, tile sampling,
// combiner and alpha compare, coverage, blender and outputs, written from the
// RDP's rules in the same float steps, for comparison with the GPU's pixels.
#include <cstdint>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "tests/renderer/shaders/cpu_models.h"

namespace rastermodel {

using shadertest::Float4;

// A decoded texture: rows of texels, level 0 only.
struct Texture {
    uint32_t width = 0, height = 0;
    std::vector<Float4> texels;
    Float4 at(int x, int y) const;
};

// Everything one draw reads.
struct Draw {
    VE64::RenderParams rp;
    VE64::RDPParams rdp{};
    VE64::RenderIndices indices;
    std::vector<VE64::RDPTile> rdpTiles;
    std::vector<VE64::GPUTile> gpuTiles;
    std::vector<Texture> textures;            // by texture index
    std::vector<std::vector<uint8_t>> tmem;  // 4096 bytes each, by texture index
    VE64::FrameParams frame;
    VE64::FramebufferParams framebuffer;
    uint32_t renderIndex = 0;  // the draw's push constant
};

// One pixel's inputs as the rasteriser hands them over.
struct Pixel {
    uint32_t x = 0, y = 0;
    float z = 0.0f;
    float uv[2] = {};
    float dx[2] = {}, dy[2] = {};  // derivatives of the coordinate
    float depthSlope = 0.0f;       // |d/dx z| + |d/dy z|
    Float4 smooth{}, flat{};
    bool frontFacing = false;
    float backgroundDepth = 1.0f;
};

struct Result {
    bool discarded = false;
    Float4 color{};     // first output
    float factor = 1;   // second output's alpha
};

// The combiner of one pixel (exposed for tables): combined colour and compare alpha.
struct CombinerInputs {
    Float4 texel0{0, 0, 0, 1}, texel1{0, 0, 0, 1}, prim{}, shade{}, env{};
    float keyCenter[3] = {}, keyScale[3] = {};
    float noise = 0, lodFraction = 0, primLODFraction = 0, k4 = 0, k5 = 0;
};
void combine(const VE64::RenderParams& rp, const CombinerInputs& in, Float4& combined, float& compareAlpha);

struct BlenderInputs {
    Float4 combined{};
    float shadeAlpha = 0;
    Float4 blendColor{}, fogColor{};
};
void blend(const VE64::RenderParams& rp, const BlenderInputs& in, float color[3], float& factor);

Float4 sampleTile(const Draw& draw, uint32_t slot, uint32_t tile, const Pixel& pixel, const float aligned[2]);

Result shade(const Draw& draw, const Pixel& pixel);

// The framebuffer colour after the uber pipeline's dual-source blend over `memory`.
Float4 blendOver(const Result& result, const Float4& memory);

}  // namespace rastermodel
