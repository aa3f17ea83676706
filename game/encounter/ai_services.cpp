// The kind modules' toolkit: the angle to the foe, stick vectors circling it,
// timed presses, the kind object's working fields and clock, the random
// source, rumble, the animation-list lookups and the foe's step sound.
#include "game/encounter/ai_support.h"
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter {

uint32_t kind_owner(uint8_t* rdram, uint32_t kind_object) {
    return load_u32(rdram, load_u32(rdram, kind_object + kernel::obj::parent) + kernel::obj::parent);
}

bool kind_of_player_side(uint8_t* rdram, uint32_t kind_object) {
    return kind_owner(rdram, kind_object) == load_u32(rdram, kPlayerCombatant);
}

namespace {

constexpr uint32_t kListEntries = 38;
constexpr uint32_t kPlayerRootPart = gs::at(gs::player_root_part);

struct Floor {
    float x, z;
};
Floor part_floor(uint8_t* rdram, uint32_t part) {
    const uint32_t st = load_u32(rdram, part + 0x2C);
    return {load_f32(rdram, st + 0x04), load_f32(rdram, st + 0x0C)};
}

// The angle toward the foe, the foe's position moved by (dx, dz).
uint32_t angle_to_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t kind_object, float dx, float dz) {
    const Floor p = part_floor(rdram, load_u32(rdram, kPlayerRootPart));
    const uint32_t foe = load_u32(rdram, load_u32(rdram, kOpponentSlot));
    const Floor o = part_floor(rdram, load_u32(rdram, foe + 0x24));
    if (kind_of_player_side(rdram, kind_object)) {
        ctx->f12.fl = o.z - p.z + dz;
        ctx->f14.fl = o.x - p.x + dx;
    } else {
        ctx->f12.fl = p.z - o.z + dz;
        ctx->f14.fl = p.x - o.x + dx;
    }
    return call(rdram, ctx, game::vram::angle_atan2);
}

uint32_t list_position(uint8_t* rdram, uint32_t list, uint32_t entry) {
    for (uint32_t j = 0; j < kListEntries; ++j)
        if (load_u32(rdram, list + 4 * j) == entry) return j;
    return 255;
}

// The kind object's counter at `counter` runs while `held`; once it passes a3
// the pad record a2 gets button 0x10. Result: `pressed` on that frame, 1 while
// counting, 0 (counter cleared) when not held.
uint32_t timed_press(uint8_t* rdram, vuderu_context* ctx, uint32_t counter, bool held, uint32_t pressed) {
    const uint32_t k = arg0(ctx) + counter;
    if (!held) {
        store_u8(rdram, k, 0);
        return 0;
    }
    const uint8_t c = load_u8(rdram, k);
    if ((arg3(ctx) & 0xFF) < c) {
        store_u16(rdram, arg2(ctx) + 0x04, 0x10);
        store_u8(rdram, k, 0);
        return pressed;
    }
    store_u8(rdram, k, static_cast<uint8_t>(c + 1));
    return 1;
}

}  // namespace

void side_angle_to_foe(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, angle_to_foe(rdram, ctx, arg0(ctx), 0.0f, 0.0f));
}

// a1, a2: the displacement's x and z as float bits.
void side_angle_to_foe_offset(uint8_t* rdram, vuderu_context* ctx) {
    const float dx = std::bit_cast<float>(arg1(ctx)), dz = std::bit_cast<float>(arg2(ctx));
    set_v0(ctx, angle_to_foe(rdram, ctx, arg0(ctx), dx, dz));
}

// a0 kind object, a1 side record, a2 pad record, a3 frames: button 0x10 once
// the foe has held state A that long; v0 2 pressed, 1 counting, 0 not held.
void ai_press_when_foe_state_a(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = load_u32(rdram, arg1(ctx) + side::state);
    const bool held = (s >> 31) != 0 && ((s >> 29) & 3) == 0;
    set_v0(ctx, timed_press(rdram, ctx, kind::press_a, held, 2));
}

