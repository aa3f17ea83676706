// The step forms that act only at some times, choose by the latest time or the
// clock's tick bit, interpolate by the scene clock, type a caption, feed the
// sound ring, place cast members and set guarded part fields: one script of
// the kit at test addresses, run through the lookup against the fakes.
#include <bit>
#include <string>

#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace step_gates_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint32_t kBase = 0x80640000;
constexpr uint32_t at(int i) { return kBase + 0x100u * static_cast<uint32_t>(i); }
constexpr uint32_t kData = 0x80650000;     // floats
constexpr uint32_t kDoubles = 0x80650100;  // D, B, L, then A and R pairs
constexpr uint32_t kWords = 0x80650400;    // state words
constexpr uint32_t kTexts = 0x80650500;    // two lines and their address words
constexpr uint32_t kBuffer = 0x80650600;
constexpr uint32_t kPair = 0x80650700;     // a driver pair: object, gathered-part table
constexpr uint32_t kObject = 0x80650800, kTable = 0x80650900, kParts = 0x80650A00;
constexpr uint32_t kCastManager = 0x80650C00;

constexpr auto kGates = script(
    // 0: every call a near; from 2 s on also a drift; at 3 s on.
    step(at(0), 0, before(near(5.0f), from_time(2'000'000, add(camera_field(0x34), word(kData)))), at_time(3'000'000)),
    // 1: a path for its writes while short of 1.5 s; on at 2 s.
    step(at(1), 1, at_time(2'000'000),
         hold(until_time(1'500'000, path_writes(camera_path(0.0f, 2.0f, {1.0f, 2.0f, 3.0f}, {3.0f, 4.0f, 5.0f},
                                                             {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 30.0f, 40.0f))))),
    // 2: cases by the latest time passed, on at 9 s.
    step(at(2), 2, at_time(9'000'000),
         hold(first_of(if_then(at_time(6'000'000), sound(3)), if_then(at_time(4'000'000), sound(2)),
                       if_then(at_time(1'000'000), sound(1))))),
    // 3: the tick bit 24 chooses the colour.
    step(at(3), 3, before(first_of(if_then(tick_bit(24), light(0, 0, 100, 0, 0, 0, 127)),
                                   otherwise_do(light(0, 0, 0, 100, 0, 0, 127))))),
    // 4: the clock interpolation into the camera's eye x, y and look-at x.
    step(at(4), 4, at_time(10'000'000),
         hold(camera_interp(kDoubles, kDoubles + 8, dword(kDoubles + 16),
                            {{camera_field(0x30), dword(kDoubles + 24), dword(kDoubles + 32)},
                             {camera_field(0x34), 20.0, dword(kDoubles + 32)},
                             {camera_field(0x3C), dword(kDoubles + 40), 0.0}}))),
    // 5: the two-line typewriter.
    step(at(5), 5, two_line_typewriter(kWords, kWords + 4, kBuffer, kTexts + 0x40, kTexts + 0x44, 16, 100, 170, 16, -20, 457)),
    // 6: the one-line typewriter.
    step(at(6), 6, one_line_typewriter(kWords, kWords + 4, kBuffer, kTexts + 0x40, 23, 24, 80, 186, -20, 457)),
    // 7: the ring sequence of three from 1549.
    step(at(7), 7, ring_sequence(kWords + 8, 1549, 3)),
    // 8: on once sound 459 stopped.
    step(at(8), 8, sound_stopped(459), sound(461)),
    // 9: either current animation; member 0's part, a placement between two tests.
    step(at(9), 9, member_exists(0), then_do(place(0, 1.5f, word(kData), -2.0f, 0x800)), at_time(1'000'000),
         hold(if_then(either(current_anim_is(sv::cast_k42, 0x01B8000F, 20), current_anim_is(sv::cast_k42, 0x01B8000F, 56)),
                      sound(1679)))),
    // 10: turns by a float truncated toward zero, down then up.
    step(at(10), 10, turn_back_by(driver_part(kPair, 1, 0x30, 0x12, Width::u16), word(kData + 4)),
         turn_by(driver_part(kPair, 1, 0x30, 0x12, Width::u16), word(kData + 8))),
    // 11: a guarded set-up: part 2's fields, a constant word, a field's address as an argument.
    step(at(11), 11, set(driver_part(kPair, 2, 0x30, 0x04), 4096.0f), set_bits(driver_part(kPair, 2, 0x30, 0x30, Width::u32), 0x8017AE98),
         service(sv::kind_entry_address, {word(kPair), field_address(driver_part(kPair, 1, 0x30, 0x40)), 603, 1}),
         set_bits(gathered_part_own(kPair, 2, 0x22, Width::u8), 0)),
    end_step(at(12), 12));

class StepGates : public SceneTest {
protected:
    StepGates() {
        map(script_routines<&kGates>);
        mem().f32(kData, 0.5f).f32(kData + 4, 2.9f).f32(kData + 8, -2.9f);
    }
    int32_t run_gate(int i) {
        const uint64_t sp = ctx().r29;
        const int32_t next = run_step(at(i));
        EXPECT_EQ(ctx().r29, sp) << "step " << i << " left sp moved";
        return next;
    }
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
    // A driver pair whose object owns `parts` parts, the table gathered.
    void plant_parts(uint32_t parts) {
        mem().u32(kPair, kObject).u32(kPair + 4, kTable).u32(kObject + 0x24, parts ? kParts : 0);
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t p = kParts + 0x40 * k;
            mem().u32(kTable + 4 * k, p).u32(p + 0x10, k + 1 < parts ? p + 0x40 : 0).u32(p + 0x30, 0x80651000 + 0x100 * k);
        }
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

// From / until / between: the action's clock test is asked where it stands;
// the before-actions come ahead of the step's own test (the drift applies on
// the call that moves on).
TEST_F(StepGates, ActionsFromATimeComeBeforeTheStepsTestAndApplyOnTheCallThatMovesOn) {
    struct Case {
        uint64_t us;
        int32_t next;
        float y;  // the eye y after the call
    };
    for (const Case& c : {Case{1'999'999, 0, 0.0f}, {2'000'000, 0, 0.5f}, {3'000'000, 1, 1.0f}}) {
        clear_calls();
        set_clock_us(c.us);
        EXPECT_EQ(run_gate(0), c.next) << c.us;
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::scene_clock_passed}));
        EXPECT_EQ(calls()[1].a[1], 2'000'000u);
        EXPECT_EQ(calls()[2].a[1], 3'000'000u);
        EXPECT_EQ(camera(0x34), c.y) << c.us;
    }
}

