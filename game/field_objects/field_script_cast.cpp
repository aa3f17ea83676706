// The field script's cast: five slots of objects that the script places,
// turns, flags and animates, the slots made ready, the cast step of every call
// (a requested animation blended in, then played, the slot's turn added while
// it plays) and the encounter started with a cast object.
#include "game/field_objects/field_script.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace s = script;

// v0 = 1 once every filled slot's object is ready (its model header copied),
// 0 at the first that is not.
void field_script_cast_ready(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < s::kSlotCount; ++i) {
        const uint32_t slot = s::cast_slot(i), object = load_u32(rdram, slot + s::slot_object);
        if (object == 0) continue;
        if (load_u8(rdram, object + s::cast_ready) == 0) return set_v0(ctx, 0);
        store_u32(rdram, slot + s::slot_model, load_u32(rdram, object + s::cast_model));
    }
    set_v0(ctx, 1);
}

namespace script {

namespace {

// The state record of the slot object's first part.
uint32_t angle_holder(uint8_t* rdram, uint32_t slot) {
    return load_u32(rdram, load_u32(rdram, load_u32(rdram, slot + slot_object) + cast_parts) + 0x2C);
}
uint32_t slot_object_of(uint8_t* rdram, const Command& c, uint32_t k) { return load_u32(rdram, c.slot(rdram, k) + slot_object); }

void add_angle(uint8_t* rdram, uint32_t holder, uint32_t turn) {
    store_u16(rdram, holder + 0x12, static_cast<uint16_t>(load_u16(rdram, holder + 0x12) + turn));
}

// Operands of an animation start: the reference, the blend, the turn (when
// the command has one) and the slot.
struct AnimStart {
    bool turn, after_end;  // with a turn operand; waiting for the animation's end, not for the blend
    uint16_t busy;         // the field busy halfword's value
};

Outcome start(uint8_t* rdram, vuderu_context* ctx, Command& c, AnimStart a) {
    const uint32_t slot = c.slot(rdram, a.turn ? 4 : 3);
    const bool waiting = a.after_end ? load_u8(rdram, slot + slot_end) == 0 : load_u8(rdram, slot + slot_state) == 1;
    if (waiting) return Outcome::kWait;
    store_u8(rdram, slot + slot_state, 1);
    store_u16(rdram, load_u32(rdram, slot + slot_model) + model_blend_counter, 1);
    store_u16(rdram, kFieldBusy, a.busy);
    const uint32_t anim = static_cast<uint32_t>(c.word(rdram, 1));
    store_u32(rdram, slot + slot_anim, anim);
    store_f32(rdram, slot + slot_blend, c.scaled(rdram, 2));
    int32_t turn = 0;
    if (a.turn) {
        const int32_t last = static_cast<uint16_t>(call(rdram, ctx, ::game::vram::anim_last_frame, anim));
        // An animation whose last frame is 0 turns by nothing (the game's division is undefined there).
        turn = last == 0 ? 0 : mips::div_s32(c.word(rdram, 3), last).lo;
    }
    store_u32(rdram, slot + slot_turn, static_cast<uint32_t>(turn));
    store_u8(rdram, slot + slot_end, 0);
    return Outcome::kYield;
}

}  // namespace

void cast_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table) {
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        const uint32_t slot = cast_slot(i), cast = load_u32(rdram, slot + slot_object);
        if (cast == 0) continue;
        call(rdram, ctx, ::game::vram::object_gather_parts, cast);
        const uint32_t model = load_u32(rdram, slot + slot_model), anim = load_u32(rdram, slot + slot_anim);
        if (load_u8(rdram, slot + slot_state) == 1) {
            const float blend = load_f32(rdram, slot + slot_blend);
            const uint32_t w0 = load_u32(rdram, anim), w1 = load_u32(rdram, anim + 4), w2 = load_u32(rdram, anim + 8);
            if (blend == 0.0f) {
                for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, kRootMotion + 4 * k, 0.0f);
                call(rdram, ctx, ::game::vram::set_parts_vector_24, table, w0, w1, w2);
                store_u8(rdram, slot + slot_state, 2);
            } else if (call_args(rdram, ctx, ::game::vram::model_blend_step, {table, model, w0, w1, w2, mips::trunc_uw(blend)}) == 0) {
                store_u8(rdram, slot + slot_state, 2);
            }
        }
        if (load_u8(rdram, slot + slot_state) == 2) {
            const uint32_t ended = call(rdram, ctx, ::game::vram::model_animate, table, model);
            if (ended == 0) {
                store_u8(rdram, slot + slot_end, 0);
                add_angle(rdram, load_u32(rdram, load_u32(rdram, table) + 0x2C), load_u32(rdram, slot + slot_turn));
            } else {
                store_u8(rdram, slot + slot_end, static_cast<uint8_t>(ended));
            }
        }
    }
    call(rdram, ctx, ::game::vram::object_gather_parts, object);
}

