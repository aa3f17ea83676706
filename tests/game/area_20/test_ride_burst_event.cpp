// File 15's ride-and-burst event in area 22: set-up (nothing with flag 112),
// the start on flag 112 with its child, the sixth flag-113 frame, the close
// follow and the rising shot while the test moves the child, the hand-over on
// flag 115 (C6 on the frames reading 5 to 10), the burst's timeline by its
// counter and the pieces' fall against the MIPS oracle
// (tests/game/oracle/area_ride_burst_oracle.c), the camera's return and the
// release with flag 114.
#include "game/vram/field_effects.h"
#include "game/vram/scene_module.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace ride_burst_event_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// Drives the event one main_frame at a time in simulated memory, then checks its state word, its
// raw fields and the calls it made. The constructor plants the templates and numeric constants the
// module reads, SetUp replaces the outside calls with fakes, and the tests play the parts of field
// script and moving child by setting flags and writing positions. The event goes through one state
// after another, so the order of the writes matters: a flag or position given in the wrong state
// changes the frame counts that follow. Expected values come from the planted constants or, as raw
// bits, from the oracle.
class RideBurstEvent : public Area20Test {
protected:
    static constexpr uint32_t kEvent = 0x80258440, kChildTemplate = 0x80253044, kChild = 0x8025A2B0, kWalker = 0x80258418;
    RideBurstEvent() : Area20Test(22) {
        image_template(kEvent, 0x42555253, a20::func_80248340_112E180);
        image_template(kChildTemplate, 0x4348494C, a20::func_80249810_112F650);
        image_template(kWalker, 0x57414C4B, a20::func_8024981C_112F65C);
        // Each word gets its own small number, so a camera row shows which address it was read
        // from: 0x80259100 holds 4.0 and 0x80259110 holds 8.0, which gives C3 its eye of 4, 5, 6.
        for (uint32_t a = 0x80259100; a <= 0x80259110; a += 4) image_f32(a, static_cast<float>((a - 0x802590F0) / 4));
        // The same scheme from another base: 0x80259120 holds 8.0 (the walk's float), 0x80259124
        // holds 9.0 (C5's first eye value) and 0x80259148 holds 18.0 (C6's last look-at value).
        for (uint32_t a = 0x80259120; a <= 0x80259148; a += 4) image_f32(a, static_cast<float>((a - 0x80259100) / 4));
        image_f32(0x80259158, 0.75f);  // piece 1's smoke
        image_f32(0x80259170, 1.25f);  // the burst
        image_f32(0x80259174, 0.2f);   // the return's fraction
        image_f64(0x802590F0, 0.25);   // the look-at follow
        image_f64(0x802590F8, 0.93);   // the offset's decay
        image_f64(0x80259118, 0.5);    // the eye's rise
        image_f64(0x80259150, 0.09);
        image_f64(0x80259160, 0.17);
        image_f64(0x80259168, 0.3);
        image_f64(0x80259178, -300.0);  // the walking actor's walk end
    }
    void SetUp() override {
        Area20Test::SetUp();
        // The two pointers returned here are only markers. The test looks for them again at o +
        // 0x74 and at +0x30 of each piece.
        fake(vram::kind_entry_pointer).returns({0x80370A00});
        fake(vram::part_mode_display_list).returns({0x0B000000});
        rumbles = &fake(vram::rumble_start);
        grouped = &fake(vram::sound_play_grouped);
        footsteps = &fake(game::field_effects::vram::footstep_sound);
        // The replies are used in order: 1 keeps the return going for a frame, 0 ends it, so the
        // release comes on the second call.
        approach = &fake(fcv::camera_approach_step).returns({1, 0});
        // Returns the highest value below the limit, which makes each random figure exact: a limit
        // of 10 gives 9, hence the 0.39 scale of piece 2's smoke.
        fake(vram::random_number).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 - 1; });
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = busy ? 1 : 0; });
        debris = &fake(game::scene_module::vram::spawn_moving_object_class4);
        // The arguments are picked up where the MIPS calling convention leaves them: x and y in
        // f12 and f14, z as raw bits in r6, the rest on the stack from sp + 0x10. The fourth
        // register argument is not recorded.
        fake(vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            Particle p{{c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))}, {}};
            for (uint32_t i = 0; i < 14; ++i) p.w[i] = game::load_u32(r, sp + 0x10 + 4 * i);
            particles.push_back(p);
            c->r2 = 1;
        });
        // Writes the bytes 0x10 to 0x13 in a row, which read back as the big-endian word
        // 0x10111213 in the pieces' colour check.
        for (uint32_t k = 0; k < 4; ++k) mem().u8(0x801BCB22 + k, static_cast<uint8_t>(0x10 + k));
    }
    // Follows the pointers again on each call, so the address is right even if the view part has
    // changed since the last use.
    uint32_t view() { return mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C); }
    float staged(uint32_t i) { return f32(0x801BBDD8 + 4 * i); }
    // One recorded spawn. The words stay raw because integers and floats share the list; w[12] is
    // what separates the burst (3) from the smoke (12).
    struct Particle {
        std::array<float, 3> at;
        std::array<uint32_t, 14> w;
        float scale() const { return std::bit_cast<float>(w[11]); }
    };
    // While true, player_action_get answers 1, which keeps the burst state from ending.
    bool busy = false;
    std::vector<Particle> particles;
    Fake *rumbles{}, *grouped{}, *footsteps{}, *approach{}, *debris{};
};

