// Code file 21's humming light and signal lamp. The light's second-colour
// green runs down every frame and its texture entry changes on flag 417; a
// variant light steers the looping sound 419 (volume from how far the player
// is below -520.0 and the camera's distance and bearing, pan from the camera's
// direction). The lamp turns red-orange while flag 417 is set.
#include "game/records/kernel_records.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint16_t kHumSound = 419, kHumStart = 1723, kHumKind = 1281, kHumLookKind = 1280;
// Bit 30 is set on top of each list address, so 0x80250FA0 is stored as 0xC0250FA0 in the part
// state's word +0x30.
constexpr uint32_t kHumList = 0x80250FA0 | 0x40000000, kLampList = 0x80251040 | 0x40000000;

// Non-zero marks the variant light, which has its own animation and entries, a faster green and
// the sound to steer. The placement pointer is followed unchecked, so the object must already have
// its record.
uint8_t variant(uint8_t* rdram, uint32_t o) { return load_u8(rdram, load_u32(rdram, o + am::obj::placement) + 0x10); }
void hum_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t kind, uint32_t entry) {
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, kind, entry, 0, 0});
}
// The two floats travel in f12 and f14 and the angle comes back as an integer. The callers mask it
// with 0x1FFF, so angles repeat every 8192 units.
uint32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float x, float z) {
    ctx->f12.fl = x;
    ctx->f14.fl = z;
    return call(rdram, ctx, gv::angle_atan2);
}
// Drops the fraction toward zero, keeps the low 16 bits and sign-extends them: -63.5 becomes -63,
// passed as 0xFFFFFFC1. A value outside the 16-bit range wraps, 40000.0 to -25536.
uint32_t voice(float v) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(mips::trunc_w(v))));
}
// Sound 419's volume offset and pan from the light at `c`.
void steer(uint8_t* rdram, vuderu_context* ctx, uint32_t c) {
    static constexpr const char* kName = "file21_hum_update";
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t eye = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    const uint32_t player = am::player_root_state(rdram, kName, vram::file21_hum_update);
    // 0x48 is the end of the last eye field read below, the float at +0x44. If either record is
    // missing, this call queues neither volume nor pan.
    if (!present_or_skip(eye, kName, vram::file21_hum_update, "the camera view's state record", 0x48) || player == 0) return;
    const float ex = load_f32(rdram, eye + 0x30), ez = load_f32(rdram, eye + 0x38);
    const float lx = load_f32(rdram, eye + 0x3C), lz = load_f32(rdram, eye + 0x44);
    const float px = load_f32(rdram, c + am::compact::x), pz = load_f32(rdram, c + am::compact::z);
    const uint32_t a = atan2_of(rdram, ctx, ex - px, ez - pz);
    // At or above -520.0 the height factor is 0, which makes the queued volume offset 0 wherever
    // the camera is.
    const float w = load_f32(rdram, player + am::compact::y) + 520.0f;
    const float h = w < 0.0f ? -w : 0.0f;
    const float dx = px - ex, dz = pz - ez;
    const float d = am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dz * dz);
    const float s = am::float_result(rdram, ctx, gv::angle_sin, (a + 6144) & 0x1FFF);
    // With the player at y -580.0, h is 60; a camera distance of 50 and a sine of 1 then give 60 *
    // (50 / 50 * -64) / 60 = -64, and a sine of 0.5 gives -32.
    call(rdram, ctx, gv::sound_queue_voice, kHumSound, 1, voice(h * (d * s / 50.0f * -64.0f) / 60.0f));
    // Modulo 8192, -6144 and +2048 are the same turn, so the branches differ only in the reversed
    // difference. That is half a turn, which flips the sign of the cosine and swaps the pan's
    // sides once the player's z passes 620.0.
    const uint32_t b = load_f32(rdram, player + am::compact::z) > 620.0f ? atan2_of(rdram, ctx, lx - ex, lz - ez) - 6144
                                                                           : atan2_of(rdram, ctx, ex - lx, ez - lz) + 2048;
    const float k = am::float_result(rdram, ctx, gv::angle_cos, b & 0x1FFF);
    // The cosine spans -1 to 1, so the pan value stays within -127 to 127.
    call(rdram, ctx, gv::sound_queue_voice, kHumSound, 2, voice(k * 127.0f));
}
}  // namespace

