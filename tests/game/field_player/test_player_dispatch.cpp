// The dispatch of the player's main state by animation id: every id reaches its
// handler with the bits set before the call and its fifth argument; the three
// turn rules classify the stick against the heading.
#include "tests/game/field_player/player_fixture.h"

namespace player_dispatch_test {

namespace fp = game::field_player;
namespace fc = game::field_control;
namespace h = game::field_player::handler;

class PlayerDispatch : public gametest::PlayerTest {
protected:
    PlayerDispatch() {
        fake_handlers();
        camera_mode = &fake(fc::vram::field_camera_mode_set);
        use_scene({{-1e9f, 1e9f, 0.0f, 1}});
        // The camera looks along +z (heading 0x1000 + 0x800): fix the base at 0.
        fake(game::vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = c->f12.fl == -300.0f ? 0x1800 : stick_angle;
        });
    }
    void frame() { run(fp::vram::player_main_state, kPlayer, kPartTable); }
    // The fifth argument of the handler's last call.
    uint32_t fifth(uint32_t handler) { return handlers[handler]->calls().back().stack[0]; }
    gametest::Fake* camera_mode;
    uint32_t stick_angle = 0;
};

enum Fifth { kNone, kTurnClass, kPad };
struct Row {
    uint32_t first, last;
    uint32_t handler;  // 0: the ground movement (the stand handler at rest)
    uint16_t bits;
    Fifth fifth;
};
const Row kRows[] = {
    {0x1680002, 0x1680006, 0, 0, kNone},
    {0x1680007, 0x1680007, h::player_halt_handler, 0x0800, kTurnClass},
    {0x1680008, 0x168000C, 0, 0, kNone},
    {0x168000D, 0x1680011, h::player_ledge_hang_handler, 0x0400, kTurnClass},
    {0x1680012, 0x1680014, h::player_crawl_handler, 0, kTurnClass},
    {0x1680015, 0x1680015, h::player_crawl_handler, 0, kTurnClass},
    {0x1680016, 0x1680016, h::player_crawl_handler, 0, kTurnClass},
    {0x1680017, 0x1680017, h::player_crawl_handler, 0, kTurnClass},
    {0x1680018, 0x1680020, 0, 0, kNone},
    {0x1680021, 0x1680021, h::player_halt_handler, 0x0800, kTurnClass},
    {0x1680022, 0x1680022, h::player_turnabout_handler, 0x0800, kNone},
    {0x1680023, 0x1680026, h::player_climb_onto_handler, 0x0400, kNone},
    {0x1680027, 0x1680029, 0, 0, kNone},
    {0x168002A, 0x168002A, h::player_drop_land_handler, 0x0200, kNone},
    {0x168002B, 0x168002B, h::player_slide_handler, 0x0100, kNone},
    {0x168002C, 0x168002D, 0, 0, kNone},
    {0x168002E, 0x168002E, h::player_slide_handler, 0x0100, kNone},
    {0x168002F, 0x1680030, 0, 0, kNone},
    {0x1680031, 0x1680031, h::player_climb_onto_handler, 0x2500, kNone},
    {0x1680032, 0x1680033, h::player_crawl_handler, 0x0200, kTurnClass},
    {0x1680034, 0x168004B, 0, 0, kNone},
    {0x168004C, 0x168004E, h::player_jump_handler, 0x0200, kNone},
    {0x168004F, 0x1680050, h::player_fall_handler, 0x0200, kPad},
    {0x1680051, 0x1680053, h::player_drop_land_handler, 0x0200, kNone},
    {0x1680054, 0x1680058, 0, 0, kNone},
    {0x1900017, 0x1900017, 0, 0, kNone},
    {0x1900018, 0x1900018, h::player_pose_sequence_handler, 0, kNone},
    {0x1900019, 0x1900019, 0, 0, kNone},
    {0x1900073, 0x1900073, 0, 0, kNone},
    {0x1900074, 0x1900075, h::player_pose_sequence_handler, 0, kNone},
    {0x1900076, 0x1900076, 0, 0, kNone},
    {0x3480010, 0x3480010, h::player_pose_sequence_handler, 0, kNone},
    {0x3480011, 0x3480011, 0, 0, kNone},
    {0x1680001, 0x1680001, 0, 0, kNone},
    {0x0000000, 0x0000000, 0, 0, kNone},
    {0x1680059, 0x1680059, 0, 0, kNone},
    {0x348000F, 0x348000F, 0, 0, kNone},
};

TEST_F(PlayerDispatch, EveryAnimationIdReachesItsHandlerWithItsBitsAndFifthArgument) {
    for (const Row& r : kRows) {
        for (uint32_t id = r.first; id <= r.last; ++id) {
            SCOPED_TRACE(::testing::Message() << std::hex << id);
            set_anim(id);
            set_flags(0);
            set_pad(0, 0);
            for (auto& [hv, f] : handlers) f->does(nullptr);
            uint16_t at_call = 0;
            const uint32_t expected = r.handler != 0 ? r.handler : h::player_stand_handler;
            handlers[expected]->does([this, &at_call](uint8_t*, vuderu_context*) { at_call = flags(); });
            const size_t before = handlers[expected]->count(), all = handler_calls();
            frame();
            ASSERT_EQ(handler_calls() - all, 1u) << "one handler a frame";
            ASSERT_EQ(handlers[expected]->count() - before, 1u);
            const auto& call = handlers[expected]->calls().back();
            EXPECT_EQ(call.a[0], kPlayer);
            EXPECT_EQ(call.a[1], kPartTable);
            EXPECT_EQ(call.a[2], kHeader);
            if (r.handler == 0) {
                EXPECT_EQ(flags(), fp::ps::kAtRest) << "at rest on the ground";
                continue;
            }
            EXPECT_EQ(at_call, r.bits);
            if (r.fifth == Fifth::kPad) {
                EXPECT_EQ(call.stack[0], kPad);
            }
            if (r.fifth == kTurnClass) {
                EXPECT_EQ(call.stack[0], 0u) << "the stick at rest";
            }
        }
    }
}

