// The warp device and the hovering object in area 41, through the frame's
// object pass: the device's parts and anchor, its wait for flag 312, the pulse
// until flag 317, the quake, the glow and the change to area 41; the hovering
// object's bobbing and particle, the exchange and the five messages, the
// fade-in, the ring, the flight to the player and the finale that sets 317.
#include <array>
#include <bit>
#include <cmath>

#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace warp_device_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// Shared set-up of the device and hovering object tests: it writes their templates and the floats
// they load, and fakes resources, messages, particles, rumble, player requests and the area
// change. Four answers are read from members at call time, so a test can alter them between
// frames.
class WarpRoom : public Area40Test {
protected:
    static constexpr uint32_t kWarpTpl = 0x80241080, kHoverTpl = 0x802410C0;
    // Given to the child templates below, so children are really created and counted but do
    // nothing when the object pass runs them.
    static constexpr uint32_t kEmpty = 0x802411EC;  // an empty routine of the module
    // A player action request: its code and, when it passes one, its record's fields.
    struct Act {
        uint32_t code;
        // False when the request came with a zero record address; the fields below then stay 0 and
        // say nothing.
        bool record;
        uint16_t h0;
        uint32_t w4;
        float f8;
        uint16_t hc;
    };
    // From now on every player action request is kept in `acts_` and answered 1.
    std::vector<Act>& record_actions() {
        // The code comes in r4 and the record's address in r5. The fields are copied during the
        // call, so later changes to that memory cannot alter what the test compares. The answer 1
        // matches the one given in SetUp.
        fake_at(fcv::player_request_action)->does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t rec = static_cast<uint32_t>(c->r5);
            Act a{static_cast<uint32_t>(c->r4), rec != 0, 0, 0, 0.0f, 0};
            // Without this test a request that passes no record would be read from address 0
            // onwards.
            if (rec != 0)
                a = {a.code, true, game::load_u16(r, rec), game::load_u32(r, rec + 4),
                     std::bit_cast<float>(game::load_u32(r, rec + 8)), game::load_u16(r, rec + 0x0C)};
            acts_.push_back(a);
            c->r2 = 1;
        });
        // Returned by reference, so a test can empty the list between phases and count just what
        // the next phase asks for.
        return acts_;
    }
    std::vector<Act> acts_;
    WarpRoom() {
        image_template(kWarpTpl, 0x57415250, a40::warp_device_init);
        image_template(kHoverTpl, 0x484F5652, a40::hover_object_init);
        // Seven templates for children, each pointing at the empty routine.
        for (uint32_t t : {0x802596E4u, 0x8025970Cu, 0x80259720u, 0x802596F8u, 0x8025975Cu, 0x80259734u, 0x80259748u})
            image_template(t, 0x43484C44, kEmpty);
        image_f64(0x8025DCC0, 0.5);  // the shrink threshold
        image_f64(0x8025DCC8, 0.5);  // and factor
        for (uint32_t s : {0x8025DBF8u, 0x8025DBFCu, 0x8025DC00u}) image_f32(s, 1.5f);
        // This value and the next two, 0.1 and 0.2, match the eye speeds expected of views 1407,
        // 1240 and 1272 in the second-half test.
        image_f32(0x8025DCD0, 0.25f);
        image_f32(0x8025DC1C, 0.1f);
        image_f32(0x8025DC20, 0.2f);
        // The K of the ring's height there: y - 9 + 1.0 gives a lowest particle at y - 8.
        image_f64(0x8025DC28, 1.0);
        // Comes back in each flight spark as a raw argument word, and 0.5 is also the lower bound
        // of the spark's size.
        image_f32(0x8025DC30, 0.5f);
        image_f64(0x8025DC38, 100.0);
        image_f64(0x8025DC40, 0.5);
    }
    void SetUp() override {
        Area40Test::SetUp();
        // Each entry number gets its own address, so the pointer stored by the device reveals
        // which entry it asked for: 0x80390020 means entry 2.
        fake(vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80390000 + 0x10 * c->r5; });
        fake(vram::kind_entry_address);
        // The lambda captures the fixture and reads the member on each call; a fixed answer could
        // not change in the middle of a test.
        fake(vram::request_kind_resources).does([this](uint8_t*, vuderu_context* c) { c->r2 = resident; });
        particles = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        params = &fake(vram::spawn_param_object).returns({1});
        rumbles = &fake(vram::rumble_start).returns({1});
        messages = &fake(vram::message_start);
        fake(vram::message_is_idle).does([this](uint8_t*, vuderu_context* c) { c->r2 = message_idle; });
        grouped = &fake(vram::sound_play_grouped);
        actions = &fake(fcv::player_request_action).returns({1});
        fake(fcv::player_can_take_request).does([this](uint8_t*, vuderu_context* c) { c->r2 = takes; });
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = pending; });
        // Answers 1, so the change counts as accepted. The real routine does not run, and the
        // tests look at the recorded arguments.
        changes = &fake(vram::func_8012FE50_1028620).returns({1});
        run(vram::main_frame);
    }
    // The defaults let all proceed: resources present, no message open, the player taking requests
    // and no action pending.
    uint32_t resident = 1, message_idle = 1, takes = 1, pending = 0;
    Fake *particles{}, *params{}, *rumbles{}, *messages{}, *grouped{}, *actions{}, *changes{};
};

