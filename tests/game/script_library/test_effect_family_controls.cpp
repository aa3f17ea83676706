// Effects steered from outside: the screen fade (its interpolation against MIPS
// goldens, tests/game/oracle/effect_objects_oracle.c, the hold, the restart, the
// stop), the screen capture overlay's states and buffer, the link strip's double
// buffer and vertices (MIPS), the tile offset's wrap, the fall timer's stop, the
// three-part model's blend and running state, and the effect pair.
#include "game/vram/core.h"
#include "tests/game/script_library/effect_fixture.h"

namespace effect_family_controls_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;
namespace gv = game::vram;

// Steers effects from outside, through their calls and global words, and checks what one frame at
// a time does with them. A step runs the one state routine it is given, so a requested next state
// is only asserted and the test itself names the state of the following frame. Results are read
// from emulated memory, while neighbours such as object creation, timers and the heap are fakes
// that count calls and keep arguments. Global words carry requests between the calls and the
// running object, so a stop or restart shows its effect only after another step. Values planted
// beforehand serve as markers that reveal an unwanted write.
class FamilyControls : public EffectLibraryTest {
protected:
    // The fade's globals as a start leaves them.
    void start_fade(uint32_t c1, uint32_t c2, uint16_t length) {
        // Counter and length are halfwords, the colours full words. The load state then copies
        // colour 1 to the object's +0x90 and the length to +0x9C, so the globals must be planted
        // before the step.
        mem().u32(fx::kFadeColours, c1).u32(fx::kFadeColours + 4, c2).u16(fx::kFadeCounter, 0).u16(fx::kFadeLength, length);
        mem().u32(fx::kFadeActive, 1).u32(fx::kFadeRunning, 1).u32(fx::kFadeRestart, 0);
        step(v::screen_fade_load_state);
    }
    // A command takes 8 bytes and this reads its second word: command 9 is read at byte 76, and
    // that word holds the blended colour.
    uint32_t fade_word(uint32_t command) { return mem().u32(fx::kFadeList + 8 * command + 4); }
};

TEST_F(FamilyControls, ScreenFadeInterpolatesThenHoldsColourTwo) {
    neighbour(gv::is_high_resolution, 0);
    start_fade(0x0AC80300, 0xFA1403FF, 30);
    EXPECT_EQ(next_state(), v::screen_fade_draw_state);
    EXPECT_EQ(mem().u32(kObject + 0x90), 0x0AC80300u);
    EXPECT_EQ(mem().u16(kObject + 0x9C), 30u);
    // The first draw uses counter 0, so c equals the counter the frame draws with and sixteen
    // steps are needed to reach 15.
    for (int c = 0; c <= 15; ++c) {
        step(v::screen_fade_draw_state);
        // At 7 of 30 the channels are 10 + 240 * 7 / 30 = 66 (0x42), 200 - 180 * 7 / 30 = 158
        // (0x9E), 3 unchanged, and alpha 255 * 7 / 30 = 59.5 cut to 59 (0x3B).
        if (c == 7) {
            EXPECT_EQ(fade_word(9), 0x429E033Bu);
        }
    }
    // Halfway gives 130 (0x82), 110 (0x6E) and 3; alpha 127.5 is cut, not rounded, to 127.
    EXPECT_EQ(fade_word(9), 0x826E037Fu) << "counter 15 of 30: alpha 127";
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 9), 0xFA000000u);
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 5), 0xED040020u);
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 10), 0xF65003C0u);
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 11), 0xDF000000u);
    // Commands 0 to 11 are written, so the pointer ends one past the last, 96 bytes from the start
    // of the list.
    EXPECT_EQ(mem().u32(fx::kFadeWritePointer), fx::kFadeList + 8 * 12);
    // The counter reaches the length inclusively: the frame at 30 still builds a list, with colour
    // 2 exact, and running is still 1 after it.
    for (int c = 16; c <= 30; ++c) step(v::screen_fade_draw_state);
    EXPECT_EQ(fade_word(9), 0xFA1403FFu) << "colour 2 at counter 30";
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 1u);
    // A marker over the finished colour: had the next frame built the list again, 0xFA1403FF would
    // be back in its place.
    mem().u32(fx::kFadeList + 8 * 9 + 4, 0x1234);
    step(v::screen_fade_draw_state);
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 0u) << "running turns 0 one frame after colour 2";
    EXPECT_EQ(fade_word(9), 0x1234u) << "the last list is kept";
    // A finished fade keeps its object and its last list on screen; only a stop ends it, as the
    // restart test shows.
    EXPECT_EQ(destroy->count(), 0u);
}

