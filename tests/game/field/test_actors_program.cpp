// Field actors in the synthetic field area, through the game's frame (code
// files 9-11 through the code-set loader, code file 10's data from its image):
// the area's spawn list places actors from their placement records; each runs
// the entry state (its event flags, the kind's files, the kind actor made on
// the object itself), then the ready routine with its type's set-up from
// `actor_type_table`. Field IV's player walks up through the demo pad records;
// the actor notices it, begins the talk and ends in `actor_encounter_start`,
// which starts the encounter through the main segment's `encounter_start`:
// the encounter state of code file 11 (a stand-in here) is installed on the
// actor and on the player.
#include <algorithm>
#include <cmath>

#include "game/field/field.h"
#include "game/field/field_actors_vram.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace actors_program_test {

using namespace gametest::field_area;
namespace fv = game::field::vram;
namespace af = game::field::actor_field;
namespace var = game::field::actor_var;

constexpr uint32_t kFile10 = 0x801E4AA0;
constexpr uint32_t kAreaSpawnTable = 0x80175490, kSpawnTemplates = 0x801760C0;  // the main segment's data
constexpr uint32_t kDescriptor = 0x80368000, kList = 0x80368100, kActorTemplate = 0x80368400;
constexpr uint32_t kVariantTable = 0x801E15B8, kVariantRow = 0x80368500;  // file 9's data, a row of ours
constexpr uint32_t kEncounterState = 0x8021D8D0;                         // code file 11
constexpr uint32_t kChildTemplate = 0x80216E54;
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
    static constexpr uint32_t kWatch = kRoutines + 0x300, kSetup = kRoutines + 0x340, kChild = kRoutines + 0x380;
    static constexpr uint8_t kWatchType = 5, kNoSetUpType = 6;

    ActorsProgram() {
        // `actor_type_table`: type 5 a set-up of the test's, type 6 none; the
        // hidden-model child's template; the idle animation's constant words.
        image_u32(var::actor_type_table + 4 * kWatchType, kSetup);
        image_u32(var::actor_type_table + 4 * kNoSetUpType, 0);
        const uint32_t child[] = {0x43484C44, 0x100, 0, kChild, 0};
        for (uint32_t i = 0; i < 5; ++i) image_u32(kChildTemplate + 4 * i, child[i]);
        image_u32(var::idle_anim_template + 4, 0x00000100);
        image_u32(var::idle_anim_template + 8, std::bit_cast<uint32_t>(1.0f));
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
        fake(kChild);
        // A behaviour of the test's for type 5 (the set-up stores it as the first
        // state): it waits for the player within its talk radius, then begins
        // the talk with the facing relation and ends in `actor_encounter_start`.
        fake(kSetup).does([](uint8_t* r, vuderu_context* c) {
            game::store_u32(r, static_cast<uint32_t>(c->r4) + af::next_state, kWatch);
        });
        fake(kWatch).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t o = static_cast<uint32_t>(c->r4);
            const float radius = static_cast<float>(game::load_u8(r, o + af::radius));
            if (game::call(r, c, fv::player_near_object, o, std::bit_cast<uint32_t>(radius)) == 0) return;
            game::store_u8(r, o + af::relation, static_cast<uint8_t>(game::call(r, c, fv::object_facing_relation, o)));
            game::call(r, c, fv::actor_talk_begin, o);
            game::call(r, c, vram::object_set_state, o, fv::actor_encounter_start);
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

    gametest::Fake* encounter = nullptr;
};

TEST_F(ActorsProgram, SpawnedActorsEnterByTheirFlagsAndOneTalksToTheWalkingPlayerAndStartsTheEncounter) {
    set_flag(90);   // the second actor's flag C: it never exists
    set_flag(120);  // the third's flag A with a count of 0: spent
    spawn({{.x = 150, .z = 150, .heading = 5120, .flag_a = 100, .count = 3, .flag_b = 110, .type = kWatchType, .radius = 10},
           {.x = -500, .flag_c = 90, .type = kWatchType},
           {.x = -500, .z = 300, .flag_a = 120, .count = 0, .type = kWatchType},
           {.x = -600, .z = -300, .flag_a = 130, .count = 2, .type = kNoSetUpType}});
    ASSERT_EQ(actors().size(), 4u) << "the area's spawn list placed them";
    const uint32_t talker = actors()[0];

    std::vector<PadFrame> script = repeat({}, 4);
    const auto walk = repeat({0, 0, 0, 40}, 200);
    script.insert(script.end(), walk.begin(), walk.end());
    play(script);
    frames(4);
    mem().u8(fc::kFieldCameraMode, 3);  // the camera follows at an angle: the stick walks along x = z
    ASSERT_EQ(actors().size(), 2u) << "flag C set, or flag A set with a count of 0: destroyed at entry";
    EXPECT_EQ(actors()[0], talker);
    const uint32_t idle = actors()[1];
    EXPECT_TRUE(flag(100)) << "flag A set at the first appearance";
    EXPECT_EQ(run(fv::event_flag_counter_read, 100), 3u);
    EXPECT_EQ(mem().u32(talker + 0x1C), kWatch) << "ready: its type's first state";
    EXPECT_EQ(mem().u32(idle + 0x1C), 0u) << "a type without a set-up stays in state 0, which the pass skips";
    EXPECT_EQ(mem().u8(mem().u32(talker + 0x24) + 0x22), 0) << "the model hidden with its child";
    EXPECT_EQ(children(talker).size(), 1u);
    EXPECT_TRUE(flag(110)) << "flag B set with the child";
    EXPECT_EQ(mem().u32(var::actor_idle_anim), 0x00120007u);
    EXPECT_EQ(mem().u8(talker + af::radius), 10);

    // The player walks up; within 10 units the actor begins the talk.
    size_t frame = 0;
    for (; frame < 200 && mem().u32(talker + 0x1C) == kWatch; ++frame) frames(1);
    ASSERT_LT(frame, 200u) << "the player reached the actor " << at()[0] << " " << at()[1] << " " << at()[2] << " near " << int(mem().u8(var::field_near_flag));
    const gametest::FieldPoint p = at();
    EXPECT_LT(std::hypot(p[0] - 15.0f, p[2] - 15.0f), 10.0f);
    EXPECT_GT(std::hypot(p[0] - 15.0f, p[2] - 15.0f), 9.0f) << "at the radius, not before";
    EXPECT_EQ(mem().u8(var::field_near_flag), 1);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1) << "the talk claims the field control";
    EXPECT_EQ(mem().u8(talker + af::relation), 0) << "the two face each other";
    EXPECT_EQ(mem().u32(talker + 0x1C), fv::actor_encounter_start);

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

}  // namespace actors_program_test
