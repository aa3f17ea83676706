// The crossing test and the division formulas against the MIPS oracle: one table
// of triangles (front and back faces, edges and vertices, parallel segments,
// degenerate triangles, a cross product that wraps at 32 bits) through the
// one-sided and two-sided run tests, the nearest hit's distance, plane and
// normal, the contact and slide points; and the box entry distances.
//
// The golden words were printed by oracle/collision_oracle.c, compiled for
// big-endian MIPS and run under qemu (../shared/tools/mips-oracle
// tests/game/oracle/collision_oracle.c); its case table is the one below.
#include <gtest/gtest.h>

#include "tests/game/collision_fixture.h"

namespace gametest {
namespace {

using namespace game;

struct Golden {
    uint32_t dist2, plane, normal[3], contact[3], slide[3];
};
struct TriangleRow {
    int16_t v[3][3];
    V3 s, e;
    uint32_t front, two_sided;
    Golden hit;  // for a front hit
    const char* what = "";
};

const TriangleRow kTriangles[] = {
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, 10, 10}, 1, 1, {0x42C80000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x41200000, 0xBE800000, 0x41200000}, {0x41200000, 0xBE800000, 0x41200000}}},  // front face
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 10, 10}, {10, -10, 10}, 0, 1, {}},  // back face
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, 0}, {50, 10, 0}, 1, 1, {0x42C80000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x42480000, 0xBE800000, 0x00000000}, {0x42480000, 0xBE800000, 0x00000000}}},  // on edge v0 v1
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {0, -10, 0}, {0, 10, 0}, 1, 1, {0x42C80000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x00000000, 0xBE800000, 0x00000000}, {0x00000000, 0xBE800000, 0x00000000}}},  // on vertex v0
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, 50}, {50, 10, 50}, 1, 1, {0x42C80000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x42480000, 0xBE800000, 0x42480000}, {0x42480000, 0xBE800000, 0x42480000}}},  // on the hypotenuse
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {90, -10, 90}, {90, 10, 90}, 0, 0, {}},  // outside the hypotenuse
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, -20}, {50, 10, 10}, 0, 0, {}},  // crosses the plane outside edge v0 v1
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {-20, -10, 50}, {10, 10, 50}, 0, 0, {}},  // crosses the plane outside edge v2 v0
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, 0, 10}, 1, 1, {0x42C80000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x41200000, 0xBE800000, 0x41200000}, {0x41200000, 0xBE800000, 0x41200000}}},  // ends on the plane
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 0, 10}, {10, 10, 10}, 1, 1, {0x00000000, 0x80000000, {0x00000000, 0xC61C4000, 0x00000000}, {0x41200000, 0xBE800000, 0x41200000}, {0x41200000, 0xBE800000, 0x41200000}}},  // starts on the plane
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, -5, 10}, 0, 0, {}},  // stops short
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 0, 10}, {20, 0, 10}, 0, 0, {}},  // parallel, in the plane
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -5, 10}, {20, -5, 10}, 0, 0, {}},  // parallel, in front
    {{{0, 0, 0}, {10, 10, 10}, {20, 20, 20}}, {10, -10, 0}, {0, 30, 10}, 0, 0, {}},  // degenerate: a line
    {{{5, 5, 5}, {5, 5, 5}, {30, 0, 2}}, {5, -10, 5}, {5, 20, 5}, 0, 0, {}},  // degenerate: two equal vertices
    {{{-37, 12, 5}, {41, -3, 19}, {7, 55, -28}}, {1.3f, -20.7f, 3.1f}, {4.9f, 40.2f, -2.6f}, 0, 1, {}},  // slanted, one side
    {{{-37, 12, 5}, {41, -3, 19}, {7, 55, -28}}, {4.9f, 40.2f, -2.6f}, {1.3f, -20.7f, 3.1f}, 1, 1, {0x43C1F3F3, 0xC7736500, {0xC2D60000, 0x45476000, 0x457AE000}, {0x40707AE8, 0x41A6FB5E, 0xBF4A81E3}, {0x3F529B98, 0xC0CF08C2, 0x41A80C2B}}},  // slanted, other side
    {{{-1200, 40, 300}, {900, -75, 1800}, {350, 610, -950}}, {-3.75f, 512.125f, 90.5f}, {17.2f, -480.9f, 101.3f}, 1, 1, {0x4764F494, 0xCEAE8806, {0xC92DA520, 0x4A970FE0, 0x49A7E090}, {0x3FACEADD, 0x43872BE0, 0x42BA425A}, {0xC2A240E6, 0x434B69A7, 0x4391B5F1}}},  // large, fractions
    {{{-1200, 40, 300}, {900, -75, 1800}, {350, 610, -950}}, {17.2f, -480.9f, 101.3f}, {-3.75f, 512.125f, 90.5f}, 0, 1, {}},  // large, reversed
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, -50}, {0.5f, 0.25f, 150}, 0, 0, {}},  // normal z wraps
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, 150}, {0.5f, 0.25f, -50}, 0, 0, {}},  // normal z wraps, reversed
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, 150}, {0.5f, 0.25f, -400}, 0, 1, {}},  // wrapped plane, long
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, -400}, {0.5f, 0.25f, 150}, 1, 1, {0x469B4DFA, 0xD227A358, {0x00000000, 0xCAB71B00, 0xCE25B170}, {0x3F000000, 0x3E800000, 0xC381A0EA}, {0x3F000000, 0xC0521DA1, 0xC3819D03}}},  // wrapped plane, long, reversed
};

