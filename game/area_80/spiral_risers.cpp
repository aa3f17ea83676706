// Code file 21's spiral risers: three small parts hidden until flag 421, then
// rising at three rates while they swing on a spiral whose angle is the first
// part's height; hidden and the object gone once the first reaches -400.0.
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Three doubles, one for each part, followed directly by the radius double at 0x802570F0.
constexpr uint32_t kRiserDivisors = 0x802570D8, kRiserRadius = 0x802570F0;
constexpr uint32_t kRiserList = 0x80250F40 | 0x40000000;
constexpr uint32_t kRiserVisible = 0x22;
constexpr double kRiserEnd = -400.0;
// Row 0 is not applied, because the first part is the reference; it keeps the row number equal to
// the part number.
constexpr float kRiserOffsets[3][3] = {{0.0f, 0.0f, 0.0f}, {3.0f, -3.0f, 3.0f}, {-3.0f, -6.0f, -3.0f}};
// Divisors of the placement's rate byte, so a larger number means a slower part: a rate of 30
// moves the parts by 3.0, 2.0 and 1.5 a call.
constexpr double kRiserRates[3] = {10.0, 15.0, 20.0};

void risers_visible(uint8_t* rdram, uint32_t o, uint8_t on, const char* name, uint32_t at) {
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, name, at)) store_u8(rdram, p + kRiserVisible, on);
}
uint32_t riser(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, at);
}
}  // namespace

void file21_spiral_rise_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_spiral_rise_setup";
    constexpr uint32_t at = vram::file21_spiral_rise_setup;
    call(rdram, ctx, gv::object_set_freezable, o);
    // Nothing is created before the files are ready, so repeated calls while waiting do not pile
    // up parts.
    if (!am::scenery_files_ready(rdram, ctx, o)) return;
    for (int i = 0; i < 3; ++i) call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    // Only part 0 takes its position from the spawn record. The others are placed relative to it
    // further down, so this must come first.
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    // The byte at +0x11 counts in steps of 1/200: 100 gives 0.5, and the largest size is 255 / 200
    // = 1.275. The middle of the three size fields is divided again by the part's own divisor.
    const double size = load_u8(rdram, load_u32(rdram, o + am::obj::placement) + 0x11) / 200.0;
    for (uint32_t i = 0; i < 3; ++i) {
        if (const uint32_t c = riser(rdram, o, i, kName, at)) {
            store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x60300);
            store_u32(rdram, c + 0x30, kRiserList);
            // Sets the bytes +0x48 to +0x4B to 255, 255, 255 and 85.
            store_u32(rdram, c + 0x48, 0xFFFFFF55);
            for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + 0x4C + k, 255);
        }
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, kName, at))
            call(rdram, ctx, gv::part_set_priority, p, 0x80000500);
        call(rdram, ctx, gv::set_part_animation, o, i, 3, 4);
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, 1282, 6, i, 0});
        if (const uint32_t c = riser(rdram, o, i, kName, at)) {
            store_f32(rdram, c + 0x18, static_cast<float>(size));
            store_f32(rdram, c + 0x1C, static_cast<float>(size / load_f64(rdram, kRiserDivisors + 8 * i)));
            store_f32(rdram, c + 0x20, static_cast<float>(size));
        }
    }
    // Copies x, y and z as three consecutive floats and adds the offsets. With part 0 at (10,
    // -600, 20), part 1 starts at (13, -603, 23) and part 2 at (7, -606, 17).
    if (const uint32_t c0 = riser(rdram, o, 0, kName, at))
        for (uint32_t i = 1; i < 3; ++i)
            if (const uint32_t c = riser(rdram, o, i, kName, at))
                for (uint32_t k = 0; k < 3; ++k)
                    store_f32(rdram, c + am::compact::x + 4 * k, load_f32(rdram, c0 + am::compact::x + 4 * k) + kRiserOffsets[i][k]);
    risers_visible(rdram, o, 0, kName, at);
    // If the flag is already set when the object is built, the rise is skipped and the still
    // hidden parts go straight to removal.
    const bool set = call(rdram, ctx, gv::event_flag_test, 421) != 0;
    call(rdram, ctx, gv::object_set_state, o, set ? vram::file21_object_remove : vram::file21_spiral_rise_wait);
}

void file21_spiral_rise_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 421) == 0) return;
    // The parts are shown before the state changes, so they are visible from the first step of the
    // rise.
    risers_visible(rdram, o, 1, "file21_spiral_rise_wait", vram::file21_spiral_rise_wait);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_spiral_rise_move);
}

void file21_spiral_rise_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_spiral_rise_move";
    constexpr uint32_t at = vram::file21_spiral_rise_move;
    const uint32_t c0 = riser(rdram, o, 0, kName, at);
    // Part 0 supplies both the angle and the end test, so without it the other parts do not move
    // either.
    if (c0 == 0) return;
    const double rate = load_u8(rdram, load_u32(rdram, o + am::obj::placement) + 0x10);
    const double radius = load_f64(rdram, kRiserRadius);
    // The order matters: part 0 is raised first, and all three parts then take their angle from
    // its new height.
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t c = riser(rdram, o, i, kName, at);
        if (c == 0) continue;
        store_f32(rdram, c + am::compact::y,
                  static_cast<float>(static_cast<double>(load_f32(rdram, c + am::compact::y)) + rate / kRiserRates[i]));
        // The height itself is the angle, cut to a signed 16-bit integer: -600.7 becomes -600,
        // passed as 0xFFFFFDA8.
        const auto a = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(mips::trunc_w(load_f32(rdram, c0 + am::compact::y)))));
        const float s = am::float_result(rdram, ctx, gv::angle_sin, a);
        // The swing is added to the current x, and below to z, so the radius is the length of each
        // sideways step and not a distance from a fixed centre. The parts share one angle, so they
        // keep the sideways spacing given at setup, apart from rounding.
        store_f32(rdram, c + am::compact::x, static_cast<float>(s * radius + load_f32(rdram, c + am::compact::x)));
        const float k = am::float_result(rdram, ctx, gv::angle_cos, a);
        store_f32(rdram, c + am::compact::z, static_cast<float>(k * radius + load_f32(rdram, c + am::compact::z)));
    }
    // Only part 0, the fastest, is tested. From -600.0 at 3.0 a call it reaches -402.0 after 66
    // calls and -399.0 on the 67th, which ends the rise while the others are still lower. A rate
    // byte of 0 would never get there.
    if (!(static_cast<double>(load_f32(rdram, c0 + am::compact::y)) >= kRiserEnd)) return;
    risers_visible(rdram, o, 0, kName, at);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_object_remove);
}

// Shared ending for the finished rise and for a setup that finds the flag already set.
void file21_object_remove(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, gv::object_destroy, arg0(ctx)); }

}  // namespace game::area_80
