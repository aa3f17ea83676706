// Scene 103's camera, lights, set piece and follower steps through file 29's
// rows on the kit's fakes: path steps restarting the timer where the table
// says, a segment already past its end on its first call, the clock waits of
// 0 µs opening the later phases, the field-of-view path P10 and the fixed 33;
// steps 37-40 holding; the set piece's second template a stack copy; kind
// 1122 loaded with nothing counted when the load answers 0; the followers'
// accessor routines passed as words whether or not the member exists.
#include <bit>
#include <tuple>

#include "game/code_files.h"
#include "game/scene_103/fades.h"
#include "game/scene_103/followers.h"
#include "game/scene_103/lights_and_models.h"
#include "game/scene_103/messages.h"
#include "game/scene_103/scene_103.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_103_steps_test {

namespace sv = ::game::step_services;
namespace s103 = ::game::scene_103;

// Steps are run by address, and the value a step returns is the script's next step number: its own
// index means it holds, the index plus one means it is done. Most assertions below rest on that
// reading, so a changed number is a change in the script's flow, not just in a return code.
class Scene103Steps : public scenetest::SceneTest {
protected:
    Scene103Steps() {
        // The mapping is done in the constructor because the test bodies call steps by address
        // straight away, and those addresses resolve through this file's rows.
        for (const auto part : game::code_file_rows(s103::kFile)) map(part);
    }
    // Floats go into memory as their bit pattern, since the memory is read and written in words;
    // f() is the inverse, so a value stored by setf() comes back bit for bit.
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

// called() is compared as a whole list, so an extra service call or a swapped order fails the test
// as surely as a missing one.
TEST_F(Scene103Steps, TheFirstStepPlaysSound104AndStartsThePath) {
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_sound_play, sv::camera_path_timer_start}));
    EXPECT_EQ(calls()[0].a[0], 104u);
}

// Each path step: its t1 (or the float it reads), whether it restarts the timer at its end.
struct PathCase {
    uint32_t vram;
    // Both the step's number and the value it returns while its path is still running; kPathPoints
    // is joined to this table by it.
    int32_t index;
    float t1;
    // True exactly where the next index is a path step too, which then begins from a zeroed timer:
    // 4 runs on into 5, whereas 5, 14, 16 and 35 are each the last of their run.
    bool restarts;
};
constexpr PathCase kPaths[] = {
    {0x801E1C14, 1, 4.0f, true},  {0x801E1CC8, 2, 4.0f, true},  {0x801E1D9C, 3, 3.0f, true},  {0x801E1E6C, 4, 2.0f, true},
    {0x801E1F40, 5, 3.0f, false}, {0x801E216C, 12, 1.5f, true}, {0x801E2240, 13, 4.0f, true}, {0x801E2314, 14, 1.5f, false},
    {0x801E2418, 16, 1.5f, false}, {0x801E28DC, 29, 1.5f, true}, {0x801E29A0, 30, 1.5f, true}, {0x801E2A58, 31, 1.5f, true},
    {0x801E2B1C, 32, 1.5f, true}, {0x801E2BD8, 33, 2.0f, true}, {0x801E2CA4, 34, 1.5f, true}, {0x801E2D60, 35, 5.0f, false},
};

