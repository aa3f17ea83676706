// A hovering spitter placed in the synthetic field area, through the game's
// frame: the placed object's type byte names, in the init and update tables
// of code file 10's image, `hover_spitter_setup` and `hover_spitter_update`;
// its children's types name `spit_shot_setup` and `null_setup`. Field IV's
// player stands in front of and below it: it spits (the shot a class-1 moving
// object made by the real spawner with its part), takes the shots the aiming
// stance fires (`field_projectile_spawn`, flying through the real projectile
// states), spins, and with its last hit point is defeated and leaves the drop
// its placement names (the actor registry a recording stand-in).
#include <algorithm>
#include <cmath>

#include "game/field/moving_objects.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace gametest::field_area {

// Field IV's area with the main segment's compact part template (a kind-12
// part with a compact record); the area's script makes one object on its
// first frame from a template naming `state`, stores `word` at its `field`
// (its placement record or flags byte) and gives it `parts` compact parts.
class AreaObjectProgram : public PlayerAreaTest {
protected:
    void SetUp() override {
        PlayerAreaTest::SetUp();
        mem().words(0x80164F40, {0x434F4D50, 0x100, (1u << 16) | 12u, 0x80370200}).fill(0x80370200, 0x40, 0);
    }
    void make_once(uint32_t n, uint32_t type, uint32_t state, uint32_t field, uint32_t word, int parts = 0) {
        fake(kScript).does([=, this](uint8_t* r, vuderu_context* c) {
            if (made != 0) return;
            made = game::call(r, c, vram::object_create_child, area, object_template(n, type, 0x100, 0, state));
            for (int i = 0; i < parts; ++i) game::call(r, c, vram::part_create, made, 0x80164F40u);
            game::store_u32(r, made + field, word);
        });
    }
    uint32_t made = 0;
};

}  // namespace gametest::field_area

