// The collision probes of an object: one short segment per direction bit of its
// collision mask, from a start point inside the body (mode 0; mode 2 puts some on
// the body axis) to an end point at its surface (mode 1), written into the probe
// arrays of the game state record; the player's short position track; and the
// field's yes/no segment test.
#include "game/field_control/field_control.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"

namespace game::field_control {

namespace {

constexpr const char* kName = "object_build_collision_probes";
constexpr uint32_t kStart[3] = {gs::probe_start_x, gs::probe_start_y, gs::probe_start_z};
constexpr uint32_t kEnd[3] = {gs::probe_end_x, gs::probe_end_y, gs::probe_end_z};

struct Point {
    float x, y, z;
};

// Probe `index` of an array: an RDRAM offset from the game state record.
void put(uint8_t* rdram, const uint32_t (&array)[3], uint32_t index, Point p) {
    store_f32(rdram, gs::at(array[0]) + 4 * index, p.x);
    store_f32(rdram, gs::at(array[1]) + 4 * index, p.y);
    store_f32(rdram, gs::at(array[2]) + 4 * index, p.z);
}

Point position(uint8_t* rdram, uint32_t record) {
    return {load_f32(rdram, record + 4), load_f32(rdram, record + 8), load_f32(rdram, record + 0xC)};
}

// The box bytes: W, H, D and the signed base B.
struct Box {
    double w, h, d, b;
};

// The local offset of direction bit `bit` (x to the side, y up, z forward), in
// double precision from the bytes and stored as floats.
Point local_offset(uint8_t* rdram, uint32_t bit, const Box& k, bool end_points) {
    const double mid = k.h * 3 / 8 + k.b, low = k.h / 32 + k.b;
    double x = 0, y = 0, z = 0;
    switch (bit) {
    case 0x1: y = k.b; break;
    case 0x2:
        y = (load_u16(rdram, gs::at(gs::player_state_bits)) & 0x1000) != 0 ? mid : k.h * 5 / 8 + k.b;
        z = k.d;
        break;
    case 0x4: x = -k.w, y = mid; break;
    case 0x8: x = k.w, y = mid; break;
    case 0x10: y = mid, z = -k.d; break;
    case 0x20: y = k.h + k.b; break;
    case 0x40: y = k.h / 64 + k.b, z = k.d; break;
    case 0x80: y = low, z = k.h / 2; break;
    case 0x100: y = low, z = -k.h / 2; break;
    case 0x200: y = k.h / 4 + k.b, z = -k.d; break;
    case 0x400:
    case 0x800:
        x = bit == 0x400 ? -k.w : k.w, y = mid;
        z = end_points ? k.d * load_f64(rdram, kProbeDepthFactor) : 0.0;
        break;
    case 0x1000:
    case 0x2000:
    case 0x4000:
    case 0x8000: {
        const double side = k.w * load_f64(rdram, kProbeCornerFactor);
        x = (bit == 0x1000 || bit == 0x4000) ? -side : side, y = low;
        z = bit <= 0x2000 ? k.h / 4 : -k.h / 4;
        break;
    }
    default: break;  // not a single direction bit: the offset stays 0
    }
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Mode 0, the player's track: the last build's position moves back one.
void track_player(uint8_t* rdram, bool has_part) {
    if (!has_part) {
        for (uint32_t i = 0; i < 6; ++i) store_f32(rdram, kPlayerTrack + 4 * i, 0.0f);
        store_u8(rdram, kTrackValid, 0);
        return;
    }
    if (load_u8(rdram, kTrackValid) == 0) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, kPlayerTrack + 4 * i, 0.0f);
        store_u8(rdram, kTrackValid, 1);
        return;
    }
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, kPlayerTrackBefore + 4 * i, load_u32(rdram, kPlayerTrack + 4 * i));
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (!present_or_skip(root, kName, vram::object_build_collision_probes, "player root part", 0x30)) return;
    const uint32_t state = load_u32(rdram, root + 0x2C);
    if (!present_or_skip(state, kName, vram::object_build_collision_probes, "player part state", 0x10)) return;
    const Point p = position(rdram, state);
    store_f32(rdram, kPlayerTrack, p.x);
    store_f32(rdram, kPlayerTrack + 4, p.y);
    store_f32(rdram, kPlayerTrack + 8, p.z);
}

}  // namespace

