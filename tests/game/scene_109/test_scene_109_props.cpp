// Scene 109's props through file 35's rows on the kit's fakes: props B's
// resources (sizes before each load, a failed file not counted), the build
// (module templates copied to the stack, one copy serving two creations, the
// render bit ORed in, the images set after), part 3 hidden on its times, part
// 4's blink every fourth frame from 33.6 s, and the moves of parts 5 and 6
// against the MIPS rows (the half-time test before the timer's reading, the
// frame the timer passes writing nothing).
#include <cmath>
#include <vector>

#include "game/scene_109/props.h"
#include "tests/game/scene_109/scene_109_golden.h"
#include "tests/game/scene_109/scene_109_steps.h"

namespace scene_109_steps_test {

namespace {
// part_create as the build calls it: the template's address and first word at
// the call; it marks each copy it is given, so a copy made again shows unmarked.
std::vector<std::pair<uint32_t, uint32_t>> g_created;
void record_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t tmpl = static_cast<uint32_t>(ctx->r5);
    // The word is read before the mark goes in, so the first creation from a copy shows the
    // template's own word and a second creation from the same copy shows 0xCAFE0000.
    g_created.push_back({tmpl, vuderu::load_u32(rdram, tmpl)});
    // Templates whose address has 0x8038 or 0x801E as its upper half are left unmarked. Marking
    // them would spoil the words that later copies and the check on 0x801E84F8 depend on; an
    // address anywhere else is taken as a stack copy.
    if ((tmpl >> 16) != 0x8038u && (tmpl >> 16) != 0x801Eu) vuderu::store_u32(rdram, tmpl, 0xCAFE0000u);
    ctx->r2 = 0;
}
}  // namespace

// Runs the same load step twice, first with the file loader answering 0 and then with 1. The first
// run shows that the sizes are in place and both files are asked for whatever the answer; the
// second shows that only a load answering non-zero leads to a record being added.
TEST_F(Scene109Steps, PropsBLoadTheirFilesWithTheSizesWrittenFirstAndCountOnlyLoadedOnes) {
    answer(sv::load_kind_file_first, 0);
    EXPECT_EQ(run_step(0x801E3E00), 1);
    const auto kinds = calls_to(sv::load_kind_files);
    const uint32_t want[] = {601, 605, 1087, 164, 167, 55, 56};
    ASSERT_EQ(kinds.size(), 7u);
    for (uint32_t n = 0; n < 7; ++n) {
        EXPECT_EQ(kinds[n].a[0], want[n]);
        // The resource records lie 24 bytes apart in the order of the kinds, so the last one, for
        // n = 6, is at 0x8038DD90 + 144 = 0x8038DE20.
        EXPECT_EQ(kinds[n].a[1], 0x8038DD90u + 24 * n);
    }
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 7u);
    const auto files = calls_to(sv::load_kind_file_first);
    ASSERT_EQ(files.size(), 2u) << "1088 loaded though 1089 failed";
    EXPECT_EQ(files[0].a[0], 1089u);
    EXPECT_EQ(files[1].a[0], 1088u);
    EXPECT_EQ(files[1].a[1], 0x8038DF7Cu);
    // Each size sits 4 bytes into its file record: the second record starts at 0x8038DF7C and its
    // size is at 0x8038DF80. Both loads have answered 0 here, so the sizes cannot depend on a load
    // succeeding.
    EXPECT_EQ(mem().u32(0x8038DF74), 4096u);
    EXPECT_EQ(mem().u32(0x8038DF80), 2048u);
    EXPECT_TRUE(calls_to(sv::support_file_record_add).empty());
    answer(sv::load_kind_file_first, 1);
    // Without clearing, the calls of the failed run would be counted together with those of this
    // one.
    clear_calls();
    run_step(0x801E3E00);
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 2u);
}

