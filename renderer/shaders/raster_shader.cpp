/*
 * Specialises a vertex and a pixel SPIR-V module with one draw state's words and makes a pipeline
 * from the pair. The modules are parsed once into shared slots by loadRasterSpecializationModules;
 * each RasterShader then picks two slots, runs the optimizer into per-thread buffers and creates
 * the stages and pipeline in its constructor. Failure at any of these steps throws, so a shader
 * built this way has a pipeline. Builds read the slots without a lock, so none may be running
 * while the slots are reloaded.
 */
#include "renderer/shaders/raster_shader.h"

#include <string>
#include <vector>

#include "renderer/shaders/raster_pipeline.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/spirv_optimizer.h"

namespace VE64 {
namespace {

// Set means that the stages carry no separate flat colour. raster_shader_text.cpp tests the same
// bit, so the two must agree.
constexpr uint32_t kNoFlatColor = 1u << 3;

// Each worker's constants and output buffers, kept from its first build on.
struct SpecialisationScratch {
    std::vector<SpirvSpecConstant> constants = std::vector<SpirvSpecConstant>(5);
    std::vector<uint8_t> vertex;
    std::vector<uint8_t> pixel;
};

// One instance per thread lets workers build at the same time without locking. The contents last
// until the same thread's next build.
SpecialisationScratch& scratch() {
    thread_local SpecialisationScratch s;
    return s;
}

}  // namespace

void loadRasterSpecializationModules(SpirvParser (&slots)[kRasterModuleSlots], TextureArrayForm form) {
    // Clearing first drops modules of an earlier texture-array form, even where the new one then
    // fails to parse.
    for (SpirvParser& slot : slots) slot.clear();
    // A module that does not parse leaves its slot empty, so that nothing half
    // analysed is specialised from it.
    const auto load = [&](uint32_t slot, const RasterProgram& program) {
        if (!slots[slot].parse(program.words, program.size)) slots[slot].clear();
    };
    load(0, RasterShaderUber::specialisableVertexProgram(false));
    load(1, RasterShaderUber::specialisableVertexProgram(true));
    load(2, RasterShaderUber::specialisablePixelProgram(false, form, 1));
    load(3, RasterShaderUber::specialisablePixelProgram(false, form, 2));
    load(8, RasterShaderUber::specialisablePixelProgram(true, form, 1));
    load(9, RasterShaderUber::specialisablePixelProgram(true, form, 2));
}

uint32_t rasterVertexSlot(const RenderParams& params) { return (params.flags & kNoFlatColor) != 0 ? 0 : 1; }

// The flag picks the pair and multisampling the second of it: flag set with 4 samples gives 3,
// flag clear with 1 sample gives 8.
uint32_t rasterPixelSlot(const RenderParams& params, uint32_t sampleCount) {
    const bool multisampled = sampleCount >= 2;
    if ((params.flags & kNoFlatColor) != 0) return multisampled ? 3 : 2;
    return multisampled ? 9 : 8;
}

RasterShader::RasterShader(rhi::RenderDevice* device, const RenderParams& params,
                           const rhi::RenderPipelineLayout* pipelineLayout, rhi::RenderShaderFormat shaderFormat,
                           const rhi::RenderMultisampling& multisampling, ShaderCompiler* /*compiler*/,
                           const SpirvParser (&modules)[kRasterModuleSlots])
    : params(params), device(device) {
    // Only SPIR-V modules are carried: another format builds no stages.
    if (shaderFormat != rhi::RenderShaderFormat::SPIRV || device == nullptr) {
        throw RasterShaderError("Specialised raster shader: no stages for this shader format.");
    }
    SpecialisationScratch& s = scratch();
    // The position in this array becomes the specialisation constant's id, so reordering it would
    // feed the modules the wrong words.
    const uint32_t words[5] = {params.omL, params.omH, params.ccL, params.ccH, params.flags};
    for (uint32_t i = 0; i < 5; i++) {
        s.constants[i].specId = i;
        s.constants[i].values.assign(1, words[i]);
    }
    // An empty slot (its module did not parse) builds nothing, and a failed run
    // leaves a partial module: neither reaches the device.
    const SpirvParser& vertexModule = modules[rasterVertexSlot(params)];
    const SpirvParser& pixelModule = modules[rasterPixelSlot(params, multisampling.sampleCount)];
    if (vertexModule.words == nullptr || pixelModule.words == nullptr) {
        throw RasterShaderError("Specialised raster shader: its modules are not loaded.");
    }
    // The vertex run comes first, and its failure skips the pixel run.
    if (!SpirvOptimizer::run(vertexModule, s.constants.data(), 5, s.vertex, true) ||
        !SpirvOptimizer::run(pixelModule, s.constants.data(), 5, s.pixel, true)) {
        throw RasterShaderError("Specialised raster shader: a module did not specialise.");
    }
    std::unique_ptr<rhi::RenderShader> vertexShader =
        device->createShader(s.vertex.data(), s.vertex.size(), "main", shaderFormat);
    std::unique_ptr<rhi::RenderShader> pixelShader =
        device->createShader(s.pixel.data(), s.pixel.size(), "main", shaderFormat);
    if (vertexShader == nullptr || pixelShader == nullptr) {
        throw RasterShaderError("Specialised raster shader: the device could not make its stages.");
    }
    // The set-up borrows raw pointers to the two stages, which are destroyed when this constructor
    // returns. Its dynamicDepth stays false, so the depth state is fixed in the pipeline.
    RasterPipelineSetup setup;
    setup.device = device;
    setup.pipelineLayout = pipelineLayout;
    setup.vertexShader = vertexShader.get();
    setup.pixelShader = pixelShader.get();
    setup.multisampling = multisampling;
    deriveRasterSwitches(params, setup);
    pipeline = createRasterPipeline(setup);
    if (pipeline == nullptr) {
        throw RasterShaderError("Specialised raster shader: the device could not make its pipeline.");
    }
}

}  // namespace VE64
