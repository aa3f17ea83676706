// The resident field actor: its set-up by mode, the waiting, wandering,
// watching, home-watch, guard and pacing states, their talk and pose checks,
// blend gates and pauses.
#include <bit>

#include "tests/game/field/actor_b_fixture.h"

namespace resident_actor_test {

namespace fv = game::field::vram;
namespace abc = game::field::actor_steps::callee;

class ResidentTest : public gametest::ActorBTest {
protected:
    // Two three-word records that set-up fills: the animation entry at +0 and the rate at +8. The
    // states read them back as the pose to blend toward.
    static constexpr uint32_t kRef2 = 0x8021AFE8, kRef1 = 0x8021AFF8;

    // Every rate differs, so a wrong source shows at once: 1.0 and 0.5 are the defaults of
    // references 2 and 1, while 1.25, 1.5 and 1.75 replace one of them in modes 2, 3 and 9. The
    // words 7, 8, 9 feed the vector of mode 7.
    void SetUp() override {
        mem().words(0x80216E88, {0xAAAA0000, 0x00010100, fbits(1.0f)});
        mem().words(0x80216EF4, {0xBBBB0000, 0x00020100, fbits(0.5f)});
        mem().words(0x80216F00, {0xCCCC0000, 0x00030100, fbits(2.0f)});
        mem().words(0x80216E7C, {7, 8, 9});
        mem().f32(0x80218C94, 1.25f).f32(0x80218C98, 1.5f).f32(0x80218C9C, 1.75f);
        // The answer carries its own index, so 0x102 found in reference 2 proves that set-up asked
        // for entry 2, and that the planted 0xAAAA0000 did not survive.
        service(game::field_effects::vram::model_variant_animation).does([](uint8_t*, vuderu_context* c) {
            c->r2 = 0x0100 + c->r5;  // the entry of index a1
        });
    }
    void placement(uint8_t mode, uint8_t param = 0, uint16_t kind = 5) {
        mem().u16(kPlacementRecord + 2, kind).u8(kPlacementRecord + 0x19, mode).u8(kPlacementRecord + 0x1A, param);
    }
    void setup() { run(fv::resident_setup, kActor, kGathered); }
    // Turns asked of `object_turn_toward_point`: (step, x, z).
    struct Turn {
        int16_t step;
        float x, z;
    };
    // Collects the calls since the start of the test, not since the last frame, so tests that run
    // several cases subtract an earlier size. The step is cut to a signed half-word; x and z
    // arrive as float bits in integer registers.
    std::vector<Turn> turns() {
        std::vector<Turn> out;
        for (const auto& c : service(fv::object_turn_toward_point).calls())
            out.push_back({static_cast<int16_t>(c.a[1]), std::bit_cast<float>(c.a[2]), std::bit_cast<float>(c.a[3])});
        return out;
    }
    // What `random_number`(n) gives from the current seed, the seed kept.
    uint32_t predicted_draw(uint32_t n) {
        const uint16_t seed = mem().u16(gs(game::gs::random_seed));
        const uint32_t r = run(game::vram::random_number, n);
        // Put back so that the state run next makes exactly the draw foretold here.
        set_seed(seed);
        return r;
    }
    // A seed from which `random_number`(3) gives `below_two` ? 0 or 1 : 2.
    void seed_for_pause(bool below_two) {
        for (uint16_t s = 1;; ++s) {
            set_seed(s);
            // The prediction has already restored s, so returning here leaves the matching seed in
            // place for the next frame.
            if ((predicted_draw(3) < 2) == below_two) return;
        }
    }
};

// The values expected after set-up for one mode: the state at +0xB0, the turn step at +0x90, the
// counter at +0x3C, whether the home point is taken from the placement, and the third words of the
// two references.
struct SetupCase {
    uint8_t mode;
    uint32_t first;
    int16_t turn_step;
    uint16_t counter;
    bool home;
    uint32_t ref2_rate, ref1_rate;
};

TEST_F(ResidentTest, TheModeByteChoosesTheFirstStateAndTheFields) {
    // Modes 4, 12 and 255 give the same row as mode 0, which pins the fallback for values without
    // a case of their own. Modes 5 and 6 differ only in their counter, 40 against 5.
    const SetupCase cases[] = {
        {0, fv::resident_wander_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
        {1, fv::resident_wander_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
        {2, fv::resident_wander_state, 300, 0, false, fbits(1.25f), fbits(0.5f)},
        {3, fv::resident_watch_state, 300, 0, false, fbits(1.0f), fbits(1.5f)},
        {4, fv::resident_wander_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
        {5, fv::resident_pace_state, 100, 40, false, fbits(1.0f), fbits(0.5f)},
        {6, fv::resident_pace_state, 100, 5, false, fbits(1.0f), fbits(0.5f)},
        {7, fv::resident_wait_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
        {8, fv::resident_home_watch_state, 200, 0, true, fbits(1.0f), fbits(0.5f)},
        {9, fv::resident_home_watch_state, 300, 0, true, fbits(1.75f), fbits(0.5f)},
        {10, fv::resident_guard_circle_state, 100, 0, true, fbits(1.0f), fbits(0.5f)},
        {11, fv::resident_guard_square_state, 100, 0, true, fbits(1.0f), fbits(0.5f)},
        {12, fv::resident_wander_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
        {255, fv::resident_wander_state, 100, 0, false, fbits(1.0f), fbits(0.5f)},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const std::size_t homes = service(fv::object_home_from_placement).count();
        const std::size_t vectors = service(game::vram::set_parts_vector).count();
        // The 9 makes a clear visible, since modes 5 to 7 must turn it into 0 and the others must
        // leave it. The zero at +0xAE lets set-up put in its default 20, and the word at +0x2C
        // must go from 0x1 to 0xB01.
        mem().u8(kActor + 0x93, 9).u8(kActor + 0xAE, 0).u32(kActor + 0x2C, 0x1);
        placement(c.mode);
        setup();
        EXPECT_EQ(mem().u32(kActor + 0xB0), c.first);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kActor + 0x90)), c.turn_step);
        EXPECT_EQ(mem().u16(kActor + 0x3C), c.counter);
        EXPECT_EQ(service(fv::object_home_from_placement).count() - homes, c.home ? 1u : 0u);
        EXPECT_EQ(mem().u32(kRef2), 0x102u);
        EXPECT_EQ(mem().u32(kRef1), 0x101u);
        EXPECT_EQ(mem().u32(kRef2 + 8), c.ref2_rate);
        EXPECT_EQ(mem().u32(kRef1 + 8), c.ref1_rate);
        EXPECT_EQ(mem().u8(kActor + 0x93), c.mode >= 5 && c.mode <= 7 ? 0 : 9);
        EXPECT_EQ(service(game::vram::set_parts_vector).count() - vectors, c.mode == 7 ? 1u : 0u);
        // Common fields.
        EXPECT_EQ(mem().u32(kActor + 0x2C), 0xB01u);
        EXPECT_EQ(mem().bytes(kActor + 0x4C, 5), (std::vector<uint8_t>{5, 18, 5, 0, 0}));
        EXPECT_EQ(mem().u32(kActor + 0x54), 0xE0u);
        EXPECT_EQ(mem().u8(kActor + 0xAE), 20);
        // The placement's parameter is 0 here, which stands for the default radius 40, written
        // both as a half-word and as a byte.
        EXPECT_EQ(mem().u16(kActor + 0x9A), 40);
        EXPECT_EQ(mem().u8(kActor + 0x9C), 40);
        EXPECT_EQ(blend_counter(), 1);
    }
    // Mode 7 is the only row that makes this call, so the last one recorded is its own. The 7 and
    // 9 are the first and third of the words planted at 0x80216E7C.
    const auto& seven = service(game::vram::set_parts_vector).calls().back();
    EXPECT_EQ(seven.a[1], 7u);
    EXPECT_EQ(seven.a[3], 9u);
    EXPECT_EQ(seven.stack[0], 0x1FFFFFu);
}

// The counterpart of the defaults above: a nonzero byte at +0xAE stays as it is, and a nonzero
// parameter (70) replaces the 40 in both radius fields.
TEST_F(ResidentTest, TheParameterByteAndTheRadiusAndTheKindsOfTheirOwnIdle) {
    mem().u8(kActor + 0xAE, 33).words(game::field::actor_var::actor_idle_anim, {1, 2, 3});
    placement(0, 70, 88);
    setup();
    EXPECT_EQ(mem().u8(kActor + 0xAE), 33);
    EXPECT_EQ(mem().u16(kActor + 0x9A), 70);
    EXPECT_EQ(mem().u8(kActor + 0x9C), 70);
    EXPECT_EQ(mem().u32(game::field::actor_var::actor_idle_anim), 0xCCCC0000u) << "kinds 87 to 89 take their own idle";
    mem().words(game::field::actor_var::actor_idle_anim, {1, 2, 3});
    // Kind 90 is the first above the range. The idle record was reset just before, so the 1 found
    // afterwards means that set-up left it alone.
    placement(0, 0, 90);
    setup();
    EXPECT_EQ(mem().u32(game::field::actor_var::actor_idle_anim), 1u);
}

TEST_F(ResidentTest, TheTalkStartNeedsSubModeZeroAndWinsOverTheWaitsTurnInTheSameFrame) {
    // These answers make the other conditions hold in both frames, so the sub-mode is the one
    // thing that differs between them.
    service(fv::object_faces_player).returns({1});
    service(fv::player_near_object).returns({1});
    service(fv::object_facing_relation).returns({2});
    mem().u8(kActor + 0xAE, 25);
    submode(1);
    frames_in(fv::resident_wait_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::resident_wander_state}));
    EXPECT_EQ(service(fv::player_near_object).count(), 0u) << "the sub-mode is read first";
    installed.clear();
    submode(0);
    frames_in(fv::resident_wait_state, 1);
    // Both installs happen in one frame and the later one stands. Were the talk check run before
    // the wait's own change, wandering would overwrite the talk.
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::resident_wander_state, abc::actor_talk_camera_close}));
    EXPECT_EQ(state(), abc::actor_talk_camera_close);
    // The relation that the facing service returned is kept in the actor, and the distance asked
    // of the nearness check is the byte at +0xAE as a float, 25 to 25.0.
    EXPECT_EQ(mem().u8(kActor + 0xAF), 2);
    EXPECT_EQ(service(fv::actor_talk_begin).count(), 1u);
    EXPECT_EQ(std::bit_cast<float>(service(fv::player_near_object).calls()[0].a[1]), 25.0f);
}

