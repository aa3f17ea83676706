// The player's knockback: `player_launch` and its refusals, the first hit state
// (sound by damage, the posture branch, the pose by direction), the flight, the
// landing with its effect rule, the slide's friction and footsteps, lying,
// getting up and the return with 45 frames of invulnerability, the wall drop,
// its landings and the roll-over, and the defeat at health 0. Golden words:
// tests/game/oracle/player_hits_oracle.c.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace hit = game::scene_module::hit;
namespace vr = game::scene_module::vram;

constexpr uint32_t kStateByte = 0x801BBE20, kInvulnerability = 0x80216BF8, kSavedMask = 0x801BCAEC;
constexpr uint32_t kSurface = 0x801BBF4B, kArea = 0x801BBBF4;

// Fixture for the whole knockback chain. It starts at health 40, standing 10 units up with heading
// 0x1000, which against a hit angle of 0 gives pose 0. Hits go through the real launch routine, so
// the pending flag has to be cleared before a second one.
class Knockback : public PlayerSequenceTest {
protected:
    Knockback() {
        put_f64(hit::heavy_factor, 0.25);
        put_f64(hit::friction, 0.95);
        // Each pose gets its own animation id, so the id passed to a blend reveals which record
        // was picked: pose 3 gives 0x01900103.
        for (uint32_t p = 0; p < 8; ++p) mem().words(hit::pose_records + 12 * p, {0x01900100 + p, 0, game::f32_bits(1.0f)});
        mem().words(hit::roll_over_record, {0x1900075, 0, game::f32_bits(1.0f)});
        mem().words(0x80216B90, {0x1680041, 0, game::f32_bits(1.0f)});
        set_health(40, 100);
        place(0.0f, 10.0f, 0.0f, 0x1000);
    }
    uint32_t launch(uint16_t angle, float vertical, float horizontal, int16_t damage) {
        // The speeds travel as raw bits in integer arguments. The damage is narrowed to 16 bits
        // first, so -3 is passed as 0xFFFD and not sign-extended to 32 bits.
        return run(vr::player_launch, angle, game::f32_bits(vertical), game::f32_bits(horizontal), static_cast<uint16_t>(damage));
    }
    Pt launch_vector() { return {f32(hit::launch), f32(hit::launch + 4), f32(hit::launch + 8)}; }
    uint8_t pose() { return mem().u8(hit::pose); }
    void contact(uint32_t bits_) { mem().u32(player() + 0x30, bits_); }
    // A hit from the front on a player facing `heading` that runs into a wall
    // with no ground below: the drop state after the flight's first frame.
    void dropped_facing(uint16_t heading) {
        // The hit angle and the heading must be set before the hit state runs, as it chooses the
        // pose from them.
        atan2_answer = 0;
        place(0.0f, 10.0f, 0.0f, heading);
        hit_taken(5);
        step(game::scene_module::vram::player_hit_state);
        frames(1);
        // The contact comes after the start frame, when the flight state is installed and can act
        // on it. No ground function is set, which makes this a drop and not a landing.
        contact(0x8);
        frames(1);
    }
    // A pending hit on the player, launched level from the front.
    void hit_taken(int16_t damage, float horizontal = 3.0f) {
        // A failed ASSERT here leaves only this helper, and the calling test goes on. The check
        // fails when an earlier hit is still pending, so loops clear the flags first.
        ASSERT_EQ(launch(0, 2.0f, horizontal, damage), 1u);
    }
};

TEST_F(Knockback, ALaunchIsRefusedWhileAHitAnInteractionOrThePauseIsUnderWay) {
    // Any one of 0x1000, 0x0040 and 0x0010 refuses the launch; the other bits tried do not. An
    // accepted launch adds 0x1000 and keeps the rest, so 0x2000 becomes 0x3000.
    struct Case {
        uint16_t flags;
        uint32_t taken;
    } cases[] = {{0x1000, 0}, {0x0040, 0}, {0x0010, 0}, {0x1050, 0}, {0x0000, 1}, {0x2000, 1}, {0x8000, 1}, {0x0080, 1}};
    for (const Case& c : cases) {
        set_flags(c.flags);
        // Values no launch here would write, so a refused call can be seen to leave both the
        // vector and the damage alone.
        mem().words(hit::launch, {1, 2, 3}).u16(hit::damage, 99);
        EXPECT_EQ(launch(0x400, 2.5f, 3.3f, 7), c.taken) << std::hex << c.flags;
        EXPECT_EQ(flags(), c.taken ? (c.flags | 0x1000) : c.flags) << std::hex << c.flags;
        EXPECT_EQ(mem().u16(hit::damage), c.taken ? 7 : 99) << std::hex << c.flags;
        EXPECT_EQ(mem().u32(hit::launch) != 1u, c.taken == 1) << std::hex << c.flags;
    }
}

