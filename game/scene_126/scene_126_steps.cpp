// Scene 126's steps written by hand: one frame of an effect burst (the
// counter's case table) and the kind-285 actor's fade-out.
#include <bit>

#include "game/scene_126/scene_126.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/scene_126.h"
#include "runtime/fatal_exits.h"

namespace game::scene_126 {

namespace {

namespace sv = ::game::step_services;

// One effect object of a burst: created on the frame the counter reads `at`,
// its x the float of the module's data at `x_word` (or -2.5 when 0), its z.
struct BurstObject {
    int32_t at;
    uint32_t x_word;
    float z;
};
// The cases of the burst's jump table, in the order the objects are made.
constexpr BurstObject kBurst[] = {
    {0, 0x801E5A20, 37.8f}, {0, 0, 31.3f},          {3, 0x801E5A24, 35.4f},  {3, 0x801E5A28, 41.6f},
    {5, 0x801E5A2C, 35.5f}, {8, 0x801E5A30, 31.7f}, {10, 0x801E5A34, 33.1f}, {10, 0x801E5A38, 34.2f},
    {12, 0x801E5A3C, 34.0f}, {20, 0x801E5A40, 37.8f}, {20, 0, 31.3f},         {23, 0x801E5A44, 35.4f},
    {23, 0x801E5A48, 41.6f}, {25, 0x801E5A4C, 35.5f}, {28, 0x801E5A50, 31.7f}, {28, 0x801E5A54, 32.8f},
    {30, 0x801E5A58, 33.1f}, {30, 0x801E5A5C, 34.2f}, {32, 0x801E5A60, 34.0f},
};
static_assert(std::size(kBurst) == 19, "a burst makes 19 objects");
constexpr int32_t kLastCase = 32, kBurstFrames = 34;

constexpr uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

// c = the counter. At 0..32 the table's case (most values make nothing):
// effect_object_spawn(x, 0.0, z, 1.0, 1.0, 1.0, 0.5, 40) for each of its
// objects, answers unread. A negative counter (only a damaged word) would
// index before the jump table: the runtime's switch-error exit, as the port's
// other jump tables. Then the counter, read again, + 1; 2 while below 34, else 3.
void func_801E2CFC_12E1DCC(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t c = load_s32(rdram, kBurstCounter);
    if (c <= kLastCase) {
        if (c < 0) switch_error("func_801E2CFC_12E1DCC", 0x801E2CFC, 0);
        for (const BurstObject& o : kBurst) {
            if (o.at != c) continue;
            ctx->f12.fl = o.x_word != 0 ? load_f32(rdram, o.x_word) : -2.5f;
            ctx->f14.fl = 0.0f;
            call_args(rdram, ctx, sv::effect_object_spawn,
                      {arg0(ctx), arg1(ctx), bits(o.z), bits(1.0f), bits(1.0f), bits(1.0f), bits(0.5f), 40});
        }
    }
    const int32_t next = static_cast<int32_t>(load_u32(rdram, kBurstCounter) + 1u);
    store_u32(rdram, kBurstCounter, static_cast<uint32_t>(next));
    set_v0(ctx, next < kBurstFrames ? 2 : 3);
}

// e = actor_frame_timer_elapsed(4, 1), unsigned. From e = 80 the root's y =
// (e - 80) / 80.0 x -15.0 (the difference unsigned); then the alpha, the low
// byte of trunc(e / 160.0 x -255.0 + 255.0), to cast_k285_set_alpha. Once the
// timer has run 160 frames it is stopped and x = 5120.0 (step 6); else the
// tremble (step 5).
void func_801E43AC_12E347C(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = 0x801E43AC;
    const uint32_t e = call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 1);
    uint32_t at = 0;
    if (e > 79u && steps::reach(rdram, steps::shapes::member_y(1), at))
        store_f32(rdram, at, static_cast<float>(e - 80u) / 80.0f * -15.0f);
    const int32_t alpha = mips::trunc_w(static_cast<float>(e) / 160.0f * -255.0f + 255.0f);
    call(rdram, ctx, sv::cast_k285_set_alpha, static_cast<uint32_t>(alpha) & 0xFFu);
    if (call(rdram, ctx, sv::actor_frame_timer_passed, 4, 1, 160) != 0) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 4, 1);
        if (steps::reach(rdram, steps::shapes::member_x(1), at)) store_f32(rdram, at, 5120.0f);
        set_v0(ctx, 6);
        return;
    }
    call(rdram, ctx, vram::func_801E4284_12E3354);
    set_v0(ctx, 5);
}

}  // namespace game::scene_126