TEST_F(Scene109Steps, ThePropBuildCopiesTheModuleTemplatesOnceEachAndORsTheRenderBit) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::part_create), &record_part_create);
    g_created.clear();
    // The two module templates get different first words, so the word seen at each creation tells
    // which template the stack copy was made from.
    mem().u32(0x801E84E8, 0xA0000001).u32(0x801E84F8, 0xB0000002);
    // The word starts as 0x13 and not zero, so a plain store of the render bit would show: ORing
    // 0x100 into 0x13 gives the 0x113 expected below, while a store would leave 0x100.
    for (uint32_t n = 4; n <= 6; ++n) mem().u32(record(n) + 0x24, 0x13);
    // These three floats are planted in the module's data and turn up again in the records: 0.75
    // in record 1, -2.5 in record 4 and 11 in record 6.
    setf(0x801E8C88, 0.75f);
    setf(0x801E8C94, -2.5f);
    setf(0x801E8CA8, 11.0f);
    EXPECT_EQ(run_step(0x801E3F20), 2);
    ASSERT_EQ(g_created.size(), 7u);
    // The seven creations fall into four groups: 0 and 1 use the template at 0x8038D88C, 2 uses a
    // copy of the module's first template, 3 and 4 use the one at 0x8038D89C, and 5 and 6 share a
    // copy of the module's second.
    EXPECT_EQ(g_created[0].first, 0x8038D88Cu);
    EXPECT_EQ(g_created[1].first, 0x8038D88Cu);
    EXPECT_EQ(g_created[3].first, 0x8038D89Cu);
    EXPECT_EQ(g_created[4].first, 0x8038D89Cu);
    EXPECT_EQ(g_created[2].second, 0xA0000001u) << "a copy of the module's template";
    EXPECT_EQ(g_created[5].second, 0xB0000002u) << "copied again for the second template";
    EXPECT_EQ(g_created[6].first, g_created[5].first) << "the same copy serves both";
    EXPECT_EQ(g_created[6].second, 0xCAFE0000u) << "not copied again " << std::hex << g_created[6].first;
    EXPECT_EQ(g_created[2].first, g_created[5].first) << "one place on the stack";
    EXPECT_EQ(mem().u32(0x801E84F8), 0xB0000002u) << "the module's bytes untouched";
    const auto anims = calls_to(sv::set_part_animation);
    // Parts 4, 5 and 6 all take kind 167; what tells them apart is the image kind given to each
    // afterwards, 1089 for part 4 and 1088 for the other two.
    const uint32_t kinds[] = {601, 605, 1087, 164, 167, 167, 167};
    ASSERT_EQ(anims.size(), 7u);
    for (uint32_t n = 0; n < 7; ++n) EXPECT_EQ(anims[n].a[2], kinds[n]) << n;
    EXPECT_EQ(f(record(0) + 0x0C), 900.0f);
    EXPECT_EQ(f(record(1) + 0x18), 0.75f);
    EXPECT_EQ(mem().u32(record(3) + 0x30), 0xC01E8490u);
    EXPECT_EQ(mem().u8(part(3) + 0x22), 0u);
    EXPECT_EQ(f(record(4) + 0x04), -3.5f);
    EXPECT_EQ(f(record(4) + 0x08), -2.5f);
    EXPECT_EQ(mem().u16(record(4) + 0x10), 227u);
    EXPECT_EQ(mem().u16(record(4) + 0x12), 3845u);
    EXPECT_EQ(f(record(4) + 0x1C), 0.25f);
    EXPECT_EQ(f(record(4) + 0x20), 0.75f);
    EXPECT_EQ(mem().u8(record(4) + 0x48), 117u);
    EXPECT_EQ(mem().u8(record(4) + 0x4A), 231u);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 0u);
    EXPECT_EQ(f(record(6) + 0x04), 11.0f);
    EXPECT_EQ(f(record(6) + 0x18), 60.0f);
    for (uint32_t n = 4; n <= 6; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x24), 0x113u) << "bit 0x100 ORed in " << n;
        EXPECT_EQ(mem().u32(record(n) + 0x30), 0xC01D9408u) << n;
    }
    EXPECT_EQ(mem().u16(record(5) + 0x12), 2048u);
    const auto images = calls_to(sv::kind_entry_address);
    ASSERT_EQ(images.size(), 3u);
    const uint32_t image_kinds[] = {1089, 1088, 1088};
    for (uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(images[n].a[0], kSupport);
        EXPECT_EQ(images[n].a[1], record(4 + n) + 0x40);
        EXPECT_EQ(images[n].a[2], image_kinds[n]);
        EXPECT_EQ(images[n].a[3], 0u);
    }
}

