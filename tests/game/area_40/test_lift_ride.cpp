// The lift ride in area 41: the room object's ride set-up on flag 317 hands over
// to the ride's twelve states, which run one after the other in the frame's
// object pass: the cuts and glides, the climbs against the MIPS oracle
// (area_lift_ride_oracle.c), the panel's fade, part 7's slide, the player's
// six actions, and the change to area 50, after which the code-set loader
// loads code file 18 in the slot.
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/area_50/area_50.h"
#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace lift_ride_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class LiftRide : public Area40Test {
protected:
    static constexpr uint32_t kRoomTpl = 0x80258600, kFile18Mark = 0x80240900;
    struct Action {
        uint32_t code;
        uint16_t h00;
        uint32_t animation;
        float speed;
        uint16_t h0c;
        uint32_t frame;
    };
    LiftRide() {
        image_template(kRoomTpl, 0x4C524F4D, a40::lift_room_setup);
        image_f32(0x8025C6B8, 33.0f);
        image_f32(0x8025C6D4, 44.0f);
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x8025C6BC + 4 * i, 10.0f + static_cast<float>(i));
        image_f32(0x8025C6D8, 7.5f);
        image_f64(0x8025C788, 0.5);  // the glow part's fall
        image_f64(0x8025C790, -1000.0);
        image_f32(0x8025C798, 150.0f);
        // The views' heights: 1000 + their address's low byte.
        for (uint32_t at = 0x8025C6E4; at <= 0x8025C76C; at += 4) image_f32(at, 1000.0f + static_cast<float>(at & 0xFF));
        image_f32(0x8025C6EC, 0.125f);  // V2's eye speed
        image_f64(0x8025C708, 2.53);     // the first rise
        image_f32(0x8025C718, 20.0f);
        image_f32(0x8025C72C, -426.0f);
        image_f64(0x8025C730, 1.0);  // the second rise
        image_f32(0x8025C738, -400.0f);
        image_f32(0x8025C73C, 2.3f);  // the last climb's speed
        image_f32(0x8025C740, 2500.0f);
        image_f64(0x8025C748, 0.13);
        image_f64(0x8025C758, 1.28);  // part 7's slide
        // Code file 18 for area 50, its first word a mark.
        std::vector<uint8_t> file18(0x100, 0);
        file18[0x10] = 0x46, file18[0x11] = 0x31, file18[0x12] = 0x38;
        more_files.resize(7);
        more_files[6] = {file18, 0x200};
    }
    void SetUp() override {
        Area40Test::SetUp();
        fake(vram::kind_entry_pointer).returns({0x80396000});
        fake(vram::kind_entry_address);
        orbits = &fake(fcv::camera_orbit_fov);
        fake(fcv::player_request_action).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t rec = static_cast<uint32_t>(c->r5);
            actions.push_back({static_cast<uint32_t>(c->r4), game::load_u16(r, rec), game::load_u32(r, rec + 4),
                               std::bit_cast<float>(game::load_u32(r, rec + 8)), game::load_u16(r, rec + 0x0C), frame});
            c->r2 = taken;
        });
        run(vram::main_frame);  // the player made
        run(vram::event_flag_set, 317);
        mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
        room = place(kRoomTpl, 9, 0, 0, 0, 0);
        step();
        step();
        ASSERT_EQ(state(room), a40::lift_ride_intro);
        frame = 0;
    }
    // One frame; the frames each state ran recorded.
    void step() {
        const uint32_t s = state(room);
        run(vram::main_frame);
        ++frames[s];
        ++frame;
    }
    // Frames until the state changes; at most `limit`.
    uint32_t run_state(uint32_t limit = 2000) {
        const uint32_t s = state(room);
        uint32_t n = 0;
        while (state(room) == s && n < limit) step(), ++n;
        return n;
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    uint32_t y_bits(uint32_t index) { return mem().u32(compact(room, index) + 8); }
    uint32_t room{}, frame{}, taken = 1;
    std::map<uint32_t, uint32_t> frames;
    std::vector<Action> actions;
    Fake* orbits{};
};