TEST_F(Scene103Steps, EachPathRunsToItsEndAndRestartsTheTimerWhereTheTableSays) {
    // These eight words are the end times of steps 12, 14, 16, 29, 30, 31, 32 and 34, in that
    // order. Left unplanted, those steps would not run for the 1.5 s the table expects.
    for (uint32_t t : {0x801E6948u, 0x801E6994u, 0x801E69ACu, 0x801E6A24u, 0x801E6A4Cu, 0x801E6A60u, 0x801E6A90u, 0x801E6AC0u})
        setf(t, 1.5f);
    for (const PathCase& c : kPaths) {
        // Restarting the timer gives each case a zero start whatever the previous one left behind.
        // The calls are cleared afterwards, so this start is not mistaken for the step's own
        // restart in the count below.
        run(sv::camera_path_timer_start, 0, 0);
        clear_calls();
        int frames = 0;
        // The time moves on only after a call that held, so frames counts the holding calls. With
        // an end of 4.0 the calls at 0.0 to 3.9 s hold, which is 40, and the one at 4.0 s
        // finishes: reaching the end counts as done. The limit of 200 turns a step that never
        // finishes into a failed count, not an endless loop.
        for (; frames < 200 && run_step(c.vram) == c.index; ++frames) advance_us(100'000);
        EXPECT_EQ(frames, static_cast<int>(c.t1 * 10.0f + 0.5f)) << "step " << c.index;
        // The last call is the finishing one, so this also shows that the path service is still
        // asked on the frame that ends the segment.
        EXPECT_EQ(calls_to(sv::camera_path_step_no_fovy).back().f14, c.t1) << "step " << c.index;
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), c.restarts ? 1u : 0u) << "step " << c.index;
    }
}