Outcome cast_flags_set(uint8_t* rdram, vuderu_context*, Command& c) {
    const uint32_t o = slot_object_of(rdram, c, 1);
    store_u32(rdram, o + cast_flags, load_u32(rdram, o + cast_flags) | static_cast<uint32_t>(c.word(rdram, 2)));
    return Outcome::kContinue;
}
Outcome cast_flags_clear(uint8_t* rdram, vuderu_context*, Command& c) {
    const uint32_t o = slot_object_of(rdram, c, 1);
    store_u32(rdram, o + cast_flags, load_u32(rdram, o + cast_flags) & ~static_cast<uint32_t>(c.word(rdram, 2)));
    return Outcome::kContinue;
}
Outcome cast_probes(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    call(rdram, ctx, field_control::vram::object_build_collision_probes, slot_object_of(rdram, c, 1), 0);
    return Outcome::kContinue;
}
Outcome cast_turn(uint8_t* rdram, vuderu_context*, Command& c) {
    add_angle(rdram, angle_holder(rdram, c.slot(rdram, 1)), static_cast<uint32_t>(c.word(rdram, 2)));
    return Outcome::kContinue;
}
Outcome cast_turn_by(uint8_t* rdram, vuderu_context*, Command& c) {
    add_angle(rdram, angle_holder(rdram, c.slot(rdram, 2)), static_cast<uint32_t>(c.word(rdram, 1)));
    return Outcome::kContinue;
}
Outcome cast_place(uint8_t* rdram, vuderu_context*, Command& c) {
    const uint32_t holder = angle_holder(rdram, c.slot(rdram, 5));
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, holder + 4 + 4 * k, c.scaled(rdram, 1 + k));
    store_u16(rdram, holder + 0x12, c.half(rdram, 4));
    return Outcome::kContinue;
}
Outcome cast_anim_turn(uint8_t* rdram, vuderu_context* ctx, Command& c) { return start(rdram, ctx, c, {true, false, 1}); }
Outcome cast_anim_turn_next(uint8_t* rdram, vuderu_context* ctx, Command& c) { return start(rdram, ctx, c, {true, true, 0}); }
Outcome cast_anim(uint8_t* rdram, vuderu_context* ctx, Command& c) { return start(rdram, ctx, c, {false, false, 1}); }
Outcome cast_anim_next(uint8_t* rdram, vuderu_context* ctx, Command& c) { return start(rdram, ctx, c, {false, true, 0}); }
Outcome cast_wait_anim(uint8_t* rdram, vuderu_context*, Command& c) {
    store_u16(rdram, kFieldBusy, 0);
    return load_u8(rdram, c.slot(rdram, 1) + slot_end) == 0 ? Outcome::kWait : Outcome::kYield;
}
Outcome encounter(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    if (call(rdram, ctx, ::game::vram::encounter_start, slot_object_of(rdram, c, 1)) == 0) return Outcome::kWait;
    call(rdram, ctx, ::game::vram::set_pending_area_flags, c.half(rdram, 2));
    call(rdram, ctx, ::game::vram::sound_play_twin, 7);
    return Outcome::kYield;
}

}  // namespace script
}  // namespace game::field_objects