TEST_F(LiftRide, TheTwelveStatesRunInOrderAndTheLastAsksForArea50) {
    // 1: the first request on the fourth frame, the cut on the 151st.
    EXPECT_EQ(run_state(), 151u);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].frame, 3u);
    EXPECT_EQ(actions[0].code, 4u);
    EXPECT_EQ(actions[0].animation, 0x04100043u);
    EXPECT_EQ(actions[0].speed, 5.0f);
    EXPECT_EQ(actions[1].animation, 0x01B80026u);
    EXPECT_EQ(requests->calls.back().eye[1], 1000.0f + 0xE4);
    EXPECT_EQ(requests->calls.back().fov, 55.0f);
    EXPECT_EQ(mem().u8(part(room, 5) + 0x22), 0u);
    EXPECT_EQ(state(room), a40::lift_ride_first_glide);
    // 2: the glide refused, then gliding, then over: V3 and the player moved.
    requests->answers.assign(requests->calls.size(), 0);
    requests->answers.insert(requests->answers.end(), {2, 1, 0});
    EXPECT_EQ(run_state(), 3u);
    EXPECT_EQ(requests->calls[requests->calls.size() - 2].mode, 2u);
    EXPECT_EQ(requests->calls[requests->calls.size() - 2].look_speed, 4294967296.0f);
    EXPECT_EQ(requests->calls.back().fov, 33.0f);
    EXPECT_EQ(f(kState + 4), 65.0f);
    // 3: 181 frames, part 5 shown on the first; then the platform and player at -450.
    EXPECT_EQ(run_state(), 181u);
    EXPECT_EQ(mem().u8(part(room, 5) + 0x22), 1u);
    EXPECT_EQ(f(compact(room, 0) + 8), -450.0f);
    EXPECT_EQ(f(kState + 8), -450.0f);
    EXPECT_EQ(requests->calls.back().eye[2], 1000.0f + 0x00);
    // 4: the first rise in double, the camera turning 11 units a frame.
    const size_t orbited = orbits->count();
    for (int i = 0; i < 176; ++i) step();
    EXPECT_EQ(y_bits(0), 0xC0970BDCu) << "the oracle's 176th frame";
    EXPECT_EQ(y_bits(1), 0xC0970BDCu) << "the parts kept together";
    EXPECT_EQ(orbits->count(), orbited + 176);
    EXPECT_EQ(orbits->calls().back().a[3], 11u);
    EXPECT_EQ(orbits->calls().back().stack[0], std::bit_cast<uint32_t>(55.0f));
    EXPECT_EQ(run_state() + 176, 416u) << "the oracle's frame count";
    EXPECT_EQ(orbits->count(), orbited + 415) << "not on the last frame";
    EXPECT_EQ(f(compact(room, 0) + 8), 20.0f);
    EXPECT_EQ(f(kState + 8), 20.0f);
    // 5: V6 glides (over at once here), then V7, part 6 shown, part 5 hidden.
    EXPECT_EQ(run_state(), 1u);
    EXPECT_EQ(mem().u8(part(room, 6) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(room, 5) + 0x22), 0u);
    EXPECT_EQ(f(compact(room, 0) + 8), -426.0f);
    // 6: 26 frames of 1.0 to -400, then the top's light.
    EXPECT_EQ(run_state(), 26u);
    EXPECT_EQ(f(compact(room, 0) + 8), -400.0f);
    EXPECT_EQ(mem().u8(gs::at(0xF23)), 150u);
    EXPECT_EQ(mem().u8(gs::at(0xF2C)), static_cast<uint8_t>(-50));
    EXPECT_EQ(mem().u8(gs::at(0xF35)), 185u);
    {
        // The top's light, +0xF20..+0xF2E then +0xF32..+0xF35.
        const int top[19] = {30, 30, 30, 150, 150, 255, 116, 125, 87, 0, 50, 50, -50, 125, -70, 0, 0, 0, 185};
        for (uint32_t i = 0; i < 19; ++i) {
            const uint32_t at = i < 15 ? 0xF20 + i : 0xF32 + (i - 15);
            EXPECT_EQ(mem().u8(gs::at(at)), static_cast<uint8_t>(top[i])) << std::hex << "+0x" << at;
        }
    }
    EXPECT_EQ(f(gs::at(gs::far_clip)), 2500.0f);
    EXPECT_EQ(f(room + 0x94), 2.3f);
    // 7: the oracle's climb, the speed floored once at or below 0.5, snapped to -360.
    const uint32_t ys[3] = {0xC3C6D99Au, 0xC3C5C3D7u, 0xC3C4BEB8u}, ss[3] = {0x400AE147u, 0x40028F5Bu, 0x3FF47ADFu};
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(y_bits(0), ys[i]) << i;
        EXPECT_EQ(mem().u32(room + 0x94), ss[i]) << i;
        EXPECT_EQ(requests->calls.back().look[1], std::bit_cast<float>(ys[i])) << "V8 looks at the platform";
    }
    EXPECT_EQ(run_state() + 3, 55u);
    EXPECT_EQ(mem().u32(room + 0x94), 0x3EF5C288u) << "no more decrease below 0.5";
    EXPECT_EQ(f(compact(room, 0) + 8), -360.0f);
    EXPECT_EQ(f(kState + 8), -360.0f);
    // 8: 31 frames, sound 407.
    EXPECT_EQ(run_state(), 31u);
    EXPECT_EQ(sounds->calls().back().a[0], 407u);
    // 9: the panel fades in 77 frames, part 7 shown, +0x2C 2048.
    EXPECT_EQ(run_state(), 77u);
    EXPECT_EQ(mem().u8(part(room, 4) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(room, 7) + 0x22), 1u);
    EXPECT_EQ(mem().u32(room + 0x2C), 2048u);
    // 10: the slide from c = 60, snapped to 0.0; P3 at 120; 196 frames.
    for (int i = 0; i < 60 + 121; ++i) step();
    EXPECT_EQ(mem().u32(compact(room, 7) + 4), 0x40E3D7FDu) << "the oracle's 121st slide frame";
    EXPECT_EQ(run_state() + 181, 196u);
    EXPECT_EQ(f(compact(room, 7) + 4), 0.0f);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[2].code, 5u);
    EXPECT_EQ(actions[2].h0c, 10u);
    EXPECT_EQ(requests->calls.back().fov, 20.0f);
    // 11: views at 51, 102, 153; P4, P5, P6; the player's bit 0x40 cleared.
    mem().u32(player + 0x2C, 0xFFu).f32(player + 0x44, 3.0f);
    const uint32_t start = frame;
    EXPECT_EQ(run_state(), 279u);
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[3].frame - start, 180u);
    EXPECT_EQ(actions[4].frame - start, 218u);
    EXPECT_EQ(actions[5].animation, 0x01B8001Bu);
    EXPECT_EQ(mem().u32(player + 0x2C), 0xBFu);
    EXPECT_EQ(f(player + 0x44), 0.0f);
    // 12: the cut at c = 30, the rise from 31, sound 10 at 165, the change at 180.
    const size_t cuts = requests->calls.size(), turns = orbits->count();
    for (int i = 0; i < 31; ++i) step();
    EXPECT_EQ(requests->calls.size(), cuts + 1);
    EXPECT_EQ(requests->calls.back().eye[1], 1000.0f + 0x6C);
    EXPECT_EQ(orbits->count(), turns) << "the cut's frame does not rise";
    for (int i = 0; i < 149; ++i) step();
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 0u) << "not before c = 180";
    step();
    EXPECT_EQ(orbits->count(), turns + 150);
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 16u) << "area change of type 16";
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 1u);
    EXPECT_EQ(orbits->calls().back().a[1], 0x3DF5C28Fu);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 50u);
    EXPECT_EQ(mem().u16(gs::at(gs::entry_number)), 1u);
    EXPECT_EQ(mem().u8(gs::at(0x3A6)), 1u);
    EXPECT_EQ(mem().u8(gs::at(0x3A7)), 1u);
    EXPECT_EQ(state(room), a40::lift_ride_exit) << "stays installed";
    for (uint32_t s : {a40::lift_ride_intro, a40::lift_ride_first_glide, a40::lift_ride_wait_low, a40::lift_ride_first_rise,
                       a40::lift_ride_second_glide, a40::lift_ride_second_rise, a40::lift_ride_final_rise,
                       a40::lift_ride_arrive, a40::lift_ride_fade_panel, a40::lift_ride_slide_in,
                       a40::lift_ride_walk_out})
        EXPECT_GT(frames[s], 0u) << std::hex << s;
    // The change taken: the code-set loader puts code file 18 in the slot.
    mem().u16(0x80175940 + 2 * 50, 4);
    run(vram::func_801251BC_101D98C, mem().u16(gs::at(gs::area_number)));
    EXPECT_EQ(mem().u32(kFile18Mark), 0x46313800u) << "file 18's image in the slot";
}

