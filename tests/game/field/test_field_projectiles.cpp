// The field's projectiles in their four tracked slots: the first free slot
// whose creation succeeds, launch and flight states, release on the tenth
// flight frame or when the step before meets the map, release from outside,
// and the search for a projectile near a point ahead of its launch point.
#include "tests/game/field/field_services_fixture.h"

namespace field_projectiles_test {

using namespace gametest;

constexpr uint32_t kSlots = 0x801BBDFC, kTemplate = 0x802172B8;

class FieldProjectiles : public FieldServicesTest {
protected:
    FieldProjectiles() {
        mem().words(kTemplate, {0x50524F4A, 3, 0, fv::field_projectile_launch_state, 0});
        create = &fake(game::vram::spawn_object_in_class).does([this](uint8_t*, vuderu_context* c) {
            const bool refuse = !refusals.empty() && refusals.front();
            if (!refusals.empty()) refusals.erase(refusals.begin());
            c->r2 = refuse ? 0 : next_object;
            if (!refuse) next_object += 0x100;
        });
        destroy = &fake(game::vram::object_destroy);
        map = &fake(game::vram::segment_hit_test_filter4).returns({0});
        effect = &fake(game::vram::spawn_param_object).returns({1});
    }
    uint32_t spawn(float x, float y, float z, float dx, float dy, float dz) {
        return run_at_point(fv::field_projectile_spawn, x, y, z, fb(dx), fb(dy), fb(dz));
    }
    uint32_t slot(uint32_t i) { return mem().u32(kSlots + 4 * i); }
    FieldPoint at(uint32_t p) { return {f32(p + 0x90), f32(p + 0x94), f32(p + 0x98)}; }

    std::vector<bool> refusals;  // creations refused, in order
    uint32_t next_object = 0x80330000;
    Fake *create, *destroy, *map, *effect;
};

TEST_F(FieldProjectiles, TheFirstFreeSlotWhoseCreationSucceedsTakesTheProjectile) {
    mem().u32(kSlots, 0x80390000).u32(kSlots + 8, 0x80390100);
    refusals = {true, false};  // slot 1 refused, slot 3 taken in the same call
    const uint32_t p = spawn(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 10.0f);
    EXPECT_EQ(p, 0x80330000u);
    EXPECT_EQ(slot(1), 0u);
    EXPECT_EQ(slot(3), p);
    ASSERT_EQ(create->count(), 2u);
    const FakeCall& c = create->calls()[0];
    EXPECT_EQ(c.a[0], mem().u32(gs(game::gs::parent_area)));
    EXPECT_EQ(c.a[1], 0x50524F4Au);
    EXPECT_EQ(c.a[3], 0u);
    EXPECT_EQ(c.stack[0], fv::field_projectile_launch_state);
    EXPECT_EQ(c.stack[2], 3u) << "class 3";
    // Direction (0, 0, 10): velocity (0, 0, 15), the reference point 3 behind.
    EXPECT_EQ(at(p), (FieldPoint{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ((FieldPoint{f32(p + 0x40), f32(p + 0x44), f32(p + 0x48)}), (FieldPoint{0.0f, 0.0f, 15.0f}));
    EXPECT_EQ((FieldPoint{f32(p + 0xA4), f32(p + 0xA8), f32(p + 0xAC)}), (FieldPoint{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(f32(p + 0x9C), 15.0f);
    // All four taken: nothing more is created.
    mem().u32(kSlots + 4, 0x80390200);
    EXPECT_EQ(spawn(0, 0, 0, 1.0f, 0, 0), 0u);
    EXPECT_EQ(create->count(), 2u);
    // Every free slot refused: 0.
    mem().u32(kSlots, 0).u32(kSlots + 4, 0);
    refusals = {true, true};
    EXPECT_EQ(spawn(0, 0, 0, 1.0f, 0, 0), 0u);
    EXPECT_EQ(create->count(), 4u);
}

TEST_F(FieldProjectiles, AProjectileFliesTenFramesAndIsReleasedAt150Units) {
    const uint32_t p = spawn(0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 2.0f);
    run(fv::field_projectile_launch_state, p, kPartTable);
    ASSERT_EQ(effect->count(), 1u);
    const FakeCall& e = effect->calls()[0];
    EXPECT_EQ(e.f14, 5.0f);
    EXPECT_EQ(e.a[3], fb(0.0f));
    EXPECT_EQ(e.stack[3], 255u);
    EXPECT_EQ(requests(), std::vector<uint32_t>{936u | 64u << 16 | 255u << 24}) << "the launch sound at the projectile";
    EXPECT_EQ(installed.back(), fv::field_projectile_flight_state);
    EXPECT_EQ(f32(p + 0xA0), 0.0f);
    for (int frame = 1; frame <= 9; ++frame) {
        run(fv::field_projectile_flight_state, p, kPartTable);
        EXPECT_EQ(destroy->count(), 0u) << frame;
    }
    EXPECT_EQ(at(p)[2], 135.0f);
    run(fv::field_projectile_flight_state, p, kPartTable);
    ASSERT_EQ(destroy->count(), 1u);
    EXPECT_EQ(destroy->calls()[0].a[0], p);
    EXPECT_EQ(slot(0), 0u);
    // The segments tested were the steps before: from P - 2V to P - V.
    ASSERT_EQ(map->count(), 9u);
    EXPECT_EQ(map->calls()[0].f12, 0.0f);
    EXPECT_EQ(map->calls()[0].a[2], fb(-15.0f));
    EXPECT_EQ(map->calls()[0].a[3], fb(0.0f));
    EXPECT_EQ(map->calls()[0].stack[1], fb(0.0f));
}

TEST_F(FieldProjectiles, TheMapOrAnOutsideReleaseEndsItAndUntrackedObjectsLive) {
    const uint32_t p = spawn(0, 0, 0, 1.0f, 0, 0);
    map->returns({0, 1});
    run(fv::field_projectile_flight_state, p, kPartTable);
    EXPECT_EQ(destroy->count(), 0u);
    run(fv::field_projectile_flight_state, p, kPartTable);
    EXPECT_EQ(destroy->count(), 1u);
    EXPECT_EQ(slot(0), 0u);
    EXPECT_EQ(run(fv::field_tracked_object_release, 0x80399000), 0u);
    EXPECT_EQ(destroy->count(), 1u);
    const uint32_t q = spawn(0, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(run(fv::field_tracked_object_release, q), 1u);
    EXPECT_EQ(destroy->count(), 2u);
}

TEST_F(FieldProjectiles, TheSearchFindsProjectilesAheadOfTheirReferencePointWithinReach) {
    const uint32_t p = spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);  // flying along +z, reference (0, 0, -3)
    struct Case {
        float x, z, radius;
        uint32_t found;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, p},       // at the start: still ahead of the reference point
        {0.0f, 12.0f, 0.0f, p},      // 12 away: radius + 12 reaches it exactly
        {0.0f, 12.5f, 0.0f, 0},      // beyond
        {0.0f, 20.0f, 8.0f, p},      // a larger radius
        {-8.0f, 0.0f, 0.0f, 0},      // beside: more than a sixth of a turn off the flight heading
        {0.0f, -2.9f, 0.0f, p},      // just ahead of the reference point
        {0.0f, -3.1f, 0.0f, 0},      // behind it
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_at_point(fv::field_projectile_find_near, c.x, 0.0f, c.z, fb(c.radius)), c.found) << c.x << " " << c.z;
}

}  // namespace field_projectiles_test
