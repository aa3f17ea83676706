// The kind modules' shared pieces and standard forms.
#include "game/kind_modules/kind_frame.h"

#include "game/collision/collision_vram.h"
#include "game/core/core_vram.h"
#include "game/encounter/encounter_vram.h"
#include "game/kernel/kernel_vram.h"

namespace game::kind_modules {

namespace enc = encounter;
namespace side = encounter::side;

namespace {
constexpr uint32_t kDistance = gs::at(0xB90);  // f32
constexpr uint16_t kGaugeFull = 100;
}  // namespace

Sides sides_of(uint8_t* rdram, uint32_t combatant) {
    const bool player = combatant == load_u32(rdram, enc::kPlayerCombatant);
    return player ? Sides{combatant, enc::kPlayerSide, enc::kOpponentSide, enc::kPlayerPad, true}
                  : Sides{combatant, enc::kOpponentSide, enc::kPlayerSide, enc::kOpponentPad, false};
}
Sides driver_sides(uint8_t* rdram, uint32_t driver) { return sides_of(rdram, enc::kind_owner(rdram, driver)); }
Sides planner_sides(uint8_t* rdram, uint32_t planner) {
    return sides_of(rdram, load_u32(rdram, planner + kernel::obj::parent));
}

bool low_vitality(uint8_t* rdram, uint32_t s) {
    return load_s16(rdram, s + side::strength) <= load_s16(rdram, s + side::strength_max) / 5;
}
uint8_t phase(uint8_t* rdram) { return load_u8(rdram, enc::kPhase); }
float combatant_distance(uint8_t* rdram) { return load_f32(rdram, kDistance); }

bool foe_in_stance(uint8_t* rdram, uint32_t foe) {
    const uint32_t s = load_u32(rdram, foe + side::status);
    return ((s >> 19) & 3) != 0 || ((s >> 25) & 0xF) == 2;
}
bool foe_stance_ready(uint8_t* rdram, uint32_t foe) {
    return foe_in_stance(rdram, foe) && load_u8(rdram, foe + 0x2D1) >= 5;
}

void stick_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length) {
    enc::stick_vector(rdram, ctx, pad, (heading + enc::view_offset(rdram)) & 0x1FFF, length);
}

bool probe_blocked(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t heading, float length) {
    const uint32_t root = load_u32(rdram, enc::kind_owner(rdram, driver) + 0x24);
    const uint32_t st = load_u32(rdram, root + 0x2C);
    const float x = load_f32(rdram, st + 0x04), y = load_f32(rdram, st + 0x08), z = load_f32(rdram, st + 0x0C);
    call(rdram, ctx, game::vram::angle_cos, heading);
    const float c = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_sin, heading);
    const float s = ctx->f0.fl;
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    return call_args(rdram, ctx, game::vram::segment_hit_test,
                     {0, 0, f32_bits(z), f32_bits(x + length * c), f32_bits(y), f32_bits(z + length * s)}) != 0;
}

void buttons_taken_step(uint8_t* rdram, uint32_t driver, uint32_t own) {
    const uint8_t b = load_u8(rdram, own + 0x32) & 3;  // status bits 8-15
    if (b == 2) store_u8(rdram, driver + 0x92, 3);
    if (b == 0) store_u8(rdram, driver + 0x92, 1);
}

void standard_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state) {
    const uint32_t d = arg0(ctx);
    call(rdram, ctx, enc::vram::kind_state_reset, d);
    call(rdram, ctx, game::vram::object_set_state, d, main_state);
}

void second_entry(uint8_t* rdram, vuderu_context* ctx, const SecondEntry& p) {
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (p.reset) {
        call(rdram, ctx, enc::vram::kind_state_reset, planner);
    } else {
        store_u8(rdram, planner + 0x92, 0);
        store_u8(rdram, planner + 0x93, 0);
    }
    if (p.preset == Preset::countdown) store_u8(rdram, planner + countdown, static_cast<uint8_t>(p.value));
    if (p.preset == Preset::halfword_98) store_u16(rdram, planner + 0x98, p.value);
    call(rdram, ctx, p.chooser, planner, s.own, s.foe);
    call(rdram, ctx, game::vram::object_set_state, planner, p.state);
}

bool park_planner(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t self, bool keep_own) {
    if (phase(rdram) != enc::phase::exchange_running) return false;
    if (keep_own) store_u32(rdram, planner + enc::kind::saved_routine, self);
    store_u32(rdram, planner + enc::kind::resume_routine, self);
    call(rdram, ctx, game::vram::object_set_state, planner, enc::vram::planner_wait_for_turn);
    return true;
}

void evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, enc::vram::ai_choose_evade_move, arg0(ctx), arg1(ctx));
}

void balance_hook(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, enc::vram::ai_choose_move_by_balance, arg0(ctx), arg1(ctx));
}

namespace {
int16_t gauge_of(uint8_t* rdram, uint32_t s) { return load_s16(rdram, s + side::gauge); }
}  // namespace

void counted_evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    const uint8_t c = load_u8(rdram, s + side::hook_counter);
    if (c == 0) {
        store_u8(rdram, m + hook_result, 0);
    } else if (c == 1) {
        call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
    } else if (c == 2) {
        store_u8(rdram, m + hook_result, gauge_of(rdram, s) < kGaugeFull ? 0 : 2);
    } else {
        return;
    }
    store_u8(rdram, s + side::hook_counter, static_cast<uint8_t>(c == 2 ? 0 : c + 1));
}

void gauge_evade_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    if (gauge_of(rdram, s) >= kGaugeFull) return store_u8(rdram, m + hook_result, answer);
    call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
}

void twice_evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    const uint8_t c = load_u8(rdram, s + side::hook_counter);
    if (c < 2) {
        call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
        store_u8(rdram, s + side::hook_counter, static_cast<uint8_t>(c + 1));
    } else if (c == 2) {
        if (gauge_of(rdram, s) >= kGaugeFull)
            store_u8(rdram, m + hook_result, 1);
        else
            call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
        store_u8(rdram, s + side::hook_counter, 0);
    }
}

}  // namespace game::kind_modules
