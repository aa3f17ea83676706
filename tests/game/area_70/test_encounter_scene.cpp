// File 20's encounter scene: not started once flag 368 is set; the actor
// 0x4057 spawned, placed and sent walking; the trigger held while bit 0 of
// 0x801BC025 is set; the camera turn doing nothing in its first two frames;
// the message, the view and the paced actor; the timed moves; the encounter
// begun with 368 in the game state's halfword 0x801BBF94 (retried while
// refused). The actor services are recorders (the actor's own steps are the
// main segment's).
#include "game/vram/field.h"
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_encounter_scene_test {

using namespace gametest::area_modules;  // NOLINT

// Swaps the actor, message and encounter services for recorders, so the scene's own states run for
// real while the test picks the answers. Answers listed in SetUp suit calls that come in a known
// order; busy, advanced and idle read member variables at the moment of the call, so a test can
// change them between frames.
class File20Encounter : public File20Test {
protected:
    static constexpr uint32_t kScene = 0x802458B4, kActor = 0x80381000;
    static constexpr uint32_t kA = 0x80244430, kB = 0x8024443C, kC = 0x80244448, kD = 0x80244454, kE = 0x80244460;
    File20Encounter() {
        image_template(kScene, 0x454E434F, a70::file20_encounter_scene_setup);
        // Distinct values let an expectation name its source: 1.0 and 0.125 come back as stack
        // arguments of the camera step, and of 60.0 to 64.0 the view shows 60.0 as eye x, 63.0 as
        // look x and 64.0 as look z. The look y of 12.5 is not among them.
        image_f32(0x80246BE8, 150.0f);
        image_f32(0x80246BEC, 1.0f);
        image_f32(0x80246BF0, 2.0f);
        image_f32(0x80246BF4, 3.0f);
        image_f32(0x80246BF8, 0.125f);
        for (uint32_t i = 0; i < 5; ++i) image_f32(0x80246BFC + 4 * i, 60.0f + static_cast<float>(i));
    }
    void SetUp() override {
        File20Test::SetUp();
        spawn = &fake(vram::actor_spawn).returns({kActor});
        // Answers are used in order, so the first question gets 0 and the place state has to wait
        // a frame before it may position the actor.
        ready = &fake(vram::actor_is_ready).returns({0, 1});
        positions = &fake(vram::actor_set_position);
        headings = &fake(vram::actor_set_heading);
        moves = &fake(vram::actor_command_play);
        thirds = &fake(vram::actor_command_3);
        turns = &fake(vram::actor_turn_by);
        busy = &fake(vram::actor_is_busy).does([this](uint8_t*, vuderu_context* c) { c->r2 = busy_now; });
        messages = &fake(vram::message_start);
        advanced = &fake(vram::message_was_advanced).does([this](uint8_t*, vuderu_context* c) { c->r2 = advance_now; });
        idle = &fake(vram::message_is_idle).does([this](uint8_t*, vuderu_context* c) { c->r2 = idle_now; });
        ensure = &fake(game::field::vram::field_service_object_ensure);
        begin = &fake(vram::encounter_start).returns({0, 1});
        saves = &fake(vram::save_sound_players);
        pending = &fake(vram::set_pending_area_flags);
        twins = &fake(vram::sound_play_twin);
        // 0 means the camera has arrived, so the turn ends with its first step; the barrier's
        // tests answer 1 first to keep it moving.
        approach = &fake(game::field_control::vram::camera_approach_step).returns({0});
    }
    // Collects the second argument of each actor_command_play call in call order, so the actor's
    // path can be compared as a list of the addresses kA to kE.
    std::vector<uint32_t> move_points() const {
        std::vector<uint32_t> out;
        for (const auto& c : moves->calls()) out.push_back(c.a[1]);
        return out;
    }
    // Busy from the start, so the pacing cannot begin until a test clears busy_now.
    uint32_t advance_now = 0, idle_now = 0, busy_now = 1;
    Fake *spawn{}, *ready{}, *positions{}, *headings{}, *moves{}, *thirds{}, *turns{}, *busy{}, *messages{}, *advanced{},
        *idle{}, *ensure{}, *begin{}, *saves{}, *pending{}, *twins{}, *approach{};
};

TEST_F(File20Encounter, WithFlag368SetTheSceneIsIdleAndSpawnsNoActor) {
    set_flag(368);
    const uint32_t o = make(kScene);
    EXPECT_EQ(state(o), a70::state_idle_80243B04);
    EXPECT_EQ(spawn->count(), 0u);
    // The byte is 1 while the scene is under way and 0 again once the encounter has begun, so 0
    // here shows that setup left before setting it.
    EXPECT_EQ(mem().u8(0x801BC792), 0u);
}

TEST_F(File20Encounter, TheSceneRunsFromTheActorsWalkToTheEncounter) {
    // make() already runs one frame, the setup state's, so the object is in its second state when
    // it returns.
    const uint32_t o = make(kScene);
    ASSERT_EQ(state(o), a70::file20_encounter_actor_place);
    EXPECT_EQ(spawn->calls()[0].a[0], 0x4057u);
    EXPECT_EQ(mem().u32(0x80246C70), kActor);
    EXPECT_EQ(mem().u8(0x801BC792), 1u);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_encounter_actor_place) << "not ready yet";
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_encounter_wait_player);
    // The floats are passed in integer registers, so the recorder holds their bits and bit_cast
    // turns them back.
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[1]), -323.1f);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[3]), 484.2f);
    EXPECT_EQ(headings->calls()[0].a[1], 3413u);
    EXPECT_EQ(move_points(), (std::vector<uint32_t>{kA}));
    // On the trigger point with bit 0 set: nothing.
    put_player(-200.0f, 190.0f);
    // The player stays on the point from here on, so clearing this byte is the one change that can
    // start the scene.
    mem().u8(game::listed::kEngaged, 1);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_encounter_wait_player);
    mem().u8(game::listed::kEngaged, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_encounter_camera_turn);
    // Two frames of nothing, the field taken in the third.
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(approach->count(), 0u);
    EXPECT_EQ(field_mode(), 0u);
    // The view part's word at +0x2C leads to the record that holds the eye. The values 5, 6 and 7
    // are planted just before the third frame, so finding them in the camera step shows that the
    // eye is read in that frame and not kept from an earlier one.
    const uint32_t eye = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    mem().f32(eye + 0x30, 5.0f).f32(eye + 0x34, 6.0f).f32(eye + 0x38, 7.0f);
    run(vram::main_frame);
    EXPECT_EQ(field_mode(), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    ASSERT_EQ(approach->count(), 1u);
    const auto& a = approach->calls()[0];
    EXPECT_EQ(std::bit_cast<float>(a.a[1]), 5.0f) << "the eye stays";
    EXPECT_EQ(std::bit_cast<float>(a.a[3]), 7.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[0]), 1.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), 0.125f);
    ASSERT_EQ(state(o), a70::file20_encounter_message_start);
    // The count includes the frame that leaves the state. The limit of 100 keeps a stuck state
    // from hanging the test.
    uint32_t frames = 0;
    while (state(o) == a70::file20_encounter_message_start && frames < 100) {
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_EQ(frames, 61u);
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x802444D0u);
    ASSERT_EQ(count(0x80246B18), 1u);
    EXPECT_EQ(last(0x80246B18).number, 450u);
    EXPECT_EQ(last(0x80246B18).eye[0], 60.0f);
    EXPECT_EQ(last(0x80246B18).look[0], 63.0f);
    EXPECT_EQ(last(0x80246B18).look[1], 12.5f);
    EXPECT_EQ(last(0x80246B18).look[2], 64.0f);
    EXPECT_EQ(move_points(), (std::vector<uint32_t>{kA, kA}));
    // The pacing: to B once idle with the counter at 0, counted while idle,
    // back to A on the message byte, to B again.
    busy_now = 0;
    // The halfword at +0x3C paces the actor. Idle at 0 sends it to B and makes the counter 1; idle
    // at 1 only makes it 2; the advance byte sends the actor to A and puts the counter back to 0,
    // so the next idle frame picks B again.
    run(vram::main_frame);
    EXPECT_EQ(move_points().back(), kB);
    EXPECT_EQ(mem().u16(o + 0x3C), 1u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 2u);
    advance_now = 1;
    run(vram::main_frame);
    advance_now = 0;
    EXPECT_EQ(move_points().back(), kA);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    run(vram::main_frame);
    EXPECT_EQ(move_points().back(), kB);
    // The message ends in the frame its byte is set: A first, then C with 5.
    const size_t before = moves->count();
    advance_now = 1;
    idle_now = 1;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_encounter_actor_moves);
    EXPECT_EQ(moves->count(), before + 1) << "idle with the counter at 1: counted only; then A";
    EXPECT_EQ(move_points().back(), kA);
    ASSERT_EQ(thirds->count(), 1u);
    EXPECT_EQ(thirds->calls()[0].a[1], kC);
    EXPECT_EQ(thirds->calls()[0].a[2], 5u);
    frames = 0;
    while (state(o) == a70::file20_encounter_actor_moves && frames < 400) {
        run(vram::main_frame);
        ++frames;
        if (frames == 61) {
            EXPECT_EQ(move_points().back(), kD);
            ASSERT_EQ(turns->count(), 1u);
            EXPECT_EQ(static_cast<int32_t>(turns->calls()[0].a[1]), -2503);
        }
        if (frames == 136) {
            ASSERT_EQ(thirds->count(), 2u);
            EXPECT_EQ(thirds->calls()[1].a[1], kE);
            EXPECT_EQ(thirds->calls()[1].a[2], 20u);
        }
        // frames - 240 is 0 at 240 and 1 at 241, which pins the service object's request to the
        // state's 241st frame.
        if (frames == 240 || frames == 241) {
            EXPECT_EQ(ensure->count(), frames - 240u);
        }
    }
    EXPECT_EQ(frames, 271u);
    ASSERT_EQ(state(o), a70::file20_encounter_begin);
    // Standing at x -190.0 beforehand means the -230.0 found at the end was written by the scene.
    put_player(-190.0f, 150.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_encounter_begin) << "refused: asked again next frame";
    // The steps that follow an accepted start must wait for it, or the retry would do them twice.
    EXPECT_EQ(saves->count(), 0u);
    run(vram::main_frame);
    EXPECT_EQ(begin->count(), 2u);
    EXPECT_EQ(begin->calls()[1].a[0], kActor);
    EXPECT_EQ(saves->count(), 1u);
    // The same number as the flag that keeps setup from starting the scene in the test above.
    EXPECT_EQ(mem().u16(0x801BBF94), 368u);
    EXPECT_EQ(pending->calls()[0].a[0], 0u);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{10}));
    EXPECT_EQ(fx(player_state() + 4), -230.0f);
    EXPECT_EQ(mem().u8(0x801BC792), 0u);
    EXPECT_EQ(state(o), a70::state_idle_80243B04);
}

}  // namespace file20_encounter_scene_test