// A path run for its writes: its answer never moves the step; past 1.5 s it
// is no longer called, the camera keeps its pose.
TEST_F(StepGates, APathCalledForItsWritesIsStoppedAtItsTimeAndItsAnswerUnused) {
    SceneTest::handle(sv::camera_path_fovy_timer_start, rdram(), &ctx());
    clear_calls();
    set_clock_us(1'000'000);
    EXPECT_EQ(run_gate(1), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed, sv::camera_path_fovy_step}));
    EXPECT_EQ(camera(0x34), 3.0f);
    EXPECT_EQ(camera(0x1C), 35.0f);
    clear_calls();
    set_clock_us(1'700'000);
    EXPECT_EQ(run_gate(1), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed}));
    EXPECT_EQ(camera(0x34), 3.0f);
    set_clock_us(2'000'000);
    EXPECT_EQ(run_gate(1), 2);
}

// Cases by the latest time: asked from the latest down, the first that holds acts alone.
TEST_F(StepGates, CasesByTheLatestTimeAskFromTheLatestDownAndActOnce) {
    struct Case {
        uint64_t us;
        std::vector<uint32_t> asked;  // the times asked after the step's own
        int32_t sound;                // 0: none
    };
    const Case cases[] = {{999'999, {6'000'000, 4'000'000, 1'000'000}, 0},
                          {1'000'000, {6'000'000, 4'000'000, 1'000'000}, 1},
                          {4'000'000, {6'000'000, 4'000'000}, 2},
                          {8'999'999, {6'000'000}, 3}};
    for (const Case& c : cases) {
        clear_calls();
        set_clock_us(c.us);
        EXPECT_EQ(run_gate(2), 2);
        std::vector<uint32_t> asked;
        for (const auto& call : calls_to(sv::scene_clock_passed)) asked.push_back(call.a[1]);
        asked.erase(asked.begin());
        EXPECT_EQ(asked, c.asked) << c.us;
        const auto sounds = calls_to(sv::support_sound_play);
        ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u) << c.us;
        if (c.sound) {
            EXPECT_EQ(sounds[0].a[0], static_cast<uint32_t>(c.sound));
        }
    }
    set_clock_us(9'000'000);
    clear_calls();
    EXPECT_EQ(run_gate(2), 3);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
}

