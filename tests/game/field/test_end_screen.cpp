// The end screen frame by frame: each state's length, the white fade-in against
// the MIPS oracle (field_screens_oracle.c), the title sprites, set A's fade,
// drop and slide, the fade-out's wrapped first alpha, the pad repeat and the
// area change repeated every frame; the event counter's gates; a screen whose
// parts were refused still runs to its area change.
#include <map>

#include "tests/game/field/field_screens_fixture.h"

namespace end_screen_test {

using namespace gametest;

// Steps one end-screen object through its states in emulated memory and checks state lengths, part
// bytes and recorded calls against fixed numbers. Fakes replace the sound, file, pad and area
// routines, so what a state asked for is read back from their call lists. Time passes through
// frame(), which steps the object and then advances the running count that the slide depends on.
// Tests run from the start state, or write a state into +0x1C to enter it directly.
constexpr uint32_t kEventCounter = 0x8017DDA4, kGateA = 0x8017DD92, kGateB = 0x8017DD93;
// Entry n is 255 sin(16 n) cut to a whole number, with 8192 units to the turn. n = 64 is an eighth
// of a turn, 180.3, stored as 180; n = 127 gives 254.98 and stays 254; n = 128 is a quarter turn,
// exactly 255.
constexpr int kFadeIn[129] = {
    0,   3,   6,   9,   12,  15,  18,  21,  24,  28,  31,  34,  37,  40,  43,  46,  49,  52,  55,  58,  61,  64,
    68,  71,  74,  77,  79,  82,  85,  88,  91,  94,  97,  100, 103, 106, 109, 111, 114, 117, 120, 122, 125, 128,
    131, 133, 136, 139, 141, 144, 146, 149, 151, 154, 156, 159, 161, 164, 166, 168, 171, 173, 175, 178, 180, 182,
    184, 186, 188, 191, 193, 195, 197, 199, 201, 202, 204, 206, 208, 210, 212, 213, 215, 217, 218, 220, 221, 223,
    224, 226, 227, 229, 230, 231, 233, 234, 235, 236, 237, 239, 240, 241, 242, 243, 244, 244, 245, 246, 247, 248,
    248, 249, 250, 250, 251, 251, 252, 252, 253, 253, 253, 254, 254, 254, 254, 254, 254, 254, 255,
};

class EndScreen : public FieldScreensTest {
protected:
    EndScreen() {
        stand_in_screen_parts();
        plant_image_sets();
        rumble = &fake(game::vram::rumble_motor_stop);
        sounds = &fake(game::vram::sound_play);
        twin = &fake(game::vram::sound_play_twin);
        demo = &fake(game::vram::get_demo_mode).returns({0});
        slots = &fake(game::vram::open_slot_object);
        releases = &fake(game::vram::release_file_reference);
        // Three refusals and then a 1: a full run therefore counts four requests.
        requests = &fake(game::vram::request_resource_file).returns({0, 0, 0, 1});
        repeat = &fake(game::vram::pad_set_repeat);
        repeat_reset = &fake(game::vram::pads_reset_repeat);
        area = &fake(game::vram::func_8012FE50_1028620);
        // Scene 20 leaves the event counter's scene gate open; scene 10 would close it.
        mem().u16(gs(game::gs::scene_id), 20);
    }
    uint32_t screen() {
        const uint32_t o = run(game::vram::object_create_child, parents.area,
                               object_template(6, 0x454E4453, 0x100, 0, fv::end_screen_start_state));
        mem().u8(o + 0xAB, 0);
        return o;
    }
    // One frame of the game: the state, then the running frame count.
    void frame(uint32_t o) {
        // The state sees the count as it was before this frame's increment, so the first frame
        // after planting a count of 1 runs with 1.
        step(o);
        mem().u16(gs(game::gs::frame_counter), static_cast<uint16_t>(mem().u16(gs(game::gs::frame_counter)) + 1));
    }
    // In a part's compact data these tests read +0 and +2 as position, +4 and +6 as size and +0x0B
    // as the alpha of the white part.
    uint8_t byte(uint32_t o, uint32_t k, uint32_t at) { return mem().u8(compact(o, k) + at); }
    Fake *rumble{}, *sounds{}, *twin{}, *demo{}, *slots{}, *releases{}, *requests{}, *repeat{}, *repeat_reset{}, *area{};
};

TEST_F(EndScreen, RunsItsStatesToTheAreaChange) {
    const uint32_t o = screen();
    std::vector<std::pair<uint32_t, int>> lengths;  // state, frames
    std::vector<int> fade_in;
    int fade_out_first = -1;
    size_t first_request_frame = 0;
    for (int f = 1; f <= 500; ++f) {
        // The state is taken before the step, so a frame counts toward the state that ran in it,
        // even when that step moves on to the next one.
        const uint32_t s = state(o);
        if (lengths.empty() || lengths.back().first != s) lengths.push_back({s, 0});
        ++lengths.back().second;
        frame(o);
        // The frame that leaves the state is not sampled: 130 frames of fade-in give 129 values,
        // one for each entry of kFadeIn.
        if (s == fv::end_screen_fade_in_state && state(o) == s) fade_in.push_back(byte(o, 1, 0x0B));
        if (s == fv::end_screen_fade_out_state && fade_out_first < 0) fade_out_first = byte(o, 1, 0x0B);
        if (s == fv::end_screen_drop_a_state && state(o) == s) {
            // The seventh frame only changes state, so the checks cover 91 to 96, and 96 is the
            // height found again at the end of the run.
            EXPECT_EQ(mem().u16(compact(o, 2) + 2), 90u + lengths.back().second) << "set A drops by 1";
        }
        // The count equals 1 after a single frame, because the request repeats from then on; the
        // second condition keeps that first frame number.
        if (area->count() == 1 && first_request_frame == 0) first_request_frame = lengths.back().second;
    }
    const std::vector<std::pair<uint32_t, int>> expected = {
        {fv::end_screen_start_state, 1},   {fv::end_screen_wait_state, 32},     {fv::end_screen_setup_state, 1},
        {fv::end_screen_fade_in_state, 130}, {fv::end_screen_title_state, 34},  {fv::end_screen_fade_a_state, 61},
        {fv::end_screen_drop_a_state, 7},  {fv::end_screen_slide_a_state, 9},   {fv::end_screen_fade_out_state, 58},
        {fv::end_screen_input_state, 32},
    };
    // The extra entry is the exit state, whose length depends on the loop limit: the ten states
    // before it take 365 frames, leaving 135 of the 500.
    ASSERT_EQ(lengths.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lengths[i].first, expected[i].first) << i;
        EXPECT_EQ(lengths[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(lengths.back().first, fv::end_screen_exit_state);
    // The fade-in follows 255 sin(16 n) and ends on the frame after the one that reaches 255.
    ASSERT_EQ(fade_in.size(), 129u);
    for (size_t n = 0; n < 129; ++n) EXPECT_EQ(fade_in[n], kFadeIn[n]) << n;
    // 4 x 248 is 992, and a byte keeps 992 - 3 x 256 = 224.
    EXPECT_EQ(fade_out_first, 224) << "4 x 248 wraps";
    // Sounds, rumble, files.
    ASSERT_EQ(rumble->count(), 4u);
    for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(rumble->calls()[p].a[0], p);
    ASSERT_EQ(sounds->count(), 2u);
    EXPECT_EQ(sounds->calls()[0].a[0], 15u);
    EXPECT_EQ(sounds->calls()[1].a[0], 130u);
    ASSERT_EQ(releases->count(), 2u);
    EXPECT_EQ(releases->calls()[0].a[0], 295u);
    EXPECT_EQ(releases->calls()[1].a[0], 293u);
    EXPECT_EQ(requests->count(), 4u) << "asked until resident";
    EXPECT_EQ(requests->calls()[0].a[1], 296u);
    EXPECT_EQ(slots->calls()[0].a[0], 128u);
    // The parts: black 320 x 256, white transparent again, set A darkened, moved down 6 and right 2 or 3.
    EXPECT_EQ(part_count(o), 18u);
    EXPECT_EQ(mem().u16(compact(o, 0) + 4), 320u);
    EXPECT_EQ(mem().u16(compact(o, 0) + 6), 256u);
    EXPECT_EQ(byte(o, 1, 0x0B), 0u);
    // Parts 0 and 1 are the black and white covers, 2 to 9 are set A and 10 to 17 set B, which
    // makes the 18 counted above.
    for (uint32_t k = 2; k < 10; ++k) {
        // 266 leaves 2 when divided by 3, one of the starts for which the slide test expects 3
        // units rather than 2.
        EXPECT_EQ(mem().u16(compact(o, k)), 32u * (k - 1) + 3u) << "266 frames before the slide: 3 moves";
        EXPECT_EQ(mem().u16(compact(o, k) + 2), 96u);
        EXPECT_EQ(byte(o, k, 0x0A), 0u);
        EXPECT_EQ(byte(o, k, 0x08), static_cast<uint8_t>(2 * (255 - 192)));
    }
    for (uint32_t k = 10; k < 18; ++k) {
        EXPECT_EQ(word(made[k].bytes, sr::image), 0x0E000000u + 0x800u * (k - 10)) << "set B: images 0..7";
        // 4 x 192 is 768, exactly three times 256, so the expected byte is 0.
        EXPECT_EQ(byte(o, k, 0x0C), static_cast<uint8_t>(4 * 192));
    }
    EXPECT_EQ(word(made[2].bytes, sr::image), 0x0E000000u + 0x800u * 8) << "set A: images 8..15";
    // The exit: pad repeat, then the request on the 52nd frame of the exit and on every frame after.
    ASSERT_EQ(repeat->count(), 1u);
    EXPECT_EQ(repeat->calls()[0].a[0], 0x0C000C00u);
    EXPECT_EQ(repeat->calls()[0].a[1], 10u);
    EXPECT_EQ(repeat->calls()[0].a[2], 3u);
    EXPECT_EQ(repeat->calls()[0].a[3], 0u);
    EXPECT_EQ(mem().u8(o + 0x90), 0u);
    EXPECT_EQ(first_request_frame, 52u);
    // The 52nd exit frame is the first to ask, hence 51 frames without a request; 135 exit frames
    // give 84 calls to each of the three routines.
    const size_t exits = static_cast<size_t>(lengths.back().second) - 51;
    EXPECT_EQ(area->count(), exits);
    EXPECT_EQ(twin->count(), exits);
    EXPECT_EQ(repeat_reset->count(), exits);
    EXPECT_EQ(area->calls()[0].a[0], 14u);
    EXPECT_EQ(area->calls()[0].a[1], 115u);
    EXPECT_EQ(area->calls()[0].a[2], 1u);
    EXPECT_EQ(area->calls()[0].a[3], 1u);
    EXPECT_EQ(area->calls()[0].stack[0], 0u);
    EXPECT_EQ(twin->calls()[0].a[0], 10u);
}

TEST_F(EndScreen, TheSlideMovesTwoOrThreeUnitsByTheRunningCount) {
    const uint32_t o = screen();
    for (int f = 0; f < 400 && state(o) != fv::end_screen_slide_a_state; ++f) frame(o);
    ASSERT_EQ(state(o), fv::end_screen_slide_a_state);
    const uint16_t x0 = mem().u16(compact(o, 2));
    for (uint16_t start : {0, 1, 2, 3}) {
        // Position, state and +0xB0 are all put back so that one object can repeat its slide for
        // each starting count.
        mem().u16(compact(o, 2), x0).u32(o + 0x1C, fv::end_screen_slide_a_state).u16(o + 0xB0, 0);
        mem().u16(gs(game::gs::frame_counter), start);
        for (int f = 0; f < 20 && state(o) == fv::end_screen_slide_a_state; ++f) frame(o);
        // The results fit one unit on every third count over eight counts: from 0, the counts 0, 3
        // and 6 move it; from 1, only 3 and 6 do.
        EXPECT_EQ(mem().u16(compact(o, 2)) - x0, start % 3 == 1 ? 2 : 3) << start;
    }
}

TEST_F(EndScreen, TheEventCounterStopsAt0xFFFFAndSkipsDemosAndScene10) {
    struct Case {
        uint16_t counter;
        uint32_t demo;
        uint8_t gate_a, gate_b;
        uint16_t scene;
        uint16_t after;
    } cases[] = {
        {5, 0, 0, 0, 20, 6},          {0xFFFE, 0, 0, 0, 20, 0xFFFF}, {0xFFFF, 0, 0, 0, 20, 0xFFFF},
        {5, 2, 0, 0, 20, 5},          {5, 1, 0, 0, 20, 6},           {5, 0, 1, 0, 20, 5},
        {5, 0, 1, 1, 20, 6},          {5, 0, 0, 0, 10, 5},           {5, 0, 0, 0, 11, 6},
    };
    for (const Case& c : cases) {
        mem().u16(kEventCounter, c.counter).u8(kGateA, c.gate_a).u8(kGateB, c.gate_b).u16(gs(game::gs::scene_id), c.scene);
        demo->returns({c.demo});
        const uint32_t o = screen();
        // Entering set-up directly skips the start and wait states, so a single frame is enough to
        // run the counter.
        mem().u32(o + 0x1C, fv::end_screen_setup_state);
        frame(o);
        EXPECT_EQ(mem().u16(kEventCounter), c.after) << c.counter << " " << c.demo << " " << int(c.gate_a) << int(c.gate_b) << " " << c.scene;
        // This byte is set in every case, including those where the counter is skipped.
        EXPECT_EQ(mem().u8(o + 0x90), 255u);
        run(game::vram::object_destroy, o);
    }
}

TEST_F(EndScreen, WithoutItsPartsItStillReachesTheAreaChange) {
    refuse_parts = true;
    const uint32_t o = screen();
    // The loop ends at the first request, since the exit state would go on asking on each later
    // frame.
    for (int f = 0; f < 500 && area->count() == 0; ++f) frame(o);
    EXPECT_EQ(part_count(o), 0u);
    EXPECT_EQ(area->count(), 1u);
    EXPECT_EQ(state(o), fv::end_screen_exit_state);
}

}  // namespace end_screen_test
