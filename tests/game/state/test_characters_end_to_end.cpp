// Kind actors end to end through the object pass and the kernel's frame: a
// caller makes kind actors of a synthetic kind, whose first state builds the
// model for real; run by the actor routine that steps faces, the face blinks
// and, while the speaker code (as a message's script leaves it) names the kind,
// talks every third frame; an encounter started on the opponent creates the
// (faked) encounter object, the frame runs the part contact pass after the
// draw pass and the player's attacking part hits the opponent's target part;
// the encounter's end gives the player back.
#include <map>
#include <vector>

#include "game/shared/shared_callees.h"
#include "game/state/actor_chains.h"
#include "game/state/main_callees.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/state/kind_model_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

class CharactersEndToEnd : public WithFrameNeighbours<KindModelTest> {
protected:
    static constexpr uint32_t kFace = 0x80360000, kRowVector = 0x80360100;
    static constexpr uint32_t kCaller = kRoutines + 0x40, kActorState = kRoutines + 0x80, kEncounterObject = kRoutines + 0xC0;
    static constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;

    void SetUp() override {
        KindModelTest::SetUp();
        // The kind's row: bone list, skeleton and floats entries, 8 bones, bone
        // 6 shown, its face record (blinks, two extra entries), its vector.
        mem().words(0x8017D460, {kBones, 0, kSkeletonEntry, kFloatsEntry, 0x08010000, kFace, kRowVector, 0});
        mem().u16(0x8017D464, kKind).u16(0x8017D460 + 32 + 4, 0xFFFF);
        mem().u16(kFace, kKind).u16(kFace + 2, 0x0102).u16(kFace + 4, 30).u16(kFace + 6, 31);
        mem().u16(kFace + 8, 32).u16(kFace + 10, 33);
        mem().words(0x8017D08C, {anim, 0, f32_bits(1.0f)});  // every actor's first reference
        // Contact flags of the model's parts: part 2 attacks, part 3 is a target.
        mem().u16(0x8017DBC0 + 2 * 2, 0x0210).u16(0x8017DBC0 + 2 * 3, 0x0110);
        // Radii: the per-bone floats (bone i: i).
        for (uint32_t i = 0; i < 32; ++i) mem().f32(kLoadA + 0x400 + 4 * i, static_cast<float>(i));
        // A child actor starts in the set-up state.
        mem().words(0x8017BDF4, {0x4B494E44, 0x100, 0, vram::kind_actor_setup, 0});
        entries = &fake(vram::set_root_part_entry_pointer).does([this](uint8_t*, vuderu_context* c) {
            entry_log.push_back({frame, static_cast<uint32_t>(c->r6)});
        });
        fake(kActorState);
    }
    // A caller object that makes one kind actor of the side on its first frame,
    // with `next` as the state after its set-up.
    uint32_t make_actor(uint32_t side, uint32_t next = kActorState) {
        uint32_t actor = 0;
        fake(kCaller).does([&actor, side, next](uint8_t* r, vuderu_context* c) {
            if (actor == 0)
                actor = game::call_args(r, c, vram::create_kind_actor,
                                        {static_cast<uint32_t>(c->r4), kKind, 1, side, next, 0x1000});
        });
        run(vram::object_create, object_template(8, 0x43414C4C, 0x200, 0, kCaller));
        run(vram::objects_run);  // the caller makes the actor
        run(vram::objects_run);  // the actor's first frame: its set-up
        fake(kCaller);
        return actor;
    }
    uint32_t state_of_part(uint32_t actor, uint32_t i) {
        uint32_t p = mem().u32(actor + 0x24);
        for (uint32_t k = 0; k < i; ++k) p = mem().u32(p + 0x10);
        return mem().u32(p + 0x2C);
    }

    struct Entry {
        uint32_t frame, entry;
    };
    Fake* entries{};
    std::vector<Entry> entry_log;
    uint32_t frame = 0;
};

