// The mesh walks (marker records, the box index and its integer segment box),
// the list type filters, the walks' guard at the end of RDRAM, and the plane
// vector split.
#include <gtest/gtest.h>

#include <limits>

#include "tests/game/collision_fixture.h"

namespace gametest {
namespace {

using namespace game;

class CollisionWalks : public CollisionTest {
protected:
    // The run test at `vram` replaced by a fake that records the block's cursor
    // at each call and answers `hit`.
    std::vector<uint32_t>& record_runs(uint32_t vram, uint32_t hit) {
        fake(vram).does([this, hit](uint8_t*, vuderu_context* c) {
            cursors_.push_back(mem().u32(static_cast<uint32_t>(c->r4)));
            c->r2 = hit;
        });
        return cursors_;
    }
    std::vector<uint32_t> cursors_;
};

TEST_F(CollisionWalks, MarkerRecordsAtTheHead) {
    const uint32_t mesh = plant_mesh(kMeshes, {marker(), marker(), tri(1, {0, 0, 0}, {0, 0, 9}, {9, 0, 0}), end_record()});
    auto& runs = record_runs(vram::triangle_list_nearest_crossing, 0);
    record_runs(vram::triangle_list_any_crossing, 0);
    record_runs(vram::shape_run_any_hit_exact, 0);
    plant_block(mesh, {1, 5, 1}, {1, -5, 1});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 0u);
    EXPECT_EQ(mem().u32(kBlock + 0x20), 0x4F000000u) << "the nearest walk starts from 2^31";
    mem().f32(kBlock + 0x20, 7.0f).u32(kBlock, mesh);
    EXPECT_EQ(run(vram::shape_list_any_hit, kBlock), 0u);
    EXPECT_EQ(f32(kBlock + 0x20), 7.0f) << "the any-hit walk leaves the distance";
    mem().u32(kBlock, mesh);
    EXPECT_EQ(run(vram::mesh_any_crossing_two_sided, kBlock), 0u);
    // All marker records before the nearest walk, one before the others.
    EXPECT_EQ(runs, (std::vector<uint32_t>{mesh + 40, mesh + 20, mesh + 20}));
}

// Boxes A (run at 3) and B (run at 6) touch the segment's integer box, C does not.
TEST_F(CollisionWalks, BoxIndexVisitsTheRunsOfTheBoxesTheSegmentTouches) {
    const uint32_t mesh = plant_mesh(kMeshes, {marker(), box(0xFE, 3, {-10, -10, -10}, {0, 10, 10}),
                                               box(0x00, 6, {5, -10, -10}, {20, 10, 10}),
                                               box(0x31, 3, {100, -10, -10}, {200, 10, 10}), end_record()});
    const uint32_t header = mesh + 20;
    auto& runs = record_runs(vram::triangle_list_nearest_crossing, 1);
    plant_block(mesh, {-0.5f, 0, 0}, {5.9f, 0, 0});  // integer box x 0..5: touches A and B on their faces
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 1u);
    EXPECT_EQ(runs, (std::vector<uint32_t>{header + 60, header + 120}));

    runs.clear();
    plant_block(mesh, {-0.9f, 0, 0}, {-0.1f, 0, 0});  // truncated toward zero: 0..0
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 1u);
    EXPECT_EQ(runs, (std::vector<uint32_t>{header + 60}));

    runs.clear();
    plant_block(mesh, {30, 0, 0}, {40, 0, 0});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 0u);
    EXPECT_TRUE(runs.empty());

    // The any-hit walks stop at the first run that reports a hit.
    record_runs(vram::triangle_list_any_crossing, 1);
    runs.clear();
    plant_block(mesh, {-0.5f, 0, 0}, {5.9f, 0, 0});
    EXPECT_EQ(run(vram::shape_list_any_hit, kBlock), 1u);
    EXPECT_EQ(runs, (std::vector<uint32_t>{header + 60}));
}

// The runs behind a box index: the nearest crossing over all of them.
TEST_F(CollisionWalks, NearestHitOverTheRunsOfABoxIndex) {
    accept_all();
    const uint32_t mesh = plant_mesh(kMeshes, {
        box(0xFE, 3, {-100, -100, -100}, {100, 0, 100}),                    // 0: run of the low floor
        box(0x10, 5, {-100, 0, -100}, {100, 10, 100}),                       // 1: run of the high floor
        end_record(),                                                        // 2
        tri(0x0A, {-100, -5, -100}, {-100, -5, 100}, {100, -5, -100}), end_record(),  // 3, 4
        tri(0x0B, {-100, 6, -100}, {-100, 6, 100}, {100, 6, -100}), end_record(),    // 5, 6
    });
    plant_block(mesh, {-10, 20, -10}, {-10, -20, -10});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 1u);
    EXPECT_EQ(mem().u8(kBlock + 0x1C), 0x0B);
    EXPECT_EQ(f32(kBlock + 0x20), 14.0f * 14.0f);
    // The plain list of the first run alone, and from below (a back face): none.
    plant_block(mesh + 60, {-10, 20, -10}, {-10, -20, -10});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 1u);
    EXPECT_EQ(mem().u8(kBlock + 0x1C), 0x0A);
    plant_block(mesh, {-10, -20, -10}, {-10, 20, -10});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 0u);
    EXPECT_EQ(run(vram::mesh_any_crossing_two_sided, kBlock), 1u);
}

