// The barrier (event flag 366): four parts and a collision shape until the
// player has walked up to it and it has faded away.
#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_70.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Keeps a barrier standing until event flag 366 is set, which also makes later setups go straight
// to idle. Setup builds four parts in two pairs and gives the object a collision shape. Once the
// player is near, control is taken and the view fixed, and after the walk the pairs fade at
// different rates. The last state brings the camera back, drops the shape, returns control and
// sets the flag.
constexpr uint32_t kShape = 0x74, kShapeAt = 0x78, kShapeAngles = 0x84;
constexpr uint32_t kTriggerX = 0x80246A38, kTriggerZ = 0x80246A3C, kFraction = 0x80246A60;
constexpr View kApproach{0x802468E0,
                         465,
                         {{0.0f, 0x80246A40}, {0.0f, 0x80246A44}, {0.0f, 0x80246A48}},
                         {{0.0f, 0x80246A4C}, {0.0f, 0x80246A50}, {0.0f, 0x80246A54}}};
// One row for each part, matched by index to the gathered parts. The fade treats rows 0-1 and 2-3
// as pairs, so the order matters. The fourth colour byte is the alpha, written to 0x4B of the
// compact state.
struct BarrierPart {
    uint32_t priority;
    uint16_t kind, entry;
    uint32_t display_list;
    uint8_t colour[4];
};
constexpr BarrierPart kParts[4] = {{0x80000300, 644, 1, 0xC017B608, {0, 255, 255, 255}},
                                   {0x80000300, 644, 2, 0xC017B608, {255, 255, 255, 255}},
                                   {0x80000600, 655, 4, 0xC017B6C0, {0, 255, 166, 255}},
                                   {0x80000600, 655, 5, 0xC017B6C0, {255, 255, 255, 255}}};

// Part `lead`'s alpha lowered by `step`; below `step` both parts of the pair
// hidden, else the alpha copied to the second. A hidden pair is left alone.
void fade_pair(uint8_t* rdram, uint32_t o, uint32_t lead, uint8_t step) {
    const uint32_t a = am::module_part(rdram, o, am::kGatheredParts, lead, "file20_barrier_fade", vram::file20_barrier_fade);
    const uint32_t b = am::module_part(rdram, o, am::kGatheredParts, lead + 1, "file20_barrier_fade", vram::file20_barrier_fade);
    // The byte at 0x22 is cleared when a pair is hidden. Stopping here keeps the leftover alpha,
    // already below the step, from wrapping round to a high value.
    if (a == 0 || b == 0 || load_u8(rdram, a + 0x22) == 0) return;
    const uint32_t ca = am::module_compact(rdram, o, am::kGatheredParts, lead, "file20_barrier_fade", vram::file20_barrier_fade);
    const uint32_t cb = am::module_compact(rdram, o, am::kGatheredParts, lead + 1, "file20_barrier_fade", vram::file20_barrier_fade);
    if (ca == 0 || cb == 0) return;
    const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, ca + 0x4B) - step);
    store_u8(rdram, ca + 0x4B, alpha);
    // From 255, a step of 4 reaches 3 on the 63rd call and a step of 8 reaches 7 on the 31st; the
    // pair is hidden there, before another subtraction could go below 0. The second part keeps its
    // last copied alpha.
    if (alpha < step) {
        store_u8(rdram, a + 0x22, 0);
        store_u8(rdram, b + 0x22, 0);
    } else {
        store_u8(rdram, cb + 0x4B, alpha);
    }
}
}  // namespace

void file20_barrier_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, kRespawnByKind) == 0) return;
    // Resources are requested before this test, so even a barrier already gone waits for them; it
    // then idles without parts or shape.
    if (call(rdram, ctx, gv::event_flag_test, 366) != 0)
        return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80241214));
    for (const BarrierPart& p : kParts) am::template_parts(rdram, ctx, o, p.priority);
    // All parts must exist before this call, since the loop below addresses them as gathered parts
    // 0 to 3.
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 4; ++i) {
        const BarrierPart& p = kParts[i];
        call(rdram, ctx, gv::set_part_animation, o, i, p.kind, p.entry);
        const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, "file20_barrier_setup", vram::file20_barrier_setup);
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x100);
        store_u32(rdram, c + 0x30, p.display_list);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, 0.0f);
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, p.colour[k]);
    }
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x800);
    // The shape is entry 3 of kind 644, placed at the origin with zero angles like the parts. The
    // pointer stays in the object through the fade and is zeroed only by the camera return.
    store_u32(rdram, o + kShape, call(rdram, ctx, gv::kind_entry_pointer, 644, 3));
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, o + kShapeAt + 4 * k, 0.0f);
    for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, o + kShapeAngles + 2 * k, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_barrier_wait_player);
}

void file20_barrier_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!area_modules::player_near(rdram, ctx, load_f32(rdram, kTriggerX), load_f32(rdram, kTriggerZ), 5.0f)) return;
    take_control(rdram, ctx);
    fixed_view(rdram, ctx, o, kApproach);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_barrier_walk);
}

void file20_barrier_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    fade_pair(rdram, o, 0, 4);
    fade_pair(rdram, o, 2, 8);
    // The slower pair needs 63 passes to vanish, which fits inside this count.
    if (count(rdram, o) > 74) call(rdram, ctx, gv::object_set_state, o, vram::file20_barrier_camera_return);
}

void file20_barrier_camera_return(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Nonzero means the camera is still on its way, so everything below runs once, after it has
    // arrived.
    if (area_modules::camera_behind_player(rdram, ctx, o, 40.0, kFraction, "file20_barrier_camera_return",
                                      vram::file20_barrier_camera_return) != 0)
        return;
    area_modules::camera_hand_back(rdram, ctx, o, 0x80246914, 569);
    store_u32(rdram, o + kShape, 0);
    give_control_back(rdram, ctx);
    call(rdram, ctx, gv::event_flag_set, 366);
    call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80241214);
}

}  // namespace game::area_70
