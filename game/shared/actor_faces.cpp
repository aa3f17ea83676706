// Kind actors' faces (a resting face, blinks, random expressions, mouth shapes
// while the kind speaks, kind 285's condition face) and footsteps, through
// asset-table entries of the kind's face record.
#include <bit>

#include "game/records/game_state.h"
#include "game/shared/shared_callees.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace actor_face {
constexpr uint32_t kRows = 0x8017D460, kRowBytes = 32, kRowFace = 0x14;
constexpr uint32_t kSecondLayer = 0x8017D1D4;  // u16 kind, u16 count byte, u16 base, extra entries from +8
constexpr uint32_t kSpeakers = 0x8017DBF4, kSpeakerPairs = 11;
constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;
constexpr uint32_t kThreshold1 = 0x8018E288, kThreshold2 = 0x8018E290;
constexpr uint32_t kStepsA = 0x8017D250, kStepsB = 0x8017D3B8;
// Slot record fields.
constexpr uint32_t kKind16 = 0x0E, kStepClass = 0x1A, kFaceMode = 0x9D, kTimer1 = 0x9E, kTimer2 = 0xA0;
constexpr uint32_t kFrozen = 0x10;  // bit of the player state halfword

uint32_t slot(uint8_t* rdram, uint32_t actor) { return load_u32(rdram, actor + 0x5C); }
uint32_t kind16(uint8_t* rdram, uint32_t actor) { return load_u16(rdram, slot(rdram, actor) + kKind16); }
bool odd_frame(uint8_t* rdram) { return (load_u16(rdram, gs::at(gs::frame_counter)) & 1) != 0; }
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t range) {
    return call(rdram, ctx, vram::random_number, range);
}
void set_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t face, uint32_t entry) {
    using namespace actor_face;
    call(rdram, ctx, vram::set_root_part_entry_pointer, actor, load_u16(rdram, face), entry);
}
void set_second(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t kind, uint32_t entry) {
    using namespace actor_face;
    call(rdram, ctx, vram::set_root_part_entry_pointer2, actor, kind, entry);
}
// A timer counted down: true when it has just reached 0.
bool count_down(uint8_t* rdram, uint32_t timer) {
    const uint32_t t = load_u16(rdram, timer) - 1;
    store_u16(rdram, timer, static_cast<uint16_t>(t));
    return (t & 0xFFFF) == 0;
}
}  // namespace actor_face

// a0 actor, a1 face record: blinks and random expressions; the second face
// layer of kinds 321 and 322.
void actor_face_expressions(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx), face = arg1(ctx), rec = slot(rdram, actor);
    const uint32_t flags = load_u16(rdram, face + 2);
    if (load_u16(rdram, rec + kTimer1) != 0) {
        if (count_down(rdram, rec + kTimer1)) set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 4));
    } else {
        if (odd_frame(rdram)) return;
        const uint32_t r = random(rdram, ctx, 700);
        if ((flags & 0x100) && r >= 281 && r <= 300) {
            set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 6));
            store_u16(rdram, rec + kTimer1, static_cast<uint16_t>(random(rdram, ctx, 10) + 5));
        }
        const uint32_t q = r / 20;
        if (q < (flags & 0xFF)) {
            set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 8 + 2 * q));
            store_u16(rdram, rec + kTimer1, static_cast<uint16_t>(random(rdram, ctx, 10) + 5));
        }
    }
    const uint32_t kind = load_u16(rdram, rec + kKind16);
    if (kind != 321 && kind != 322) return;
    if (load_u16(rdram, rec + kTimer2) != 0) {
        if (count_down(rdram, rec + kTimer2))
            set_second(rdram, ctx, actor, load_u16(rdram, kSecondLayer), load_u16(rdram, kSecondLayer + 4));
    } else if (odd_frame(rdram) && random(rdram, ctx, 700) < 40) {
        const uint32_t j = random(rdram, ctx, load_u16(rdram, kSecondLayer + 2) & 0xFF) & 0xFF;
        set_second(rdram, ctx, actor, load_u16(rdram, face), load_u16(rdram, kSecondLayer + 8 + 2 * j));
        store_u16(rdram, rec + kTimer2, static_cast<uint16_t>(random(rdram, ctx, 10) + 5));
    }
}

