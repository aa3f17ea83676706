// Keyframed paths: a part moved and turned, a part turned, or a view part's
// camera moved along float keys held in a resident resource. Each call samples
// the path at the part's path time into its state record, then advances the
// time by one step; v0 1 once the path has ended. The three routines are one
// form read from a row per path kind.
#include "common/log.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {

struct PathKind {
    const char* name;
    uint32_t key_size;
    uint32_t time_at, data_at;         // fields of the state record
    bool rotation;                     // a rotation path's own key position and its resource id 0
    bool camera;                       // the span is not tested for 0
    uint32_t angle_divisors[3];        // doubles, interpolated; 0 for a path without angles
    uint32_t still_divisor;            // double, not interpolated
    struct Out {
        uint32_t key, state;           // a float of the key and where its value goes
        bool angle;
    };
    Out outs[7];
    uint32_t out_count;
};

constexpr PathKind kPartPath = {GAME_REPORT_NAME(part_path_step), 24, 0x50, 0x54, false, false,
                                {0x8004C7C0, 0x8004C7C8, 0x8004C7D0}, 0x8004C7D8,
                                {{0, 0x10, true}, {4, 0x12, true}, {8, 0x14, true}, {12, 0x04, false},
                                 {16, 0x08, false}, {20, 0x0C, false}},
                                6};
constexpr PathKind kRotationPath = {GAME_REPORT_NAME(part_rotation_path_step), 12, 0x50, 0x54, true, false,
                                    {0x8004C7E0, 0x8004C7E8, 0x8004C7F0}, 0x8004C7F8,
                                    {{0, 0x10, true}, {4, 0x12, true}, {8, 0x14, true}},
                                    3};
constexpr PathKind kCameraPath = {GAME_REPORT_NAME(camera_keypath_step), 28, 0x54, 0x58, false, true, {0, 0, 0}, 0,
                                  {{0, 0x30, false}, {4, 0x34, false}, {8, 0x38, false}, {12, 0x3C, false},
                                   {16, 0x40, false}, {20, 0x44, false}, {24, 0x1C, false}},
                                  7};

// a0 the part, a1 the path descriptor: one sample and one step.
void path_step(uint8_t* rdram, vuderu_context* ctx, const PathKind& k) {
    const uint32_t part = arg0(ctx), desc = arg1(ctx);
    const uint32_t st = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (st == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow()) cvlog::log(cvlog::Game, "%s: no part or state record; the path counts as ended", k.name);
        return set_v0(ctx, 1);
    }
    const uint32_t head = load_u16(rdram, desc), id = load_u16(rdram, desc + 2), ref = load_u32(rdram, desc + 4);
    const uint32_t data = k.rotation && id == 0 ? ref : call(rdram, ctx, vram::resource_resolve, id, ref);
    if (load_u32(rdram, st + k.data_at) != data) {
        store_f32(rdram, st + k.time_at, 0.0f);
        store_u32(rdram, st + k.data_at, data);
    }
    const float time = load_f32(rdram, st + k.time_at);
    const float last = load_f32(rdram, data) - 1.0f;
    const uint32_t length = head & 0x7FFF;
    const float span = length != 0 ? static_cast<float>(length) : last;

    int32_t i = 0;
    float fraction = 0.0f;
    if (k.rotation) {
        if (!(static_cast<double>(span) <= 1.0)) {
            const float position = last / span * time;
            i = mips::trunc_w(position);
            fraction = position >= last ? 0.0f : position - static_cast<float>(i);
        }
    } else if (span != 0.0f) {
        float position = last / span * time;
        if (last < position) position = last;
        i = mips::trunc_w(position);
        fraction = position - static_cast<float>(i);
    } else if (k.camera) {
        // Outside the format: the position would index keys past RDRAM's end.
        static cvlog::Limiter limiter(1);
        if (limiter.allow()) cvlog::log(cvlog::Game, "%s: a camera path of span 0; key 0 is used", k.name);
    }

    const uint32_t key = data + 4 + k.key_size * static_cast<uint32_t>(i);
    for (uint32_t o = 0; o < k.out_count; ++o) {
        const PathKind::Out& out = k.outs[o];
        const float v = load_f32(rdram, key + out.key);
        if (!out.angle) {
            const float value = fraction != 0.0f ? v + (load_f32(rdram, key + k.key_size + out.key) - v) * fraction : v;
            store_f32(rdram, st + out.state, value);
            continue;
        }
        int32_t a;
        if (fraction == 0.0f) {
            a = mips::trunc_w(static_cast<double>(v) / load_f64(rdram, k.still_divisor));
        } else {
            ctx->f12.fl = load_f32(rdram, key + k.key_size + out.key) - v;
            call(rdram, ctx, vram::float_wrap_centered);
            a = mips::trunc_w(static_cast<double>(v + ctx->f0.fl * fraction) / load_f64(rdram, k.angle_divisors[o]));
        }
        store_u16(rdram, st + out.state, static_cast<uint16_t>(a));
    }

    if (time >= span) {
        if (head & 0x8000) store_f32(rdram, st + k.time_at, 0.0f);
        return set_v0(ctx, 1);
    }
    store_f32(rdram, st + k.time_at, time + 1.0f);
    set_v0(ctx, 0);
}

}  // namespace

void part_path_step(uint8_t* rdram, vuderu_context* ctx) { path_step(rdram, ctx, kPartPath); }
void part_rotation_path_step(uint8_t* rdram, vuderu_context* ctx) { path_step(rdram, ctx, kRotationPath); }
void camera_keypath_step(uint8_t* rdram, vuderu_context* ctx) { path_step(rdram, ctx, kCameraPath); }

}  // namespace game