// While its resources are missing the device must stay in its init state with nothing built,
// because init runs again on the next frame and would otherwise build twice.
TEST_F(WarpRoom, TheDeviceWaitsForItsResourcesThenBuildsTenPartsAndItsAnchor) {
    resident = 0;
    const uint32_t w = place(kWarpTpl, 5, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(w), a40::warp_device_init) << "tried again next frame";
    EXPECT_EQ(mem().u32(w + 0x24), 0u) << "nothing made yet";
    resident = 1;
    // The retry needs no outside help: the same object, still in init, completes its set-up in
    // this one frame.
    run(vram::main_frame);
    EXPECT_EQ(state(w), a40::warp_device_wait_flag);
    const uint32_t priorities[10] = {0x80000900, 0x80000900, 0x80000900, 0x80000900, 0x80000900,
                                     0x80000600, 0x80000600, 0x80000600, 0x80000900, 0x80000300};
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(mem().u32(part(w, i) + 0x24), priorities[i]) << i;
    EXPECT_EQ(f32(compact(w, 4) + 8), 38.0f);
    EXPECT_EQ(mem().u8(compact(w, 6) + 0x4B), 8u);
    EXPECT_EQ(mem().u8(part(w, 9) + 0x22), 0u);
    // Entry 2 under the fake's rule, 0x80390000 + 0x10 x 2, and the halfword at 0x94 holds the
    // same 2.
    EXPECT_EQ(mem().u32(w + 0x74), 0x80390020u);
    EXPECT_EQ(mem().u16(w + 0x94), 2u);
    EXPECT_EQ(mem().u32(w + 0x2C), 0x800u);
    // The anchor's address is kept in a fixed word of the module, not in the device, so the test
    // reads it there and then checks that it belongs to the device.
    const uint32_t anchor = mem().u32(0x8025DE20);
    EXPECT_NE(anchor, 0u);
    EXPECT_TRUE(under(w, anchor));
    EXPECT_EQ(children(w).size(), 2u);
}

// Follows the device through wait, pulse, quake, glow and depart. Flags 312 and 317 release the
// first two states; the later ones end by their own frame counters.
TEST_F(WarpRoom, TheDevicePulsesUntil317QuakesGlowsAndAsksForArea41Once) {
    const uint32_t w = place(kWarpTpl, 5, 0, 0, 0, 0);
    run(vram::main_frame);
    // Five frames without flag 312 show that the wait has no time limit.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(w), a40::warp_device_wait_flag);
    run(vram::event_flag_set, 312);
    run(vram::main_frame);
    EXPECT_EQ(state(w), a40::warp_device_pulse);
    EXPECT_EQ(mem().u8(part(w, 5) + 0x22), 0u);
    EXPECT_EQ(sounds->calls().back().a[0], 8u);
    run(vram::main_frame);  // c = 0: part 6 from 8 to 4
    EXPECT_EQ(mem().u8(part(w, 6) + 0x22), 1u);
    EXPECT_EQ(mem().u8(gs::at(gs::colour_source_b)), 128u);
    EXPECT_EQ(mem().u8(gs::at(gs::colour_source_a)), 255u);
    run(vram::main_frame);  // c = 1: 0, hidden
    EXPECT_EQ(mem().u8(part(w, 6) + 0x22), 0u);
    // Part 1 is lit for a single frame: shown at c = 1 and hidden again at c = 2.
    EXPECT_EQ(mem().u8(part(w, 1) + 0x22), 1u);
    run(vram::main_frame);  // c = 2
    EXPECT_EQ(mem().u8(part(w, 1) + 0x22), 0u);
    run(vram::event_flag_set, 317);
    run(vram::main_frame);
    EXPECT_EQ(state(w), a40::warp_device_quake);
    // The value was 0x800 after set-up, so bit 0x400 has been added.
    EXPECT_EQ(mem().u32(w + 0x2C), 0xC00u);
    const std::size_t before = requests->calls.size();
    // 121 frames are c = 0 to 120 with both ends counted.
    EXPECT_EQ(frames_in(w, a40::warp_device_quake), 121u);
    // c = 60 to 120 is 120 - 60 + 1 = 61 requests, one a frame, and leaving the state adds one
    // more.
    EXPECT_EQ(requests->calls.size() - before, 61u + 1u) << "c = 60..120 and the last view";
    EXPECT_EQ(requests->calls[before].number, 864u) << "c = 60 even";
    // c = 61, an odd frame; the two views alternate.
    EXPECT_EQ(requests->calls[before + 1].number, 869u);
    ASSERT_GE(actions->count(), 2u);
    EXPECT_EQ(actions->calls()[0].a[0], 0u);
    EXPECT_EQ(actions->calls()[1].a[0], 5u);
    EXPECT_EQ(actions->calls()[2].a[0], 4u) << "whenever idle";
    EXPECT_EQ(mem().u8(part(w, 9) + 0x22), 1u);
    EXPECT_EQ(frames_in(w, a40::warp_device_glow), 91u);
    EXPECT_EQ(mem().u8(compact(w, 9) + 0x4B), 76u);
    EXPECT_EQ(f32(gs::at(gs::circle_eye) + 4), 166.0f);
    EXPECT_EQ(state(w), a40::warp_device_depart);
    // Runs well past c = 150, so a change requested again on a later frame would raise the count
    // above 1.
    for (int i = 0; i < 200; ++i) run(vram::main_frame);
    ASSERT_EQ(changes->count(), 1u) << "once, at c = 150";
    EXPECT_EQ(changes->calls()[0].a[0], 9u);
    EXPECT_EQ(changes->calls()[0].a[1], 41u);
    EXPECT_EQ(changes->calls()[0].stack[0], 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 41u);
    // From 166 the eye sinks 23 a frame for 30 frames and 5 a frame for 120, ending at 166 - 690 -
    // 600 = -1124. That is 150 steps, although 200 frames were run.
    EXPECT_EQ(requests->calls.back().eye[1], 166.0f - 23.0f * 30 - 5.0f * 120);
    EXPECT_EQ(state(w), a40::warp_device_depart);
}