namespace spitter_program_test {

using namespace gametest::field_area;
namespace fv = game::field::vram;
namespace fov = game::field_objects::vram;
namespace mo = game::field::moving_object;

constexpr uint8_t kSpitter = 12, kShot = 2, kPuff = 4;
constexpr uint32_t kPlacement = 0x80370000, kTypeRecord = 0x80370100;

class SpitterProgram : public AreaObjectProgram {
protected:
    SpitterProgram() {
        image_u32(mo::kInitRoutines + 4 * kSpitter, fov::hover_spitter_setup);
        image_u32(mo::kMoveRoutines + 4 * kSpitter, fov::hover_spitter_update);
        image_u32(mo::kInitRoutines + 4 * kShot, fov::spit_shot_setup);
        image_u32(mo::kInitRoutines + 4 * kPuff, fov::null_setup);
        const uint32_t spawn_template[] = {0x4D4F5645, 0x100, 0, fv::moving_object_type_init, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(0x802172A4 + 4 * i, spawn_template[i]);
        // The spitter's constants: a slow drift, speed bounds of 3, a spit range of 30.
        for (const auto& [a, v] : {std::pair{0x8021A8B8u, 0.01}, {0x8021A8C0u, 0.01}, {0x8021A8C8u, 0.5},
                                   {0x8021A8D0u, 0.1}, {0x8021A8E0u, 1.0}, {0x8021A8F0u, -3.0}, {0x8021A900u, 3.0},
                                   {0x8021A910u, 3.0}, {0x8021A920u, 30.0}})
            image_f64(a, v);
        for (const auto& [a, v] : {std::pair{0x8021A8D8u, 1.0f}, {0x8021A8E8u, 1.0f}, {0x8021A8F8u, -2.5f},
                                   {0x8021A908u, 2.5f}, {0x8021A90Cu, -2.5f}, {0x8021A918u, 2.5f}})
            image_u32(a, std::bit_cast<uint32_t>(v));
        for (uint32_t a = 0x8021A7B4; a <= 0x8021A7E4; a += 4) image_u32(a, std::bit_cast<uint32_t>(1.0f));
    }
    void SetUp() override {
        AreaObjectProgram::SetUp();
        mem().u32(gs::at(gs::scene4_object), area).u32(gs::at(gs::parent_area), area);
        for (uint32_t parent : {gs::parent_class1, gs::parent_class346}) mem().u32(gs::at(parent), area);  // the class parents
        // The kinds' assets: stand-ins that give nothing.
        fake(vram::set_part_animation);
        fake(vram::kind_entry_address);
        drops = &fake(vram::register_field_actor).returns({0x80371000});
        fake(vram::actor_entry_set_flag4);
        // File 56's class-4 effects (file 56 is not loaded in this area): recorded.
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        // Type 12's record: 2 hit points at level 0, the hit point at the object, radius 3.
        mem().fill(kTypeRecord, 0x20, 0).u8(kTypeRecord, 2).f32(kTypeRecord + 0x10, 3.0f);
        mem().u32(mo::kTypeRecords + 4 * placed_type, kTypeRecord);
        // Placed 10 above the player and 10 along z (as the fixture says), facing it; its drop: type 5, actor 0x77.
        ctx().f12.fl = 0.0f;
        ctx().f14.fl = -static_cast<float>(placed_z) / 10.0f;
        facing = run(vram::angle_atan2);
        mem().fill(kPlacement, 0x20, 0);
        mem().u16(kPlacement + 6, 0).u16(kPlacement + 8, placed_y).u16(kPlacement + 0x0A, placed_z).u16(kPlacement + 0x0C, static_cast<uint16_t>(facing));
        mem().u32(kPlacement + 0x10, uint32_t{placed_type} << 24 | 0x05).u16(kPlacement + 0x1A, 0x77);
        make_once(21, 0x53504954, fv::moving_object_placed_init, 0x38, kPlacement);
        play(repeat({}, 600));
    }
    uint8_t state() { return mem().u8(spitter + 0x90); }
    std::vector<uint32_t> of_type(uint8_t type) {
        std::vector<uint32_t> out;
        for (uint32_t o : children(area))
            if (o != spitter && mem().u32(o + 0x10) == 0x4D4F5645 && mem().u8(o + mo::type) == type) out.push_back(o);
        return out;
    }
    // The aiming stance's shot from in front of the spitter toward it.
    void shoot() {
        ctx().f12.fl = 0.0f;
        ctx().f14.fl = 10.0f;
        ASSERT_NE(run_args(fv::field_projectile_spawn, {0, 0, std::bit_cast<uint32_t>(-20.0f), 0, 0, std::bit_cast<uint32_t>(1.0f)}), 0u);
    }
    // The kinds' collision shapes (the collision queries read the shape of an
    // object whose shape is visible): an empty one.
    void empty_shape() {
        fake(vram::kind_entry_pointer).returns({0x80373000});
        mem().fill(0x80373000, 0x40, 0);
    }
    size_t frames_until(const std::function<bool()>& done, size_t limit) {
        size_t n = 0;
        while (n < limit && !done()) frames(1), ++n;
        return n;
    }

    uint32_t& spitter = made;
    uint32_t facing = 0;
    uint8_t placed_type = kSpitter;
    uint16_t placed_y = 100, placed_z = 100;
    gametest::Fake *drops{}, *effects{};
};

TEST_F(SpitterProgram, APlacedSpitterSpitsAtThePlayerTakesItsShotsAndLeavesItsDrop) {
    frames(3);
    ASSERT_NE(spitter, 0u);
    ASSERT_EQ(mem().u32(spitter + 0x1C), fv::moving_object_move_step) << "set up through the init table";
    EXPECT_EQ(mem().u8(spitter + 0xB0), 2u) << "hit points from its type record";
    uint32_t count = 0;
    for (uint32_t p = mem().u32(spitter + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 3u) << "no item part without flags bit 0x20";
    // It spits: the shot and the muzzle puff, made by the real spawner, attached to it.
    ASSERT_LT(frames_until([&] { return !of_type(kShot).empty(); }, 20), 20u);
    const uint32_t shot = of_type(kShot)[0];
    EXPECT_EQ(of_type(kPuff).size(), 1u);
    EXPECT_LT(f32(shot + mo::vz), 0.0f) << "toward the player";
    frames(1);
    ASSERT_NE(mem().u32(shot + 0x24), 0u) << "the shot's part from spit_shot_setup";
    EXPECT_EQ(mem().u32(mem().u32(mem().u32(shot + 0x24) + 0x30) + 0x48), 0xFF0000FFu) << "red";
    // Two shots of the aiming stance (a hit counts during the spit): a hit spin, then the defeat.
    shoot();
    ASSERT_LT(frames_until([&] { return mem().u8(spitter + 0xB0) == 1; }, 10), 10u) << "the shot reached its hit point";
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(effects->calls().back().stack[2], 16u) << "the hit's effect";
    EXPECT_EQ(mem().u32(0x801BBDFC), 0u) << "the shot released";
    ASSERT_LT(frames_until([&] { return state() != 10; }, 30), 30u);
    shoot();
    ASSERT_LT(frames_until([&] { return state() == 7; }, 10), 10u);
    ASSERT_LT(frames_until([&] { return state() == 0; }, 10), 10u);
    ASSERT_EQ(drops->count(), 1u) << "its drop";
    EXPECT_EQ(drops->calls()[0].stack[0], 0x77u);
    EXPECT_EQ(drops->calls()[0].stack[1], 5u);
    for (uint32_t p = mem().u32(spitter + 0x24); p != 0; p = mem().u32(p + 0x10)) EXPECT_EQ(mem().u8(p + 0x22), 0u);
}

// The spit shot and its trail through the game's frame: the shot's type names
// `spit_shot_update`, the trail's (type 3) `red_puff_setup` and the fading
// sprite `sprite_follow_fade_update`. The flying shot leaves a trail sprite
// made by the real spawner and reaches the player standing in front of the
// spitter: the real contact test launches the player (file 56's launch a
// recording stand-in) with the scene's damage, and the shot ends; its trail
// sprite fades and the object pass ends it.
TEST_F(SpitterProgram, TheSpitShotLaunchesThePlayerAndItsTrailSpriteFadesAway) {
    constexpr uint8_t kTrail = 3;
    mem().u32(mo::kMoveRoutines + 4 * kShot, fov::spit_shot_update);
    mem().u32(mo::kInitRoutines + 4 * kTrail, fov::red_puff_setup);
    mem().u32(mo::kMoveRoutines + 4 * kTrail, fov::sprite_follow_fade_update);
    for (uint32_t level = 0; level < 3; ++level) mem().f32(0x802174D4 + 12 * kShot + 4 * level, 2.0f);
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    frames(3);
    ASSERT_NE(spitter, 0u);
    ASSERT_LT(frames_until([&] { return !of_type(kShot).empty(); }, 20), 20u);
    const uint32_t shot = of_type(kShot)[0];
    const uint16_t heading = mem().u16(shot + 0xA2);
    ASSERT_LT(frames_until([&] { return launch.count() != 0; }, 10), 10u) << "the shot reaches the player";
    frames(1);
    EXPECT_TRUE(of_type(kShot).empty()) << "and ends";
    const uint32_t tens = (run(vram::get_map_area_number) & 0xFFFF) / 10;
    EXPECT_EQ(launch.calls()[0].a[0], heading);
    EXPECT_EQ(static_cast<int32_t>(launch.calls()[0].a[3]), static_cast<int32_t>((tens * 10 + 5) * 2)) << "the scene's damage";
    EXPECT_EQ(effects->calls().back().stack[2], 1u) << "the contact's effect";
    // Its trail: made by the real spawner with its sprite, fading 16 a frame, ended by the pass.
    const std::vector<uint32_t> trails = of_type(kTrail);
    ASSERT_EQ(trails.size(), 1u);
    const uint32_t sprite = mem().u32(mem().u32(trails[0] + 0x24) + 0x30);
    const uint8_t alpha = mem().u8(sprite + 0x4B);
    frames(1);
    EXPECT_EQ(mem().u8(sprite + 0x4B), static_cast<uint8_t>(alpha - 16));
    EXPECT_EQ(f32(sprite + 4), f32(trails[0] + 0x94)) << "placed at its object";
    EXPECT_EQ(f32(sprite + 12), f32(trails[0] + 0x9C));
    EXPECT_LT(frames_until([&] { return of_type(kTrail).empty(); }, 20), 20u);
}

// A fuse walker placed in the area in the spitter's stead, on the floor 8 in
// front of the player (keeping its height): it notices the player, lights its fuse and 30 frames
// later explodes, launching the player through the real contact test (file
// 56's launch a recording stand-in), leaves its drop and ends in the scorch.
class WalkerProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kWalker = 13;
    WalkerProgram() {
        placed_type = kWalker;
        placed_y = 0;
        placed_z = 80;
        image_u32(mo::kInitRoutines + 4 * kWalker, fov::fuse_walker_setup);
        image_u32(mo::kMoveRoutines + 4 * kWalker, fov::fuse_walker_update);
        // Falling 0.25 a frame onto a ground looked for 1.0 below; no walking speed.
        image_f64(0x8021A988, 0.25);
        image_f64(0x8021A990, 1.0);
        image_f64(0x8021A9A8, 1.0);
        image_f64(0x8021A9B0, 0.25);
        for (uint32_t level = 0; level < 3; ++level) image_u32(0x802174D4 + 12 * kWalker + 4 * level, std::bit_cast<uint32_t>(1.0f));
    }
};

TEST_F(WalkerProgram, APlacedWalkerNoticesThePlayerExplodesLaunchingItAndLeavesItsDropAndScorch) {
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    frames(3);
    ASSERT_NE(spitter, 0u);
    const uint32_t walker = spitter;
    ASSERT_EQ(mem().u32(walker + 0x1C), fv::moving_object_move_step) << "set up through the init table";
    // A walker that keeps its height (flags bit 0x02: the area's floor is not of the
    // shape type the fuse's ground test looks for), back on the floor, walking.
    mem().u8(walker + 0xAC, 0x02).u8(walker + 0x90, 2).u16(walker + 0x3C, 20);
    mem().f32(walker + 0x98, 0.0f).f32(walker + 0x44, 0.0f);
    ASSERT_LT(frames_until([&] { return state() == 7; }, 60), 60u) << "noticed";
    ASSERT_LT(frames_until([&] { return launch.count() != 0; }, 40), 40u) << "exploded on the player";
    const uint32_t tens = (run(vram::get_map_area_number) & 0xFFFF) / 10;
    EXPECT_EQ(static_cast<int32_t>(launch.calls()[0].a[3]), static_cast<int32_t>(tens * 10 + 10)) << "the scene's damage";
    EXPECT_EQ(drops->count(), 1u) << "its drop";
    EXPECT_EQ(drops->calls()[0].stack[0], 0x77u);
    ASSERT_LT(frames_until([&] { return state() == 0; }, 5), 5u);
    const uint32_t body = mem().u32(walker + 0x24);
    ASSERT_NE(body, 0u);
    int shown = 0;
    for (uint32_t p = body; p != 0; p = mem().u32(p + 0x10)) shown += mem().u8(p + 0x22);
    EXPECT_EQ(shown, 1) << "only the scorch left";
}

// The walker placed 10 above the player (flags bit 0x02 keeps its height, out
// of its notice window): the aiming stance's shots reach its hit point, the
// first staggers it, the last defeats it; its break ends in the scorch and
// it leaves no drop (the game's way).
TEST_F(WalkerProgram, ShotsOfTheAimingStanceDefeatAWalker) {
    placed_y = 100;
    empty_shape();
    frames(3);
    const uint32_t walker = spitter;
    ASSERT_NE(walker, 0u);
    mem().u8(walker + 0xAC, 0x02).u8(walker + 0x90, 2).u16(walker + 0x3C, 200);
    mem().f32(walker + 0x98, 10.0f).f32(walker + 0x44, 0.0f);
    ASSERT_EQ(mem().u8(walker + 0xB0), 2u);
    shoot();
    ASSERT_LT(frames_until([&] { return mem().u8(walker + 0xB0) == 1; }, 10), 10u) << "the shot reached its hit point";
    EXPECT_EQ(state(), 10u) << "staggered";
    ASSERT_LT(frames_until([&] { return state() != 10; }, 30), 30u);
    shoot();
    ASSERT_LT(frames_until([&] { return state() == 8; }, 10), 10u) << "defeated";
    ASSERT_LT(frames_until([&] { return state() == 0; }, 10), 10u);
    EXPECT_EQ(drops->count(), 0u) << "a defeated walker leaves no drop";
}

// A static breakable object placed in the spitter's stead: the aiming stance's
// shots (the real projectile states) reach its hit point; the first sounds
// 937, the last starts its break, which ends in its drop, and the object pass
// ends the object.
class BreakableProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kBreakable = 35;
    BreakableProgram() {
        placed_type = kBreakable;
        image_u32(mo::kInitRoutines + 4 * kBreakable, fov::breakable_static_setup_a);
        image_u32(mo::kMoveRoutines + 4 * kBreakable, fov::breakable_static_update);
    }
};

TEST_F(BreakableProgram, ShotsOfTheAimingStanceBreakAPlacedObjectThatLeavesItsDrop) {
    gametest::Fake& sounds = fake(fv::sound_at_point_ranged);
    empty_shape();
    frames(3);
    const uint32_t object = spitter;
    ASSERT_NE(object, 0u);
    ASSERT_EQ(mem().u8(object + 0xB0), 2u);
    shoot();
    ASSERT_LT(frames_until([&] { return mem().u8(object + 0xB0) == 1; }, 10), 10u) << "the shot reached its hit point";
    EXPECT_EQ(sounds.calls().back().stack[0], 937u);
    EXPECT_EQ(effects->calls().back().stack[2], 17u);
    shoot();
    ASSERT_LT(frames_until([&] { return state() == 7; }, 10), 10u);
    EXPECT_EQ(drops->count(), 0u);
    ASSERT_LT(frames_until([&] { return drops->count() != 0; }, 12), 12u);
    EXPECT_EQ(drops->calls()[0].stack[0], 0x77u);
    frames(1);
    const auto left = children(area);
    EXPECT_EQ(std::find(left.begin(), left.end(), object), left.end()) << "ended by the object pass";
}

// A proximity mine on the floor 8 in front of the player: the player standing
// at its height arms it, and 45 frames later its blast launches the player
// through the real contact test (file 56's launch a recording stand-in).
class MineProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kMine = 14;
    MineProgram() {
        placed_type = kMine;
        placed_y = 0;
        placed_z = 80;
        image_u32(mo::kInitRoutines + 4 * kMine, fov::proximity_mine_setup);
        image_u32(mo::kMoveRoutines + 4 * kMine, fov::proximity_mine_update);
    }
};

