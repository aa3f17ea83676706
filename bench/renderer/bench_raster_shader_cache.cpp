// The raster shader cache per draw: `submit` of a state already requested and
// `getRasterShader` of a ready one, which run for every draw of every frame (goal:
// under 200 ns together); and SpirvOptimizer::run on the largest specialisable pixel
// module (what one worker spends on a module before the device compiles it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/spirv_optimizer.h"
#include "renderer/shaders/spirv_parser.h"

namespace {

struct NoPipeline : rhi::RenderPipeline {
    void setName(const std::string&) const override {}
    rhi::RenderPipelineProgram getProgram(const std::string&) const override { return {}; }
};

// One-cycle texel 0 times shade with bilinear filtering, as the raw-list benchmark.
VE64::RenderParams drawState(uint32_t i) {
    VE64::RenderParams params;
    params.ccL = 0xFF33FFFFu;
    params.ccH = 0x00121824u;
    params.omL = 0x00000000u + (i << 16);
    params.omH = 0x00002000u;
    params.flags = 0x0002000Au;
    return params;
}

void BM_SubmitAndGetKnownState(benchmark::State& state) {
    VE64::RasterShaderCache cache(1, 1);
    cache.setBuilder([](const VE64::RenderParams& params) {
        return std::make_unique<VE64::RasterShader>(params, nullptr, std::make_unique<NoPipeline>());
    });
    // A frame's worth of distinct states, all built.
    constexpr uint32_t kStates = 64;
    for (uint32_t i = 0; i < kStates; i++) cache.submit(drawState(i));
    cache.waitUntilIdle();
    uint32_t i = 0;
    for (auto _ : state) {
        const VE64::RenderParams params = drawState(i++ % kStates);
        cache.submit(params);
        benchmark::DoNotOptimize(cache.getRasterShader(params));
    }
}
BENCHMARK(BM_SubmitAndGetKnownState);

void BM_SpecialiseLargestPixelModule(benchmark::State& state) {
    VE64::RasterProgram largest;
    for (const bool flat : {false, true}) {
        for (const auto form : {VE64::TextureArrayForm::Limited, VE64::TextureArrayForm::Boundless}) {
            for (const uint32_t samples : {1u, 2u}) {
                const VE64::RasterProgram program = VE64::RasterShaderUber::specialisablePixelProgram(flat, form, samples);
                if (program.size > largest.size) largest = program;
            }
        }
    }
    VE64::SpirvParser parser;
    if (!parser.parse(largest.words, largest.size)) {
        state.SkipWithError("the module does not parse");
        return;
    }
    const VE64::RenderParams params = drawState(0);
    const uint32_t words[5] = {params.omL, params.omH, params.ccL, params.ccH, params.flags};
    std::vector<VE64::SpirvSpecConstant> constants(5);
    for (uint32_t i = 0; i < 5; i++) constants[i] = {i, {words[i]}};
    std::vector<uint8_t> output;
    for (auto _ : state) {
        if (!VE64::SpirvOptimizer::run(parser, constants.data(), 5, output, true)) {
            state.SkipWithError("the module does not specialise");
            return;
        }
    }
    state.SetLabel(largest.name);
    state.counters["module_bytes"] = double(largest.size);
    state.counters["specialised_bytes"] = double(output.size());
}
BENCHMARK(BM_SpecialiseLargestPixelModule)->Unit(benchmark::kMicrosecond);

}  // namespace
