// Field actors in the synthetic field area, through the game's frame (code
// files 9-11 through the code-set loader, code file 10's data from its image):
// the area's spawn list places actors from their placement records; each runs
// the entry state (its event flags, the kind's files, the kind actor made on
// the object itself), then the ready routine with its type's set-up from
// `actor_type_table`. Field IV's player walks up through the demo pad records;
// a wandering resident notices it, begins the talk, takes the camera close and
// then beside the player (its panel asked for), and ends in
// `actor_encounter_start`, which starts the encounter through the main
// segment's `encounter_start`: the encounter state of code file 11 (a stand-in
// here) is installed on the actor and on the player. A light-show actor begins
// its talk the same way, fades its red light in, raises the camera over its
// head and runs its child's light animation to the child's end. The camera
// view follows every request of an actor at once (the request stand-in).
#include <algorithm>
#include <cmath>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace actors_program_test {

using namespace gametest::field_area;
namespace fv = game::field::vram;
namespace af = game::field::actor_field;
namespace var = game::field::actor_var;

constexpr uint32_t kAreaSpawnTable = 0x80175490, kSpawnTemplates = 0x801760C0;  // the main segment's data
constexpr uint32_t kDescriptor = 0x80368000, kList = 0x80368100, kActorTemplate = 0x80368400;
constexpr uint32_t kVariantTable = 0x801E15B8, kVariantRow = 0x80368500;  // file 9's data, a row of ours
constexpr uint32_t kEncounterState = 0x8021D8D0;                         // code file 11
constexpr uint32_t kPanelSlot = 0x802170B4;                              // the panel on screen
constexpr uint32_t kChildTemplate = 0x80216E54, kLightChildTemplate = 0x80216E68;
constexpr uint16_t kArea = 115;

// A spawn record's fields: an actor's placement record.
struct Spawn {
    int16_t x = 0, z = 0, heading = 0;
    uint16_t flag_a = 0;
    uint8_t count = 1;
    uint16_t flag_b = 0, flag_c = 0;
    uint8_t type = 0, mode = 0, radius = 0;
};

class ActorsProgram : public PlayerAreaTest {
protected:
    static constexpr uint8_t kResidentType = 5, kNoSetUpType = 6, kLightsType = 7;

    ActorsProgram() {
        // `actor_type_table`: type 5 the resident, type 6 none, type 7 the
        // lights set-up; the hidden-model child's template (a child that does
        // nothing), the idle animation's constant words; the talk camera's and
        // the light show's fractions, the rise's ratio 1/2, the light child's
        // template and its swell's scales.
        image_u32(var::actor_type_table + 4 * kResidentType, fv::resident_setup);
        image_u32(var::actor_type_table + 4 * kNoSetUpType, 0);
        image_u32(var::actor_type_table + 4 * kLightsType, fv::actor_setup_lights);
        const uint32_t child[] = {0x43484C44, 0x100, 0, 0, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(kChildTemplate + 4 * i, child[i]);
        const uint32_t light_child[] = {0x4C494748, 0x100, 0, fv::light_show_start, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(kLightChildTemplate + 4 * i, light_child[i]);
        image_u32(var::idle_anim_template + 4, 0x00000100);
        image_u32(var::idle_anim_template + 8, std::bit_cast<uint32_t>(1.0f));
        for (uint32_t at : {0x80218CC0u, 0x80218CC4u, 0x80218CC8u}) image_u32(at, std::bit_cast<uint32_t>(0.5f));
        image_f64(0x80218CD0, 1.0);
        image_f64(0x80218CD8, 2.0);
        for (uint32_t at = 0x80218CE0; at <= 0x80218D00; at += 8) image_f64(at, 1.0);
    }

    void SetUp() override {
        PlayerAreaTest::SetUp();
        // The model's variant rows (file 9's data): row 0 names the idle motion.
        mem().u32(kVariantTable, kVariantRow).words(kVariantRow, {0x00120007, 0x00120008, 0x00120009});
        mem().words(kActorTemplate, {0x41435452, 0x180, 0, fv::actor_entry_state, 0});
        mem().u32(kSpawnTemplates + 4 * (40 - 1), kActorTemplate);
        mem().u32(kAreaSpawnTable + 4 * kArea, kDescriptor).words(kDescriptor, {kList, 0, 0});
        mem().u32(gs::at(gs::scene4_object), area).u32(gs::at(gs::parent_area), area);
        encounter = &fake(kEncounterState);
        // The camera view takes an actor's requests at once; the field camera's
        // own requests leave it where it is.
        fake(vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r6), sp = static_cast<uint32_t>(c->r29);
            const auto word = [&](unsigned n) { return game::load_u32(r, sp + 0x10 + 4 * (n - 5)); };
            c->r2 = 0;
            if (owner == camera) return;
            actor_requests.push_back(owner);
            for (uint32_t k = 0; k < 3; ++k) {
                game::store_u32(r, kSlot + 0x30 + 4 * k, word(7 + k));
                game::store_u32(r, kSlot + 0x3C + 4 * k, word(11 + k));
            }
            game::store_u32(r, kSlot + 0x1C, word(15));
        });
    }