TEST_F(MineProgram, ThePlayerArmsAPlacedMineWhoseBlastLaunchesIt) {
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    empty_shape();
    frames(3);
    const uint32_t mine = spitter;
    ASSERT_NE(mine, 0u);
    ASSERT_LT(frames_until([&] { return state() == 7; }, 10), 10u) << "armed";
    const size_t armed_effects = effects->count();
    ASSERT_EQ(frames_until([&] { return launch.count() != 0; }, 60), 45u) << "n = 45: the 46th frame of the countdown, the arming frame its first";
    EXPECT_EQ(effects->calls()[armed_effects].stack[2], 4u) << "the blast's effect";
    EXPECT_EQ(launch.calls()[0].a[3], 15u) << "its fixed damage";
    ASSERT_LT(frames_until([&] { return state() == 0; }, 5), 5u);
    for (uint32_t p = mem().u32(mine + 0x24); p != 0; p = mem().u32(p + 0x10)) EXPECT_EQ(mem().u8(p + 0x22), 0u);
}

// A turret cannon placed in the spitter's stead, floating (flags bit 1) 10
// above the player and 10 in front: it sees the player, turns its head to it
// with the real angle services, lobs its burst of three (children made by the
// real spawner), and the aiming stance's shots break it open to its drop; the
// object pass ends it.
class TurretProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kCannon = 15, kLobbed = 23;
    TurretProgram() {
        placed_type = kCannon;
        image_u32(mo::kInitRoutines + 4 * kCannon, fov::turret_cannon_setup);
        image_u32(mo::kMoveRoutines + 4 * kCannon, fov::turret_cannon_update);
        image_u32(mo::kInitRoutines + 4 * kLobbed, fov::null_setup);
        const uint32_t fan[] = {0x1F00, 0, 0x100};
        for (uint32_t i = 0; i < 3; ++i) image_u32(0x80217CBC + 4 * i, fan[i]);
    }
};

