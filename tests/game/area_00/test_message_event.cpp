// The three-part message event of code file 13 in area 5: after the green gate
// and the turning gate have played to flag 2, the player is stepped in, the
// camera moved, part 2 slid aside, four texts shown back to back while parts 0
// and 1 grow, spin and change colour; flag 3 releases the turning gate and the
// area's light cycles.
#include "game/area_00/message_event.h"
#include "game/core/message_records.h"
#include "tests/game/area_00/area_00_fixture.h"

namespace message_event_test {

using namespace gametest::area_modules;  // NOLINT

class MessageEvent : public GateTest {
protected:
    static constexpr uint32_t kTemplate = 0x80245E40, kSecondTemplate = 0x80245E54;
    static constexpr uint32_t kTexts[4] = {0x802456C0, 0x8024577C, 0x802458E0, 0x80245AD0};
    static constexpr float kX = 672.5f, kCameraX = 668.0f;

    MessageEvent() {
        image_template(kTemplate, 0x4D534745, a0::func_8024160C_1113F7C);
        image_template(kSecondTemplate, 0x4D534746, a0::func_80241A38_11143A8);
        image_f32(0x80249ABC, kX);
        for (uint32_t i = 0; i < 3; ++i) image_f32(0x80249AC0 + 4 * i, 300.0f + 10.0f * static_cast<float>(i));
        image_f32(0x80249ACC, 0.5f);
        image_f32(0x80249AD0, 330.0f);
        image_f32(0x80249AD4, 660.0f);
        image_f32(0x80249AD8, 667.0f);
        image_f32(0x80249ADC, 2.5f);
        image_f32(0x80249AE0, kCameraX);
        image_f32(0x80249AE4, 690.0f);
        image_f32(0x80249AE8, 345.0f);
        image_f64(0x80249AF0, 0.75);
        image_f64(0x80249AF8, 0.0625);
        image_f64(0x80249B00, 0.125);
        image_f64(0x80249B08, 0.75);
        image_f32(0x80249B10, 640.0f);
        image_f32(0x80249B14, 1.5f);
        image_f32(0x80249B18, 2.0f);
        image_f64(0x80249B20, 0.1);
        // Each text a message script of one end op: the message system closes it
        // on its next run.
        for (uint32_t t : kTexts) image_u32(t, 0x0000000F);
    }
    // The field area's floor ends at 100.0 and the event stands at z = 332.0:
    // the player's routines are taken out of the pass so that it stays where
    // the test puts it (standing in for its walk there).
    void hold_player() {
        for (uint32_t slot : {0x18u, 0x1Cu, 0x20u}) mem().u32(player + slot, 0);
    }
    void SetUp() override {
        GateTest::SetUp();
        plant_float_math();
    }
    uint32_t place_event() { return place(kTemplate, 2, 0, 0, 0, 128); }
    float z(uint32_t o, uint32_t i) { return f32(compact(o, i) + 0x0C); }
    uint32_t message() { return mem().u32(game::message::kScript); }
    // Frames until `o` leaves `routine` while a message is shown; the message
    // is closed by the test after `open` frames.
    uint32_t message_frames(uint32_t o, uint32_t routine, uint32_t open) {
        uint32_t n = 0;
        while (state(o) == routine && n < 500) {
            if (n == open) mem().u32(game::message::kScript, 0);
            run(vram::main_frame);
            ++n;
        }
        return n;
    }
};

TEST_F(MessageEvent, PlaysItsTextsBackToBackAfterFlag2ThenSetsFlag3AndCyclesTheLight) {
    requests->answers = {0};
    const uint32_t gate = place_gate(100);
    const uint32_t turn = place_turning_gate();
    const uint32_t ev = place_event();
    run(vram::main_frame);
    ASSERT_EQ(state(ev), a0::func_80241948_11142B8);
    ASSERT_NE(compact(ev, 2), 0u);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t c = compact(ev, i);
        EXPECT_EQ(f32(c + 4), kX);
        EXPECT_EQ(f32(c + 8), 23.0f);
        EXPECT_EQ(f32(c + 0x0C), 340.0f);
        EXPECT_EQ(f32(c + 0x18), 0.5f);
        EXPECT_EQ(f32(c + 0x20), 0.5f);
        EXPECT_EQ(mem().u16(c + 0x10), 0x1000u);
        EXPECT_EQ(mem().u32(c + 0x48) & 0xFFFFFF00u, 0x00FF0000u);
        EXPECT_EQ(mem().u32(part(ev, i) + 0x24), 0x80000600u);
    }
    EXPECT_EQ(mem().u32(compact(ev, 0) + 0x30), 0xC017B7A0u);
    EXPECT_EQ(mem().u32(compact(ev, 1) + 0x30), 0xC017B8A0u);
    EXPECT_EQ(mem().u32(compact(ev, 1) + 0x24) & 0x4100, 0x4100u);
    for (uint32_t i : {0u, 2u})
        EXPECT_EQ(mem().u32(compact(ev, i) + 0x24) & 0x4100, 0x100u) << "part " << i << ": 0x100 only";
    EXPECT_EQ(mem().u8(compact(ev, 1) + 0x4C), 2u);
    EXPECT_EQ(mem().u32(compact(ev, 2) + 0x48), 0x00FF0030u);
    EXPECT_EQ(f32(compact(ev, 2) + 8), 25.0f);
    EXPECT_EQ(z(ev, 2), 330.0f);
    EXPECT_EQ(mem().u32(ev + 0x2C) & 0x20, 0x20u);
    // The gates play to flag 2 with the player walked up to the green gate.
    place_player(3.0f, 0, 4.0f, 0);
    EXPECT_GT(frames_in(ev, a0::func_80241948_11142B8, 900), 400u);
    ASSERT_TRUE(flag(2));
    ASSERT_EQ(state(turn), a0::func_80241264_1113BD4);
    EXPECT_EQ(frames_in(ev, a0::func_80241984_11142F4), 1u);
    EXPECT_EQ(frames_in(ev, a0::func_802419B4_1114324), 11u);
    EXPECT_EQ(mem().u16(am::script::kCode), 4u);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x03480010u);
    EXPECT_EQ(f32(am::script::kBlock + 0x08), 4.0f);
    EXPECT_EQ(frames_in(ev, a0::func_80241AF0_1114460), 21u);
    EXPECT_EQ(mem().u16(am::script::kCode), 2u);
    EXPECT_EQ(mem().u16(am::script::kGo), 1u);
    EXPECT_EQ(f32(am::script::kTargetX), 667.0f);
    EXPECT_EQ(f32(am::script::kTargetZ), 332.0f);
    EXPECT_EQ(mem().u16(am::script::kBlock), 0x1100u);
    EXPECT_EQ(f32(am::script::kBlock + 0x04), 2.5f);
    EXPECT_EQ(f32(am::script::kBlock + 0x08), 1.0f);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x0168003Eu);
    // The camera only while the player is within 10.0 of (668.0, 332.0), the bound included.
    const size_t before = requests->calls.size();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(requests->calls.size(), before);
    requests->answers.assign(requests->calls.size() + 1, 1);  // refused once, then arrived
    requests->answers.push_back(0);
    hold_player();
    place_player(kCameraX + 6.0f, 0, 332.0f + 8.0f, 0);  // 36 + 64: exactly 100
    EXPECT_EQ(frames_in(ev, a0::func_80241B88_11144F8), 2u);
    ASSERT_EQ(requests->calls.size(), before + 2);
    const gametest::CameraRequest& r = requests->calls.back();
    EXPECT_EQ(r.owner, ev);
    EXPECT_EQ(r.kind, 0u);
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.eye[0], 690.0f);
    EXPECT_EQ(r.eye[2], 294.0f);
    EXPECT_EQ(r.look[0], 672.0f);
    EXPECT_EQ(r.look[2], 345.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(mem().u16(compact(ev, 2) + 0x12), 0x1000u);
    // Part 2 slides 19 frames, then sits at 342.0.
    EXPECT_EQ(frames_in(ev, a0::func_80241CC8_1114638), 19u);
    EXPECT_EQ(z(ev, 2), 342.0f);
    // Growth for 64 frames, 254 a frame on the headings; the first text.
    EXPECT_EQ(frames_in(ev, a0::func_80241D7C_11146EC), 64u);
    EXPECT_EQ(f32(ev + 0x90), 4.0f);
    EXPECT_EQ(f32(compact(ev, 0) + 0x1C), 4.0f);
    EXPECT_EQ(mem().u16(compact(ev, 1) + 0x12), static_cast<uint16_t>(64 * 254));
    EXPECT_EQ(message(), kTexts[0]);
    // The colour phase and the player's answer.
    EXPECT_EQ(frames_in(ev, a0::func_80241E64_11147D4), 8u);
    EXPECT_EQ(mem().u16(am::script::kCode), 3u);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x02A80003u);
    EXPECT_EQ(mem().u8(compact(ev, 1) + 0x4D), static_cast<uint8_t>(-72 % 32));
    // Each text follows on the first frame the last one is closed.
    EXPECT_EQ(message_frames(ev, a0::func_80241F18_1114888, 5), 6u);
    EXPECT_EQ(message(), kTexts[1]);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x02A80004u);
    EXPECT_EQ(frames_in(ev, a0::func_80241F88_11148F8), 16u);
    EXPECT_EQ(frames_in(ev, a0::func_80241FEC_111495C), 8u);
    EXPECT_EQ(message_frames(ev, a0::func_80242064_11149D4, 3), 4u);
    EXPECT_EQ(message(), kTexts[2]);
    EXPECT_EQ(frames_in(ev, a0::func_802420C4_1114A34), 16u);
    EXPECT_EQ(mem().u8(compact(ev, 1) + 0x48), static_cast<uint8_t>(16 * 15));
    EXPECT_EQ(frames_in(ev, a0::func_80242164_1114AD4), 16u);
    EXPECT_EQ(message_frames(ev, a0::func_802421DC_1114B4C, 0), 1u);
    EXPECT_EQ(message(), kTexts[3]);
    EXPECT_EQ(frames_in(ev, a0::func_8024224C_1114BBC), 16u);
    EXPECT_EQ(mem().u8(compact(ev, 1) + 0x49), static_cast<uint8_t>(255 - 16 * 14));
    EXPECT_EQ(frames_in(ev, a0::func_802422EC_1114C5C), 32u);
    EXPECT_EQ(message_frames(ev, a0::func_80242364_1114CD4, 2), 3u);
    EXPECT_EQ(message(), 0u);
    // Shrink for 32 frames, part 2 back, the walk away, flag 3.
    EXPECT_EQ(frames_in(ev, a0::func_802423C0_1114D30), 32u);
    EXPECT_EQ(f32(ev + 0x90), 0.0f);
    EXPECT_EQ(f32(compact(ev, 0) + 4), 0.0f);
    EXPECT_FALSE(flag(3));
    EXPECT_EQ(frames_in(ev, a0::func_802424D8_1114E48), 19u);
    EXPECT_TRUE(flag(3));
    EXPECT_EQ(z(ev, 2), 342.0f + 19 * 0.75f + 1000.0f);
    EXPECT_EQ(mem().u16(am::script::kCode), 2u);
    EXPECT_EQ(f32(am::script::kTargetX), 640.0f);
    EXPECT_EQ(f32(am::script::kTargetZ), 312.0f);
    EXPECT_EQ(mem().u16(am::script::kBlock), 0x1102u);
    EXPECT_EQ(mem().u16(am::script::kBlock + 0x0C), 0x1000u);
    EXPECT_EQ(f32(am::script::kBlock + 0x04), 1.5f);
    EXPECT_EQ(f32(am::script::kBlock + 0x08), 2.0f);
    EXPECT_EQ(mem().u32(ev + 0x2C), 0u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u8(part(ev, i) + 0x22), 0u);
    // Flag 3 goes on to the turning gate; the light cycles for good.
    run(vram::main_frame);
    EXPECT_EQ(state(turn), a0::func_802412A8_1113C18);
    EXPECT_EQ(state(ev), a0::func_802425F4_1114F64);
    uint32_t low = 255, high = 0;
    for (int i = 0; i < 200; ++i) {
        run(vram::main_frame);
        low = std::min<uint32_t>(low, mem().u8(0x801BCB10));
        high = std::max<uint32_t>(high, mem().u8(0x801BCB10));
    }
    EXPECT_EQ(low, 149u);
    EXPECT_GE(high, 188u);
    EXPECT_LE(high, 190u);
    EXPECT_EQ(mem().u32(0x801BCB10) & 0xFFFFFF, 0x8080FFu);
    EXPECT_EQ(mem().u16(0x801BCB14), 0u);
    EXPECT_EQ(mem().u8(0x801BCB18), 40u);
    EXPECT_EQ(mem().u8(0x801BCB22), 80u);
    std::vector<uint32_t> ids = sound_ids();
    for (uint32_t id : {445u, 991u, 446u, 455u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 991u), 3);
    (void)gate;
}