TEST_F(Knockback, TheLaunchVectorIsTheHorizontalSpeedAlongTheAngleAsTheGameMultiplies) {
    // The z part reads the sine table 0x0800 further on, at 0x0400 + 0x0800 = 0x0C00. So x is 3.3
    // * 0.38268343, about 1.26286, and z is 3.3 * 0.9238795, about 3.0488. Comparing bit patterns
    // also fixes the rounding.
    sines[0x0400] = 0.38268343f;
    sines[0x0C00] = 0.9238795f;
    ASSERT_EQ(launch(0x400, 2.5f, 3.3f, -3), 1u);
    EXPECT_EQ(mem().u32(hit::launch), 0x3FA1A53Eu);
    EXPECT_EQ(launch_vector()[1], 2.5f);
    EXPECT_EQ(mem().u32(hit::launch + 8), 0x40431F94u);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(hit::damage)), -3);

    // The first launch left 0x1000 set, which would refuse this one. The flags are not cleared
    // again below, and that is why the third launch returns 0.
    set_flags(0);
    ctx().f12.fl = 1.5f;
    ctx().f14.fl = -2.0f;
    EXPECT_EQ(run(vr::player_launch_vector, 0, 0, game::f32_bits(0.25f), 12), 1u);
    EXPECT_EQ(launch_vector(), (Pt{1.5f, -2.0f, 0.25f}));
    EXPECT_EQ(mem().u16(hit::damage), 12);
    EXPECT_EQ(run(vr::player_launch_vector, 0, 0, game::f32_bits(9.0f), 13), 0u) << "the first hit is still pending";
    EXPECT_EQ(mem().u16(hit::damage), 12);
}

TEST_F(Knockback, TheFirstStateChoosesTheSoundByTheDamage) {
    // Damage that reaches or passes the health gives mode 5. Otherwise anything above 25 gives 4
    // and the rest 3, so 26 and 25 mark the step.
    struct Case {
        int16_t damage;
        uint16_t health;
        uint32_t mode;
    } cases[] = {{40, 40, 5}, {41, 40, 5}, {26, 40, 4}, {25, 40, 3}, {0, 40, 3}};
    for (const Case& c : cases) {
        set_flags(0);
        set_health(c.health, 100);
        hit_taken(c.damage);
        step(vr::player_hit_state);
        ASSERT_FALSE(rec(game::field_effects::vram::kind_step_sound).calls().empty());
        EXPECT_EQ(rec(game::field_effects::vram::kind_step_sound).calls().back().a[1], c.mode) << c.damage;
        // The health is taken off by the start state, one frame after the hit state has already
        // judged the damage. At 41 against 40 a plain 16-bit subtraction would leave 65535 instead
        // of 0.
        frames(1);
        EXPECT_EQ(health(), c.damage < c.health ? c.health - c.damage : 0) << "the health never wraps";
    }
}

TEST_F(Knockback, ThePoseIsTheQuarterOfTheHeadingAgainstTheHitAndVerticalHitsAddFour) {
    // Quarters begin at their lower edge: 0x0C00 to 0x13FF is pose 0, 0x1400 to 0x1BFF pose 3,
    // 0x1C00 starts pose 1 and 0x0400 pose 2. A horizontal speed of 0 or 0.5 counts as vertical,
    // so 0x1400 gives 3 + 4 = 7.
    struct Case {
        uint16_t heading;
        float horizontal;
        uint8_t pose;
    } cases[] = {{0x1000, 3.0f, 0}, {0x13FF, 3.0f, 0}, {0x1400, 3.0f, 3}, {0x1BFF, 3.0f, 3}, {0x1C00, 3.0f, 1},
                 {0x0400, 3.0f, 2}, {0x0C00, 3.0f, 0}, {0x1000, 0.0f, 4}, {0x1400, 0.0f, 7}, {0x0400, 0.5f, 6}};
    atan2_answer = 0;
    for (const Case& c : cases) {
        set_flags(0);
        place(0.0f, 10.0f, 0.0f, c.heading);
        hit_taken(5, c.horizontal);
        blend_frames.clear();
        step(vr::player_hit_state);
        EXPECT_EQ(pose(), c.pose) << std::hex << c.heading << " " << c.horizontal;
        const auto& blend = blends->calls().back();
        EXPECT_EQ(blend.a[2], 0x01900100u + c.pose) << "the pose's record";
        EXPECT_EQ(blend_frames.back(), 2u);
        const auto& rumble = rec(game::vram::rumble_start).calls().back();
        // The four level poses rumble with 7 and 8, the four vertical ones with 3 and 5.
        EXPECT_EQ(rumble.a[1], c.pose < 4 ? 7u : 3u);
        EXPECT_EQ(rumble.a[2], c.pose < 4 ? 8u : 5u);
        EXPECT_EQ(state(), vr::knockback_start_state);
    }
    EXPECT_EQ(mem().u32(player() + 0x54), 0x1Fu);
    EXPECT_EQ(mem().u8(kStateByte), 1);
}