// The same for state B (bits 31 and 28 set, bits 26-27 = 2); v0 1 while held.
void ai_press_when_foe_state_b(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = load_u32(rdram, arg1(ctx) + side::state);
    const bool held = (s >> 31) != 0 && ((s >> 28) & 1) != 0 && ((s >> 26) & 3) == 2;
    set_v0(ctx, timed_press(rdram, ctx, kind::press_b, held, 1));
}

void kind_state_reset(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    for (uint32_t off : {0x92u, 0x93u, 0x94u, 0x95u}) store_u8(rdram, k + off, 0);
    for (uint32_t off : {0x96u, 0x98u, 0x9Au}) store_u16(rdram, k + off, 0);
    store_u32(rdram, k + kind::clock, 0);
}

void kind_clock_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    if (load_u8(rdram, kPhase) == phase::fighting) store_u32(rdram, k + kind::clock, load_u32(rdram, k + kind::clock) + 1);
}

void ai_hook_no_move(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, arg0(ctx) + kind::hook_result, 1); }

// a0 n: 0..n-1 from the game's seed.
void random_choice(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, game::vram::random_number, arg0(ctx) & 0xFFFF) & 0xFFFF);
}

// a0 combatant: 0 for the player's (outside scene 15), 1 for the other's in the
// two-controller scenes, else 0x80 (no controller).
void side_controller_port(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint16_t scene = load_u16(rdram, kSceneId);
    uint32_t port = 0x80;
    if (c == load_u32(rdram, kPlayerCombatant)) {
        if (scene != 15) port = 0;
    } else if (two_controller_scene(scene)) {
        port = 1;
    }
    set_v0(ctx, port);
}

// a0 combatant, a1 1 on / else off: the motor of its controller, tried twice.
void side_motor_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), on = arg1(ctx);
    const uint32_t port = call(rdram, ctx, vram::side_controller_port, c);
    if ((port & 0x80) != 0) return set_v0(ctx, 0);
    const uint32_t routine = on == 1 ? game::vram::rumble_motor_on : game::vram::rumble_motor_stop;
    uint32_t r = call(rdram, ctx, routine, port);
    if (r != 0) r = call(rdram, ctx, routine, port);
    set_v0(ctx, r);
}

// a0 combatant, a1 frames, a2 rumble byte: v0 1 started, 0 no controller or refused.
void side_rumble_pulse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t frames = arg1(ctx) & 0xFFFF, byte = arg2(ctx) & 0xFF;
    const uint32_t port = call(rdram, ctx, vram::side_controller_port, arg0(ctx));
    if ((port & 0x80) != 0) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, game::vram::rumble_start, port & 0x7F, byte, frames) & 0xFF);
}

void side_rumble_stop(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::side_motor_set, arg0(ctx), 0));
}

// a0 animation entry: its position in the first of the ten lists holding it, or 255.
void state_routine_list_index(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t j = list_position(rdram, load_u32(rdram, kAnimationLists + 4 * i), arg0(ctx));
        if (j != 255) return set_v0(ctx, j);
    }
    set_v0(ctx, 255);
}

// a0 actor slot record: the position of its current animation in its list, or 255.
void object_action_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg0(ctx);
    const uint32_t list = load_u32(rdram, kAnimationLists + 4 * load_u8(rdram, slot + 0x75));
    set_v0(ctx, list_position(rdram, list, load_u32(rdram, slot + 0x1C)));
}

// a0 combatant, a1 sound: the step sound for the other combatant.
void foe_step_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx) == load_u32(rdram, kPlayerCombatant) ? load_u32(rdram, kOpponentCombatant)
                                                                       : load_u32(rdram, kPlayerCombatant);
    call(rdram, ctx, vram::side_step_sound, c, arg1(ctx) & 0xFFFF);
}

}  // namespace game::encounter
