// The effect anchor (a placed part of kind 551 coloured from the game state)
// and the linked effect pair made for an owner at the anchor's part: A grows
// with a sine and dims, B rises; ended, A shrinks away and B goes at once, each
// releasing game file 300.
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/field/class_spawn.h"
#include "game/field/field.h"
#include "game/field/actor_effects.h"
#include "game/field/screen_parts.h"
#include "game/kernel/object_calls.h"
#include "game/support/missing.h"

namespace game::field {

namespace {
constexpr uint32_t kPairCount = 0x3C, kPairGroup = 0x72, kPairPhase = 0x92;
constexpr uint32_t kOwnerA = 0xAC, kOwnerB = 0xB0;
constexpr uint32_t kTemplateA = 0x80217064, kTemplateB = 0x80217078;
constexpr uint32_t kListA = 0x80216F30, kListB = 0x80216F98;
constexpr uint32_t kAnchorScale = 0x80218E08, kScaleA = 0x80218E0C, kScaleB = 0x80218E28, kScaleBy = 0x80218E2C;  // f32
constexpr uint32_t kHeightA = 0x80218E10, kShrinkA = 0x80218E18, kEndA = 0x80218E20, kRiseB = 0x80218E30;       // f64
constexpr uint32_t kAnchorColour = 0x801BCB22;  // four bytes of the game state record
constexpr uint32_t kPairKind = 551, kPairFile = 300;

// A pair effect's kind files and its one part of kind 551 (entry 2) at the
// anchor's part, scaled (xz, y, xz): the part, or 0 while the files are not
// resident.
uint32_t pair_effect_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t priority, uint32_t list,
                          float xz, float y, const char* routine, uint32_t vram) {
    if (call(rdram, ctx, ::game::vram::load_object_kind, o, ::game::vram::kind_release_routine,
             load_u16(rdram, o + kPairGroup), kPairKind) == 0)
        return 0;
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    effect_part_create(rdram, ctx, o, priority);
    call(rdram, ctx, ::game::vram::set_part_animation, o, 0, kPairKind, 2);
    if (list == kListA)
        call_args(rdram, ctx, ::game::vram::set_model_animation_ex, {o, kPairKind, 1, f32_bits(0.1f), 1, 0});
    const uint32_t part = owned_part(rdram, o, kernel::kGatheredParts, 0, routine, vram);
    if (part == 0) return 0;
    const uint32_t rec = load_u32(rdram, part + kernel::part::compact);
    // The game reads the anchor's part without a test: with no anchor it
    // would fault here.
    const uint32_t anchor = load_u32(rdram, actor_var::effect_anchor);
    const uint32_t anchor_part = anchor != 0 ? load_u32(rdram, anchor + kernel::obj::first_part) : 0;
    const uint32_t at = anchor_part != 0 ? load_u32(rdram, anchor_part + kernel::part::compact) : 0;
    if (at == 0 || rec == 0)
        game_fatal("%s (0x%08X): no effect anchor part to place the effect at (anchor 0x%08X)", routine, vram, anchor);
    effect_record_mark(rdram, rec, list);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, rec + 4 + 4 * i, load_u32(rdram, at + 4 + 4 * i));
    store_u16(rdram, rec + 0x10, 0);
    store_u16(rdram, rec + 0x12, load_u16(rdram, at + 0x12));
    store_u16(rdram, rec + 0x14, 0);
    store_f32(rdram, rec + 0x18, xz);
    store_f32(rdram, rec + 0x1C, y);
    store_f32(rdram, rec + 0x20, xz);
    return part;
}

// Installs `state` in the pair effect at `owner` + `field`.
void set_pair_state(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t field, uint32_t state,
                    const char* routine, uint32_t vram) {
    const uint32_t effect = load_u32(rdram, owner + field);
    if (present_or_skip(effect, routine, vram, "the owner's pair effect", kernel::obj::size))
        install_state(rdram, ctx, effect, state);
}

// a0 owner or 0: both pair effects to `state_a` and `state_b`; v0 1, or 0 for no owner.
void pair_to(uint8_t* rdram, vuderu_context* ctx, uint32_t state_a, uint32_t state_b, const char* routine,
             uint32_t vram) {
    const uint32_t owner = arg0(ctx);
    if (owner == 0) return set_v0(ctx, 0);
    set_pair_state(rdram, ctx, owner, kOwnerA, state_a, routine, vram);
    set_pair_state(rdram, ctx, owner, kOwnerB, state_b, routine, vram);
    set_v0(ctx, 1);
}

