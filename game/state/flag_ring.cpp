// The flag ring: once its event flag is set (or at once without a flag), 14
// animated parts, one raised over the spawn point, five on an inner circle and
// eight on an outer one at random angles and sizes; then sound 1511 and the
// launch vent.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/state/placed_spawn.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace placed;
// Builds the whole ring in a single run: it creates the parts from a changed copy of the part
// template, gathers them, finds their compact records, gives them a common look and then sets size
// and position. While a flag is awaited it returns before anything is created, so the wait can be
// repeated. All records are found before the first is written, so a missing one ends the set-up
// without a half-dressed ring.
constexpr uint32_t kRingPriority = 0x80000300, kParts = 14;
constexpr uint32_t kAnimation = 1202, kRingList = 0xC017AC58, kRingMode = 0x60300;
constexpr uint32_t kCentreSize = 0x8018DC68, kCentreSizeY = 0x8018DC6C;
constexpr uint32_t kInnerBase = 0x8018DC70, kSizeDivisor = 0x8018DC78, kOuterBase = 0x8018DC80;
constexpr uint32_t kRingSound = 1511;

// One circle of the ring: its parts, base size, radius and height.
struct Circle {
    // Both first and last belong to the circle, and base is the address of a double in the game's
    // data, not the size itself.
    uint32_t first, last, base;
    double radius, height;
};
// Parts 1 to 5 and 6 to 13, with part 0 in the centre, make up the 14 of kParts. The two must
// change together, or parts stay unplaced or the loop runs past recs.
constexpr Circle kCircles[] = {{1, 5, kInnerBase, 10.0, 8.0}, {6, 13, kOuterBase, 15.0, 3.0}};
}  // namespace

void flag_ring_setup(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "flag_ring_setup";
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, kName, vram::flag_ring_setup);
    if (spawn == 0) return;
    const uint32_t flag = load_u16(rdram, spawn + event_flag);
    if (flag != 0 && call(rdram, ctx, vram::event_flag_test, flag) == 0) return;
    {
        StackFrame frame(ctx, 16);
        const uint32_t tmpl = frame.addr();
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, tmpl + i, load_u32(rdram, kPartTemplate + i));
        // This has to come after the copy, which would overwrite it. Changing the stack copy
        // leaves kPartTemplate as it is for flag_marker_setup, which passes it directly.
        store_u32(rdram, tmpl + 4, kRingPriority);
        for (uint32_t i = 0; i < kParts; ++i) call(rdram, ctx, vram::part_create_b, object, tmpl);
    }
    call(rdram, ctx, vram::object_gather_parts, object);
    // With fewer than 14 gathered parts the set-up is given up.
    uint32_t recs[kParts];
    for (uint32_t i = 0; i < kParts; ++i) {
        recs[i] = compact_of(rdram, load_u32(rdram, parts + 4 * i), kName, vram::flag_ring_setup);
        if (recs[i] == 0) return call(rdram, ctx, vram::object_set_state, object, vram::idle_state_routine), void();
    }
    for (uint32_t i = 0; i < kParts; ++i) {
        call(rdram, ctx, vram::set_part_animation, object, i, kAnimation, 0);
        call_args(rdram, ctx, vram::set_model_animation_ex, {object, kAnimation, 1, std::bit_cast<uint32_t>(1.0f), 1, i});
        store_u32(rdram, recs[i] + kMode, kRingMode);
        store_u32(rdram, recs[i] + kList, kRingList);
        for (const auto& [at, v] : {std::pair{0u, 255u}, {1u, 230u}, {2u, 0u}, {3u, 200u}})
            store_u8(rdram, recs[i] + kColour1 + at, static_cast<uint8_t>(v));
        // Three bytes are set here, against four for the first colour; the fourth keeps the value
        // it had.
        for (const auto& [at, v] : {std::pair{0u, 255u}, {1u, 0u}, {2u, 0u}})
            store_u8(rdram, recs[i] + kColour2 + at, static_cast<uint8_t>(v));
    }
    const double x = tenths(rdram, spawn, 0), y = tenths(rdram, spawn, 1), z = tenths(rdram, spawn, 2);
    store_u32(rdram, recs[0] + kSizes, load_u32(rdram, kCentreSize));
    store_u32(rdram, recs[0] + kSizes + 4, load_u32(rdram, kCentreSizeY));
    store_u32(rdram, recs[0] + kSizes + 8, load_u32(rdram, kCentreSize));
    store_f32(rdram, recs[0] + kX, static_cast<float>(x));
    store_f32(rdram, recs[0] + kY, static_cast<float>(y + 17.0));
    store_f32(rdram, recs[0] + kZ, static_cast<float>(z));
    for (const Circle& c : kCircles)
        for (uint32_t i = c.first; i <= c.last; ++i) {
            const double r = static_cast<double>(static_cast<int32_t>(call(rdram, ctx, vram::random_number, 50)));
            const float size = static_cast<float>(r / load_f64(rdram, kSizeDivisor) + load_f64(rdram, c.base));
            for (uint32_t k : {8u, 4u, 0u}) store_f32(rdram, recs[i] + kSizes + k, size);
            // One angle feeds both the sine and the cosine, which keeps the part on its circle:
            // where the sine is 1 and the cosine 0, an inner part lands at x + 10 and z.
            const auto a = static_cast<uint32_t>(
                static_cast<int32_t>(static_cast<int16_t>(call(rdram, ctx, vram::random_number, 8192))));
            call(rdram, ctx, vram::angle_sin, a);
            // The sine is taken from f0 straight away, because angle_cos returns its result in the
            // same register.
            const float dx = ctx->f0.fl * static_cast<float>(c.radius);
            store_f32(rdram, recs[i] + kX, static_cast<float>(x + static_cast<double>(dx)));
            store_f32(rdram, recs[i] + kY, static_cast<float>(y + c.height));
            call(rdram, ctx, vram::angle_cos, a);
            const float dz = ctx->f0.fl * static_cast<float>(c.radius);
            store_f32(rdram, recs[i] + kZ, static_cast<float>(z + static_cast<double>(dz)));
        }
    // The vent fields are set before the change of state, so they are in place when
    // launch_vent_run takes over the object.
    store_u16(rdram, object + vent_counter, 0);
    store_f32(rdram, object + vent_height, 14.0f);
    call(rdram, ctx, vram::sound_play, kRingSound);
    call(rdram, ctx, vram::object_set_state, object, vram::launch_vent_run);
}

}  // namespace game
