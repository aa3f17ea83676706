// The actor effect: four parts of kind 549 around the current actor and, every
// 32 frames, a pulse child that grows and fades; stopped, it fades out and
// releases game file 298. And the fade step of a list of parts.
#include <optional>

#include "game/field/actor_effects.h"
#include "game/field/field.h"
#include "game/field/screen_parts.h"
#include "game/field_control/field_records.h"
#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kEffectCount = 0x3C, kEffectGroup = 0x72;
constexpr uint32_t kEffect = 0x802170C0;        // the running effect object, or 0
constexpr uint32_t kScalePairs = 0x802170C4;    // four (a, b) f32 pairs
constexpr uint32_t kPartScale = 0x80218E38;     // f64
constexpr uint32_t kPulseScale = 0x80218E40;    // f32
constexpr uint32_t kPulseHeight = 0x80218E48, kPulseGrowth = 0x80218E50;  // f64
constexpr uint32_t kPulseTemplate = 0x80217014, kList = 0x80216F30;
constexpr uint32_t kEffectKind = 549, kEffectFile = 298;
constexpr uint32_t kFade = 0x4B;  // u8 of a compact record

// The current actor's root position, or nothing (reported once) without one.
std::optional<field_control::Vec> current_actor_position(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t rec = field_control::object_record(rdram, load_u32(rdram, gs::at(gs::other_object)), routine, vram);
    if (rec == 0) return std::nullopt;
    return field_control::record_position(rdram, rec);
}

// Part `index` of the effect made now: kind 549's entry, the effect's list and colours 1, 13.
uint32_t pulse_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t index, uint32_t entry,
                    const char* routine, uint32_t vram) {
    effect_part_add(rdram, ctx, o, kEffectPartTemplate);
    call(rdram, ctx, ::game::vram::set_part_animation, o, index, kEffectKind, entry);
    const uint32_t part = owned_part(rdram, o, kernel::kGatheredParts, index, routine, vram);
    if (part == 0) return 0;
    effect_record_mark(rdram, load_u32(rdram, part + kernel::part::compact), kList);
    call(rdram, ctx, ::game::vram::set_part_colors, part, 1, 13);
    return part;
}
}  // namespace

void effect_part_add(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t tmpl) {
    call(rdram, ctx, ::game::vram::part_create, o, tmpl);
    call(rdram, ctx, ::game::vram::object_gather_parts, o);
}

void effect_part_create(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t priority) {
    StackFrame frame(ctx, 0x10);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kEffectPartTemplate + i));
    store_u32(rdram, frame.addr(4), priority);
    effect_part_add(rdram, ctx, o, frame.addr());
}

void effect_record_mark(uint8_t* rdram, uint32_t rec, uint32_t list) {
    store_u32(rdram, rec + 0x24, load_u32(rdram, rec + 0x24) | 0x300);
    store_u32(rdram, rec + 0x30, list | 0x40000000);
}

// a0 effect: once kind 549 is resident, four parts around the current actor
// (the last 4.0 lower), scaled from the data's pairs, each animating.
void actor_effect_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::load_object_kind, o, ::game::vram::kind_release_routine,
             load_u16(rdram, o + kEffectGroup), kEffectKind) == 0)
        return;
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    store_u32(rdram, kEffect, o);
    const double k = load_f64(rdram, kPartScale);
    const auto actor = current_actor_position(rdram, "actor_effect_setup", vram::actor_effect_setup);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t part = pulse_part(rdram, ctx, o, i, 1, "actor_effect_setup", vram::actor_effect_setup);
        if (part != 0 && actor) {
            const uint32_t rec = load_u32(rdram, part + kernel::part::compact);
            store_f32(rdram, rec + 4, (*actor)[0]);
            store_f32(rdram, rec + 8, i == 3 ? (*actor)[1] - 4.0f : (*actor)[1]);
            store_f32(rdram, rec + 12, (*actor)[2]);
            const float a = load_f32(rdram, kScalePairs + 8 * i), b = load_f32(rdram, kScalePairs + 8 * i + 4);
            store_f32(rdram, rec + 0x18, static_cast<float>(static_cast<double>(b) * k));
            store_f32(rdram, rec + 0x1C, static_cast<float>(static_cast<double>(a) * k));
            store_f32(rdram, rec + 0x20, static_cast<float>(static_cast<double>(b) * k));
        }
        call_args(rdram, ctx, ::game::vram::set_model_animation_ex, {o, kEffectKind, 0, f32_bits(1.0f), 1, i});
    }
    install_state(rdram, ctx, o, vram::actor_effect_emit);
}

