#pragma once
// Collision meshes and the queries over the collision objects: the records they
// share, the globals of the main segment, and the host helpers of the query
// routines (collision objects, their pose and local frame, the mesh's bounds
// against the end of RDRAM). The routines themselves are in the .cpp files
// beside this one and reached through the lookup.
#include <bit>
#include <cmath>
#include <cstdint>

#include "game/support/routine.h"
#include "runtime/rdram.h"

namespace game::collision {

// ---- Globals of the main segment ---------------------------------------------
inline constexpr uint32_t kTypeFilter = 0x801BBAD4;    // u32: the type filter of the running query
inline constexpr uint32_t kMarkedObject = 0x801BBAD0;  // u32: the marked collision object
inline constexpr uint32_t kTypeList0 = 0x80163530;     // six byte lists, 0x40 apart, ended by 0xFF
inline constexpr uint32_t kTypeListStride = 0x40;
inline constexpr uint32_t kClass2Parent = 0x801BBC40;  // game state +0x50

// The "nothing yet" squared distance: 2^31 (bits 0x4F000000).
inline constexpr float kFar = 2147483648.0f;

// ---- Mesh records (20 bytes) -----------------------------------------------------
inline constexpr uint32_t kRecord = 20;
inline constexpr uint8_t kMarker = 0xFD, kBoxIndex = 0xFE, kEnd = 0xFF;
// Triangle: type byte +0x00, vertices (s16 x, y, z) at +0x02, +0x08, +0x0E.
// Box index record: sub-list index (s16) +0x04, box min +0x08, box max +0x0E.

// ---- Hit query block (0x34 bytes, on the caller's stack) -------------------------
namespace block {
inline constexpr uint32_t cursor = 0x00;  // u32
inline constexpr uint32_t start = 0x04;   // f32 x 3
inline constexpr uint32_t end = 0x10;     // f32 x 3
inline constexpr uint32_t type = 0x1C;    // u8
inline constexpr uint32_t best = 0x20;    // f32, squared distance
inline constexpr uint32_t normal = 0x24;  // f32 x 3
inline constexpr uint32_t plane = 0x30;   // f32
inline constexpr uint32_t size = 0x34;
}  // namespace block
// All of a block inside RDRAM: its fields may be read and written without a
// check each (elsewhere the checked accesses report it).
inline bool block_in_rdram(uint32_t blk) { return blk - vuderu::kRdramVramBase <= vuderu::kRdramSize - block::size; }

// ---- Collision objects -------------------------------------------------------------
namespace object {
inline constexpr uint32_t next = 0x00, first_child = 0x08, first_part = 0x24, flags = 0x2C, mesh = 0x74;
inline constexpr uint32_t prev_position = 0x78;  // f32 x 3, the pose at the last point query
inline constexpr uint32_t prev_angles = 0x84;    // s16 x 3
inline constexpr uint32_t kCollides = 0x800;
}  // namespace object

struct Vec3 {
    float x, y, z;
};
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

inline Vec3 load_vec(uint8_t* rdram, uint32_t a) {
    return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)};
}
// A float result as the FPU gives it: every NaN is its default NaN 0x7FBFFFFF
// (a host's default NaN has another sign and payload).
inline float fpu(float f) { return f != f ? std::bit_cast<float>(0x7FBFFFFFu) : f; }

inline void store_vec(uint8_t* rdram, uint32_t a, Vec3 v) {
    store_f32(rdram, a, fpu(v.x));
    store_f32(rdram, a + 4, fpu(v.y));
    store_f32(rdram, a + 8, fpu(v.z));
}

// Whether `o` is a collision object: a first part, a mesh and flag bit 0x800.
inline bool is_collision_object(uint8_t* rdram, uint32_t o) {
    return load_u32(rdram, o + object::first_part) != 0 && load_u32(rdram, o + object::mesh) != 0 &&
           (load_u32(rdram, o + object::flags) & object::kCollides) != 0;
}

// A hint to the host's cache, nothing more: the head of the mesh of the object
// after `o` (its box index), which the query reaches next. Reads only words
// inside RDRAM; the query itself reads every word again.
inline void warm_next_mesh(uint8_t* rdram, uint32_t o) {
    auto inside = [](uint32_t a, uint32_t bytes) { return a - vuderu::kRdramVramBase <= vuderu::kRdramSize - bytes; };
    if (!inside(o, 4)) return;
    const uint32_t next = vuderu::load_u32(rdram, o + object::next);
    if (!inside(next, object::mesh + 4)) return;
    const uint32_t mesh = vuderu::load_u32(rdram, next + object::mesh);
    if (!inside(mesh, 6 * 64)) return;
    const uint8_t* p = vuderu::rdram_at(rdram, mesh);
    for (uint32_t i = 0; i < 6; ++i) __builtin_prefetch(p + 64 * i);
}

