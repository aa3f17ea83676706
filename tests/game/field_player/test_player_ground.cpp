// The ground movement of the player's main state: the ground probes below the
// player (slide, step down, fall off an edge with half the motion), the buttons
// that leave free movement, standing at rest, A and Z at rest, the turn toward
// the stick with its 256-unit limit, the start of movement and the gait chosen
// by the stick's strength.
#include <bit>

#include "game/vram/collision.h"
#include "game/vram/field_objects.h"
#include "tests/game/field_player/player_fixture.h"

namespace player_ground_test {

namespace fp = game::field_player;
namespace fc = game::field_control;
namespace h = game::field_player::handler;

// Runs one frame of the player's main state with the routines around it replaced by fakes, so a
// test sees which handler a frame picked without running that handler. Tests set the floor, the
// player's place, the animation, the flags and the pad, call frame(), then read back the handler
// called, the state installed, the motion and the animation. Flags, motion and heading live in
// emulated memory and carry over from frame to frame, so the loops set again whatever the last
// frame may have changed.
class PlayerGround : public gametest::PlayerTest {
protected:
    static constexpr float kY = 2.0f;  // the player's feet

    PlayerGround() {
        fake_handlers();
        interaction = &fake(game::field_objects::vram::player_actor_interaction_check);
        probes = &fake(fc::vram::object_build_collision_probes);
        code = &fake(game::vram::camera_code_get).returns({1});
        preset = &fake(game::vram::camera_preset_get).returns({0});
        room = &fake(fc::vram::player_has_room).returns({1});
        // The camera looks along +z: the base heading is 0 and the stick angle is the heading.
        fake(game::vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) {
            // The first float argument tells the callers apart: -300 is the camera's own direction
            // and gets a fixed answer, other calls get the stick's. The lambda captures this and
            // reads stick_angle when it is called, so a test may change the angle between frames
            // without installing the fake again.
            c->r2 = c->f12.fl == -300.0f ? 0x1800 : stick_angle;
        });
        floor_at(kY);
        set_anim(0x1680059);  // an id no row names
        // The fall off an edge builds the object's mask from this value: 0x0F00 with 0x000C added
        // gives the 0x0F0C expected there.
        mem().u16(fp::at::default_mask, 0x0F00);
    }
    // The floor runs from -1e9 to 1e9, so a test position can't miss it sideways; what a probe
    // finds depends on the height y, the surface type and the walls.
    void floor_at(float y, uint8_t type = 1, std::vector<Wall> walls = {}) { use_scene({{-1e9f, 1e9f, y, type}}, walls); }
    void frame() { run(fp::vram::player_main_state, kPlayer, kPartTable); }
    size_t calls_of(uint32_t handler) { return handlers[handler]->count(); }
    uint32_t obj_flags() { return mem().u32(kPlayer + fp::obj::flags); }
    float strength() { return std::bit_cast<float>(mem().u32(fp::var::player_stick_strength)); }

    // A full circle is 0x2000 units: a quarter turn is 0x0800, and 0x1F00 lies 0x100 units before
    // 0. Headings use the same scale.
    uint32_t stick_angle = 0;
    gametest::Fake *interaction, *probes, *code, *preset, *room;
};