TEST_F(Knockback, AHitInAPostureFlinchesOnTheSideTheAnimationShows) {
    // For 0x1680017 the side follows flag 0x10 at either frame. For 0x1680015 it follows the flag
    // up to frame 14 and is the opposite from frame 15, so the same flag gives 1 and then 0.
    struct Case {
        uint32_t id;
        uint16_t frame, flags;
        uint8_t side;
    } cases[] = {{0x1680017, 0, 0x10, 1}, {0x1680017, 30, 0, 0}, {0x1680015, 14, 0x10, 1}, {0x1680015, 15, 0x10, 0},
                 {0x1680015, 15, 0, 1}, {0x1680015, 0, 0, 0}};
    for (const Case& c : cases) {
        set_flags(0);
        set_anim(c.id, c.frame, c.flags);
        hit_taken(5);
        step(vr::player_hit_state);
        EXPECT_EQ(state(), vr::posture_hit_state);
        EXPECT_EQ(mem().u8(hit::side_flag), c.side) << std::hex << c.id << " " << c.frame << " " << c.flags;
    }
    EXPECT_TRUE(rec(game::vram::rumble_start).calls().empty()) << "a flinch starts no knockback";
}

TEST_F(Knockback, AKnockbackLandsSlidesLiesGetsUpAndGivesControlBackWith45FramesOfInvulnerability) {
    // Planted so that the end can prove a return: the state byte becomes 6 again, the mask at
    // +0x54 takes 0x1234, and the bits at +0x2C go from 0x80 through 0x60 to all of 0xE0.
    mem().u8(kStateByte, 6).u32(kSavedMask, 0x1234).u32(player() + 0x2C, 0x80);
    hit_taken(15);
    atan2_answer = 0;  // pose 0
    step(vr::player_hit_state);
    EXPECT_EQ(mem().u32(player() + 0x2C), 0x60u);
    frames(1);  // start
    EXPECT_EQ(anim(), 0x1900045u);
    EXPECT_EQ(health(), 25);
    EXPECT_EQ(velocity(), launch_vector());
    EXPECT_EQ(f32(kHeader + 0x24), 1.0f);
    EXPECT_EQ(state(), vr::knockback_air_state);

    // Only probes straight up or down find ground. If level ones hit as well, the flight could
    // take them for a wall.
    ground = [](const Probe& p) -> uint8_t { return p.from[0] == p.to[0] && p.from[2] == p.to[2] ? 1 : 0; };
    frames(2);  // flying: the animation runs on
    EXPECT_EQ(state(), vr::knockback_air_state);
    contact(0x4);
    steps = {1};
    frames(1);  // lands
    EXPECT_EQ(anim(), 0x190006Fu);
    EXPECT_EQ(state(), vr::knockback_slide_state);

    // Friction scales all three parts by 0.95 per frame, y included: 0.9 becomes 0.855 and then
    // 0.81225. The exact words are compared because each frame's rounding feeds the next.
    set_velocity(0.9f, 0.3f, 1.1f);
    set_anim(0x190006F, 3);
    frames(1);
    EXPECT_EQ(mem().u32(player() + 0x40), 0x3F5AE147u);
    EXPECT_EQ(mem().u32(player() + 0x44), 0x3E91EB86u);
    EXPECT_EQ(mem().u32(player() + 0x48), 0x3F85C290u);
    frames(1);
    EXPECT_EQ(mem().u32(player() + 0x40), 0x3F4FEF9Du);
    EXPECT_EQ(mem().u32(player() + 0x44), 0x3E8A9FBFu);
    EXPECT_EQ(mem().u32(player() + 0x48), 0x3F7E24DEu);
    // Without the contact bit the speed keeps its last value, so friction depends on contact and
    // not on the state alone.
    contact(0);
    frames(1);
    EXPECT_EQ(mem().u32(player() + 0x48), 0x3F7E24DEu) << "no friction off the ground";
    steps = {1};
    frames(1);
    EXPECT_EQ(anim(), 0x1900076u) << "lying, poses 0 and 3";
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_EQ(state(), vr::knockback_down_state);

    steps = {1};
    frames(1);
    EXPECT_EQ(anim(), 0x1900077u);
    EXPECT_EQ(state(), vr::get_up_state);
    steps = {1};
    frames(1);
    EXPECT_EQ(state(), vr::hit_recover_state);
    // Recovery is paced by the blend's result, not by a frame count: three frames without it
    // change nothing, and one result of 1 returns control.
    frames(3);
    EXPECT_EQ(state(), vr::hit_recover_state) << "until the blend reaches standing";
    blend_results = {1};
    frames(1);
    EXPECT_EQ(state(), kMain);
    EXPECT_EQ(flags(), 0x2080);
    EXPECT_EQ(mem().u16(kInvulnerability), 45);
    EXPECT_EQ(mem().u8(kStateByte), 6);
    EXPECT_EQ(mem().u32(player() + 0x54), 0x1234u);
    EXPECT_EQ(mem().u32(player() + 0x2C) & 0xE0, 0xE0u);
}

