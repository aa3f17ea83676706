#pragma once
// A specialised raster pipeline: the vertex and pixel modules of the device's
// texture-array form specialised with one draw state's five words (specialisation
// constants 0 to 4: omL, omH, ccL, ccH, flags) and folded, and the pipeline made
// from them with the uber pipeline layout and the switches the draw state implies.
// Built on the raster shader cache's workers; never changed afterwards.
#include <cstdint>
#include <memory>
#include <utility>

#include "renderer/base/draw_data.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/spirv_parser.h"

namespace VE64 {

class ShaderCompiler;

// The raster shader cache's module slots: 0 vertex without flat colour, 1 vertex
// with it, 2 and 3 pixel without flat colour (single-sampled, multisampled), 8 and
// 9 the same with flat colour; 4 to 7 stay empty.
inline constexpr uint32_t kRasterModuleSlots = 10;

// Parses the six specialisable modules of a texture-array form into their slots;
// the parse results are not examined (a failed slot makes its builds fail).
void loadRasterSpecializationModules(SpirvParser (&slots)[kRasterModuleSlots], TextureArrayForm form);

// The slots a draw state's stages are specialised from.
uint32_t rasterVertexSlot(const RenderParams& params);
uint32_t rasterPixelSlot(const RenderParams& params, uint32_t sampleCount);

class RasterShader {
public:
    // Raises RasterShaderError when a module does not specialise (nothing partial
    // reaches the device) or the device cannot make a stage or the pipeline.
    RasterShader(rhi::RenderDevice* device, const RenderParams& params, const rhi::RenderPipelineLayout* pipelineLayout,
                 rhi::RenderShaderFormat shaderFormat, const rhi::RenderMultisampling& multisampling,
                 ShaderCompiler* compiler, const SpirvParser (&modules)[kRasterModuleSlots]);
    // A shader around a pipeline made elsewhere (the cache's tests build without a device).
    RasterShader(const RenderParams& params, rhi::RenderDevice* device, std::unique_ptr<rhi::RenderPipeline> pipeline)
        : params(params), device(device), pipeline(std::move(pipeline)) {}
    RasterShader(const RasterShader&) = delete;
    RasterShader& operator=(const RasterShader&) = delete;

    const RenderParams params;
    rhi::RenderDevice* const device;
    std::unique_ptr<rhi::RenderPipeline> pipeline;
};

}  // namespace VE64
