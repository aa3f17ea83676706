// The effect objects' first states: each creates its part and fills the part's
// record from the object's fields, then installs the running state. A part the
// pool cannot give leaves the record unwritten (reported); the state runs again
// in the next frame, except the snow flake, which ends.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace fx {
void setup_position_from(uint8_t* rdram, uint32_t r, uint32_t object, uint32_t offset) {
    copy_floats(rdram, r + rec::x, object + offset, 3);
}
// The sprite list drawn through +0x28: +0x30, +0x00 and +0x2C cleared.
void setup_sprite_list(uint8_t* rdram, uint32_t r, uint32_t list) {
    store_u32(rdram, r + rec::list, 0);
    store_u32(rdram, r + rec::own_list, list);
    store_u16(rdram, r + rec::head, 0);
    store_u16(rdram, r + rec::tail, 0);
}
}  // namespace fx

// Glued to a part: model kind 167, texture kind 732, the offsets, both colours, scale
// (0.5, 2.0, 1.0), the object's list.
void follow_sprite_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r =
        create_effect_part(rdram, ctx, o, 0x8038D89C, file_site(vram::follow_sprite_setup_state), "follow_sprite_setup_state");
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 167, 0);
    show_entry(rdram, ctx, o, r, 732, 0);
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, r + rec::x + 4 * i, static_cast<float>(load_s8(rdram, o + 0x90 + i)));
    store_u16(rdram, r + rec::angle_y, 0);
    for (uint32_t i = 0; i < 4; ++i) {
        store_u8(rdram, r + rec::colour1 + i, load_u8(rdram, o + 0x94 + i));
        store_u8(rdram, r + rec::colour2 + i, load_u8(rdram, o + 0xA4 + i));
    }
    or_word(rdram, r + rec::render, 0x300);
    set_scale(rdram, r, 0.5f, 2.0f, 1.0f);
    store_u32(rdram, r + rec::list, load_u32(rdram, o + 0x98) | kDirectList);
    install_state(rdram, ctx, o, vram::follow_sprite_run_state);
}

// The fade part over an empty list in the fade's buffer.
void screen_fade_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r =
        create_effect_part(rdram, ctx, o, 0x801DA2D0, file_site(vram::screen_fade_setup_state), "screen_fade_setup_state");
    if (r == 0) return;
    store_u32(rdram, kFadeWritePointer, kFadeList);
    store_u32(rdram, kFadeList, 0xDF000000);
    store_u32(rdram, kFadeList + 4, 0);
    store_u32(rdram, r + rec::list, kFadeList | kDirectList);
    install_state(rdram, ctx, o, vram::screen_fade_load_state);
}

// Model kind 729 entry 8 at the position, turned by the three angles in degrees, scaled.
void sinking_model_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, 0x8038D88C, file_site(vram::sinking_model_setup_state),
                                          "sinking_model_setup_state");
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 729, 8);
    setup_position_from(rdram, r, o, 0x90);
    for (uint32_t i = 0; i < 3; ++i)
        store_u16(rdram, r + rec::angle_x + 2 * i, degrees_to_units(load_f32(rdram, o + 0x9C + 4 * i)));
    const float s = load_f32(rdram, kSinkingScale);
    set_scale(rdram, r, s, s, s);
    install_state(rdram, ctx, o, vram::sinking_model_run_state);
}

// The slot's strip buffer from the templates (both halves, their vertex commands
// patched, toggle 0), then the strip part drawing list A.
void link_strip_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t b = kStripBuffers + kStripSlotBytes * load_u16(rdram, o + 0xA0);
    if (!present_or_skip(b, "link_strip_setup_state", vram::link_strip_setup_state, "the slot's strip buffer",
                         kStripSlotBytes))
        return;
    constexpr uint32_t kVertexBytes = 6 * 16, kListBytes = 40 * 8;
    constexpr uint32_t kHalves[2][2] = {{0x008, 0x0C8}, {0x068, 0x208}};  // vertices, list
    for (const auto& h : kHalves) {
        copy_floats(rdram, b + h[0], kStripVertices, kVertexBytes / 4);
        copy_floats(rdram, b + h[1], kStripList, kListBytes / 4);
        store_u32(rdram, b + h[1] + 8, 0x0100600C);
        store_u32(rdram, b + h[1] + 12, b + h[0]);
    }
    store_u32(rdram, b, 0);
    const uint32_t r =
        create_effect_part(rdram, ctx, o, 0x801DA4D4, file_site(vram::link_strip_setup_state), "link_strip_setup_state");
    if (r == 0) return;
    show_entry(rdram, ctx, o, r, 1122, 0);
    setup_position_from(rdram, r, o, 0x90);
    store_u16(rdram, r + rec::angle_y, degrees_to_units(load_f32(rdram, o + 0x9C)));
    const float s = load_f32(rdram, kStripScale);
    set_scale(rdram, r, s, s, s);
    store_u32(rdram, r + rec::own_list, b + 0x0C8);
    install_state(rdram, ctx, o, vram::link_strip_run_state);
}

