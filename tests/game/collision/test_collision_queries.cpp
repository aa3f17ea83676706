// The queries over the collision objects of an area: the segment query and its
// filtered entries filling the collision query result, the point query over
// moving objects, the any-hit query, and the marked object.
#include <gtest/gtest.h>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/collision_fixture.h"

namespace gametest {
namespace {

using namespace game;
namespace gsf = game::gs;

// A floor in its object's plane y = 0, front face up (normal (0, 16e6, 0)),
// covering x + z <= 2000 from (-1000, -1000).
std::vector<MeshRecord> floor_mesh(uint8_t type) {
    return {tri(type, {-1000, 0, -1000}, {-1000, 0, 3000}, {3000, 0, -1000}), end_record()};
}
// A wall in the object's plane x = 0 facing -x (normal (-160000, 0, 0)),
// covering y + z <= 200 from (-100, -100).
std::vector<MeshRecord> wall_mesh(uint8_t type) {
    return {tri(type, {0, -100, -100}, {0, -100, 300}, {0, 300, -100}), end_record()};
}

class CollisionQueries : public CollisionTest {
protected:
    static constexpr uint32_t kResult = 0x801BBF4A;
    uint32_t res(uint32_t offset) { return gs(offset); }
    V3 result_vec(uint32_t offset) { return vec(gs(offset)); }
    void dirty_result() { mem().fill(kResult, 0x36, 0xAA); }
    bool result_clear() {
        for (uint8_t b : mem().bytes(kResult, 0x36))
            if (b != 0) return false;
        return true;
    }
};

TEST_F(CollisionQueries, OnlyCollisionObjectsCountAndAMissLeavesTheResultCleared) {
    const uint32_t mesh = plant_mesh(kMeshes, floor_mesh(0x05));
    add_object(0, mesh, {0, 0, 0}, {0, 0, 0}, 0x400);          // no flag bit 0x800
    const uint32_t no_part = add_object(1, mesh, {0, 0, 0});
    mem().u32(no_part + 0x24, 0);
    add_object(2, 0, {0, 0, 0});                              // no mesh
    dirty_result();
    EXPECT_EQ(segment(vram::segment_hit_test, {5, 10, 5}, {5, -10, 5}), 0u);
    EXPECT_TRUE(result_clear());
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x11, {5, 10, 5}, {5, -10, 5}), 0u);

    add_object(3, mesh, {0, 0, 0});
    dirty_result();
    EXPECT_EQ(segment(vram::segment_hit_test, {5, 10, 5}, {5, 20, 5}), 0u) << "a segment above the floor";
    EXPECT_TRUE(result_clear());
}

TEST_F(CollisionQueries, SegmentHitFillsTheResult) {
    const uint32_t o = add_object(0, plant_mesh(kMeshes, floor_mesh(0x87)), {100, 0, 200});
    EXPECT_EQ(segment(vram::segment_hit_test, {110, 10, 210}, {120, -10, 205}), 1u);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 0x07);
    EXPECT_EQ(mem().u8(res(gsf::query_variant)), 2);
    const V3 n = result_vec(gsf::query_normal);
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 16e6f) << "not normalised";
    EXPECT_EQ(n.z, 0.0f);
    // The end moved onto the plane and 0.25 out along the normal.
    const V3 r = result_vec(gsf::query_resolved);
    EXPECT_NEAR(r.x, 120, 1e-4);
    EXPECT_NEAR(r.y, 0.25, 1e-5);
    EXPECT_NEAR(r.z, 205, 1e-4);
    const V3 c = result_vec(gsf::query_correction);
    EXPECT_EQ(c.x, r.x - 120);
    EXPECT_EQ(c.y, r.y - -10.0f);
    EXPECT_EQ(c.z, r.z - 205);
    // The contact point: the crossing (115, 0, 207.5), 0.25 back toward the start.
    const V3 p = result_vec(gsf::query_contact);
    const float len = std::sqrt(10.0f * 10 + 20 * 20 + 5 * 5);
    EXPECT_NEAR(p.x, 115 - 10 * 0.25 / len, 1e-4);
    EXPECT_NEAR(p.y, 0 + 20 * 0.25 / len, 1e-4);
    EXPECT_NEAR(p.z, 207.5 + 5 * 0.25 / len, 1e-4);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), o);
}