// Every view of the ride, as it is asked for on the way to area 50: its mode,
// eye speed, look-at speed and field of view by its points (the module's
// heights are 1000 + their address's low byte here; V8 looks at the platform,
// whose height moves).
TEST_F(LiftRide, EveryViewTakesItsModeSpeedsAndFieldOfView) {
    struct View {
        const char* name;
        uint8_t mode;
        float eye_speed;
        std::array<float, 3> eye;
        float look_speed;
        std::array<float, 3> look;  // y NaN: any
        float fov;
    };
    const auto at = [](uint32_t a) { return 1000.0f + static_cast<float>(a & 0xFF); };
    const float k32 = 4294967296.0f, any = std::numeric_limits<float>::quiet_NaN();
    const View views[] = {
        {"V1", 1, 0.0f, {55.0f, at(0x8025C6E4), 84.0f}, 0.0f, {-35.0f, at(0x8025C6E8), -39.0f}, 55.0f},
        {"V2", 2, 0.125f, {55.0f, at(0x8025C6F0), 84.0f}, k32, {-35.0f, at(0x8025C6F4), -39.0f}, 55.0f},
        {"V3", 1, 0.0f, {35.0f, at(0x8025C6F8), 43.0f}, 0.0f, {46.0f, at(0x8025C6FC), 20.0f}, 33.0f},
        {"V4", 1, 0.0f, {235.0f, 250.0f, at(0x8025C700)}, 0.0f, {0.0f, 0.0f, 0.0f}, 55.0f},
        {"V5", 1, 0.0f, {35.0f, at(0x8025C710), 43.0f}, 0.0f, {46.0f, at(0x8025C714), 20.0f}, 55.0f},
        {"V6", 2, 0.25f, {59.0f, at(0x8025C71C), 10.0f}, k32, {69.0f, at(0x8025C720), -10.0f}, 55.0f},
        {"V7", 1, 0.0f, {0.0f, at(0x8025C724), 900.0f}, 0.0f, {-7.0f, at(0x8025C728), -197.0f}, 55.0f},
        {"V8", 1, 0.0f, {-153.0f, at(0x8025C744), -206.0f}, 0.0f, {0.0f, any, 0.0f}, 55.0f},
        {"V9", 1, 0.0f, {36.0f, -310.0f, -115.0f}, 0.0f, {83.0f, at(0x8025C750), -50.0f}, 55.0f},
        {"V10", 1, 0.0f, {160.0f, -316.0f, 0.0f}, 0.0f, {69.0f, -342.0f, -2.0f}, 30.0f},
        {"V11", 1, 0.0f, {80.0f, -340.0f, 0.0f}, 0.0f, {65.0f, at(0x8025C760), 0.0f}, 20.0f},
        {"V12", 1, 0.0f, {66.0f, -340.0f, -15.0f}, 0.0f, {65.0f, at(0x8025C764), 0.0f}, 20.0f},
        {"V13", 1, 0.0f, {66.0f, -340.0f, 15.0f}, 0.0f, {65.0f, at(0x8025C768), 0.0f}, 20.0f},
        {"V14", 1, 0.0f, {85.0f, -346.0f, 4.0f}, 0.0f, {66.0f, -348.0f, -3.0f}, 55.0f},
        {"V15", 1, 0.0f, {32.0f, at(0x8025C76C), 1.0f}, 0.0f, {84.0f, -336.0f, 1.0f}, 55.0f},
    };
    for (uint32_t n = 0; mem().u8(gs::at(gs::change_pending)) == 0 && n < 3000; ++n) step();
    ASSERT_EQ(mem().u8(gs::at(gs::change_pending)), 1u) << "the ride reached the change to area 50";
    for (const View& v : views) {
        size_t seen = 0;
        for (const auto& r : requests->calls) {
            if (r.eye[0] != v.eye[0] || r.eye[1] != v.eye[1] || r.eye[2] != v.eye[2] || r.look[0] != v.look[0] ||
                r.look[2] != v.look[2])
                continue;
            ++seen;
            EXPECT_EQ(r.owner, room) << v.name;
            EXPECT_EQ(r.kind, 0u) << v.name << ": the byte argument";
            EXPECT_EQ(r.mode, v.mode) << v.name;
            EXPECT_EQ(r.eye_speed, v.eye_speed) << v.name;
            EXPECT_EQ(r.look_speed, v.look_speed) << v.name;
            if (!std::isnan(v.look[1])) {
                EXPECT_EQ(r.look[1], v.look[1]) << v.name;
            }
            EXPECT_EQ(r.fov_step, 0.0f) << v.name;
            EXPECT_EQ(r.fov, v.fov) << v.name;
            EXPECT_EQ(r.roll_step, -1) << v.name;
            EXPECT_EQ(r.roll, -1) << v.name;
        }
        EXPECT_GT(seen, 0u) << v.name << " asked for";
    }
}