TEST_F(TurretProgram, APlacedCannonFiresItsBurstAtThePlayerAndShotsBreakItToItsDrop) {
    empty_shape();
    frames(3);
    const uint32_t cannon = spitter;
    ASSERT_NE(cannon, 0u);
    ASSERT_EQ(mem().u32(cannon + 0x1C), fv::moving_object_move_step) << "set up through the init table";
    mem().u8(cannon + 0xAC, 0x02);
    ASSERT_LT(frames_until([&] { return state() == 9; }, 120), 120u) << "seen and faced";
    ASSERT_LT(frames_until([&] { return state() == 11; }, 12), 12u);
    const std::vector<uint32_t> lobbed = of_type(kLobbed);
    ASSERT_EQ(lobbed.size(), 3u) << "the burst";
    EXPECT_GT(f32(lobbed[0] + mo::vy), 3.0f) << "lobbed";
    shoot();
    ASSERT_LT(frames_until([&] { return mem().u8(cannon + 0xB0) == 1; }, 10), 10u) << "the shot reached its hit point";
    EXPECT_EQ(effects->calls().back().stack[2], 17u);
    shoot();
    ASSERT_LT(frames_until([&] { return state() == 7; }, 10), 10u);
    ASSERT_LT(frames_until([&] { return drops->count() != 0; }, 12), 12u);
    EXPECT_EQ(drops->calls()[0].stack[0], 0x77u);
    frames(1);
    const auto left = children(area);
    EXPECT_EQ(std::find(left.begin(), left.end(), cannon), left.end()) << "ended by the object pass";
}

