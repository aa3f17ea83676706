// Placed field objects: tinted and spinning decorations, an object whose flag
// word follows an event flag, the rotating object that changes its sound with
// the encounter, the heading spin, trigger zones, clip zones with their release
// routine, and sliding doors that open and close on an event flag.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/state/placed_spawn.h"
#include "game/state/spawned_object.h"
#include "game/state/state_forms.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace placed;
constexpr uint32_t kEncounterSound = 1716, kFieldLoopSound = 505;

uint32_t flag_of(uint8_t* rdram, vuderu_context* ctx, uint32_t spawn) { return flag_at(rdram, ctx, spawn); }
}  // namespace

// The two parts come from different places: the tint goes to the first entry of the part table in
// a1, the spin to the object's own first part. Each look-up fails on its own, so a missing table
// part skips the tint and the angles still turn.
void placed_spin_and_tint(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (const uint32_t rec = compact_of(rdram, load_u32(rdram, parts), "placed_spin_and_tint", vram::placed_spin_and_tint))
        for (uint32_t i = 0; i < 4; ++i)
            store_u8(rdram, rec + kColour2 + i, load_u8(rdram, gs::at(gs::environment_colour + i)));
    const uint32_t rec = first_compact(rdram, object, "placed_spin_and_tint", vram::placed_spin_and_tint);
    if (rec == 0) return;
    for (uint32_t i = 0; i < 3; ++i) {
        // The three rates are 32-bit words and the angles halfwords. The sum is cut to 16 bits,
        // which lets a negative rate turn backwards: angle 2 with rate -4 (0xFFFFFFFC) becomes
        // 0xFFFE.
        const uint32_t a = rec + kAngles + 2 * i;
        store_u16(rdram, a, static_cast<uint16_t>(load_u16(rdram, a) + load_u32(rdram, object + placed::spin_rates + 4 * i)));
    }
}

void placed_flag_bit_sync(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_flag_bit_sync", vram::placed_flag_bit_sync);
    if (spawn == 0) return;
    const uint32_t w = object + placed::flag_word;
    // A set flag adds bit 0x800 and keeps the word's other bits. A clear flag stores 0 in the
    // whole word, so bits put there by other code do not survive it.
    store_u32(rdram, w, flag_of(rdram, ctx, spawn) != 0 ? load_u32(rdram, w) | placed::kFlagBit : 0);
}

// One turning state for both directions of the encounter flag: `want` is the value that ends it,
// `next` the routine that follows, and `at` only names the row when a record is reported missing.
// The turn comes before the flag test, so the frame that leaves the state still turns by 4.
void placed_turn_until_encounter_flag(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t want, uint32_t next) {
    const uint32_t object = arg0(ctx);
    const uint32_t rec = first_compact(rdram, object, "placed encounter turn", at.vram);
    if (rec == 0) return;
    store_u16(rdram, rec + kAngles, static_cast<uint16_t>(load_u16(rdram, rec + kAngles) - 4));
    if (call(rdram, ctx, vram::get_encounter_flag) != want) return;
    // The sound follows the value just reached: nonzero plays the encounter sound once, 0 requests
    // the field sound again. Either way the state changes right after, which keeps the sound from
    // repeating.
    if (want != 0)
        call(rdram, ctx, vram::sound_play, kEncounterSound);
    else
        call(rdram, ctx, field::vram::field_sound_request, kFieldLoopSound, 3, 0);
    call(rdram, ctx, vram::object_set_state, object, next);
}

void placed_heading_spin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_heading_spin", vram::placed_heading_spin);
    if (spawn == 0) return;
    const uint32_t n = load_u8(rdram, spawn + placed::turn_period);
    // A period of 0 means no spin and must leave here, before the division below.
    if (n == 0) return;
    const uint32_t rec = compact_of(rdram, load_u32(rdram, parts), "placed_heading_spin", vram::placed_heading_spin);
    if (rec == 0) return;
    // A full turn is 8192 heading units and the step is rounded down. With a period of 3 the step
    // is 2730, so three frames add 8190 and the heading falls 2 units short of a turn. The mask
    // then keeps it within 0 to 8191.
    const uint16_t h = static_cast<uint16_t>(load_u16(rdram, rec + kHeading) + static_cast<uint16_t>(8192u / n));
    store_u16(rdram, rec + kHeading, static_cast<uint16_t>(h & 0x1FFF));
}