// Every segment's twelve points as the path service is asked them: each data
// float of the scene planted with a value of its own.
constexpr float D(uint32_t a) { return static_cast<float>(a - 0x801E6800) * 0.25f + 1000.0f; }
// A literal in a row is a constant held by the step's code, while D(address) is a value the step
// must fetch from that address. A wrong address and a wrong constant therefore both show up as a
// mismatch.
struct PathPoints {
    int32_t index;
    float t1;
    float w[12];  // eye from, eye to, look-at from, look-at to
};
// Where the look-at "from" and "to" repeat the same addresses, as in P1, the camera moves while
// its target stays still. P10 has no row because it drives the field of view through another
// service; it is checked with the later phases.
constexpr PathPoints kPathPoints[] = {
        {1, 4.0f, {-11.5f, 48.5f, D(0x801E68A4), D(0x801E68A8), D(0x801E68AC), D(0x801E68B0), D(0x801E6898), D(0x801E689C), D(0x801E68A0), D(0x801E6898), D(0x801E689C), D(0x801E68A0)}},  // P1
        {2, 4.0f, {-65.1f, 64.9f, 10.5f, D(0x801E68B4), D(0x801E68B8), D(0x801E68BC), D(0x801E68C0), D(0x801E68C4), D(0x801E68C8), -40.5f, D(0x801E68CC), D(0x801E68D0)}},  // P2
        {3, 3.0f, {10.3f, 1.5f, D(0x801E68D4), D(0x801E68D8), D(0x801E68DC), D(0x801E68E0), D(0x801E68E4), 10.0f, D(0x801E68E8), D(0x801E68EC), D(0x801E68F0), D(0x801E68F4)}},  // P3
        {4, 2.0f, {-5.3f, 46.4f, D(0x801E68F8), D(0x801E68FC), D(0x801E6900), D(0x801E6904), -44.0f, D(0x801E6908), D(0x801E690C), -42.5f, D(0x801E6910), D(0x801E6914)}},  // P4
        {5, 3.0f, {8.7f, 3.4f, D(0x801E6918), D(0x801E691C), D(0x801E6920), D(0x801E6924), D(0x801E6928), D(0x801E692C), D(0x801E6930), D(0x801E6934), D(0x801E6938), D(0x801E693C)}},  // P5
        {12, D(0x801E6948), {-46.6f, 108.6f, -20.5f, D(0x801E694C), 37.0f, D(0x801E6950), D(0x801E6954), D(0x801E6958), 14.0f, D(0x801E695C), D(0x801E6960), -0.5f}},  // P6
        {13, 4.0f, {-9.2f, 38.2f, D(0x801E6964), D(0x801E6968), D(0x801E696C), D(0x801E6970), D(0x801E6974), D(0x801E6978), D(0x801E697C), D(0x801E6980), D(0x801E6984), D(0x801E6988)}},  // P7
        {14, D(0x801E6994), {31.4f, 5.8f, D(0x801E6998), D(0x801E699C), D(0x801E69A0), D(0x801E69A4), D(0x801E698C), 4.5f, D(0x801E6990), D(0x801E698C), 4.5f, D(0x801E6990)}},  // P8
        {16, D(0x801E69AC), {23.6f, 12.5f, D(0x801E69B0), D(0x801E69B4), D(0x801E69B8), D(0x801E69BC), 4.0f, D(0x801E69C0), 6.5f, D(0x801E69C4), D(0x801E69C8), D(0x801E69CC)}},  // P9
        {29, D(0x801E6A24), {5.7f, 3.6f, D(0x801E6A28), D(0x801E6A2C), 3.5f, D(0x801E6A30), D(0x801E6A20), D(0x801E6A34), D(0x801E6A38), D(0x801E6A20), D(0x801E6A3C), 0.0f}},  // P11
        {30, D(0x801E6A4C), {D(0x801E6A40), 8.8f, D(0x801E6A50), D(0x801E6A54), D(0x801E6A58), -17.0f, D(0x801E6A44), D(0x801E6A48), D(0x801E6A40), D(0x801E6A44), D(0x801E6A48), D(0x801E6A40)}},  // P12
        {31, D(0x801E6A60), {5.5f, 3.5f, D(0x801E6A64), D(0x801E6A68), D(0x801E6A6C), D(0x801E6A70), D(0x801E6A5C), D(0x801E6A74), D(0x801E6A78), D(0x801E6A5C), D(0x801E6A7C), D(0x801E6A80)}},  // P13
        {32, D(0x801E6A90), {0.6f, 15.2f, D(0x801E6A94), 0.5f, 13.0f, D(0x801E6A98), D(0x801E6A84), D(0x801E6A88), D(0x801E6A8C), D(0x801E6A84), D(0x801E6A88), D(0x801E6A8C)}},  // P14
        {33, 2.0f, {5.3f, 3.3f, D(0x801E6AA0), 5.0f, D(0x801E6AA4), -41.0f, D(0x801E6A9C), D(0x801E6AA8), D(0x801E6AAC), D(0x801E6A9C), D(0x801E6AB0), 1.5f}},  // P15
        {34, D(0x801E6AC0), {0.6f, 14.9f, D(0x801E6AC4), 0.5f, 15.0f, D(0x801E6AC8), D(0x801E6AB4), D(0x801E6AB8), D(0x801E6ABC), D(0x801E6AB4), D(0x801E6AB8), D(0x801E6ABC)}},  // P16
        {35, 5.0f, {5.0f, 3.1f, D(0x801E6AD0), D(0x801E6AD4), 5.0f, D(0x801E6AD8), D(0x801E6ACC), D(0x801E6ADC), 1.5f, D(0x801E6ACC), D(0x801E6AE0), D(0x801E6AE4)}},  // P17
};