TEST_F(CharactersEndToEnd, AKindActorBuildsItsModelBlinksAndTalksWhileItsKindSpeaks) {
    // After its set-up the actor runs the actor routine that steps its face
    // every frame (code file 9's probes and record update faked).
    fake(game::shared_callee::object_build_collision_probes);
    Fake& record_update = fake(game::actor_chains::kActorRecordUpdate);
    mem().u8(gs::at(gs::support_switch), 1);
    const uint32_t actor = make_actor(4, vram::actor_support_update);
    ASSERT_NE(actor, 0u);
    EXPECT_EQ(mem().u8(actor + 0x63), 1u) << "set up";
    EXPECT_EQ(mem().u32(kRec), actor) << "the model build's record";
    EXPECT_EQ(run(vram::object_gather_parts, actor), 8u);
    EXPECT_EQ(f32(state_of_part(actor, 3) + 0x70), 3.0f);

    // The speaker pairs: code 0x20 is this kind; the mouth code 16 gives shape 4.
    mem().u16(0x8017DBF4, 0x20).u16(0x8017DBF6, kKind).u16(0x8017DBF8, 0);
    mem().u16(gs::at(gs::text_signal), 16);
    entry_log.clear();
    for (frame = 1; frame <= 600; ++frame) {
        mem().u16(gs::at(gs::frame_counter), static_cast<uint16_t>(frame));
        mem().u16(gs::at(gs::message_ended), frame > 300 ? 0x20 : 0);
        run(vram::objects_run);
    }
    std::map<uint32_t, int> before, during;
    std::vector<uint32_t> mouth_frames;
    for (const Entry& e : entry_log) {
        (e.frame <= 300 ? before : during)[e.entry]++;
        if (e.entry == 32) mouth_frames.push_back(e.frame);
    }
    EXPECT_GT(before[31], 0) << "blinks while nobody speaks";
    EXPECT_GT(before[30], 250) << "the resting face every frame";
    EXPECT_EQ(before[32], 0);
    EXPECT_EQ(during[31], 0) << "no blinks while talking";
    ASSERT_EQ(mouth_frames.size(), 100u) << "the mouth shape every third frame";
    for (std::size_t i = 1; i < mouth_frames.size(); ++i) EXPECT_EQ(mouth_frames[i] - mouth_frames[i - 1], 3u);

    // Bit 4 of the player state bits stops every face.
    mem().u16(gs::at(gs::player_state_bits), 0x10);
    entry_log.clear();
    for (frame = 601; frame <= 700; ++frame) run(vram::objects_run);
    EXPECT_TRUE(entry_log.empty());
    EXPECT_GE(record_update.count(), 700u);
}

TEST_F(CharactersEndToEnd, AnEncounterHitsThroughTheFrameAndGivesThePlayerBack) {
    fake(vram::object_build_probe_points);
    const uint32_t player = make_actor(0), opponent = make_actor(1);
    ASSERT_NE(player, 0u);
    ASSERT_NE(opponent, 0u);
    EXPECT_EQ(mem().u32(gs::at(gs::player_object)), player);
    EXPECT_EQ(mem().u32(gs::at(gs::other_object)), opponent);
    EXPECT_EQ(mem().u16(state_of_part(player, 2) + 0x6C), 0x0212u);
    EXPECT_EQ(mem().u16(state_of_part(opponent, 3) + 0x6C), 0x0114u);

    // Code files 9, 10 and 11 as far as the hand-off reaches them.
    Fake& display = fake(game::field::vram::field_display_flag_set);
    fake(game::callee::field_mode_set);
    Fake& camera = fake(vram::camera_move_request).returns({2});
    Fake& encounter_state = fake(game::callee::encounter_actor_start);
    Fake& probes = fake(game::shared_callee::object_build_collision_probes);
    uint32_t encounter_frames = 0;
    fake(kEncounterObject).does([&encounter_frames](uint8_t*, vuderu_context*) { ++encounter_frames; });
    mem().words(0x8023C250, {0x454E434F, 0x100, 0, kEncounterObject, 0});
    mem().u32(gs::at(gs::scene4_object), run(vram::object_create, object_template(9, 0x50415245, 0x300)));
    mem().u32(gs::at(gs::camera_view_part), 0x80370000).u32(0x80370000 + 0x2C, 0x80370100);

    EXPECT_EQ(run(vram::encounter_start, opponent), 1u) << "even with the camera refused";
    EXPECT_EQ(display.count(), 1u);
    EXPECT_EQ(camera.count(), 1u);
    // The encounter code enables the player side's attacks and sets the flag.
    mem().u8(kPlayerSide + 0x2DE, 1).f32(kPlayerSide + 0x2EC, 1.0f).u8(kOpponentSide + 0x2DE, 0);
    mem().u8(gs::at(gs::encounter_flag), 1);
    // The camera's view of the models' layer leads the top-level parts.
    constexpr uint32_t kView = 0x80370200;
    mem().fill(kView, 52, 0);
    mem().u32(kView + 0x00, mem().u32(game::kernel::kPartRoot)).u32(kView + 0x24, 0xFFFFFFFF);
    mem().u16(kView + 0x28, 0x1000).u16(kView + 0x2A, 1).u8(kView + 0x22, 1);
    mem().u32(game::kernel::kPartRoot, kView);

    // One frame of the main loop: the object pass (the encounter object and both
    // sides in the encounter's state), the draw pass (faked: the parts keep the
    // positions their set-up gave), then the contact pass.
    vuderu_func* const object_pass = get_function(static_cast<int32_t>(vram::objects_run));
    vuderu_func* const encounter_flag = get_function(static_cast<int32_t>(vram::get_encounter_flag));
    fake_frame_neighbours();
    fake(vram::objects_run).does([object_pass](uint8_t* r, vuderu_context* c) { object_pass(r, c); });
    fake(vram::get_encounter_flag).does([encounter_flag](uint8_t* r, vuderu_context* c) { encounter_flag(r, c); });
    std::vector<int> order;
    draw_->does([&order, attacker = state_of_part(player, 2), this](uint8_t*, vuderu_context*) {
        order.push_back(mem().u16(attacker + 0x74) == 0 ? 1 : 2);
    });
    mem().u16(state_of_part(player, 2) + 0x74, 0x0209);  // last frame's hits
    run(vram::main_frame);
    EXPECT_EQ(order, (std::vector<int>{2})) << "the contact pass runs after the draw pass";
    EXPECT_EQ(encounter_frames, 1u);
    EXPECT_GE(encounter_state.count(), 2u) << "both sides in the encounter's set-up";
    const uint32_t attacker = state_of_part(player, 2);
    EXPECT_EQ(mem().u16(attacker + 0x74), 0x0201u) << "the attacking part hit once";
    uint32_t target_part = mem().u32(opponent + 0x24);
    for (int k = 0; k < 3; ++k) target_part = mem().u32(target_part + 0x10);
    EXPECT_EQ(mem().u32(attacker + 0x78), target_part);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2E8), 1u) << "in contact";
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2DF), 1u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2E0), mem().u8(state_of_part(opponent, 3) + 0x68) + 1u);

    // The encounter ends: the player's wait, then field control once the flag clears.
    mem().u32(gs::at(gs::player_mask_copy), 0xE7F);
    EXPECT_EQ(run(vram::encounter_end_return_player, 0x80380000), 1u);
    EXPECT_EQ(probes.calls().back().a[0], player);
    EXPECT_EQ(mem().u32(player + 0x1C), vram::player_wait_encounter_end) << "the player's state routine";
    run(vram::player_wait_encounter_end, player);
    EXPECT_EQ(mem().u32(player + 0x1C), vram::player_wait_encounter_end) << "waits while the flag is set";
    mem().u8(gs::at(gs::encounter_flag), 0);
    run(vram::player_wait_encounter_end, player);
    EXPECT_EQ(mem().u32(player + 0x1C), game::callee::player_field_state);
}

}  // namespace