// An ended pair effect: its variable cleared, the object gone, file 300 released.
void end_pair_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t variable) {
    store_u32(rdram, variable, 0);
    call(rdram, ctx, ::game::vram::object_destroy, o);
    call(rdram, ctx, vram::file_release_deferred, kPairFile);
}
}  // namespace

// a0 owner or 0: effects A and B made in class 1 for the owner (group copied).
void effect_pair_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    if (owner == 0) return set_v0(ctx, 0);
    const struct {
        uint32_t tmpl, variable, field;
    } pair[] = {{kTemplateA, actor_var::effect_a, kOwnerA}, {kTemplateB, actor_var::effect_b, kOwnerB}};
    for (const auto& e : pair) {
        const uint32_t o = spawn_in_class(rdram, ctx, 0, e.tmpl, 1);
        store_u32(rdram, e.variable, o);
        if (o == 0) continue;
        store_u16(rdram, o + kPairGroup, load_u16(rdram, owner + kPairGroup));
        store_u32(rdram, owner + e.field, o);
    }
    set_v0(ctx, 1);
}

void effect_pair_start(uint8_t* rdram, vuderu_context* ctx) {
    pair_to(rdram, ctx, vram::effect_a_grow, vram::effect_b_rise, "effect_pair_start", vram::effect_pair_start);
}

void effect_pair_end(uint8_t* rdram, vuderu_context* ctx) {
    pair_to(rdram, ctx, vram::effect_a_shrink, vram::effect_b_end, "effect_pair_end", vram::effect_pair_end);
}

// a0 object or 0: v0 the byte +0x10 of its placement record (0 for none).
void placement_top_byte_get(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (o == 0) return set_v0(ctx, 0);
    const uint32_t r = load_u32(rdram, o + actor_field::placement);
    if (!present_or_skip(r, "placement_top_byte_get", vram::placement_top_byte_get, "placement record", 0x14))
        return set_v0(ctx, 0);
    set_v0(ctx, load_u8(rdram, r + 0x10));
}

// a0 anchor: known at 0x802170B0; once its kind is resident, one part at the
// placement point in render mode 21, coloured from the game state.
void effect_anchor_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, actor_var::effect_anchor, o);
    store_u32(rdram, o + kernel::obj::type, 2);
    if (call(rdram, ctx, ::game::vram::request_kind_resources, o, vram::effect_anchor_release) == 0) return;
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    effect_part_create(rdram, ctx, o, 0x80000C00);
    call(rdram, ctx, ::game::vram::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, ::game::vram::set_part_animation_own_kind, o, 0, 0);
    const uint32_t part = owned_part(rdram, o, kernel::kGatheredParts, 0, "effect_anchor_setup", vram::effect_anchor_setup);
    const uint32_t rec = part != 0 ? load_u32(rdram, part + kernel::part::compact) : 0;
    if (rec != 0) {
        store_u32(rdram, rec + 0x24, 21);
        store_u32(rdram, rec + 0x30, call(rdram, ctx, ::game::vram::part_mode_display_list, part));
        const float scale = load_f32(rdram, kAnchorScale);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + 0x18 + 4 * i, scale);
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, rec + 0x4C + i, load_u8(rdram, kAnchorColour + i));
    }
    install_state(rdram, ctx, o, vram::effect_anchor_idle);
}

// a0 anchor: forgotten, and handed to the kind's release.
void effect_anchor_release(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, actor_var::effect_anchor, 0);
    install_state(rdram, ctx, arg0(ctx), ::game::vram::kind_release_routine);
}

// a0 effect A: its part at the anchor, flat (scale y 0), pulsing colours set up.
void effect_a_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = pair_effect_part(rdram, ctx, o, 0x80000600, kListA, load_f32(rdram, kScaleA), 0.0f,
                                           "effect_a_setup", vram::effect_a_setup);
    if (part == 0) return;
    call(rdram, ctx, ::game::vram::set_part_colors, part, 3, 3);
    store_u8(rdram, load_u32(rdram, part + kernel::part::compact) + 0x4B, 150);
    store_u16(rdram, o + kPairPhase, static_cast<uint16_t>(-2048));
    call(rdram, ctx, ::game::vram::set_color_pulse_phases, 6144);
    install_state(rdram, ctx, o, vram::effect_a_idle);
}