// Walks the first half of the sequence by state and message count. Each gate is tried closed
// before it is opened: the player's readiness, then the open message.
TEST_F(WarpRoom, TheHoveringObjectBobsEmitsAndTalksFiveTimes) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_wait_flag);
    EXPECT_EQ(f32(compact(h, 0) + 0x18), 1.5f);
    EXPECT_EQ(mem().u8(compact(h, 0) + 0x4D), 255u);
    const std::size_t before = particles->count();
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(particles->count() - before, 4u) << "a particle every frame";
    // The particle's height is taken from the object's current y, bob included, plus 35.
    EXPECT_EQ(particles->calls().back().f14, f32(h + 0x9C) + 35.0f);
    EXPECT_EQ(f32(compact(h, 1) + 8), f32(h + 0x9C));
    // Flag 312 alone is not enough. It stays set while the player refuses, so the next frame after
    // the refusal ends moves the object on without a new signal.
    takes = 0;
    run(vram::event_flag_set, 312);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_wait_flag) << "not while the player takes no orders";
    takes = 1;
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_wait_player);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_wait_delay);
    // Counted as c = 0 to 120, with the message sent on the last of these frames.
    EXPECT_EQ(frames_in(h, a40::hover_object_wait_delay), 121u) << "the first message on the 121st frame";
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x80259A30u);
    EXPECT_EQ(grouped->calls()[0].a[0], 115u);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::func_802552E4_11636A4);
    // Stands for a message still on screen; the state must neither advance nor send another.
    message_idle = 0;
    run(vram::main_frame);
    EXPECT_EQ(messages->count(), 1u) << "an open message delays the first step";
    message_idle = 1;
    // With messages reported idle at once, these six frames bring the five remaining messages, 1 +
    // 5 = 6 in total, and the move to the fade-in.
    for (int i = 0; i < 6; ++i) run(vram::main_frame);
    EXPECT_EQ(messages->count(), 6u);
    EXPECT_EQ(messages->calls()[5].a[0], 0x80259FF0u);
    EXPECT_TRUE(flag(313));
    EXPECT_EQ(mem().u8(part(h, 2) + 0x22), 1u);
    EXPECT_EQ(state(h), a40::hover_object_fade_in);
}

