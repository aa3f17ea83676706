// Objects that collide as a box: the probe points built from the box bytes and
// the probe list, the probe run that moves an object by the largest
// corrections, the contact flags that movement code reads, and the collision
// shape an object can carry for the queries of others.
#include <cmath>

#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"
#include "game/state/collision_probes.h"
#include "game/core/kind_table.h"
#include "game/state/object_parts.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace probes;

constexpr uint32_t kRdramEnd = 0x80800000;

struct Offset {
    float x, y, z;
};

// The local offset of a probe direction bit from the box bytes; a bit outside
// the eleven keeps the previous entry's offset.
void probe_offset(uint8_t* rdram, uint32_t object, uint32_t bit, Offset& o) {
    const float w = load_u8(rdram, object + 0x4C), h = load_u8(rdram, object + 0x4D);
    const float d = load_u8(rdram, object + 0x4E);
    const float y0 = static_cast<int8_t>(load_u8(rdram, object + 0x4F));
    const float z0 = static_cast<int8_t>(load_u8(rdram, object + 0x50));
    const float mid = y0 + h / 2.0f;
    switch (bit) {
        case 1: case 1024: o = {0.0f, y0, z0}; break;
        case 2: o = {0.0f, y0, z0 + d}; break;
        case 4: o = {-w, y0, z0}; break;
        case 8: o = {w, y0, z0}; break;
        case 16: o = {0.0f, y0, z0 - d}; break;
        case 32: o = {0.0f, mid, z0 + d}; break;
        case 64: o = {-w, mid, z0}; break;
        case 128: o = {w, mid, z0}; break;
        case 256: o = {0.0f, mid, z0 - d}; break;
        case 512: o = {0.0f, y0 + h, z0}; break;
        default: break;
    }
}

// The list entry at `entry`, or false at the list's end (a zero bit) or at the
// end of RDRAM, which is reported.
bool list_entry(uint8_t* rdram, uint32_t entry, const char* routine, uint32_t& bit, uint32_t& slot) {
    if (entry + 4 > kRdramEnd) {
        game_report("%s: the probe list at 0x%08X runs to the end of RDRAM without a zero entry", routine, kList);
        return false;
    }
    bit = load_u16(rdram, entry);
    slot = load_u16(rdram, entry + 2);
    return bit != 0;
}

// The yes/no segment query (f12, f14, a2 start; a3, arg5, arg6 end).
bool probe_hit(uint8_t* rdram, vuderu_context* ctx, float sx, float sy, float sz, float ex, float ey, float ez) {
    ctx->f12.fl = sx;
    ctx->f14.fl = sy;
    return call_args(rdram, ctx, vram::segment_blocked_filter3,
                     {0, 0, f32_bits(sz), f32_bits(ex), f32_bits(ey), f32_bits(ez)}) != 0;
}

float correction(uint8_t* rdram, uint32_t axis) { return load_f32(rdram, gs::at(gs::query_correction) + 4 * axis); }

// An unsigned 32-bit integer to float as the MIPS code converts it: signed,
// then 2^32 added when the sign bit was set.
float unsigned_to_float(uint32_t v) {
    float f = static_cast<float>(static_cast<int32_t>(v));
    if (static_cast<int32_t>(v) < 0) f += 4294967296.0f;
    return f;
}

}  // namespace

// a0 object, a1 set (0 or nonzero): the world probe points of the object's box
// for each direction bit of its mask.
void object_build_probe_points(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x100) == 0) return;
    const uint32_t mask = load_u32(rdram, object + 0x54);
    store_u32(rdram, kMaskCopy, mask);
    const uint32_t* set = arg1(ctx) != 0 ? kSetB : kSetA;
    const uint32_t part = load_u32(rdram, object + 0x24);
    uint32_t bit = 0, slot = 0;
    if (part == 0 || !list_entry(rdram, kList, GAME_REPORT_NAME(object_build_probe_points), bit, slot)) return;
    const uint32_t state = part_state_record(rdram, part);
    if (state == 0) return (void)root_state(rdram, object, GAME_REPORT_NAME(object_build_probe_points));
    StackFrame frame(ctx, 8);
    const uint32_t lx = frame.addr(0), lz = frame.addr(4);
    Offset o{0.0f, 0.0f, 0.0f};
    for (uint32_t e = kList; list_entry(rdram, e, GAME_REPORT_NAME(object_build_probe_points), bit, slot); e += 4) {
        if ((mask & bit) == 0) continue;
        probe_offset(rdram, object, bit, o);
        store_f32(rdram, lx, o.x);
        store_f32(rdram, lz, o.z);
        const int16_t heading = load_s16(rdram, state + 0x12);
        call(rdram, ctx, vram::rotate_point_2d, static_cast<uint32_t>(-static_cast<int32_t>(heading)), lx, lz);
        store_f32(rdram, set[0] + 4 * slot, load_f32(rdram, state + 4) + load_f32(rdram, lx));
        store_f32(rdram, set[1] + 4 * slot, load_f32(rdram, state + 8) + o.y);
        store_f32(rdram, set[2] + 4 * slot, load_f32(rdram, state + 0xC) + load_f32(rdram, lz));
    }
}

