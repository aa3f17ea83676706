// The effect models' set-ups (the effect, flame and mapped models) and the flame
// model's endless eight-entry loop.
#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace fx {

// Builds a model effect's part from its object's fields and later steps a model's texture through
// a loop. The set-up creates the part, chooses its texture, fills its record and installs the next
// state last, so a failed creation leaves the current state in place. The looping state keeps its
// counter in the object and does not end the object itself.
void show_style_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t record, uint8_t style,
                      uint8_t styles) {
    // Both arrays are indexed by style, so the limit passed in must not exceed 3; style 1 gives
    // kind 1084, entry 3.
    constexpr uint32_t kStyleKind[3] = {1084, 1084, 1085}, kStyleEntry[3] = {0, 3, 0};
    if (style < styles) show_entry(rdram, ctx, object, record, kStyleKind[style], kStyleEntry[style]);
}

void model_look_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const ModelLookSetup& p) {
    const uint32_t o = arg0(ctx);
    // The template is patched before the part is created from it, and the patched word stays there
    // afterwards.
    if (p.patch_template)
        store_u32(rdram, p.part_template + 4, load_u32(rdram, kEffectModelParams + 4 * load_u16(rdram, o + 0xB2)));
    const uint32_t r = create_effect_part(rdram, ctx, o, p.part_template, at, kFormName);
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 167, 0);
    if (p.texture == Texture::by_style) show_style_entry(rdram, ctx, o, r, load_u8(rdram, o + 0xA8), 3);
    else show_entry(rdram, ctx, o, r, p.kind, p.entry);
    setup_position_from(rdram, r, o, 0x90);
    store_u16(rdram, r + rec::angle_x, degrees_to_units(static_cast<float>(load_u16(rdram, o + 0x9E))));
    store_u16(rdram, r + rec::angle_y, degrees_to_units(static_cast<float>(load_u16(rdram, o + 0xAC))));
    store_u16(rdram, r + rec::angle_z, degrees_to_units(static_cast<float>(load_u16(rdram, o + 0x9C))));
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, r + rec::colour1 + i, load_u8(rdram, o + 0xA0 + i));
        store_u8(rdram, r + rec::colour2 + i, load_u8(rdram, o + 0xA4 + i));
    }
    // The fourth byte of each colour group in the object holds a scale, so alpha is set here
    // instead of copied.
    store_u8(rdram, r + rec::colour1 + 3, 255);
    store_u8(rdram, r + rec::colour2 + 3, 255);
    or_word(rdram, r + rec::render, 0x300);
    // Scales are in sixteenths: a byte of 24 gives 1.5.
    const float sx = static_cast<float>(load_u8(rdram, o + 0xA3)) * 0.0625f;
    const float sy = static_cast<float>(load_u8(rdram, o + 0xA7)) * 0.0625f;
    set_scale(rdram, r, sx * p.scale, sy * p.scale, 1.0f);  // x 1.0 leaves the sixteenths exact
    // A list given by the caller is stored as it stands, so it must already carry any direct-list
    // bit. The object's list word starts at the style byte, so a set-up by style needs its own
    // list.
    store_u32(rdram, r + rec::list, p.list != 0 ? p.list : load_u32(rdram, o + 0xA8) | kDirectList);
    install_state(rdram, ctx, o, p.next);
}

}  // namespace fx

// The counter advances by two a frame; entry word[table + 4 ((c / period) & 7)] of kind
// 733. A period of 0 traps as the game's division does.
void effect_model_b_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::effect_model_b_run_state);
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0xB0);
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(c + 1));
    // With period 4, counter 18 gives entry 4, 20 gives 5, and 32 wraps to 0.
    const int32_t index = mips::div_checked(c, load_u16(rdram, o + 0xB2), at.vram) & 7;
    show_table_entry(rdram, ctx, o, gathered_record(rdram, arg1(ctx), at, "effect_model_b_run_state"),
                     kFlameModelEntries, index, 733, at);
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(load_u16(rdram, o + 0xB0) + 1));
}

}  // namespace game::script_library
