// One frame of the player's main state walking on the ground over an area of 64
// collision objects: the requests and stick, the dispatch, the ground probes
// (G18, G5, the wall probe ahead) against the grid of bumpy floors, the turn
// toward the stick and the medium gait's handler. The player walks a circle
// across the grid (kFramesPerCircle frames an iteration; `per_frame` gives one
// frame). The model routines (`model_animate`, its blend and the animation
// start) are stand-ins answering 0: their cost belongs to the model's own
// benchmark. A handler code file 10 has no row for yet is a counted stand-in.
#include <benchmark/benchmark.h>

#include <set>

#include "bench/game/camera_bench_setup.h"
#include "bench/game/collision_area.h"
#include "game/code_files.h"
#include "game/field_control/field_control.h"
#include "game/field_player/field_player.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"

namespace {

namespace fp = game::field_player;
using gamebench::Area;
using gamebench::kPlayer;
using gamebench::kRoot;
using gamebench::kRootState;

constexpr uint32_t kFramesPerCircle = 628;
constexpr uint32_t kHeader = 0x80306800, kPad = fp::pad::kSideRecord, kPartTable = 0x8008DA88;

uint64_t g_stand_in_calls = 0;
void answer_zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
void stand_in_handler(uint8_t*, vuderu_context* ctx) {
    ++g_stand_in_calls;
    ctx->r2 = 0;
}

void plant_player(uint8_t* r) {
    namespace gs = game::gs;
    for (const auto& row : game::field_control::field_control_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    std::set<uint32_t> rows;
    for (auto part : game::code_file_rows(fp::kFile))
        for (const auto& row : part) {
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
            rows.insert(row.vram);
        }
    const uint32_t handlers[] = {fp::handler::player_stand_handler, fp::handler::player_gait_slow_handler,
                                 fp::handler::player_gait_mid_handler, fp::handler::player_gait_fast_handler,
                                 fp::handler::player_jump_handler, fp::handler::player_fall_handler,
                                 fp::handler::player_climb_onto_handler, fp::handler::player_slide_handler};
    for (uint32_t h : handlers)
        if (!rows.count(h)) vuderu::overlays::add_runtime_function(static_cast<int32_t>(h), stand_in_handler);
    for (uint32_t v : {game::vram::model_animate, game::vram::model_animate_blend, game::vram::set_parts_vector_18,
                       game::vram::model_blend_step})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(v), answer_zero);
    vuderu::store_u8(r, 0x80163530, 0xFF);  // the field segment test's type list: none skipped
    vuderu::store_u32(r, gs::at(gs::player_object), kPlayer);
    vuderu::store_u32(r, gs::at(gs::player_root_part), kRoot);
    vuderu::store_u32(r, kPlayer + 0x24, kRoot);
    vuderu::store_u32(r, kRoot + 0x2C, kRootState);
    vuderu::store_u32(r, kPlayer + fp::obj::model_header, kHeader);
    vuderu::store_u32(r, kPlayer + fp::obj::pad, kPad);
    vuderu::store_u32(r, kPlayer + fp::obj::mask, 0xFFFF);
    const uint8_t box[4] = {8, 32, 10, 0};
    for (uint32_t i = 0; i < 4; ++i) vuderu::store_u8(r, kPlayer + 0x4C + i, box[i]);
    vuderu::store_u16(r, kHeader + fp::model::part_count, 20);
    vuderu::store_u16(r, kPad + fp::pad::stick_y, 60);  // strength 9.0: the medium gait
}

void BM_player_main_state_walking_64_objects(benchmark::State& state) {
    Area a(true);
    uint8_t* r = a.r();
    gamebench::plant_camera(r);
    plant_player(r);
    uint64_t frames = 0;
    g_stand_in_calls = 0;
    for (auto _ : state) {
        for (uint32_t frame = 0; frame < kFramesPerCircle; ++frame) {
            gamebench::walk_circle(r, frame, kFramesPerCircle);
            vuderu::store_u32(r, kHeader + fp::model::anim_id, 0x168003F);
            vuderu::store_u16(r, fp::at::player_state_flags, 0);
            a.m.run(fp::vram::player_main_state, {kPlayer, kPartTable});
        }
        frames += kFramesPerCircle;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The share of frames whose handler was a stand-in (0 once the gaits are built).
    state.counters["stand_in"] = static_cast<double>(g_stand_in_calls) / static_cast<double>(frames);
    if (!(vuderu::load_u16(r, fp::at::player_state_flags) & fp::ps::kSteering))
        state.SkipWithError("the player did not walk (bit 0x0800 clear)");
}
BENCHMARK(BM_player_main_state_walking_64_objects)->Unit(benchmark::kMicrosecond);

}  // namespace
