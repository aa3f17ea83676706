// Animation sequences: a model played through a chain of entries, the
// combatant's step with its side record's rate and mirroring, and the model's
// variant motions.
#include "game/field_effects/animation_sequence.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"

namespace game::field_effects {
namespace {

struct Reference {
    uint32_t motion, frame_flags, rate;
};

// The reference an entry plays: its frame scaled, its flags mirrored on request.
Reference reference_of(uint8_t* rdram, vuderu_context* ctx, uint32_t entry, uint32_t rate, bool mirror) {
    const uint32_t frame = call(rdram, ctx, game::vram::scale_frame_count, load_u16(rdram, entry + seq_entry::frame)) & 0xFFFF;
    uint16_t flags = load_u16(rdram, entry + seq_entry::flags);
    if (mirror) flags ^= kMirrored;
    return {load_u32(rdram, entry + seq_entry::motion), frame << 16 | flags, rate};
}

uint32_t blend_into(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t slot_record, const Reference& r,
                    uint32_t frames) {
    return call_args(rdram, ctx, game::vram::model_animate_blend,
                     {parts, slot_record, r.motion, r.frame_flags, r.rate, frames});
}

}  // namespace

// a0 object, a1 parts, a2 rate bits, a3 mirror byte: 1 once the chain's last entry has ended.
void object_animation_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx), rate = arg2(ctx);
    const bool mirror = (arg3(ctx) & 0xFF) != 0;
    const uint32_t h = load_u32(rdram, object + kActorSlot);
    const uint16_t state = load_u16(rdram, h + slot::state);
    const uint32_t e = load_u32(rdram, h + slot::entry);
    const uint32_t n = load_u32(rdram, e + seq_entry::next);
    if (state == kSeqBlendCurrent) {
        if (blend_into(rdram, ctx, parts, h, reference_of(rdram, ctx, e, rate, mirror), load_u16(rdram, h + slot::blend)) != 0) {
            store_u32(rdram, h + slot::entry, e);
            store_u16(rdram, h + slot::state, kSeqPlay);
        }
        return set_v0(ctx, 0);
    }
    if (state != kSeqPlay && state != kSeqStart) {
        if (blend_into(rdram, ctx, parts, h, reference_of(rdram, ctx, n, rate, mirror), load_u16(rdram, e + seq_entry::blend)) != 0) {
            store_u32(rdram, h + slot::entry, n);
            store_u16(rdram, h + slot::state, kSeqPlay);
        }
        return set_v0(ctx, 0);
    }
    if (state == kSeqStart) {
        const Reference r = reference_of(rdram, ctx, e, rate, mirror);
        store_u32(rdram, h + slot::reference, r.motion);
        store_u32(rdram, h + slot::frame, r.frame_flags);
        store_u32(rdram, h + slot::rate, r.rate);
        call_args(rdram, ctx, game::vram::set_parts_vector, {parts, r.motion, r.frame_flags, r.rate, kSequenceMask});
        store_u16(rdram, h + slot::state, kSeqPlay);
    }
    if (call(rdram, ctx, game::vram::model_animate, parts, h) == 0) return set_v0(ctx, 0);
    if (n == 0) return set_v0(ctx, 1);
    if (load_u16(rdram, e + seq_entry::blend) != 0) {
        store_u16(rdram, h + slot::state, kSeqBlendNext);
    } else {
        store_u32(rdram, h + slot::entry, n);
        store_u16(rdram, h + slot::state, kSeqStart);
    }
    set_v0(ctx, 0);
}

// a0 object, a1 parts, a2 byte: nonzero takes the side record's rate.
void side_animation_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t side = object == load_u32(rdram, gs::at(gs::player_object)) ? kPlayerSide : kOpponentSide;
    const uint32_t rate = (arg2(ctx) & 0xFF) != 0 ? load_u32(rdram, side + kSideRate) : f32_bits(1.0f);
    const uint32_t mirror = ((load_u32(rdram, side + kSideStatus) >> 21) & 3) == 3 ? 1 : 0;
    set_v0(ctx, call(rdram, ctx, vram::object_animation_step, object, parts, rate, mirror));
}

// a0 object, a1 index byte: the motion id of the model's variant row.
void model_variant_animation(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t index = arg1(ctx) & 0xFF;
    if (index > 2) index = 0;
    const uint32_t h = load_u32(rdram, arg0(ctx) + kActorSlot);
    if (load_u8(rdram, h + slot::variant) > 9) store_u8(rdram, h + slot::variant, 0);
    const uint32_t row = load_u32(rdram, kVariantTable + 4 * load_u8(rdram, h + slot::variant));
    set_v0(ctx, load_u32(rdram, row + 4 * index));
}

}  // namespace game::field_effects