TEST_F(CollisionQueries, NearestObjectWinsAndTheEarlierOnATie) {
    const uint32_t mesh = plant_mesh(kMeshes, floor_mesh(0x01));
    const uint32_t mesh2 = plant_mesh(kMeshes + 0x2000, floor_mesh(0x02));
    const uint32_t low = add_object(0, mesh, {0, 0, 0});
    const uint32_t high = add_object(1, mesh2, {0, 5, 0});
    EXPECT_EQ(segment(vram::segment_hit_test, {5, 10, 5}, {5, -10, 5}), 1u);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), high);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 2);
    EXPECT_NEAR(result_vec(gsf::query_resolved).y, 5.25, 1e-5);

    set_pose(high, {0, 0, 0}, {0, 0, 0});  // the same distance: the first in child order stays
    EXPECT_EQ(segment(vram::segment_hit_test, {5, 10, 5}, {5, -10, 5}), 1u);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), low);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 1);
}

// The floor is hit; the slide from the start to the point above the floor would
// pass through a wall that the segment itself misses: the move stops at the
// contact point instead.
TEST_F(CollisionQueries, ASlideThroughAnotherSurfaceStopsAtTheContactPoint) {
    const uint32_t floor = add_object(0, plant_mesh(kMeshes, floor_mesh(0x03)), {0, 0, 0});
    // A wall at x = 8, between y = 1 and y = 5 near z = 0, facing -x.
    add_object(1, plant_mesh(kMeshes + 0x2000, {tri(0x09, {8, 1, -50}, {8, 1, 50}, {8, 5, 0}), end_record()}),
               {0, 0, 0});
    EXPECT_EQ(segment(vram::segment_hit_test, {0, 10, 0}, {10, -10, 0}), 1u);
    const V3 contact = result_vec(gsf::query_contact), resolved = result_vec(gsf::query_resolved);
    EXPECT_EQ(bits(resolved.x), bits(contact.x));
    EXPECT_EQ(bits(resolved.y), bits(contact.y));
    EXPECT_EQ(bits(resolved.z), bits(contact.z));
    const V3 c = result_vec(gsf::query_correction);
    EXPECT_EQ(c.x, contact.x - 10.0f);
    EXPECT_EQ(c.y, contact.y - -10.0f);
    EXPECT_EQ(c.z, contact.z - 0.0f);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 3) << "the floor's hit is reported";
    EXPECT_EQ(result_vec(gsf::query_normal).y, 16e6f);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), floor);

    // Without the wall the slide stands.
    mem().u32(kObjects + 0x100 + 0x2C, 0);
    EXPECT_EQ(segment(vram::segment_hit_test, {0, 10, 0}, {10, -10, 0}), 1u);
    EXPECT_NEAR(result_vec(gsf::query_resolved).x, 10, 1e-4);
    EXPECT_NEAR(result_vec(gsf::query_resolved).y, 0.25, 1e-5);
}

// A wall turned a quarter about y (full and compact state records): world plane
// z = 50, facing +z.
TEST_F(CollisionQueries, TurnedObjectsAreTestedInTheirOwnFrame) {
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact record" : "full record");
        mem().u32(kParent + 0x08, 0);
        const uint32_t o = add_object(0, plant_mesh(kMeshes, wall_mesh(0x04)), {50, 0, 50}, {0, 0x800, 0}, 0x800, compact);
        EXPECT_EQ(segment(vram::segment_hit_test, {60, 10, 70}, {60, 10, 40}), 1u);
        const V3 r = result_vec(gsf::query_resolved), n = result_vec(gsf::query_normal);
        EXPECT_NEAR(r.x, 60, 1e-4);
        EXPECT_NEAR(r.y, 10, 1e-4);
        EXPECT_NEAR(r.z, 50.25, 1e-4);
        EXPECT_FLOAT_EQ(n.x, 0);
        EXPECT_FLOAT_EQ(n.y, 0);
        EXPECT_FLOAT_EQ(n.z, 160000);
        EXPECT_NEAR(result_vec(gsf::query_contact).z, 50.25, 1e-4);
        EXPECT_EQ(mem().u32(res(gsf::query_object)), o);
        EXPECT_EQ(segment(vram::segment_hit_test, {60, 10, 40}, {60, 10, 70}), 0u) << "from behind";
        EXPECT_EQ(segment(vram::segment_hit_test, {-60, 10, 70}, {-60, 10, 40}), 0u) << "beside the wall";
    }
}

