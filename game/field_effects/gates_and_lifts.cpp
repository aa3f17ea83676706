// The movers that do not pass the player through: the two gates that move once
// each time the field event word names them, the three-stage lift on the
// handshake byte and the riser on its event flag.
#include "game/field_effects/movers.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_effects::mover {

namespace {

// The gate's final switch: mode `mode`, flags 0, +0x98 the entry its row names.
void switch_to_mode(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint8_t mode) {
    call(rdram, ctx, ::game::vram::object_set_mode, object, mode);
    store_u8(rdram, object + kFlags, 0);
    const uint16_t entry = load_u16(rdram, listed::kTable + listed::kRowSize * mode + listed::kRowEntry);
    store_u32(rdram, object + kSaved, call(rdram, ctx, ::game::vram::kind_entry_pointer, load_u16(rdram, object + kKind), entry));
}

// True when the field event word names the object; the word is then cleared.
bool named(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (call(rdram, ctx, ::game::vram::field_event_word_is, object) == 0) return false;
    call(rdram, ctx, listed::field_event_word_set, 0);
    return true;
}

// Adds `sense` x (s/3, 2s/3, s) to the heights of the three stages (entries 0-2).
void move_stages(uint8_t* rdram, uint32_t parts, double s, int32_t sense, const char* name, uint32_t at) {
    const double steps[3] = {s / 3.0, 2.0 * s / 3.0, s};
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t r = entry_record(rdram, parts, i, name, at); r != 0)
            store_f32(rdram, r + 8, static_cast<float>(load_f32(rdram, r + 8) + sense * steps[i]));
}
void set_stages(uint8_t* rdram, uint32_t parts, const double (&heights)[3], const char* name, uint32_t at) {
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t r = entry_record(rdram, parts, i, name, at); r != 0)
            store_f32(rdram, r + 8, static_cast<float>(heights[i]));
}
}  // namespace

// a0 mover, a1 parts: slides open and shut along its heading, one move per
// naming, with sound 290 at each start; event flag 127 switches it to mode 42.
uint32_t gate_event_word_slide_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "gate_event_word_slide_step";
    constexpr uint32_t kAt = vram::gate_event_word_slide_step;
    const uint32_t object = arg0(ctx);
    if (flag_set(rdram, ctx, 127)) {
        switch_to_mode(rdram, ctx, object, 42);
        return 0;
    }
    switch (load_u8(rdram, object + kPhase)) {
        case 0:
        case 2:
            if (!named(rdram, ctx, object)) return 1;
            set_phase(rdram, object, load_u8(rdram, object + kPhase) + 1);
            call(rdram, ctx, ::game::vram::sound_play, 290);
            return 1;
        case 1:
            if (slide(rdram, ctx, object, 1, 1.0, kName, kAt)) set_phase(rdram, object, 2);
            return 1;
        case 3:
            if (!slide(rdram, ctx, object, -1, 1.0, kName, kAt)) return 1;
            snap_shut(rdram, object, kName, kAt);
            set_phase(rdram, object, 0);
            return 1;
        default:
            return 1;
    }
}

