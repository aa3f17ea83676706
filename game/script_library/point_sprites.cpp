// The point and shared-point sprites' set-ups and the follow sprite's running
// state.
#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace fx {

void point_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const PointSetup& p) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, 0x8038D89C, at, kFormName);
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, p.model_kind, 0);
    show_entry(rdram, ctx, o, r, p.texture_kind, 0);
    for (uint32_t i = 0; i < 3; ++i) {
        const float v = p.shared_point ? load_f32(rdram, kSharedPoint + 4 * i)
                                       : static_cast<float>(load_u8(rdram, o + 0x90 + i));
        store_f32(rdram, r + rec::x + 4 * i, v);
    }
    store_u16(rdram, r + rec::angle_y, p.yaw);
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, r + rec::colour1 + i, load_u8(rdram, o + 0x94 + i));
    or_word(rdram, r + rec::render, 0x100);
    set_scale(rdram, r, 1.0f, 1.0f, 1.0f);
    store_u32(rdram, r + rec::list, load_u32(rdram, o + 0x98) | kDirectList);
    install_state(rdram, ctx, o, p.next);
}

}  // namespace fx

// Texture entries 0, 1, 2, 0 of kind 732 in turn; glued to the followed part with the
// offsets; ended in the first frame below height 0. A followed part that is gone leaves
// the sprite where it is (reported).
void follow_sprite_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::follow_sprite_run_state);
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "follow_sprite_run_state");
    const uint16_t n = load_u16(rdram, o + 0x9C);
    show_table_entry(rdram, ctx, o, r, 0x801DA2A0, n % 3, 732, at);
    const uint32_t followed = effect_record(rdram, load_u32(rdram, o + 0xA8), at, "follow_sprite_run_state");
    if (r != 0 && followed != 0) {
        for (uint32_t i = 0; i < 3; ++i)
            store_f32(rdram, r + rec::x + 4 * i,
                      load_f32(rdram, followed + rec::x + 4 * i) + static_cast<float>(load_s8(rdram, o + 0x90 + i)));
        if (load_f32(rdram, r + rec::y) < 0.0f) {
            destroy_effect(rdram, ctx, o);
            return;
        }
    }
    store_u16(rdram, o + 0x9C, static_cast<uint16_t>((n + 1) & 3));
}

}  // namespace game::script_library