TEST_F(Scene103Steps, EachPathAsksTheServiceItsOwnPoints) {
    // Neighbouring words differ by exactly 1.0, so a read one word off is visible: 0x801E68A4
    // holds 1041.0 and 0x801E68A8 holds 1042.0. The range gives 1038.0 to 1185.0, clear of all the
    // literals in the table. It covers the end times as well, so step 12 ends at 1082.0 and cannot
    // finish on the single call made here.
    for (uint32_t a = 0x801E6898; a <= 0x801E6AE4; a += 4) setf(a, D(a));
    for (const PathPoints& p : kPathPoints) {
        SCOPED_TRACE(p.index);
        uint32_t vram = 0;
        for (const PathCase& c : kPaths)
            if (c.index == p.index) vram = c.vram;
        // Zero stands for "no such index in kPaths", so a points row without a matching path row
        // stops here and no step is run at address 0.
        ASSERT_NE(vram, 0u);
        run(sv::camera_path_timer_start, 0, 0);
        clear_calls();
        EXPECT_EQ(run_step(vram), p.index);
        const auto asked = calls_to(sv::camera_path_step_no_fovy);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].f12, 0.0f);
        EXPECT_EQ(asked[0].f14, p.t1);
        // The two times travel in f12 and f14, so the first two coordinates arrive as raw words in
        // a[2] and a[3] and the other ten on the stack. Value 2, the eye's starting z, is
        // therefore stack[0], and value 11 is stack[9].
        const uint32_t* words[12] = {&asked[0].a[2], &asked[0].a[3]};
        for (int k = 2; k < 12; ++k) words[k] = &asked[0].stack[k - 2];
        for (int k = 0; k < 12; ++k) EXPECT_EQ(std::bit_cast<float>(*words[k]), p.w[k]) << "value " << k;
    }
}

// Each step gets a single call and must already return the next number, so opening a message does
// not wait for anything.
TEST_F(Scene103Steps, EachMessageStepOpensItsOwnMessageAtOnce) {
    // (vram, step, message)
    const std::tuple<uint32_t, int32_t, uint32_t> rows[] = {{0x801E5150, 1, 0x801E59D0},  {0x801E52F4, 8, 0x801E5A84},
                                                            {0x801E5470, 17, 0x801E5B04}, {0x801E5554, 21, 0x801E5B80},
                                                            {0x801E5660, 26, 0x801E5DAC}, {0x801E576C, 31, 0x801E5FA4}};
    for (const auto& [vram, i, message] : rows) {
        SCOPED_TRACE(i);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        const auto open = calls_to(sv::message_sequence_start);
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].a[1], message);
        EXPECT_EQ(open[0].f12, 0.0f) << "no delay";
    }
}

TEST_F(Scene103Steps, ASegmentPastItsEndOnItsFirstCallGoesOnAtOnce) {
    run(sv::camera_path_timer_start, 0, 0);
    // Nine seconds is well beyond the 4.0 s end of step 1. The step must still ask the path
    // service once before it restarts the timer, and the exact list below fixes that order.
    advance_us(9'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E1C14), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_step_no_fovy, sv::camera_path_timer_start}));
}

TEST_F(Scene103Steps, TheLaterPhasesOpenWithClockWaitsOfZeroAndTheFieldOfViewSteps) {
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E2124), 12) << "0 µs passes on its first call";
    EXPECT_EQ(run_step(0x801E276C), 27);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    setf(0x801E69A8, 50.0f);
    // This wait is strict: at exactly 12.8 s it holds, and one microsecond later it passes. The
    // wait near 5.6 s further down passes at 5,599,999 µs, so the limits have to be checked one by
    // one.
    set_clock_us(12'800'000);
    EXPECT_EQ(run_step(0x801E23C0), 15);
    set_clock_us(12'800'001);
    EXPECT_EQ(run_step(0x801E23C0), 16);
    // The value comes from the word planted at 0x801E69A8. It has to be read here, because the
    // step that sets the fixed 33 later overwrites the same camera field.
    EXPECT_EQ(camera(0x1C), 50.0f);
    // P10: the field of view from [0x801E6A1C] to 40.0 over 5.0.
    setf(0x801E6A1C, 30.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E27B4), 27);
    const auto p10 = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(p10.size(), 1u);
    EXPECT_EQ(p10[0].f14, 5.0f);
    EXPECT_EQ(run_step(0x801E25F8), 22);
    EXPECT_EQ(camera(0x1C), 33.0f) << "camera_set_fovy_33";
    EXPECT_EQ(camera(0x38), -14.4f);
    set_clock_us(5'599'998);
    EXPECT_EQ(run_step(0x801E2890), 28);
    set_clock_us(5'599'999);
    EXPECT_EQ(run_step(0x801E2890), 29);
}