    // The area's spawn list: one actor record per spawn, then the end.
    void spawn(const std::vector<Spawn>& spawns) {
        uint32_t r = kList;
        for (const Spawn& s : spawns) {
            mem().fill(r, 0x20, 0);
            mem().u16(r, 40).u16(r + 2, 7).u16(r + 4, 9);
            mem().u16(r + 6, static_cast<uint16_t>(s.x)).u16(r + 0x0A, static_cast<uint16_t>(s.z))
                .u16(r + 0x0C, static_cast<uint16_t>(s.heading));
            mem().u16(r + 0x10, s.flag_a).u8(r + 0x13, s.count).u16(r + 0x14, s.flag_b).u16(r + 0x16, s.flag_c);
            mem().u8(r + 0x18, s.type).u8(r + 0x19, s.mode).u8(r + 0x1B, s.radius).u16(r + 0x1C, 1);
            r += 0x20;
        }
        mem().u16(r, 0);
        run(vram::area_spawn_lists, kArea, 1);
    }
    std::vector<uint32_t> actors() {
        std::vector<uint32_t> out;
        for (uint32_t o : children(area))
            if (mem().u32(o + 0x10) == 0x41435452) out.push_back(o);
        return out;
    }
    bool flag(uint32_t n) { return run(vram::event_flag_test, n) != 0; }
    void set_flag(uint32_t n) { run(vram::event_flag_set, n); }

    // The demo walks the player with half stick along x = z.
    void walk() {
        std::vector<PadFrame> script = repeat({}, 4);
        const auto steps = repeat({0, 0, 0, 40}, 400);
        script.insert(script.end(), steps.begin(), steps.end());
        play(script);
        frames(4);
        mem().u8(fc::kFieldCameraMode, 3);  // the camera follows at an angle: the stick walks along x = z
    }
    // Frames until the actor's state is `state` (at most `limit`); the frames run.
    size_t until(uint32_t actor, uint32_t state, size_t limit) {
        size_t n = 0;
        while (n < limit && mem().u32(actor + 0x1C) != state) frames(1), ++n;
        return n;
    }

    gametest::Fake* encounter = nullptr;
    std::vector<uint32_t> actor_requests;
};