// The second entry steps the player in once within 20.0 of (660.0, 332.0), the
// bound included, and the chain goes on with a countdown of 100.
TEST_F(MessageEvent, TheNearEntryStepsThePlayerInAtTheBoundAndWaits100Frames) {
    for (int i = 0; i < 2; ++i) run(vram::main_frame);  // the player made ready
    hold_player();
    const uint32_t ev = place(kSecondTemplate, 3, 0, 0, 0, 128);
    place_player(660.0f + 12.0f, 0, 332.0f + 16.1f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(ev), a0::func_80241A38_11143A8);
    place_player(660.0f + 12.0f, 0, 332.0f + 16.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(ev), a0::func_80241AF0_1114460);
    EXPECT_EQ(mem().u16(am::script::kCode), 4u);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x03480017u);
    EXPECT_EQ(f32(am::script::kBlock + 0x08), 3.0f);
    EXPECT_EQ(frames_in(ev, a0::func_80241AF0_1114460), 101u);
    // It carries no parts: the growth states skip them and report it once.
    mem().u32(ev + 0x1C, a0::func_80241D7C_11146EC).u16(ev + 0x94, 1);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(ev), a0::func_80241E64_11147D4);
}

}  // namespace message_event_test

namespace message_event_test {

// The growth and shrink in double and the colour phase against the MIPS oracle
// (tests/game/oracle/area_message_event_oracle.c).
class MessageEventGolden : public MessageEvent {
protected:
    MessageEventGolden() {
        image_f64(0x80249AF8, 0.1);
        image_f64(0x80249B00, 0.2);
    }
    // Runs `routine` on the event `frames` times, its countdown held above 0.
    void run_state(uint32_t ev, uint32_t routine, int frames) {
        for (int i = 0; i < frames; ++i) {
            mem().u16(ev + 0x94, 100);
            run(vram::object_gather_parts, ev);
            run(routine, ev, am::kGatheredParts);
        }
    }
};

TEST_F(MessageEventGolden, GrowthShrinkAndColourPhaseMatchTheOracleBitForBit) {
    constexpr uint32_t kSizes[] = {0x3FCCCCCFu, 0x404CCCC9u, 0x40999995u, 0x40CCCCC5u,
                                   0x40999995u, 0x404CCCC5u, 0x3FCCCCBAu, 0xB619CCCDu};
    constexpr uint8_t kColour[] = {0xF7, 0xEE, 0xE5, 0xFC, 0xF3, 0xEA, 0xE1, 0xF8};
    const uint32_t ev = place_event();
    run(vram::main_frame);
    ASSERT_NE(compact(ev, 1), 0u);
    for (int i = 0; i < 4; ++i) {
        run_state(ev, a0::func_80241D7C_11146EC, 16);
        EXPECT_EQ(mem().u32(ev + 0x90), kSizes[i]) << i;
        EXPECT_EQ(mem().u32(compact(ev, 1) + 0x18), kSizes[i]) << i;
    }
    for (int i = 4; i < 8; ++i) {
        run_state(ev, a0::func_802423C0_1114D30, 8);
        EXPECT_EQ(mem().u32(ev + 0x90), kSizes[i]) << i;
        EXPECT_EQ(mem().u32(compact(ev, 0) + 0x20), kSizes[i]) << i;
    }
    for (uint8_t want : kColour) {
        run_state(ev, a0::func_80241E64_11147D4, 1);
        EXPECT_EQ(mem().u8(compact(ev, 1) + 0x4D), want);
    }
}

}  // namespace message_event_test