// Refused action requests are not repeated: the intro still asks twice and
// cuts on its 151st frame.
TEST_F(LiftRide, RefusedActionRequestsAreNotRepeated) {
    taken = 0;
    EXPECT_EQ(run_state(), 151u);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].frame, 3u);
    EXPECT_EQ(actions[1].frame, 150u);
    EXPECT_EQ(state(room), a40::lift_ride_first_glide);
}

// Host safety: the states on an object without parts skip what goes through
// them (reported once each); the climbs then wait, and nothing crashes.
TEST_F(LiftRide, WithoutPartsTheClimbsWaitAndNothingIsWritten) {
    const uint32_t bare = make_room();
    run(vram::object_gather_parts, bare);
    mem().f32(kState + 8, 7.0f);
    for (uint32_t s : {a40::lift_ride_first_rise, a40::lift_ride_second_rise, a40::lift_ride_final_rise}) {
        run(vram::object_set_state, bare, s);
        for (int i = 0; i < 3; ++i) run(s, bare, am::kGatheredParts);
        EXPECT_EQ(state(bare), s) << std::hex << s;
    }
    for (uint32_t s : {a40::lift_ride_intro, a40::lift_ride_first_glide, a40::lift_ride_wait_low,
                       a40::lift_ride_second_glide, a40::lift_ride_arrive, a40::lift_ride_fade_panel,
                       a40::lift_ride_slide_in, a40::lift_ride_walk_out, a40::lift_ride_exit})
        for (int i = 0; i < 3; ++i) run(s, bare, am::kGatheredParts);
    EXPECT_EQ(f(kState + 8), 7.0f) << "the player's height not taken from a missing platform";
}

}  // namespace lift_ride_test