TEST_F(ActorsProgram, SpawnedActorsEnterByTheirFlagsAndAResidentTalksToTheWalkingPlayerAndStartsTheEncounter) {
    set_flag(90);   // the second actor's flag C: it never exists
    set_flag(120);  // the third's flag A with a count of 0: spent
    spawn({{.x = 150, .z = 150, .heading = 5120, .flag_a = 100, .count = 3, .flag_b = 110, .type = kResidentType,
            .radius = 10},
           {.x = -500, .flag_c = 90, .type = kResidentType},
           {.x = -500, .z = 300, .flag_a = 120, .count = 0, .type = kResidentType},
           {.x = -600, .z = -300, .flag_a = 130, .count = 2, .type = kNoSetUpType}});
    ASSERT_EQ(actors().size(), 4u) << "the area's spawn list placed them";
    const uint32_t talker = actors()[0];

    walk();
    ASSERT_EQ(actors().size(), 2u) << "flag C set, or flag A set with a count of 0: destroyed at entry";
    EXPECT_EQ(actors()[0], talker);
    const uint32_t idle = actors()[1];
    EXPECT_TRUE(flag(100)) << "flag A set at the first appearance";
    EXPECT_EQ(run(fv::event_flag_counter_read, 100), 3u);
    EXPECT_EQ(mem().u32(talker + 0x1C), fv::resident_wander_state) << "ready: the resident's first state";
    EXPECT_EQ(mem().u32(idle + 0x1C), 0u) << "a type without a set-up stays in state 0, which the pass skips";
    EXPECT_EQ(mem().u8(mem().u32(talker + 0x24) + 0x22), 0) << "the model hidden with its child";
    EXPECT_EQ(children(talker).size(), 1u);
    EXPECT_TRUE(flag(110)) << "flag B set with the child";
    EXPECT_EQ(mem().u32(var::actor_idle_anim), 0x00120007u);
    EXPECT_EQ(mem().u8(talker + af::radius), 10);

    // The player walks up; within 10 units the resident begins the talk.
    const size_t walked = until(talker, fv::actor_talk_camera_close, 200);
    ASSERT_LT(walked, 200u) << "the player reached the actor";
    const gametest::FieldPoint p = at();
    EXPECT_LT(std::hypot(p[0] - 15.0f, p[2] - 15.0f), 10.0f);
    EXPECT_GT(std::hypot(p[0] - 15.0f, p[2] - 15.0f), 9.0f) << "at the radius, not before";
    EXPECT_EQ(mem().u8(talker + af::noticing), 1) << "it noticed the player coming";
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1) << "the talk claims the field control";
    EXPECT_EQ(mem().u8(talker + af::relation), 0) << "the two face each other";

    // The camera closes in, then moves beside the player, then the encounter.
    const size_t closing = until(talker, fv::actor_talk_camera_side, 60);
    ASSERT_LT(closing, 60u);
    EXPECT_NEAR(f32(kSlot + 0x34), p[1] + 25.0f, 1.0f) << "the eye over the player";
    EXPECT_NE(mem().u32(kPanelSlot), 0u) << "the service panel made as the first move settled";
    const size_t side = until(talker, fv::actor_encounter_start, 200);
    ASSERT_LT(side, 200u);
    EXPECT_GT(closing + side, 5u) << "eased over frames";
    EXPECT_TRUE(std::all_of(actor_requests.begin(), actor_requests.end(), [&](uint32_t o) { return o == talker; }));
    const gametest::FieldPoint offset{f32(var::field_camera_offset), f32(var::field_camera_offset + 4),
                                      f32(var::field_camera_offset + 8)};
    EXPECT_NEAR(std::hypot(offset[0] - at()[0], offset[2] - at()[2]), 8.0f, 0.01f) << "a side point 8 from the player";
    EXPECT_NEAR(f32(kSlot + 0x30), offset[0], 0.1f) << "the eye there";

    // The next frame hands the actor and the player to the encounter.
    frames(1);
    EXPECT_EQ(mem().u32(talker + 0x1C), kEncounterState);
    EXPECT_EQ(mem().u32(player + 0x1C), kEncounterState);
    EXPECT_EQ(mem().u32(talker + 0x2C), 0x83E0u);
    EXPECT_EQ(mem().u32(var::pending_word), 1u) << "no flag C";
    EXPECT_FALSE(flag(110)) << "flag B cleared";
    EXPECT_EQ(mem().u16(0x801BBD84), 2);
    EXPECT_EQ(mem().u8(0x801BCC24), 0) << "the relation at the talk start";
    frames(1);
    EXPECT_GE(encounter->count(), 2u) << "the encounter state runs for both";
    // Counted down at the encounter's end (the counter of the actor selected): 3 becomes 2.
    run(fv::field_flag_counter_select, talker);
    EXPECT_EQ(run(fv::field_flag_counter_decrement), 1u);
    EXPECT_EQ(run(fv::event_flag_counter_read, 100), 2u);
}

TEST_F(ActorsProgram, ALightShowActorTalksRaisesTheCameraAndRunsItsChildToItsEnd) {
    spawn({{.x = 150, .z = 150, .heading = 5120, .flag_a = 100, .count = 1, .type = kLightsType, .mode = 1,
            .radius = 10}});
    walk();
    ASSERT_EQ(actors().size(), 1u);
    const uint32_t shower = actors()[0];
    game::store_f32(rdram(), mem().u32(shower + af::slot) + 0x50, 10.0f);  // the model's height
    EXPECT_EQ(mem().u32(shower + 0x1C), fv::actor_light_show_wait);
    EXPECT_EQ(mem().u8(shower + af::radius), 10);

    ASSERT_LT(until(shower, fv::actor_light_show_camera, 200), 200u) << "the player came near";
    frames(1);
    EXPECT_EQ(mem().u8(0x80181590 + 8), 10) << "the red light fades in";
    ASSERT_LT(until(shower, fv::actor_light_show_rise, 60), 60u);
    const uint32_t child = mem().u32(var::light_show_child);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem().u32(child + 0x0C), shower) << "the child under the actor";
    ASSERT_LT(until(shower, fv::actor_light_show_finish, 60), 60u);
    EXPECT_GT(f32(kSlot + 0x34), 10.0f) << "the eye above the actor's top";
    ASSERT_LT(until(shower, fv::actor_encounter_start, 100), 100u) << "the 82nd frame hands the actor on";
    EXPECT_EQ(mem().u32(child + 0x1C), fv::light_show_end);
    // The child counts down and goes; the actor is in the encounter.
    size_t n = 0;
    while (n < 200 && mem().u32(var::light_show_child) != 0) frames(1), ++n;
    ASSERT_LT(n, 200u) << "the child ended";
    const std::vector<uint32_t> left = children(shower);
    EXPECT_EQ(std::find(left.begin(), left.end(), child), left.end()) << "destroyed";
    EXPECT_EQ(mem().u32(shower + 0x1C), kEncounterState);
}

}  // namespace actors_program_test