// Each entry installs its filter: list n rejects type 7 only for entry n.
TEST_F(CollisionQueries, FilteredEntriesInstallTheirListFilter) {
    add_object(0, plant_mesh(kMeshes, floor_mesh(0x47)), {0, 0, 0});
    const uint32_t entries[] = {vram::segment_hit_test_filter0, vram::segment_hit_test_filter1,
                                vram::segment_hit_test_filter2, vram::segment_hit_test_filter3,
                                vram::segment_hit_test_filter4};
    const uint32_t filters[] = {vram::hit_type_filter0, vram::hit_type_filter1, vram::hit_type_filter2,
                                vram::hit_type_filter3, vram::hit_type_filter4};
    for (uint32_t list = 0; list < 5; ++list) {
        for (uint32_t n = 0; n < 6; ++n) mem().u8(0x80163530 + 0x40 * n, 0xFF);
        mem().bytes(0x80163530 + 0x40 * list, {0x01, 0x07, 0xFF});
        for (uint32_t n = 0; n < 5; ++n) {
            SCOPED_TRACE(::testing::Message() << "list " << list << ", entry " << n);
            EXPECT_EQ(segment(entries[n], {5, 10, 5}, {5, -10, 5}), n == list ? 0u : 1u);
            EXPECT_EQ(mem().u32(collision::kTypeFilter), filters[n]);
        }
    }
    EXPECT_EQ(segment(vram::segment_hit_test, {5, 10, 5}, {5, -10, 5}), 1u);
    EXPECT_EQ(mem().u32(collision::kTypeFilter), vram::collision_filter_accept_all);

    // The core keeps whatever filter the last entry installed.
    EXPECT_EQ(segment(vram::segment_hit_test_filter4, {5, 10, 5}, {5, -10, 5}), 0u);
    EXPECT_EQ(segment(vram::segment_hit_test_core, {5, 10, 5}, {5, -10, 5}), 0u);
}

TEST_F(CollisionQueries, PointQueryFollowsMovingObjectsOncePerMotion) {
    const uint32_t o = add_object(0, plant_mesh(kMeshes, floor_mesh(0x46)), {0, 0, 0});
    set_pose(o, {0, 2, 0}, {0, 0, 0});  // rose by 2 through the point
    dirty_result();
    EXPECT_EQ(point({5, 1, 5}), 1u);
    EXPECT_EQ(mem().u32(collision::kTypeFilter), vram::collision_filter_accept_all);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 6);
    EXPECT_EQ(mem().u8(res(gsf::query_variant)), 1);
    const V3 r = result_vec(gsf::query_resolved);
    EXPECT_NEAR(r.x, 5, 1e-5);
    EXPECT_NEAR(r.y, 2.25, 1e-5);
    EXPECT_NEAR(r.z, 5, 1e-5);
    const V3 c = result_vec(gsf::query_correction);
    EXPECT_EQ(c.y, r.y - 1.0f);
    EXPECT_NEAR(result_vec(gsf::query_contact).y, 2.25, 1e-5);
    EXPECT_EQ(result_vec(gsf::query_normal).y, 16e6f);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), o);
    EXPECT_EQ(f32(o + 0x7C), 2.0f) << "the previous pose is refreshed";

    dirty_result();
    EXPECT_EQ(point({5, 1, 5}), 0u) << "no motion since the last query";
    EXPECT_TRUE(result_clear());

    // Moved -2 on x and +2 on y, through the point: the differences add up to
    // 0.0, so the object is not tested.
    set_pose(o, {-2, 2, 0}, {0, 0, 0});
    mem().f32(o + 0x78, 0).f32(o + 0x7C, 0).f32(o + 0x80, 0);
    EXPECT_EQ(point({5, 1, 5}), 0u);
    EXPECT_EQ(f32(o + 0x78), -2.0f);
    EXPECT_EQ(f32(o + 0x7C), 2.0f);
    // The same motion with a turn of one unit counts.
    set_pose(o, {-4, 4, 0}, {0, 1, 0});
    EXPECT_EQ(point({3, 3, 5}), 1u);

    // 50 or more from the previous position on an axis: not tested.
    set_pose(o, {0, 2, 0}, {0, 0, 0});
    mem().f32(o + 0x78, -50).f32(o + 0x7C, 0).f32(o + 0x80, 0);
    EXPECT_EQ(point({0, 1, 0}), 0u);
}

// The same rise of 2 away from the origin and below it: the point is carried
// relative to the object, so the result is the one above moved with it.
TEST_F(CollisionQueries, PointQueryCarriesThePointRelativeToTheObject) {
    const uint32_t o = add_object(0, plant_mesh(kMeshes, floor_mesh(0x46)), {40, -4, 0});
    set_pose(o, {40, -2, 0}, {0, 0, 0});
    EXPECT_EQ(point({45, -3, 5}), 1u);
    const V3 r = result_vec(gsf::query_resolved);
    EXPECT_NEAR(r.x, 45, 1e-5);
    EXPECT_NEAR(r.y, -1.75, 1e-5);
    EXPECT_NEAR(r.z, 5, 1e-5);
}

