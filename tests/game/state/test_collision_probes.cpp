// Probe points, the probe run and the contact flags: the probe offsets by
// direction bit, their rotation against the MIPS oracle's rows, the kept
// corrections by probe type with scripted query answers, the contact flags and
// the facing test with scripted angles, and a scene of floor, walls and ceiling
// met through the real segment queries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/collision_probes.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/collision_fixture.h"
#include "tests/game/state/actor_golden.h"

namespace gametest {
namespace {

using namespace game;
namespace pr = game::probes;

class CollisionProbes : public CollisionTest {
protected:
    static constexpr uint32_t kActor = 0x80540000;  // object; part at +0x100, full record at +0x200

    CollisionProbes() {
        mem().fill(kActor, 0x400, 0);
        mem().u32(kActor + 0x24, kActor + 0x100).u32(kActor + 0x100 + 0x2C, kActor + 0x200);
        mem().fill(0x801BC798, 0x1A0, 0);
        mem().u8(0x801635F0, 0xFF);  // the third type list: every type counts
    }
    uint32_t rec() const { return kActor + 0x200; }
    void place(V3 p, int16_t heading = 0) {
        mem().f32(rec() + 4, p.x).f32(rec() + 8, p.y).f32(rec() + 12, p.z).u16(rec() + 0x12, static_cast<uint16_t>(heading));
    }
    V3 pos() { return vec(rec() + 4); }
    // Box bytes: half width, height, half depth, base offset y, forward offset z.
    void box(uint8_t w, uint8_t h, uint8_t d, int8_t y0, int8_t z0) {
        mem().u8(kActor + 0x4C, w).u8(kActor + 0x4D, h).u8(kActor + 0x4E, d);
        mem().u8(kActor + 0x4F, static_cast<uint8_t>(y0)).u8(kActor + 0x50, static_cast<uint8_t>(z0));
    }
    // The probe list: (bit, slot) pairs, then the end.
    void probe_list(std::initializer_list<std::pair<uint16_t, uint16_t>> entries) {
        uint32_t at = pr::kList;
        for (const auto& [bit, slot] : entries) mem().u16(at, bit).u16(at + 2, slot), at += 4;
        mem().u32(at, 0);
    }
    V3 point(int set, uint32_t slot) {
        const uint32_t* t = set != 0 ? pr::kSetB : pr::kSetA;
        return {f32(t[0] + 4 * slot), f32(t[1] + 4 * slot), f32(t[2] + 4 * slot)};
    }
    void set_point(int set, uint32_t slot, V3 p) {
        const uint32_t* t = set != 0 ? pr::kSetB : pr::kSetA;
        mem().f32(t[0] + 4 * slot, p.x).f32(t[1] + 4 * slot, p.y).f32(t[2] + 4 * slot, p.z);
    }
};

void expect_point(V3 got, V3 want, const char* what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

TEST_F(CollisionProbes, ElevenBitsGiveTheirOffsetsAndAnUnlistedBitReusesThePreviousOne) {
    box(6, 20, 8, -2, 3);
    place({10.0f, 100.0f, -50.0f});
    probe_list({{1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {64, 6}, {128, 7}, {256, 8}, {512, 9}, {1024, 10},
                {3, 11}, {2048, 12}});
    mem().u32(kActor + 0x2C, 0x100).u32(kActor + 0x54, 0xFFFFFFFF);
    run(vram::object_build_probe_points, kActor, 1);
    const float x = 10, y = 100, z = -50, w = 6, h = 20, d = 8, y0 = -2, z0 = 3;
    const V3 want[] = {{x, y + y0, z + z0},          {x, y + y0, z + z0 + d},      {x - w, y + y0, z + z0},
                       {x + w, y + y0, z + z0},      {x, y + y0, z + z0 - d},      {x, y + y0 + h / 2, z + z0 + d},
                       {x - w, y + y0 + h / 2, z + z0}, {x + w, y + y0 + h / 2, z + z0}, {x, y + y0 + h / 2, z + z0 - d},
                       {x, y + y0 + h, z + z0},      {x, y + y0, z + z0},
                       {x, y + y0, z + z0},          // bit 3 after 1024: 1024's offset
                       {x, y + y0, z + z0}};         // bit 2048 after 3: still that offset
    for (uint32_t s = 0; s < std::size(want); ++s) {
        SCOPED_TRACE(s);
        expect_point(point(1, s), want[s], "set 1");
        expect_point(point(0, s), {0, 0, 0}, "set 0 untouched");
    }
    EXPECT_EQ(mem().u32(pr::kMaskCopy), 0xFFFFFFFFu);
    // Set 0 and a mask of three bits: only those slots, in the other tables.
    mem().u32(kActor + 0x54, 2 | 16 | 512);
    run(vram::object_build_probe_points, kActor, 0);
    expect_point(point(0, 1), want[1], "bit 2");
    expect_point(point(0, 4), want[4], "bit 16");
    expect_point(point(0, 9), want[9], "bit 512");
    expect_point(point(0, 0), {0, 0, 0}, "bit 1 not in the mask");
    EXPECT_EQ(mem().u32(pr::kMaskCopy), 2u | 16u | 512u);
}

TEST_F(CollisionProbes, RotationByTheHeadingMatchesTheOracle) {
    probe_list({{2, 0}, {4, 1}, {8, 2}, {16, 3}});
    mem().u32(kActor + 0x2C, 0x100);
    for (const auto& row : actor_golden::kProbe) {
        const float lx = std::bit_cast<float>(row.lx), lz = std::bit_cast<float>(row.lz);
        if (lx != std::trunc(lx) || lz != std::trunc(lz)) continue;  // the box bytes are whole numbers
        uint32_t bit, slot;
        if (lx == 0) {
            bit = lz > 0 ? 2 : 16, slot = lz > 0 ? 0 : 3;
            box(0, 0, static_cast<uint8_t>(std::fabs(lz)), 0, 0);
        } else {
            bit = lx < 0 ? 4 : 8, slot = lx < 0 ? 1 : 2;
            box(static_cast<uint8_t>(std::fabs(lx)), 0, 0, 0, static_cast<int8_t>(lz));
        }
        mem().u32(kActor + 0x54, bit);
        place({100.25f, -20.5f, 33.3f}, static_cast<int16_t>(row.heading));
        run(vram::object_build_probe_points, kActor, 1);
        const V3 p = point(1, slot);
        EXPECT_EQ(std::bit_cast<uint32_t>(p.x), row.x) << row.heading << " " << lx << " " << lz;
        EXPECT_EQ(std::bit_cast<uint32_t>(p.z), row.z) << row.heading << " " << lx << " " << lz;
        EXPECT_EQ(p.y, -20.5f);
    }
}

TEST_F(CollisionProbes, ProbePointEdgeCases) {
    box(5, 10, 7, 0, 2);
    probe_list({{1, 0}, {2, 1}, {1024, 2}});
    place({1.0f, 2.0f, 3.0f});
    set_point(1, 5, {9, 9, 9});
    mem().u32(pr::kMaskCopy, 0xABCD);
    // Without bit 0x100 nothing changes, not even the mask copy.
    mem().u32(kActor + 0x2C, 0x200).u32(kActor + 0x54, 7);
    run(vram::object_build_probe_points, kActor, 1);
    EXPECT_EQ(mem().u32(pr::kMaskCopy), 0xABCDu);
    expect_point(point(1, 0), {0, 0, 0}, "no bit 0x100");
    // Mask 0: the copy is 0 and no point is written.
    mem().u32(kActor + 0x2C, 0x100).u32(kActor + 0x54, 0);
    run(vram::object_build_probe_points, kActor, 1);
    EXPECT_EQ(mem().u32(pr::kMaskCopy), 0u);
    expect_point(point(1, 0), {0, 0, 0}, "mask 0");
    // Heading 0: bit 2 lies d + z0 ahead on +z; a quarter turn puts it on +x.
    mem().u32(kActor + 0x54, 0xFFFF);
    run(vram::object_build_probe_points, kActor, 1);
    expect_point(point(1, 1), {1, 2, 3 + 9}, "heading 0");
    place({1.0f, 2.0f, 3.0f}, 2048);
    run(vram::object_build_probe_points, kActor, 1);
    EXPECT_NEAR(point(1, 1).x, 1 + 9, 1e-5);
    EXPECT_NEAR(point(1, 1).z, 3, 1e-5);
    // Bits 1 and 1024 give the same point; slot 5, named by no entry, keeps its value.
    expect_point(point(1, 0), point(1, 2), "bits 1 and 1024");
    expect_point(point(1, 5), {9, 9, 9}, "an unnamed slot");
    // No first part: the mask is copied, nothing more.
    mem().u32(kActor + 0x24, 0).u32(kActor + 0x54, 0x55);
    set_point(1, 1, {0, 0, 0});
    run(vram::object_build_probe_points, kActor, 1);
    EXPECT_EQ(mem().u32(pr::kMaskCopy), 0x55u);
    expect_point(point(1, 1), {0, 0, 0}, "no first part");
}

TEST_F(CollisionProbes, BlockedFilterIsTheYesNoFormOfTheThirdFilteredQuery) {
    add_object(0, plant_mesh(kMeshes, {tri(0x07, {-1000, 0, -1000}, {-1000, 0, 3000}, {3000, 0, -1000}), end_record()}),
               {0, 0, 0});
    EXPECT_EQ(segment(vram::segment_blocked_filter3, {5, 10, 5}, {5, -10, 5}), 1u);
    EXPECT_EQ(mem().u8(gs(gs::query_type)), 0x07) << "the result block as the query fills it";
    EXPECT_FLOAT_EQ(f32(gs(gs::query_correction) + 4), 10.25f) << "to the contact, 0.25 back";
    EXPECT_EQ(segment(vram::segment_blocked_filter3, {5, 10, 5}, {5, 5, 5}), 0u);
    mem().bytes(0x801635F0, {0x07, 0xFF});
    EXPECT_EQ(segment(vram::segment_blocked_filter3, {5, 10, 5}, {5, -10, 5}), 0u) << "type 7 filtered out";
}

// The probe run with the query scripted: each call answers the next correction
// (and normal and type), recording the segment it was given.
class ProbeRun : public CollisionProbes {
protected:
    struct Answer {
        V3 r;
        V3 normal{0, 0, 0};
        uint8_t type = 0;
    };
    struct Segment {
        V3 s, e;
    };
    ProbeRun() {
        fake(vram::segment_blocked_filter3).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto word = [&](uint32_t at) { return std::bit_cast<float>(vuderu::load_u32(r, at)); };
            segments.push_back({{c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))},
                                {std::bit_cast<float>(static_cast<uint32_t>(c->r7)), word(sp + 0x10), word(sp + 0x14)}});
            const Answer a = answers.empty() ? Answer{} : answers.front();
            if (!answers.empty()) answers.pop_front();
            const uint32_t q = gs::at(gs::query_correction), n = gs::at(gs::query_normal);
            vuderu::store_f32(r, q, a.r.x), vuderu::store_f32(r, q + 4, a.r.y), vuderu::store_f32(r, q + 8, a.r.z);
            vuderu::store_f32(r, n, a.normal.x), vuderu::store_f32(r, n + 4, a.normal.y);
            vuderu::store_f32(r, n + 8, a.normal.z);
            vuderu::store_u8(r, gs::at(gs::query_type), a.type);
            c->r2 = a.r.x != 0 || a.r.y != 0 || a.r.z != 0;
        });
        box(4, 20, 4, 3, 0);
        place({10, 50, 20});
        mem().u32(kActor + 0x2C, 0x100 | 0x200).u32(pr::kMaskCopy, 0xFFFFFFFF);
    }
    std::deque<Answer> answers;
    std::vector<Segment> segments;
};

