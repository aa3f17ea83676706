// Sparkles and embers: the sparkles' enable, and the two camera-facing running
// states (the sparkle's endless eight-entry loop with its drifting colour 2, the
// ember's delayed single run).
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

void sparkles_enable(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::effect_random_seed_reset);
    store_u32(rdram, kSparkleEnable, 1);
}

// Entry trunc(counter / period * 8) & 7 of kind 1139, shown and facing the camera, colour 2
// R, G, B + 1 each (wrapping), the counter modulo the period (a period of 0 traps as the
// game's modulo does); ended in the frame the enable word is found 0.
void sparkle_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::sparkle_run_state);
    const uint32_t o = arg0(ctx), part = load_u32(rdram, arg1(ctx));
    const uint32_t r = effect_record(rdram, part, at, "sparkle_run_state");
    const uint16_t c = load_u16(rdram, o + 0xB0), period = load_u16(rdram, o + 0xB2);
    const int32_t index = mips::trunc_w(static_cast<float>(c) / static_cast<float>(period) * 8.0f) & 7;
    show_table_entry(rdram, ctx, o, r, kSparkleEntries, index, 1139, at);
    if (r != 0) {
        store_u8(rdram, part + kVisible, 1);
        face_camera(rdram, ctx, r, at, "sparkle_run_state");
        for (uint32_t i = 0; i < 3; ++i)
            store_u8(rdram, r + rec::colour2 + i, static_cast<uint8_t>(load_u8(rdram, r + rec::colour2 + i) + 1));
    }
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(mips::rem_checked(c + 1, period, at.vram)));
    if (load_u32(rdram, kSparkleEnable) == 0) destroy_effect(rdram, ctx, o);
}

// Hidden until the delay counter passes the start delay; then entry trunc(counter / life
// * 8) & 7 of kind 1140, shown and facing the camera; ended once the counter passes the life.
void ember_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::ember_run_state);
    const uint32_t o = arg0(ctx), part = load_u32(rdram, arg1(ctx));
    const uint16_t c = load_u16(rdram, o + 0xB0), life = load_u16(rdram, o + 0xB2);
    const int32_t index = mips::trunc_w(static_cast<float>(c) / static_cast<float>(life) * 8.0f);
    const uint16_t delay = static_cast<uint16_t>(load_u16(rdram, o + 0xA8) + 1);
    store_u16(rdram, o + 0xA8, delay);
    if (delay <= load_u16(rdram, o + 0xAA)) return;
    const uint32_t r = effect_record(rdram, part, at, "ember_run_state");
    show_table_entry(rdram, ctx, o, r, kEmberEntries, index & 7, 1140, at);
    if (r != 0) {
        store_u8(rdram, part + kVisible, 1);
        face_camera(rdram, ctx, r, at, "ember_run_state");
    }
    const uint16_t next = static_cast<uint16_t>(c + 1);
    store_u16(rdram, o + 0xB0, next);
    if (next > life) destroy_effect(rdram, ctx, o);
}

}  // namespace game::script_library