TEST_F(RideBurstEvent, WithFlag112AlreadySetNothingIsBuiltAndItIdles) {
    run(vram::event_flag_set, 112);
    // One refusal and then success, so the first frame waits and the second makes the decision
    // about flag 112.
    resources->returns({0, 1});
    const uint32_t o = place(kEvent, 5, 0, 0, 0, 650);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80248340_112E180) << "the files awaited";
    run(vram::main_frame);
    // This is the state the full event also ends in, and the same routine the child's template
    // names.
    EXPECT_EQ(state(o), a20::func_80249810_112F650);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no parts";
    EXPECT_EQ(mem().u32(kChild), 0u);
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 0u);
    EXPECT_EQ(animations->count(), 0u);
}

// Plays the whole event as one chain. Each block starts from the state, the counters and the call
// counts the block before it left, so a frame added or removed early on shifts the later
// expectations.
TEST_F(RideBurstEvent, TheChildIsFollowedThePiecesBurstAndThePlayerIsReleasedWithFlag114) {
    hold_player();
    place_player(90.0f, -200.0f, -150.0f, 0);
    const uint32_t o = place(kEvent, 5, 0, 0, 0, 650);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802486B4_112E4F4);
    // The structure: the root and two pieces of kind 650 entry 7.
    ASSERT_NE(compact(o, 2), 0u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(part(o, i) + 0x24), 0x80000C00u) << i;
    EXPECT_EQ(f32(compact(o, 0) + 4), 0.0f);
    // Both pieces share x and y and differ only in z, -230.0 against -290.0. That is how the smoke
    // is later matched to its piece.
    for (uint32_t i = 1; i <= 2; ++i) {
        const uint32_t c = compact(o, i);
        EXPECT_EQ(mem().u32(c + 0x24), 19u | 0x400u) << i;
        EXPECT_EQ(mem().u32(c + 0x30), 0x0B000000u) << i;
        EXPECT_EQ(f32(c + 0x18), 1.0f);
        EXPECT_EQ(f32(c + 0x20), 1.0f);
        EXPECT_EQ(f32(c + 4), 100.0f);
        EXPECT_EQ(f32(c + 8), -202.0f);
        EXPECT_EQ(f32(c + 12), i == 1 ? -230.0f : -290.0f);
        EXPECT_EQ(mem().u32(c + 0x4C), 0x10111213u) << "the area's colour";
    }
    ASSERT_EQ(animations->count(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(animations->calls()[i].a[1], i + 1);
        EXPECT_EQ(animations->calls()[i].a[2], 650u);
        EXPECT_EQ(animations->calls()[i].a[3], 7u);
    }
    EXPECT_EQ(mem().u32(o + 0x74), 0x80370A00u);
    // The byte is 1 while the event runs and must be back at 0 after the release.
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 1u);

    // Flag 112: the child, C1 onto the camera's own eye and look-at.
    const float cam[6] = {1.5f, 2.5f, 40.0f, 10.0f, 0.0f, -60.0f};
    for (uint32_t i = 0; i < 6; ++i) mem().f32(view() + 0x30 + 4 * i, cam[i]);
    // Sets flag 115 too early on purpose. It must not start the event, and the start on flag 112
    // has to clear it; left set, it would let the later hand-over begin counting without the
    // walking actor's cue.
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802486B4_112E4F4);
    run(vram::event_flag_set, 112);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802487F8_112E638);
    const uint32_t child = mem().u32(kChild);
    ASSERT_TRUE(under(o, child));
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x800u, 0x800u);
    ASSERT_EQ(count(0x80258D80), 1u);
    expect_row(last(0x80258D80), CameraRow{0x80258D80, 361, 0, 1, 0.0f, {1.5f, 2.5f, 40.0f}, 0.0f, {10.0f, 0.0f, -60.0f}},
               o, "C1");
    // The child's part (of a kind with a state record), moved here as its own routine would.
    mem().words(0x80371000, {0x434F4D50, 0x100, (1u << 16) | 1u, 0x80370F00});
    run(vram::part_create, child, 0x80371000);
    const uint32_t c = root(child);
    ASSERT_NE(c, 0u);
    // From here the child stands wherever the test writes x, y and z at c + 4, c + 8 and c + 12.
    // Its z alone moves the event on from the close follow and from the rising shot.
    mem().f32(c + 4, 50.0f).f32(c + 8, -190.0f).f32(c + 12, -100.0f);

    // Flag 113: counted only while set, on the sixth frame the player held.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    run(vram::event_flag_set, 113);
    // The three frames before left the counter at 0, so the six are counted from the first frame
    // that sees the flag.
    EXPECT_EQ(frames_in(o, a20::func_802487F8_112E638), 6u);
    ASSERT_EQ(state(o), a20::func_802488BC_112E6FC);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1000u);
    EXPECT_EQ(f32(o + 0x90), 110.0f) << "40.0 - (-100.0 + 30.0)";

    // The close follow: the oracle's decay and eye z from 12.3 at z -101.7.
    mem().f32(o + 0x90, 12.3f).f32(c + 12, -101.7f);
    // The uneven inputs 12.3 and -101.7 make the rounding visible in the last bits, which is why
    // the results below are compared as words.
    run(vram::main_frame);
    ASSERT_EQ(count(0x80258DC0), 1u);
    const auto& c2 = last(0x80258DC0);
    // The eye uses the offset before it decays: -101.7 + 30.0 + 12.3 = -59.4. Only afterwards does
    // the stored offset become 12.3 * 0.93 = 11.439, the word expected at o + 0x90. Decaying first
    // would put the eye near -60.26.
    EXPECT_EQ(std::bit_cast<uint32_t>(c2.eye[2]), 0xC26D9999u);
    EXPECT_EQ(c2.eye[0], 1.5f);
    EXPECT_EQ(c2.eye[1], 2.5f);
    EXPECT_EQ(c2.look[0], 20.0f) << "10 + 0.25 * (50 - 10)";
    // The target is -190.0 + 15.0 = -175.0, and a quarter of the way there from 0.0 is -43.75.
    EXPECT_EQ(c2.look[1], -43.75f) << "15.0 above the child";
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(o + 0x90)), 0x41370625u);
    EXPECT_EQ(staged(2), 40.0f) << "the eye z is not staged";
    mem().f32(c + 12, -250.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802488BC_112E6FC) << "-250.0 is not past";
    mem().f32(c + 12, -250.5f);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80248B7C_112E9BC);
    // One row for the first follow, one at exactly -250.0 and one at -250.5: the frame that leaves
    // the state still sends C2 before C3.
    EXPECT_EQ(count(0x80258DC0), 3u);
    expect_row(last(0x80258E00), CameraRow{0x80258E00, 421, 0, 1, 0.0f, {4.0f, 5.0f, 6.0f}, 0.0f, {7.0f, -187.0f, 8.0f}},
               o, "C3");
    EXPECT_EQ(f32(player_state() + 12), -170.0f);

    // The rising shot: the eye up 0.5 after each C4; the stand-up at 0, the walk at 40.
    EXPECT_EQ(frames_in(o, a20::func_80248B7C_112E9BC, 45), 45u);
    ASSERT_EQ(count(0x80258E40), 45u);
    // The first row has the unraised 5.0, so the 45th has had 44 rises: 5.0 + 22.0 = 27.0.
    EXPECT_EQ(last(0x80258E40).eye[1], 5.0f + 44 * 0.5f);
    ASSERT_EQ(action_log.size(), 2u);
    EXPECT_EQ(action_log[0].code, 5u);
    EXPECT_EQ(action_log[0].u16(0), 0x1000u);
    EXPECT_EQ(action_log[0].u32(4), 0x01B8000Bu);
    EXPECT_EQ(action_log[0].u16(0x0C), 10u);
    const Action& walk = action_log[1];
    EXPECT_EQ(walk.code, 2u);
    EXPECT_EQ(walk.f32(0), 100.0f);
    EXPECT_EQ(walk.f32(4), -160.0f);
    EXPECT_EQ(walk.u16(0x0C), 0x1100u);
    EXPECT_EQ(walk.u32(0x10), 0x01680040u);
    EXPECT_EQ(walk.f32(0x14), 8.0f) << "the module's float";
    EXPECT_EQ(walk.u16(0x1A), 150u);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x800u, 0x800u) << "still riding";
    mem().f32(c + 12, -400.5f);
    const uint32_t others = mem().u32(o + 0x2C) | 0x00500000;  // bits the clear must keep
    mem().u32(o + 0x2C, others);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80248E18_112EC58);
    EXPECT_EQ(count(0x80258E40), 46u) << "C4 on the frame of the switch too";
    expect_row(last(0x80258E80), CameraRow{0x80258E80, 488, 0, 1, 0.0f, {9.0f, 10.0f, 11.0f}, 0.0f, {12.0f, 13.0f, 14.0f}},
               o, "C5");
    EXPECT_EQ(mem().u32(o + 0x2C), others & ~0x800u) << "only the ride bit cleared";

    // The hand-over: flag 115 from the actor, C6 on the frames reading 5..10.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    run(vram::event_flag_set, 115);
    // The counter reads 0 to 10 over these eleven frames, and the readings 5 to 10 give the six C6
    // rows.
    EXPECT_EQ(frames_in(o, a20::func_80248E18_112EC58), 11u);
    ASSERT_EQ(count(0x80258ED0), 6u);
    expect_row(last(0x80258ED0), CameraRow{0x80258ED0, 520, 0, 1, 0.0f, {41.5f, -95.5f, 15.0f}, 0.0f, {16.0f, 17.0f, 18.0f}},
               o, "C6");
    // The walking actor is not present in this test, so its sound 443 is missing here; the two
    // tests below expect 443 before 444.
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{444}));
    ASSERT_EQ(rumbles->count(), 1u);
    EXPECT_EQ(rumbles->calls()[0].a[1], 6u);
    EXPECT_EQ(rumbles->calls()[0].a[2], 15u);

    // The burst, held open by a pending action until n = 115.
    busy = true;
    const uint32_t p1 = compact(o, 1), p2 = compact(o, 2);
    // n follows the state's own counter, since the state was entered at the end of the last frame
    // and has not yet run. Frames 0 to 115 give piece 1 room for its 110 frames of falling.
    for (uint32_t n = 0; n < 116; ++n) {
        // Cleared before the frame runs, so frame 115 is the first that may leave the state.
        if (n == 115) busy = false;
        run(vram::main_frame);
        const std::string at = "n " + std::to_string(n);
        if (n == 0) {
            ASSERT_EQ(particles.size(), 2u) << "piece 1's smoke, then the burst";
            EXPECT_EQ(particles[0].scale(), 0.75f);
            EXPECT_EQ(particles[1].w[12], 3u);
        }
        // The child is gone after this frame, so nothing below reads its position through c again.
        if (n == 8) {
            EXPECT_FALSE(under(o, child)) << "the child destroyed";
            ASSERT_EQ(count(0x80258F10), 1u);
            expect_row(last(0x80258F10),
                       CameraRow{0x80258F10, 642, 0, 1, 0.0f, {90.0f, -185.0f, -50.0f}, 0.0f, {90.0f, -187.0f, -170.0f}}, o,
                       "C7");
            EXPECT_EQ(action_log.back().code, 4u);
            EXPECT_EQ(action_log.back().u32(4), 0x0410002Au);
            EXPECT_EQ(action_log.back().f32(8), 2.0f);
        }
        if (n == 58) {
            EXPECT_EQ(action_log.back().u32(4), 0x01900077u) << at;
        }
        // Without the pending action the state could end here, with piece 1 still falling; holding
        // it open lets both falls finish and be compared.
        if (n == 60) {
            EXPECT_EQ(state(o), a20::func_80248F7C_112EDBC) << "held by the pending action";
        }
        if (n < 115) {
            ASSERT_EQ(state(o), a20::func_80248F7C_112EDBC) << at;
        }
    }
    ASSERT_EQ(state(o), a20::func_8024965C_112F49C);
    // The pieces against the oracle: 110 and 66 frames.
    EXPECT_EQ(mem().u32(p1 + 8), 0xC396C661u);
    // Piece 1's figures fit a start at 4.0 upward that loses 0.09 a frame: 4.0 - 110 * 0.09 =
    // -5.9. The height moves before the speed drops, so it ends at -202.0 + 440.0 - 0.09 * 5995 =
    // -301.55.
    EXPECT_EQ(mem().u32(o + 0x94), 0xC0BCCCCDu) << "single precision gives 0xC0BCCCCE";
    // Piece 2 falls faster, losing 0.17 a frame: 4.0 - 66 * 0.17 = -7.22, and the height ends near
    // -302.65.
    EXPECT_EQ(mem().u32(p2 + 8), 0xC3975334u);
    EXPECT_EQ(mem().u32(o + 0x98), 0xC0E70A43u);
    // The turn is 273 and 45 a frame, and piece 2 turns the other way. The cast wraps its negative
    // sum into 16 bits: -18018 is stored as 47518.
    EXPECT_EQ(mem().u16(p1 + 0x10), static_cast<uint16_t>(110 * 273));
    EXPECT_EQ(mem().u16(p1 + 0x14), static_cast<uint16_t>(110 * 45));
    EXPECT_EQ(mem().u16(p2 + 0x10), static_cast<uint16_t>(-66 * 273));
    EXPECT_EQ(mem().u16(p2 + 0x14), static_cast<uint16_t>(-66 * 45));
    // Smoke: piece 1 on n % 8 == 0 while it falls (14), piece 2 on n % 8 == 4 (8); the burst once.
    ASSERT_EQ(particles.size(), 23u);
    // The total of 23 is 14 + 8 + 1. Piece 1 smokes at n = 0, 8, up to 104, and piece 2 at n = 4,
    // 12, up to 60.
    uint32_t grey1 = 0, grey2 = 0, bursts = 0;
    for (const auto& p : particles) {
        if (p.w[12] == 3) {
            ++bursts;
            // The burst sits halfway between the pieces: -260.0 lies 30.0 from both -230.0 and
            // -290.0.
            EXPECT_EQ(p.at, (std::array<float, 3>{100.0f, -170.0f, -260.0f}));
            EXPECT_EQ(p.scale(), 1.25f);
            EXPECT_EQ(p.w[5], 255u);
            EXPECT_EQ(p.w[7], 212u);
            EXPECT_EQ(p.w[9], 220u);
            EXPECT_EQ(static_cast<int32_t>(p.w[10]), -8);
            continue;
        }
        EXPECT_EQ(p.w[12], 12u);
        EXPECT_EQ(p.w[3], 75u);
        EXPECT_EQ(p.w[9], 80u);
        EXPECT_EQ(static_cast<int32_t>(p.w[10]), -2);
        // Piece 1's scale is the planted 0.75, which a float holds exactly, so plain equality can
        // sort the two kinds of smoke.
        if (p.scale() == 0.75f) {
            ++grey1;
            EXPECT_EQ(p.at[2], -230.0f);
        } else {
            ++grey2;
            EXPECT_EQ(std::bit_cast<uint32_t>(p.scale()), 0x3EC7AE14u) << "random 9: 9 / 100.0 + 0.3";
            EXPECT_EQ(p.at[2], -290.0f);
        }
    }
    EXPECT_EQ(grey1, 14u);
    EXPECT_EQ(grey2, 8u);
    EXPECT_EQ(bursts, 1u);
    // The moving objects: 15 and 11 at the burst, then 12 of debris at (59 + 70, 29 - 200, 59 - 290).
    ASSERT_EQ(debris->count(), 14u);
    EXPECT_EQ(debris->calls()[0].stack[2], 15u);
    EXPECT_EQ(debris->calls()[1].stack[2], 11u);
    for (uint32_t k = 2; k < 14; ++k) {
        EXPECT_EQ(debris->calls()[k].stack[2], 30u);
        EXPECT_EQ(debris->calls()[k].f12, 129.0f);
        EXPECT_EQ(debris->calls()[k].f14, -171.0f);
        EXPECT_EQ(std::bit_cast<float>(debris->calls()[k].a[2]), -231.0f);
    }
    EXPECT_EQ(mem().u8(gs::at(0x207)), 255u);
    ASSERT_EQ(footsteps->count(), 2u) << "n 30 and 40";
    EXPECT_EQ(footsteps->calls()[0].a[0], mem().u32(gs::at(gs::player_object)));
    EXPECT_EQ(footsteps->calls()[1].a[1], 1u);
    // The end: pieces hidden, C8 in mode 2, flag 114, the last pose.
    EXPECT_EQ(mem().u8(part(o, 1) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(o, 2) + 0x22), 0u);
    ASSERT_EQ(count(0x80258F50), 1u);
    EXPECT_EQ(last(0x80258F50).kind, 2u);
    EXPECT_TRUE(flag(114));
    EXPECT_EQ(action_log.back().code, 3u);
    EXPECT_EQ(action_log.back().u32(4), 0x01680041u);
    EXPECT_EQ(action_log.back().u16(0x0C), 15u);

    // The return: 40.0 behind the player, then the release.
    run(vram::main_frame);
    // The first approach call answered 1, so the closing camera row must not have been sent yet.
    EXPECT_EQ(count(0x80258F90), 0u);
    run(vram::main_frame);
    ASSERT_EQ(approach->count(), 2u);
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].a[2]), -180.0f) << "20.0 up";
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].stack[3]), 0.2f);
    ASSERT_EQ(count(0x80258F90), 1u);
    EXPECT_EQ(last(0x80258F90).kind, 2u);
    EXPECT_EQ(last(0x80258F90).number, 701u);
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{38, 50}));
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 0u);
    EXPECT_EQ(state(o), a20::func_80249810_112F650);
    EXPECT_TRUE(alive(o)) << "never destroyed";
}

}  // namespace ride_burst_event_test

