#pragma once
// A collision area for the collision queries: a class-2 parent with collision
// objects planted as raw records (first part, state record, mesh pointer, flag
// 0x800, previous pose), their meshes built from 20-byte records, the angle
// tables, and helpers that run the segment queries with their float arguments.
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "game/collision/collision_mesh.h"
#include "game/vram/collision.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

struct V3 {
    float x, y, z;
};

// One 20-byte mesh record.
struct MeshRecord {
    uint8_t bytes[20]{};
};
inline MeshRecord tri(uint8_t type, std::array<int16_t, 3> a, std::array<int16_t, 3> b, std::array<int16_t, 3> c) {
    MeshRecord r;
    r.bytes[0] = type;
    const int16_t v[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
    for (int i = 0; i < 9; ++i) {
        r.bytes[2 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(v[i]) >> 8);
        r.bytes[3 + 2 * i] = static_cast<uint8_t>(v[i]);
    }
    return r;
}
// A box index record: kind byte, sub-list index k (records from the 0xFE record), box.
inline MeshRecord box(uint8_t kind, int16_t k, std::array<int16_t, 3> lo, std::array<int16_t, 3> hi) {
    MeshRecord r = tri(kind, {0, k, 0}, lo, hi);
    return r;
}
inline MeshRecord end_record() { return tri(0xFF, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}); }
inline MeshRecord marker() { return tri(0xFD, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}); }

class CollisionTest : public MainTest {
protected:
    static constexpr uint32_t kParent = 0x80500000;
    static constexpr uint32_t kObjects = 0x80500100;  // 0x100 apart
    static constexpr uint32_t kParts = 0x80510000;    // 0x80 apart: a part, its state record at +0x40
    static constexpr uint32_t kMeshes = 0x80520000;   // 0x2000 apart
    static constexpr uint32_t kBlock = 0x80580000;    // a hit query block for direct calls
    static constexpr uint32_t kOut = 0x80580100;

    CollisionTest() {
        plant_trig_tables(mem());
        mem().u32(gs(game::gs::parent_class27), kParent).u32(kParent + 0x08, 0);
    }

    static constexpr auto* bits = &game::f32_bits;
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    V3 vec(uint32_t a) { return {f32(a), f32(a + 4), f32(a + 8)}; }

    uint32_t plant_mesh(uint32_t at, const std::vector<MeshRecord>& records) {
        for (std::size_t i = 0; i < records.size(); ++i)
            for (int b = 0; b < 20; ++b) mem().u8(at + 20 * static_cast<uint32_t>(i) + b, records[i].bytes[b]);
        return at;
    }

    // A collision object n (appended to the parent's children) at `pos` with
    // angles, over `mesh`; its previous pose starts equal to its pose.
    uint32_t add_object(uint32_t n, uint32_t mesh, V3 pos, std::array<int16_t, 3> angles = {0, 0, 0},
                        uint32_t flags = 0x800, bool compact = true) {
        const uint32_t o = kObjects + 0x100 * n, part = kParts + 0x80 * n, rec = part + 0x40;
        mem().fill(o, 0x100, 0).fill(part, 0x80, 0);
        mem().u32(o + 0x24, part).u32(o + 0x2C, flags).u32(o + 0x74, mesh);
        mem().u32(part + (compact ? 0x30 : 0x2C), rec);
        set_pose(o, pos, angles);
        mem().f32(o + 0x78, pos.x).f32(o + 0x7C, pos.y).f32(o + 0x80, pos.z);
        mem().u16(o + 0x84, static_cast<uint16_t>(angles[0]))
            .u16(o + 0x86, static_cast<uint16_t>(angles[1]))
            .u16(o + 0x88, static_cast<uint16_t>(angles[2]));
        uint32_t at = kParent + 0x08;  // the first child, then each child's next link
        while (mem().u32(at) != 0) at = mem().u32(at) + 0x00;
        mem().u32(at, o);
        return o;
    }
    uint32_t state_record(uint32_t o) {
        const uint32_t part = mem().u32(o + 0x24);
        const uint32_t compact = mem().u32(part + 0x30);
        return compact != 0 ? compact : mem().u32(part + 0x2C);
    }
    void set_pose(uint32_t o, V3 pos, std::array<int16_t, 3> angles) {
        const uint32_t rec = state_record(o);
        mem().f32(rec + 4, pos.x).f32(rec + 8, pos.y).f32(rec + 12, pos.z);
        mem().u16(rec + 0x10, static_cast<uint16_t>(angles[0]))
            .u16(rec + 0x12, static_cast<uint16_t>(angles[1]))
            .u16(rec + 0x14, static_cast<uint16_t>(angles[2]));
    }

    // A segment entry (f12, f14, a2 start; a3 and two stack words end).
    uint32_t segment(uint32_t vram, V3 s, V3 e) {
        ctx().f12.fl = s.x;
        ctx().f14.fl = s.y;
        return run_args(vram, {0, 0, bits(s.z), bits(e.x), bits(e.y), bits(e.z)});
    }
    uint32_t any_hit(uint32_t vram, uint32_t mode, V3 s, V3 e) {
        return run_args(vram, {mode, bits(s.x), bits(s.y), bits(s.z), bits(e.x), bits(e.y), bits(e.z)});
    }
    uint32_t point(V3 q) {
        ctx().f12.fl = q.x;
        ctx().f14.fl = q.y;
        return run(game::vram::point_hit_test, 0, 0, bits(q.z));
    }

    // A hit query block at kBlock: cursor and segment.
    void plant_block(uint32_t cursor, V3 s, V3 e) {
        mem().u32(kBlock, cursor);
        mem().f32(kBlock + 4, s.x).f32(kBlock + 8, s.y).f32(kBlock + 12, s.z);
        mem().f32(kBlock + 16, e.x).f32(kBlock + 20, e.y).f32(kBlock + 24, e.z);
    }
    // The filter word set to the accept-all filter.
    void accept_all() { mem().u32(game::collision::kTypeFilter, game::vram::collision_filter_accept_all); }
};

}  // namespace gametest