TEST_F(ResidentTest, WanderingTurnsToANoticedPlayerAndPausesOnEverySixtiethFrameByChance) {
    mem().u16(kActor + 0x90, 100);
    mem().u8(kActor + 0x93, 1);  // noticing (the notice step is a stand-in)
    // Counter 0: a draw; below 2 pauses.
    seed_for_pause(true);
    frames_in(fv::resident_wander_state, 1);
    EXPECT_EQ(state(), fv::resident_pause_state);
    EXPECT_EQ(service(fv::object_sound_if_seen).count(), 1u);
    EXPECT_EQ(blend_counter(), 1);
    EXPECT_EQ(animate->count(), 1u) << "the state goes on to its last step";
    ASSERT_EQ(turns().size(), 1u);
    EXPECT_EQ(turns()[0].step, 100);
    // This is the player's point. Without noticing, the turn goes to the wander target at +0x94
    // and +0x96 instead.
    EXPECT_EQ(turns()[0].x, 10.0f);
    EXPECT_EQ(turns()[0].z, -5.0f);
    EXPECT_EQ(mem().u16(kActor + 0x3C), 1);
    // Counters 1..59 draw nothing; 60 draws, 2 keeps wandering.
    installed.clear();
    const uint16_t seed = mem().u16(gs(game::gs::random_seed));
    // The counter stands at 1 after the first frame, so these 59 frames use the values 1 to 59 and
    // leave it at 60, the next multiple that draws.
    frames_in(fv::resident_wander_state, 59);
    EXPECT_EQ(mem().u16(gs(game::gs::random_seed)), seed);
    seed_for_pause(false);
    // Read after the seed was chosen. A draw of 2 installs nothing, so the changed seed is the
    // only sign that a draw took place at all.
    const uint16_t before = mem().u16(gs(game::gs::random_seed));
    frames_in(fv::resident_wander_state, 1);
    EXPECT_NE(mem().u16(gs(game::gs::random_seed)), before);
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(mem().u16(kActor + 0x3C), 61);
}