TEST_F(ProbeRun, KeptCorrectionsByProbeType) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> list;
        std::vector<Answer> answers;
        V3 move;
        uint32_t result;
    } cases[] = {
        {"floors 3 and 5 raise by 5", {{1, 0}, {2, 1}}, {{{0, 3, 0}}, {{0, 5, 0}}}, {0, 5, 0}, 3},
        {"a later ceiling's -2 replaces the 5", {{1, 0}, {2, 1}, {0x200, 2}}, {{{0, 3, 0}}, {{0, 5, 0}}, {{0, -2, 0}}},
         {0, -2, 0}, 0x203},
        {"a sideways floor hit moves but sets no bit", {{4, 0}}, {{{4, 0, -1}}}, {4, 0, -1}, 0},
        {"x and z by magnitude, ties keep the earlier", {{0x40, 0}, {0x80, 1}, {0x100, 2}},
         {{{-3, 0, 1}}, {{2, 0, -1}}, {{3, 7, 0}}}, {-3, 0, 1}, 0x1C0},
        {"floor y by value: a negative never wins", {{8, 0}, {16, 1}}, {{{0, -4, 0}}, {{0, -1, 0}}}, {0, 0, 0}, 0x18},
        {"a ceiling's 0 is no hit; wall y is ignored", {{0x200, 0}, {0x20, 1}}, {{{1, 0, 0}}, {{0, 9, 0}}}, {0, 0, 0}, 0},
        {"other types test nothing", {{0x400, 0}, {0x3, 1}, {0x8000, 2}}, {}, {0, 0, 0}, 0},
        {"a first type of 0 tests nothing", {}, {{{0, 5, 0}}}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place({10, 50, 20});
        uint32_t at = pr::kList;
        for (const auto& [bit, slot] : c.list) mem().u16(at, bit).u16(at + 2, slot), at += 4;
        mem().u32(at, 0);
        answers.assign(c.answers.begin(), c.answers.end());
        segments.clear();
        EXPECT_EQ(run(vram::object_collision_probe, kActor), c.result);
        EXPECT_EQ(mem().u32(pr::kHitMask), c.result);
        const V3 p = pos();
        EXPECT_EQ(p.x, 10 + c.move.x);
        EXPECT_EQ(p.y, 50 + c.move.y);
        EXPECT_EQ(p.z, 20 + c.move.z);
        std::size_t tested = 0;
        for (const auto& [bit, slot] : c.list) tested += bit == 0x200 || (bit >= 1 && bit <= 0x100 && std::has_single_bit(bit));
        EXPECT_EQ(segments.size(), tested);
    }
}