// A hover gunner placed in the spitter's stead: it sees the player, turns
// red, dashes to a point in front of the player leaving after-images and fires
// its shot with its muzzle flash (children made by the real spawner).
class GunnerProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kGunner = 16, kAfterimage = 18, kShot = 19, kFlash = 21;
    GunnerProgram() {
        placed_type = kGunner;
        image_u32(mo::kInitRoutines + 4 * kGunner, fov::hover_gunner_setup);
        image_u32(mo::kMoveRoutines + 4 * kGunner, fov::hover_gunner_update);
        for (uint8_t t : {kAfterimage, kShot, kFlash}) image_u32(mo::kInitRoutines + 4 * t, fov::null_setup);
        image_f64(0x8021AB28, 0.5);
    }
};

TEST_F(GunnerProgram, APlacedGunnerDashesBeforeThePlayerAndFiresItsShot) {
    frames(3);
    const uint32_t gunner = spitter;
    ASSERT_NE(gunner, 0u);
    ASSERT_LT(frames_until([&] { return state() == 5; }, 120), 120u) << "seen, faced, dashing";
    const uint32_t lamp = mem().u32(mem().u32(mem().u32(gunner + 0x24) + 0x10) + 0x30);
    EXPECT_EQ(mem().u8(lamp + 0x48), 255u) << "its lamp red";
    EXPECT_EQ(mem().u8(lamp + 0x49), 0u);
    const float z0 = f32(gunner + mo::z);
    ASSERT_LT(frames_until([&] { return state() == 9; }, 12), 12u);
    EXPECT_NE(f32(gunner + mo::z), z0) << "it moved";
    EXPECT_EQ(of_type(kAfterimage).size(), 10u) << "an after-image on each dash frame, t 0 to 9";
    ASSERT_LT(frames_until([&] { return !of_type(kShot).empty(); }, 12), 12u);
    EXPECT_EQ(of_type(kFlash).size(), 1u);
    ASSERT_LT(frames_until([&] { return state() == 11; }, 30), 30u);
    EXPECT_EQ(mem().u8(lamp + 0x49), 255u) << "green after the shot";
}