// Floor below the feet (d units down, surface type, ground contact bit) -> what
// the frame did.
TEST_F(PlayerGround, TheGroundBelowSlidesStepsDownOrStartsAFallWithHalfTheMotion) {
    struct Case {
        const char* what;
        float down;
        uint8_t type;
        bool contact;
        uint32_t handler;  // 0: the fall off the edge
        // Shows as bits 0x60 in the object's flags. A step down sets them too, although the stand
        // handler still runs, so the handler alone can't tell level ground from a step.
        bool probe_missed;
    };
    // The rows sit on both sides of the limits: 5.0 is ground and 5.5 a step, 15 is a step and
    // 15.5 a fall. The slope 17 below is past the fall limit yet slides, so the slide test has to
    // win over the fall. The contact bit makes even a drop of 20 count as ground.
    const Case cases[] = {
        {"slope of type 0x18 within 18", 17.0f, 0x18, false, h::player_slide_handler, false},
        {"level ground", 0.0f, 1, false, h::player_stand_handler, false},
        {"a step of 5.0 is ground", 5.0f, 1, false, h::player_stand_handler, false},
        {"a step of 5.5 steps down", 5.5f, 1, false, h::player_stand_handler, true},
        {"a step of 10 steps down", 10.0f, 1, false, h::player_stand_handler, true},
        {"a step of 15 steps down", 15.0f, 1, false, h::player_stand_handler, true},
        {"a drop of 15.5 falls", 15.5f, 1, false, 0, true},
        {"a drop of 20 falls", 20.0f, 1, false, 0, true},
        {"a drop of 20 with ground contact is ground", 20.0f, 1, true, h::player_stand_handler, false},
        {"a type-0x18 slope 20 below is no slide", 20.0f, 0x18, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        floor_at(kY - c.down, c.type);
        place_player(10.0f, kY, -5.0f, 0);
        set_anim(0x1680059);
        // 0x0100 is set beforehand so that its loss shows: a fall must leave exactly 0x0208.
        set_flags(0x0100);
        set_pad(0, 0);
        // Offsets 0x40 and 0x48 hold the x and z motion. 3.0 and -1.0 are halved by a fall to 1.5
        // and -0.5. The mask starts with bits that must not survive, so adding to the old mask
        // instead of replacing it would fail the check.
        mem().u32(kPlayer + fp::obj::flags, 0).u32(kPlayer + fp::obj::contact, c.contact ? 4 : 0)
            .f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x48, -1.0f).u32(kPlayer + fp::obj::mask, 0xFFFF0001);
        // The counters are read before the frame and compared by difference, because the starts
        // recorded by earlier cases are still counted.
        const size_t before = handler_calls(), started = starts->count();
        frame();
        EXPECT_EQ(obj_flags() & 0x60, c.probe_missed ? 0x60u : 0u);
        EXPECT_EQ(flags() & fp::ps::kLowPosture, 0) << "cleared on the ground";
        if (c.handler != 0) {
            EXPECT_EQ(handler_called(), c.handler);
            EXPECT_EQ(handler_calls() - before, 1u);
            // The stand handler also runs on the frame of a step down, but the player isn't at
            // rest then; the flag needs ground that the first probe found.
            const bool at_rest = c.handler == h::player_stand_handler && !c.probe_missed;
            EXPECT_EQ((flags() & fp::ps::kAtRest) != 0, at_rest);
        } else {
            // A fall ends the frame in the main state itself: it starts animation 0x1680053 with
            // flags 1, and no handler may run on top of that.
            EXPECT_EQ(handler_calls(), before);
            EXPECT_EQ(anim(), 0x1680053u);
            EXPECT_EQ(mem().u16(kHeader + fp::model::anim_flags), 1);
            ASSERT_EQ(starts->count() - started, 1u);
            EXPECT_EQ(starts->calls().back().a[1], 0x1680053u);
            EXPECT_EQ(motion(), (gametest::FieldPoint{1.5f, 0.0f, -0.5f}));
            EXPECT_EQ(mem().u32(kPlayer + fp::obj::mask), 0x0F0Cu);
            EXPECT_EQ(flags(), 0x0208);
        }
        for (auto& [hv, f] : handlers) f->does(nullptr);
        handlers_reset();
    }
}

TEST_F(PlayerGround, RAimsAndTheCButtonsHandOverUnderTheirConditions) {
    struct Case {
        const char* what;
        uint16_t held, pressed;
        uint32_t code, preset;
        uint8_t report;
        uint32_t installed;  // 0: none (the stand handler runs)
    };
    // C-down needs location code 0 or preset 2, while C-left and C-right need both. R wins over
    // C-down even where C-down would be accepted, as the first row holds the two together with
    // code 0 and preset 2. A button that is refused leaves the frame to the stand handler.
    const Case cases[] = {
        {"R", fp::pad::kR | fp::pad::kCDown, 0, 0, 2, 0, fp::state::player_aim_state},
        {"C-down, location code 0", fp::pad::kCDown, 0, 0, 0, 0, fp::state::camera_down},
        {"C-down, byte 2", fp::pad::kCDown, 0, 1, 2, 0, fp::state::camera_down},
        {"C-down, neither", fp::pad::kCDown, 0, 1, 0, 0, 0},
        {"C-down refused, C-left with both", fp::pad::kCDown | fp::pad::kCLeft, 0, 1, 0, 0, 0},
        {"C-left with both", fp::pad::kCLeft, 0, 0, 2, 0, fp::state::camera_left},
        {"C-left with one", fp::pad::kCLeft, 0, 0, 1, 0, 0},
        {"C-right with both", fp::pad::kCRight, 0, 0, 2, 0, fp::state::camera_right},
        {"C-right with one", fp::pad::kCRight, 0, 1, 2, 0, 0},
        {"an A press to report", fp::pad::kR, fp::pad::kA, 0, 2, 0x10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_pad(0, 0, c.held, c.pressed);
        code->returns({c.code});
        preset->returns({c.preset});
        // Bit 0x80 and a motion of 3.0 and -1.0 are put in first, so that clearing them, or
        // keeping them, can be seen after the frame.
        mem().u8(fp::at::a_report, c.report).u32(kPlayer + fp::obj::flags, 0x80)
            .f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x48, -1.0f);
        installed.clear();
        const size_t before = handler_calls();
        frame();
        if (c.installed != 0) {
            ASSERT_EQ(installed.size(), 1u);
            EXPECT_EQ(installed[0], c.installed);
            EXPECT_EQ(motion()[0], 0.0f);
            EXPECT_EQ(motion()[2], 0.0f);
            // Aiming keeps bit 0x80, while the three camera states clear it. The sideways motion
            // is zeroed in both cases, so the player doesn't drift on in the new state.
            EXPECT_EQ(obj_flags(), c.installed == fp::state::player_aim_state ? 0x80u : 0u);
            EXPECT_EQ(handler_calls(), before);
        } else if (c.report != 0) {
            // The press is noted by turning 0x10 into 0x11. R is held in this row, so a report
            // handled after the R test would install the aim state instead.
            EXPECT_EQ(mem().u8(fp::at::a_report), 0x11);
            EXPECT_TRUE(installed.empty()) << "the report ends the frame before R";
            EXPECT_EQ(handler_calls(), before);
        } else {
            EXPECT_TRUE(installed.empty());
            EXPECT_EQ(handler_called(), h::player_stand_handler);
        }
        handlers_reset();
    }
}