// Checks both sides of each time. One microsecond early the step answers its own number and leaves
// the part shown; on the exact microsecond it hides the part and answers the next number. The
// first row, for example, answers 1 at 36'599'997 and 2 at 36'599'998.
TEST_F(Scene109Steps, SupportPart3IsHiddenAtEachOfItsSixTimes) {
    const uint32_t steps[] = {0x801E48A0, 0x801E48F0, 0x801E4940, 0x801E4990, 0x801E49E0, 0x801E4A30};
    const uint64_t times[] = {36'599'998, 41'533'332, 46'533'332, 47'133'331, 49'133'331, 52'366'664};
    for (int i = 0; i < 6; ++i) {
        // The flag is raised again for each row because the row before has just cleared it;
        // otherwise the check that the part is still shown would fail before the time.
        mem().u8(part(3) + 0x22, 1);
        set_clock_us(times[i] - 1);
        EXPECT_EQ(run_step(steps[i]), i + 1);
        EXPECT_EQ(mem().u8(part(3) + 0x22), 1u) << i;
        set_clock_us(times[i]);
        EXPECT_EQ(run_step(steps[i]), i + 2);
        EXPECT_EQ(mem().u8(part(3) + 0x22), 0u) << i;
    }
}

TEST_F(Scene109Steps, SupportPart4BlinksOnEveryFourthFrameFrom33Point6SecondsAndHidesAt36Point6) {
    // Phase and count start from non-zero values so that the gate's clearing of them can be seen,
    // and seen to happen only once actor 3's slot 0 has reached step 2.
    mem().u32(s109::kBlinkPartPhase, 1).u32(s109::kBlinkPartCount, 9);
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E4AC0), 0);
    EXPECT_EQ(mem().u32(s109::kBlinkPartCount), 9u) << "cleared only on passing";
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E4AC0), 1);
    EXPECT_EQ(mem().u32(s109::kBlinkPartPhase), 0u);
    EXPECT_EQ(mem().u32(s109::kBlinkPartCount), 0u);
    // This is the last microsecond before the blink begins. The call made here does not advance
    // the count: the first flip below still needs four shown frames, not three.
    set_clock_us(33'599'997);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4B14), 1);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 0u) << "not shown before 33.6 s";
    set_clock_us(33'599'998);
    std::vector<int> flips;
    std::vector<uint32_t> entries, reds;
    // The count runs 1, 2, 3 and on the fourth frame the image is set and the count returns to 0.
    // Starting from phase 0, frame 4 sets image 1 with red 205, frame 8 image 0 with red 209, and
    // frame 12 image 1 again.
    for (int frame = 1; frame <= 12; ++frame) {
        clear_calls();
        EXPECT_EQ(run_step(0x801E4B14), 1);
        EXPECT_EQ(mem().u8(part(4) + 0x22), 1u);
        for (const auto& c : calls_to(sv::kind_entry_address)) {
            EXPECT_EQ(c.a[1], record(4) + 0x40);
            EXPECT_EQ(c.a[2], 1089u);
            flips.push_back(frame), entries.push_back(c.a[3]), reds.push_back(mem().u8(record(4) + 0x48));
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(entries, (std::vector<uint32_t>{1, 0, 1}));
    EXPECT_EQ(reds, (std::vector<uint32_t>{205, 209, 205}));
    EXPECT_EQ(mem().u8(record(4) + 0x4A), 223u);
    // A phase word of 1 gives the first tint with image 0.
    mem().u32(s109::kBlinkPartPhase, 1).u32(s109::kBlinkPartCount, 3);
    // With the count planted at 3, the very next frame is the fourth, so one call is enough to see
    // the flip.
    clear_calls();
    run_step(0x801E4B14);
    EXPECT_EQ(mem().u8(record(4) + 0x49), 228u);
    EXPECT_EQ(calls_to(sv::kind_entry_address).at(0).a[3], 0u);
    set_clock_us(36'599'998);
    EXPECT_EQ(run_step(0x801E4B14), 2);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 0u);
}