// A walking mine on the floor 8 in front of the player, running over gaps
// (flags bit 0x02): after its idle it runs at the player and explodes on
// contact, launching the player through the real contact test (file 56's
// launch a recording stand-in) with the scene's throw.
class WalkingMineProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kMine = 17;
    WalkingMineProgram() {
        placed_type = kMine;
        placed_y = 0;
        placed_z = 80;
        image_u32(mo::kInitRoutines + 4 * kMine, fov::walking_mine_setup);
        image_u32(mo::kMoveRoutines + 4 * kMine, fov::walking_mine_update);
        for (uint32_t level = 0; level < 3; ++level) image_u32(0x802174D4 + 12 * kMine + 4 * level, std::bit_cast<uint32_t>(1.0f));
    }
};

TEST_F(WalkingMineProgram, ItRunsAtThePlayerAndItsBlastLaunchesIt) {
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    frames(3);
    const uint32_t mine = spitter;
    ASSERT_NE(mine, 0u);
    mem().u8(mine + 0xAC, 0x02).u8(mine + 0x90, 2).u16(mine + 0x3C, 0).u16(mine + 0xA4, 0);
    mem().f32(mine + mo::y, 0.0f).f32(mine + mo::vy, 0.0f);
    ASSERT_LT(frames_until([&] { return state() == 4; }, 30), 30u) << "it runs";
    ASSERT_LT(frames_until([&] { return launch.count() != 0; }, 60), 60u) << "it reached the player and exploded";
    const uint32_t tens = (run(vram::get_map_area_number) & 0xFFFF) / 10;
    EXPECT_EQ(static_cast<int32_t>(launch.calls()[0].a[3]), static_cast<int32_t>(tens * 10 + 20)) << "the scene's throw";
    ASSERT_LT(frames_until([&] { return state() == 0; }, 8), 8u);
    EXPECT_EQ(drops->count(), 1u);
}

// A puff turret placed in the spitter's stead: it sees the player, turns to
// it and blows its alerted puffs (subtype 16, made by the real spawner and set
// up by `turret_puff_setup`), carrying the alert level; each puff fades in and
// out through `puff_update` and the object pass ends it.
class PuffTurretProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kTurret = 24, kPuff = 16;
    PuffTurretProgram() {
        placed_type = kTurret;
        image_u32(mo::kInitRoutines + 4 * kTurret, fov::puff_turret_setup);
        image_u32(mo::kMoveRoutines + 4 * kTurret, fov::puff_turret_update);
        image_u32(mo::kInitRoutines + 4 * kPuff, fov::turret_puff_setup);
        image_u32(mo::kMoveRoutines + 4 * kPuff, fov::puff_update);
        image_f64(0x8021AA98, 0.5);
        image_f64(0x8021AAA0, 0.25);
        image_f64(0x8021AAA8, 100.0);
        for (uint32_t level = 0; level < 3; ++level) image_u32(0x802174D4 + 12 * kPuff + 4 * level, std::bit_cast<uint32_t>(1.5f));
    }
};