// Bit 24 of the tick count's low word picks green or blue.
TEST_F(StepGates, TheTickBitChoosesTheColour) {
    for (const auto& [ticks, g, b] : {std::tuple{0x00FFFFFFull, 0u, 100u}, {0x01000000ull, 100u, 0u},
                                      {0x1FEFFFFFFull, 0u, 100u}, {0x1FF000000ull, 100u, 0u}}) {
        clear_calls();
        set_ticks(ticks);
        EXPECT_EQ(run_gate(3), 4);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_elapsed_ticks, sv::scene_light_colour_set,
                                                   sv::scene_light_direction_set}));
        EXPECT_EQ(calls()[1].a[2], g) << std::hex << ticks;
        EXPECT_EQ(calls()[1].a[3], b) << std::hex << ticks;
        EXPECT_EQ(calls()[2].a[3], 127u);
    }
}

// The clock interpolation: s = float(e / D - B), u = float(s / L), value =
// float(A + R u) in double; a value without motion keeps its start.
TEST_F(StepGates, TheClockInterpolationComputesInTheGamesPrecisions) {
    dbl(kDoubles, 1000000.0);
    dbl(kDoubles + 8, 2.5);
    dbl(kDoubles + 16, 3.0);
    dbl(kDoubles + 24, 10.0);
    dbl(kDoubles + 32, -7.3);
    dbl(kDoubles + 40, 123.456789);
    set_clock_us(3'700'001);
    EXPECT_EQ(run_gate(4), 4);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_elapsed_us, sv::ull_to_d}));
    const float s = static_cast<float>(3700001.0 / 1000000.0 - 2.5);
    const double u = static_cast<float>(static_cast<double>(s) / 3.0);
    EXPECT_EQ(camera(0x30), static_cast<float>(10.0 + -7.3 * u));
    EXPECT_EQ(camera(0x34), static_cast<float>(20.0 + -7.3 * u));
    EXPECT_EQ(camera(0x3C), static_cast<float>(123.456789));
    set_clock_us(10'000'000);
    clear_calls();
    EXPECT_EQ(run_gate(4), 5);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed});
}