TEST_F(FamilyControls, ScreenFadeOfLengthZeroBuildsOneListOfColourOne) {
    neighbour(gv::is_high_resolution, 1);
    neighbour(gv::high_resolution_option_set, 1);
    // With length 0 a blend would divide by zero. The expected result is a single list of plain
    // colour 1, never colour 2, and running falls to 0 one frame later.
    start_fade(0x10203040, 0x50607080, 0);
    step(v::screen_fade_draw_state);
    EXPECT_EQ(fade_word(9), 0x10203040u);
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 5), 0xED080168u);
    // Both 12-bit fields are twice those of the low resolution list: 0x500 becomes 0xA00 and 0x3C0
    // becomes 0x780.
    EXPECT_EQ(mem().u32(fx::kFadeList + 8 * 10), 0xF6A00780u);
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 1u);
    step(v::screen_fade_draw_state);
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 0u);
    answer(gv::high_resolution_option_set, 0);
    // The held list would otherwise be kept. Setting this halfword back to 0 makes the next frame
    // build a list again, now under the changed option.
    mem().u16(kObject + 0x98, 0);
    step(v::screen_fade_draw_state);
    EXPECT_EQ(fade_word(5), 0x00980740u);
}

TEST_F(FamilyControls, ScreenFadeRestartsAndStops) {
    neighbour(gv::is_high_resolution, 0);
    start_fade(0, 0x000000FF, 30);
    step(v::screen_fade_draw_state);
    // The draw state takes the request itself: it clears the word, so one request gives one
    // restart, and goes back to the load state, which reads the globals afresh.
    mem().u32(fx::kFadeRestart, 1);
    step(v::screen_fade_draw_state);
    EXPECT_EQ(mem().u32(fx::kFadeRestart), 0u);
    EXPECT_EQ(next_state(), v::screen_fade_load_state);
    // The stop clears the active word and leaves the rest to the object. Its next draw step
    // destroys it and clears running, so a caller waiting for the end must poll running, not
    // active.
    run(v::screen_fade_stop);
    EXPECT_EQ(mem().u32(fx::kFadeActive), 0u);
    EXPECT_EQ(run(v::screen_fade_running), 1u) << "still running until the object notices";
    step(v::screen_fade_draw_state);
    EXPECT_EQ(destroy->count(), 1u);
    EXPECT_EQ(run(v::screen_fade_running), 0u);
    EXPECT_EQ(mem().u32(fx::kFadeRestart), 0u);
}

