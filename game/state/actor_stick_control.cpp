// Kind actors' animation pairs (two bones given a pair of entries by a row of
// their kind's table) and the stick model routine: the model animated and
// walked by controller 0's stick relative to the camera's view yaw.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
// The animation pair tables: three 8-byte rows {kind A, entry A, kind B,
// entry B} per actor kind.
struct PairTable {
    uint16_t kind;
    uint32_t table;
};
constexpr PairTable kPairTables[] = {{41, 0x8017BCCC},  {43, 0x8017BCE4},  {44, 0x8017BCFC},
                                     {45, 0x8017BD14},  {283, 0x8017BD2C}, {284, 0x8017BD44},
                                     {87, 0x8017BD5C},  {0x4057, 0x8017BD74}};
constexpr uint32_t kStickPads = 0x80089474, kStickPadBytes = 32, kPadStickX = 0x06, kPadStickY = 0x08;

float call_f(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0) {
    call(rdram, ctx, vram, a0);
    return ctx->f0.fl;
}
}  // namespace

// a0 actor object, a1 part table, a2 row: parts 9 and 12 take the row's pair.
void set_kind_animation_by_index(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = GAME_REPORT_NAME(set_kind_animation_by_index);
    const uint32_t parts = arg1(ctx);
    const uint32_t rec = arg0(ctx) != 0 ? load_u32(rdram, arg0(ctx) + 0x5C) : 0;
    if (rec == 0) return game_report("%s: no actor record", kName);
    const uint32_t kind = load_u16(rdram, rec + 0x0E);
    uint32_t table = 0;
    for (const PairTable& t : kPairTables)
        if (t.kind == kind) table = t.table;
    if (table == 0) return;
    const uint32_t row = table + 8 * (arg2(ctx) & 0xFF);
    const auto give = [&](uint32_t part_index, uint32_t at) {
        const uint32_t entry = kinds::entry(rdram, load_u16(rdram, at), load_u16(rdram, at + 2));
        const uint32_t part = load_u32(rdram, parts + 4 * part_index);
        if (part == 0) return game_report("%s: no part %u", kName, part_index);
        store_u32(rdram, load_u32(rdram, part + 0x2C) + 0x28, entry);
    };
    give(9, row);
    give(12, row + 4);
}

// a0 part table, a1 controller: the root part walked and turned by the stick.
void stick_move_root_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx), pad = kStickPads + kStickPadBytes * (arg1(ctx) & 0xFFFF);
    const float x = static_cast<float>(mips::div_s32(-load_s16(rdram, pad + kPadStickX), 20).lo);
    const float y = static_cast<float>(mips::div_s32(load_s16(rdram, pad + kPadStickY), 20).lo);
    if (__builtin_fabsf(x) < 1.0f && __builtin_fabsf(y) < 1.0f) return;
    const uint32_t a = static_cast<uint32_t>(2048 - load_s16(rdram, gs::at(gs::view_yaw))) & 0x1FFF;
    const uint32_t root = load_u32(rdram, load_u32(rdram, parts) + 0x2C);
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    const uint32_t heading = call(rdram, ctx, vram::angle_atan2);
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(heading + a));
    const float s = call_f(rdram, ctx, vram::angle_sin, a), c = call_f(rdram, ctx, vram::angle_cos, a);
    store_f32(rdram, root + 0x04, load_f32(rdram, root + 0x04) + (c * x + s * y));
    store_f32(rdram, root + 0x0C, load_f32(rdram, root + 0x0C) + (c * y - s * x));
}

// Object routine: the model animated with its record, the animation panel
// over the record's reference, the stick's walk.
void stick_model_routine(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t rec = load_u32(rdram, object + 0x5C);
    if (rec == 0) return game_report("%s: no actor record", GAME_REPORT_NAME(stick_model_routine));
    call(rdram, ctx, vram::model_animate, parts, rec);
    call(rdram, ctx, vram::animation_control_panel, parts, rec + 0x1C);
    call(rdram, ctx, vram::stick_move_root_part, parts, 0);
}

}  // namespace game