TEST_F(ResidentTest, WanderingWithoutNoticingStepsItsTargetAndTurnsTowardIt) {
    // The target is kept in signed half-words: -12 is stored as 0xFFF4 and must reach the turn as
    // -12.0, not 65524.0. The 40 at +0x9A is the radius handed to the wander step.
    mem().u16(kActor + 0x90, 100).u16(kActor + 0x9A, 40).u16(kActor + 0x94, static_cast<uint16_t>(-12)).u16(kActor + 0x96, 7);
    frames_in(fv::resident_wander_state, 1);
    ASSERT_EQ(service(fv::object_wander_target_step).count(), 1u);
    EXPECT_EQ(service(fv::object_wander_target_step).calls()[0].a[1], 40u);
    ASSERT_EQ(turns().size(), 1u);
    EXPECT_EQ(turns()[0].x, -12.0f);
    EXPECT_EQ(turns()[0].z, 7.0f);
    EXPECT_EQ(blends->calls()[0].a[2], mem().u32(kRef2));
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
}

// Two separate gates are tried on three states. Neither may let the notice step run, so an actor
// held back does not start noticing the player either.
TEST_F(ResidentTest, AnActorThatMayNotActOrStillBlendsNeitherTurnsNorAnimates) {
    service(fv::object_may_act).returns({0});
    frames_in(fv::resident_wander_state, 1);
    frames_in(fv::resident_watch_state, 1);
    frames_in(fv::resident_home_watch_state, 1);
    service(fv::object_may_act).returns({1});
    // One answer for each of the three single frames below; all of them say that the blend is
    // still running.
    blending = {1, 1, 1};
    frames_in(fv::resident_wander_state, 1);
    frames_in(fv::resident_watch_state, 1);
    frames_in(fv::resident_home_watch_state, 1);
    EXPECT_EQ(animate->count(), 0u);
    EXPECT_TRUE(turns().empty());
    EXPECT_EQ(service(fv::object_notice_step).count(), 0u);
}