TEST_F(FamilyControls, ScreenCaptureRunsItsStatesAndFreesItsBufferInTheEighthFrame) {
    Fake& heap_free = neighbour(gv::heap_free);
    // The fourth word, at +12, is the first state's routine; the copy handed to the create call is
    // checked for it below.
    mem().words(fx::kCaptureTemplate, {0x43415054, 4, 0, v::screen_capture_build_state, 0});
    EXPECT_EQ(run(v::screen_capture_done), 1u) << "none running before a spawn";
    // Busy refuses the spawn before anything is created, although an object would be available.
    // The 7 marks the halfword that a successful spawn sets to 2.
    mem().u32(fx::kCaptureBusy, 1).u16(fx::kKernelHalfA, 7);
    objects = {kObject};
    EXPECT_EQ(run(v::spawn_screen_capture), 0u);
    EXPECT_EQ(create->count(), 0u);
    EXPECT_EQ(mem().u16(fx::kKernelHalfA), 7u) << "a refused spawn changes nothing";
    mem().u32(fx::kCaptureBusy, 0);
    EXPECT_EQ(run(v::spawn_screen_capture), 1u);
    // Argument 1 of the create call is the template address. It must differ from the fixed one
    // because the spawn passes a local copy.
    const uint32_t local = create->calls().back().a[1];
    EXPECT_NE(local, 0x801DA518u) << "a copy of the template";
    EXPECT_EQ(mem().u32(local + 12), v::screen_capture_build_state);
    EXPECT_EQ(mem().u16(fx::kKernelHalfB), 1u);
    EXPECT_EQ(mem().u16(fx::kKernelHalfA), 2u);
    EXPECT_EQ(run(v::screen_capture_done), 0u);
    // Shown: the built list through +0x28; with no part it tries again.
    mem().u32(fx::kCaptureList, 0x80500000);
    // Without a part no next state is requested, so the same state runs again in the following
    // frame and can then succeed.
    part_pool_empty = true;
    step(v::screen_capture_show_state);
    EXPECT_EQ(set_state->count(), 0u);
    part_pool_empty = false;
    // A stale value in the record, to show that the state clears +0x30 and does not merely find it
    // 0.
    mem().u32(kRec + 0x30, 0x1234);
    step(v::screen_capture_show_state);
    EXPECT_EQ(mem().u32(kRec + 0x28), 0x80500000u);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x100u);
    EXPECT_EQ(f32(fx::kCaptureLevel), 127.0f);
    EXPECT_EQ(mem().u16(fx::kKernelHalfA), 0u);
    EXPECT_EQ(next_state(), v::screen_capture_fade_state);
    // Released: the buffer freed in the eighth frame, never earlier.
    mem().u16(kObject + 0x90, 0);
    // The count at +0x90 starts from 0, and seven steps must not free anything; the eighth frees
    // the list address planted in kCaptureList and moves on to the end state.
    for (int n = 1; n <= 7; ++n) step(v::screen_capture_release_state);
    EXPECT_EQ(heap_free.count(), 0u);
    step(v::screen_capture_release_state);
    ASSERT_EQ(heap_free.count(), 1u);
    EXPECT_EQ(heap_free.calls()[0].a[0], 0x80500000u);
    EXPECT_EQ(next_state(), v::screen_capture_end_state);
    step(v::screen_capture_end_state);
    EXPECT_EQ(run(v::screen_capture_done), 1u);
}