TEST_F(ProbeRun, SegmentsOfFloorWallAndCeilingProbes) {
    probe_list({{1, 0}, {0x20, 1}, {0x200, 2}});
    set_point(1, 0, {11, 53, 21});
    set_point(1, 1, {10, 63, 24});
    set_point(0, 2, {10, 50, 20});
    set_point(1, 2, {10, 73, 20});
    run(vram::object_collision_probe, kActor);
    ASSERT_EQ(segments.size(), 3u);
    // Floor and wall: from the root at half the box height plus the offset, to
    // the set-B point one unit lower; the ceiling from set A to set B one higher.
    const Segment want[] = {{{10, 63, 20}, {11, 52, 21}}, {{10, 63, 20}, {10, 62, 24}}, {{10, 50, 20}, {10, 74, 20}}};
    for (int i = 0; i < 3; ++i) {
        expect_point(segments[i].s, want[i].s, "start");
        expect_point(segments[i].e, want[i].e, "end");
    }
}

TEST_F(ProbeRun, WithoutBit0x200NothingMovesAndTheResultIs0) {
    probe_list({{1, 0}});
    answers = {{{0, 5, 0}}};
    mem().u32(kActor + 0x2C, 0x100);
    EXPECT_EQ(run(vram::object_collision_probe, kActor), 0u);
    EXPECT_EQ(mem().u32(pr::kHitMask), 1u) << "the hit mask stays readable";
    EXPECT_EQ(pos().y, 50.0f);
    // Disabled types are skipped; no first part tests nothing.
    mem().u32(pr::kMaskCopy, 2);
    segments.clear();
    run(vram::object_collision_probe, kActor);
    EXPECT_TRUE(segments.empty());
    mem().u32(pr::kMaskCopy, 1).u32(kActor + 0x24, 0).u32(pr::kHitMask, 0x77);
    EXPECT_EQ(run(vram::object_collision_probe, kActor), 0u);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(mem().u32(pr::kHitMask), 0u) << "cleared first";
}