struct BoxRow {
    int16_t lo[3], hi[3];
    V3 s, e;
    uint32_t distance;
};
const BoxRow kBoxes[] = {
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {20, 5, 5}, 0x42C80000},
    {{0, 0, 0}, {10, 10, 10}, {20, 5, 5}, {-10, 5, 5}, 0x42C80000},
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {0, 5, 5}, 0x42C80000},
    {{0, 0, 0}, {10, 10, 10}, {-10, 10, 5}, {20, 10, 5}, 0x42C80000},
    {{0, 0, 0}, {10, 10, 10}, {-10, -10, 5}, {20, 20, 5}, 0x43480000},
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {-5, 5, 5}, 0xBF800000},
    {{0, 0, 0}, {10, 10, 10}, {0, 5, 5}, {-7, 1, 2}, 0x00000000},
    {{0, 0, 0}, {10, 10, 10}, {-10, 20, 5}, {20, 20, 5}, 0xBF800000},
    {{-7, -3, 2}, {11, 9, 13}, {-20.5f, 1.25f, 7.75f}, {30.1f, 4.4f, 9.9f}, 0x4337490E},
    {{-7, -3, 2}, {11, 9, 13}, {3.3f, 40.7f, -6.1f}, {-1.9f, -12.4f, 21.6f}, 0x44A0FF7C},
    {{-7, -3, 2}, {11, 9, 13}, {30.1f, 4.4f, 29.9f}, {-20.5f, 1.25f, 0.75f}, 0x448FB130},
};

class CollisionFormulas : public CollisionTest {};

TEST_F(CollisionFormulas, TriangleTableMatchesTheOracle) {
    accept_all();
    for (const auto& row : kTriangles) {
        SCOPED_TRACE(::testing::Message() << "triangle row " << (&row - kTriangles));
        const auto& v = row.v;
        const uint32_t list = plant_mesh(kMeshes, {tri(0x47, {v[0][0], v[0][1], v[0][2]}, {v[1][0], v[1][1], v[1][2]},
                                                       {v[2][0], v[2][1], v[2][2]}),
                                                   end_record()});
        plant_block(list, row.s, row.e);
        EXPECT_EQ(run(vram::triangle_list_any_crossing, kBlock), row.front);
        EXPECT_EQ(run(vram::shape_run_any_hit_exact, kBlock), row.two_sided);

        mem().f32(kBlock + 0x20, collision::kFar).u8(kBlock + 0x1C, 0);
        ASSERT_EQ(run(vram::triangle_list_nearest_crossing, kBlock), row.front);
        if (!row.front) {
            EXPECT_EQ(mem().u32(kBlock + 0x20), 0x4F000000u) << "a miss leaves the distance";
            continue;
        }
        const Golden& g = row.hit;
        EXPECT_EQ(mem().u8(kBlock + 0x1C), 0x47);
        EXPECT_EQ(mem().u32(kBlock + 0x20), g.dist2);
        EXPECT_EQ(mem().u32(kBlock + 0x30), g.plane);
        for (uint32_t a = 0; a < 3; ++a) EXPECT_EQ(mem().u32(kBlock + 0x24 + 4 * a), g.normal[a]) << "normal " << a;
        run(vram::query_hit_point, kBlock, kOut, kOut + 4, kOut + 8);
        for (uint32_t a = 0; a < 3; ++a) EXPECT_EQ(mem().u32(kOut + 4 * a), g.contact[a]) << "contact " << a;
        run(vram::hit_slide_point, kBlock, kOut, kOut + 4, kOut + 8);
        for (uint32_t a = 0; a < 3; ++a) EXPECT_EQ(mem().u32(kOut + 4 * a), g.slide[a]) << "slide " << a;
    }
}

// A zero normal divides 0 by 0: the FPU's default NaN in every output, no trap.
TEST_F(CollisionFormulas, SlidePointOnAZeroNormalIsTheFpuNaN) {
    for (const float plane : {0.0f, 5.0f}) {
        plant_block(0, {0, 0, 0}, {1.5f, -2.0f, 3.25f});
        mem().f32(kBlock + 0x24, 0).f32(kBlock + 0x28, 0).f32(kBlock + 0x2C, 0).f32(kBlock + 0x30, plane);
        mem().fill(kOut, 12, 0);
        run(vram::hit_slide_point, kBlock, kOut, kOut + 4, kOut + 8);
        for (uint32_t a = 0; a < 3; ++a) EXPECT_EQ(mem().u32(kOut + 4 * a), 0x7FBFFFFFu) << "plane " << plane;
    }
}

TEST_F(CollisionFormulas, BoxEntryDistancesMatchTheOracle) {
    for (const auto& row : kBoxes) {
        SCOPED_TRACE(::testing::Message() << "box row " << (&row - kBoxes));
        const uint32_t rec = plant_mesh(kMeshes, {box(0xFE, 1, {row.lo[0], row.lo[1], row.lo[2]},
                                                      {row.hi[0], row.hi[1], row.hi[2]})});
        plant_block(rec, row.s, row.e);
        const auto before = mem().bytes(kBlock, 0x34);
        run(vram::segment_box_entry_distance, kBlock);
        EXPECT_EQ(bits(ctx().f0.fl), row.distance);
        EXPECT_EQ(mem().bytes(kBlock, 0x34), before) << "the record is not modified";
    }
}

}  // namespace
}  // namespace gametest