TEST_F(Scene103Steps, AHandOverPastItsStepStillNeedsTheListAndTheUnreachedRestsHold) {
    // A wait list is made of triples of actor, slot and step; this one is met when actor 0's slot
    // 0 has reached step 7.
    mem().words(0x80600000, {0, 0, 7});
    run(sv::step_wait_set, 1, 0x80600000);
    // Actor 7 is put past the step the hand-over looks for, which leaves the list as the one thing
    // that can hold it: slot (0, 0) at 6 is short, and at 7 it is enough.
    set_slot_step(7, 0, 9);
    set_slot_step(0, 0, 6);
    EXPECT_EQ(run_step(0x801E2014), 7) << "the list is not done";
    set_slot_step(0, 0, 7);
    EXPECT_EQ(run_step(0x801E2014), 8);
    // The five resting steps lie 0x10 bytes apart, so index 38 is at 0x801E2E38, and each returns
    // its own number.
    for (int32_t i = 36; i <= 40; ++i) EXPECT_EQ(run_step(0x801E2E18 + 0x10 * static_cast<uint32_t>(i - 36)), i);
}

TEST_F(Scene103Steps, TheLightIsOneWithTheAmbientColour) {
    EXPECT_EQ(run_step(0x801E2EA4), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_ambient_set}));
    EXPECT_EQ(calls()[0].a[0], 1u);
    EXPECT_EQ(calls()[1].a[3], 255u);
    // The argument is kept as an unsigned word; without the cast a negative component would be
    // compared as a huge positive number.
    EXPECT_EQ(static_cast<int32_t>(calls()[2].a[2]), -30);
    EXPECT_EQ(calls()[3].a[0], 40u);
}

TEST_F(Scene103Steps, TheSetPiecesSecondTemplateIsACopyOnTheStack) {
    const uint32_t holder = 0x80500000, table = 0x80501000;
    mem().u32(s103::kActor2Pair, holder).u32(s103::kActor2Pair + 4, table);
    // Four distinct words make the 16-byte template recognisable, so the copy's content can be
    // checked apart from its address.
    mem().words(s103::kModulePart, {0x11, 0x22, 0x33, 0x44});
    uint32_t copied_at = 0;
    std::vector<uint32_t> copy;
    // The gathering service is faked and only answers a count, so the test lays out what it would
    // have left: a table of part pointers, each part pointing to its record at +0x2C. For k = 1
    // the table word at 0x80501004 leads to 0x80502100, and from there to the record at
    // 0x80503100.
    answer(sv::object_gather_parts, 2);
    for (uint32_t k = 0; k < 2; ++k) mem().u32(table + 4 * k, 0x80502000 + 0x100 * k).u32(0x80502000 + 0x100 * k + 0x2C, 0x80503000 + 0x100 * k);
    EXPECT_EQ(run_step(0x801E2FCC), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].a[1], s103::kSupportPart);
    copied_at = made[1].a[1];
    EXPECT_NE(copied_at, s103::kModulePart);
    EXPECT_EQ(copied_at, made[1].sp + 0x10) << "a copy in the step's frame";
    // The step has returned by now, but its frame's bytes are still in memory because nothing has
    // run since. Running another step before this loop could overwrite them.
    for (uint32_t w = 0; w < 16; w += 4) copy.push_back(mem().u32(copied_at + w));
    EXPECT_EQ(copy, (std::vector<uint32_t>{0x11, 0x22, 0x33, 0x44}));
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[1].a[1], 1u);
    EXPECT_EQ(anims[1].a[3], 1u);
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t rec = 0x80503000 + 0x100 * k;
        EXPECT_EQ(f(rec + 0x20), 1.0f);
        EXPECT_EQ(mem().u32(rec + 0x30), 0x8017AE98u);
    }
}