// The children of the class-2 parent that are collision objects, in child order.
template <typename F>
inline void for_each_collision_object(uint8_t* rdram, F&& f) {
    const uint32_t parent = load_u32(rdram, kClass2Parent);
    for (uint32_t o = load_u32(rdram, parent + object::first_child); o != 0; o = load_u32(rdram, o + object::next)) {
        warm_next_mesh(rdram, o);
        if (is_collision_object(rdram, o)) f(o);
    }
}

// The pose of an object: its first part's compact state record (+0x30) when there
// is one, else the full one (+0x2C); position +0x04, angles (s16) +0x10.
struct Pose {
    Vec3 position;
    int16_t ax, ay, az;
    bool turned() const { return ax != 0 || ay != 0 || az != 0; }
};
[[gnu::always_inline]] inline Pose read_pose(uint8_t* rdram, uint32_t o) {
    const uint32_t part = load_u32(rdram, o + object::first_part);
    uint32_t rec = load_u32(rdram, part + 0x30);
    if (rec == 0) rec = load_u32(rdram, part + 0x2C);
    return {load_vec(rdram, rec + 0x04), load_s16(rdram, rec + 0x10), load_s16(rdram, rec + 0x12),
            load_s16(rdram, rec + 0x14)};
}

// The object's frame: M = Rx(-ax) Ry(-ay) Rz(-az), which takes a world offset
// into the object's frame; its transpose takes a local vector back out. Built from
// angle_sin and angle_cos of the negated angles, sine and cosine of ax, then ay,
// then az.
struct Frame {
    float m[3][3];
    Vec3 local(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vec3 world(Vec3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
};
Frame make_frame(uint8_t* rdram, vuderu_context* ctx, const Pose& pose);
// The same with angle_sin and angle_cos looked up once for a whole query over
// the collision objects: at the first frame it makes.
struct AngleRoutines {
    vuderu_func* sin = nullptr;
    vuderu_func* cos = nullptr;
};
Frame make_frame(uint8_t* rdram, vuderu_context* ctx, const Pose& pose, AngleRoutines& angles);

// ---- Host safety ----------------------------------------------------------------------
// A mesh record the walks may read: all 20 bytes inside RDRAM. A walk that
// would leave RDRAM (no end record, a wild cursor, a sub-list index that points
// outside) is told once per routine and ends as if at its end record.
inline bool record_in_rdram(uint32_t addr) { return addr - 0x80000000u <= 0x800000u - kRecord; }
[[gnu::cold]] bool mesh_record_outside(uint32_t addr, const char* routine, uint32_t vram);  // tells, gives false
inline bool mesh_record_ok(uint32_t addr, const char* routine, uint32_t vram) {
    return record_in_rdram(addr) || mesh_record_outside(addr, routine, vram);
}

// A mesh record as five big-endian words: the kind or type byte and v0 x, then
// the halves of the other eight coordinates (in a box record: y0 the sub-list
// index, v1 the box minimum, v2 the maximum). Read only after record_in_rdram.
struct Raw {
    uint32_t w[5];
    uint8_t type() const { return static_cast<uint8_t>(w[0] >> 24); }
    static int32_t hi(uint32_t v) { return static_cast<int16_t>(v >> 16); }
    static int32_t lo(uint32_t v) { return static_cast<int16_t>(v); }
    int32_t x0() const { return lo(w[0]); }
    int32_t y0() const { return hi(w[1]); }
    int32_t z0() const { return lo(w[1]); }
    int32_t x1() const { return hi(w[2]); }
    int32_t y1() const { return lo(w[2]); }
    int32_t z1() const { return hi(w[3]); }
    int32_t x2() const { return lo(w[3]); }
    int32_t y2() const { return hi(w[4]); }
    int32_t z2() const { return lo(w[4]); }
};

[[gnu::always_inline]] inline Raw read_raw(uint8_t* rdram, uint32_t rec) {
    if ((rec & 3) == 0)
        return {{vuderu::load_u32(rdram, rec), vuderu::load_u32(rdram, rec + 4), vuderu::load_u32(rdram, rec + 8),
                 vuderu::load_u32(rdram, rec + 12), vuderu::load_u32(rdram, rec + 16)}};
    Raw r;
    for (uint32_t i = 0; i < 5; ++i) {
        uint32_t v = 0;
        for (uint32_t b = 0; b < 4; ++b) v = (v << 8) | vuderu::load_u8(rdram, rec + 4 * i + b);
        r.w[i] = v;
    }
    return r;
}


// The square root the game's routines take, through the lookup.
float game_sqrt(uint8_t* rdram, vuderu_context* ctx, float x);

}  // namespace game::collision