// Rule T1 (0x1680007): class 1 when the stick points 0xC00..0x13FF from the heading.
TEST_F(PlayerDispatch, TheHaltsTurnClassIsOneOnlyForAStickPointingBackwards) {
    set_anim(0x1680007);
    const std::pair<uint32_t, uint32_t> cases[] = {{0xBFF, 0}, {0xC00, 1}, {0x1000, 1}, {0x13FF, 1}, {0x1400, 0}, {0, 0}};
    for (const auto& [d, cls] : cases) {
        place_player(0.0f, 0.0f, 0.0f, 0x0123);
        stick_angle = 0x0123 + d;
        set_flags(0);
        set_pad(0, 40);
        frame();
        EXPECT_EQ(fifth(h::player_halt_handler), cls) << std::hex << d;
        EXPECT_EQ(heading(), 0x0123) << "the heading is put back";
    }
    // A stick within the rest bound: no class.
    stick_angle = 0x0123 + 0x1000;
    set_pad(0, 20);
    frame();
    EXPECT_EQ(fifth(h::player_halt_handler), 0u);
}

// Rule T2 (hanging): the C-down camera toggle, A (4), then the stick's side.
TEST_F(PlayerDispatch, TheHangingTurnClassTogglesTheCameraTakesAThenTheStickSide) {
    set_anim(0x168000F);
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 3},      {0x3FF, 3},  {0x400, 1},  {0xBFF, 1}, {0xC00, 0},
                                                   {0x13FF, 0}, {0x1400, 2}, {0x1BFF, 2}, {0x1C00, 3}};
    for (const auto& [d, cls] : cases) {
        place_player(0.0f, 0.0f, 0.0f, 0x0200);
        stick_angle = 0x0200 + d;
        set_pad(0, 40);
        frame();
        EXPECT_EQ(fifth(h::player_ledge_hang_handler), cls) << std::hex << d;
        EXPECT_EQ(heading(), 0x0200);
    }
    set_pad(0, 0, 0, fp::pad::kA);
    frame();
    EXPECT_EQ(fifth(h::player_ledge_hang_handler), 4u) << "A with the stick at rest";
    EXPECT_EQ(camera_mode->count(), 0u);
    for (uint8_t mode : {10, 3}) {
        mem().u8(fc::kFieldCameraMode, mode);
        set_pad(0, 0, 0, fp::pad::kCDown);
        frame();
        EXPECT_EQ(camera_mode->calls().back().a[0], mode == 10 ? 9u : 10u);
    }
    set_anim(0x1680012);
    set_pad(0, 0, 0, fp::pad::kCDown);
    const size_t toggles = camera_mode->count();
    frame();
    EXPECT_EQ(camera_mode->count(), toggles) << "only while hanging";
}

// Rule T3 (0x1680015, 0x1680017): the stick angle itself turns the crawl by 1/64.
TEST_F(PlayerDispatch, TheCrawlTurnFollowsTheStickAngleAndAPushingSurfaceTakesTheFrame) {
    struct Case {
        uint32_t v;
        uint16_t heading;
        uint32_t cls;
    };
    // From 0x100: 0x870 * 0.015625 = 33.75 -> 0x121; -(0x1000 - 0xA38) / 64 = -23.125 -> 0xE8;
    // -(0x2000 - 0x178E) / 64 = -33.78 -> 0xDE (truncated toward zero from 222.2); 0x15C6 turns the
    // other way (+23.09 -> 0x117); 0x1FFF gives 255.98 -> 0xFF.
    const Case cases[] = {{0, 0x100, 1},      {0x870, 0x121, 1}, {0x871, 0x100, 0}, {0xA37, 0x100, 0},
                          {0xA38, 0xE8, 2},   {0x15C6, 0x117, 2}, {0x15C7, 0x100, 0}, {0x178D, 0x100, 0},
                          {0x178E, 0xDE, 1},  {0x1FFF, 0xFF, 1}};
    for (uint32_t anim : {0x1680015u, 0x1680017u}) {
        set_anim(anim);
        for (const Case& c : cases) {
            place_player(0.0f, 0.0f, 0.0f, 0x100);
            stick_angle = c.v;
            set_pad(0, 40);
            frame();
            EXPECT_EQ(fifth(h::player_crawl_handler), c.cls) << std::hex << c.v;
            EXPECT_EQ(heading(), c.heading) << std::hex << c.v;
        }
        set_pad(0, 40, 0, fp::pad::kZ);
        frame();
        EXPECT_EQ(fifth(h::player_crawl_handler), 3u) << "Z";
        const size_t calls = handlers[h::player_crawl_handler]->count();
        push_surface->returns({1});
        frame();
        EXPECT_EQ(handlers[h::player_crawl_handler]->count(), calls) << "a pushing surface: no handler";
        push_surface->returns({0});
    }
}

}  // namespace player_dispatch_test