TEST_F(ProbeRun, WallRecordOfProbe0x20AndRecordedPoints) {
    probe_list({{0x20, 3}, {0x40, 4}});
    // The normal as integers: truncated, a negative one stored as 0xFFFFFFFF.
    answers = {{{0, 0, 0}, {-160000.0f, 0.75f, 2.5e9f}, 0x21}, {{1, 0, 0}, {5, 5, 5}, 0x05}};
    set_point(1, 3, {-1.75f, 32767.9f, std::numeric_limits<float>::quiet_NaN()});
    set_point(1, 4, {70000.0f, -0.5f, -2.5f});
    mem().u32(kActor + 0x2C, 0x100 | 0x2000);
    run(vram::object_collision_probe, kActor);
    EXPECT_EQ(mem().u32(pr::kWallNormal), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(pr::kWallNormal + 4), 0u);
    EXPECT_EQ(mem().u32(pr::kWallNormal + 8), 2500000000u);
    EXPECT_EQ(mem().u32(pr::kWallType), 0x21u) << "written though probe 0x20 did not hit; 0x40 leaves it";
    const auto rec = [&](int axis, uint32_t i) { return mem().u16(pr::kRecorded[axis] + 2 * i); };
    EXPECT_EQ(rec(0, 3), 0xFFFFu);
    EXPECT_EQ(rec(1, 3), 0x7FFFu);
    EXPECT_EQ(rec(2, 3), 0xFFFFu) << "NaN: 0x7FFFFFFF, low halfword";
    EXPECT_EQ(rec(0, 4), static_cast<uint16_t>(70000));
    EXPECT_EQ(rec(1, 4), 0u);
    EXPECT_EQ(rec(2, 4), 0xFFFEu);
    // Without flag 0x2000 nothing is recorded.
    mem().u32(kActor + 0x2C, 0x100).u16(pr::kRecorded[0] + 6, 0x1234);
    answers = {{{0, 0, 0}}};
    run(vram::object_collision_probe, kActor);
    EXPECT_EQ(rec(0, 3), 0x1234u);
}