TEST_F(ResidentTest, ThePoseCheckNeedsTheMaskAndTheActorFreeAndComesFirst) {
    // Nearness holds for the pose check and the talk check alike. Only the order decides, so a
    // single installed state shows that the talk check was not reached.
    service(fv::player_near_object).returns({1});
    service(fv::placement_mask_allows).returns({1});
    for (uint32_t s : {fv::resident_wander_state, fv::resident_watch_state, fv::resident_pace_noticed_state}) {
        SCOPED_TRACE(s);
        installed.clear();
        mem().u16(kSlot + 0x78, 0);
        frames_in(s, 1);
        EXPECT_EQ(installed, (std::vector<uint32_t>{abc::actor_pose_hold}));
        EXPECT_EQ(blend_counter(), 1);
    }
    // An actor that may not act fails the pose check though the mask still allows it, and the same
    // frame then falls through to the talk check.
    service(fv::object_may_act).returns({0});
    installed.clear();
    frames_in(fv::resident_watch_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{abc::actor_talk_camera_close})) << "the talk check comes next";
}

// The three pause rows: talk check, the idle pose facing the player by 256 at
// most, then back to the state of the row.
TEST_F(ResidentTest, EachPauseRowReturnsToItsOwnStateWhenTheIdleBlendEnds) {
    mem().words(game::field::actor_var::actor_idle_anim, {0x1D1E, 0x2, fbits(1.0f)});
    const std::pair<uint32_t, uint32_t> rows[] = {{fv::resident_pause_state, fv::resident_wander_state},
                                                  {fv::resident_home_pause_state, fv::resident_home_watch_state},
                                                  {fv::resident_pace_pause_state, fv::resident_pace_noticed_state}};
    for (const auto& [pause, back] : rows) {
        SCOPED_TRACE(pause);
        installed.clear();
        // Two frames still blend and the third ends the blend, which installs the state to go back
        // to. Five frames are asked for, yet only three per row face the player, hence the nine
        // calls counted below.
        blending = {1, 1, 0};
        frames_in(pause, 5);
        EXPECT_EQ(installed, (std::vector<uint32_t>{back}));
        EXPECT_EQ(faces->calls().back().a[1], 256u);
        EXPECT_EQ(blends->calls().back().a[2], 0x1D1Eu);
        EXPECT_EQ(blends->calls().back().stack[1], 10u);
    }
    EXPECT_EQ(animate->count(), 0u) << "no model step in the pause";
    EXPECT_EQ(faces->count(), 9u);
    service(fv::player_near_object).returns({1});
    installed.clear();
    frames_in(fv::resident_pace_pause_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{abc::actor_talk_camera_close}));
    // The count stays at 9 because a talk start leaves the pause before the facing step.
    EXPECT_EQ(faces->count(), 9u);
}

