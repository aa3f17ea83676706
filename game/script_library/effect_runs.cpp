// The effect objects' running states: texture runs over a counter, the sinking
// and flying motions, the capture overlay's fade and end, and the tracked sets.
#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/support/mips_math.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace fx {
void show_table_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t r, uint32_t table, int32_t index,
                      uint32_t kind, Site at) {
    const uint32_t word = table + 4u * static_cast<uint32_t>(index);
    if (r == 0 || !present_or_skip(word, kFormName, at.vram, "the texture table's entry", 4)) return;
    show_entry(rdram, ctx, object, r, kind, load_u32(rdram, word));
}
}  // namespace fx

namespace {
float run_ratio(uint32_t counter, uint32_t frames) { return static_cast<float>(counter) / static_cast<float>(frames); }
}  // namespace

namespace fx {

void counted_sprite_run(uint8_t* rdram, vuderu_context* ctx, Site at, const CountedSprite& p) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, kFormName);
    const uint16_t c = load_u16(rdram, o + 0x9C), n = load_u16(rdram, o + 0xA0);
    if (p.table != 0)
        show_table_entry(rdram, ctx, o, r, p.table, mips::trunc_w(run_ratio(c, n) * load_f32(rdram, p.scale)), p.kind, at);
    const uint16_t next = static_cast<uint16_t>(c + 1);
    store_u16(rdram, o + 0x9C, next);
    if (next > n) destroy_effect(rdram, ctx, o);
}

void tracked_run(uint8_t* rdram, vuderu_context* ctx, Site at, const TrackedRun& p) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, p.flags + 4 * load_u8(rdram, o + 0xB0)) == 0) {
        destroy_effect(rdram, ctx, o);
        return;
    }
    if (p.table == 0) return;
    const uint8_t step = load_u8(rdram, o + 0xB3);
    show_table_entry(rdram, ctx, o, gathered_record(rdram, arg1(ctx), at, kFormName), p.table, step % 40, 733, at);
    store_u8(rdram, o + 0xB3, static_cast<uint8_t>(step + 1));
}

}  // namespace fx

// A 20-entry run of kind 733 over the frames, ended once the counter reaches them.
void effect_model_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::effect_model_run_state);
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "effect_model_run_state");
    const uint16_t c = load_u16(rdram, o + 0xB0), n = load_u16(rdram, o + 0xA8);
    show_table_entry(rdram, ctx, o, r, kEffectModelEntries, mips::trunc_w(run_ratio(c, n) * 20.0f) % 20, 733, at);
    const uint16_t next = static_cast<uint16_t>(c + 1);
    store_u16(rdram, o + 0xB0, next);
    if (next >= n) destroy_effect(rdram, ctx, o);
}

// y = y0 - counter * y0 / frames; ended once the counter passes the frames.
void sinking_model_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), file_site(vram::sinking_model_run_state), "sinking_model_run_state");
    const float y0 = load_f32(rdram, o + 0x94);
    const uint16_t c = load_u16(rdram, o + 0xA8), n = load_u16(rdram, o + 0xAC);
    if (r != 0) store_f32(rdram, r + rec::y, y0 - static_cast<float>(c) * y0 / static_cast<float>(n));
    const uint16_t next = static_cast<uint16_t>(c + 1);
    store_u16(rdram, o + 0xA8, next);
    if (next > n) destroy_effect(rdram, ctx, o);
}

// The style's three entries in a four-frame cycle (entry 0 twice); each cycle counts a
// loop, and the object ends when the loops reach its count.
void effect_model_mapped_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::effect_model_mapped_run_state);
    const uint32_t o = arg0(ctx);
    const uint8_t style = load_u8(rdram, o + 0xA8);
    const uint16_t c = load_u16(rdram, o + 0xB0);
    if (style < 3)
        show_table_entry(rdram, ctx, o, gathered_record(rdram, arg1(ctx), at, "effect_model_mapped_run_state"),
                         kMappedEntries[style], c % 3, kMappedKinds[style], at);
    const uint16_t next = static_cast<uint16_t>((c + 1) & 3);
    store_u16(rdram, o + 0xB0, next);
    if (next != 0) return;
    const uint8_t loops = static_cast<uint8_t>(load_u8(rdram, o + 0xA9) + 1);
    store_u8(rdram, o + 0xA9, loops);
    if (loops >= load_u8(rdram, o + 0xAA)) destroy_effect(rdram, ctx, o);
}

// Alpha = trunc(2 level), the level lowered; at 1.5 or less the overlay is hidden, the
// kernel halfwords cleared and the release state installed.
void screen_capture_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), part = load_u32(rdram, arg1(ctx));
    const uint32_t r = effect_record(rdram, part, file_site(vram::screen_capture_fade_state), "screen_capture_fade_state");
    float level = load_f32(rdram, kCaptureLevel);
    if (r != 0) store_u8(rdram, r + rec::alpha1, static_cast<uint8_t>(mips::trunc_w(2.0f * level)));
    level -= load_f32(rdram, kCaptureStep);
    store_f32(rdram, kCaptureLevel, level);
    if (!(level <= 1.5f)) return;
    if (r != 0) store_u8(rdram, part + kVisible, 0);
    store_u16(rdram, kKernelHalfB, 0);
    store_u16(rdram, kKernelHalfA, 0);
    store_u16(rdram, o + 0x90, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::screen_capture_release_state);
}

void screen_capture_end_state(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kCaptureRunning, 0);
    destroy_effect(rdram, ctx, arg0(ctx));
}

// On its arc at frame t of n: x and z from start to end, y = base + v t - g t t 0.5;
// facing the camera; the frame counted.
void debris_piece_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::debris_piece_run_state);
    const uint32_t o = arg0(ctx);
    const uint16_t t = load_u16(rdram, o + 0xB0);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "debris_piece_run_state");
    if (r != 0) {
        const float ft = static_cast<float>(t), fn = static_cast<float>(load_u16(rdram, o + 0xB2));
        auto f = [&](uint32_t off) { return load_f32(rdram, o + off); };
        store_f32(rdram, r + rec::x, f(0x90) + (f(0x98) - f(0x90)) * ft / fn);
        store_f32(rdram, r + rec::z, f(0x94) + (f(0x9C) - f(0x94)) * ft / fn);
        store_f32(rdram, r + rec::y, f(0xA0) + f(0xA4) * ft - f(0xA8) * ft * ft * 0.5f);
        face_camera(rdram, ctx, r, at, "debris_piece_run_state");
    }
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(t + 1));
}

}  // namespace game::script_library
