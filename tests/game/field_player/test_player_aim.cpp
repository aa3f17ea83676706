// The aiming stance: entering (from standing at once, else after a 5-frame
// blend, with the entry sound), raising and lowering, the three levels chosen
// by strict comparisons of the stick's y (the option byte's sign swapping it),
// leaving or lowering when R is released, the turn steps, a shot a frame while
// the start frame reads 2, falling out without a floor, and the hand-overs.
#include "game/vram/field.h"
#include "game/vram/sound.h"
#include "tests/game/field_player/handler_fixture.h"

namespace player_aim_test {

using gametest::HandlerTest;
namespace fp = game::field_player;
namespace fpv = game::field_player::vram;

constexpr uint32_t kRaise = 0x1680048, kLevel = 0x1680049, kRaised = 0x168004A, kLowered = 0x168004B;
constexpr uint32_t kSubmode = 0x8021AFC9;

class PlayerAim : public HandlerTest {
protected:
    PlayerAim() {
        // Each stored reference holds an id of its own, so the starts and blends show which was read.
        for (auto [at, id] : {std::pair{0x80216C14u, kRaise}, {0x80216C20u, 0x1680E20u}, {0x80216C2Cu, kLevel},
                              {0x80216C38u, kRaised}, {0x80216C44u, kLowered}, {fp::ref::stand, 0x1680B90u},
                              {fp::ref::medium, 0x1680BA8u}})
            plant_reference(at, id);
        mem().f32(0x802187A0, 0.75f).f32(0x802187A4, 0.5f).f32(0x802187B0, 4.0f);
        mem().u8(gs(game::gs::option_byte_19), 1);
        kind = &fake(game::vram::set_kind_animation_by_index);
        sounds = &fake(game::vram::sound_play);
        placed_sound = &fake(game::field_effects::vram::field_sound_at_point);
        shots = &fake(game::field::vram::field_projectile_spawn);
        place_player(0.0f, 2.0f, 0.0f, 0);
    }
    void aim(int16_t sx = 0, int16_t sy = 0, uint16_t held = fp::pad::kR, uint16_t pressed = 0) {
        set_pad(sx, sy, held, pressed);
        run(fpv::player_aim_state, kPlayer, kPartTable);
    }
    uint8_t submode() { return mem().u8(kSubmode); }
    gametest::Fake *kind, *sounds, *placed_sound, *shots;
};

TEST_F(PlayerAim, EnteringFromStandingRaisesAtOnceOtherwiseAfterTheBlend) {
    set_anim(0x1680041);
    mem().u32(kPlayer + fp::obj::flags, 0x80);
    place_player(1.5f, 2.0f, -3.0f, 0);
    aim();
    EXPECT_EQ(started(), std::vector<uint32_t>{kRaise});
    ASSERT_EQ(placed_sound->count(), 1u);
    EXPECT_EQ(placed_sound->calls()[0].a[0], gametest::fbits(1.5f)) << "at the root's x, y, z";
    EXPECT_EQ(placed_sound->calls()[0].a[1], gametest::fbits(2.0f));
    EXPECT_EQ(placed_sound->calls()[0].a[2], gametest::fbits(-3.0f));
    EXPECT_EQ(placed_sound->calls()[0].a[3], 0x505u);
    EXPECT_EQ(placed_sound->calls()[0].stack[0], gametest::fbits(0.75f));
    EXPECT_EQ(object_flags(), 0x60u);
    EXPECT_EQ(flags() & fp::ps::kAtRest, fp::ps::kAtRest);

    set_anim(0x1680040);
    blends->returns({0, 1});
    aim();
    EXPECT_EQ(placed_sound->count(), 1u) << "no sound while the blend runs";
    aim();
    ASSERT_EQ(placed_sound->count(), 2u);
    EXPECT_EQ(placed_sound->calls()[1].stack[0], gametest::fbits(0.5f));
    EXPECT_EQ(blended(), (std::vector<uint32_t>{kRaise, kRaise}));
    EXPECT_EQ(blends->calls()[0].stack[1], 5u);
}

TEST_F(PlayerAim, TheRaisingEndsInTheLevelTheStickChoosesAndReleasingRReversesIt) {
    struct Case {
        int16_t sy;
        uint32_t target;
    };
    for (const Case& c : {Case{60, kLevel}, Case{61, kRaised}, Case{-60, kLevel}, Case{-61, kLowered}}) {
        set_anim(kRaise, 5);
        mem().u8(kSubmode, 3);
        steps = {1};
        aim(0, c.sy);
        EXPECT_EQ(submode(), 0u);
        EXPECT_EQ(blended().back(), c.target) << c.sy;
        EXPECT_EQ(blends->calls().back().stack[1], 4u);
    }
    // R released on frame 3: backward, the kind's pair 0 and the lowering sound;
    // at the end, the stand reference and two steps, then the main state.
    set_anim(kRaise, 3);
    aim(0, 0, 0);
    EXPECT_EQ(play_flags() & fp::model::kBackward, fp::model::kBackward);
    EXPECT_EQ(kind->calls().back().a[2], 0u);
    EXPECT_EQ(sounds->calls().back().a[0], 0x6C1u);
    aim(0, 0, fp::pad::kR);
    EXPECT_EQ(play_flags() & fp::model::kBackward, fp::model::kBackward) << "R again does not undo the lowering";
    const size_t stepped = animate->count();
    steps = {1};
    aim(0, 0, fp::pad::kR);
    EXPECT_EQ(started().back(), 0x1680B90u);
    EXPECT_EQ(animate->count() - stepped, 3u);
    EXPECT_EQ(installed.back(), fp::state::player_main_state);
    // Raising forward on frame 3 switches the kind's pair 2.
    set_anim(kRaise, 3);
    aim();
    EXPECT_EQ(kind->calls().back().a[2], 2u);
}

TEST_F(PlayerAim, TheLevelComparisonsAreStrictAndTheOptionByteSwapsTheStick) {
    struct Case {
        uint32_t now;
        int16_t sy;
        int8_t option;
        uint8_t submode;  // 0: stays
        uint32_t target;
    };
    const Case cases[] = {
        {kLevel, 60, 1, 0, 0},             {kLevel, 61, 1, 2, kRaised},   {kLevel, -61, 1, 3, kLowered},
        {kRaised, 60, 1, 1, kLevel},       {kRaised, 61, 1, 0, 0},        {kRaised, -61, 1, 3, kLowered},
        {kLowered, -60, 1, 1, kLevel},     {kLowered, 61, 1, 2, kRaised}, {kLowered, -61, 1, 0, 0},
        {kLevel, 80, -1, 3, kLowered},     {kLevel, -80, -1, 2, kRaised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.now << std::dec << " " << c.sy << " " << int(c.option));
        mem().u8(gs(game::gs::option_byte_19), static_cast<uint8_t>(c.option)).u8(kSubmode, 0);
        set_anim(c.now, 0, fp::model::kTimeHeld);
        const size_t b = blends->count(), r = resume->count(), a = animate->count();
        aim(0, c.sy);
        EXPECT_EQ(submode(), c.submode);
        if (c.submode != 0) {
            ASSERT_EQ(blends->count() - b, 1u);
            EXPECT_EQ(blended().back(), c.target);
            EXPECT_EQ(resume->count() - r, 1u);
            EXPECT_EQ(animate->count() - a, 0u);
        } else {
            EXPECT_EQ(blends->count() - b, 0u);
            EXPECT_EQ(animate->count() - a, 1u) << "staying steps the held pose";
        }
    }
}

TEST_F(PlayerAim, ABlendingSubmodeStepsItsBlendUntilItFinishes) {
    set_anim(kLevel, 0, fp::model::kTimeHeld);
    mem().u8(kSubmode, 1);  // names the level itself: nothing this frame
    aim();
    EXPECT_EQ(blends->count(), 0u);
    EXPECT_EQ(submode(), 1u);
    mem().u8(kSubmode, 4);
    blends->returns({0, 1});
    aim();
    EXPECT_EQ(submode(), 4u);
    aim();
    EXPECT_EQ(submode(), 0u);
    EXPECT_EQ(blended(), (std::vector<uint32_t>{0x1680E20u, 0x1680E20u}));
    EXPECT_EQ(blends->calls()[0].stack[1], 3u);
}

TEST_F(PlayerAim, ReleasingRLowersOrLeavesByTheStick) {
    // 3.0 and 1.0: exactly 10, not above: lowering.
    set_anim(kLevel, 0, fp::model::kTimeHeld);
    aim(60, 20, 0);
    EXPECT_EQ(submode(), 4u);
    EXPECT_EQ(blended().back(), 0x1680E20u);
    EXPECT_EQ(resume->count(), 1u);
    EXPECT_TRUE(installed.empty());
    // 3.05 and 1.0: above 10: the player leaves at once.
    mem().u8(kSubmode, 0);
    set_anim(kLevel, 0, fp::model::kTimeHeld);
    aim(61, 20, 0);
    EXPECT_EQ(started().back(), 0x1680BA8u);
    EXPECT_EQ(installed.back(), fp::state::player_main_state);
}

TEST_F(PlayerAim, TheTurnStepsByTheStick) {
    struct Case {
        float x;
        uint16_t from, to;
    };
    const Case cases[] = {{1.0f, 100, 100},  {1.05f, 100, 60},  {2.0f, 100, 60},  {2.05f, 100, 40}, {3.0f, 100, 40},
                          {3.05f, 100, 20},  {-1.0f, 100, 100}, {-1.05f, 100, 140}, {-3.0f, 100, 160}, {-3.05f, 100, 180},
                          {1.5f, 20, 8172},  {0.0f, 0x2005, 5}};
    for (const Case& c : cases) {
        place_player(0.0f, 2.0f, 0.0f, static_cast<int16_t>(c.from));
        ctx().f12.fl = c.x;
        run(fpv::player_aim_turn);
        EXPECT_EQ(heading(), c.to) << c.x;
    }
}

TEST_F(PlayerAim, OneShotAFrameWhileTheStartFrameReadsTwo) {
    mem().u8(0x801BBCE7, 9);  // past the table's rows: reset to row 0
    for (uint32_t i = 0; i < 12; ++i) mem().f32(0x80216C50 + 4 * i, 10.0f + i).f32(0x80216C80 + 4 * i, 30.0f + i);
    mem().u8(kRoot + 0x22, 1);
    set_anim(kLevel, 2);
    aim();
    aim();
    set_anim(kLevel, 3);
    aim();
    ASSERT_EQ(shots->count(), 2u);
    EXPECT_EQ(mem().u8(0x801BBCE7), 0u);
    const auto& s = shots->calls()[0];
    EXPECT_EQ(s.f14, 2.0f + 10.0f) << "row 0, level column";
    EXPECT_EQ(std::bit_cast<float>(s.a[3]), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(s.stack[0]), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(s.stack[1]), 4.0f) << "the level shot's speed along the yaw";
    EXPECT_EQ(rumble->count(), 2u);
    EXPECT_EQ(rumble->calls()[0].a[2], 3u);
    // The lowered aim, root hidden: the hidden table, speed 7.5 and pitch -455.
    mem().u8(kRoot + 0x22, 0);
    set_anim(kLowered, 2);
    aim();
    const auto& low = shots->calls()[2];
    EXPECT_EQ(low.f14, 2.0f + 32.0f);
    EXPECT_LT(std::bit_cast<float>(low.stack[0]), 0.0f);
    // A pressed A starts the held pose's firing motion.
    set_anim(kLevel, 0, fp::model::kTimeHeld);
    const size_t r = resume->count();
    aim(0, 0, fp::pad::kR, fp::pad::kA);
    EXPECT_EQ(resume->count() - r, 1u);
    // At the pose's end the level's reference is applied again.
    steps = {1};
    set_anim(kRaised, 2);
    aim();
    EXPECT_EQ(started().back(), kRaised);
    EXPECT_EQ(shots->count(), 3u) << "no shot on the end frame";
}

TEST_F(PlayerAim, WithoutAFloorThePlayerFallsOutAndRequestsHandItOver) {
    boxes.clear();
    set_anim(kLevel, 7, fp::model::kTimeHeld);
    mem().u16(fp::at::default_mask, 0x0F00);
    aim();
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(frame_field(), 0u) << "from its frame 0";
    EXPECT_EQ(play_flags(), fp::model::kTimeHeld);
    EXPECT_EQ(flags() & 0x0208, 0x0208);
    EXPECT_EQ(mask(), 0x0F0Cu);
    EXPECT_EQ(installed.back(), fp::state::player_main_state);
    // Ground contact reported by the collision code keeps the stance.
    set_contact(true);
    set_anim(kLevel, 0, fp::model::kTimeHeld);
    installed.clear();
    aim();
    EXPECT_TRUE(installed.empty());
    // Request 0x1000 goes to file 56's state, a taken field control to the main state.
    set_flags(fp::ps::kRequest1000);
    aim();
    EXPECT_EQ(installed.back(), fp::state::request_1000);
    EXPECT_EQ(reset_time->count(), 1u);
    set_flags(0);
    mem().u16(fp::at::field_mode, 1);
    aim();
    EXPECT_EQ(installed.back(), fp::state::player_main_state);
}

}  // namespace player_aim_test
