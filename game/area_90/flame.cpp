// Collapse scene A's flame objects: the spawner, the two lines they are put
// on while the clock runs from 220 to 232, their one part and their fade.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kTemplate = 0x802503B4;
// Fields the spawner leaves on the object for later states: three floats, then one signed byte
// that the fade adds on each call.
constexpr uint32_t kX = 0x90, kY = 0x94, kZ = 0x98, kStep = 0xA0;
constexpr uint32_t kSecondLineStep = 0x80252698, kSecondLineX = 0x802526A0;  // doubles
constexpr uint32_t kWidth = 0x802526BC, kHeight = 0x802526C0;
constexpr uint16_t kFlameKind = 1202;

// Passes the floats as raw bits in integer arguments. The step of -1 makes these flames lose one
// level of alpha per fade call.
void spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t parent, float x, float y, float z) {
    call_args(rdram, ctx, vram::file22_flame_spawn,
              {parent, f32_bits(x), f32_bits(y), f32_bits(z), static_cast<uint32_t>(-1)});
}
}  // namespace

void file22_flame_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = arg1(ctx), y = arg2(ctx), z = arg3(ctx);
    // Only the low byte is kept: -1 arrives as 0xFFFFFFFF, is stored as 0xFF and is read back as
    // -1 by file22_flame_fade.
    const auto step = static_cast<uint8_t>(stack_arg(rdram, ctx, 4));
    const uint32_t o = call(rdram, ctx, gv::object_create_child, arg0(ctx), kTemplate);
    // With no child made, nothing is written and the caller gets 0 instead of 1.
    if (o == 0) return set_v0(ctx, 0);
    store_u32(rdram, o + kX, x);
    store_u32(rdram, o + kY, y);
    store_u32(rdram, o + kZ, z);
    store_u8(rdram, o + kStep, step);
    set_v0(ctx, 1);
}

// Each line makes its own random draw, so one call adds none, one or two flames. Over the window r
// runs from 0 to 12: the first line's z goes from 48 down to -48, the second's from -132 up to
// -48.
void file22_collapse_a_flames(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto k = static_cast<uint16_t>(arg1(ctx));
    if (k < 220 || k > 232) return;
    const int32_t r = k - 220;
    if (call(rdram, ctx, gv::random_number, 500) > 200)
        spawn(rdram, ctx, o, 181.0f, -760.0f, static_cast<float>(48 - 8 * r));
    if (call(rdram, ctx, gv::random_number, 500) > 200) {
        // Worked out in double precision and narrowed once at the end.
        const float x = static_cast<float>(load_f64(rdram, kSecondLineStep) * r + load_f64(rdram, kSecondLineX));
        spawn(rdram, ctx, o, x, -760.0f, static_cast<float>(7 * r - 132));
    }
}

void file22_flame_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::template_parts(rdram, ctx, o, 0x80000003);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, kFlameKind, 0);
    call_args(rdram, ctx, gv::set_model_animation_ex, {o, kFlameKind, 1, f32_bits(1.0f), 1, f32_bits(0.0f)});
    // Without the part its look and position are skipped, but the object still moves on to the
    // fade state.
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file22_flame_setup", vram::file22_flame_setup)) {
        store_u32(rdram, c + 0x24, 0x60300);
        store_u32(rdram, c + 0x30, 0xC02503C8);
        // The fourth byte, 200, lands at +0x4B, the alpha that the fade counts. With a step of -1
        // it reaches 0 after 200 calls, and the 201st destroys the flame.
        const uint8_t first[4] = {255, 230, 0, 200}, second[3] = {255, 0, 0};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x48 + i, first[i]);
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + 0x4C + i, second[i]);
        store_f32(rdram, c + 0x18, load_f32(rdram, kWidth));
        store_f32(rdram, c + 0x20, load_f32(rdram, kWidth));
        store_f32(rdram, c + 0x1C, load_f32(rdram, kHeight));
        store_u32(rdram, c + 0x04, load_u32(rdram, o + kX));
        // x and z are copied as raw words; y has to be loaded as a float because it is raised,
        // -760.0 becoming -743.0.
        store_f32(rdram, c + 0x08, load_f32(rdram, o + kY) + 17.0f);
        store_u32(rdram, c + 0x0C, load_u32(rdram, o + kZ));
    }
    store_u16(rdram, o + 0x3C, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file22_flame_fade);
}

void file22_flame_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int8_t s = load_s8(rdram, o + kStep);
    // A step of 0 keeps the flame as it is, with no end from this routine.
    if (s == 0) return;
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file22_flame_fade", vram::file22_flame_fade);
    if (c == 0) return;
    // The sum is kept in a signed int so that going below 0 or above 255 is seen before it is cut
    // to a byte: 250 + 10 is stored as 255, not 4.
    const int32_t a = load_u8(rdram, c + 0x4B) + s;
    if (a < 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    store_u8(rdram, c + 0x4B, static_cast<uint8_t>(a > 255 ? 255 : a));
}

}  // namespace game::area_90