TEST_F(Scene103Steps, Kind1122IsLoadedIntoTheRecordAndCountedOnlyWhenItLoads) {
    for (const uint32_t loaded : {1u, 0u}) {
        clear_calls();
        // Clearing the word, which lies 4 bytes into the record, before each round proves that the
        // 0x800 was written by this round. It is expected for both answers, so a failed load still
        // leaves it set.
        mem().u32(0x8038DF74, 0);
        answer(sv::load_kind_file_first, loaded);
        EXPECT_EQ(run_step(0x801E3228), 1) << "returns 1 either way";
        EXPECT_EQ(mem().u32(0x8038DF74), 0x800u);
        ASSERT_FALSE(calls_to(sv::load_kind_file_first).empty());
        EXPECT_EQ(calls_to(sv::load_kind_file_first)[0].a[0], 1122u);
        EXPECT_EQ(calls_to(sv::load_kind_file_first)[0].a[1], 0x8038DF70u);
        // The answer doubles as the expected count: one record is added after a load that answers
        // 1, none after a 0.
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded) << loaded;
    }
}

TEST_F(Scene103Steps, TheFollowersPassTheirControllersAccessorsAsWords) {
    // No cast manager: the followers are made all the same.
    EXPECT_EQ(run_step(0x801E3274), 2);
    set_clock_us(11'800'000);
    EXPECT_EQ(run_step(0x801E345C), 4);
    set_clock_us(11'800'001);
    EXPECT_EQ(run_step(0x801E345C), 5);
    const auto made = calls_to(sv::spawn_cast_follow_effect);
    ASSERT_EQ(made.size(), 2u);
    // Each row is the first argument followed by four routine addresses 12 bytes apart. The first
    // three addresses fill the remaining argument registers and the fourth goes on the stack.
    const uint32_t want[2][5] = {{0, 0x801D5288, 0x801D5294, 0x801D52A0, 0x801D52AC}, {1, 0x801CE394, 0x801CE3A0, 0x801CE3AC, 0x801CE3B8}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(made[i].a[0], want[i][0]);
        EXPECT_EQ(made[i].a[1], want[i][1]);
        EXPECT_EQ(made[i].a[2], want[i][2]);
        EXPECT_EQ(made[i].a[3], want[i][3]);
        EXPECT_EQ(made[i].stack[0], want[i][4]) << "accessor 4, argument 5";
        // Floats that follow integer arguments are passed as plain stack words, so they are
        // compared by bit pattern.
        EXPECT_EQ(made[i].stack[1], std::bit_cast<uint32_t>(0.0f));
        EXPECT_EQ(made[i].stack[2], std::bit_cast<uint32_t>(1.0f));
        EXPECT_EQ(made[i].stack[3], std::bit_cast<uint32_t>(0.0f));
        EXPECT_EQ(made[i].stack[4], std::bit_cast<uint32_t>(0.0f));
    }
}

}  // namespace scene_103_steps_test