// The contact flags with the probe run and the angle scripted.
class ContactFlags : public CollisionProbes {
protected:
    ContactFlags() {
        probe = &fake(vram::object_collision_probe).does([this](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, pr::kHitMask, hit_mask);
            vuderu::store_u32(r, pr::kWallType, wall_type);
            c->r2 = result;
        });
        atan = &fake(vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) { c->r2 = angle; });
        mem().u32(kActor + 0x2C, 0x100);
    }
    Fake* probe = nullptr;
    Fake* atan = nullptr;
    uint32_t hit_mask = 0, wall_type = 0, result = 0, angle = 0;
};

TEST_F(ContactFlags, FlagsAfterEachCase) {
    struct Case {
        uint32_t old_flags, result, type;
        uint32_t flags;
        bool vy_cleared;
    } cases[] = {
        {0x04 | 0x20 | 0x100, 0, 0, 0x02 | 0x20 | 0x100, false},  // no hit: 0x2 from 0x4, the rest cleared
        {0xFA, 0, 0, 0x20, false},                               // old 0x4 clear: 0x2 clear too
        {0x00, 0x01, 0, 0x04, true},                             // floor
        {0x04, 0x10, 0, 0x06, true},
        {0x00, 0x200, 0, 0x04, true},                            // ceiling
        {0x00, 0x40, 0x21, 0x80, false},                         // wall of type 0x21
        {0x00, 0x100, 0x05, 0x08, false},                        // wall of another type
        {0x00, 0x81, 0x21, 0x84, true},
        {0x00, 0x400, 0x21, 0x00, false},                        // bits outside both groups
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.old_flags << " " << c.result);
        mem().u32(kActor + 0x30, c.old_flags).f32(kActor + 0x44, -3.0f).u32(kActor + 0x58, 0);
        hit_mask = c.result | 0x10000, result = c.result, wall_type = c.type;
        run(vram::object_collision_step, kActor);
        EXPECT_EQ(mem().u32(kActor + 0x30), c.flags);
        EXPECT_EQ(mem().u32(kActor + 0x58), c.result | 0x10000) << "the whole hit mask";
        EXPECT_EQ(f32(kActor + 0x44), c.vy_cleared ? 0.0f : -3.0f);
    }
    EXPECT_EQ(atan->count(), 0u) << "no probe 0x20 hit, no facing test";
    // Without bit 0x100: untouched, never probed.
    const std::size_t probes = probe->count();
    mem().u32(kActor + 0x2C, 0x200).u32(kActor + 0x30, 0x04);
    run(vram::object_collision_step, kActor);
    EXPECT_EQ(mem().u32(kActor + 0x30), 0x04u);
    EXPECT_EQ(probe->count(), probes);
}

