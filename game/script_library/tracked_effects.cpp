// The tracked effect sets' set-ups: a textured model at its position, turned by
// its degrees and scaled, in the set's colours.
#include "game/script_library/effect_forms.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace fx {

// Converts three consecutive floats at from into three consecutive 16-bit angles of the record, so
// the source advances by 4 bytes a step and the target by 2.
void angles_from_degrees(uint8_t* rdram, uint32_t record, uint32_t from) {
    for (uint32_t i = 0; i < 3; ++i)
        store_u16(rdram, record + rec::angle_x + 2 * i, degrees_to_units(load_f32(rdram, from + 4 * i)));
}

// Takes its placement from the object: position from 0x90, three angles in degrees from 0x9C, two
// scales at 0xA8 and 0xAC. Those fields must be filled in before this runs. When no record comes
// back it returns early, so p.next is not installed.
void tracked_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const TrackedSetup& p) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, p.part_template, at, kFormName);
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 167, 0);
    if (p.styled) show_style_entry(rdram, ctx, o, r, load_u8(rdram, o + 0xB2), 2);
    else show_entry(rdram, ctx, o, r, 733, 0);
    setup_position_from(rdram, r, o, 0x90);
    angles_from_degrees(rdram, r, o + 0x9C);
    // The object supplies scales for x and y; z is fixed at 1.
    set_scale(rdram, r, load_f32(rdram, o + 0xA8), load_f32(rdram, o + 0xAC), 1.0f);
    or_word(rdram, r + rec::render, 0x300);
    store_u32(rdram, r + rec::colour1, p.colour1);
    store_u32(rdram, r + rec::colour2, p.colour2);
    store_u32(rdram, r + rec::list, kModelList | kDirectList);
    install_state(rdram, ctx, o, p.next);
}

}  // namespace fx

}  // namespace game::script_library
