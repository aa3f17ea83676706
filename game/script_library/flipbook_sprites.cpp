// The flipbook sprites' running state (a 20-entry cycle of kind 733 over the life)
// and the flame sprite's set-up and running state (a 20-entry run, looping or once,
// ended by the kill word).
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

namespace fx {

// Counter +0xB0 starts at 0 from the spawner and picks the picture, while +0xB2 holds the life. A
// zero table skips only the picture; facing the camera and ageing still happen.
void flipbook_run(uint8_t* rdram, vuderu_context* ctx, Site at, const FlipbookRun& p) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0xB0);
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(c + 1));
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, kFormName);
    // The count from before the increment is used, so the first call shows entry 0 and call 21
    // wraps back to it.
    if (p.table != 0) show_table_entry(rdram, ctx, o, r, p.table, c % 20, p.kind, at);
    if (r != 0) face_camera(rdram, ctx, r, at, kFormName);
    // c + 1 is compared as an int, so it does not wrap at 65535. A life of 40 gives 41 calls, c =
    // 0 to 40, and the last one destroys the object.
    if (load_u16(rdram, o + 0xB2) < c + 1) destroy_effect(rdram, ctx, o);
}

}  // namespace fx

void flame_sprite_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, 0x801DAA50, file_site(vram::flame_sprite_setup_state),
                                          "flame_sprite_setup_state");
    // Without a part the run state is not installed.
    if (r == 0) return;
    setup_sprite_list(rdram, r, kSpriteList);
    show_entry(rdram, ctx, o, r, 733, 0);
    setup_position_from(rdram, r, o, 0x94);
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, r + rec::angle_x + 2 * i, 0);
    set_scale(rdram, r, load_f32(rdram, o + 0xA0), load_f32(rdram, o + 0xA4), 1.0f);
    or_word(rdram, r + rec::render, 0x300);
    set_colour(rdram, r + rec::colour1, 255, 255, 120, 255);
    set_colour(rdram, r + rec::colour2, 244, 0, 0, 255);
    install_state(rdram, ctx, o, vram::flame_sprite_run_state);
}

void flame_sprite_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::flame_sprite_run_state);
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0xA8), frames = load_u16(rdram, o + 0xAA);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "flame_sprite_run_state");
    // Spreads the 20 entries over the run whatever its length: with 30 frames, c = 15 gives 0.5 *
    // 20 = entry 10.
    const int32_t index = mips::trunc_w(static_cast<float>(c) / static_cast<float>(frames) * 20.0f) % 20;
    show_table_entry(rdram, ctx, o, r, kFlameEntries, index, 733, at);
    if (r != 0) face_camera(rdram, ctx, r, at, "flame_sprite_run_state");
    const uint16_t next = static_cast<uint16_t>(c + 1);
    store_u16(rdram, o + 0xA8, next);
    if (next >= frames) {
        // Nonzero +0x90 plays once; zero loops by restarting the counter.
        if (load_u16(rdram, o + 0x90) != 0) {
            destroy_effect(rdram, ctx, o);
            // Returning here keeps the kill check below from destroying the object a second time.
            return;
        }
        store_u16(rdram, o + 0xA8, 0);
    }
    // The kill word is read but not cleared, so it ends each flame sprite that gets here while it
    // is set.
    if (load_u32(rdram, kFlameKill) != 0) destroy_effect(rdram, ctx, o);
}

}  // namespace game::script_library