// a0 effect A: hidden, its counter held at 0.
void effect_a_idle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = load_u32(rdram, o + kernel::obj::first_part);
    if (present_or_skip(part, "effect_a_idle", vram::effect_a_idle, "first part", kernel::part::size))
        store_u8(rdram, part + kernel::part::visible, 0);
    store_u16(rdram, o + kPairCount, 0);
}

// a0 effect A, a1 part table: shown; colours pulse for 16 frames; its height
// follows the sine of the phase (256 a frame) until the phase passes 4096.
void effect_a_grow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t part = owned_part(rdram, o, parts, 0, "effect_a_grow", vram::effect_a_grow);
    if (part == 0) return;
    store_u8(rdram, part + kernel::part::visible, 1);
    const uint16_t d = load_u16(rdram, o + kPairCount);
    store_u16(rdram, o + kPairCount, static_cast<uint16_t>(d + 1));
    if (d < 16) call_args(rdram, ctx, ::game::vram::pulse_part_colors, {part, 256, 0, 3, 1, 3, 5});
    call(rdram, ctx, ::game::vram::angle_sin, load_u16(rdram, o + kPairPhase));
    const double h = load_f64(rdram, kHeightA) * static_cast<double>(ctx->f0.fl + 1.0f);
    store_f32(rdram, load_u32(rdram, part + kernel::part::compact) + 0x1C, static_cast<float>(h));
    const int16_t phase = static_cast<int16_t>(load_u16(rdram, o + kPairPhase) + 256);
    store_u16(rdram, o + kPairPhase, static_cast<uint16_t>(phase));
    if (phase > 4096) install_state(rdram, ctx, o, vram::effect_a_hold);
}

// a0 effect A, a1 part table: its fade byte down by 10 a frame to 100.
void effect_a_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t rec = owned_compact(rdram, arg0(ctx), arg1(ctx), 0, "effect_a_hold", vram::effect_a_hold);
    if (rec == 0) return;
    const int32_t v = load_u8(rdram, rec + 0x4B) - 10;
    store_u8(rdram, rec + 0x4B, static_cast<uint8_t>(v < 100 ? 100 : v));
}

// a0 effect A, a1 part table: its height shrinks by the data's factor; below
// the threshold A ends.
void effect_a_shrink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = owned_compact(rdram, o, arg1(ctx), 0, "effect_a_shrink", vram::effect_a_shrink);
    if (rec == 0) return;
    const float y = static_cast<float>(load_f64(rdram, kShrinkA) * static_cast<double>(load_f32(rdram, rec + 0x1C)));
    if (load_f64(rdram, kEndA) > static_cast<double>(y)) return end_pair_effect(rdram, ctx, o, actor_var::effect_a);
    store_f32(rdram, rec + 0x1C, y);
}

// a0 effect B: its part at the anchor, invisible by its fade byte.
void effect_b_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = pair_effect_part(rdram, ctx, o, 0x800002FF, kListB, load_f32(rdram, kScaleB),
                                           load_f32(rdram, kScaleBy), "effect_b_setup", vram::effect_b_setup);
    if (part == 0) return;
    store_u8(rdram, load_u32(rdram, part + kernel::part::compact) + 0x4B, 0);
    install_state(rdram, ctx, o, vram::effect_b_idle);
}

// a0 effect B: its counter held at 0.
void effect_b_idle(uint8_t* rdram, vuderu_context* ctx) { store_u16(rdram, arg0(ctx) + kPairCount, 0); }

// a0 effect B, a1 part table: up by the data's step a frame.
void effect_b_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t rec = owned_compact(rdram, arg0(ctx), arg1(ctx), 0, "effect_b_rise", vram::effect_b_rise);
    if (rec == 0) return;
    store_f32(rdram, rec + 8, static_cast<float>(load_f64(rdram, kRiseB) + static_cast<double>(load_f32(rdram, rec + 8))));
}

// a0 effect B: ends at once.
void effect_b_end(uint8_t* rdram, vuderu_context* ctx) { end_pair_effect(rdram, ctx, arg0(ctx), actor_var::effect_b); }

}  // namespace game::field
