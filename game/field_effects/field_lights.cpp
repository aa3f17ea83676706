// The field light block: its setters, reset and the ambient tints; the actor
// close-up view that draws an actor on layer 64 lit by the block.
#include "game/field_effects/animation_sequence.h"
#include "game/field_effects/field_lights.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;

uint16_t model_part_count(uint8_t* rdram, uint32_t actor) {
    return load_u16(rdram, load_u32(rdram, actor + kActorSlot) + kSlotPartCount);
}

// Word +0x34 of a part's state record; a part word of 0 or outside RDRAM (part
// count 0 reads the word before the table) is reported and skipped.
void set_extra_list(uint8_t* rdram, uint32_t part, uint32_t list, const char* routine, uint32_t at) {
    if (!present_or_skip(part, routine, at, "a part", 0x30)) return;
    const uint32_t state = load_u32(rdram, part + kernel::part::state);
    if (present_or_skip(state, routine, at, "a part state record", kPartExtraList + 4))
        store_u32(rdram, state + kPartExtraList, list);
}

}  // namespace

// a0-a2: three bytes of the block at `at`, and at `copy` when it is another field.
void field_lights_set_triple(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t copy) {
    const uint32_t v[3] = {arg0(ctx), arg1(ctx), arg2(ctx)};
    for (uint32_t k = 0; k < 3; ++k) {
        store_u8(rdram, kFieldLights + at + k, v[k] & 0xFF);
        if (copy != at) store_u8(rdram, kFieldLights + copy + k, v[k] & 0xFF);
    }
}

// a0-a2 ambient, a3 and words 4, 5 light colour, words 6-8 direction.
void field_lights_set(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t a[9] = {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx)};
    for (unsigned n = 4; n < 9; ++n) a[n] = stack_arg(rdram, ctx, n);
    call(rdram, ctx, fv::field_lights_set_ambient, a[0], a[1], a[2]);
    call(rdram, ctx, fv::field_lights_set_colour, a[3], a[4], a[5]);
    call(rdram, ctx, fv::field_lights_set_direction, a[6], a[7], a[8]);
    for (uint32_t pad : lights::pads) store_u8(rdram, kFieldLights + pad, 0);
}

void field_lights_reset(uint8_t* rdram, vuderu_context* ctx) {
    call_args(rdram, ctx, fv::field_lights_set, {128, 128, 128, 0, 255, 255, 0, static_cast<uint32_t>(-127), 0});
}

// a0-a2 colour, a3 t: the ambient from grey toward the colour.
void field_ambient_tint(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c[3] = {arg0(ctx), arg1(ctx), arg2(ctx)}, t = arg3(ctx);
    uint32_t out[3];
    for (uint32_t k = 0; k < 3; ++k) out[k] = call(rdram, ctx, fv::byte_lerp, 128, c[k], t);
    call(rdram, ctx, fv::field_lights_set_ambient, out[0], out[1], out[2]);
}

// a0-a2 colour, a3 n: the tint at n / 256.
void field_ambient_tint_alpha(uint8_t* rdram, vuderu_context* ctx) {
    const float t = static_cast<float>((arg3(ctx) & 0xFF) * 0.00390625);
    call(rdram, ctx, fv::field_ambient_tint, arg0(ctx), arg1(ctx), arg2(ctx), f32_bits(t));
}

// a0 object, a1 parts, a2 mask: the model's parts on that layer.
void model_parts_set_layer(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    const uint16_t mask = arg2(ctx) & 0xFFFF, count = model_part_count(rdram, arg0(ctx));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t part = load_u32(rdram, parts + 4 * i);
        if (present_or_skip(part, "model_parts_set_layer", fv::model_parts_set_layer, "a part", 0x30))
            store_u16(rdram, part + kernel::part::layers, mask);
    }
}

void actor_closeup_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, game::vram::open_slot_object, kCloseupSlot);
    call(rdram, ctx, fv::model_parts_set_layer, actor, parts, kCloseupLayer);
    call(rdram, ctx, game::vram::clear_parts_state_34, actor);
    call(rdram, ctx, fv::field_lights_reset);
    set_extra_list(rdram, load_u32(rdram, parts), kFieldLightsList, "actor_closeup_begin", fv::actor_closeup_begin);
    const uint32_t last = parts + 4 * (model_part_count(rdram, actor) - 1u);
    set_extra_list(rdram, load_u32(rdram, last), kAfterModelList, "actor_closeup_begin", fv::actor_closeup_begin);
}

void actor_closeup_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, fv::model_parts_set_layer, actor, parts, kFieldLayer);
    call(rdram, ctx, game::vram::close_slot_object, kCloseupSlot);
    set_extra_list(rdram, load_u32(rdram, actor + kernel::obj::first_part), 0, "actor_closeup_end", fv::actor_closeup_end);
    const uint32_t last = parts + 4 * (model_part_count(rdram, actor) - 1u);
    set_extra_list(rdram, load_u32(rdram, last), 0, "actor_closeup_end", fv::actor_closeup_end);
}

}  // namespace game::field_effects
