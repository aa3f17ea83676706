#pragma once
// How a raster pipeline (uber or specialised) is made from a draw state: the
// pipeline switches a `RenderParams` key implies, the set-up record, and the
// pipeline itself with the fixed vertex input of every raster program.
#include <cstdint>
#include <memory>

#include "renderer/base/draw_data.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

// When the eight uber pipelines are made: all of them at construction, on threads
// of their own, or each when it is first asked for.
enum class UberBuild { Ahead, OnDemand };

struct RasterPipelineSetup {
    rhi::RenderDevice* device = nullptr;
    const rhi::RenderPipelineLayout* pipelineLayout = nullptr;
    const rhi::RenderShader* vertexShader = nullptr;
    const rhi::RenderShader* pixelShader = nullptr;
    bool memoryBlend = false;
    bool cullFront = false;
    bool depthClipOff = false;
    bool depthCompare = false;
    bool depthUpdate = false;
    bool alphaAdd = false;
    bool highColor = false;
    rhi::RenderMultisampling multisampling;
    // Depth test, depth write and compare op set when the pipeline is bound, where
    // the device can (the uber pipelines); with a base, the new pipeline shares the
    // base's device pipeline and only its depth switches count.
    bool dynamicDepth = false;
    const rhi::RenderPipeline* dynamicDepthBase = nullptr;
};

// The draw-state bits the pipeline switches read.
namespace RasterBits {
constexpr uint32_t cycleType(uint32_t omH) { return (omH >> 20) & 3u; }
constexpr uint32_t kCycleOne = 0, kCycleTwo = 1, kCycleCopy = 2, kCycleFill = 3;
constexpr bool bit(uint32_t word, uint32_t index) { return ((word >> index) & 1u) != 0; }
}  // namespace RasterBits

// Whether the blender of the draw state reads the framebuffer (dual-source blend).
bool rasterMemoryBlend(const RenderParams& params);

// The switches of a draw state, with device, layout, shaders and multisampling
// left as they are in `setup`.
void deriveRasterSwitches(const RenderParams& params, RasterPipelineSetup& setup);

// The three input slots and three elements every raster program reads.
const rhi::RenderInputSlot* rasterInputSlots(uint32_t& count);
const rhi::RenderInputElement* rasterInputElements(uint32_t& count);

// The graphics pipeline description of a set-up (exposed for tests).
rhi::RenderGraphicsPipelineDesc rasterPipelineDesc(const RasterPipelineSetup& setup);

// Null when the device cannot make it (the device reports why).
std::unique_ptr<rhi::RenderPipeline> createRasterPipeline(const RasterPipelineSetup& setup);

}  // namespace VE64
