// The breakable moving objects' init families: the fallers (a body part and,
// unless flags bit 0x10 is set, a red part), the statics (one part at the
// object, hit points from the parameter word) and the single-part objects.
#include "game/field_objects/moving_object_inits.h"
#include "game/vram/state.h"

namespace game::field_objects::init {

void breakable_faller_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k0, uint16_t k1, uint32_t s0,
                            uint32_t s1) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    const bool one_part = (load_u8(rdram, object + flags) & 0x10) != 0;
    const uint32_t priorities[2] = {kBack, kMiddle};
    if (!create_parts(rdram, ctx, at, object, priorities, one_part ? 1 : 2)) return;
    // The body keeps the position it was made with.
    setup_part(rdram, ctx, object, table, 0,
               room(scaled_each({kBack, one_part ? k0 : k1, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word,
                                 kListA, Place::none, Turn::object},
                                s0)));
    uint32_t shape_word;
    if (one_part) {
        shape_word = call(rdram, ctx, ::game::vram::kind_entry_pointer, k0, 1);
    } else {
        setup_part(rdram, ctx, object, table, 1,
                   Part{kMiddle, k1, 1, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListTint, Place::none,
                        Turn::object, s1, s1, s1, {255, 0, 0, 255}});
        shape_word = call(rdram, ctx, ::game::vram::kind_entry_pointer, k1, 2);
    }
    store_u32(rdram, object + shape, shape_word);
    store_u16(rdram, object + timer, 0);
    store_u16(rdram, object + work_92, 0);
    object_or(rdram, object, flag_word, kShapeVisible);
}

void breakable_static_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k, uint32_t s) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    const uint32_t priority = kBack;
    if (!create_parts(rdram, ctx, at, object, &priority, 1)) return;
    setup_part(rdram, ctx, object, table, 0,
               room(at_object(scaled_each({kBack, k, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA}, s),
                              Turn::zero_h_zero)));
    object_or(rdram, object, flag_word, kShapeVisible);
    store_u32(rdram, object + shape, call(rdram, ctx, ::game::vram::kind_entry_pointer, k, 1));
    keep_previous(rdram, object, true);
    // A word of 256, 512, ... gives 0 hit points; 0 keeps the profile's.
    if (const uint32_t p = load_u32(rdram, object + param); p != 0) store_u8(rdram, object + hit_points, static_cast<uint8_t>(p));
    store_u16(rdram, object + timer, 0);
}

void single_part_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k, uint32_t s) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    const uint32_t priority = kBack;
    if (!create_parts(rdram, ctx, at, object, &priority, 1)) return;
    setup_part(rdram, ctx, object, table, 0,
               room(at_object(scaled_each({kBack, k, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA}, s))));
    store_u16(rdram, object + timer, 0);
}

}  // namespace game::field_objects::init