// The six arguments of a segment query: 1 when the filtered query hits.
void segment_blocked_filter3(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t hit = call_args(rdram, ctx, vram::segment_hit_test_filter3,
                                   {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4),
                                    stack_arg(rdram, ctx, 5)});
    set_v0(ctx, hit != 0 ? 1 : 0);
}

// a0 object: with bit 0x400 its collision shape's position follows its root part.
void collision_shape_follow_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x400) == 0) return;
    const uint32_t part = load_u32(rdram, object + 0x24);
    if (part == 0) return;
    const uint32_t state = part_state_record(rdram, part);
    if (state == 0) return (void)root_state(rdram, object, GAME_REPORT_NAME(collision_shape_follow_part));
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, object + 0x78 + 4 * i, load_u32(rdram, state + 4 + 4 * i));
}

// a0 object: the enabled probes against the scene; with bit 0x200 the object
// moves by the largest corrections. v0 the hit mask's low halfword, or 0.
void object_collision_probe(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const char* name = GAME_REPORT_NAME(object_collision_probe);
    store_u32(rdram, kHitMask, 0);
    float cx = 0.0f, cy = 0.0f, cz = 0.0f;
    const uint32_t part = load_u32(rdram, object + 0x24);
    if (part == 0) return set_v0(ctx, 0);
    const uint32_t state = part_state_record(rdram, part);
    if (state == 0) return (void)root_state(rdram, object, name), set_v0(ctx, 0);
    const uint32_t flags = load_u32(rdram, object + 0x2C);
    uint32_t t = 0, i = 0;
    for (uint32_t e = kList; list_entry(rdram, e, name, t, i); e += 4) {
        if ((load_u32(rdram, kMaskCopy) & t) == 0) continue;
        const float bx = load_f32(rdram, kSetB[0] + 4 * i), by = load_f32(rdram, kSetB[1] + 4 * i);
        const float bz = load_f32(rdram, kSetB[2] + 4 * i);
        if ((flags & 0x2000) != 0) {
            store_u16(rdram, kRecorded[0] + 2 * i, static_cast<uint16_t>(mips::trunc_w(bx)));
            store_u16(rdram, kRecorded[1] + 2 * i, static_cast<uint16_t>(mips::trunc_w(by)));
            store_u16(rdram, kRecorded[2] + 2 * i, static_cast<uint16_t>(mips::trunc_w(bz)));
        }
        const bool floor = t == 1 || t == 2 || t == 4 || t == 8 || t == 16;
        const bool wall = t == 0x20 || t == 0x40 || t == 0x80 || t == 0x100;
        if (floor || wall) {
            const float h = load_u8(rdram, object + 0x4D);
            const float o = static_cast<int8_t>(load_u8(rdram, object + 0x4F));
            const float x = load_f32(rdram, state + 4), z = load_f32(rdram, state + 0xC);
            const float sy = load_f32(rdram, state + 8) + h / 2.0f + o;
            probe_hit(rdram, ctx, x, sy, z, bx, static_cast<float>(static_cast<double>(by) - 1.0), bz);
            const float rx = correction(rdram, 0), ry = correction(rdram, 1), rz = correction(rdram, 2);
            if (std::fabs(rx) > std::fabs(cx)) cx = rx;
            if (floor && ry > cy) cy = ry;
            if (std::fabs(rz) > std::fabs(cz)) cz = rz;
            if ((floor && ry != 0.0f) || (wall && (rz != 0.0f || rx != 0.0f)))
                store_u32(rdram, kHitMask, load_u32(rdram, kHitMask) | t);
            if (t == 0x20) {
                for (uint32_t a = 0; a < 3; ++a) {
                    const float n = load_f32(rdram, gs::at(gs::query_normal) + 4 * a);
                    store_u32(rdram, kWallNormal + 4 * a, mips::trunc_uw_negative_max(n));
                }
                store_u32(rdram, kWallType, load_u8(rdram, gs::at(gs::query_type)));
            }
        } else if (t == 0x200) {
            const float ax = load_f32(rdram, kSetA[0] + 4 * i), ay = load_f32(rdram, kSetA[1] + 4 * i);
            const float az = load_f32(rdram, kSetA[2] + 4 * i);
            probe_hit(rdram, ctx, ax, ay, az, bx, static_cast<float>(static_cast<double>(by) + 1.0), bz);
            const float ry = correction(rdram, 1);
            if (ry != 0.0f) {
                if (ry < cy) cy = ry;
                store_u32(rdram, kHitMask, load_u32(rdram, kHitMask) | t);
            }
        }
    }
    if ((flags & 0x200) == 0) return set_v0(ctx, 0);
    store_f32(rdram, state + 4, load_f32(rdram, state + 4) + cx);
    store_f32(rdram, state + 8, load_f32(rdram, state + 8) + cy);
    store_f32(rdram, state + 0xC, load_f32(rdram, state + 0xC) + cz);
    set_v0(ctx, load_u16(rdram, kHitMask + 2));
}