// The moves against the MIPS rows: mode 0 through prop script 9's step 2, modes
// 1 and 2 through its step 4. The library's unit is set so that the end test
// has not passed and the half-time test has passed only for mode 2.
TEST_F(Scene109Steps, ThePartMovesAndTheirFadesAreTheMipsRows) {
    // Mode 0's step reads its four floats from one set of addresses and the step for modes 1 and 2
    // from another. Both sets get the same values, so the rows differ only by the path taken
    // through the code.
    setf(0x801E8CC0, 3.25f), setf(0x801E8CC8, -1.5f), setf(0x801E8CC4, 7.3f), setf(0x801E8CCC, 40.1f);
    setf(0x801E8CDC, 3.25f), setf(0x801E8CE4, -1.5f), setf(0x801E8CE0, 7.3f), setf(0x801E8CE8, 40.1f);
    // A row holds the mode, the elapsed microseconds, a flag for a NaN divisor, the word for
    // 0x801E8CD8, the three expected floats as raw bits, and the expected alpha.
    for (const auto& row : scene_109_golden::kMoves) {
        const int mode = static_cast<int>(row[0]);
        const uint64_t us = row[1];
        const double divisor = row[2] != 0 ? std::nan("") : 1e6;
        setd(mode == 0 ? 0x801E8CB8 : 0x801E8CD0, divisor);
        mem().u32(0x801E8CD8, static_cast<uint32_t>(row[3]));
        // For mode 2 the unit is a third of the elapsed time, so the timer reads as 3 units: past
        // half of its 5 but short of the end. With 1e9 the reading stays far below 2.5 and neither
        // test passes.
        setd(kLibraryUnit, mode == 2 ? static_cast<double>(us) / 3.0 : 1e9);
        set_clock_us(0);
        run_step(0x801E4D14);  // timer (3, 5) started at 0
        set_clock_us(us);
        const uint32_t vram = mode == 0 ? 0x801E4D5C : 0x801E4F4C;
        EXPECT_EQ(run_step(vram), mode == 0 ? 2 : 4) << us;
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t want = static_cast<uint32_t>(row[4 + i]), got = mem().u32(record(5) + 0x04 + 4 * i);
            // A NaN only has to be a NaN, since its sign and payload bits may differ from one
            // machine to another. Other results are compared bit for bit, which also tells 0 from
            // -0.
            if (std::isnan(std::bit_cast<float>(want)))
                EXPECT_TRUE(std::isnan(std::bit_cast<float>(got))) << "mode " << mode << " us " << us << " field " << i;
            else
                EXPECT_EQ(got, want) << "mode " << mode << " us " << us << " field " << i;
        }
        EXPECT_EQ(mem().u8(record(5) + 0x4B), row[7]) << "alpha, mode " << mode << " us " << us;
    }
}