namespace ride_burst_event_test {

// The cue in the program: the walking kind-48 actor, made by its creator
// through the field area's actor creation, ends its scene with flag 115 and
// the waiting event starts the burst from it.
TEST_F(RideBurstEvent, TheWalkingActorsLastStateGivesTheEventItsCue) {
    record_creators();
    fake(vram::model_animate).returns({1});
    hold_player();
    const uint32_t o = place(kEvent, 5, 0, 0, 0, 650);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802486B4_112E4F4);
    // Writes the state word directly to skip the ride. Flags 112 and 113 are not needed, and the
    // event only waits for flag 115.
    mem().u32(o + 0x1C, a20::func_80248E18_112EC58);
    const uint32_t a = made_actor(kWalker);
    ASSERT_EQ(state(a), a20::func_8024990C_112F74C);
    // The actor is likewise put straight into its last state with its counter at 10, so a single
    // frame finishes its scene.
    mem().u32(a + 0x1C, a20::func_8024A224_1130064).u16(a + 0x9C, 10);
    run(vram::main_frame);
    EXPECT_EQ(state(a), a20::func_8024A3B4_11301F4) << "the actor's scene over";
    EXPECT_TRUE(flag(115));
    // Had the event seen the flag in the frame that set it, one of the eleven counts would already
    // be used and only ten would remain.
    EXPECT_EQ(frames_in(o, a20::func_80248E18_112EC58), 11u) << "earlier in the pass, it counts from the next frame";
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{443, 444}));
    EXPECT_EQ(state(o), a20::func_80248F7C_112EDBC);
}