void trigger_zone_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    // The halfword is scaled by 10, so 25 gives a radius of 250.0. The callee takes it as raw
    // float bits in an integer argument, hence the bit_cast.
    const float radius = static_cast<float>(static_cast<int32_t>(load_u16(rdram, object + placed::counter)) * 10);
    if (call(rdram, ctx, vram::player_within_radius_3d, object, std::bit_cast<uint32_t>(radius)) == 0) return;
    const uint32_t spawn = spawn_of(rdram, object, "trigger_zone_wait", vram::trigger_zone_wait);
    if (spawn == 0) return;
    // The flag is set before the object goes idle, so the zone fires once. Without a spawn record
    // the function has already returned, and the zone stays armed.
    call(rdram, ctx, vram::event_flag_set, load_u16(rdram, spawn + placed::event_flag));
    call(rdram, ctx, vram::object_set_state, object, vram::idle_state_routine_3);
}

// Puts the clip distances back on every run where the callee returns exactly 1. The object's state
// is left alone, so the watch goes on afterwards.
void fog_zone_watch(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::listed_engaged_active) == 1) clip_restore(rdram);
}

void fog_zone_restore(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    clip_restore(rdram);
    call(rdram, ctx, vram::object_destroy, object);
}

// Waits for the event flag to be set or clear, as `want_set` says, then loads the slide's
// countdown. The countdown has to be stored before the state changes, because the slide routine
// reads it on its first run.
void slide_door_wait(uint8_t* rdram, vuderu_context* ctx, Site at, bool want_set, uint32_t next) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "slide_door_wait", at.vram);
    if (spawn == 0 || (flag_of(rdram, ctx, spawn) != 0) != want_set) return;
    store_u16(rdram, object + placed::counter, load_u8(rdram, spawn + placed::door_count));
    call(rdram, ctx, vram::object_set_state, object, next);
}

// One frame of a slide along the door's heading. `sign` picks the direction: positive adds the
// cosine to x and takes the sine from z, anything else does the reverse. Equal counts at the same
// speed therefore bring the door back, apart from float rounding.
void slide_door_slide(uint8_t* rdram, vuderu_context* ctx, Site at, int sign, uint32_t next) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "slide_door_slide", at.vram);
    const uint32_t rec = spawn != 0 ? first_compact(rdram, object, "slide_door_slide", at.vram) : 0;
    if (rec == 0) return;
    const int32_t b = load_u8(rdram, spawn + placed::door_speed);
    // The speed byte is sign and magnitude, not two's complement: 0x85 is 133, giving -5, or half
    // a unit backwards per frame after the division by 10.
    const float v = static_cast<float>(b < 128 ? b : -(b - 128));
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, rec + kHeading)));
    call(rdram, ctx, vram::angle_cos, h);
    // The cosine is left in f0, which the sine call below reuses, so dx is worked out before that
    // call.
    const float dx = v * ctx->f0.fl / 10.0f;
    store_f32(rdram, rec + kX, sign > 0 ? load_f32(rdram, rec + kX) + dx : load_f32(rdram, rec + kX) - dx);
    call(rdram, ctx, vram::angle_sin, h);
    const float dz = v * ctx->f0.fl / 10.0f;
    store_f32(rdram, rec + kZ, sign > 0 ? load_f32(rdram, rec + kZ) - dz : load_f32(rdram, rec + kZ) + dz);
    const uint16_t c = load_u16(rdram, object + placed::counter);
    // The move is already made when the count is tested, so a count of 9 gives ten moves: nine
    // that decrement and a last one at 0 that leaves 0xFFFF and changes the state.
    if (c != 0) return store_u16(rdram, object + placed::counter, static_cast<uint16_t>(c - 1));
    store_u16(rdram, object + placed::counter, 0xFFFF);
    call(rdram, ctx, vram::object_set_state, object, next);
}

}  // namespace game