namespace fx {

void glow_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const GlowSetup& p) {
    const uint32_t o = arg0(ctx);
    uint32_t part = 0;
    const uint32_t r = create_effect_part(rdram, ctx, o, p.part_template, at, kFormName, &part);
    if (r == 0) return;
    setup_sprite_list(rdram, r, kSpriteList);
    show_entry(rdram, ctx, o, r, p.kind, 0);
    setup_position_from(rdram, r, o, 0x90);
    face_camera(rdram, ctx, r, at, kFormName);
    store_u32(rdram, r + rec::render, 0x300);
    set_colour(rdram, r + rec::colour1, 255, 255, 255, 255);
    store_u8(rdram, part + kVisible, 0);
    const float half = p.glow == Glow::sparkle ? 0.5f : 1.0f;
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, r + rec::scale_x + 4 * i, load_f32(rdram, o + 0x9C + 4 * i) * half);
    if (p.glow == Glow::sparkle) {
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, r + rec::colour2 + i, colour_byte(random_unit(rdram, ctx) * 255.0f));
        store_u8(rdram, r + rec::colour2 + 3, 255);
    } else {
        const uint8_t red = colour_byte(random_unit(rdram, ctx) * 95.0f + 160.0f);
        const uint8_t green = colour_byte(random_unit(rdram, ctx) * 160.0f);
        set_colour(rdram, r + rec::colour2, red, green, 0, 255);
    }
    call(rdram, ctx, ::game::vram::object_set_state, o, p.next);
}

}  // namespace fx

// The three-part model's parts come from templates not known here; the running state
// follows.
void triple_model_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    install_state(rdram, ctx, arg0(ctx), vram::triple_model_run_state);
}

namespace fx {

void flipbook_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const FlipbookSetup& p) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, p.part_template, at, kFormName);
    if (r == 0) return;
    setup_sprite_list(rdram, r, p.list);
    show_entry(rdram, ctx, o, r, p.kind, 0);
    setup_position_from(rdram, r, o, 0x90);
    copy_floats(rdram, r + rec::scale_x, o + 0x9C, 3);
    face_camera(rdram, ctx, r, at, kFormName);
    or_word(rdram, r + rec::render, 0x300);
    set_colour(rdram, r + rec::colour1, 255, 255, 255, colour_byte(load_f32(rdram, o + 0xA8) * 255.0f));
    set_colour(rdram, r + rec::colour2, 255, 255, 255, 255);
    install_state(rdram, ctx, o, p.next);
}

}  // namespace fx

// The bubble part at the bubble's position.
void bubble_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, 0x801DA9F0, file_site(vram::bubble_setup_state), "bubble_setup_state");
    if (r == 0) return;
    setup_position_from(rdram, r, o, 0x90);
    install_state(rdram, ctx, o, vram::bubble_run_state);
}

// A flake of the snowfall record: ended when no part can be made.
void snow_flake_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = call(rdram, ctx, gv::part_create, o, 0x8038D89C);
    if (part == 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t r = effect_record(rdram, part, file_site(vram::snow_flake_setup_state), "snow_flake_setup_state");
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 167, 0);
    show_entry(rdram, ctx, o, r, 168, 0);
    const float spread = load_f32(rdram, kSnowRecord + 0x0C);
    store_f32(rdram, r + rec::x, load_f32(rdram, kSnowRecord) + spread * load_f32(rdram, o + 0x90));
    store_f32(rdram, r + rec::y, load_f32(rdram, o + 0x94));
    store_f32(rdram, r + rec::z, load_f32(rdram, kSnowRecord + 0x08) + spread * load_f32(rdram, o + 0x98));
    set_colour(rdram, r + rec::colour1, 255, 255, 255, 128);
    store_u32(rdram, r + rec::render, 0x100);
    const float s = load_f32(rdram, kSnowRecord + 0x14);
    set_scale(rdram, r, s, s, s);
    store_u32(rdram, r + rec::list, kSnowList | kDirectList);
    install_state(rdram, ctx, o, vram::snow_flake_fall_state);
}

// The overlay's list in a heap buffer (0x3360 bytes in high resolution, else 0xCD8); with
// no buffer the state stays and tries again in the next frame.
void screen_capture_build_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t size = call(rdram, ctx, gv::is_high_resolution) != 0 ? 0x3360 : 0xCD8;
    const uint32_t buffer = call(rdram, ctx, gv::heap_alloc, size);
    if (!present_or_skip(buffer, "screen_capture_build_state", vram::screen_capture_build_state,
                         "the overlay's heap buffer", size))
        return;
    store_u32(rdram, kCaptureList, buffer);
    store_u32(rdram, kCaptureWritePointer, buffer);
    store_u32(rdram, buffer, 0xDF000000);  // the overlay's commands are not known: an empty list
    store_u32(rdram, buffer + 4, 0);
    install_state(rdram, ctx, o, vram::screen_capture_show_state);
}

}  // namespace game::script_library