// a0 mover, a1 parts: rises and sinks, one move per naming, with the mode's
// sound at the gate; opening in mode 101 sets event flag 321 and plays 1721; in
// mode 100 event flag 327 switches it to mode 103.
uint32_t gate_event_word_lift_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "gate_event_word_lift_step";
    constexpr uint32_t kAt = vram::gate_event_word_lift_step;
    const uint32_t object = arg0(ctx);
    const uint8_t mode = load_u8(rdram, object + kMode);
    if (mode == 100 && flag_set(rdram, ctx, 327)) {
        switch_to_mode(rdram, ctx, object, 103);
        return 0;
    }
    const uint8_t phase = load_u8(rdram, object + kPhase);
    switch (phase) {
        case 0:
        case 2:
            if (!named(rdram, ctx, object)) return 1;
            set_phase(rdram, object, phase + 1);
            sound_at_mover(rdram, ctx, object, row_sound(rdram, object));
            if (phase == 0 && mode == 101) {
                call(rdram, ctx, ::game::vram::event_flag_set, 321);
                call(rdram, ctx, ::game::vram::sound_play, 1721);
            }
            return 1;
        case 1:
        case 3: {
            const uint32_t record = first_record(rdram, object, kName, kAt);
            const double s = speed(rdram, object);
            if (record != 0)
                store_f32(rdram, record + 8, static_cast<float>(load_f32(rdram, record + 8) + (phase == 1 ? s : -s)));
            if (!advance(rdram, object, s)) return 1;
            if (phase == 3 && record != 0)
                store_f32(rdram, record + 8, static_cast<float>(listed::spawn_point(rdram, object).y));
            set_phase(rdram, object, phase == 1 ? 2 : 0);
            call(rdram, ctx, listed::field_event_word_set, 0);
            return 1;
        }
        default:
            return 1;
    }
}

// a0 mover, a1 parts (the three stages): rises on handshake byte 1 (then 2, 3
// at the top), sinks on 4 (then 5, 0 at the bottom); its collision shape is
// parked in +0x98 from the start of the rise until it is back at the bottom.
uint32_t lift_three_stage_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "lift_three_stage_step";
    constexpr uint32_t kAt = vram::lift_three_stage_step;
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const double s = speed(rdram, object);
    switch (load_u8(rdram, object + kPhase)) {
        case 4:
            if (load_u8(rdram, listed::kLiftState) != 1) return 1;
            store_u8(rdram, listed::kLiftState, 2);
            set_phase(rdram, object, 1);
            store_u32(rdram, object + kSaved, load_u32(rdram, object + kEntry));
            store_u32(rdram, object + kEntry, 0);
            sound_at_mover(rdram, ctx, object, row_sound(rdram, object));
            return 1;
        case 1:
            move_stages(rdram, parts, s, 1, kName, kAt);
            if (!advance(rdram, object, s)) return 1;
            store_u8(rdram, listed::kLiftState, 3);
            set_phase(rdram, object, 2);
            return 1;
        case 2:
            if (load_u8(rdram, listed::kLiftState) != 4) return 1;
            store_u8(rdram, listed::kLiftState, 5);
            set_phase(rdram, object, 3);
            return 1;
        case 3: {
            move_stages(rdram, parts, s, -1, kName, kAt);
            if (!advance(rdram, object, s)) return 1;
            store_u8(rdram, listed::kLiftState, 0);
            set_phase(rdram, object, 4);
            store_u32(rdram, object + kEntry, load_u32(rdram, object + kSaved));
            const double y = listed::spawn_point(rdram, object).y;
            set_stages(rdram, parts, {y, y, y}, kName, kAt);
            return 1;
        }
        default:
            return 1;
    }
}

// a0 mover, a1 parts (the three stages): raised at once when its event flag
// (369 for variant 5, else 370) is found set in phase 0; phase 1 rises step by step.
uint32_t riser_three_stage_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "riser_three_stage_step";
    constexpr uint32_t kAt = vram::riser_three_stage_step;
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 0: {
            const uint32_t flag = load_u8(rdram, object + kVariant) == 5 ? 369 : 370;
            if (!flag_set(rdram, ctx, flag)) return 1;
            set_phase(rdram, object, 2);
            const double t = static_cast<float>(travel(rdram, object));
            set_stages(rdram, parts, {t / 3.0, 2.0 * t / 3.0, t}, kName, kAt);
            return 1;
        }
        case 1: {
            if (counter(rdram, object) == 0.0f) sound_at_mover(rdram, ctx, object, row_sound(rdram, object));
            const double s = speed(rdram, object);
            move_stages(rdram, parts, s, 1, kName, kAt);
            if (advance(rdram, object, s)) set_phase(rdram, object, 2);
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace game::field_effects::mover