TEST_F(ContactFlags, FacingTheWallOfProbe0x20) {
    // d = (heading - (a + 0x1800)) & 0x1FFF; facing when d ^ 0x1000 <= 0x3FF or
    // >= 0x1C01, except d = 0xFFF.
    struct Case {
        uint32_t d;
        bool facing;
    } cases[] = {{0xFFF, false}, {0xFFE, true},  {0x1000, true},  {0x0, false},   {0x13FF, true},
                 {0x1400, false}, {0xC01, true}, {0xC00, false}, {0x1FFF, false}, {0x1200, true}};
    mem().u32(pr::kWallNormal, 0xFFFFFFFF).u32(pr::kWallNormal + 8, 0xFFFFFFFF);
    for (uint32_t type : {0x21u, 0x06u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << std::hex << c.d << " type " << type);
            angle = 0x123;
            place({0, 0, 0}, static_cast<int16_t>((c.d + angle + 0x1800) & 0x1FFF));
            mem().u32(kActor + 0x30, 0);
            hit_mask = result = 0x20, wall_type = type;
            run(vram::object_collision_step, kActor);
            const uint32_t wall = type == 0x21 ? 0x80 : 0x08, facing = type == 0x21 ? 0x40 : 0x10;
            EXPECT_EQ(mem().u32(kActor + 0x30), wall | (c.facing ? facing : 0u));
        }
    }
    // The integers read back as unsigned: 0 - 0xFFFFFFFF is 1; 0xFFFFFFFF is 2^32.
    EXPECT_EQ(atan->calls().back().f12, 1.0f);
    EXPECT_EQ(atan->calls().back().f14, 4294967296.0f);
    mem().u32(pr::kWallNormal, 160000).u32(pr::kWallNormal + 8, 160000);
    run(vram::object_collision_step, kActor);
    EXPECT_EQ(atan->calls().back().f12, 4294807296.0f);
    EXPECT_EQ(atan->calls().back().f14, 160000.0f);
}

// A scene through the real queries: a floor at y = 0, a wall of type 0x21
// facing -x at x = 50, one of type 5 facing -z at z = 50, a ceiling facing down
// at y = 100.
class ProbeScene : public CollisionProbes {
protected:
    ProbeScene() {
        add_object(0, plant_mesh(kMeshes, {tri(0x01, {-1000, 0, -1000}, {-1000, 0, 3000}, {3000, 0, -1000}), end_record()}),
                   {0, 0, 0});
        add_object(1, plant_mesh(kMeshes + 0x2000, {tri(0x21, {0, -3000, -3000}, {0, -3000, 5000}, {0, 5000, -3000}),
                                                   end_record()}),
                   {50, 0, 0});
        add_object(2, plant_mesh(kMeshes + 0x4000, {tri(0x05, {-3000, -3000, 0}, {-3000, 5000, 0}, {5000, -3000, 0}),
                                                   end_record()}),
                   {0, 0, 50});
        add_object(3, plant_mesh(kMeshes + 0x6000, {tri(0x02, {-1000, 0, -1000}, {3000, 0, -1000}, {-1000, 0, 3000}),
                                                   end_record()}),
                   {0, 100, 0});
        // Box: half width 5, height 20, half depth 5; the floor probe at the
        // feet, the wall probe ahead at mid height, the top for the ceiling.
        box(5, 20, 5, 0, 0);
        probe_list({{1, 0}, {0x20, 1}, {0x200, 3}});
        mem().u32(kActor + 0x2C, 0x100 | 0x200).u32(kActor + 0x54, 1 | 0x20 | 0x200);
    }
    uint32_t step(V3 at, int16_t heading) {
        place(at, heading);
        run(vram::object_build_probe_points, kActor, 1);
        set_point(0, 3, {at.x, at.y + 10, at.z});  // set 0 comes from the field's builder
        run(vram::object_collision_step, kActor);
        return mem().u32(kActor + 0x30);
    }
};