namespace {

// A placed object of the actor variant: its set-up (code 0x80133B00) makes it a
// kind actor of its record's kind, whose set-up builds the model for real and
// installs the placed actor's animation; a test area routine then calls the
// actor glow-out every frame until it answers 1.
TEST_F(CharactersEndToEnd, APlacedActorVariantBuildsItsActorAndGlowsOut) {
    fake(game::shared_callee::object_build_collision_probes);
    fake(game::actor_chains::kActorRecordUpdate);
    fake(vram::object_build_probe_points);
    constexpr uint32_t kSpawn = 0x80362000, kAreaRoutine = kRoutines + 0x100;
    mem().fill(kSpawn, 0x20, 0).u16(kSpawn + 2, kKind).u32(kSpawn + 0x10, 0x06000000);
    mem().u16(kSpawn + 0x14, 0x0123).u16(kSpawn + 0x16, 0x0456);
    const uint32_t placed = run(vram::object_create, object_template(9, 0x504C4143, 0x200, 0, vram::func_80133B00_102C2D0));
    ASSERT_NE(placed, 0u);
    mem().u32(placed + 0x38, kSpawn);
    run(vram::objects_run);  // the variant set-up: the object becomes the actor
    EXPECT_EQ(mem().u32(placed + 0x18), vram::actor_routine_a);
    EXPECT_EQ(mem().u32(placed + 0x20), vram::actor_routine_c);
    EXPECT_EQ(mem().u32(placed + 0x8C), vram::release_kind_actor);
    EXPECT_EQ(mem().u32(placed + 0x1C), vram::kind_actor_setup);
    run(vram::objects_run);  // the actor's set-up builds the model
    EXPECT_EQ(mem().u32(kRec), placed) << "the model build's record";
    EXPECT_EQ(mem().u32(placed + 0x1C), vram::placed_actor_animate);
    run(vram::objects_run);  // the placed actor's animation takes two angles from its record
    EXPECT_EQ(mem().u16(state_of_part(placed, 0) + 0x10), 0x0123u);
    EXPECT_EQ(mem().u16(state_of_part(placed, 0) + 0x14), 0x0456u);

    // The area routine: the glow-out once a frame until it is done.
    int frames = 0;
    uint32_t done = 0;
    fake(kAreaRoutine).does([&](uint8_t* r, vuderu_context* c) {
        if (done == 0) ++frames, done = game::call(r, c, 0x80129554, placed, 255, 1);
    });
    run(vram::object_create, object_template(10, 0x41524541, 0x100, 0, kAreaRoutine));
    for (int f = 0; f < 400 && done == 0; ++f) run(vram::objects_run);
    EXPECT_EQ(done, 1u) << "the glow-out ended";
    EXPECT_EQ(frames, 1 + 1 + 95 + 1 + 31) << "start, wait, brightening, burst, fade";
    EXPECT_EQ(mem().u16(gs::at(0xB9A)), 4u);
}

}  // namespace