// Each frame the half not written before; vertices 1 and 5 toward the two points from the
// strip's old position (MIPS: 3.2 units give 32; beyond 3276.7 the s16 wraps); then the
// strip follows its anchor.
TEST_F(FamilyControls, LinkStripAlternatesHalvesAndStretchesTwoVertices) {
    // The anchor's position is reached through two pointers: the object's +0x24 gives its part,
    // the part's +0x2C the block with three floats from +4.
    constexpr uint32_t kAnchor = 0x80620000, kAnchorPart = 0x80620100, kAnchorState = 0x80620200;
    constexpr uint32_t kP1 = 0x80621000, kP2 = 0x80621010;
    constexpr uint32_t kGetA = 0x80622000, kGetP1 = 0x80622010, kGetP2 = 0x80622020;
    // The first word tells which half was written last. Six 16-byte vertices per half start at
    // +0x008 and +0x068, the matching lists at +0x0C8 and +0x208.
    constexpr uint32_t B = fx::kStripBuffers;
    mem().fill(kAnchor, 0x30, 0).u32(kAnchor + 0x24, kAnchorPart).u32(kAnchorPart + 0x2C, kAnchorState);
    mem().f32(kAnchorState + 4, 10.0f).f32(kAnchorState + 8, 20.0f).f32(kAnchorState + 12, 30.0f);
    mem().f32(kP1, 3.3f).f32(kP1 + 4, 99.0f).f32(kP1 + 8, 7.77f).f32(kP2, 4000.0f).f32(kP2 + 8, -3300.0f);
    neighbour(kGetA, kAnchor);
    neighbour(kGetP1, kP1);
    neighbour(kGetP2, kP2);
    // Three getters are called in a fixed order, the anchor first. The word at +0xA8 is no valid
    // routine, and the order check shows that it is not called.
    mem().u32(kObject + 0xA4, kGetA).u32(kObject + 0xAC, kGetP1).u32(kObject + 0xB0, kGetP2).u32(kObject + 0xA8, 0xBAD);
    mem().f32(kObject + 0x90, 1.0f).f32(kObject + 0x94, 1.9f).f32(kObject + 0x98, -1.0f);
    // The old strip position, from which this frame's vertices are measured. With the half word at
    // 0 the step must write the other half and set the word to 1.
    mem().f32(kRec + 0x04, 0.1f).f32(kRec + 0x0C, -2.5f).u32(B, 0);
    clear_order();
    step(v::link_strip_run_state);
    EXPECT_EQ(order(), (std::vector<uint32_t>{kGetA, kGetP1, kGetP2}));
    EXPECT_EQ(mem().u32(B), 1u);
    EXPECT_EQ(mem().u32(kRec + 0x28), B + 0x208);
    EXPECT_EQ(mem().u16(B + 0x068 + 0x10), 0x0020u);
    // The height stays 1 although the first point's is 99: only x and z are stretched toward a
    // point.
    EXPECT_EQ(mem().u16(B + 0x068 + 0x12), 0x0001u);
    EXPECT_EQ(mem().u16(B + 0x068 + 0x14), 0x0066u);
    // (4000 - 0.1) * 10 = 39999 does not fit an s16 and keeps its low 16 bits, 0x9C3F. Likewise
    // (-3300 + 2.5) * 10 = -32975 becomes 0x7F31.
    EXPECT_EQ(mem().u16(B + 0x068 + 0x50), 0x9C3Fu);
    EXPECT_EQ(mem().u16(B + 0x068 + 0x54), 0x7F31u);
    EXPECT_EQ(mem().u16(B + 0x008 + 0x10), 0u) << "the other half untouched";
    // Anchor position plus the object's offset: 10 + 1, 20 + 1.9 and 30 - 1. It is stored after
    // the vertices are built, so they lag one frame behind the move.
    EXPECT_EQ(f32(kRec + 0x04), 11.0f);
    EXPECT_EQ(f32(kRec + 0x08), 21.9f);
    EXPECT_EQ(f32(kRec + 0x0C), 29.0f);
    step(v::link_strip_run_state);
    EXPECT_EQ(mem().u32(B), 0u);
    EXPECT_EQ(mem().u32(kRec + 0x28), B + 0x0C8);
    // The second frame measures from 11, where the first one left the strip, which gives about
    // -77.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(B + 0x008 + 0x10)), static_cast<int16_t>((3.3f - 11.0f) * 10.0f));
}

TEST_F(FamilyControls, TileOffsetsWrapEvery1024TexelsAndTheFallTimerStops) {
    constexpr uint32_t kWords = 0x80623000;
    // Offsets are scaled by 4, so 0x123 becomes 0x48C. The 7 and 9 are markers: the record takes
    // 0x80 for both sizes and does not read or change them.
    mem().words(kWords, {0x400, 0x123, 7, 9});
    run(v::effect_tile_offset_set, kWords);
    EXPECT_EQ(mem().u32(fx::kTileRecord), 0x1000u);
    EXPECT_EQ(mem().u32(fx::kTileRecord + 4), 0x48Cu);
    EXPECT_EQ(mem().u32(fx::kTileRecord + 8), 0x80u);
    EXPECT_EQ(mem().u32(fx::kTileRecord + 12), 0x80u);
    EXPECT_EQ(mem().u32(fx::kTileCommand), 0xF200048Cu) << "s * 4 = 0x1000 keeps 0";
    EXPECT_EQ(mem().u32(fx::kTileCommand + 4), 0x00080080u);
    EXPECT_EQ(mem().u32(kWords + 8), 7u) << "the caller's words stay";
    Fake& stop = neighbour(v::actor_timer_stop);
    mem().u32(fx::kFallMarker, 0);
    run(v::fall_timer_stop);
    EXPECT_EQ(run(v::fall_timer_active), 0u) << "also when the timer had not run";
    ASSERT_EQ(stop.count(), 1u);
    EXPECT_EQ(stop.calls()[0].a[0], 3u);
    EXPECT_EQ(stop.calls()[0].a[1], 8000u);
}