// a0 effect: a pulse child on every 32nd frame.
void actor_effect_emit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kEffectCount);
    store_u16(rdram, o + kEffectCount, static_cast<uint16_t>(c + 1));
    if ((c & 0x1F) == 0x1F) call(rdram, ctx, ::game::vram::object_create_child, o, kPulseTemplate);
}

// v0 1 when a running effect was told to fade out, else 0. An effect ended
// through its kind's release (its record no longer in an effect state) is
// forgotten instead.
void actor_effect_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = load_u32(rdram, kEffect);
    if (o == 0) return set_v0(ctx, 0);
    const uint32_t state = load_u32(rdram, o + kernel::obj::state);
    if (state != vram::actor_effect_emit && state != vram::actor_effect_fade) {
        store_u32(rdram, kEffect, 0);
        return set_v0(ctx, 0);
    }
    install_state(rdram, ctx, o, vram::actor_effect_fade);
    set_v0(ctx, 1);
}

// a0 effect: its parts fade by 5 a frame; when one is gone the effect goes and
// file 298 is released.
void actor_effect_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::parts_fade_step, load_u32(rdram, o + kernel::obj::first_part), 5) != 0) return;
    call(rdram, ctx, ::game::vram::object_destroy, o);
    store_u32(rdram, kEffect, 0);
    call(rdram, ctx, vram::file_release_deferred, kEffectFile);
}

// a0 pulse: one part over the current actor (none: the pulse goes at once).
void actor_pulse_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    if (load_u32(rdram, gs::at(gs::other_object)) == 0) return call(rdram, ctx, ::game::vram::object_destroy, o), void();
    const uint32_t part = pulse_part(rdram, ctx, o, 0, 2, "actor_pulse_setup", vram::actor_pulse_setup);
    const auto actor = current_actor_position(rdram, "actor_pulse_setup", vram::actor_pulse_setup);
    if (part != 0 && actor) {
        const uint32_t rec = load_u32(rdram, part + kernel::part::compact);
        store_f32(rdram, rec + 4, (*actor)[0]);
        store_f32(rdram, rec + 8, static_cast<float>(static_cast<double>((*actor)[1]) + load_f64(rdram, kPulseHeight)));
        store_f32(rdram, rec + 12, (*actor)[2]);
        const float scale = load_f32(rdram, kPulseScale);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + 0x18 + 4 * i, scale);
        store_u16(rdram, rec + 0x10, static_cast<uint16_t>(-2048));
    }
    install_state(rdram, ctx, o, vram::actor_pulse_step);
}

// a0 pulse, a1 part table: grows in x and y by the data's factor, fades by 2 a
// frame, and goes when its part is gone.
void actor_pulse_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = owned_part(rdram, o, arg1(ctx), 0, "actor_pulse_step", vram::actor_pulse_step);
    if (part == 0) return;
    const uint32_t rec = load_u32(rdram, part + kernel::part::compact);
    const double g = load_f64(rdram, kPulseGrowth);
    store_f32(rdram, rec + 0x18, static_cast<float>(g * static_cast<double>(load_f32(rdram, rec + 0x18))));
    store_f32(rdram, rec + 0x1C, static_cast<float>(g * static_cast<double>(load_f32(rdram, rec + 0x1C))));
    if (call(rdram, ctx, vram::parts_fade_step, part, 2) == 0) call(rdram, ctx, ::game::vram::object_destroy, o);
}

// a0 first part of a list (or 0), a1 step: every part's fade byte lowered by
// the step; a part passing below 0 is hidden (its byte wraps). v0 0 when one
// was hidden, else 1.
void parts_fade_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t step = arg1(ctx) & 0xFF;
    uint32_t result = 1;
    for (uint32_t p = arg0(ctx); p != 0; p = load_u32(rdram, p + kernel::part::owner_next)) {
        const uint32_t rec = load_u32(rdram, p + kernel::part::compact);
        if (!present_or_skip(rec, "parts_fade_step", vram::parts_fade_step, "a part's compact record",
                             kernel::part::compact_size))
            continue;
        const int16_t v = static_cast<int16_t>(load_u8(rdram, rec + kFade) - step);
        if (v < 0) {
            store_u8(rdram, p + kernel::part::visible, 0);
            result = 0;
        }
        store_u8(rdram, rec + kFade, static_cast<uint8_t>(v));
    }
    set_v0(ctx, result);
}

}  // namespace game::field
