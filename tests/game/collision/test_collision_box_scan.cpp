// The box tests of the mesh walks on random meshes and segments, against the
// tests written out plainly: which runs a box index passes on, and which
// triangles reach the type filter, for word-aligned meshes and for meshes two
// bytes off, with segment bounds that are fractional, huge, infinite or NaN;
// the box index with each way of scanning it the host has.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "game/collision/box_tests.h"
#include "game/support/mips_math.h"
#include "tests/game/collision_fixture.h"

namespace gametest {
namespace {

using namespace game;

class CollisionBoxScan : public CollisionTest {
protected:
    std::mt19937 rng{20261217};

    int16_t coordinate() {
        switch (rng() % 8) {
            case 0: return static_cast<int16_t>(rng());                          // anywhere
            case 1: return static_cast<int16_t>(rng() % 2 ? 32767 : -32768);     // the ends
            default: return static_cast<int16_t>(static_cast<int32_t>(rng() % 201) - 100);
        }
    }
    float bound() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        switch (rng() % 16) {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return rng() % 2 ? inf : -inf;
            case 2: return rng() % 2 ? 1e9f : -2147483648.0f;
            case 3: return static_cast<float>(static_cast<int32_t>(rng() % 140000) - 70000);  // past 16 bits
            case 4: return rng() % 2 ? 32767.5f : -32768.5f;
            case 5: return -0.0f;
            default: return static_cast<float>(static_cast<int32_t>(rng() % 24001) - 12000) / 100.0f;
        }
    }
    V3 point() { return {bound(), bound(), bound()}; }