// Before t0 the records stay; halfway each float is the mean of A and B; after t1 it ends.
TEST_F(FamilyControls, TripleModelBlendsItsRecordsBetweenTwoKeyedSets) {
    // The 27 floats are three records of nine, 0x24 bytes each. B is A plus 10, so the expected
    // blend is easy to tell from either set, and -1 marks a record not yet written.
    constexpr uint32_t kA = 0x80624000, kB = 0x80624100;
    for (uint32_t i = 0; i < 27; ++i) {
        mem().f32(kA + 4 * i, static_cast<float>(i));
        mem().f32(kB + 4 * i, static_cast<float>(i) + 10.0f);
        mem().f32(fx::kTripleRecords + 4 * i, -1.0f);
    }
    put_f64(fx::kTripleSecondsScale, 1000000.0);
    double seconds = 0.5;
    // The limit arrives as float bits in r6, the third argument register, and it counts as passed
    // when the time is equal to it.
    neighbour(v::actor_timer_passed, [&](uint8_t*, vuderu_context* c) {
        c->r2 = seconds >= static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(c->r6))) ? 1 : 0;
    });
    neighbour(v::actor_timer_elapsed_us, [&](uint8_t*, vuderu_context* c) {
        // A 64-bit result is returned in two registers, high word in r2 and low word in r3; two
        // seconds give 0 and 2000000.
        const uint64_t us = static_cast<uint64_t>(seconds * 1e6);
        c->r2 = static_cast<uint32_t>(us >> 32);
        c->r3 = static_cast<uint32_t>(us);
    });
    Fake& stop = neighbour(v::actor_timer_stop);
    // The two floats t0 = 1 and t1 = 3 take the place of the first two integer arguments, so the
    // sets A and B go in the third and fourth.
    auto blend = [&] { return run_float_args(v::triple_model_blend_step, 1.0f, 3.0f, {0, 0, kA, kB}); };
    EXPECT_EQ(blend(), 0u);
    EXPECT_EQ(f32(fx::kTripleRecords), -1.0f) << "before t0";
    // (2 - 1) / (3 - 1) = 0.5, so record float i becomes i + 5.
    seconds = 2.0;
    EXPECT_EQ(blend(), 0u);
    for (uint32_t i = 0; i < 27; ++i) EXPECT_EQ(f32(fx::kTripleRecords + 4 * i), static_cast<float>(i) + 5.0f) << i;
    seconds = 3.0;
    EXPECT_EQ(blend(), 1u);
    ASSERT_EQ(stop.count(), 1u);
    EXPECT_EQ(stop.calls()[0].a[1], 0x20F1u);
}