TEST_F(Knockback, AHitThatTakesTheLastHealthEndsInTheDefeatAfterTheSlide) {
    hit_taken(40);
    step(vr::player_hit_state);
    frames(1);
    // The health is 0 from the first frame, yet the player still flies, lands and slides. The
    // defeat is chosen only when the slide's animation ends.
    EXPECT_EQ(health(), 0) << "damage equal to the health leaves 0";
    ground = [](const Probe&) -> uint8_t { return 1; };
    contact(0x4);
    steps = {1};
    frames(1);
    ASSERT_EQ(state(), vr::knockback_slide_state);
    steps = {1};
    frames(1);
    EXPECT_EQ(state(), vr::defeat_state);
    EXPECT_EQ(firsts(game::vram::sound_play_twin), (std::vector<uint32_t>{10}));
}

TEST_F(Knockback, ALandingWithoutGroundBelowWaitsInItsState) {
    hit_taken(5);
    step(vr::player_hit_state);
    frames(1);
    contact(0x4);
    ground = [](const Probe&) -> uint8_t { return 1; };
    steps = {1};
    frames(1);
    ASSERT_EQ(state(), vr::knockback_slide_state);
    // With the ground gone, three finished animations in a row do not leave the slide, so the
    // ground is asked for on each frame and not just at the landing.
    ground = nullptr;
    steps = {1, 1, 1};
    frames(3);
    EXPECT_EQ(state(), vr::knockback_slide_state);
    ground = [](const Probe&) -> uint8_t { return 1; };
    steps = {1};
    frames(1);
    ASSERT_EQ(state(), vr::knockback_down_state);
    ground = nullptr;
    // The count is taken after the ground is removed, so any animation step in the next four
    // frames would show.
    const size_t animated = animate->count();
    frames(4);
    EXPECT_EQ(animate->count(), animated) << "lying without ground does not animate";
    EXPECT_EQ(state(), vr::knockback_down_state);
}

TEST_F(Knockback, TheLandingEffectIsLeftOutOnTheListedAreasSurfaces) {
    // The effect is left out only when area and surface match together and ground is found: 0x50
    // with surface 2 has none, with surface 1 it does, and without ground the same pair has it
    // again.
    struct Case {
        uint16_t area;
        uint8_t surface;
        bool ground, effect;
    } cases[] = {{0x50, 2, true, false}, {0x50, 1, true, true}, {0x4D, 5, true, false}, {0x51, 2, true, false},
                 {0x51, 3, true, true}, {0x52, 2, true, true}, {0x50, 2, false, true}};
    for (const Case& c : cases) {
        set_flags(0);
        // Health is not refilled between rows. Seven hits of 5 take 35 of the 40, so no row
        // reaches the defeat; more rows or greater damage would need a refill.
        hit_taken(5);
        step(vr::player_hit_state);
        frames(1);
        mem().u16(kArea, c.area).u8(kSurface, c.surface);
        const bool g = c.ground;
        ground = [g](const Probe&) -> uint8_t { return g ? 1 : 0; };
        contact(0x4);
        steps = {1};
        // Counted just before the landing frame, so that dust from the earlier rows is not
        // included.
        const size_t before = rec(game::field_effects::vram::dust_emitter_spawn).count();
        frames(1);
        EXPECT_EQ(rec(game::field_effects::vram::dust_emitter_spawn).count() - before, c.effect ? 1u : 0u)
            << std::hex << c.area << " " << int(c.surface) << " " << c.ground;
    }
}