// Two lines of 16: the first character on the sixth call, then every fifth;
// 32 characters in 161 calls; a sound for each byte but 0x00 and 0x20; the
// first line printed whole into slot 0 while the second is typed; 20 higher in
// high resolution.
TEST_F(StepGates, TheTwoLineTypewriterTypesThirtyTwoCharactersIn161Calls) {
    const char line_a[] = "AB CDEFGHIJKLMNO";  // a space: no sound
    const char line_b[] = "abcdefghijklmno\0";   // the last byte 0: no sound
    for (uint32_t i = 0; i < 16; ++i) {
        mem().u8(kTexts + i, static_cast<uint8_t>(line_a[i]));
        mem().u8(kTexts + 0x20 + i, static_cast<uint8_t>(line_b[i]));
    }
    mem().u32(kTexts + 0x40, kTexts).u32(kTexts + 0x44, kTexts + 0x20);
    for (bool hires : {false, true}) {
        mem().u32(kWords, 0).u32(kWords + 4, 0);
        answer(sv::high_resolution_option_set, hires ? 1 : 0);
        clear_calls();
        int calls_made = 0, typed_at = 0;
        int32_t next = 5;
        while (next == 5 && calls_made < 400) {
            next = run_gate(5);
            ++calls_made;
            if (typed_at == 0 && !calls_to(sv::text_print).empty()) typed_at = calls_made;
        }
        EXPECT_EQ(next, 6);
        EXPECT_EQ(calls_made, 161);
        EXPECT_EQ(typed_at, 6);
        EXPECT_EQ(mem().u32(kWords), 32u);
        EXPECT_EQ(mem().u32(kWords + 4), 5u) << "the delay is left as it was";
        EXPECT_EQ(calls_to(sv::support_sound_play).size(), 30u);
        const auto prints = calls_to(sv::text_print);
        ASSERT_EQ(prints.size(), 16u + 2u * 16u);
        const uint32_t dy = hires ? static_cast<uint32_t>(-20) : 0u;
        EXPECT_EQ(prints[0].a[0], 0u);
        EXPECT_EQ(prints[0].a[1], 100u);
        EXPECT_EQ(prints[0].a[2], 170u + dy);
        EXPECT_EQ(prints[16].a[0], 0u) << "the first line again, whole";
        EXPECT_EQ(prints[17].a[0], 1u);
        EXPECT_EQ(prints[17].a[2], 186u + dy);
        EXPECT_EQ(mem().u8(kBuffer), 'a');
        EXPECT_EQ(mem().u8(kBuffer + 15), 0u);
        EXPECT_EQ(mem().u8(kBuffer + 16), 0u);
        const auto copies = calls_to(sv::support_copy_bytes);
        EXPECT_EQ(copies[16].a[2], 16u);
        EXPECT_EQ(copies[17].a[1], kTexts + 0x20);
        EXPECT_EQ(copies[17].a[2], 1u);
    }
}

// One line modulo 23, 24 strokes: the count is tested before the sound, so the
// 24th stroke (one byte again) plays none; 121 calls.
TEST_F(StepGates, TheOneLineTypewriterTestsItsCountBeforeTheSound) {
    for (uint32_t i = 0; i < 23; ++i) mem().u8(kTexts + i, static_cast<uint8_t>('A' + i));
    mem().u32(kTexts + 0x40, kTexts).u32(kWords, 0).u32(kWords + 4, 0);
    int calls_made = 0;
    while (run_gate(6) == 6 && calls_made < 400) ++calls_made;
    EXPECT_EQ(calls_made + 1, 121);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 23u);
    const auto prints = calls_to(sv::text_print);
    ASSERT_EQ(prints.size(), 24u);
    EXPECT_EQ(prints[23].a[1], 80u);
    EXPECT_EQ(prints[23].a[2], 186u);
    EXPECT_EQ(calls_to(sv::support_copy_bytes).back().a[2], 1u);
}

// The ring sequence: one id each time the ring is empty, on after the last
// once it is empty again; a busy ring holds; a position past the count holds for good.
TEST_F(StepGates, TheRingSequenceEntersOneIdEachTimeTheRingIsEmpty) {
    mem().u32(kWords + 8, 0);
    answer(sv::support_sound_ring_busy, 1);
    EXPECT_EQ(run_gate(7), 7);
    EXPECT_TRUE(calls_to(sv::support_sound_ring_add).empty());
    answer(sv::support_sound_ring_busy, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run_gate(7), 7);
    const auto adds = calls_to(sv::support_sound_ring_add);
    ASSERT_EQ(adds.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(adds[i].a[0], 1549u + i);
    EXPECT_EQ(run_gate(7), 8);
    for (uint32_t p : {4u, 0xFFFFFFFFu}) {
        mem().u32(kWords + 8, p);
        clear_calls();
        EXPECT_EQ(run_gate(7), 7);
        EXPECT_TRUE(calls().empty()) << p;
    }
}

// A query of one argument: sound 459 still playing holds the step.
TEST_F(StepGates, ASoundChainWaitsUntilTheSoundStops) {
    answer(sv::support_sound_playing, 1);
    EXPECT_EQ(run_gate(8), 8);
    answer(sv::support_sound_playing, 0);
    EXPECT_EQ(run_gate(8), 9);
    EXPECT_EQ(calls()[0].a[0], 459u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_sound_playing, sv::support_sound_playing, sv::support_sound_play}));
}