// a0 object: its contact flags rebuilt from one probe run.
void object_collision_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x100) == 0) return;
    uint32_t c = load_u32(rdram, object + 0x30);
    c = (c & ~0x2u) | ((c & 0x4) != 0 ? 0x2u : 0u);
    c &= ~(0x4u | 0x8u | 0x10u | 0x40u | 0x80u);
    store_u32(rdram, object + 0x30, c);
    const uint32_t r = call(rdram, ctx, vram::object_collision_probe, object);
    store_u32(rdram, object + 0x58, load_u32(rdram, kHitMask));
    if (r == 0) return;
    c = load_u32(rdram, object + 0x30);
    if ((r & 0x21F) != 0) {
        c |= 0x4;
        store_f32(rdram, object + 0x44, 0.0f);
    }
    const bool type21 = load_u32(rdram, kWallType) == 0x21;
    if ((r & 0x1E0) != 0) {
        c |= type21 ? 0x80u : 0x8u;
        if ((r & 0x20) != 0) {
            ctx->f12.fl = unsigned_to_float(0u - load_u32(rdram, kWallNormal + 8));
            ctx->f14.fl = unsigned_to_float(load_u32(rdram, kWallNormal));
            const uint32_t a = call(rdram, ctx, vram::angle_atan2);
            const uint32_t part = load_u32(rdram, load_u32(rdram, object + 0x24) + 0x2C);
            if (part == 0) {
                game_report("%s: object 0x%08X has no full state record", GAME_REPORT_NAME(object_collision_step), object);
            } else {
                const uint32_t heading = static_cast<uint32_t>(load_s16(rdram, part + 0x12));
                const uint32_t d = (heading - (a + 0x1800)) & 0x1FFF, e = d ^ 0x1000;
                if (e <= 0x3FF || (e >= 0x1C01 && d != 0xFFF)) c |= type21 ? 0x40u : 0x10u;
            }
        }
    }
    store_u32(rdram, object + 0x30, c);
}

// a0 object, a1 kind, a2 entry: the object gets the collision shape of the
// kind's entry, placed at its root part's compact record.
void object_set_collision_shape(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), kind = arg1(ctx), entry = arg2(ctx);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0x800);
    const uint32_t file = kinds::file_a(rdram, kind), word = kinds::entry(rdram, kind, entry);
    store_u32(rdram, object + 0x74, call(rdram, ctx, vram::resource_resolve, file, word));
    const uint32_t part = load_u32(rdram, object + 0x24);
    const uint32_t rec = part != 0 ? load_u32(rdram, part + 0x30) : 0;
    if (rec == 0) {
        game_report("%s: object 0x%08X has no part with a compact record", GAME_REPORT_NAME(object_set_collision_shape), object);
        return;
    }
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, object + 0x78 + 4 * i, load_u32(rdram, rec + 4 + 4 * i));
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, object + 0x84 + 2 * i, load_u16(rdram, rec + 0x10 + 2 * i));
}

}  // namespace game
