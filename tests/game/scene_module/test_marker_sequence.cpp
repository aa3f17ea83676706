// The marker sequence: the approach, action, glow wait and prompt with the exit
// entry from the marker table, the camera views, the release and walk-off with
// the hand-back (short of a wall in between), and the entry by transition type
// 24 that waits for the marker actor, plays the markers' own sounds and starts
// the command on its 12th frame.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace mk = game::scene_module::marker;
namespace vr = game::scene_module::vram;

// Plays the player's marker sequence state by state, with the engine calls recorded and their
// answers scripted to decide when each state may move on. The full path runs from the approach
// through the action, the glow and the prompt to the release, then the walk-off and the return to
// the main state. Entering through a transition skips the first half and joins at the wait for
// release. Tests may start at any state by writing the state word, so each one supplies the
// animation, flags and answers that its state expects.
class MarkerSequence : public PlayerSequenceTest {
protected:
    MarkerSequence() {
        record({game::vram::actor_entry_flags_1_and_2, game::vram::actor_entry_start, game::vram::actor_entry_finish,
                game::vram::request_resource_file, game::vram::release_file_reference, game::vram::restore_sound_players,
                game::field_control::vram::object_turn_toward, game::vram::object_distance_xz,
                game::vram::pak_save_menu_open, game::vram::pak_save_menu_step, game::vram::pak_screen_text_reset,
                game::vram::screen_fade_begin, game::vram::freeze_clear, game::vram::object_set_freezable,
                game::vram::model_anim_clear_repeat, game::vram::object_create_child});
        // The pose goes to the address in the second argument: three floats, then the heading as a
        // halfword at +0xC. With the actor absent, nothing is written and the answer is 0.
        fake(game::vram::actor_entry_get_pose).does([this](uint8_t*, vuderu_context* c) {
            if (!actor_present) { c->r2 = 0; return; }
            const uint32_t out = static_cast<uint32_t>(c->r5);
            mem().f32(out, 20.0f).f32(out + 4, 2.0f).f32(out + 8, -6.0f).u16(out + 0xC, 0x0400);
            c->r2 = 1;
        });
        camera = &fake_camera_move_request({0});
        mem().u16(mk::id, 0x8002);
        // Each record begins with its animation number. Tests pass the same numbers to set_anim to
        // say that the player is already standing, walking or acting.
        mem().words(0x80216B90, {0x1680041, 0, game::f32_bits(1.0f)});
        mem().words(mk::walking_ref, {0x168003E, 0, game::f32_bits(1.0f)});
        mem().words(mk::action_ref, {0x1680059, 0, game::f32_bits(1.0f)});
        // Added to the marker's height for the side view: 2.0 + 6.5 gives the look height of 8.5
        // checked below.
        put_f64(0x80389370, 6.5);
        // The x and z distances differ in each pair, so a mix-up of the two axes changes the
        // expected camera position.
        put_f64(0x80389388, 30.0);
        put_f64(0x80389390, 31.0);
        put_f64(0x80389378, 40.0);
        put_f64(0x80389380, 41.0);
        put_f64(0x80389398, 50.0);
        put_f64(0x803893A0, 51.0);
        // These are made-up values, not real sines, so each result shows which table entry was
        // used. A cosine is read 0x800 further on: heading 0x0400 takes 0.75 as sine and the entry
        // at 0x0C00, 0.5, as cosine.
        sines[0x0400] = 0.75f;
        sines[0x0C00] = 0.5f;
        sines[0x1000] = 0.25f;    // a + 0xC00
        sines[0x1800] = -0.125f;  // its cosine
        set_health(20, 90);
    }
    void enter(uint32_t state) { mem().u32(player() + 0x1C, state); }
    Fake& command() { return rec(game::vram::actor_entry_flags_1_and_2); }
    bool actor_present = true;
    CameraRequests* camera;
};