TEST_F(CollisionWalks, ListFilters) {
    const uint32_t filters[] = {vram::hit_type_filter0, vram::hit_type_filter1, vram::hit_type_filter2,
                                vram::hit_type_filter3, vram::hit_type_filter4, vram::collision_filter_list5};
    for (uint32_t n = 0; n < 6; ++n) mem().u8(0x80163530 + 0x40 * n, 0xFF);
    for (uint32_t n = 0; n < 6; ++n) {
        SCOPED_TRACE(::testing::Message() << "list " << n);
        const uint32_t list = 0x80163530 + 0x40 * n;
        EXPECT_EQ(run(filters[n], 0x07), 1u) << "an empty list accepts every type";
        mem().bytes(list, {0x02, 0x07, 0x47, 0xFF, 0x09});
        EXPECT_EQ(run(filters[n], 0x07), 0u);
        EXPECT_EQ(run(filters[n], 0x47), 0u) << "the high two bits are ignored";
        EXPECT_EQ(run(filters[n], 0x1C7), 0u) << "only the low byte counts";
        EXPECT_EQ(run(filters[n], 0x09), 1u) << "after the end byte";
        mem().bytes(list, {0x47, 0xFF});
        EXPECT_EQ(run(filters[n], 0x07), 1u) << "a list byte above 0x3F never matches";
        mem().u8(list, 0xFF);
    }
    EXPECT_EQ(run(vram::collision_filter_accept_all, 0xFF), 1u);
}

// Mesh walks that would leave RDRAM end there: a run without its end record at
// the top of RDRAM, a sub-list index that points below it, a cursor of 0.
TEST_F(CollisionWalks, WalksStopAtTheEndOfRdram) {
    accept_all();
    const uint32_t top = 0x80800000 - 20 * 6;
    mem().fill(top, 20 * 6, 0x11);  // six records of type 0x11, no 0xFF
    plant_block(top, {-1e6f, -1e6f, -1e6f}, {1e6f, 1e6f, 1e6f});
    EXPECT_EQ(run(vram::triangle_list_any_crossing, kBlock), 0u);
    EXPECT_EQ(run(vram::shape_run_any_hit_exact, kBlock), 0u);
    mem().f32(kBlock + 0x20, collision::kFar);
    EXPECT_EQ(run(vram::triangle_list_nearest_crossing, kBlock), 0u);
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 0u);

    const uint32_t low = 0x80000400;
    plant_mesh(low, {box(0xFE, -1000, {-100, -100, -100}, {100, 100, 100}), end_record()});
    for (const uint32_t walk : {vram::shape_list_nearest_hit, vram::shape_list_any_hit, vram::mesh_any_crossing_two_sided}) {
        plant_block(low, {0, 5, 0}, {0, -5, 0});
        EXPECT_EQ(run(walk, kBlock), 0u);
        plant_block(0, {0, 5, 0}, {0, -5, 0});
        EXPECT_EQ(run(walk, kBlock), 0u);
    }
    // Markers up to the end of RDRAM.
    mem().fill(top, 20 * 6, 0xFD);
    plant_block(top, {0, 5, 0}, {0, -5, 0});
    EXPECT_EQ(run(vram::shape_list_nearest_hit, kBlock), 0u);
}

