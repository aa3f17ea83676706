// The workload builder's preset steps, as the Gfx thread runs them for every
// workload: the world lights of the enabled light presets, then per draw call its
// key, the matcher's answer and the materials applied (with their object lights).
//
// PresetSteps/Full: 2,000 draw calls of 200 combiner modes, each with two tiles;
// 100 draw-call presets testing the combiner and the texture hashes (every key
// already seen: the cache answers), half of the calls matching one, naming 10
// materials that each attach one of 10 light presets of 4 lights (goal: under
// 0.3 ms a workload). PresetSteps/Empty: the same workload with empty libraries.
#include <benchmark/benchmark.h>

#include "renderer/frame/workload.h"
#include "renderer/display_lists/state/preset_steps.h"

namespace {

constexpr uint32_t kCalls = 2000, kModes = 200, kPresets = 100, kLightPresets = 10;

void buildWorkload(VE64::Workload& w) {
    w.addFramebufferPair(0x100000, 0, 2, 320, 0);
    w.pairs.back().addProjection(1, VE64::Projection::kPerspective);
    w.drawData.worldTransforms.assign(2, VE64::Matrix4::identity());
    for (uint32_t i = 0; i < kCalls; ++i) {
        VE64::DrawCall call;
        call.combine = uint64_t(i % kModes) << 32 | (i % kModes);
        call.firstTile = uint32_t(w.drawData.callTiles.size());
        call.tileCount = 2;
        call.minWorldTransform = call.maxWorldTransform = 1;
        for (uint32_t t = 0; t < 2; ++t) {
            VE64::DrawCallTile tile;
            tile.textureReference = 0x1000 + (i % kModes) * 2 + t;
            w.drawData.callTiles.push_back(tile);
        }
        w.pairs.back().addDrawCall(call);
    }
}

void fillLibraries(VE64::PresetLibraries& p) {
    for (uint32_t l = 0; l < kLightPresets; ++l) {
        VE64::PresetLights& lights = p.lights.presetMap["lights " + std::to_string(l)];
        for (uint32_t n = 0; n < 4; ++n) {
            VE64::LightEntry& e = lights.lights["light " + std::to_string(n)];
            e.enabled = true;
            e.record.attenuationRadius = 100.0f;
        }
        VE64::PresetMaterial& m = p.materials.presetMap["material " + std::to_string(l)];
        m.lightPresetName = "lights " + std::to_string(l);
        m.lightPrimColorTint = 0.5f;
        m.attributes.enabledAttributes = VE64::MaterialAttributes::kRoughnessFactor;
    }
    for (uint32_t i = 0; i < kPresets; ++i) {
        VE64::PresetDrawCall& d = p.drawCalls.presetMap["call " + std::to_string(i)];
        d.key.combineL = d.key.combineH = i;
        d.key.tmemHashes[0] = 0x1000 + i * 2;
        d.key.tmemHashes[1] = 0x1000 + i * 2 + 1;
        d.mask = VE64::DrawCallMask::full();
        d.mask.attribute = VE64::DrawCallMask::kCombine | VE64::DrawCallMask::kTextureHashes;
        d.materialPresetName = "material " + std::to_string(i % kLightPresets);
    }
}

void run(benchmark::State& bench, bool withPresets) {
    VE64::Workload w;
    buildWorkload(w);
    VE64::PresetLibraries presets;
    if (withPresets) fillLibraries(presets);
    VE64::Projection& projection = w.pairs[0].projections[0];
    const auto steps = [&] {
        w.pointLights.clear();
        VE64::addWorldLights(presets.lights, w.pointLights);
        for (VE64::DrawCall& call : projection.drawCalls) VE64::applyDrawCallPresets(presets, w, call);
    };
    steps();  // every key seen once
    for (auto _ : bench) {
        steps();
        benchmark::DoNotOptimize(w.pointLights.data());
    }
    bench.counters["lights"] = double(w.pointLights.size());
}

void PresetStepsFull(benchmark::State& bench) { run(bench, true); }
void PresetStepsEmpty(benchmark::State& bench) { run(bench, false); }

BENCHMARK(PresetStepsFull)->Name("PresetSteps/Full")->Unit(benchmark::kMicrosecond);
BENCHMARK(PresetStepsEmpty)->Name("PresetSteps/Empty")->Unit(benchmark::kMicrosecond);

}  // namespace
