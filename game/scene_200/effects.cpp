/*
 * Spawns the scene's sprite-like effects and steps their animation from tables. effect_spawn
 * leaves the position and scale in the new object's fields, and effect_start copies them into the
 * compact record of the one part it creates. It then zeroes the frame counter and sets the play
 * routine, which picks a table entry from that counter: one routine ends by destroying the object,
 * the other repeats.
 */
#include "game/scene_200/effects.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_200/director.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::scene_200 {

void effect_spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t object_template) {
    // x and y arrive in float registers, z and the scale in integer ones as float bits; all four
    // are kept as raw words and read before any call can change the registers.
    const uint32_t x = f32_bits(ctx->f12.fl), y = f32_bits(ctx->f14.fl), z = arg2(ctx), s = arg3(ctx);
    uint32_t t[5];
    for (uint32_t k = 0; k < 5; ++k) t[k] = load_u32(rdram, object_template + 4 * k);
    const uint32_t o = call_args(rdram, ctx, game::vram::spawn_object_in_class,
                                 {load_u32(rdram, gs::at(gs::parent_area)), t[0], t[1], t[2], t[3], t[4], 4});
    // When the spawn gives 0 nothing is stored, and the caller gets that 0 back.
    if (o != 0) {
        store_u32(rdram, o + effect::x, x);
        store_u32(rdram, o + effect::y, y);
        store_u32(rdram, o + effect::z, z);
        store_u32(rdram, o + effect::scale, s);
    }
    set_v0(ctx, o);
}

void effect_start(uint8_t* rdram, vuderu_context* ctx, EffectStart s) {
    const uint32_t o = arg0(ctx);
    {
        StackFrame frame(ctx, 0x10);
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kPartTemplate + i));
        store_u32(rdram, frame.addr(4), 0x80000600);
        call(rdram, ctx, game::vram::part_create, o, frame.addr(0));
    }
    call(rdram, ctx, game::vram::object_gather_parts, o);
    call(rdram, ctx, game::vram::set_part_animation, o, 0, 3, 2);
    call_args(rdram, ctx, game::vram::set_part_entry_pointer, {o, effect::kAssetKind, static_cast<uint32_t>(s.entry), 0, 0});
    const uint32_t part = load_u32(rdram, o + 0x24);
    // Either pointer may be 0; the record's setup is then skipped, but the play routine is still
    // set.
    const uint32_t c = part != 0 ? load_u32(rdram, part + 0x30) : 0;
    if (c != 0) {
        const float scale = load_f32(rdram, o + effect::scale);
        store_u32(rdram, c + 0x24, 0x00060300);
        store_u32(rdram, c + 0x30, effect::kDisplay | 0x40000000);
        store_f32(rdram, c + 0x18, scale);
        store_f32(rdram, c + 0x1C, scale);
        store_f32(rdram, c + 0x20, 1.0f);
        // Copies x, y and z in one run, which relies on the three fields lying next to each other
        // from effect::x.
        for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, c + 0x04 + 4 * k, load_u32(rdram, o + effect::x + 4 * k));
        const uint8_t colours[7] = {255, 255, 12, 255, 216, 32, 0};
        for (uint32_t k = 0; k < 7; ++k) store_u8(rdram, c + 0x48 + k, colours[k]);
    }
    store_u16(rdram, o + effect::frame_count, 0);
    call(rdram, ctx, game::vram::object_set_state, o, s.play);
}

void scene200_effect_play(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + effect::frame_count);
    store_u16(rdram, o + effect::frame_count, static_cast<uint16_t>(c + 1));
    // Entries change on even counts only, and c doubles as the byte offset of a 16-bit entry: c =
    // 0 reads entry 0, c = 2 reads entry 1, each shown for two frames. A negative entry ends the
    // effect.
    if ((c & 1) != 0) return;
    const int16_t e = load_s16(rdram, effect::kTableA + c);
    if (e >= 0)
        call_args(rdram, ctx, game::vram::set_part_entry_pointer,
                  {o, effect::kAssetKind, static_cast<uint32_t>(static_cast<int32_t>(e)), 0, 0});
    else
        call(rdram, ctx, game::vram::object_destroy, o);
}

void scene200_loop_effect_play(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + effect::frame_count);
    store_u16(rdram, o + effect::frame_count, static_cast<uint16_t>(c + 1));
    // Loops over eight entries, one a frame: c = 9 gives 1, byte offset 2. The counter's wrap at
    // 65536 is a multiple of 8, so the loop does not jump.
    const int16_t e = load_s16(rdram, effect::kTableB + 2 * (c & 7));
    call_args(rdram, ctx, game::vram::set_part_entry_pointer,
              {o, effect::kAssetKind, static_cast<uint32_t>(static_cast<int32_t>(e)), 0, 0});
}

}  // namespace game::scene_200