// The first half as listed: the three parts' colours, sound 397 with the first
// action, the players' action records, the five views with their messages.
TEST_F(WarpRoom, TheFirstHalfsPartsActionsViewsAndMessagesAreTheListedOnes) {
    // Installed before the object is placed, so the list holds the sequence's requests from the
    // first one on.
    std::vector<Act>& acts = record_actions();
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    // Gathers the four colour bytes from 0x48 on, with alpha last, so that one comparison covers a
    // part and a mismatch shows the full colour.
    const auto colour1 = [&](uint32_t i) {
        const uint32_t c = compact(h, i);
        return std::vector<uint32_t>{mem().u8(c + 0x48), mem().u8(c + 0x49), mem().u8(c + 0x4A), mem().u8(c + 0x4B)};
    };
    EXPECT_EQ(colour1(0), (std::vector<uint32_t>{255, 255, 255, 255}));
    EXPECT_EQ(colour1(1), (std::vector<uint32_t>{0, 0, 0, 255}));
    EXPECT_EQ(colour1(2), (std::vector<uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(mem().u8(part(h, 0) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(h, 2) + 0x22), 0u);
    run(vram::event_flag_set, 312);
    run(vram::main_frame);
    EXPECT_EQ(ids(sounds).back(), 397u);
    run(vram::main_frame);
    // Called for its effect alone: it runs frames until the delay state is left. The length is
    // checked in the test before this one.
    frames_in(h, a40::hover_object_wait_delay);
    run(vram::main_frame);
    run(vram::main_frame);
    for (int i = 0; i < 6; ++i) run(vram::main_frame);
    ASSERT_EQ(state(h), a40::hover_object_fade_in);
    EXPECT_EQ(ids(sounds).back(), 398u);
    // (code, record +0x00, +0x04, +0x08, +0x0C) of the five actions.
    const Act want[] = {{3, true, 0x0000, 0x04100026, 3.0f, 15}, {4, true, 0x1100, 0x04100026, 3.0f, 0},
                        {5, true, 0x1000, 0x03480027, 4.0f, 10},  {4, true, 0x1100, 0x03480028, 4.0f, 0},
                        {5, true, 0x1002, 0x03480027, 10.0f, 20}};
    // At least five, since the rows fix the order of the first five and do not limit what may
    // follow. The assertion guards the indexing below.
    ASSERT_GE(acts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(acts[i].code, want[i].code);
        EXPECT_EQ(acts[i].h0, want[i].h0);
        EXPECT_EQ(acts[i].w4, want[i].w4);
        EXPECT_EQ(acts[i].f8, want[i].f8);
        // For code 4 the halfword at 0x0C is not compared; the 0 in those rows is a filler and not
        // an expected value.
        if (want[i].code != 4) {
            EXPECT_EQ(acts[i].hc, want[i].hc);
        }
    }
    struct View {
        // The address under which the fixture files the camera request, so each view is found by
        // the place that asked for it and not by its position in the list.
        uint32_t text, number;
        float eye[3], look[3];
        uint32_t message;
    };
    const View views[5] = {
        {0x8025D950, 1161, {-44.0f, 41.0f, 0.0f}, {3.0f, 28.0f, -1.0f}, 0x80259AAC},
        {0x8025D98C, 1171, {-7.0f, 53.0f, 6.0f}, {2.0f, 37.0f, -3.0f}, 0x80259BE4},
        {0x8025D9C8, 1181, {29.0f, 73.0f, 28.0f}, {1.0f, 36.0f, 11.0f}, 0x80259D38},
        {0x8025DA04, 1191, {-100.0f, 6.0f, 10.0f}, {3.0f, 22.0f, 10.0f}, 0x80259EA4},
        {0x8025DA40, 1201, {-15.0f, 44.0f, 0.0f}, {2.0f, 42.0f, 0.0f}, 0x80259FF0},
    };
    ASSERT_EQ(messages->count(), 6u);
    for (uint32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const View& v = views[i];
        // Exactly one request from each place: a view is set once, not repeated on each frame.
        // This also makes last() unambiguous.
        ASSERT_EQ(count(v.text), 1u);
        const gametest::CameraRequest& r = last(v.text);
        EXPECT_EQ(r.number, v.number);
        EXPECT_EQ(r.owner, h);
        EXPECT_EQ(r.mode, 1u);
        EXPECT_EQ(r.eye_speed, 0.0f);
        EXPECT_EQ(r.look_speed, 0.0f);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.eye[k], v.eye[k]) << "eye " << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.look[k], v.look[k]) << "look-at " << k;
        EXPECT_EQ(r.fov, 55.0f);
        // Shifted by one because message 0 is the opening one, sent by the delay state before the
        // first view.
        EXPECT_EQ(messages->calls()[i + 1].a[0], v.message);
    }
}

// Writes the counter directly instead of running hundreds of frames, and compares bits, so that a
// different rounding in the conversion from double to float is caught.
TEST_F(WarpRoom, TheBobFollowsTheSineOfItsFrameCounter) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    // area_creature_event_oracle.c: (float)(sin(30 c) x 2.5 - 2.5) in double.
    struct Golden {
        uint16_t c;
        uint32_t bits;
    };
    // The angle has 8192 units to a turn. c = 1 gives 30 units, a sine of about 0.0230 and a
    // height of about -2.4425. c = 273 gives 8190, two units short of a turn, so the height falls
    // just below -2.5, to about -2.5038. The range is -5 to 0.
    for (const Golden g : {Golden{1, 0xC01C519Bu}, Golden{2, 0xC018A3B6u}, Golden{100, 0xBF2329BCu}, Golden{273, 0xC0203ED5u}}) {
        mem().u16(h + 0x90, g.c);
        run(vram::main_frame);
        EXPECT_EQ(mem().u32(h + 0x9C), g.bits) << g.c;
    }
    run(vram::event_flag_set, 314);
    // The counter goes back to 1, which would give -2.4425; the height of the last row must remain
    // instead.
    mem().u16(h + 0x90, 1);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(h + 0x9C), 0xC0203ED5u) << "held with flag 314";
}

