// The driver commands of request ids 1-15 and the pan output they share with the
// sequencer.
#include <string>
#include <vector>

#include "game/sound/sound_requests.h"
#include "tests/game/sound/sound_fixture.h"

namespace {

using namespace game::sound;
using namespace game::sound::requests;
namespace vram = game::vram;

// Plants driver state in emulated memory, runs a command routine and compares the state it leaves
// behind. Fades, the tempo boost and the mono switch are checked through shared variables, while
// pan values are checked through a recording fake of the synthesizer call. Most groups are
// parameter tables, where a value planted beforehand tells a routine that wrote from one that left
// things alone. The last two tests join the pieces: mono and stereo run with the real pan output,
// and a queued request travels through the drain to its command.
class DriverCommands : public gametest::SoundTest {};

// ---- Byte-sized fades A and E and the tempo boost -----------------------------------

struct ByteCase {
    const char* name;
    uint32_t routine;
    uint32_t level_addr;
    // A level of 0 means full: the down commands still start from it and the up commands ignore
    // it. The value at which a down command does nothing more is 127 for fade A and 176 for fade
    // E.
    uint8_t level;
    uint32_t step_addr;
    uint8_t step;  // what the step byte holds afterwards (it starts at 0x33)
};
class ByteCommands : public DriverCommands, public ::testing::WithParamInterface<ByteCase> {};
TEST_P(ByteCommands, SetTheStepOrLeaveIt) {
    const ByteCase& c = GetParam();
    mem().u8(c.level_addr, c.level).u8(c.step_addr, 0x33);
    run(c.routine);
    EXPECT_EQ(mem().u8(c.step_addr), c.step);
    // The command sets just the step; the level must not move until something else applies that
    // step.
    EXPECT_EQ(mem().u8(c.level_addr), c.level);
}
// 0xFC is -4 as a signed byte, the mirror of the up step 4. The two down commands differ midway:
// at level 200 fade A accepts a new step, whereas fade E starts from full and leaves the step at
// 0x33.
INSTANTIATE_TEST_SUITE_P(
    Rows, ByteCommands,
    ::testing::Values(
        ByteCase{"a_down_full", vram::driver_cmd_fade_a_down, fade_a_level, 0, fade_a_step, 0xFC},
        ByteCase{"a_down_midway", vram::driver_cmd_fade_a_down, fade_a_level, 200, fade_a_step, 0xFC},
        ByteCase{"a_down_at_floor", vram::driver_cmd_fade_a_down, fade_a_level, 127, fade_a_step, 0x33},
        ByteCase{"a_up_from_floor", vram::driver_cmd_fade_a_up, fade_a_level, 127, fade_a_step, 4},
        ByteCase{"a_up_at_full", vram::driver_cmd_fade_a_up, fade_a_level, 0, fade_a_step, 0x33},
        ByteCase{"e_down_full", vram::driver_cmd_fade_e_down, fade_e_level, 0, fade_e_step, 0xFC},
        ByteCase{"e_down_midway_ignored", vram::driver_cmd_fade_e_down, fade_e_level, 200, fade_e_step, 0x33},
        ByteCase{"e_down_at_floor", vram::driver_cmd_fade_e_down, fade_e_level, 176, fade_e_step, 0x33},
        ByteCase{"e_up_from_floor", vram::driver_cmd_fade_e_up, fade_e_level, 176, fade_e_step, 4},
        ByteCase{"e_up_at_full", vram::driver_cmd_fade_e_up, fade_e_level, 0, fade_e_step, 0x33}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoostCase {
    uint16_t boost;
    // Steps expected afterwards; 3 is the planted value, so it means the command did nothing.
    uint8_t steps;
};
class TempoBoostOn : public DriverCommands, public ::testing::WithParamInterface<BoostCase> {};
TEST_P(TempoBoostOn, StartsBelow256) {
    mem().u16(tempo_boost, GetParam().boost).u8(tempo_boost_steps, 3);
    run(vram::driver_cmd_tempo_boost_on);
    EXPECT_EQ(mem().u8(tempo_boost_steps), GetParam().steps);
    EXPECT_EQ(mem().u16(tempo_boost), GetParam().boost);
}
// 255 and 256 pin the limit on both sides. 0x8000 shows that the comparison is unsigned: read as
// signed it would be negative, hence below 256, and would start the boost.
INSTANTIATE_TEST_SUITE_P(Boosts, TempoBoostOn,
                         ::testing::Values(BoostCase{0, 16}, BoostCase{255, 16}, BoostCase{256, 3},
                                           BoostCase{0x8000, 3}));

TEST_F(DriverCommands, TempoBoostOffClearsBoth) {
    mem().u16(tempo_boost, 0x123).u8(tempo_boost_steps, 9);
    run(vram::driver_cmd_tempo_boost_off);
    EXPECT_EQ(mem().u16(tempo_boost), 0);
    EXPECT_EQ(mem().u8(tempo_boost_steps), 0);
}

TEST_F(DriverCommands, NopChangesNothing) {
    // The fill value is non-zero, so a stray clear inside this range would show as well as a stray
    // write.
    mem().fill(0x800CBAB0, 0x40, 0x5C);
    run(vram::driver_cmd_nop);
    EXPECT_EQ(mem().bytes(0x800CBAB0, 0x40), std::vector<uint8_t>(0x40, 0x5C));
}

// ---- Fades B and C --------------------------------------------------------------------

struct FadeIdCase {
    const char* name;
    // The whole request word; the id is its low half, so 0x0102000A counts as id 10.
    uint32_t request;
    uint16_t level_before;
    bool fade_b;
    // A level of 0 means the fade is not running and is raised to 0xFFFF; a running one keeps its
    // level, so a repeated request doesn't jump back to full.
    uint16_t level_after;
};
class FadeById : public DriverCommands, public ::testing::WithParamInterface<FadeIdCase> {};
TEST_P(FadeById, PicksFadeBForId10AndFadeCOtherwise) {
    const FadeIdCase& c = GetParam();
    // Every id gets its own step, so the value found later proves which table entry was read: id
    // 10 must give 0x10A.
    for (uint32_t id = 1; id <= 15; ++id) mem().u16(kFadeSteps + 2 * id, static_cast<uint16_t>(0x100 + id));
    const uint32_t step = c.fade_b ? fade_b_step : fade_c_step, level = c.fade_b ? fade_b_level : fade_c_level;
    const uint32_t other_step = c.fade_b ? fade_c_step : fade_b_step;
    const uint32_t other_level = c.fade_b ? fade_c_level : fade_b_level;
    // The other fade is planted with step 0x77 and level 0, so picking the wrong one would change
    // at least one of them.
    mem().u16(level, c.level_before).u16(other_level, 0).u16(other_step, 0x77);
    mem().u32(current_request, c.request);
    run(vram::driver_cmd_fade_by_id);
    EXPECT_EQ(mem().u16(step), 0x100 + (c.request & 0xFFFF));
    EXPECT_EQ(mem().u16(level), c.level_after);
    EXPECT_EQ(mem().u16(other_step), 0x77);
    EXPECT_EQ(mem().u16(other_level), 0);
}
INSTANTIATE_TEST_SUITE_P(Rows, FadeById,
                         ::testing::Values(FadeIdCase{"id_10_starts_b", 10, 0, true, 0xFFFF},
                                           FadeIdCase{"id_10_running_keeps_level", 0x0102000A, 0x5000, true, 0x5000},
                                           FadeIdCase{"id_11_starts_c", 11, 0, false, 0xFFFF},
                                           FadeIdCase{"id_1_running_keeps_level", 1, 0x2000, false, 0x2000},
                                           FadeIdCase{"id_15", 15, 0, false, 0xFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverCommands, FadeBUsesStep409) {
    mem().u16(fade_b_step, 1).u16(fade_b_level, 0);
    run(vram::driver_cmd_fade_b);
    EXPECT_EQ(mem().u16(fade_b_step), 409);
    EXPECT_EQ(mem().u16(fade_b_level), 0xFFFF);
    mem().u16(fade_b_level, 0x3456);
    run(vram::driver_cmd_fade_b);
    EXPECT_EQ(mem().u16(fade_b_level), 0x3456) << "a running fade keeps its level";
}

// ---- track_send_pan ---------------------------------------------------------------------

struct PanCase {
    const char* name;
    uint8_t mono_flag;
    int16_t control;  // +0xAC
    uint16_t pan;     // +0x58
    int16_t slide;    // +0xCA
    // The pan's high byte masked to 7 bits, plus the control value, plus the slide divided by 256,
    // clamped to 0..127. For "all_three" that is 0x20 + 10 + 3 = 45.
    uint32_t sent;
};
class SendPan : public DriverCommands, public ::testing::WithParamInterface<PanCase> {};
TEST_P(SendPan, ComputesAndSendsThePan) {
    const PanCase& c = GetParam();
    auto& set_pan = fake(vram::synth_set_pan);
    mem().u8(mono, c.mono_flag);
    // The current track is 6; the voice is that of the index passed (its caller
    // keeps them in step; here they differ to tell which is which).
    select_track(6);
    // Bit 0 starts clear and two other bits are set; 0x07 afterwards shows that sending sets bit 0
    // and keeps the rest.
    mem().u8(track(6) + trk::flags, 0x06);
    mem().u16(track(6) + trk::control_value + 4, static_cast<uint16_t>(c.control));
    mem().u16(track(6) + trk::pan, c.pan);
    mem().u16(track(6) + trk::slide_value + 4, static_cast<uint16_t>(c.slide));
    run(vram::track_send_pan, 9);
    ASSERT_EQ(set_pan.count(), 1u);
    EXPECT_EQ(set_pan.calls()[0].a[0], kSynth);
    EXPECT_EQ(set_pan.calls()[0].a[1], voice(9));
    EXPECT_EQ(set_pan.calls()[0].a[2], c.sent);
    EXPECT_EQ(mem().u8(track(6) + trk::flags), 0x07);
}
// The slide rows tell division from an arithmetic shift: -255 / 256 gives 0 and leaves 64, where a
// shift would give -1 and 63. The mono row would clamp to 127 if its inputs were used, so 64
// proves they are ignored.
INSTANTIATE_TEST_SUITE_P(
    Rows, SendPan,
    ::testing::Values(PanCase{"centre", 0, 0, 0x4000, 0, 64}, PanCase{"byte_only_7_bits", 0, 0, 0xC000, 0, 64},
                      PanCase{"all_three", 0, 10, 0x2080, 0x0300, 45},
                      PanCase{"slide_truncates_toward_zero", 0, 0, 0x4000, -255, 64},
                      PanCase{"slide_negative", 0, 0, 0x4000, -256, 63},
                      PanCase{"clamped_low", 0, -100, 0x1000, 0, 0},
                      PanCase{"clamped_high", 0, 100, 0x7F00, 0x7FFF, 127},
                      PanCase{"mono_sends_64", 1, 100, 0x7F00, 0, 64}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag byte must stay 0 too, so the early exit comes before bit 0 is set.
TEST_F(DriverCommands, SendPanLeavesTracks16To19Alone) {
    auto& set_pan = fake(vram::synth_set_pan);
    select_track(16);
    mem().u8(track(16) + trk::flags, 0);
    run(vram::track_send_pan, 16);
    EXPECT_EQ(set_pan.count(), 0u);
    EXPECT_EQ(mem().u8(track(16) + trk::flags), 0);
}

// ---- Mono and stereo --------------------------------------------------------------------

struct MonoCase {
    const char* name;
    uint32_t routine;
    uint8_t before, after;
    // Pans are sent again just when the mode really changes; any non-zero byte counts as mono, so
    // 7 switches to stereo like 1 does.
    bool resends;
};
class MonoStereo : public DriverCommands, public ::testing::WithParamInterface<MonoCase> {};
TEST_P(MonoStereo, SwitchesAndResendsBusyVoiceTracks) {
    const MonoCase& c = GetParam();
    std::vector<std::pair<uint32_t, uint32_t>> sent;  // (a0, current track) per call
    // The current track is read during the call, because the command moves it from track to track
    // and its final value would not show what each call saw.
    fake(vram::track_send_pan).does([&](uint8_t*, vuderu_context* x) {
        sent.emplace_back(static_cast<uint32_t>(x->r4), mem().u32(current_track));
    });
    // A non-zero request marks a track as busy. Track 17 is busy as well but must be missing from
    // the calls, since it lies beyond the voice tracks 0 to 15.
    for (uint32_t t : {0u, 4u, 15u, 17u}) mem().u32(track(t) + trk::request, 0x10000);
    mem().u8(mono, c.before);
    run(c.routine);
    EXPECT_EQ(mem().u8(mono), c.after);
    if (c.resends) {
        EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, uint32_t>>{{0, track(0)}, {4, track(4)}, {15, track(15)}}));
    } else {
        EXPECT_TRUE(sent.empty());
    }
}
INSTANTIATE_TEST_SUITE_P(Rows, MonoStereo,
                         ::testing::Values(MonoCase{"mono_from_stereo", vram::driver_cmd_mono, 0, 1, true},
                                           MonoCase{"mono_again", vram::driver_cmd_mono, 1, 1, false},
                                           MonoCase{"stereo_from_mono", vram::driver_cmd_stereo, 1, 0, true},
                                           MonoCase{"stereo_from_other_nonzero", vram::driver_cmd_stereo, 7, 0, true},
                                           MonoCase{"stereo_again", vram::driver_cmd_stereo, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverCommands, MonoThroughTheRealPanOutput) {
    auto& set_pan = fake(vram::synth_set_pan);
    // High byte 0x10 is pan 16: mono replaces it with 64, and the return to stereo must bring 16
    // back from the untouched track field.
    mem().u32(track(3) + trk::request, 0x345).u16(track(3) + trk::pan, 0x1000);
    run(vram::driver_cmd_mono);
    run(vram::driver_cmd_stereo);
    ASSERT_EQ(set_pan.count(), 2u);
    EXPECT_EQ(set_pan.calls()[0].a[1], voice(3));
    EXPECT_EQ(set_pan.calls()[0].a[2], 64u);
    EXPECT_EQ(set_pan.calls()[1].a[2], 16u);
}

// ---- A request through the drain reaches its command --------------------------------------

TEST_F(DriverCommands, TheDrainRunsTheCommandOfTheTableEntry) {
    fake(vram::delayed_ring_service);
    // The command table starts at id 1, so id 10 sits at index 9, while the step table is indexed
    // by the id itself: 2 * 10 = 20 bytes in.
    mem().u32(kCommandTable + 4 * 9, vram::driver_cmd_fade_by_id).u16(kFadeSteps + 20, 0x0222);
    mem().u32(request_queue, 0x0000000A).u8(request_count, 1);
    run(vram::sound_process_requests);
    EXPECT_EQ(mem().u16(fade_b_step), 0x0222);
    EXPECT_EQ(mem().u16(fade_b_level), 0xFFFF);
}

}  // namespace