TEST_F(CollisionWalks, RunTestsCallTheFilterOnlyForTrianglesWhoseBoxTouches) {
    auto& filter = fake(0x80470000).returns({0});
    mem().u32(collision::kTypeFilter, 0x80470000);
    const uint32_t list = plant_mesh(kMeshes, {tri(0x21, {0, 0, 0}, {100, 0, 0}, {0, 0, 100}),
                                               tri(0x22, {500, 0, 500}, {600, 0, 500}, {500, 0, 600}),
                                               tri(0x23, {0, 0, 0}, {0, 0, 100}, {100, 0, 0}), end_record()});
    plant_block(list, {10, 10, 10}, {10, -10, 10});
    EXPECT_EQ(run(vram::shape_run_any_hit_exact, kBlock), 0u) << "the filter rejects every type";
    ASSERT_EQ(filter.count(), 2u);
    EXPECT_EQ(filter.calls()[0].a[0], 0x21u);
    EXPECT_EQ(filter.calls()[1].a[0], 0x23u);
    // A run that starts with its end record: no call.
    plant_block(list + 60, {10, 10, 10}, {10, -10, 10});
    EXPECT_EQ(run(vram::shape_run_any_hit_exact, kBlock), 0u);
    EXPECT_EQ(filter.count(), 2u);
    // Accepted: both faces of the two-sided test, the front one of the others.
    mem().u32(collision::kTypeFilter, vram::collision_filter_accept_all);
    plant_block(list, {10, 10, 10}, {10, -10, 10});
    EXPECT_EQ(run(vram::shape_run_any_hit_exact, kBlock), 1u);
    EXPECT_EQ(run(vram::triangle_list_any_crossing, kBlock), 1u) << "the third triangle faces up";
}

// The segment's float box against a triangle's integer box (x 0..100, y 0,
// z 0..100): fractions, equal bounds, a negative zero, huge values and a NaN.
TEST_F(CollisionWalks, TriangleBoxesAgainstFractionalSegmentBounds) {
    auto& filter = fake(0x80470000).returns({0});
    mem().u32(collision::kTypeFilter, 0x80470000);
    const uint32_t list = plant_mesh(kMeshes, {tri(0x21, {0, 0, 0}, {100, 0, 0}, {0, 0, 100}), end_record()});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        V3 s, e;
        uint32_t one_sided, two_sided;  // filter calls
    } rows[] = {
        {{10, 0.5f, 10}, {10, 3, 10}, 0, 0},
        {{10, 0, 10}, {10, 3, 10}, 1, 1},
        {{10, -0.5f, 10}, {10, -0.0f, 10}, 1, 1},
        {{10, -0.5f, 10}, {10, -0.25f, 10}, 0, 0},
        {{100.25f, 0, 10}, {101, 0, 10}, 0, 0},
        {{99.75f, 0, 10}, {100.5f, 0, 10}, 1, 1},
        {{10, -1e9f, 10}, {10, 1e9f, 10}, 1, 1},
        {{nan, 1, 10}, {10, -1, 10}, 0, 1},  // a NaN drops the triangle from one test only
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << (&r - rows));
        const std::size_t before = filter.count();
        plant_block(list, r.s, r.e);
        run(vram::triangle_list_any_crossing, kBlock);
        EXPECT_EQ(filter.count() - before, r.one_sided);
        mem().f32(kBlock + 0x20, collision::kFar);
        run(vram::triangle_list_nearest_crossing, kBlock);
        EXPECT_EQ(filter.count() - before, 2 * r.one_sided);
        run(vram::shape_run_any_hit_exact, kBlock);
        EXPECT_EQ(filter.count() - before, 2 * r.one_sided + r.two_sided);
    }
}

TEST_F(CollisionWalks, PlaneVectorSplit) {
    auto split = [&](int16_t a, float x, float y) {
        run_args(vram::vector_split_by_angle, {static_cast<uint32_t>(static_cast<uint16_t>(a)), bits(x), bits(y), kOut,
                                               kOut + 4, kOut + 8, kOut + 12});
        return std::array<float, 4>{f32(kOut), f32(kOut + 4), f32(kOut + 8), f32(kOut + 12)};
    };
    auto r = split(0, 3, 4);
    EXPECT_FLOAT_EQ(r[0], 3);
    EXPECT_FLOAT_EQ(r[1] + 1, 1);
    EXPECT_FLOAT_EQ(r[2] + 1, 1);
    EXPECT_FLOAT_EQ(r[3], 4);
    r = split(2048, 3, 4);
    EXPECT_FLOAT_EQ(r[0] + 1, 1);
    EXPECT_FLOAT_EQ(r[1], 4);
    EXPECT_FLOAT_EQ(r[2], 3);
    EXPECT_FLOAT_EQ(r[3] + 1, 1);
    for (int16_t a : {int16_t(300), int16_t(-1500), int16_t(5000), int16_t(8191)}) {
        r = split(a, -7.5f, 2.25f);
        EXPECT_NEAR(r[0] + r[2], -7.5f, 1e-4) << a;
        EXPECT_NEAR(r[1] + r[3], 2.25f, 1e-4) << a;
        // The along part points along the direction (cos a, sin a).
        const double t = a * 2 * M_PI / 8192;
        EXPECT_NEAR(r[0] * std::sin(t) - r[1] * std::cos(t), 0, 1e-4) << a;
    }
    run(vram::func_8011B510_1013CE0);
}

}  // namespace
}  // namespace gametest
