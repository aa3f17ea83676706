// Sparks: short-lived children made by `spark_spawn` with the state routine of
// their kind from the spark kind table, a position, four colours, a part count
// and a period; a spark that ends adds 1 to its parent's halfword +0x2C. The
// burst spawner makes one spark of kind 1 in front of the player and waits for
// its end.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"

namespace game::scene_module {

namespace {

// The end mark is tested before the match in `spark_kind_find`, so a kind of 255 can never be
// found.
constexpr uint8_t kSparkTableEnd = 255;
constexpr uint32_t kBurstDistance = 0x803893A8;  // f64 (module data)
constexpr uint32_t kSparkBytes = 0x9C;

uint8_t spark_arg_byte(uint8_t* rdram, vuderu_context* ctx, unsigned n) { return static_cast<uint8_t>(stack_arg(rdram, ctx, n)); }

}  // namespace

void spark_kind_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t kind = static_cast<uint8_t>(arg0(ctx));
    // A row is 12 bytes: the state routine at +0, a parameter word at +4 and the kind byte at +8.
    // The address test stops the walk if no end row turns up inside memory.
    for (uint32_t row = spark::kinds; in_rdram(row, 12); row += 12) {
        const uint8_t k = load_u8(rdram, row + 8);
        if (k == kSparkTableEnd) break;
        // The first match wins, so a later row with the same kind is never reached.
        if (k == kind) return set_v0(ctx, row);
    }
    set_v0(ctx, 0);
}

void spark_spawn(uint8_t* rdram, vuderu_context* ctx) {
    // The position travels as raw 32-bit words from argument to object, without conversion, so
    // callers must pass float bits, as `burst_state_start` does with `f32_bits`.
    const uint32_t parent = arg0(ctx), kind = arg1(ctx) & 0xFF, x = arg2(ctx), y = arg3(ctx);
    const uint32_t z = stack_arg(rdram, ctx, 4);
    uint8_t colour[16];
    // Arguments 5 to 20 hold four colours of four bytes, one byte per argument word; the part
    // count follows at 21 and the period at 22.
    for (unsigned i = 0; i < 16; ++i) colour[i] = spark_arg_byte(rdram, ctx, 5 + i);
    const uint8_t count = spark_arg_byte(rdram, ctx, 21);
    const uint16_t period = static_cast<uint16_t>(stack_arg(rdram, ctx, 22));
    const uint32_t row = call(rdram, ctx, vram::spark_kind_find, kind);
    if (row == 0) {
        game_report("%s: spark kind %u is not in the kind table; no spark made",
                    GAME_REPORT_NAME(spark_spawn), kind);
        return set_v0(ctx, 0);
    }
    // The template is shared by all kinds, so its state word has to be set before each create
    // call. Swapping the two would start the spark with the routine of the previous one.
    store_u32(rdram, spark::templ_state, load_u32(rdram, row));
    const uint32_t child = call(rdram, ctx, game::vram::object_create_child, parent, spark::templ);
    // When no child was made the fields are skipped, and the value from the create call still goes
    // back to the caller.
    if (present_or_skip(child, "spark_spawn", vram::spark_spawn, "spark object", kSparkBytes)) {
        store_u32(rdram, child + 0x2C, 0);
        store_u32(rdram, child + 0x30, 0);
        store_u32(rdram, child + spark::pos, x);
        store_u32(rdram, child + spark::pos + 4, y);
        store_u32(rdram, child + spark::pos + 8, z);
        for (unsigned i = 0; i < 16; ++i) store_u8(rdram, child + spark::colours + i, colour[i]);
        store_u32(rdram, child + spark::param, load_u32(rdram, row + 4));
        store_u32(rdram, child + spark::routine, load_u32(rdram, row));
        store_u16(rdram, child + spark::period_counter, 0);
        store_u16(rdram, child + spark::period, period);
        store_u8(rdram, child + spark::part_count, count);
        store_u8(rdram, child + spark::kind, static_cast<uint8_t>(kind));
    }
    set_v0(ctx, child);
}