TEST_F(PlayerGround, AtRestAClimbsOrDropsAndZCrawlsWhereThereIsRoom) {
    struct Case {
        const char* what;
        uint16_t held, pressed;
        uint32_t climb;       // the climb-onto test's answer
        float z_floor_down;   // Z: the floor G3 finds (below 3: a hit)
        uint8_t type;
        uint32_t has_room;
        uint32_t handler;
    };
    // Z crawls when three tests pass: a floor within reach, a ground type other than 0x11 and
    // 0x28, and room for the player. Each of the last four rows breaks one of them and falls back
    // to standing. A asks the climb first and goes on to the fall handler when the answer is 0.
    const Case cases[] = {
        {"A, the climb takes over", 0, fp::pad::kA, 1, 0, 1, 1, h::player_climb_onto_handler},
        {"A, no climb: the fall handler's test", 0, fp::pad::kA, 0, 0, 1, 1, h::player_fall_handler},
        {"Z with room", fp::pad::kZ, 0, 0, 0, 1, 1, h::player_crawl_handler},
        {"Z without room", fp::pad::kZ, 0, 0, 0, 1, 0, h::player_stand_handler},
        {"Z on ground type 0x11", fp::pad::kZ, 0, 0, 0, 0x11, 1, h::player_stand_handler},
        {"Z on ground type 0x28", fp::pad::kZ, 0, 0, 0, 0x28, 1, h::player_stand_handler},
        {"Z, G3 misses a floor 4 below", fp::pad::kZ, 0, 0, 4.0f, 1, 1, h::player_stand_handler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        floor_at(kY - c.z_floor_down, c.type);
        mem().u32(kPlayer + fp::obj::contact, 4);  // ground contact: G5 may miss
        set_anim(0x1680054);                        // of the standing set: +0x230 goes to 0
        set_pad(0, 0, c.held, c.pressed);
        handlers[h::player_climb_onto_handler]->returns({c.climb});
        room->returns({c.has_room});
        // Set to 1 so that both outcomes show: a frame that crawls leaves it alone, the others
        // clear it.
        mem().u8(fp::at::side_action, 1);
        frame();
        EXPECT_TRUE(called(c.handler));
        if (c.pressed & fp::pad::kA) {
            // The climb handler has two uses, told apart by its fourth argument: 0 asks whether a
            // climb can start, and a nonzero answer means it has taken the frame.
            const auto& climb = handlers[h::player_climb_onto_handler]->calls().back();
            EXPECT_EQ(climb.a[3], 0u) << "the start test";
            if (c.handler == h::player_fall_handler) {
                // The fifth argument travels on the stack. The fall handler gets the pad record
                // there, while the crawl handler gets 0.
                EXPECT_EQ(handlers[h::player_fall_handler]->calls().back().stack[0], kPad);
            }
        }
        if (c.handler == h::player_crawl_handler) {
            EXPECT_EQ(handlers[h::player_crawl_handler]->calls().back().stack[0], 0u);
            EXPECT_EQ(mem().u8(fp::at::side_action), 1);
        } else {
            EXPECT_EQ(mem().u8(fp::at::side_action), 0);
        }
        handlers_reset();
    }
}

// Stick (strength) and A -> the gait handler, or the jump; a wall ahead makes A
// the climb test, then the fall handler's.
TEST_F(PlayerGround, TheStrengthChoosesTheGaitAndAJumpsUnlessAWallIsAhead) {
    struct Case {
        int16_t x, y;
        uint16_t pressed;
        bool wall;
        uint32_t handler;
    };
    // The strength is (x * x + y * y) / 400, so 0, 49 gives 2401 / 400 = 6.0025 and 11, 74 gives
    // 5597 / 400 = 13.9925. The pairs lie just below and just above the limits 6 and 14 between
    // the gaits. The last row shows that a wall ahead changes nothing unless A is pressed.
    const Case cases[] = {
        {20, 1, 0, false, h::player_gait_slow_handler},  // just above 1.0
        {32, 37, 0, false, h::player_gait_slow_handler},  // 5.9825
        {0, 49, 0, false, h::player_gait_mid_handler},   // 6.0025
        {11, 74, 0, false, h::player_gait_mid_handler},  // 13.9925
        {29, 69, 0, false, h::player_gait_fast_handler},  // 14.005
        {0, 80, 0, false, h::player_gait_fast_handler},  // 16.0
        {0, 49, fp::pad::kA, false, h::player_jump_handler},
        {0, 49, fp::pad::kA, true, h::player_fall_handler},
        {0, 49, 0, true, h::player_gait_mid_handler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.pressed << " " << c.wall);
        floor_at(kY, 1, c.wall ? std::vector<Wall>{{15.0f, 1}} : std::vector<Wall>{});
        // The player already faces the stick's direction, so the turn limit of the walking
        // animations can't bend the heading away from the wall, 5 units ahead.
        place_player(10.0f, kY, -5.0f, 0x0800);
        stick_angle = 0x0800;  // along +x, toward the wall at x = 15
        set_anim(0x1680040);
        set_pad(c.x, c.y, 0, c.pressed);
        const size_t climbs = handlers[h::player_climb_onto_handler]->count();
        frame();
        EXPECT_TRUE(called(c.handler));
        EXPECT_TRUE(flags() & fp::ps::kSteering);
        // The climb is asked once when A meets a wall. A jump in the open and a walk against the
        // wall must not ask it.
        EXPECT_EQ(handlers[h::player_climb_onto_handler]->count() - climbs, c.wall && c.pressed ? 1u : 0u)
            << "the climb's start test first";
        handlers_reset();
    }
}

TEST_F(PlayerGround, TurnsAreLimitedTo256UnitsAndAFastTurnSlowsTheWalk) {
    struct Case {
        uint32_t anim;
        uint16_t old, stick;
        int16_t x, y;
        uint16_t heading;
        uint32_t strength;  // bits after the frame
    };
    // Walking animations 0x168003E to 0x1680040 turn at most 0x100 units a frame, the short way
    // round: from 0x1F00 to 0x0100 is +0x200, cut to +0x100, which wraps to 0. When the limit cuts
    // a turn in the first two animations, 13.9925 drops to 12.5 but 13.0 passes unchanged. A turn
    // of exactly 0x100 isn't cut and so doesn't slow the player.
    const Case cases[] = {
        {0x168003F, 0x0100, 0x0400, 11, 74, 0x0200, 0x41480000},   // 13.9925 -> 12.5
        {0x168003F, 0x0100, 0x0400, 40, 60, 0x0200, 0x41500000},   // 13.0 stays
        {0x168003E, 0x0100, 0x0200, 11, 74, 0x0200, 0x415FE148},   // exactly 256: no limit, no change
        {0x168003E, 0x1F00, 0x0100, 11, 74, 0x0000, 0x41480000},   // wraps: 0x200 limited to +256
        {0x1680040, 0x0100, 0x1F00, 0, 80, 0x0000, 0x41800000},    // limit, no slow-down
        {0x1680059, 0x0100, 0x1000, 0, 80, 0x1000, 0x41800000},    // any other id: an instant turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.anim << " " << c.old << " -> " << c.stick);
        set_anim(c.anim);
        set_flags(0);  // at full stick a steering frame would take the view heading as base
        place_player(10.0f, kY, -5.0f, static_cast<int16_t>(c.old));
        stick_angle = c.stick;
        set_pad(c.x, c.y);
        frame();
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(mem().u32(fp::var::player_stick_strength), c.strength);
    }
    // The four rows in 0x168003E and 0x168003F stay between 6 and 14 after the slow-down; the two
    // at strength 16.0 go to the fast gait.
    EXPECT_EQ(handlers[h::player_gait_mid_handler]->count(), 4u);
}

TEST_F(PlayerGround, AnActorWithinReachWhileTurningLittleTakesThePlayerOver) {
    // The actor is asked when the turn is under 0x300 units either way. 0x1D01 is 0x2FF units back
    // from 0 and passes; 0x1D00 is 0x300 back and doesn't.
    const std::pair<uint16_t, bool> cases[] = {{0x2FF, true}, {0x300, false}, {0x1D01, true}, {0x1D00, false}};
    for (const auto& [stick, asked] : cases) {
        place_player(10.0f, kY, -5.0f, 0);
        stick_angle = stick;
        set_anim(0x1680059);
        set_pad(0, 80);
        // The fake would accept in every case, so the size of the turn alone decides whether the
        // player is taken over.
        interaction->returns({1});
        set_flags(0);
        installed.clear();
        const size_t before = interaction->count();
        frame();
        EXPECT_EQ(interaction->count() - before, asked ? 1u : 0u) << std::hex << stick;
        if (asked) {
            ASSERT_EQ(installed.size(), 1u);
            EXPECT_EQ(installed[0], fp::state::actor_test);
        }
    }
}

// The phases build on one another: the turn that ends in the third frame clears bit 0x80, and the
// later frames rely on it being clear to take the blended start instead of the turn in place.
TEST_F(PlayerGround, AStartOfMovementTurnsInPlaceFirstThenWalksOffAtTheSticksSpeed) {
    // Bit 0x80 set, turn not done: the walk's turn animation starts in place.
    mem().u32(kPlayer + fp::obj::flags, 0x80);
    place_player(10.0f, kY, -5.0f, 0);
    stick_angle = 0x1000;
    set_anim(0x1680041);
    set_pad(0, 80);
    set_flags(0);
    frame();
    EXPECT_EQ(anim(), 0x1680002u);
    EXPECT_EQ(heading(), 0x1F00) << "256 units toward the stick";
    EXPECT_EQ(obj_flags(), 0x80u);
    EXPECT_EQ(motion()[0], 0.0f);
    // The turn animation has not ended: it goes on turning.
    set_flags(0);
    frame();
    EXPECT_EQ(anim(), 0x1680002u);
    EXPECT_EQ(heading(), 0x1E00);
    // It ends: the walk 0x168003E starts and the turn is done.
    steps.push_back(1);
    set_flags(0);
    frame();
    EXPECT_EQ(anim(), 0x168003Eu);
    EXPECT_EQ(mem().u16(kHeader + fp::model::anim_flags), 0x1000);
    EXPECT_EQ(obj_flags(), 0u);
    // The three turning frames are handled by the main state alone; a gait handler here would move
    // a player who should still be on the spot.
    EXPECT_EQ(handler_calls(), 0u);

    // Bit 0x80 clear, within 256 units: the start blends and moves by (strength - 1) / 40.
    set_anim(0x1680041);
    set_flags(0);
    place_player(10.0f, kY, -5.0f, 0x0400);
    stick_angle = 0x0400;
    set_pad(0, 80);
    set_flags(0);
    frame();
    ASSERT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls()[0].a[1], kHeader);
    // The third word of the start record goes along as the blend's fifth argument, the first one
    // on the stack.
    EXPECT_EQ(blends->calls()[0].stack[0], mem().u32(fp::ref::start + 8));
    EXPECT_EQ(blends->calls()[0].stack[1], 8u) << "8 frames";
    // A quarter turn at full stick: sin 1.0 and strength 16.0 give 0x3EC00000
    // (oracle/player_stick_oracle.c), cos 0 gives 0.
    ctx().r4 = 0x800;
    run(game::vram::angle_sin, 0x800);
    // The bits expected below hold only for a sine of exactly 1.0: (16 - 1) / 40 = 0.375, which is
    // 0x3EC00000. The test stops here if the sine differs, rather than blame the movement.
    ASSERT_EQ(ctx().f0.fl, 1.0f);
    set_anim(0x1680041);
    set_flags(0);
    place_player(10.0f, kY, -5.0f, 0x0800);
    stick_angle = 0x0800;
    set_flags(0);
    frame();
    EXPECT_EQ(std::bit_cast<uint32_t>(motion()[0]), 0x3EC00000u);
    EXPECT_EQ(motion()[2], 0.0f);
}

}  // namespace player_ground_test