TEST_F(Scene109Steps, TheSecondMoveTestsHalfTimeBeforeReadingTheTimerAndItsEndWritesNothing) {
    setd(0x801E8D10, 1e6);
    setf(0x801E8D18, 4.5f);
    set_clock_us(59'866'664);
    EXPECT_EQ(run_step(0x801E5414), 4);
    set_clock_us(59'866'664 + 1'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5460), 4);
    std::vector<uint32_t> order;
    // A timer test is noted by the bits of the time it asks about and a reading of the elapsed
    // time by 0, so one list shows both the order and the arguments.
    for (const auto& c : calls())
        if (c.vram == sv::actor_timer_passed || c.vram == sv::actor_timer_elapsed_us)
            order.push_back(c.vram == sv::actor_timer_passed ? c.a[2] : 0);
    // As single floats the first two words are about 4.500004 and 2.250002: the end is tested
    // first, then half of it, and only then is the elapsed time read.
    EXPECT_EQ(order, (std::vector<uint32_t>{0x40900008u, 0x40100008u, 0}));
    EXPECT_EQ(calls_to(sv::actor_timer_passed)[0].a[1], 6u);
    // 510 is twice 255, so the fade reaches full at half time. One second in, 510 / 4.5 is 113.3,
    // stored as 113.
    EXPECT_EQ(mem().u8(record(6) + 0x4B), 113u) << "510 x 1 / 4.5, rising";
    // The planted word would be overwritten if the ending frame still worked out a position.
    mem().u32(record(6) + 0x08, 0x12345678);
    set_clock_us(59'866'664 + 4'500'004);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5460), 5);
    EXPECT_EQ(mem().u32(record(6) + 0x08), 0x12345678u) << "nothing written on the frame the timer passes";
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    EXPECT_TRUE(calls_to(sv::actor_timer_elapsed_us).empty());
}

}  // namespace scene_109_steps_test

namespace scene_109_steps_test {

// The support object with four parts: part 4's blink and part 5's move reach
// nothing; each says so once for its step and goes on (the blink's phase and
// count still kept), no write or call made for the missing part.
TEST_F(Scene109Steps, WithoutTheirPartsTheBlinkAndTheMoveSaySoOnceAndWriteNothing) {
    // Clearing this link ends the support object's part list after part 3. The memory of parts 4
    // and 5 and their records is still there, so a stray write to them would show against the
    // values planted next.
    mem().u32(part(3) + 0x10, 0);
    mem().u8(part(4) + 0x22, 7).u8(record(4) + 0x48, 7).u32(record(5) + 0x04, 0x12345678).u8(record(5) + 0x4B, 7);
    // A count of 3 makes the first call a flip frame, the one on which the missing part would
    // otherwise be given its image and tint.
    mem().u32(s109::kBlinkPartPhase, 0).u32(s109::kBlinkPartCount, 3);
    set_clock_us(33'600'000);
    int32_t next = 0;
    std::string said = said_by(0x801E4B14, next);
    EXPECT_EQ(next, 1);
    EXPECT_NE(said.find("0x801E4B14"), std::string::npos) << said;
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty());
    EXPECT_EQ(mem().u8(part(4) + 0x22), 7u);
    EXPECT_EQ(mem().u8(record(4) + 0x48), 7u);
    EXPECT_EQ(mem().u32(s109::kBlinkPartPhase), 1u) << "the phase still flips";
    EXPECT_EQ(mem().u32(s109::kBlinkPartCount), 0u);
    // The second call comes with the count at 0, so it is an ordinary frame; the message is held
    // back because this step has already given it.
    said = said_by(0x801E4B14, next);
    EXPECT_EQ(said.find("0x801E4B14"), std::string::npos) << "said once: " << said;
    setd(0x801E8CB8, 1e6);
    set_clock_us(0);
    run_step(0x801E4D14);
    set_clock_us(1'000'000);
    said = said_by(0x801E4D5C, next);
    EXPECT_EQ(next, 2);
    // The blink's earlier message does not silence this one: the once-only rule is kept for each
    // step separately.
    EXPECT_NE(said.find("0x801E4D5C"), std::string::npos) << said;
    EXPECT_EQ(mem().u32(record(5) + 0x04), 0x12345678u);
    EXPECT_EQ(mem().u8(record(5) + 0x4B), 7u);
}

}  // namespace scene_109_steps_test