// Two objects sweep over the point: the later one in child order is reported.
TEST_F(CollisionQueries, PointQueryReportsTheLastObjectThatHit) {
    add_object(0, plant_mesh(kMeshes, floor_mesh(0x01)), {0, 0, 0});
    const uint32_t second = add_object(1, plant_mesh(kMeshes + 0x2000, floor_mesh(0x02)), {0, 0, 0});
    set_pose(kObjects, {0, 3, 0}, {0, 0, 0});
    set_pose(second, {0, 2, 0}, {0, 0, 0});
    EXPECT_EQ(point({5, 1, 5}), 1u);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), second);
    EXPECT_EQ(mem().u8(res(gsf::query_type)), 2);
    EXPECT_NEAR(result_vec(gsf::query_resolved).y, 2.25, 1e-5);
}

TEST_F(CollisionQueries, AnyHitModesAndTheSixthListFilter) {
    add_object(0, plant_mesh(kMeshes, floor_mesh(0x05)), {0, 0, 0});
    mem().u8(0x80163670, 0xFF);
    const V3 down_s{5, 10, 5}, down_e{5, -10, 5};
    dirty_result();
    struct Row {
        uint32_t mode;
        V3 s, e;
        uint32_t hit;
    } rows[] = {
        {0x01, down_s, down_e, 1}, {0x01, down_e, down_s, 0},  // front faces only
        {0x10, down_s, down_e, 0}, {0x10, down_e, down_s, 1},  // the segment reversed
        {0x11, down_s, down_e, 1}, {0x11, down_e, down_s, 1},  // either side
        {0x20, down_s, down_e, 0}, {0x101, down_s, down_e, 1}, // only a0 & 0x11 counts
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << r.mode);
        EXPECT_EQ(any_hit(vram::segment_any_hit, r.mode, r.s, r.e), r.hit);
        EXPECT_EQ(mem().u32(collision::kTypeFilter), vram::collision_filter_list5);
    }
    for (uint8_t b : mem().bytes(kResult, 0x36)) ASSERT_EQ(b, 0xAA) << "no result block";
    mem().bytes(0x80163670, {0x05, 0xFF});
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x11, down_s, down_e), 0u) << "type 5 is in the sixth list";
}

TEST_F(CollisionQueries, AnyHitRunsTheTurnedFrame) {
    add_object(0, plant_mesh(kMeshes, wall_mesh(0x04)), {50, 0, 50}, {0, 0x800, 0});
    mem().u8(0x80163670, 0xFF);
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x01, {60, 10, 70}, {60, 10, 40}), 1u);
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x01, {60, 10, 40}, {60, 10, 70}), 0u);
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x11, {60, 10, 40}, {60, 10, 70}), 1u);
    // A whole turn about x is the same frame.
    mem().u32(kParent + 0x08, 0);
    add_object(0, kMeshes, {50, 0, 50}, {0x2000, 0x800, 0});
    EXPECT_EQ(any_hit(vram::segment_any_hit, 0x01, {60, 10, 70}, {60, 10, 40}), 1u);
}

TEST_F(CollisionQueries, MarkedObjectDigitsAndItsSegmentTest) {
    auto& area = fake(vram::get_map_area_number).returns({47});
    const uint32_t plain = add_object(0, plant_mesh(kMeshes, floor_mesh(0x01)), {0, 5, 0});
    EXPECT_EQ(run(vram::marked_object_digit_pair), 0u);
    EXPECT_EQ(mem().u32(collision::kMarkedObject), 0u);

    std::vector<MeshRecord> marked = floor_mesh(0x02);
    marked.insert(marked.begin(), marker());
    const uint32_t m = add_object(1, plant_mesh(kMeshes + 0x2000, marked), {0, 0, 0});
    mem().u16(gs(gsf::area_number), 99);
    EXPECT_EQ(run(vram::marked_object_digit_pair), 0x0508u);
    EXPECT_EQ(mem().u32(collision::kMarkedObject), m);
    EXPECT_EQ(area.count(), 2u) << "two calls for the two digits";
    mem().u16(gs(gsf::area_number), 100);
    mem().u32(collision::kMarkedObject, 0);
    EXPECT_EQ(run(vram::marked_object_digit_pair), 0u);
    EXPECT_EQ(mem().u32(collision::kMarkedObject), m) << "still recorded";

    // The plain floor at y = 5 is nearer from above; from below y = 5 only the marked one.
    EXPECT_EQ(segment(vram::segment_hits_marked_object, {5, 10, 5}, {5, -10, 5}), 0u);
    EXPECT_EQ(mem().u32(res(gsf::query_object)), plain);
    EXPECT_EQ(segment(vram::segment_hits_marked_object, {5, 3, 5}, {5, -10, 5}), 1u);
    EXPECT_EQ(mem().u32(collision::kTypeFilter), vram::collision_filter_accept_all);
}

}  // namespace
}  // namespace gametest