TEST_F(ResidentTest, TheHomeWatchTurnsToThePlayerInsideTheCircleAndRestartsItsCountOutside) {
    placement(8);
    // The radius comes from the byte at +0x9C. The counter starts at 17, away from a multiple of
    // 60, so the first frame inside the circle cannot pause and just counts on to 18.
    mem().u8(kActor + 0x9C, 30).u16(kActor + 0x90, 200).u16(kActor + 0x3C, 17);
    service(fv::player_in_home_circle).returns({1, 0});
    frames_in(fv::resident_home_watch_state, 1);
    EXPECT_EQ(std::bit_cast<float>(service(fv::player_in_home_circle).calls()[0].a[1]), 30.0f);
    ASSERT_EQ(turns().size(), 1u);
    EXPECT_EQ(turns()[0].step, 200);
    EXPECT_EQ(turns()[0].x, 10.0f);
    EXPECT_EQ(mem().u16(kActor + 0x3C), 18);
    frames_in(fv::resident_home_watch_state, 1);
    EXPECT_EQ(mem().u16(kActor + 0x3C), 0);
    EXPECT_EQ(service(fv::object_wander_target_step).count(), 1u);
    // The frame outside set the counter to 0, so the next frame inside draws at once and this seed
    // makes it pause.
    seed_for_pause(true);
    service(fv::player_in_home_circle).returns({1});
    frames_in(fv::resident_home_watch_state, 1);
    EXPECT_EQ(state(), fv::resident_home_pause_state);
}

// Entering: the sound on every frame of the blend toward reference 1, then
// turns with three times the step; leaving: the blend toward reference 2.
TEST_F(ResidentTest, AGuardCallsItsSoundOnEveryBlendFrameAfterEnteringAndTurnsThreeTimesAsFast) {
    const std::pair<uint32_t, uint32_t> rows[] = {{fv::resident_guard_circle_state, fv::player_in_home_circle},
                                                  {fv::resident_guard_square_state, fv::player_in_home_square}};
    for (const auto& [guard, test] : rows) {
        SCOPED_TRACE(guard);
        const std::size_t sounds_before = service(fv::object_sound_if_seen).count();
        const std::size_t turns_before = turns().size();
        // The byte at +0x9D records whether the guard has already reacted to the player. Starting
        // from 0 makes the first frame an entry; it reads 1 while the player is inside and 0 again
        // after leaving.
        mem().u8(kActor + 0x9D, 0).u16(kActor + 0x90, 100);
        service(test).returns({1});
        blending = {1, 1, 0};
        frames_in(guard, 4);
        EXPECT_EQ(service(fv::object_sound_if_seen).count() - sounds_before, 3u);
        ASSERT_EQ(turns().size() - turns_before, 2u);
        // Three times the actor's own step of 100, which is itself left unchanged in the field.
        EXPECT_EQ(turns().back().step, 300);
        EXPECT_EQ(mem().u8(kActor + 0x9D), 1);
        mem().u16(kSlot + 0x78, 0);
        service(test).returns({0});
        blending = {1, 0};
        frames_in(guard, 2);
        EXPECT_EQ(blends->calls().back().a[2], mem().u32(kRef2));
        EXPECT_EQ(mem().u8(kActor + 0x9D), 0);
        EXPECT_EQ(blend_counter(), 1);
        // Still three: leaving restarts the blend counter but makes no sound.
        EXPECT_EQ(service(fv::object_sound_if_seen).count() - sounds_before, 3u);
        service(test).returns({0});
    }
    // Each guard asks its own area test once a frame, four frames inside and two outside, and
    // never asks the other's.
    EXPECT_EQ(service(fv::player_in_home_circle).count(), 6u);
    EXPECT_EQ(service(fv::player_in_home_square).count(), 6u);
}