// Takes two colours where `spark_spawn` takes four. The eight caller bytes fill arguments 5 to 12
// and eight zeros fill 13 to 20, which moves the caller's arguments 13 and 14 to 21 and 22, where
// the part count and period are read.
void spark_spawn_two_colour(uint8_t* rdram, vuderu_context* ctx) {
    std::vector<uint32_t> args{arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4)};
    for (unsigned i = 0; i < 8; ++i) args.push_back(stack_arg(rdram, ctx, 5 + i));
    args.insert(args.end(), 8, 0u);
    args.push_back(stack_arg(rdram, ctx, 13));
    args.push_back(stack_arg(rdram, ctx, 14));
    set_v0(ctx, call_args(rdram, ctx, vram::spark_spawn, args));
}

// Enters the routine that `spark_spawn` saved in the object from the first word of its kind's row.
void spark_state_run_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    call(rdram, ctx, game::vram::object_set_state, self, load_u32(rdram, self + spark::routine));
}

// Reports to the parent before destroying itself, since the parent pointer is read from the spark.
// A spark without a parent skips the report and is destroyed all the same.
void spark_state_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), parent = load_u32(rdram, self + 0x0C);
    if (present_or_skip(parent, "spark_state_finish", vram::spark_state_finish, "parent", 0x30))
        store_u16(rdram, parent + spark::report, static_cast<uint16_t>(load_u16(rdram, parent + spark::report) + 1));
    call(rdram, ctx, game::vram::object_destroy, self);
}

void burst_state_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    call(rdram, ctx, game::vram::object_set_freezable, self);
    for (uint32_t i = 1; i < 4; ++i) store_u8(rdram, self + spark::colours + i, 0);
    const uint32_t root = player_root(rdram, "burst_state_start", vram::burst_state_start);
    // Without a player root the point stays at zero and the burst still runs, with its spark at
    // the origin.
    Point p{};
    if (root != 0) {
        const uint32_t h = static_cast<uint32_t>(load_s16(rdram, root + fp::root::heading));
        const Point at = fp::root_point(rdram, root);
        const double d = load_f64(rdram, kBurstDistance);
        const float s = fp::sin_of(rdram, ctx, h), c = fp::cos_of(rdram, ctx, h);
        // The offset runs along the heading in x and z, with y raised by 1. At heading 0 the sine
        // is 0 and the cosine 1, so the spark lands at (x, y + 1, z + d).
        p = {static_cast<float>(at[0] + d * s), at[1] + 1.0f, static_cast<float>(at[2] + d * c)};
    }
    // After self, kind 1 and the position come four colours: (255, 255, 255, 0), (255, 255, 255,
    // 255) and twice (0, 255, 0, 255). The last two values are one part and a period of 40.
    const uint32_t s = call_args(rdram, ctx, vram::spark_spawn,
                                 {self, 1, f32_bits(p[0]), f32_bits(p[1]), f32_bits(p[2]),
                                  255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255, 1, 40});
    if (present_or_skip(s, "burst_state_start", vram::burst_state_start, "spark", kSparkBytes))
        store_u8(rdram, s + spark::burst_byte, 0);
    call(rdram, ctx, game::vram::sound_play, 269);
    call(rdram, ctx, game::vram::object_set_state, self, vram::burst_state_wait_frame);
}

void burst_state_wait_frame(uint8_t* rdram, vuderu_context* ctx) {
    // Spends one run on the change of state alone, so the spark's report is first looked at a run
    // later.
    call(rdram, ctx, game::vram::object_set_state, arg0(ctx), vram::burst_state_wait_child);
}

void burst_state_wait_child(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    // The count is raised by `spark_state_finish` in the child; any nonzero value ends the burst.
    if (load_u16(rdram, self + spark::report) != 0) call(rdram, ctx, game::vram::object_destroy, self);
}

}  // namespace game::scene_module