// a0 object, a1 mode (1 end points, 2 body-axis start points, else start points).
void object_build_collision_probes(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), mode = arg1(ctx);
    const uint32_t mask = load_u32(rdram, object + 0x54);
    store_u32(rdram, gs::at(gs::probe_mask), mask);
    const uint32_t part = load_u32(rdram, object + 0x24);
    const Box box{static_cast<double>(load_u8(rdram, object + 0x4C)), static_cast<double>(load_u8(rdram, object + 0x4D)),
                  static_cast<double>(load_u8(rdram, object + 0x4E)), static_cast<double>(load_s8(rdram, object + 0x4F))};
    if (mode == 2) {
        if (!present_or_skip(part, kName, vram::object_build_collision_probes, "first part", 0x30)) return;
        const uint32_t state = load_u32(rdram, part + 0x2C);
        if (!present_or_skip(state, kName, vram::object_build_collision_probes, "part state", 0x14)) return;
        const Point p = position(rdram, state);
        const Point axis{p.x, static_cast<float>(p.y + box.h * 0.125 + box.b), p.z};
        for (const uint32_t i : {0u, 7u, 8u, 12u, 13u, 14u, 15u}) put(rdram, kStart, i, axis);
        return;
    }
    const bool end_points = mode == 1;
    if (!end_points) track_player(rdram, part != 0);
    if (part == 0 || load_u16(rdram, kProbeDirections) == 0) return;
    uint32_t record = load_u32(rdram, part + 0x2C);
    if (record == 0) record = load_u32(rdram, part + 0x30);
    if (!present_or_skip(record, kName, vram::object_build_collision_probes, "part state", 0x14)) return;
    const Point p = position(rdram, record);
    const int16_t heading = load_s16(rdram, record + 0x12);
    ctx->r4 = sext(static_cast<uint32_t>(static_cast<int32_t>(heading)));
    call(rdram, ctx, game::vram::angle_sin);
    const double s = ctx->f0.fl;
    ctx->r4 = sext(static_cast<uint32_t>(static_cast<int32_t>(heading)));
    call(rdram, ctx, game::vram::angle_cos);
    const double c = ctx->f0.fl;
    for (uint32_t row = kProbeDirections;; row += 4) {
        if (!in_rdram(row, 4)) {
            game_report("%s (0x%08X): the probe direction table runs to the end of RDRAM", kName,
                        vram::object_build_collision_probes);
            return;
        }
        const uint32_t bit = load_u16(rdram, row);
        if (bit == 0) return;
        if ((mask & bit) == 0) continue;
        const uint32_t index = load_u16(rdram, row + 2);
        const Point o = local_offset(rdram, bit, box, end_points);
        const float rx = static_cast<float>(o.x * c + o.z * s), rz = static_cast<float>(-o.x * s + o.z * c);
        const Point moved{static_cast<float>(static_cast<double>(p.x) + rx), static_cast<float>(static_cast<double>(p.y) + o.y),
                          static_cast<float>(static_cast<double>(p.z) + rz)};
        const Point axis{p.x, static_cast<float>(static_cast<double>(p.y) + o.y), p.z};
        if (end_points) {
            put(rdram, kEnd, index, moved);
        } else if (bit == 0x1 || bit == 0x20) {
            put(rdram, kStart, index, {p.x, static_cast<float>(p.y + box.h * 0.5), p.z});
        } else if (bit == 0x400 || bit == 0x800) {
            put(rdram, kStart, index, moved);
        } else {
            if (bit == 0x80) put(rdram, kStart, 0, {p.x, static_cast<float>(p.y + box.h * 0.125), p.z});
            put(rdram, kStart, index, axis);
        }
    }
}

// f12, f14, a2: the first point; a3, stack +0x10, +0x14: the second (float bits).
// v0 1 when the filtered segment query hits the map collision.
void field_segment_blocked(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t z2 = stack_arg(rdram, ctx, 5), y2 = stack_arg(rdram, ctx, 4);
    // f12 and f14 pass on as they are; a0 and a1 hold whatever they hold.
    const uint32_t hit = call_args(rdram, ctx, game::vram::segment_hit_test_filter0,
                                   {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), y2, z2});
    set_v0(ctx, hit != 0 ? 1 : 0);
}

}  // namespace game::field_control
