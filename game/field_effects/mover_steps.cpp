// The steps the movers share: their answer in v0, the mode row's travel, speed and sound, the
// slide along the first part's heading, the snap back to the placement point,
// the sound at the mover and the blend request.
#include "game/collision/camera.h"
#include "game/field_effects/movers.h"
#include "game/support/missing.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field_effects {

// Puts a phase step's answer in v0 and gives those steps the motion they share. A slide adds the
// same distance to the first part's x and z and to the object's counter, so the counter measures
// the way covered until it reaches the row's travel; set_phase clears it for the next phase.
// Lookups of a compact state record answer 0 when the part or its record is missing, and the
// writers then leave the position alone.
void mover_answer(uint8_t* rdram, vuderu_context* ctx, MoverPhase phase) { set_v0(ctx, phase(rdram, ctx)); }

namespace mover {

float counter(uint8_t* rdram, uint32_t object) { return load_f32(rdram, object + kCounter); }
void set_counter(uint8_t* rdram, uint32_t object, float value) { store_f32(rdram, object + kCounter, value); }
void set_phase(uint8_t* rdram, uint32_t object, uint8_t phase) {
    store_u8(rdram, object + kPhase, phase);
    set_counter(rdram, object, 0.0f);
}
uint16_t travel(uint8_t* rdram, uint32_t object) { return load_u16(rdram, listed::row(rdram, object) + listed::kRowTravel); }
float speed(uint8_t* rdram, uint32_t object) { return load_f32(rdram, listed::row(rdram, object) + listed::kRowSpeed); }
uint16_t row_sound(uint8_t* rdram, uint32_t object) { return load_u16(rdram, listed::row(rdram, object) + listed::kRowSound); }

// The part is checked for 0x34 bytes first, enough to hold the record's address at +0x30; the
// record itself must then have 0x50.
uint32_t compact_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t at) {
    if (!present_or_skip(part, routine, at, "part", 0x34)) return 0;
    const uint32_t record = load_u32(rdram, part + 0x30);
    return present_or_skip(record, routine, at, "compact state record", 0x50) ? record : 0;
}
uint32_t first_record(uint8_t* rdram, uint32_t object, const char* routine, uint32_t at) {
    return compact_of(rdram, load_u32(rdram, object + 0x24), routine, at);
}
uint32_t entry_record(uint8_t* rdram, uint32_t parts, uint32_t i, const char* routine, uint32_t at) {
    return compact_of(rdram, load_u32(rdram, parts + 4 * i), routine, at);
}

// Here `by` is the distance already scaled by the speed. With a turn of 8192, heading 0 and sense
// 1 add it to x, and heading 2048 takes it from z.
void slide_record(uint8_t* rdram, vuderu_context* ctx, uint32_t record, int32_t h, int32_t sense, double by) {
    if (record == 0) return;
    const double c = camera::cos_of(rdram, ctx, static_cast<uint32_t>(h));
    const double s = camera::sin_of(rdram, ctx, static_cast<uint32_t>(h));
    store_f32(rdram, record + 4, static_cast<float>(load_f32(rdram, record + 4) + sense * (c * by)));
    store_f32(rdram, record + 0xC, static_cast<float>(load_f32(rdram, record + 0xC) - sense * (s * by)));
}

// With travel 30 and steps of 4 the counter reads 28 after seven calls and 32 after the eighth,
// which answers true; the overshoot of 2 is kept.
bool advance(uint8_t* rdram, uint32_t object, double by) {
    set_counter(rdram, object, static_cast<float>(counter(rdram, object) + by));
    return static_cast<float>(travel(rdram, object)) <= counter(rdram, object);
}

bool slide(uint8_t* rdram, vuderu_context* ctx, uint32_t object, int32_t sense, double factor, const char* routine,
           uint32_t at) {
    const double by = factor * speed(rdram, object);
    if (const uint32_t record = first_record(rdram, object, routine, at); record != 0)
        slide_record(rdram, ctx, record, load_s16(rdram, record + 0x12), sense, by);
    // The counter advances even without a record, so a mover whose part is missing still comes to
    // its end.
    return advance(rdram, object, by);
}

void snap_shut(uint8_t* rdram, uint32_t object, const char* routine, uint32_t at) {
    const uint32_t record = first_record(rdram, object, routine, at);
    if (record == 0) return;
    // Rewriting x and z from the placement drops the overshoot and rounding that the slides add
    // up; y is left as it is.
    const listed::SpawnPoint p = listed::spawn_point(rdram, object);
    store_f32(rdram, record + 4, static_cast<float>(p.x));
    store_f32(rdram, record + 0xC, static_cast<float>(p.z));
}

void sound_at_mover(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t id) {
    if (id == 0) return;
    const listed::SpawnPoint p = listed::spawn_point(rdram, object);
    // x and y travel in the float registers, and the two zeros below hold their places in the
    // argument list.
    ctx->f12.fl = static_cast<float>(p.x);
    ctx->f14.fl = static_cast<float>(p.y);
    call_args(rdram, ctx, field::vram::sound_at_point_ranged,
              {0, 0, std::bit_cast<uint32_t>(static_cast<float>(p.z)), std::bit_cast<uint32_t>(500.0f), id});
}

uint32_t request_blend(uint8_t* rdram, vuderu_context* ctx, uint32_t code, uint16_t play_flags, uint32_t motion) {
    StackFrame frame(ctx, 32);
    const uint32_t r = frame.addr();
    store_u16(rdram, r + 0x00, play_flags);
    store_u32(rdram, r + 0x04, motion);
    store_f32(rdram, r + 0x08, 1.0f);
    store_u16(rdram, r + 0x0C, 10);
    return call(rdram, ctx, listed::player_request_action, code, r);
}

bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    return call(rdram, ctx, ::game::vram::event_flag_test, flag) != 0;
}

}  // namespace mover
}  // namespace game::field_effects