TEST_F(ProbeScene, FloorWallsAndCeilingThroughTheRealQueries) {
    mem().f32(kActor + 0x44, -2.0f);
    EXPECT_EQ(step({0, -0.5f, 0}, 0) & 0xFC, 0x04u) << "sunk into the floor: vertical contact";
    EXPECT_GT(pos().y, 0.0f) << "raised to the probe's contact, which lies below the feet";
    EXPECT_LE(pos().y, 1.5f);
    EXPECT_EQ(f32(kActor + 0x44), 0.0f);
    EXPECT_EQ(step({47, 30, 0}, 2048) & 0xD8, 0x80u | 0x40u) << "walking +x into the type-0x21 wall, facing it";
    EXPECT_LT(pos().x, 45.01f) << "pushed back out of the wall";
    EXPECT_EQ(mem().u32(probes::kWallType), 0x21u);
    // The wall facing -z, walked into along +z: its normal's integers read
    // back as unsigned put the wall's direction on the other side: a wall,
    // not faced (the game's own result).
    EXPECT_EQ(step({0, 30, 47}, 0) & 0xD8, 0x08u) << "the type-5 wall";
    EXPECT_LT(pos().z, 45.01f);
    EXPECT_EQ(step({0, 85, 0}, 0) & 0x04, 0x04u) << "head in the ceiling";
    EXPECT_LT(pos().y, 80.0f);
    EXPECT_EQ(step({0, 30, 0}, 0) & 0xDC, 0u) << "in the open";
}

TEST_F(CollisionProbes, ShapeFollowsTheRootPartAndShapeSetUp) {
    place({1, 2, 3}, 77);
    mem().f32(kActor + 0x78, 9).u32(kActor + 0x2C, 0);
    run(vram::collision_shape_follow_part, kActor);
    EXPECT_EQ(f32(kActor + 0x78), 9.0f) << "without bit 0x400";
    mem().u32(kActor + 0x2C, 0x400).u16(kActor + 0x86, 5);
    run(vram::collision_shape_follow_part, kActor);
    expect_point(vec(kActor + 0x78), {1, 2, 3}, "follows");
    EXPECT_EQ(mem().u16(kActor + 0x86), 5u) << "angles stay";
    // The compact record when there is no full one.
    mem().u32(kActor + 0x100 + 0x2C, 0).u32(kActor + 0x100 + 0x30, kActor + 0x300);
    mem().f32(kActor + 0x304, 4).f32(kActor + 0x308, 5).f32(kActor + 0x30C, 6);
    mem().u16(kActor + 0x310, 10).u16(kActor + 0x312, 20).u16(kActor + 0x314, 0xFFF0);
    run(vram::collision_shape_follow_part, kActor);
    expect_point(vec(kActor + 0x78), {4, 5, 6}, "compact");
    // The shape of kind 3, entry 2: file A and the entry word resolved.
    mem().u32(0x80171CEC + 4 * 3, 0x80560000).u32(0x80560000, 0x80560100).u32(0x80560004, 0x80560200);
    mem().u16(0x80560100, 44).u16(0x80560102, 45).u32(0x80560208, 0x0D001230);
    auto& resolve = fake(vram::resource_resolve).returns({0x80345678});
    run(vram::object_set_collision_shape, kActor, 3, 2);
    EXPECT_EQ(mem().u32(kActor + 0x2C), 0xC00u);
    ASSERT_EQ(resolve.count(), 1u);
    EXPECT_EQ(resolve.calls()[0].a[0], 44u) << "file A even for a segment 0xD entry";
    EXPECT_EQ(resolve.calls()[0].a[1], 0x0D001230u);
    EXPECT_EQ(mem().u32(kActor + 0x74), 0x80345678u);
    expect_point(vec(kActor + 0x78), {4, 5, 6}, "shape position");
    EXPECT_EQ(mem().u16(kActor + 0x84), 10u);
    EXPECT_EQ(mem().u16(kActor + 0x86), 20u);
    EXPECT_EQ(mem().u16(kActor + 0x88), 0xFFF0u);
}

}  // namespace
}  // namespace gametest
