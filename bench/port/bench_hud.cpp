// The HUD pass and rewrite of one graphics task, as the Gfx thread runs them
// before every frame: a list of 20,000 commands with 150 elements, 40 of them
// classified.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "port/hud/hud_classes.h"
#include "port/hud/hud_keys.h"
#include "port/hud_inspector.h"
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

}  // namespace
