// The model boxes of an actor: how far its parts reach around its root part,
// in the root part's horizontal frame, with the combatant's limit check during
// an encounter.
#include "game/field_effects/actor_extents.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
constexpr uint32_t kSideRecordPlayer = 0x801BC03C, kSideRecordOther = 0x801BC3D8;
constexpr uint32_t kSideLimitByte = 0x392;             // u8, set to 6 before the limit check
constexpr uint32_t kSideExtentsLimitCheck = 0x802261CC;  // code file 11: a0 object, a1 parts

// Parts whose loop point widens only the horizontal box.
bool extents_flat_only(uint32_t i) { return i == 9 || i == 12 || i == 15 || i == 18 || i == 19 || i == 20 || i == 21; }

void extents_clear(uint8_t* rdram, uint32_t slot) {
    for (uint32_t i = 0; i < extents::floats; ++i) store_f32(rdram, slot + extents::first + 4 * i, 0.0f);
}

// model_extents_add_point with the point's three words.
void extents_add(uint8_t* rdram, vuderu_context* ctx, const uint32_t (&p)[3], uint32_t slot, float s, float c, bool full) {
    call_args(rdram, ctx, vram::model_extents_add_point,
              {p[0], p[1], p[2], slot, f32_bits(s), f32_bits(c), full ? 1u : 0u});
}
}  // namespace

// f12 value, a1 largest, a2 smallest: the value raises the largest, or else
// lowers the smallest.
void extent_include(uint8_t* rdram, vuderu_context* ctx) {
    const float v = ctx->f12.fl;
    if (v > load_f32(rdram, arg1(ctx))) return store_f32(rdram, arg1(ctx), v);
    if (v < load_f32(rdram, arg2(ctx))) store_f32(rdram, arg2(ctx), v);
}

// a0..a2 the point (bits), a3 slot record, then s, c and the full-box flag:
// the point in the root part's frame widens the horizontal box, and with the
// flag the full box.
void model_extents_add_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg3(ctx);
    const float x = std::bit_cast<float>(arg0(ctx)), y = std::bit_cast<float>(arg1(ctx));
    const float z = std::bit_cast<float>(arg2(ctx));
    const float s = std::bit_cast<float>(stack_arg(rdram, ctx, 4)), c = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    const bool full = (stack_arg(rdram, ctx, 6) & 0xFF) != 0;
    const float dx = x - load_f32(rdram, slot + extents::origin);
    const float dz = z - load_f32(rdram, slot + extents::origin + 8);
    const float u = c * dx + s * dz;
    const float v = c * dz + (-dx) * s;
    const auto include = [&](float value, uint32_t largest, uint32_t smallest) {
        ctx->f12.fl = value;
        call(rdram, ctx, vram::extent_include, 0, slot + largest, slot + smallest);
    };
    include(u, extents::flat_max_u, extents::flat_min_u);
    include(v, extents::flat_max_v, extents::flat_min_v);
    if (!full) return;
    include(y, extents::full_max + 4, extents::full_min + 4);
    include(u, extents::full_max, extents::full_min);
    include(v, extents::full_max + 8, extents::full_min + 8);
}

// a0 part table, a1 slot record: both boxes measured again; during an
// encounter the combatant's side is marked and its limit check runs.
void model_extents_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx), slot = arg1(ctx);
    const uint32_t root = load_u32(rdram, parts);
    const int16_t heading = load_s16(rdram, load_u32(rdram, root + 0x2C) + 0x12);
    const uint32_t negated = static_cast<uint16_t>(-heading);
    call(rdram, ctx, game::vram::angle_sin, negated);
    const float s = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_cos, negated);
    const float c = ctx->f0.fl;
    extents_clear(rdram, slot);

    StackFrame frame(ctx, 12);
    const uint32_t point = frame.addr();
    const auto model_point = [&](uint32_t index, bool full) {
        call(rdram, ctx, game::vram::model_point_world_position, point, parts, slot, index);
        const uint32_t p[3] = {load_u32(rdram, point), load_u32(rdram, point + 4), load_u32(rdram, point + 8)};
        extents_add(rdram, ctx, p, slot, s, c, full);
    };
    const uint32_t count = load_u16(rdram, slot + extents::part_count);
    for (uint32_t i = 7; i < count; ++i) {
        const uint32_t part = load_u32(rdram, parts + 4 * i);
        if (load_u8(rdram, part + 0x22) == 0) continue;
        if (load_u32(rdram, part + 0x1C) == 0) return extents_clear(rdram, slot);  // not drawn yet
        model_point(i, !extents_flat_only(i));
    }
    model_point(26, true);
    model_point(27, true);
    const auto stored = [&](uint32_t index, bool full) {
        const uint32_t at = load_u32(rdram, load_u32(rdram, parts + 4 * index) + 0x2C) + extents::stored_point;
        const uint32_t p[3] = {load_u32(rdram, at), load_u32(rdram, at + 4), load_u32(rdram, at + 8)};
        extents_add(rdram, ctx, p, slot, s, c, full);
    };
    for (uint32_t index : {9u, 12u, 15u, 18u}) stored(index, false);
    stored(6, true);
    stored(1, true);
    // The game reads part 24 from 24 parts on, one entry past the table of a
    // 24-part model; such a model skips the point here.
    if (count >= 25) stored(24, false);

    if (call(rdram, ctx, game::vram::get_encounter_flag) != 1) return;
    if (load_u8(rdram, slot + extents::side_byte) == 4) return;
    const uint32_t phase = load_u8(rdram, gs::at(gs::encounter_phase));
    if (phase < 1 || phase > 13) return;
    const uint32_t owner = load_u32(rdram, root + 0x18);
    const bool player_side = owner == load_u32(rdram, gs::at(gs::player_object));
    store_u8(rdram, (player_side ? kSideRecordPlayer : kSideRecordOther) + kSideLimitByte, 6);
    call(rdram, ctx, kSideExtentsLimitCheck, owner, parts);
}

}  // namespace game::field_effects