TEST_F(PuffTurretProgram, APlacedTurretBlowsAlertedPuffsThatFadeAndEnd) {
    empty_shape();
    fake(vram::set_model_animation_ex);  // the puff kind's model animation: a stand-in with the other kind assets
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    frames(3);
    const uint32_t turret = spitter;
    ASSERT_NE(turret, 0u);
    ASSERT_LT(frames_until([&] { return state() == 4; }, 30), 30u) << "seen";
    const int16_t alert = static_cast<int16_t>(mem().u16(turret + 0x92));
    EXPECT_EQ(alert, static_cast<int16_t>((run(vram::get_map_area_number) & 0xFFFF) / 10 * 10 + 20));
    ASSERT_LT(frames_until([&] { return !of_type(kPuff).empty(); }, 4), 4u);
    const uint32_t puff = of_type(kPuff)[0];
    EXPECT_EQ(mem().u32(puff + 0xA8), static_cast<uint32_t>(alert)) << "it carries the alert level";
    frames(1);
    ASSERT_NE(mem().u32(puff + 0x24), 0u) << "its part from turret_puff_setup";
    EXPECT_LT(frames_until([&] {
                  const auto puffs = of_type(kPuff);
                  return std::find(puffs.begin(), puffs.end(), puff) == puffs.end();
              }, 60),
              60u)
        << "faded out and ended by the pass";
    ASSERT_NE(launch.count(), 0u) << "an alerted puff reached the player";
    EXPECT_EQ(static_cast<int32_t>(launch.calls()[0].a[3]), alert * 3 / 2) << "the alert level times the puff's level value 1.5";
}

// A spinning top placed in the spitter's stead over the area's floor, which is
// not of the shape type its ground test looks for: it finds no ground, falls,
// and the object pass ends it once it leaves the bounds below -1000.0.
class TopProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kTop = 25;
    TopProgram() {
        placed_type = kTop;
        image_u32(mo::kInitRoutines + 4 * kTop, fov::spinning_top_setup);
        image_u32(mo::kMoveRoutines + 4 * kTop, fov::spinning_top_run);
        image_f64(0x8021AE20, 1.0);
        image_f64(0x8021AE90, 0.25);
        image_f64(0x8021AE98, 1.0);
    }
};

TEST_F(TopProgram, ATopWithoutItsGroundFallsAndLeavesTheBoundsWhereThePassEndsIt) {
    empty_shape();
    frames(3);
    const uint32_t top = spitter;
    ASSERT_NE(top, 0u);
    ASSERT_EQ(mem().u32(top + 0x1C), fv::moving_object_move_step) << "set up through the init table";
    ASSERT_LT(frames_until([&] { return state() == 6; }, 5), 5u) << "no ground below: falling";
    const size_t n = frames_until([&] {
        const auto left = children(area);
        return std::find(left.begin(), left.end(), top) == left.end();
    }, 200);
    EXPECT_LT(n, 200u) << "ended by the pass";
    EXPECT_GT(n, 60u) << "after its fall of 1,000";
}

// A homing missile placed in the spitter's stead, 10 above the player and 10
// in front: it falls, homes on the player once it is falling below the
// player's height + 30, reaches it and explodes launching it (file 56's
// launch a recording stand-in); the object pass ends it.
class MissileProgram : public SpitterProgram {
protected:
    static constexpr uint8_t kMissile = 26;
    MissileProgram() {
        placed_type = kMissile;
        image_u32(mo::kInitRoutines + 4 * kMissile, fov::homing_missile_setup);
        image_u32(mo::kMoveRoutines + 4 * kMissile, fov::homing_missile_update);
        for (const auto& [a, v] : {std::pair{0x8021AC08u, 0.02}, {0x8021AC10u, 1.0}, {0x8021AC18u, 0.02},
                                   {0x8021AC20u, 0.02}, {0x8021AC28u, 1.0}, {0x8021AC30u, 0.5}})
            image_f64(a, v);
        for (uint32_t level = 0; level < 3; ++level) image_u32(0x802174D4 + 12 * kMissile + 4 * level, std::bit_cast<uint32_t>(1.0f));
    }
};