// Checks the length of each state in the second half and the flag it leaves behind, from the
// fade-in to the finale.
TEST_F(WarpRoom, TheHoveringObjectFadesInFliesToThePlayerAndSets317) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    // Jumps straight to the fade-in, so neither the talk nor flag 312 is needed.
    run(vram::object_set_state, h, a40::hover_object_fade_in);
    EXPECT_EQ(frames_in(h, a40::hover_object_fade_in), 127u);
    EXPECT_TRUE(flag(314));
    // Flag 314 is set by now, so this height must survive the whole sparkle state unchanged.
    const float bob = f32(h + 0x9C);
    const std::size_t before = particles->count();
    EXPECT_EQ(frames_in(h, a40::hover_object_sparkle), 91u);
    EXPECT_EQ(f32(h + 0x9C), bob) << "no bobbing with flag 314";
    uint32_t rings = 0;
    // The third stack word is the particle's type. Type 6 alone is counted, as the object may emit
    // other types in the same frames.
    for (std::size_t i = before; i < particles->count(); ++i) rings += particles->calls()[i].stack[2] == 6 ? 1 : 0;
    EXPECT_EQ(rings, 10u) << "c = 0, 6, .. 54";
    EXPECT_TRUE(flag(315));
    place_player(40.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(frames_in(h, a40::hover_object_fade_out), 121u);
    EXPECT_EQ(mem().u8(compact(h, 1) + 0x4B), 3u);
    const float vx = f32(h + 0x40);
    // A twentieth of the distance left, divided in double and then narrowed; the same order is
    // needed here for an exact match.
    EXPECT_EQ(vx, static_cast<float>((40.0f - f32(h + 0x98)) / 20.0));
    place_player(90.0f, 0.0f, 0.0f, 0);  // moved away: the course stays
    // The course was set for 20 frames to x = 40, so after 30 the object has passed the old
    // target. It flies on, because arrival is judged by where the player is now.
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_fly_to_player);
    EXPECT_EQ(f32(h + 0x40), vx);
    // One unit beyond the point the next step reaches: arrival must accept a near miss, since the
    // course is never corrected.
    place_player(f32(h + 0x98) + vx + 1.0f, 0.0f, f32(h + 0xA0), 0);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_finale);
    // The 30 frames above and the arrival frame make 31.
    EXPECT_GE(params->count(), 31u) << "a spark every flight frame";
    EXPECT_EQ(rumbles->calls().back().a[1], 5u);
    const std::size_t burst = particles->count();
    EXPECT_EQ(frames_in(h, a40::hover_object_finale), 181u);
    uint32_t eights = 0;
    for (std::size_t i = burst; i < particles->count(); ++i) eights += particles->calls()[i].stack[2] == 8 ? 1 : 0;
    EXPECT_EQ(eights, 32u);
    EXPECT_TRUE(flag(316));
    EXPECT_TRUE(flag(317));
    EXPECT_EQ(state(h), a40::hover_object_done);
}