TEST_F(MarkerSequence, ThePlayerWalksToTheMarkerActsAndOpensThePromptAfterTheGlow) {
    enter(vr::marker_state_begin);
    // Any animation other than the standing one makes the state keep blending, and the file
    // request has to wait until standing is reached.
    set_anim(0x1680031);
    frames(2);
    EXPECT_EQ(blend_frames, (std::vector<uint32_t>{10, 10}));
    EXPECT_EQ(rec(game::vram::request_resource_file).count(), 0u) << "not before standing";
    set_anim(0x1680041);
    frames(1);
    EXPECT_EQ(rec(game::vram::request_resource_file).calls().back().a[1], 427u);
    EXPECT_EQ(state(), vr::marker_state_begin) << "until file 427 is resident";
    rec(game::vram::request_resource_file).returns({1});
    frames(1);
    EXPECT_EQ(firsts(game::vram::actor_entry_start), (std::vector<uint32_t>{0x8002}));
    ASSERT_EQ(state(), vr::marker_state_wait_command);

    // The command is reported as running for one frame and finished in the next; only then may the
    // state change and bit 0x80 be cleared, turning 0xE0 into 0x60.
    command().returns({1, 0});
    mem().u32(player() + 0x2C, 0xE0);
    frames(1);
    EXPECT_EQ(state(), vr::marker_state_wait_command);
    frames(1);
    EXPECT_EQ(mem().u32(player() + 0x2C), 0x60u);
    EXPECT_EQ(rec(game::vram::model_anim_clear_repeat).calls().back().a[1], kHeader + 0x22);
    ASSERT_EQ(state(), vr::marker_state_walk_to);

    // A nonzero answer means the player is still farther than 3.0 from the marker, so arrival
    // falls on the third frame.
    rec(game::vram::object_distance_xz).returns({1, 1, 0});
    frames(1);
    const FakeCall& turn = rec(game::field_control::vram::object_turn_toward).calls().back();
    EXPECT_EQ((Pt{std::bit_cast<float>(turn.a[1]), 0.0f, std::bit_cast<float>(turn.a[2])}), (Pt{20.0f, 0.0f, -6.0f}));
    EXPECT_EQ(turn.a[3], 128u);
    EXPECT_EQ(std::bit_cast<float>(rec(game::vram::object_distance_xz).calls().back().a[3]), 3.0f);
    EXPECT_EQ(blend_frames.back(), 10u) << "blending into the walk";
    set_anim(0x168003E);
    const size_t animated = animate->count();
    frames(2);
    EXPECT_EQ(animate->count(), animated + 2) << "the arrival frame still steps the walk";
    ASSERT_EQ(state(), vr::marker_state_arrive);

    // The blend is unfinished in the first frame and done in the second, which is when the entry
    // finishes and the side view is requested.
    blend_results = {0, 1};
    frames(2);
    EXPECT_EQ(firsts(game::vram::actor_entry_finish), (std::vector<uint32_t>{0x8002}));
    ASSERT_EQ(camera->calls.size(), 1u);
    const CameraRequest& side = camera->calls[0];
    // The side view looks along the marker's heading plus 0xC00, that is 0x1000: x is 20 + 9.5 *
    // 0.25 = 22.375 and z is -6 - 9.5 * 0.125 = -7.1875.
    EXPECT_EQ((Pt{side.eye[0], side.eye[1], side.eye[2]}), (Pt{20.0f + 9.5f * 0.25f, 19.0f, -6.0f + 9.5f * -0.125f}));
    EXPECT_EQ((Pt{side.look[0], side.look[1], side.look[2]}), (Pt{20.0f, 8.5f, -6.0f}));
    ASSERT_EQ(state(), vr::marker_state_act);

    command().returns({1, 1, 1, 0});
    frames(1);
    // The walk stops merely near the marker, so the action first puts the player exactly on it,
    // facing the opposite way: 0x0400 + 0x1000 = 0x1400.
    EXPECT_EQ(position(), (Pt{20.0f, 2.0f, -6.0f}));
    EXPECT_EQ(heading(), 0x1400);
    EXPECT_EQ(blend_frames.back(), 10u);
    EXPECT_EQ(state(), vr::marker_state_act);
    frames(1);
    // Acting marks the glow as busy, refills health from 20 to 90 and creates the glow object.
    EXPECT_EQ(mem().u8(mk::glow_busy), 1);
    EXPECT_EQ(health(), 90);
    EXPECT_EQ(rec(game::vram::object_create_child).calls().back().a[1], mk::glow_template);
    ASSERT_EQ(state(), vr::marker_state_act_end);

    set_anim(0x1680059);
    steps = {0, 1, 1};
    blend_results = {0, 1};
    frames(3);
    ASSERT_EQ(state(), vr::marker_state_prompt);
    frames(5);
    EXPECT_EQ(rec(game::vram::pak_save_menu_open).count(), 0u) << "the prompt waits for the glow";
    // Object creation is faked here, so no glow runs and the test clears the busy byte itself. The
    // marker id indexes halfwords with its high bit kept, which puts the entry for 0x8002 at
    // 0x10004 bytes past mk::table.
    mem().u8(mk::glow_busy, 0).u16(mk::table + 2 * 0x8002, 0x0123);
    frames(1);
    EXPECT_EQ(rec(game::vram::pak_save_menu_open).count(), 1u);
    EXPECT_EQ(mem().u16(mk::exit_entry), 0x0123);
    ASSERT_EQ(state(), vr::marker_state_prompt_wait);

    // The menu stays open for two frames and reports its end in the third, when the text is reset
    // once.
    rec(game::vram::pak_save_menu_step).returns({0, 0, 1});
    frames(3);
    EXPECT_EQ(rec(game::vram::pak_screen_text_reset).count(), 1u);
    ASSERT_EQ(state(), vr::marker_state_view_back);
    frames(1);
    const CameraRequest& back = camera->calls.back();
    // With the marker's heading the eye lies at x 20 + 30 * 0.75 = 42.5 and z -6 + 31 * 0.5 = 9.5.
    EXPECT_EQ((Pt{back.eye[0], back.eye[1], back.eye[2]}),
              (Pt{static_cast<float>(20.0 + 30.0 * 0.75f), 27.0f, static_cast<float>(-6.0 + 31.0 * 0.5f)}));
    EXPECT_EQ((Pt{back.look[0], back.look[1], back.look[2]}), (Pt{20.0f, 17.0f, -6.0f}));
    ASSERT_EQ(state(), vr::marker_state_release);
    // The height of 9 differs from the marker's 2 on purpose: release takes x, z and the heading
    // from the marker but must keep the player's own height.
    place(0.0f, 9.0f, 0.0f, 0);
    frames(1);
    EXPECT_EQ(position(), (Pt{20.0f, 9.0f, -6.0f}));
    EXPECT_EQ(heading(), 0x0400);
    // The first start came during the approach; release starts the same entry a second time.
    EXPECT_EQ(rec(game::vram::actor_entry_start).count(), 2u);
    ASSERT_EQ(state(), vr::marker_state_wait_release);
}