TEST_F(MissileProgram, APlacedMissileHomesOnThePlayerAndExplodes) {
    gametest::Fake& launch = fake(0x8037BB4C);  // file 56's player launch, not loaded in this area
    frames(3);
    const uint32_t missile = spitter;
    ASSERT_NE(missile, 0u);
    ASSERT_LT(frames_until([&] { return state() == 9; }, 10), 10u) << "falling below the player's height + 30: homing";
    ASSERT_LT(frames_until([&] { return launch.count() != 0; }, 200), 200u) << "it reached the player";
    const uint32_t tens = (run(vram::get_map_area_number) & 0xFFFF) / 10;
    EXPECT_EQ(static_cast<int32_t>(launch.calls()[0].a[3]), static_cast<int32_t>(tens * 10 + 20));
    EXPECT_EQ(effects->calls().back().stack[2], 30u) << "the explosion";
    frames(1);
    const auto left = children(area);
    EXPECT_EQ(std::find(left.begin(), left.end(), missile), left.end()) << "ended by the object pass";
}

}  // namespace spitter_program_test

namespace barrier_program_test {

using namespace gametest::field_area;
namespace fov = game::field_objects::vram;

// A flag barrier placed in the synthetic field area through the game's frame:
// the area's script makes it from a template naming `flag_barrier_init`; it
// waits for its kind, glows, and when the area sets its flag it sounds, fades
// and hides (the kind's assets and the sound stand-ins).
class BarrierProgram : public AreaObjectProgram {
protected:
    static constexpr uint32_t kPlacement = 0x80372000, kFlag = 0x155;

    void SetUp() override {
        AreaObjectProgram::SetUp();
        fake(vram::set_part_animation);
        fake(vram::kind_entry_pointer).returns({0x80373000});  // kind 1242's collision shape
        sounds = &fake(game::field::vram::sound_at_point_ranged);
        mem().fill(kPlacement, 0x20, 0);
        mem().u16(kPlacement + 6, 50).u16(kPlacement + 0x10, kFlag).u16(kPlacement + 0x12, 0);
        run(vram::event_flag_clear, kFlag);
        make_once(22, 0x42415252, fov::flag_barrier_init, 0x38, kPlacement);
    }
    uint32_t& barrier = made;
    gametest::Fake* sounds{};
};

TEST_F(BarrierProgram, ABarrierGlowsUntilItsFlagIsSetThenFadesAndHides) {
    frames(4);
    ASSERT_NE(barrier, 0u);
    ASSERT_EQ(mem().u32(barrier + 0x1C), fov::flag_barrier_glow);
    const uint32_t part = mem().u32(barrier + 0x24);
    ASSERT_NE(part, 0u);
    const uint32_t rec = mem().u32(part + 0x30);
    EXPECT_EQ(f32(rec + 4), 5.0f);
    EXPECT_EQ(mem().u32(barrier + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(mem().u32(barrier + 0x74), 0x80373000u);
    run(vram::event_flag_set, kFlag);
    frames(1);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(mem().u32(barrier + 0x1C), fov::flag_barrier_fade);
    frames(62);
    EXPECT_EQ(mem().u32(barrier + 0x1C), fov::flag_barrier_idle);
    EXPECT_EQ(mem().u8(part + 0x22), 0u);
    EXPECT_EQ(mem().u32(barrier + 0x2C) & 0x800, 0u);
}

}  // namespace barrier_program_test

namespace door_program_test {

using namespace gametest::field_area;
namespace fov = game::field_objects::vram;

// A door gimmick in the synthetic field area: an object whose template names
// `door_gimmick_step` as its state, with three wing parts of its own (the area
// module's set-up in the test's hands); the area opens it (state 1 and the
// counter reset) and it reports the open door in the shared flags byte.
class DoorProgram : public AreaObjectProgram {
protected:
    static constexpr uint32_t kFlags = 0x80374000;

    void SetUp() override {
        AreaObjectProgram::SetUp();
        plays = &fake(vram::sound_play);
        make_once(23, 0x444F4F52, fov::door_gimmick_step, 0xA4, kFlags, 4);
    }
    uint32_t& door = made;
    gametest::Fake* plays{};
};

TEST_F(DoorProgram, TheAreaOpensADoorThatReportsItOpenAfterThirtyOneFrames) {
    frames(2);
    ASSERT_NE(door, 0u);
    mem().u8(kFlags, 0x04).u8(door + 0x9E, 1);
    run(fov::gimmick_counter_reset, door);
    int n = 0;
    while (mem().u8(door + 0x9E) != 2 && n < 60) frames(1), ++n;
    EXPECT_EQ(n, 31);
    EXPECT_EQ(mem().u8(kFlags), 0x08u);
    EXPECT_EQ(plays->calls()[0].a[0], 450u);
}

}  // namespace door_program_test