TEST_F(Knockback, RunningIntoAWallWithNoGroundDropsRollsOverAndGetsUp) {
    dropped_facing(0x0400);  // pose 2
    EXPECT_EQ(anim(), 0x190006Du);
    EXPECT_EQ(pose(), 2);
    EXPECT_EQ(firsts(game::field_effects::vram::footstep_sound).size(), 1u);
    ASSERT_EQ(state(), vr::knockback_drop_state);

    set_velocity(1.0f, 2.0f, 3.0f);
    frames(1);  // frame 0: stops, drops 5 units, turns a quarter back
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_EQ(position()[1], 5.0f);
    // 0x0400 - 0x0800 wraps within 0x2000 to 0x1C00. The roll-over later takes off another 0x0800
    // and reaches 0x1400, half a turn from the start.
    EXPECT_EQ(heading(), 0x1C00);
    contact(0x4);
    steps = {1};
    // A frame past 0 keeps the stop, drop and turn from being applied a second time. The roll-over
    // uses frame 5 below for the same reason.
    set_anim(0x190006D, 9);
    frames(1);
    EXPECT_EQ(anim(), 0x190006Eu);
    ASSERT_EQ(state(), vr::drop_landing_a_state);

    set_anim(0x190006E, 20);
    frames(1);
    EXPECT_EQ(firsts(game::field_effects::vram::footstep_sound).size(), 1u) << "no footsteps before frame 21";
    set_anim(0x190006E, 21);
    // One sound reported as playing is enough to hold the footstep back. Once the answer is
    // silence the count rises from 1, the step made at the wall, to 2.
    fake(game::vram::sound_is_playing).returns({0, 1});
    frames(1);
    EXPECT_EQ(firsts(game::field_effects::vram::footstep_sound).size(), 1u) << "sound 777 still plays";
    fake(game::vram::sound_is_playing).returns({0});
    frames(1);
    EXPECT_EQ(firsts(game::field_effects::vram::footstep_sound).size(), 2u);
    steps = {1};
    frames(1);
    EXPECT_EQ(anim(), 0x190001Au);
    ASSERT_EQ(state(), vr::roll_over_state);
    set_anim(0x190001A, 0);
    frames(1);
    EXPECT_EQ(heading(), 0x1400);
    steps = {1};
    set_anim(0x190001A, 5);
    frames(1);
    ASSERT_EQ(state(), vr::roll_over_blend_state);
    frames(2);
    EXPECT_EQ(state(), vr::roll_over_blend_state);
    blend_results = {1};
    frames(1);
    EXPECT_EQ(state(), vr::get_up_state);
}

TEST_F(Knockback, TheBackDropLandsIntoGettingUpAndHealthZeroIntoTheDefeat) {
    // Pose 0 takes the other landing, which goes straight to getting up without the roll-over that
    // pose 2 needs.
    dropped_facing(0x1000);  // pose 0
    set_anim(0x190006A, 3);
    contact(0x4);
    steps = {1};
    frames(1);
    EXPECT_EQ(anim(), 0x190006Bu);
    ASSERT_EQ(state(), vr::drop_landing_b_state);
    set_anim(0x190006B, 10);
    frames(1);
    const auto& footstep = rec(game::field_effects::vram::footstep_sound).calls().back();
    EXPECT_EQ(footstep.a[1], 1u) << "mode 1 from frame 10";
    EXPECT_EQ(rec(game::vram::sound_is_playing).calls().back().a[0], 782u);
    steps = {1};
    frames(1);
    EXPECT_EQ(anim(), 0x1900077u);
    EXPECT_EQ(state(), vr::get_up_state);

    set_health(0, 100);
    // The landing state is written back directly so that its end can be run again. Only the health
    // differs from the run above, so the health alone turns getting up into the defeat.
    mem().u32(player() + 0x1C, vr::drop_landing_b_state);
    steps = {1};
    frames(1);
    EXPECT_EQ(state(), vr::defeat_state);
}

}  // namespace