TEST_F(MarkerSequence, MarkerZeroReadsItsExitEntryAtTheTablesStart) {
    // The literal address pins the first table entry independently of mk::table, so a wrong base
    // would show up here.
    mem().u16(mk::id, 0x8000).u16(0x803887A4, 0x0777).u8(mk::glow_busy, 0);
    enter(vr::marker_state_prompt);
    frames(1);
    EXPECT_EQ(mem().u16(mk::exit_entry), 0x0777);
}

TEST_F(MarkerSequence, TheWalkOffHandsControlBackWithTheCameraShortOfAWall) {
    enter(vr::marker_state_wait_release);
    command().returns({1, 0});
    mem().u32(player() + 0x2C, 0x80);
    frames(2);
    EXPECT_EQ(mem().u32(player() + 0x2C), 0u);
    ASSERT_EQ(state(), vr::marker_state_walk_off);
    // The walk-off waits for the walking animation. The values 7, 0x100 and 3.0 are there so that
    // the later reset to 0, 0 and 1.0 can be seen.
    set_anim(0x1680041, 7, 0x100, 3.0f);
    frames(1);
    EXPECT_EQ(state(), vr::marker_state_walk_off);
    set_anim(0x168003E, 7, 0x100, 3.0f);
    frames(1);
    EXPECT_EQ(mem().u16(kHeader + 0x20), 0);
    EXPECT_EQ(mem().u16(kHeader + 0x22), 0);
    EXPECT_EQ(f32(kHeader + 0x24), 1.0f);
    EXPECT_EQ(copies->calls().back().a[1], 0x168003Eu);
    ASSERT_EQ(state(), vr::marker_state_return_control);

    fake(game::vram::segment_hit_test).does([this](uint8_t*, vuderu_context* c) {
        // The hit point is handed over through these three global floats, and the camera must use
        // it in place of its computed position.
        mem().f32(0x801BBF70, 33.0f).f32(0x801BBF74, 22.0f).f32(0x801BBF78, 11.0f);
        c->r2 = 1;
    });
    // Handing back control clears bits 0x50 and leaves the others: 0x00D1 becomes 0x0081.
    set_flags(0x00D1);
    frames(1);
    EXPECT_EQ(state(), vr::marker_state_return_control) << "until the walk has run through";
    steps = {1};
    frames(1);
    // This balances the request for file 427 made at the start of the approach.
    EXPECT_EQ(firsts(game::vram::release_file_reference), (std::vector<uint32_t>{427}));
    const CameraRequest& r = camera->calls.back();
    EXPECT_EQ((Pt{r.eye[0], r.eye[1], r.eye[2]}), (Pt{33.0f, 22.0f, 11.0f})) << "the wall's hit point";
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(flags(), 0x0081);
    EXPECT_EQ(rec(game::vram::freeze_clear).count(), 1u);
    EXPECT_EQ(firsts(game::vram::object_set_freezable), (std::vector<uint32_t>{player()}));
    EXPECT_EQ(state(), kMain);
}