void file21_hum_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_hum_setup";
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    // Until the player's byte +0x63 is non-zero this leaves before building anything and without
    // changing the state, so a later call starts from the top and no part is made twice.
    if (player == 0 || load_u8(rdram, player + 0x63) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, o);
    am::template_part_b(rdram, ctx, o, 0x80000600);
    // The part must exist before this call, and the lookups below that index the gathered parts
    // must come after it.
    call(rdram, ctx, gv::object_gather_parts, o);
    const bool v = variant(rdram, o) != 0;
    call(rdram, ctx, gv::set_part_animation, o, 0, kHumKind, v ? 7 : 6);
    if (v)
        hum_entry(rdram, ctx, o, kHumKind, 4);
    else
        hum_entry(rdram, ctx, o, kHumLookKind, 3);
    if (const uint32_t c = am::scenery_compact(rdram, o, kName, vram::file21_hum_setup)) {
        store_u32(rdram, c + 0x30, kHumList);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x4100);
        store_u8(rdram, c + 0x4B, 220);
        // One word store sets the bytes +0x4C to +0x4F to 0, 0, 255, 255, so the green at +0x4D
        // starts from 0.
        store_u32(rdram, c + 0x4C, 0x0000FFFF);
    }
    // The plain light starts no sound, which matches the update: it calls steer only for the
    // variant.
    if (v) call(rdram, ctx, gv::sound_play_twin, kHumStart);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 0, kName, vram::file21_hum_setup))
        call(rdram, ctx, gv::part_set_priority, p, 0x80000400);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_hum_update);
}

void file21_hum_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_hum_update", vram::file21_hum_update);
    const bool v = variant(rdram, o) != 0;
    if (v && c != 0) steer(rdram, ctx, c);
    const bool f = call(rdram, ctx, gv::event_flag_test, 417) != 0;
    // Set again on every call while the flag holds. Nothing in this state puts the setup's entry
    // back if the flag is cleared later.
    if (f) hum_entry(rdram, ctx, o, kHumLookKind, v ? 2 : 4);
    // The byte wraps below 0: the plain light goes 0, 254, 252 and is back at 0 after 128 calls,
    // while the variant goes 0, 250, 244 and wraps about every 43.
    if (c != 0) store_u8(rdram, c + 0x4D, static_cast<uint8_t>(load_u8(rdram, c + 0x4D) - (v ? 6 : 2)));
}

void file21_lamp_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_lamp_setup";
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, kHumKind, 8);
    // The 0.5 is passed as its raw float bits because this call takes its arguments as integer
    // words.
    call_args(rdram, ctx, gv::set_model_animation_ex, {o, kHumKind, 9, f32_bits(0.5f), 1, 0});
    const uint32_t c = am::scenery_compact(rdram, o, kName, vram::file21_lamp_setup);
    if (c != 0) store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x300);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 0, kName, vram::file21_lamp_setup))
        call(rdram, ctx, gv::part_set_priority, p, 0x800003FF);
    if (c != 0) {
        store_u32(rdram, c + 0x30, kLampList);
        // Fills the bytes +0x48 to +0x4B with 255, 255, 255 and 120. The three stores below give
        // the unlit second colour 50, 255, 255, which the wait replaces once the flag is set.
        store_u32(rdram, c + 0x48, 0xFFFFFF78);
        store_u8(rdram, c + 0x4C, 50);
        store_u8(rdram, c + 0x4D, 255);
        store_u8(rdram, c + 0x4E, 255);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::file21_lamp_wait);
}

// Stays in this state after the flag comes on, writing the same three bytes on each call. A
// cleared flag does not bring the first colour back.
void file21_lamp_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 417) == 0) return;
    if (const uint32_t c = am::scenery_compact(rdram, o, "file21_lamp_wait", vram::file21_lamp_wait)) {
        store_u8(rdram, c + 0x4C, 255);
        store_u8(rdram, c + 0x4D, 19);
        store_u8(rdram, c + 0x4E, 0);
    }
}

}  // namespace game::area_80