namespace scene_103_steps_test {

TEST_F(Scene103Steps, AFadeBeginWaitsForARunningFadeWithoutTouchingTheHalfword) {
    // Each fade begin: its duration, mode and sound (0: none).
    struct Begin {
        // While a fade is running the step must return its own index; once the running byte is
        // clear, the same call must return index + 1.
        uint32_t vram;
        int32_t index;
        uint32_t frames, mode, sound;
    };
    // A sound goes with two of the three mode 1 fades; the last one, step 21, is silent.
    const Begin begins[] = {{0x801E4BC4, 0, 30, 2, 0}, {0x801E4CCC, 6, 18, 1, 8},  {0x801E4DB4, 9, 18, 2, 0},
                            {0x801E4EBC, 15, 30, 1, 8}, {0x801E4FA4, 18, 24, 2, 0}, {0x801E507C, 21, 18, 1, 0}};
    mem().u32(0x801D8D60, 0x80456780);  // the director object's word
    for (const Begin& b : begins) {
        clear_calls();
        // The halfword is planted as 2 so that "left alone" and "cleared to 0" can be told apart
        // in the two halves of each round.
        mem().u8(sv::kFadeRunningByte, 1);
        mem().u16(sv::kSkipHalfword, 2);
        EXPECT_EQ(run_step(b.vram), b.index);
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u) << "untouched while it waits";
        mem().u8(sv::kFadeRunningByte, 0);
        EXPECT_EQ(run_step(b.vram), b.index + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto fades = calls_to(sv::support_fade_begin);
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0].stack[0], b.frames) << b.index;
        EXPECT_EQ(fades[0].stack[2], b.mode) << b.index;
        // The remaining arguments are gathered into one list: the director's word as planted
        // above, then four zeros.
        EXPECT_EQ((std::vector<uint32_t>{fades[0].a[0], fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[1]}),
                  (std::vector<uint32_t>{0x80456780, 0, 0, 0, 0}))
            << "black, under the director: " << b.index;
        const auto sounds = calls_to(sv::support_sound_play);
        EXPECT_EQ(sounds.size(), b.sound != 0 ? 1u : 0u);
        if (!sounds.empty()) {
            EXPECT_EQ(sounds[0].a[0], b.sound);
        }
    }
}

TEST_F(Scene103Steps, OnlyTheFadeEndsAfterAFadeInClearTheHalfword) {
    // By address each end follows its begin from the test above, and the ends that clear the
    // halfword are those after a mode 2 begin, such as 0x801E4C30 after 0x801E4BC4.
    const std::pair<uint32_t, bool> ends[] = {{0x801E4C30, true},  {0x801E4D40, false}, {0x801E4E20, true},
                                              {0x801E4F30, false}, {0x801E5010, true},  {0x801E50E8, false}};
    for (const auto& [vram, clears] : ends) {
        mem().u8(sv::kFadeRunningByte, 0);
        mem().u16(sv::kSkipHalfword, 2);
        run_step(vram);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), clears ? 0u : 2u) << std::hex << vram;
    }
}

TEST_F(Scene103Steps, TheLastFadeAtTwentySecondsAndTheClosingSound) {
    set_clock_us(19'999'999);
    EXPECT_EQ(run_step(0x801E5040), 20);
    set_clock_us(20'000'000);
    // The byte that would hold a fade begin is set on purpose here, to show that this step depends
    // on the clock alone. Unlike the 12.8 s wait, it passes at exactly its limit.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E5040), 21) << "a clock wait does not look at the fade byte";
    set_clock_us(22'599'999);
    EXPECT_EQ(run_step(0x801E5970), 9);
    set_clock_us(22'600'000);
    // Calls made so far are dropped, so the one sound counted below belongs to the call that
    // passes at 22.6 s.
    clear_calls();
    EXPECT_EQ(run_step(0x801E5970), 10);
    ASSERT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], 532u);
}

TEST_F(Scene103Steps, AWaitOnAnEmptyListHolds) {
    EXPECT_EQ(wait_count(), 0u);
    // An empty list does not count as met: with no triples set, the wait returns its own index, 4.
    // A script that waits before setting its list would therefore stay there.
    EXPECT_EQ(run_step(0x801E5204), 4);
    // The triple has to be in memory before the next step puts the list in place. It asks for
    // actor 4's slot 1 at step 7, and the wait passes once that slot gets there.
    mem().words(s103::kTriples, {4, 1, 7});
    EXPECT_EQ(run_step(0x801E51B4), 4);
    set_slot_step(4, 1, 7);
    EXPECT_EQ(run_step(0x801E5204), 5);
    EXPECT_EQ(run_step(0x801E5234), 6);
    // The list is empty again after a met wait and the step that follows it, so a later wait
    // cannot pass on these old triples.
    EXPECT_EQ(wait_count(), 0u);
}

}  // namespace scene_103_steps_test