TEST_F(MarkerSequence, EnteringWaitsForTheMarkerActorThenPlacesThePlayerAndStartsTheCommandOnThe12thFrame) {
    actor_present = false;
    enter(vr::marker_state_enter);
    set_flags(0x0001);
    // While the actor is missing, each frame may only set the state bits, 0x0001 becoming 0x00D1;
    // the camera and the player's state stay as they were.
    frames(3);
    EXPECT_EQ(flags(), 0x00D1) << "only the state bits change";
    EXPECT_TRUE(camera->calls.empty());
    EXPECT_EQ(state(), vr::marker_state_enter);

    actor_present = true;
    // A nonzero filler, so that the clearing done once the actor appears is visible.
    mem().u16(0x80089354, 0x5555);
    frames(1);
    EXPECT_EQ(flags(), 0x0080);
    EXPECT_EQ(mem().u16(0x80089354), 0);
    EXPECT_EQ(position(), (Pt{20.0f, 2.0f, -6.0f}));
    EXPECT_EQ(heading(), 0x0400);
    EXPECT_EQ(rec(game::vram::restore_sound_players).count(), 1u);
    const CameraRequest& r = camera->calls.back();
    EXPECT_EQ((Pt{r.eye[0], r.eye[1], r.eye[2]}),
              (Pt{static_cast<float>(20.0 + 40.0 * 0.75f), 27.0f, static_cast<float>(-6.0 + 41.0 * 0.5f)}));
    const FakeCall& fade = rec(game::vram::screen_fade_begin).calls().back();
    EXPECT_EQ((std::vector<uint32_t>{fade.a[0], fade.a[1], fade.a[2], fade.a[3], fade.stack[0], fade.stack[1],
                                     fade.stack[2], fade.stack[3]}),
              (std::vector<uint32_t>{player(), 0, 0, 0, 15, 0, 2, 0}));
    EXPECT_EQ(firsts(game::vram::sound_play), (std::vector<uint32_t>{259}));
    ASSERT_EQ(state(), vr::marker_state_enter_delay);
    // The boundary is checked from both sides: eleven frames start nothing, and the twelfth starts
    // the command and joins the shared release path.
    frames(11);
    EXPECT_EQ(rec(game::vram::actor_entry_start).count(), 0u);
    frames(1);
    EXPECT_EQ(firsts(game::vram::actor_entry_start), (std::vector<uint32_t>{0x8002}));
    EXPECT_EQ(state(), vr::marker_state_wait_release);
}

TEST_F(MarkerSequence, OnlyMarkers8002And8014PlayASoundOnEntering) {
    // One list of sounds is kept across all three entries, so a single 562 proves that 0x8003 and
    // 0x8000 stay silent.
    for (uint16_t id : {0x8014, 0x8003, 0x8000}) {
        mem().u16(mk::id, id);
        enter(vr::marker_state_enter);
        frames(1);
    }
    EXPECT_EQ(firsts(game::vram::sound_play), (std::vector<uint32_t>{562}));
}

}  // namespace