// The second half's camera views, player actions and particles as listed:
// each state's view row, the actions' records, the ring five units around the
// object, the jump's particle, the sparks' arguments, the landing particle at
// the player and the burst of 32 around the player.
TEST_F(WarpRoom, TheSecondHalfsViewsActionsAndParticlesAreTheListedOnes) {
    // The recorder must be in place before the states run; the list is emptied before each phase
    // whose requests are counted.
    std::vector<Act>& acts = record_actions();
    std::vector<std::vector<uint32_t>> sparks;  // a2, a3, then the fourteen stack words; f12, f14 last
    // Keeps the raw argument words of each spark: index 0 and 1 are a2 and a3, 2 to 15 the stack
    // words, 16 and 17 the floats f12 and f14. The checks in the flight loop rely on these
    // positions.
    params->does([&sparks](uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> w{static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        // In the MIPS o32 convention the first 16 bytes at the stack pointer are reserved for the
        // four register arguments, so the fifth argument starts at r29 + 0x10.
        for (uint32_t k = 0; k < 14; ++k) w.push_back(game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
        w.push_back(c->f12.u32l);
        w.push_back(c->f14.u32l);
        sparks.push_back(w);
        c->r2 = 1;
    });
    struct Particle {
        float x, y, z, vx, vy, vz;
        uint32_t type;
    };
    // Rebuilds a particle from its call. The first two floats travel in f12 and f14; the later
    // ones pass through integer registers and the stack as bit patterns, so they are cast back
    // without conversion.
    const auto particle = [this](std::size_t i) {
        const auto& c = particles->calls()[i];
        return Particle{c.f12, c.f14, std::bit_cast<float>(c.a[2]), std::bit_cast<float>(c.a[3]),
                        std::bit_cast<float>(c.stack[0]), std::bit_cast<float>(c.stack[1]), c.stack[2]};
    };
    // Finds the latest request made from the given address and checks the listed view together
    // with the values the views share: kind 0, field of view 55 and -1 for both roll fields.
    const auto expect_view = [this](uint32_t site, uint32_t h, uint32_t number, uint8_t mode, float eye_speed,
                                    std::array<float, 3> eye, float look_speed, std::array<float, 3> look) {
        const gametest::CameraRequest& r = last(site);
        SCOPED_TRACE(number);
        EXPECT_EQ(r.number, number);
        EXPECT_EQ(r.owner, h);
        EXPECT_EQ(r.kind, 0u);
        EXPECT_EQ(r.mode, mode);
        EXPECT_EQ(r.eye_speed, eye_speed);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.eye[k], eye[k]) << "eye " << k;
        EXPECT_EQ(r.look_speed, look_speed);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.look[k], look[k]) << "look-at " << k;
        EXPECT_EQ(r.fov_step, 0.0f);
        EXPECT_EQ(r.fov, 55.0f);
        EXPECT_EQ(r.roll_step, -1);
        EXPECT_EQ(r.roll, -1);
    };
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    place_player(40.0f, 0.0f, -6.0f, 0);
    run(vram::object_set_state, h, a40::hover_object_fade_in);
    // Drops what was requested before the state change, so the count of one below belongs to the
    // fade-in's first frame.
    acts.clear();
    run(vram::main_frame);
    expect_view(0x8025DA7C, h, 1240, 2, 0.1f, {-91.0f, 21.0f, -8.0f}, 4294967296.0f, {1.0f, 11.0f, 4.0f});
    ASSERT_EQ(acts.size(), 1u) << "the player idle: the standing action";
    EXPECT_EQ(acts[0].code, 4u);
    EXPECT_EQ(acts[0].h0, 0x1100u);
    EXPECT_EQ(acts[0].w4, 0x04100026u);
    EXPECT_EQ(acts[0].f8, 3.0f);
    // The standing action is asked for when the player is idle; a pending action must keep it from
    // being requested again.
    pending = 1;
    run(vram::main_frame);
    EXPECT_EQ(acts.size(), 1u) << "none while an action is pending";
    // Reset, or the later phases would see a busy player and the requests checked at the end could
    // be held back.
    pending = 0;
    frames_in(h, a40::hover_object_fade_in);
    const float py = f32(player_state() + 8);  // where the fixture's ground holds the player
    // The ring: ten particles of type 6 five units from the object in x-z,
    // at y - 9 + K + h / 10 (K = 1.0, h below 180), standing still.
    const float x = f32(h + 0x98), y = f32(h + 0x9C), z = f32(h + 0xA0);
    std::size_t from = particles->count();
    // Sixty frames cover c = 0 to 59; the ring's ten particles fall at 0, 6 and so on up to 54, so
    // all are in by then.
    for (int i = 0; i < 60; ++i) run(vram::main_frame);
    expect_view(0x8025DAB8, h, 1272, 2, 0.2f, {-91.0f, 21.0f, -8.0f}, 4294967296.0f, {1.0f, 11.0f, 4.0f});
    uint32_t rings = 0;
    for (std::size_t i = from; i < particles->count(); ++i) {
        const Particle q = particle(i);
        if (q.type != 6) continue;
        ++rings;
        // The tolerance absorbs the float rounding of the two coordinates; the angle around the
        // object is left open.
        EXPECT_NEAR(std::hypot(q.x - x, q.z - z), 5.0, 1e-3) << i;
        EXPECT_GE(q.y, y - 8.0f - 1e-4f);
        // The random part is below 180 and is divided by 10, so it adds at most 179 / 10 = 17.9 to
        // the lowest height y - 8.
        EXPECT_LE(q.y, y - 8.0f + 17.9f + 1e-4f);
        EXPECT_EQ(q.vx, 0.0f);
        EXPECT_EQ(q.vy, 0.0f);
        EXPECT_EQ(q.vz, 0.0f);
    }
    EXPECT_EQ(rings, 10u);
    // Finishes the sparkle state; its closing view is the one checked next.
    frames_in(h, a40::hover_object_sparkle);
    expect_view(0x8025DAF4, h, 1289, 1, 0.0f, {-90.0f, 12.0f, -30.0f}, 0.0f, {-43.0f, 15.0f, 15.0f});
    // The jump: a type-7 particle 45 above, then the object itself 45 higher.
    from = particles->count();
    frames_in(h, a40::hover_object_fade_out);
    bool jump = false;
    for (std::size_t i = from; i < particles->count(); ++i) {
        const Particle q = particle(i);
        if (q.type != 7) continue;
        jump = true;
        EXPECT_EQ(q.x, x);
        EXPECT_EQ(q.y, y + 45.0f);
        EXPECT_EQ(q.z, z);
    }
    EXPECT_TRUE(jump);
    EXPECT_EQ(f32(h + 0x9C), y + 45.0f);
    // The start height already includes the 45 of the jump, and the 10.0 makes the sum a double
    // before it is narrowed.
    EXPECT_EQ(f32(h + 0x44), static_cast<float>(((py + 10.0) - (y + 45.0f)) / 20.0)) << "aimed 10 above the player";
    // The flight: a spark every frame; frame 14 clears the player's action,
    // frame 15 the lean.
    acts.clear();
    sparks.clear();
    // Sixteen frames, c = 0 to 15, reach just past the two player actions and no further, so the
    // list must end with exactly those two.
    for (uint32_t c = 0; c < 16; ++c) {
        // Taken before the frame runs, because the frame also moves the object and the spark's
        // bounds are measured from where it stood before.
        const float fx = f32(h + 0x98), fy = f32(h + 0x9C), fz = f32(h + 0xA0);
        run(vram::main_frame);
        ASSERT_EQ(state(h), a40::hover_object_fly_to_player) << c;
        // Exactly one spark a frame; the assertion also protects back() on the next line.
        ASSERT_EQ(sparks.size(), c + 1);
        const auto& w = sparks.back();
        const float sx = std::bit_cast<float>(w[16]), sy = std::bit_cast<float>(w[17]), sz = std::bit_cast<float>(w[0]);
        EXPECT_LE(std::fabs(sx - fx), 1.0f + 1e-4f) << c;
        EXPECT_GE(sy, fy + 2.0f - 1e-4f) << c;
        EXPECT_LE(sy, fy + 3.99f + 1e-4f) << c;
        EXPECT_LE(std::fabs(sz - fz), 1.0f + 1e-4f) << c;
        EXPECT_EQ(w[1], std::bit_cast<uint32_t>(0.0f));
        EXPECT_EQ(w[2], std::bit_cast<uint32_t>(0.5f)) << "the float at 0x8025DC30";
        EXPECT_EQ(w[3], std::bit_cast<uint32_t>(0.0f));
        // Nine values are given and nine are compared. The -2 is sent as a full word, so the
        // expected value is 0xFFFFFFFE and not a byte.
        const uint32_t bytes[11] = {0, 255, 255, 255, 128, 128, 128, 160, static_cast<uint32_t>(-2)};
        for (int k = 0; k < 9; ++k) EXPECT_EQ(w[4 + k], bytes[k]) << "word " << k;
        const float size = std::bit_cast<float>(w[13]);
        // The size is 0.5 plus a random part of at most 0.99.
        EXPECT_GE(size, 0.5f);
        EXPECT_LE(size, 0.5f + 0.99f + 1e-6f);
        EXPECT_EQ(w[14], 3u);
        EXPECT_EQ(w[15], 0u);
    }
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].code, 0u);
    // Code 0 is sent without a record, so just the code can be checked; code 5 brings one.
    EXPECT_FALSE(acts[0].record);
    EXPECT_EQ(acts[1].code, 5u);
    EXPECT_EQ(acts[1].h0, 0x1000u);
    EXPECT_EQ(acts[1].w4, 0x04100031u);
    EXPECT_EQ(acts[1].f8, 3.0f);
    EXPECT_EQ(acts[1].hc, 1u);
    // Arrival: the view at the player, a type-7 particle 10 above the player.
    place_player(f32(h + 0x98) + f32(h + 0x40), 0.0f, f32(h + 0xA0) + f32(h + 0x48), 0);
    const float px = f32(h + 0x98) + f32(h + 0x40), pz = f32(h + 0xA0) + f32(h + 0x48);
    from = particles->count();
    run(vram::main_frame);
    ASSERT_EQ(state(h), a40::hover_object_finale);
    expect_view(0x8025DB30, h, 1378, 1, 0.0f, {-55.0f, 20.0f, -8.0f}, 0.0f, {-85.0f, 10.0f, 8.0f});
    // The arrival frame adds a single particle, so the object's other emission has stopped and
    // index `from` is the landing one.
    ASSERT_EQ(particles->count(), from + 1);
    const Particle landing = particle(from);
    EXPECT_EQ(landing.type, 7u);
    EXPECT_EQ(landing.x, px);
    EXPECT_EQ(landing.y, static_cast<float>(py + 10.0));
    EXPECT_EQ(landing.z, pz);
    ASSERT_EQ(rumbles->count(), 1u);
    EXPECT_EQ(rumbles->calls()[0].a[0], 0u);
    EXPECT_EQ(rumbles->calls()[0].a[1], 5u);
    EXPECT_EQ(rumbles->calls()[0].a[2], 9u);
    // The finale's view every frame; the burst of 32 at Py + 12 within 5.0 of
    // the player, rising at r / 10 + 4 (r below 40); the last action.
    from = particles->count();
    acts.clear();
    frames_in(h, a40::hover_object_finale);
    expect_view(0x8025DB6C, h, 1407, 2, 0.25f, {-60.0f, 20.0f, 17.0f}, 4294967296.0f, {-83.0f, 10.0f, -6.0f});
    uint32_t burst = 0;
    for (std::size_t i = from; i < particles->count(); ++i) {
        const Particle q = particle(i);
        if (q.type != 8) continue;
        ++burst;
        EXPECT_EQ(q.y, py + 12.0f);
        // The drawn radius goes up to 4.99, and the small tolerance covers rounding.
        EXPECT_LE(std::hypot(q.x - px, q.z - pz), 4.99 + 1e-3);
        EXPECT_EQ(q.vx, 0.0f);
        EXPECT_EQ(q.vz, 0.0f);
        EXPECT_GE(q.vy, 4.0f);
        // With r at most 39 the rise is at most 39 / 10 + 4 = 7.9, and with r = 0 it is 4.0, the
        // lower bound above.
        EXPECT_LE(q.vy, 7.9f + 1e-5f);
    }
    EXPECT_EQ(burst, 32u);
    // The expected heights use py as read long before; had the player moved vertically, they would
    // have been compared with a stale value.
    EXPECT_EQ(f32(player_state() + 8), py) << "the player stood still throughout";
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.back().code, 5u);
    EXPECT_EQ(acts.back().h0, 0x1100u);
    EXPECT_EQ(acts.back().w4, 0x0348007Au);
    EXPECT_EQ(acts.back().f8, 10.0f);
    EXPECT_EQ(acts.back().hc, 15u);
}