    static float smaller(float s, float e) { return e < s ? e : s; }
    static float larger(float s, float e) { return e < s ? s : e; }
};

// A box index record is passed on when no axis has its minimum above the
// segment's truncated maximum or its maximum below the truncated minimum. The
// index lies word-aligned, two bytes off, or at the top of RDRAM without its
// end record; the bytes that are neither a bound, the kind nor the index are random.
TEST_F(CollisionBoxScan, BoxIndexPassesOnTheRunsOfTouchingBoxes) {
    using collision::BoxScan;
    std::vector<uint32_t> runs;
    fake(vram::triangle_list_nearest_crossing).does([&](uint8_t*, vuderu_context* c) {
        runs.push_back(mem().u32(static_cast<uint32_t>(c->r4)));
        c->r2 = 0;
    });
    auto trunc16 = [](float f) { return static_cast<int16_t>(mips::trunc_w(f)); };
    const BoxScan chosen = collision::box_scan();
    EXPECT_EQ(chosen, collision::best_box_scan());
    for (const BoxScan scan : {BoxScan::baseline, BoxScan::avx2}) {
        if (!collision::select_box_scan(scan)) {
            EXPECT_EQ(scan, BoxScan::avx2) << "every host has the baseline scan";
            EXPECT_EQ(collision::box_scan(), BoxScan::baseline) << "the choice stays";
            continue;
        }
        ASSERT_EQ(collision::box_scan(), scan);
        for (int round = 0; round < 1500; ++round) {
            const int boxes = 1 + static_cast<int>(rng() % 13);
            const bool at_top = round % 3 == 2;
            const uint32_t mesh = at_top ? 0x80800000u - 20 * static_cast<uint32_t>(boxes)
                                         : kMeshes + (round % 3 == 0 ? 0 : 2);  // word-aligned, then two bytes off
            std::vector<MeshRecord> records;
            std::vector<std::array<int16_t, 6>> bounds;
            for (int b = 0; b < boxes; ++b) {
                std::array<int16_t, 6> v{};
                for (auto& c : v) c = coordinate();
                bounds.push_back(v);
                records.push_back(box(b == 0 ? 0xFE : static_cast<uint8_t>(rng() % 0xFF), static_cast<int16_t>(b + 1),
                                      {v[0], v[1], v[2]}, {v[3], v[4], v[5]}));
                for (const int i : {1, 2, 3, 6, 7}) records.back().bytes[i] = static_cast<uint8_t>(rng());
            }
            if (!at_top) records.push_back(end_record());
            plant_mesh(mesh, records);
            const V3 s = point(), e = point();
            plant_block(mesh, s, e);
            const float sv[3] = {s.x, s.y, s.z}, ev[3] = {e.x, e.y, e.z};
            std::vector<uint32_t> expected;
            for (int b = 0; b < boxes; ++b) {
                bool apart = false;
                for (int a = 0; a < 3; ++a)
                    apart = apart || bounds[b][a] > trunc16(larger(sv[a], ev[a])) ||
                            bounds[b][3 + a] < trunc16(smaller(sv[a], ev[a]));
                if (!apart) expected.push_back(mesh + 20 * static_cast<uint32_t>(b + 1));
            }
            runs.clear();
            run(vram::shape_list_nearest_hit, kBlock);
            ASSERT_EQ(runs, expected) << "scan " << static_cast<int>(scan) << ", round " << round << ", segment ("
                                      << s.x << ", " << s.y << ", " << s.z << ") to (" << e.x << ", " << e.y << ", "
                                      << e.z << ")";
        }
    }
    collision::select_box_scan(chosen);
}

// A triangle reaches the filter when its box, compared as floats with the
// segment's, overlaps it on every axis (a NaN bound fails every comparison:
// dropped by the one-sided tests, never apart for the two-sided one).
TEST_F(CollisionBoxScan, RunTestsFilterTheTrianglesWhoseBoxesOverlap) {
    auto& filter = fake(0x80470000).returns({0});
    mem().u32(collision::kTypeFilter, 0x80470000);
    for (int round = 0; round < 1500; ++round) {
        const uint32_t list = kMeshes + (round % 2 == 0 ? 0 : 2);
        const int count = 1 + static_cast<int>(rng() % 12);
        std::vector<MeshRecord> records;
        std::vector<std::array<int16_t, 9>> tris;
        for (int t = 0; t < count; ++t) {
            std::array<int16_t, 9> v{};
            const bool near = rng() % 2 == 0;  // a small triangle near the origin, or anything
            for (auto& c : v) c = near ? static_cast<int16_t>(static_cast<int32_t>(rng() % 41) - 20) : coordinate();
            tris.push_back(v);
            records.push_back(tri(static_cast<uint8_t>(t + 1), {v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}));
        }
        records.push_back(end_record());
        plant_mesh(list, records);
        const V3 s = point(), e = point();
        const float sv[3] = {s.x, s.y, s.z}, ev[3] = {e.x, e.y, e.z};
        std::vector<uint32_t> keep, touch;
        for (int t = 0; t < count; ++t) {
            bool kept = true, apart = false;
            for (int a = 0; a < 3; ++a) {
                const int16_t* v = tris[t].data();
                const float lo = static_cast<float>(std::min({v[a], v[3 + a], v[6 + a]}));
                const float hi = static_cast<float>(std::max({v[a], v[3 + a], v[6 + a]}));
                const float slo = smaller(sv[a], ev[a]), shi = larger(sv[a], ev[a]);
                kept = kept && lo <= shi && hi >= slo;
                apart = apart || lo > shi || hi < slo;
            }
            if (kept) keep.push_back(static_cast<uint32_t>(t + 1));
            if (!apart) touch.push_back(static_cast<uint32_t>(t + 1));
        }
        auto filtered = [&](uint32_t routine) {
            const std::size_t before = filter.count();
            plant_block(list, s, e);
            mem().f32(kBlock + 0x20, collision::kFar);
            run(routine, kBlock);
            std::vector<uint32_t> types;
            for (std::size_t i = before; i < filter.count(); ++i) types.push_back(filter.calls()[i].a[0]);
            return types;
        };
        SCOPED_TRACE(::testing::Message() << "round " << round << ", segment (" << s.x << ", " << s.y << ", " << s.z
                                          << ") to (" << e.x << ", " << e.y << ", " << e.z << ")");
        ASSERT_EQ(filtered(vram::triangle_list_nearest_crossing), keep);
        ASSERT_EQ(filtered(vram::triangle_list_any_crossing), keep);
        ASSERT_EQ(filtered(vram::shape_run_any_hit_exact), touch);
    }
}

}  // namespace
}  // namespace gametest
