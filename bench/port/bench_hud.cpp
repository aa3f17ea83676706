// The HUD pass and rewrite of one graphics task, as the Gfx thread runs them
// before every frame: a list of 20,000 commands with 150 elements, 40 of them
// classified. Also one walk alone of that list, of a 72-byte list that calls
// itself and of lists fanning out to the walk's limit, and saving "hud.json"
// with 3,000 and 30,000 overrides.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "port/hud/hud_classes.h"
#include "port/hud/hud_keys.h"
#include "port/hud_inspector.h"
#include "port/hud/display_list_walker.h"
#include "runtime/config_path.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kList = 0x80100000u;

struct HudTask {
    std::vector<uint8_t> ram = std::vector<uint8_t>(vuderu::kRdramSize, 0);
    HudTask() {
        uint32_t at = kList;
        const auto cmd = [&](uint32_t w0, uint32_t w1) {
            vuderu::store_u32(ram.data(), at, w0);
            vuderu::store_u32(ram.data(), at + 4, w1);
            at += 8;
        };
        int commands = 0;
        for (uint32_t i = 0; i < 150; ++i, commands += 2) {
            cmd(0xF7000000u, i);                                   // fill colour
            cmd(0xF6000000u | (40u << 14) | (40u << 2), 0x00000000u);  // 0,0..40,40
            if (i < 40) cv::hud::set_override(cv::hud::make_fill_key(i, 0, 0, 40, 40), cv::hud::kRight);
        }
        for (; commands < 19999; ++commands) cmd(0xE7000000u, 0);  // pipe syncs
        cmd(0xDF000000u, 0);
    }
};

void BM_HudPassAndRewrite(benchmark::State& state) {
    cv::hud::set_inspector_enabled(true);
    static HudTask task;  // one RDRAM for the process, as in the program
    for (auto _ : state) {
        cv::hud::run_hud_pass(task.ram.data(), kList);
        const uint32_t copy = cv::hud::rewrite_hud_list(task.ram.data(), kList);
        if (copy == 0) state.SkipWithError("the list was not rewritten");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_HudPassAndRewrite)->Unit(benchmark::kMicrosecond);

// One walk of the pass (element mode) over the frame's list above.
void BM_HudWalkOfAFramesLists(benchmark::State& state) {
    static HudTask task;
    for (auto _ : state) {
        cv::hud::DisplayListPass pass(task.ram.data(), nullptr, true);
        pass.walk(kList, 0);
        if (pass.commands != 20000) state.SkipWithError("the list was not walked whole");
        benchmark::DoNotOptimize(pass.elements.data());
    }
}
BENCHMARK(BM_HudWalkOfAFramesLists)->Unit(benchmark::kMicrosecond);

// Walks the list at kList once an iteration; the commands of a walk as a counter.
void time_walk(benchmark::State& state, std::vector<uint8_t>& ram) {
    int64_t commands = 0;
    for (auto _ : state) {
        cv::hud::DisplayListPass pass(ram.data(), nullptr, true);
        pass.walk(kList, 0);
        commands = pass.commands;
    }
    state.counters["commands"] = static_cast<double>(commands);
}

// A 72-byte list of eight calls of itself and its end.
void BM_HudWalkOfASelfCallingList(benchmark::State& state) {
    static std::vector<uint8_t> ram(vuderu::kRdramSize, 0);
    for (uint32_t i = 0; i < 8; ++i) {
        vuderu::store_u32(ram.data(), kList + 8 * i, 0xDE000000u);
        vuderu::store_u32(ram.data(), kList + 8 * i + 4, kList);
    }
    vuderu::store_u32(ram.data(), kList + 64, 0xDF000000u);
    time_walk(state, ram);
}
BENCHMARK(BM_HudWalkOfASelfCallingList)->Unit(benchmark::kMillisecond);

// The walk's longest: lists of a hundred calls of the next level's list, twelve
// levels deep, stopped after as many commands as RDRAM holds.
void BM_HudWalkOfListsFanningOut(benchmark::State& state) {
    static std::vector<uint8_t> ram(vuderu::kRdramSize, 0);
    for (uint32_t level = 0; level <= 12; ++level) {
        const uint32_t at = kList + 0x1000 * level;
        for (uint32_t i = 0; i < 100; ++i) {
            vuderu::store_u32(ram.data(), at + 8 * i, 0xDE000000u);
            vuderu::store_u32(ram.data(), at + 8 * i + 4, kList + 0x1000 * (level + 1));
        }
        vuderu::store_u32(ram.data(), at + 800, 0xDF000000u);
    }
    time_walk(state, ram);
}
BENCHMARK(BM_HudWalkOfListsFanningOut)->Unit(benchmark::kMillisecond);

// HudInspector::save into a fresh settings folder, the table holding N
// overrides (written by an earlier save, so the file holds them too).
void BM_SaveHudJson(benchmark::State& state) {
    char pattern[] = "/tmp/cv-bench-hud.XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = made;
    vuderu::register_config_path(folder);
    cv::hud::clear_overrides();
    const auto n = static_cast<uint32_t>(state.range(0));
    for (uint32_t i = 0; i < n; ++i) cv::hud::set_override(cv::hud::make_fill_key(i, 0, 0, 40, 40), 1 + i % 4);
    cv::hud::HudInspector::save();
    for (auto _ : state) cv::hud::HudInspector::save();
    if (cv::hud::hud_status().rfind("saved ", 0) != 0) state.SkipWithError(cv::hud::hud_status().c_str());
    cv::hud::clear_overrides();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveHudJson)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