// The event end to end in the object pass: flag 112 (the test as a field
// script), the child travelling (moved by the test), flag 113, and the walking
// kind-48 actor, placed once the ride has begun, playing its whole scene to
// flag 115; then the burst, the return and the release with flag 114.
TEST_F(RideBurstEvent, TheEventPlaysEndToEndWithTheWalkingActorsScene) {
    record_creators();
    fake(vram::model_animate).returns({1});
    fake(vram::set_parts_vector);
    fake(game::field_control::vram::object_apply_anim_motion);
    hold_player();
    place_player(90.0f, -200.0f, -150.0f, 0);
    const uint32_t o = place(kEvent, 5, 0, 0, 0, 650);
    run(vram::main_frame);
    run(vram::event_flag_set, 112);
    run(vram::main_frame);
    const uint32_t child = mem().u32(kChild);
    mem().words(0x80371000, {0x434F4D50, 0x100, (1u << 16) | 1u, 0x80370F00});
    run(vram::part_create, child, 0x80371000);
    const uint32_t c = root(child);
    mem().f32(c + 12, -100.0f);
    run(vram::event_flag_set, 113);
    uint32_t a = 0, frames = 0;
    std::vector<uint32_t> seen{state(o)};
    // The cap of 2000 turns a stuck state into a failed assertion instead of an endless loop.
    while (frames < 2000 && state(o) != a20::func_80249810_112F650) {
        // The test for a == 0 makes the actor once only, although this state lasts many frames.
        if (state(o) == a20::func_802488BC_112E6FC && a == 0) {
            a = made_actor(kWalker);
            mem().f32(root(a) + 4, 80.0f);
        }
        // With the motion call faked the actor is not carried forward, so the test puts it at the
        // planted walk end of -300.0.
        if (a != 0 && state(a) == a20::func_802499E8_112F828) mem().f32(root(a) + 12, -300.0f);
        // Moves the child before the frame, so the event reads the new z at once. From -100.0 it
        // reaches -250.0 after 30 steps and is past it on the 31st. The check on the parent stops
        // the writes once the burst has destroyed the child.
        if (under(o, child)) mem().f32(c + 12, f32(c + 12) - 5.0f);
        run(vram::main_frame);
        ++frames;
        // Only changes are kept, so the list gives the order of the states and not their length.
        if (seen.back() != state(o)) seen.push_back(state(o));
    }
    ASSERT_LT(frames, 2000u);
    EXPECT_EQ(seen, (std::vector<uint32_t>{a20::func_802487F8_112E638, a20::func_802488BC_112E6FC,
                                           a20::func_80248B7C_112E9BC, a20::func_80248E18_112EC58,
                                           a20::func_80248F7C_112EDBC, a20::func_8024965C_112F49C,
                                           a20::func_80249810_112F650}));
    EXPECT_EQ(state(a), a20::func_8024A3B4_11301F4) << "the actor's scene over";
    EXPECT_FALSE(under(o, child)) << "destroyed in the burst";
    EXPECT_TRUE(flag(114));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{443, 444}));
    EXPECT_EQ(action_log.back().code, 1u) << "the player released";
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 0u);
}

}  // namespace ride_burst_event_test
