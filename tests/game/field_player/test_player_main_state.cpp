// The player's main state up to its dispatch: the requests of
// `player_state_flags` in their order and their hand-overs, the field control
// modes, the pause and what refuses it, the request timer, the animation step
// that never moves the root, the stick's strength and base heading, and the
// counters and bits kept before the dispatch.
#include <bit>

#include "game/vram/collision.h"
#include "game/vram/field_effects.h"
#include "tests/game/field_player/player_fixture.h"

namespace player_main_state_test {

namespace fp = game::field_player;
namespace fc = game::field_control;

class PlayerMain : public gametest::PlayerTest {
protected:
    PlayerMain() {
        fake_handlers();
        camera_move = &fake(game::vram::camera_move_request);
        pause_handover = &fake(game::field_effects::vram::move_effect_begin);
        create_child = &fake(game::vram::object_create_child);
        freeze = &fake(game::vram::freeze_set);
        rumble = &fake(game::vram::rumble_motor_stop);
        resume = &fake(game::vram::model_anim_resume);
        camera_mode = &fake(fc::vram::field_camera_mode_set);
        collision_reset = &fake(fc::vram::player_collision_reset);
        probes = &fake(fc::vram::object_build_collision_probes);
        set_anim(0x1680012);  // a crawl: the dispatch calls the (faked) crawl handler
        use_scene({{-1e9f, 1e9f, 0.0f, 1}});
    }
    void frame() { run(fp::vram::player_main_state, kPlayer, kPartTable); }
    gametest::Fake *camera_move, *pause_handover, *create_child, *freeze, *rumble, *resume, *camera_mode, *collision_reset, *probes;
};

// Request bits with the conditions that decide them -> what the frame did.
TEST_F(PlayerMain, RequestsAreServedInTheirOrderEachEndingTheFrame) {
    struct Case {
        const char* what;
        uint16_t flags;
        uint16_t area = 0x10;
        uint8_t handover = 0;        // game state +0x1035
        uint32_t request_word = 0;   // game state +0xEF8
        uint16_t sub_mode = 0;
        uint32_t wind_down = 1;
        uint32_t installed = 0;      // 0: none
        int mask = -1;               // the collision mask set (-1: untouched)
        bool camera = false, paused_over = false, animated = false;
        uint16_t flags_after = 0xFFFF;  // 0xFFFF: not checked
    };
    const Case cases[] = {
        {"pause wins over all", 0x8011, 0x10, 0, 0, 0, 1, 0, -1, false, false, false, 0x8011},
        {"pause with +0x1035 = 2 hands over", 0x0010, 0x10, 2, 0, 0, 1, 0, -1, false, true, false, 0x0010},
        {"0x8000 over 0x0001", 0xC041, 0x10, 0, 0, 0, 1, 0x8037B64C, 0x1E, true},
        {"0x8000 in area 0x38: no camera move", 0x8000, 0x38, 0, 0, 0, 1, 0x8037B64C, 0x1E, false},
        {"0x0001 over 0x4000", 0x4041, 0x10, 0, 0, 0, 1, 0, 0},
        {"0x4000 over 0x0040", 0x4040, 0x10, 0, 0, 0, 1, 0x8037D0F8},
        {"0x0040 passed on with 0x0020", 0x0E4E, 0x10, 0, 0, 0, 1, 0x8037BE10, -1, false, false, false, 0x0060},
        {"a pending action raises 0x0040", 0x0000, 0x10, 0, 0x80400000, 0, 1, 0x8037BE10, -1, false, false, false, 0x0060},
        {"not in field submode 2", 0x0000, 0x10, 0, 0x80400000, 2, 1, 0, -1, false, false, true},
        {"0x0040 in the low posture: the action winds down", 0x0140, 0x10, 0, 0, 0, 1, 0x8037BE10, -1, false, false,
         false, 0x0140},
        {"... and waits while it does", 0x0140, 0x10, 0, 0, 0, 0, 0, -1, false, false, false, 0x0140},
        {"0x1000 without the timer", 0x1000, 0x10, 0, 0, 0, 1, 0x80379970},
        {"0x1000 with the timer is cleared", 0x3000, 0x10, 0, 0, 0, 1, 0, -1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags(c.flags);
        mem().u16(gs(game::gs::area_number), c.area).u8(fp::at::pause_handover, c.handover)
            .u32(fp::at::action_request, c.request_word).u16(fp::at::field_sub_mode, c.sub_mode)
            .u32(kPlayer + fp::obj::mask, 0xABCD5555).u8(fp::at::side_action, 7).u16(fp::var::request_timer, 5);
        wind_down->returns({c.wind_down});
        const size_t cams = camera_move->count(), overs = pause_handover->count(), steps_before = animate->count();
        installed.clear();
        frame();
        if (c.installed == 0) {
            EXPECT_TRUE(installed.empty());
        } else {
            ASSERT_EQ(installed.size(), 1u);
            EXPECT_EQ(installed[0], c.installed);
        }
        if (c.mask >= 0) {
            EXPECT_EQ(mem().u32(kPlayer + fp::obj::mask), static_cast<uint32_t>(c.mask));
        }
        EXPECT_EQ(camera_move->count() - cams, c.camera ? 1u : 0u);
        EXPECT_EQ(pause_handover->count() - overs, c.paused_over ? 1u : 0u);
        EXPECT_EQ(animate->count() - steps_before, c.animated ? 1u : 0u);
        if (c.flags_after != 0xFFFF) {
            EXPECT_EQ(flags(), c.flags_after);
        }
        if (c.flags & fp::ps::kPause) {
            EXPECT_EQ(mem().u8(fp::at::side_action), 1);
        }
    }
}

TEST_F(PlayerMain, TheLookRequestMovesTheLookAtByTheMotionAndTheWindDownGetsTheModel) {
    set_flags(0x8000);
    mem().f32(kPlayer + 0x40, 1.5f).f32(kPlayer + 0x44, -2.0f).f32(kPlayer + 0x48, 4.0f);
    frame();
    ASSERT_EQ(camera_move->count(), 1u);
    const auto& c = camera_move->calls()[0];
    EXPECT_EQ(c.a[0], 0x80218120u);
    EXPECT_EQ(c.a[1], 0xFFu);
    EXPECT_EQ(c.a[2], kPlayer);
    EXPECT_EQ(c.a[3], 0u);
    const uint32_t sp = c.sp;
    const auto word = [&](uint32_t n) { return mem().u32(sp + 0x10 + 4 * n); };
    const auto fl = [&](uint32_t n) { return std::bit_cast<float>(word(n)); };
    EXPECT_EQ(word(0), 1u);
    EXPECT_EQ(fl(1), 10.0f);
    EXPECT_EQ(fl(2), 0.0f);
    EXPECT_EQ(fl(3), 100.0f);
    EXPECT_EQ(fl(4), -300.0f);
    EXPECT_EQ(fl(5), 10.0f);
    EXPECT_EQ(fl(6), 1.5f);
    EXPECT_EQ(fl(7), 48.0f);
    EXPECT_EQ(fl(8), 4.0f);
    EXPECT_EQ(fl(9), 0.0f);
    EXPECT_EQ(fl(10), 35.0f);
    EXPECT_EQ(word(11), 0xFFFFFFFFu);
    EXPECT_EQ(word(12), 0xFFFFFFFFu);

    set_flags(0x0140);
    wind_down->returns({0});
    frame();
    ASSERT_EQ(wind_down->count(), 1u);
    EXPECT_EQ(wind_down->calls()[0].a[0], kPlayer);
    EXPECT_EQ(wind_down->calls()[0].a[1], kPartTable);
    EXPECT_EQ(wind_down->calls()[0].a[2], kHeader);
}

TEST_F(PlayerMain, FieldControlModesHandOverResetTheCollisionOrClearRequestThenAreReset) {
    struct Case {
        const char* what;
        uint16_t mode, flags;
        uint32_t wind_down;
        uint32_t installed;
        uint16_t mode_after;
        bool reset, animated;
        uint16_t area = 0x10;
        uint8_t still = 0;  // game state +0xBA4
    };
    const Case cases[] = {
        {"mode 1, the action ended", 1, 0, 1, 0x801C1970, 2, false, false},
        {"mode 1, still winding down", 1, 0, 0, 0, 1, false, false},
        {"mode 3 resets the collision and clears 0x1000", 3, 0x1000, 1, 0, 0, true, true},
        {"mode 4 clears 0x1000", 4, 0x1000, 1, 0, 0, false, true},
        {"mode 2 is only reset: 0x1000 is served", 2, 0x1000, 1, 0x80379970, 0, false, false},
        {"area 0x5F ends after the reset", 2, 0, 1, 0, 0, false, false, 0x5F},
        {"+0xBA4 ends after the reset", 0, 0, 1, 0, 0, false, false, 0x10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags(c.flags);
        mem().u16(fp::at::field_mode, c.mode).u16(gs(game::gs::area_number), c.area).u8(fp::at::player_idle, c.still)
            .u8(fp::at::side_action, 0);
        wind_down->returns({c.wind_down});
        const size_t resets = collision_reset->count(), steps_before = animate->count(), resumes = resume->count();
        installed.clear();
        frame();
        EXPECT_EQ(installed.empty() ? 0u : installed[0], c.installed);
        EXPECT_EQ(mem().u16(fp::at::field_mode), c.mode_after);
        EXPECT_EQ(collision_reset->count() - resets, c.reset ? 1u : 0u);
        EXPECT_EQ(animate->count() - steps_before, c.animated ? 1u : 0u);
        if (c.mode == 1) {
            EXPECT_EQ(resume->count() - resumes, 1u);
            EXPECT_EQ(resume->calls().back().a[1], kHeader + 0x22);
            EXPECT_EQ(mem().u8(fp::at::side_action), c.wind_down == 0 ? 1 : 0);
        }
        if (c.reset || c.mode == 4) {
            EXPECT_EQ(flags() & 0x1000, 0);
        }
    }
    EXPECT_EQ(camera_mode->count(), 1u);
    EXPECT_EQ(camera_mode->calls()[0].a[0], 0u);
}

TEST_F(PlayerMain, StartPausesUnlessABusyBitThePostureOrAClaimRefusesIt) {
    struct Case {
        const char* what;
        uint16_t flags;
        uint32_t anim;
        uint32_t busy;
        uint8_t refuse_a, refuse_b;
        bool paused, animated;
    };
    const Case cases[] = {
        {"free", 0x0000, 0x1680012, 0, 0, 0, true, false},
        {"a busy bit", 0x0000, 0x1680012, 1, 0, 0, false, true},
        {"low posture, crawl 0x1680015", 0x0100, 0x1680015, 0, 0, 0, true, false},
        {"low posture, crawl 0x1680017", 0x0100, 0x1680017, 0, 0, 0, true, false},
        {"low posture, another crawl", 0x0100, 0x1680014, 0, 0, 0, false, true},
        {"+0x182 refuses and ends the frame", 0x0000, 0x1680012, 0, 1, 0, false, false},
        {"+0x187 refuses and ends the frame", 0x0000, 0x1680012, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags(c.flags);
        set_anim(c.anim);
        set_pad(0, 0, 0, fp::pad::kStart);
        push_surface->returns({1});  // the crawl turn rule would end the frame before its handler
        busy_bits->returns({c.busy});
        mem().u8(fp::at::pause_refused_a, c.refuse_a).u8(fp::at::pause_refused_b, c.refuse_b).u8(fp::at::side_action, 0);
        const size_t children = create_child->count(), freezes = freeze->count(), rumbles = rumble->count();
        const size_t steps_before = animate->count();
        frame();
        EXPECT_EQ(create_child->count() - children, c.paused ? 1u : 0u);
        EXPECT_EQ(freeze->count() - freezes, c.paused ? 1u : 0u);
        EXPECT_EQ(rumble->count() - rumbles, c.paused ? 4u : 0u);
        EXPECT_EQ((flags() & fp::ps::kPause) != 0, c.paused);
        EXPECT_EQ(animate->count() - steps_before, c.animated ? 1u : 0u);
        if (c.paused) {
            EXPECT_EQ(create_child->calls().back().a[0], kPlayer);
            EXPECT_EQ(create_child->calls().back().a[1], 0x80181D64u);
            EXPECT_EQ(mem().u8(fp::at::side_action), 1);
            for (uint32_t port = 0; port < 4; ++port) EXPECT_EQ(rumble->calls()[rumbles + port].a[0], port);
        }
    }
    // A refused pause is asked for again on the next frame.
    mem().u8(fp::at::pause_refused_a, 0).u8(fp::at::pause_refused_b, 0);
    set_flags(0);
    set_anim(0x1680012);
    busy_bits->returns({0});
    frame();
    EXPECT_TRUE(flags() & fp::ps::kPause);
}

TEST_F(PlayerMain, TheRequestTimerCountsDownWhileItsBitIsSetAndClearsItAtZero) {
    struct Case {
        uint16_t flags;
        int16_t timer, timer_after;
        bool runs_after;
    };
    const Case cases[] = {{0x2000, 3, 2, true}, {0x2000, 1, 0, false}, {0x2000, -4, 0, false}, {0x0000, 9, 0, false}};
    for (const Case& c : cases) {
        set_flags(c.flags);
        mem().u16(fp::var::request_timer, static_cast<uint16_t>(c.timer));
        frame();
        EXPECT_EQ(static_cast<int16_t>(mem().u16(fp::var::request_timer)), c.timer_after) << c.timer;
        EXPECT_EQ((flags() & 0x2000) != 0, c.runs_after) << c.timer;
    }
}

TEST_F(PlayerMain, TheAnimationStepNeverMovesTheRootAndItsResultReachesTheHandler) {
    place_player(10.0f, 2.0f, -5.0f, 0x123);
    animate->does([this](uint8_t*, vuderu_context* c) {
        place_player(99.0f, 98.0f, 97.0f, 0x123);
        c->r2 = 0x10001;
    });
    frame();
    EXPECT_EQ(position(), (gametest::FieldPoint{10.0f, 2.0f, -5.0f}));
    ASSERT_EQ(animate->count(), 1u);
    EXPECT_EQ(animate->calls()[0].a[0], kPartTable);
    EXPECT_EQ(animate->calls()[0].a[1], kHeader);
    gametest::Fake* crawl = handlers[fp::handler::player_crawl_handler];
    ASSERT_EQ(crawl->count(), 1u);
    EXPECT_EQ(crawl->calls()[0].a[3], 1u) << "the step result as a u16";
}

// Stick (x, y) -> u, w (the angle routine's arguments) and the strength; golden
// words from oracle/player_stick_oracle.c under the MIPS oracle.
TEST_F(PlayerMain, TheStickGivesItsStrengthClampedTo16AndTheStickAngleFromUAndW) {
    struct Golden {
        int16_t x, y;
        uint32_t u, w, strength;
    };
    const Golden goldens[] = {
        {0, 0, 0x00000000, 0x00000000, 0x00000000},      {20, 0, 0xBF800000, 0x00000000, 0x3F800000},
        {0, -20, 0x00000000, 0xBF800000, 0x3F800000},    {80, 0, 0xC0800000, 0x00000000, 0x41800000},
        {-80, 80, 0x40800000, 0x40800000, 0x41800000},   {13, 7, 0xBF266666, 0x3EB33333, 0x3F0B851E},
        {-37, 61, 0x3FECCCCD, 0x40433333, 0x414B999A},   {57, -57, 0xC0366666, 0xC0366666, 0x41800000},
        {74, 29, 0xC06CCCCD, 0x3FB9999A, 0x417CAE15},    {1, 1, 0xBD4CCCCD, 0x3D4CCCCD, 0x3BA3D70B},
    };
    set_anim(0x1680007);  // the halt: its turn rule asks the angle of (u, w) when the stick is pushed
    gametest::Fake& atan2 = fake(game::vram::angle_atan2);
    for (const Golden& g : goldens) {
        set_flags(0);  // the halt sets 0x0800: at full stick the base would come from the view heading
        set_pad(g.x, g.y);
        const size_t before = atan2.count();
        frame();
        EXPECT_EQ(mem().u32(fp::var::player_stick_strength), g.strength) << g.x << " " << g.y;
        if (std::bit_cast<float>(g.strength) > 1.0f) {
            ASSERT_EQ(atan2.count() - before, 2u) << "the camera's angle, then the stick's";
            EXPECT_EQ(std::bit_cast<uint32_t>(atan2.calls().back().f12), g.u);
            EXPECT_EQ(std::bit_cast<uint32_t>(atan2.calls().back().f14), g.w);
        }
    }
}

// (bit 0x0800, strength, view heading) -> base: the view heading at full stick,
// else the camera's own heading. The base reaches the handler through the halt's
// turn rule: the stick angle (faked 0) plus the base against the root heading.
TEST_F(PlayerMain, TheBaseHeadingFollowsTheViewHeadingOnlyWhileSteeringAtFullStick) {
    // The camera's heading 0x300; the stick's angle 0.
    fake(game::vram::angle_atan2).does([](uint8_t*, vuderu_context* c) { c->r2 = c->f12.fl == -300.0f ? 0x300 : 0; });
    set_anim(0x1680007);
    struct Case {
        uint16_t flags;
        int16_t stick_y;
        int16_t view;
        uint32_t base;
    };
    // stick_y 75 gives 14.0625, 74 gives 13.69: 14.0 is the bound. No stick pair
    // (x, y in -128..127) gives exactly 14.0 in single precision, so ">= 14.0"
    // and "> 14.0" cannot be told apart from the pad.
    const Case cases[] = {
        {0x0800, 75, 0x0400, 0x0400},   // (0x800 - 0x400) & 0x1FFF
        {0x0800, 80, -0x0900, 0x1100},  // (0x800 + 0x900)
        {0x0800, 74, 0x0400, 0x0B00},   // below 14: the camera's heading 0x300 + 0x800
        {0x0000, 80, 0x0400, 0x0B00},   // not steering
    };
    for (const Case& c : cases) {
        set_flags(c.flags);
        set_pad(0, c.stick_y);
        mem().u16(fp::at::view_heading, static_cast<uint16_t>(c.view));
        // The turn class is 1 when base - root lies in 0xC00..0x13FF: place the root
        // so that exactly the expected base gives 0xC00.
        place_player(10.0f, 2.0f, -5.0f, static_cast<int16_t>((c.base - 0xC00) & 0x1FFF));
        frame();
        gametest::Fake* halt = handlers[fp::handler::player_halt_handler];
        EXPECT_EQ(halt->calls().back().stack[0], 1u) << std::hex << c.base;
        place_player(10.0f, 2.0f, -5.0f, static_cast<int16_t>((c.base - 0xC00 + 1) & 0x1FFF));
        frame();
        EXPECT_EQ(halt->calls().back().stack[0], 0u) << std::hex << c.base;
    }
}

TEST_F(PlayerMain, CountersAreResetByAnimationAndBitsClearedBeforeTheDispatch) {
    struct Case {
        uint32_t anim;
        bool fall_kept, idle_kept;
    };
    const Case cases[] = {
        {0x168004C, true, false}, {0x1680050, true, false}, {0x1680053, true, false}, {0x1680041, false, true},
        {0x1680054, false, true}, {0x1680058, false, true}, {0x1680059, false, false}, {0x1680012, false, false},
    };
    for (const Case& c : cases) {
        set_anim(c.anim);
        set_flags(0xFEA0 & ~0xF000 & ~0x0100);  // 0x0EA0: the bits cleared before the dispatch
        mem().u16(fp::var::fall_frame_counter, 7).u16(fp::var::idle_frame_counter, 9).u8(fp::at::side_action, 0);
        std::map<uint32_t, uint16_t> seen;
        for (auto& [h, f] : handlers)
            f->does([this, h = h, &seen](uint8_t*, vuderu_context*) { seen[h] = flags(); });
        frame();
        EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), c.fall_kept ? 7 : 0) << std::hex << c.anim;
        EXPECT_EQ(mem().u16(fp::var::idle_frame_counter), c.idle_kept ? 9 : 0) << std::hex << c.anim;
        if (c.anim == 0x168004C || c.anim == 0x1680050 || c.anim == 0x1680053 || c.anim == 0x1680012) {
            EXPECT_EQ(mem().u8(fp::at::side_action), 1) << std::hex << c.anim;
        }
        ASSERT_EQ(seen.size(), 1u) << std::hex << c.anim;
        // What the dispatch row sets is all that is left of 0x0EA0 when the handler runs.
        const uint16_t left = seen.begin()->second & 0x0EA0;
        EXPECT_TRUE(left == 0 || left == 0x0200 || left == 0x0800 || left == 0x0080) << std::hex << c.anim << " " << left;
        for (auto& [h, f] : handlers) f->does(nullptr);
    }
}

// A player object, model header, pad record or root part that is 0 or outside
// RDRAM is reported and the frame skipped: nothing is read through it.
TEST_F(PlayerMain, AMissingHeaderPadOrRootPartSkipsTheFrame) {
    struct Case {
        const char* what;
        uint32_t at, word;
    };
    const Case cases[] = {
        {"model header 0", kPlayer + fp::obj::model_header, 0},
        {"model header outside RDRAM", kPlayer + fp::obj::model_header, 0x00001000},
        {"pad record 0", kPlayer + fp::obj::pad, 0},
        {"root part 0", gs(game::gs::player_root_part), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t kept = mem().u32(c.at);
        mem().u32(c.at, c.word);
        const size_t steps_before = animate->count(), calls = handler_calls();
        frame();
        EXPECT_EQ(animate->count(), steps_before);
        EXPECT_EQ(handler_calls(), calls);
        mem().u32(c.at, kept);
    }
    run(fp::vram::player_main_state, 0u, kPartTable);  // no player object
    EXPECT_EQ(handler_calls(), 0u);
}

}  // namespace player_main_state_test