// Member 0's part, then a placement on every call, then the clock; either of
// two current animations plays the sound (the second asked only when the
// first answers 0); a missing chain is reported once, nothing placed.
TEST_F(StepGates, APlacementBetweenTwoTestsAndEitherOfTwoAnimations) {
    constexpr uint32_t kChild = 0x80650C40, kRoot = 0x80650C80, kRecord = 0x80650D00;
    mem().u32(sv::kCastManagerObjectWord, kCastManager).u32(kCastManager + 0x08, 0);
    EXPECT_EQ(run_gate(9), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k42.current_anim_is, sv::cast_k42.current_anim_is}))
        << "no controller: no placement, no clock";
    mem().u32(kCastManager + 0x08, kChild).u32(kChild + 0x24, kRoot).u32(kRoot + 0x2C, kRecord);
    clear_calls();
    answer(sv::cast_k42.current_anim_is, 1);
    EXPECT_EQ(run_gate(9), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::cast_k42.current_anim_is, sv::support_sound_play}));
    EXPECT_EQ(calls()[1].a[0], 0x01B8000Fu);
    EXPECT_EQ(calls()[1].a[1], 20u);
    EXPECT_EQ(f32(kRecord + 4), 1.5f);
    EXPECT_EQ(f32(kRecord + 8), 0.5f);
    EXPECT_EQ(f32(kRecord + 0xC), -2.0f);
    EXPECT_EQ(mem().u16(kRecord + 0x12), 0x800u);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_gate(9), 10);
}

// Turns by a float truncated toward zero: -2.9 subtracted is +2, then +(-2.9) is -2; 16-bit wrap.
TEST_F(StepGates, TurnsTruncateTheFloatTowardZeroAndWrapAtSixteenBits) {
    plant_parts(3);
    const uint32_t angle = 0x80651100 + 0x12;
    for (const auto& [from, to] : {std::pair{100u, 100u - 2u - 2u}, {1u, 0xFFFDu}}) {
        mem().u16(angle, static_cast<uint16_t>(from));
        EXPECT_EQ(run_gate(10), 11);
        EXPECT_EQ(mem().u16(angle), to) << from;
    }
}

// A guarded set-up: fields of part 2 and a constant word, part 1's field
// address as an argument, part 2's own byte through the object pass's table;
// with two parts, part 2 is past the owner's count: reported, nothing written.
TEST_F(StepGates, PartSetUpsWriteThroughTheTableAndSkipPartsPastTheOwnersCount) {
    plant_parts(3);
    mem().u32(sv::kGatheredParts + 8, kParts + 0x80).u8(kParts + 0x80 + 0x22, 1);
    EXPECT_EQ(run_gate(11), 12);
    EXPECT_EQ(f32(0x80651200 + 4), 4096.0f);
    EXPECT_EQ(mem().u32(0x80651200 + 0x30), 0x8017AE98u);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::kind_entry_address});
    EXPECT_EQ(calls()[0].a[0], kObject);
    EXPECT_EQ(calls()[0].a[1], 0x80651100u + 0x40);
    EXPECT_EQ(calls()[0].a[2], 603u);
    EXPECT_EQ(mem().u8(kParts + 0x80 + 0x22), 0u);
    plant_parts(2);
    mem().f32(0x80651200 + 4, 1.0f).u32(0x80651200 + 0x30, 7).u8(kParts + 0x80 + 0x22, 1);
    clear_calls();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_gate(11), 12);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f32(0x80651200 + 4), 1.0f);
    EXPECT_EQ(mem().u32(0x80651200 + 0x30), 7u);
    EXPECT_EQ(mem().u8(kParts + 0x80 + 0x22), 1u);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::kind_entry_address}) << "part 1 exists";
    EXPECT_NE(said.find("past the owner's part count"), std::string::npos) << said;
    EXPECT_NE(said.find("0x80640B00"), std::string::npos) << "named by the step's address: " << said;
    EXPECT_EQ(said.find("past the owner", said.find("past the owner") + 1), std::string::npos) << "once";
}

}  // namespace step_gates_test
