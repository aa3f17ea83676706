// A field actor walking through the main segment's actor update: its step
// sounds reach the sound driver's queue on the trigger frames, with volume
// and pan from the camera, and its shadow follows the floor.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/sound_fixture.h"

namespace field_actor_frames_test {

namespace v = game::field_effects::vram;
namespace gv = game::vram;

constexpr uint32_t kActor = 0x80320000, kSlot = 0x80320800;
constexpr uint32_t kShadow = 0x80322000, kShadowPart = 0x80322100, kShadowTable = 0x80322400;
constexpr uint32_t kShadowRecord = 0x80322200;  // the shadow part's compact record
constexpr uint32_t kWalk = 0x00C00004;  // a looping walk
constexpr uint16_t kStep = 700;

class FieldActorFrames : public gametest::FieldSoundTest {
protected:
    FieldActorFrames() {
        object_at(kActor, 30.0f, 0.0f, 40.0f);
        mem().u32(kActor + 0x5C, kSlot).u8(kActor + 0x63, 1).u32(kParts, kActor + 0x100).u8(kActor + 0x100 + 0x22, 1);
        mem().u16(kSlot + 0x0E, 60).u8(kSlot + 0x74, 1);  // a kind of the variant table, not a combatant
        mem().u32(kSlot + 0x1C, kWalk).f32(kSlot + 0x24, 1.0f);
        mem().u8(gs(game::gs::support_switch), 1);
        // The event table: the walk's steps on frames 4 and 12 (code 1), then the end row.
        mem().u32(gametest::fe::kEventTable, kWalk).u8(gametest::fe::kEventTable + 4, 4).u8(gametest::fe::kEventTable + 5, 12).u8(gametest::fe::kEventTable + 6, 200);
        mem().u8(gametest::fe::kEventTable + 7, 1).u32(gametest::fe::kEventTable + 8, 0);
        mem().u16(gametest::fe::kVariantSounds + 16 + 8, kStep);  // other actors, variant 2, code 1
        for (uint32_t vram : {gv::object_pause_by_group, game::field_control::vram::object_build_collision_probes,
                              gv::actor_point_positions, gv::actor_face_tick})
            fake(vram);
        fake(gv::get_encounter_flag).returns({0});
        // The shadow of the actor, its part already made.
        mem().u32(kShadow + 0x0C, kActor).u32(kShadowTable, kShadowPart).u8(kShadowPart + 0x22, 1);
        mem().u32(kShadowPart + 0x30, kShadowRecord);
        mem().f32(kShadow + 0x90, -0.25f);
        gametest::put_f64(mem(), 0x801E3718, 8.0);
        gametest::put_f64(mem(), 0x801E3720, 1.0);
        fake(gv::orientation_to_euler);
        fake(gv::segment_hit_test).does([this](uint8_t*, vuderu_context* c) {
            mem().f32(0x801BBF74, floor).f32(0x801BBF50, 1.0f);
            c->r2 = 1;
        });
        eye(30.0f, 10.0f, 0.0f);
        look(30.0f, 0.0f, 40.0f);
    }
    float floor = -1.0f;
};

TEST_F(FieldActorFrames, StepSoundsOnTheTriggerFramesAndTheShadowOnTheFloor) {
    // The request a sound at the actor's position makes, for comparison.
    clear_queue();
    run_args(v::field_sound_at_point, {std::bit_cast<uint32_t>(30.0f), 0, std::bit_cast<uint32_t>(40.0f), kStep,
                                       std::bit_cast<uint32_t>(1.0f)});
    ASSERT_EQ(queued().size(), 1u);
    const uint32_t expected = queued()[0];
    EXPECT_NE(expected >> 16, 0u) << "a volume from the eye's distance";
    clear_queue();
    std::vector<uint32_t> frames_sounded;
    for (uint16_t f = 0; f < 32; ++f) {
        mem().u16(kSlot + 0x20, f % 16);  // the walk loops every 16 frames
        floor = -1.0f - 0.5f * f;
        run(gv::actor_support_update, kActor, kParts);
        run(v::actor_shadow_step, kShadow, kShadowTable);
        if (!queued().empty()) {
            frames_sounded.push_back(f);
            EXPECT_EQ(queued(), std::vector<uint32_t>{expected}) << f;
        }
        clear_queue();  // the driver's tick takes the requests
        EXPECT_EQ(game::load_f32(rdram(), kShadowRecord + 8), floor - 0.25f) << f;
    }
    EXPECT_EQ(frames_sounded, (std::vector<uint32_t>{4, 12, 20, 28}));
}

}  // namespace field_actor_frames_test
