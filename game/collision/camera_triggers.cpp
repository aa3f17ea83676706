// Camera trigger zones: upright cylinders grouped by the digit pair of the
// area's marked collision object; the watch state moves the camera to the
// set-up of the first cylinder the player stands in (never the same trigger
// twice in a row), through the trigger object's move state.
#include "common/log.h"
#include "game/collision/camera_probes.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kTriggerTable = 0x80164DAC;   // words to second-level lists, ending with 0
constexpr uint32_t kCurrentTrigger = 0x801BBBC4;  // word: the record last taken
constexpr uint32_t kCircleMisses = 0x80164DE0, kCylinderMisses = 0x80164DE4;  // s32
constexpr const char* kWatchName = GAME_REPORT_NAME(camera_trigger_watch);

bool word_in_rdram(uint32_t a) { return a - 0x80000000u <= 0x800000u - 4; }

// Whether the player tests can run: the class-0 parent's first part and the
// support switch (a parent word of 0 counts as a test that cannot run).
// Otherwise the miss counter counts up.
bool player_test_runs(uint8_t* rdram, uint32_t misses) {
    const uint32_t parent = load_u32(rdram, gs::at(gs::parent_class0));
    if (parent != 0 && load_u32(rdram, parent + 0x24) != 0 && load_u8(rdram, gs::at(gs::support_switch)) != 0) {
        store_u32(rdram, misses, 0);
        return true;
    }
    store_u32(rdram, misses, load_u32(rdram, misses) + 1);
    return false;
}

// The horizontal distance from the player to (x, z), and the player's height.
float player_distance(uint8_t* rdram, vuderu_context* ctx, float x, float z, float& py) {
    const Vec p = load_vec(rdram, load_u32(rdram, load_u32(rdram, gs::at(gs::player_root_part)) + 0x2C) + 4);
    py = p[1];
    const float dx = p[0] - x, dz = p[2] - z;
    return sqrt_of(rdram, ctx, dx * dx + dz * dz);
}

// Entry `count` - 1 of a list whose entries up to it are all non-zero, or 0.
uint32_t list_entry(uint8_t* rdram, uint32_t list, int32_t count) {
    uint32_t e = 0;
    for (int32_t i = 0; i < count; ++i)
        if ((e = load_u32(rdram, list + 4 * static_cast<uint32_t>(i))) == 0) return 0;
    return e;
}
}  // namespace

// f12 x, f14 z, a2 radius: v0 1 when the player stands inside the circle.
void player_in_circle_test(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl, radius = from_bits(arg2(ctx));
    if (!player_test_runs(rdram, kCircleMisses)) return set_v0(ctx, 0);
    float py;
    set_v0(ctx, radius > player_distance(rdram, ctx, x, z, py) ? 1 : 0);
}

// f12 x, f14 y, a2 z, a3 radius, arg5 half-height: v0 1 when the player stands inside the cylinder.
void player_in_cylinder_test(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = from_bits(arg2(ctx)), radius = from_bits(arg3(ctx));
    const float half = from_bits(stack_arg(rdram, ctx, 4));
    if (!player_test_runs(rdram, kCylinderMisses)) return set_v0(ctx, 0);
    float py;
    const float d = player_distance(rdram, ctx, x, z, py);
    const float dy = y - py;
    set_v0(ctx, radius > d && half > (dy < 0.0f ? -dy : dy) ? 1 : 0);
}

// a0 the camera trigger object, once a frame.
void camera_trigger_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const int32_t n = static_cast<int8_t>((call(rdram, ctx, vram::marked_object_digit_pair) >> 8) & 0xFF);
    const int32_t m = static_cast<int8_t>(call(rdram, ctx, vram::marked_object_digit_pair) & 0xFF);
    const uint32_t second = list_entry(rdram, kTriggerTable, n);
    if (second == 0) return;
    const uint32_t list = list_entry(rdram, second, m);
    if (list == 0 || load_u32(rdram, list) == 0) return;
    if (load_u16(rdram, gs::at(gs::field_mode)) != 0) return;
    uint32_t fired = 0;
    for (uint32_t at = list;; at += 4) {
        if (!word_in_rdram(at)) {
            static cvlog::Limiter limiter(4);
            if (limiter.allow()) cvlog::log(cvlog::Game, "%s: the trigger list runs past RDRAM's end; it stops there", kWatchName);
            return;
        }
        const uint32_t r = load_u32(rdram, at);
        if (r == 0) break;
        ctx->f12.fl = load_f32(rdram, r);
        ctx->f14.fl = load_f32(rdram, r + 4);
        const uint32_t inside = call_args(rdram, ctx, vram::player_in_cylinder_test,
                                          {arg0(ctx), arg1(ctx), load_u32(rdram, r + 8), load_u32(rdram, r + 0xC),
                                           load_u32(rdram, r + 0x10)});
        const uint8_t kind = load_u8(rdram, r + 0x18);
        if (inside != 0 && (kind == 1 || (kind == 2 && load_u8(rdram, r + 0x19) == 0))) {
            fired = r;
            break;
        }
    }
    if (fired == 0) return;
    const uint8_t setup = load_u8(rdram, load_u32(rdram, fired + 0x14));
    const uint32_t code = gs::at(gs::camera_code);
    if (load_u8(rdram, code) == static_cast<uint8_t>(n) && load_u8(rdram, code + 1) == static_cast<uint8_t>(m) &&
        load_u8(rdram, code + 2) == setup)
        return;
    store_u32(rdram, kCurrentTrigger, fired);
    store_u8(rdram, code, static_cast<uint8_t>(n));
    store_u8(rdram, code + 1, static_cast<uint8_t>(m));
    store_u8(rdram, code + 2, setup);
    call(rdram, ctx, vram::object_set_state, object, vram::camera_zone_move);
}

}  // namespace game