// a0 actor, a1 face record: blinks only.
void actor_face_blink(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx), face = arg1(ctx), rec = slot(rdram, actor);
    if (load_u16(rdram, rec + kTimer1) != 0) {
        if (count_down(rdram, rec + kTimer1)) set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 4));
        return;
    }
    if ((load_u16(rdram, face + 2) & 0x100) == 0 || !odd_frame(rdram)) return;
    if (random(rdram, ctx, 700) < 20) {
        set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 6));
        store_u16(rdram, rec + kTimer1, static_cast<uint16_t>(random(rdram, ctx, 10) + 5));
    }
}

// a0 actor: v0 1 when its kind is the current speaker's. The pairs are
// searched only within their 11 entries (the game walks its copy of them until
// a zero code).
void actor_is_speaker(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t k = kind16(rdram, arg0(ctx)), c = load_u16(rdram, gs::at(gs::message_ended));
    const auto any = [k](std::initializer_list<uint32_t> kinds) {
        for (uint32_t v : kinds)
            if (v == k) return 1u;
        return 0u;
    };
    if (c == 1) return set_v0(ctx, any({41, 42, 43, 44}));
    if (c == 6) return set_v0(ctx, any({283, 284}));
    if (c == 8) return set_v0(ctx, any({51, 52}));
    if (c == 2) return set_v0(ctx, any({321, 322}));
    for (uint32_t i = 0; i < kSpeakerPairs; ++i) {
        const uint32_t code = load_u16(rdram, kSpeakers + 4 * i);
        if (code == 0) break;
        if (code == c) return set_v0(ctx, load_u16(rdram, kSpeakers + 4 * i + 2) == k ? 1 : 0);
    }
    set_v0(ctx, 0);
}

// a0 actor, a1 face record: the mouth shape (2, 4 or 5), changed every third
// frame while the kind speaks, else the resting shape every frame.
void actor_face_talk(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx), face = arg1(ctx), rec = slot(rdram, actor);
    const uint32_t k = load_u16(rdram, rec + kKind16), m = load_u16(rdram, gs::at(gs::text_signal));
    uint32_t s = 2;
    if (m == 16) s = 4;
    else if (m == 48 || m == 64 || m == 80) s = k == 54 ? 4 : 5;
    const bool speaking = load_u16(rdram, gs::at(gs::message_ended)) != 0 &&
                          call(rdram, ctx, vram::actor_is_speaker, actor) == 1;
    if (speaking) {
        const uint32_t left = (load_u16(rdram, rec + kTimer2) - 1) & 0xFFFF;
        if (left != 0) {
            store_u16(rdram, rec + kTimer2, static_cast<uint16_t>(left));
            return set_v0(ctx, s);
        }
        store_u16(rdram, rec + kTimer2, 3);
    } else {
        store_u16(rdram, rec + kTimer2, 1);
        s = 2;
    }
    if (k == 321 || k == 322)
        set_second(rdram, ctx, actor, load_u16(rdram, kSecondLayer), load_u16(rdram, kSecondLayer + 2 * s));
    else if ((load_u16(rdram, face + 2) & 0xFF) != 0)
        set_entry(rdram, ctx, actor, face, load_u16(rdram, face + 2 * s));
    set_v0(ctx, s);
}

// a0 actor, a1 face record: kind 285's face by its side's condition in an
// encounter (its base face outside one).
void actor_face_condition(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx), face = arg1(ctx);
    uint32_t offset = 4;
    if (call(rdram, ctx, vram::get_encounter_flag) == 1) {
        const uint32_t side = actor == load_u32(rdram, gs::at(gs::player_object)) ? kPlayerSide : kOpponentSide;
        const double cur = static_cast<int16_t>(load_u16(rdram, side));
        const double max = static_cast<int16_t>(load_u16(rdram, side + 2));
        offset = cur > load_f64(rdram, kThreshold1) * max ? 4 : cur > load_f64(rdram, kThreshold2) * max ? 8 : 10;
    }
    set_entry(rdram, ctx, actor, face, load_u16(rdram, face + offset));
}