TEST_F(FamilyControls, TripleModelFollowsItsRecordsHiddenOrShownUntilStopped) {
    constexpr uint32_t kParts = 0x80625000;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t part = kParts + 0x100 * i;
        mem().fill(part, 0x100, 0).u32(part + 0x30, part + 0x80).u32(kGathered + 4 * i, part);
        const uint32_t t = fx::kTripleRecords + 0x24 * i;
        // Scale, then degrees, then position. A full turn is 8192 units: 90 degrees give 2048, and
        // -30 give -682.67, cut toward zero to -682 (0xFD56).
        const float rec[9] = {1.0f + i, 2.0f, 3.0f, 90.0f, 45.0f, -30.0f, 10.0f * i, 20.0f, 30.0f};
        for (uint32_t k = 0; k < 9; ++k) mem().f32(t + 4 * k, rec[k]);
    }
    neighbour(gv::object_gather_parts);  // the table is planted
    // Mode 0 hides the parts but does not end the model: their records are still filled, so they
    // are up to date when shown again.
    mem().u32(fx::kTripleActive, 1).u32(fx::kTripleMode, 0);
    step(v::triple_model_run_state);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t part = kParts + 0x100 * i, r = part + 0x80;
        EXPECT_EQ(mem().u8(part + 0x22), 0u);
        EXPECT_EQ(f32(r + 0x04), 10.0f * i);
        EXPECT_EQ(f32(r + 0x18), 1.0f + i);
        EXPECT_EQ(mem().u16(r + 0x10), 2048u);
        EXPECT_EQ(mem().u16(r + 0x14), 0xFD56u);
    }
    // Any nonzero mode shows the parts, as 5 does here; the second part's visible byte is read.
    run(v::triple_model_mode_set, 5);
    step(v::triple_model_run_state);
    EXPECT_EQ(mem().u8(kParts + 0x122), 1u);
    EXPECT_EQ(destroy->count(), 0u);
    // Mode 0 alone left the object alive above, so the stop must do more than clear the mode; the
    // object then goes in its next step.
    run(v::triple_model_stop);
    EXPECT_EQ(mem().u32(fx::kTripleMode), 0u);
    step(v::triple_model_run_state);
    EXPECT_EQ(destroy->count(), 1u);
    objects = {kObject};
    EXPECT_EQ(run(v::spawn_triple_model), 1u);
    EXPECT_EQ(create->calls().back().a[1], 0x801DA64Cu);
    EXPECT_EQ(mem().u32(fx::kTripleActive), 1u);
    EXPECT_EQ(mem().u32(fx::kTripleMode), 1u);
    Fake& start = neighbour(v::actor_timer_start);
    run(v::triple_model_blend_timer_start);
    EXPECT_EQ(start.calls()[0].a[0], 3u);
    EXPECT_EQ(start.calls()[0].a[1], 0x20F1u);
}

TEST_F(FamilyControls, EffectPairNeedsBothObjects) {
    mem().u32(fx::kPairActive, 0).u32(fx::kPairMode, 9);
    // One object for two create calls: the second one fails, and neither the active word nor the
    // marker 9 in the mode may change.
    objects = {kObject};
    EXPECT_EQ(run(v::spawn_effect_pair), 0u);
    EXPECT_EQ(create->count(), 2u);
    EXPECT_EQ(destroy->count(), 0u) << "the first object stays";
    EXPECT_EQ(mem().u32(fx::kPairActive), 0u);
    EXPECT_EQ(mem().u32(fx::kPairMode), 9u);
    objects = {};
    EXPECT_EQ(run(v::spawn_effect_pair), 0u);
    EXPECT_EQ(create->count(), 3u) << "no second try after the first fails";
    objects = {kObject, kObject + 0x100};
    EXPECT_EQ(run(v::spawn_effect_pair), 1u);
    // Calls 3 and 4 belong to this spawn, after two from the first try and one from the second.
    EXPECT_EQ(create->calls()[3].a[1], 0x801DA61Cu);
    EXPECT_EQ(create->calls()[4].a[1], 0x801DA630u);
    EXPECT_EQ(mem().u32(fx::kPairActive), 1u);
    EXPECT_EQ(mem().u32(fx::kPairMode), 1u);
    run(v::effect_pair_mode_set, 4);
    EXPECT_EQ(mem().u32(fx::kPairMode), 4u);
    run(v::effect_pair_stop);
    EXPECT_EQ(mem().u32(fx::kPairActive), 0u);
}

}  // namespace effect_family_controls_test