// Mode 5 waits 40 frames and mode 6 five before the first turn toward a
// wander target; the notice step and the wander step run during the delay.
TEST_F(ResidentTest, APacerTurnsTowardItsTargetOnlyAfterItsStartDelay) {
    for (const auto& [mode, delay] : {std::pair<uint8_t, int>{5, 40}, {6, 5}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        placement(mode);
        setup();
        const std::size_t turns_before = turns().size(), wander_before = service(fv::object_wander_target_step).count();
        const std::size_t notice_before = service(fv::object_notice_step).count();
        // Set-up left the delay in the counter at +0x3C. For mode 5, frames 1 to 40 only step the
        // target and the notice check, and frame 41 is the first to turn.
        frames_in(fv::resident_pace_state, delay);
        EXPECT_EQ(turns().size(), turns_before);
        frames_in(fv::resident_pace_state, 1);
        EXPECT_EQ(turns().size(), turns_before + 1);
        EXPECT_EQ(service(fv::object_wander_target_step).count() - wander_before, static_cast<std::size_t>(delay + 1));
        EXPECT_EQ(service(fv::object_notice_step).count() - notice_before, static_cast<std::size_t>(delay + 1));
        EXPECT_EQ(blends->calls().back().stack[1], 5u) << "the pacer blends over 5 frames";
    }
}

TEST_F(ResidentTest, APacerNoticingThePlayerPausesAndFollowsWithTwiceTheStepUntilItLosesSight) {
    // A zero counter means that no start delay is left, so the first frame may turn.
    mem().u16(kActor + 0x90, 100).u16(kActor + 0x3C, 0).u8(kActor + 0x93, 1);
    frames_in(fv::resident_pace_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::resident_pace_pause_state}));
    EXPECT_EQ(service(fv::object_sound_if_seen).count(), 1u);
    EXPECT_EQ(turns().size(), 1u) << "it still turns toward its target";
    installed.clear();
    // Followed; the frame the notice step clears the flag still turns.
    frames_in(fv::resident_pace_noticed_state, 1);
    EXPECT_EQ(turns().back().step, 200);
    // The flag is cleared from inside the frame, after the state was entered as noticing. That
    // frame must still turn to the player's x of 10 before it hands back to pacing.
    service(fv::object_notice_step).does([this](uint8_t*, vuderu_context*) { mem().u8(kActor + 0x93, 0); });
    frames_in(fv::resident_pace_noticed_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::resident_pace_state}));
    EXPECT_EQ(turns().size(), 3u);
    EXPECT_EQ(turns().back().x, 10.0f);
    EXPECT_EQ(animate->count(), 3u);
}

// The pause with its sound and turn is skipped when the actor may not act. The following state is
// installed directly and then idles, neither animating nor changing state.
TEST_F(ResidentTest, ANoticingPacerThatMayNotActGoesStraightToFollowing) {
    service(fv::object_may_act).returns({0});
    mem().u8(kActor + 0x93, 1);
    frames_in(fv::resident_pace_state, 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::resident_pace_noticed_state}));
    EXPECT_EQ(blend_counter(), 1);
    installed.clear();
    frames_in(fv::resident_pace_noticed_state, 3);
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(animate->count(), 0u) << "it waits until it may act";
}

}  // namespace resident_actor_test