// a0 actor object: the face of this frame, by kind and face mode; nothing
// while the player state freezes faces.
void actor_face_tick(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx);
    if (load_u16(rdram, gs::at(gs::player_state_bits)) & kFrozen) return;
    const uint32_t rec = slot(rdram, actor);
    if (rec == 0) return game_report("%s: actor 0x%08X has no slot record", GAME_REPORT_NAME(actor_face_tick), actor);
    const uint32_t kind = load_u16(rdram, rec + kKind16);
    if (kind == 0) return;
    const uint32_t row = call(rdram, ctx, vram::kind_actor_row_index, kind) & 0xFF;
    if (row == 255) return;
    const uint32_t face = load_u32(rdram, kRows + kRowBytes * row + kRowFace);
    if (face == 0) return;
    if (kind == 285) {
        call(rdram, ctx, vram::actor_face_condition, actor, face);
        return;
    }
    const uint32_t mode = load_u8(rdram, rec + kFaceMode);
    if (mode == 2) {
        call(rdram, ctx, vram::actor_face_expressions, actor, face);
    } else if (mode == 1) {
        call(rdram, ctx, vram::actor_face_blink, actor, face);
    } else if (call(rdram, ctx, vram::actor_face_talk, actor, face) == 2) {
        call(rdram, ctx, vram::actor_face_blink, actor, face);
    }
}

namespace actor_face {
// The footstep row of a class: row 0 when its class is 0, else the matching
// row or the first row of class 0. A table without one would be walked past
// RDRAM: it stops there, reported, with no row (0).
uint32_t step_row(uint8_t* rdram, uint32_t table, uint32_t row_bytes, uint32_t cls) {
    if (load_u16(rdram, table) == 0) return table;
    for (uint32_t row = table; row + row_bytes <= 0x80800000; row += row_bytes) {
        const uint32_t c = load_u16(rdram, row);
        if (c == cls || c == 0) return row;
    }
    game_report("%s: footstep table 0x%08X has no end row", GAME_REPORT_NAME(actor_footstep_sound), table);
    return 0;
}
}  // namespace actor_face

// a0 actor, a1 step: the step's sound by footstep class (and surface), played
// at the root part; v0 the sound id or 0.
void actor_footstep_sound(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx);
    uint32_t step = arg1(ctx) & 0xFFFF;
    uint32_t cls = load_u16(rdram, slot(rdram, actor) + kStepClass);
    const auto on_surface = [&] { return call(rdram, ctx, shared_callee::surface_type_at_object, actor) != 0; };
    uint32_t sound = 0;
    if (cls < 36) {
        if (step >= 7) return set_v0(ctx, 0);
        if (cls == 34 && on_surface()) cls = 35;
        if (step == 4 || step == 6) step = 1;
        if (step == 5) step = 2;
        const uint32_t row = step_row(rdram, kStepsA, 10, cls);
        sound = row != 0 ? load_u16(rdram, row + 2 + 2 * step) : 0;
    } else {
        if (step == 0) return set_v0(ctx, 0);
        if ((cls == 38 || cls == 40 || cls == 43 || cls == 45) && on_surface()) cls += 1;
        const uint32_t row = step_row(rdram, kStepsB, 14, cls);
        sound = row != 0 ? load_u16(rdram, row + 2 * step) : 0;
    }
    if (sound != 0) {
        const uint32_t state = load_u32(rdram, load_u32(rdram, actor + 0x24) + 0x2C);
        call_args(rdram, ctx, shared_callee::field_sound_at_point,
                  {load_u32(rdram, state + 4), load_u32(rdram, state + 8), load_u32(rdram, state + 12), sound,
                   std::bit_cast<uint32_t>(1.5f)});
    }
    set_v0(ctx, sound);
}

// a0 actor, a1 gathered-part table, a2 step: part 18's constant vector, then
// the step's sound.
void actor_step_pose(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_face;
    const uint32_t actor = arg0(ctx), parts = arg1(ctx), step = arg2(ctx);
    call(rdram, ctx, vram::kind_actor_vector_part18, actor, parts, 1);
    set_v0(ctx, call(rdram, ctx, vram::actor_footstep_sound, actor, step));
}

}  // namespace game