// Covers a zero trail word: at the frame where the trail would be destroyed there must be no
// destroy call, while the rest of that frame's work still happens.
TEST_F(WarpRoom, AnEmptyTrailWordDestroysNothingInTheFlight) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    place_player(500.0f, 0.0f, 0.0f, 0);
    run(vram::object_set_state, h, a40::hover_object_fly_to_player);
    // The state was entered directly, so no velocity was computed. One unit a frame towards a
    // player 500 away cannot arrive within the four frames.
    mem().u32(0x8025DE24, 0).f32(h + 0x40, 1.0f);
    Fake& destroys = fake(vram::object_destroy);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(destroys.count(), 0u);
    EXPECT_EQ(mem().u8(part(h, 0) + 0x22), 1u) << "part 0 shown at c = 2 all the same";
}

// The counterpart with a nonzero word: one destroy call, at c = 2, with that word as its argument.
TEST_F(WarpRoom, ATrailChildIsDestroyedOnTheFlightsThirdFrame) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    place_player(500.0f, 0.0f, 0.0f, 0);
    run(vram::object_set_state, h, a40::hover_object_fly_to_player);
    mem().u32(0x8025DE24, 0x80371E00);
    // Faked because the address in the word is made up by the test; the real routine must not work
    // on it.
    Fake& destroys = fake(vram::object_destroy);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(destroys.count(), 0u);
    run(vram::main_frame);
    ASSERT_EQ(destroys.count(), 1u);
    EXPECT_EQ(destroys.calls()[0].a[0], 0x80371E00u);
}


TEST_F(WarpRoom, TheFlightVelocityAimsTwentyFramesAhead) {
    const uint32_t h = place(kHoverTpl, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    // Keeps the object's height steady, though the checks below concern x and z alone.
    run(vram::event_flag_set, 314);  // no bobbing
    place_player(40.3f, 0.0f, -13.1f, 0);
    run(vram::object_set_state, h, a40::hover_object_fade_out);
    // The halfword at 0x92 is the state's frame counter. At 120 the next frame is the last of the
    // fade-out's 121, the one that computes the velocity.
    mem().u16(h + 0x92, 120).f32(h + 0x98, 1.5f).f32(h + 0xA0, -2.25f);
    run(vram::main_frame);
    EXPECT_EQ(state(h), a40::hover_object_fly_to_player);
    // area_creature_event_oracle.c: (P - position) / 20.0 in double.
    EXPECT_EQ(mem().u32(h + 0x40), 0x3FF851EBu);
    EXPECT_EQ(mem().u32(h + 0x48), 0xBF0AE148u);
}

}  // namespace warp_device_test
