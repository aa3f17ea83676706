// Scene 104's six-part model through file 30's rows on the kit's fakes: the
// build's calls in order (part 2's entry word through kind_entry_address into
// +0x40 of its compact record, then its +0x30, then the last three
// animations) and every part's record; a build without a holder's parts
// writing nothing and reporting once; the spins' turns, part 1's alpha and the
// rises against the MIPS goldens (tests/game/scene_104/scene_104_spins_golden.h,
// a zero divisor included); parts 0 and 1 frame by frame from 2.3 s to 21 s
// (the turn on the frame the 2.5 s wait ends, 7782 at 9.5 s, 119 slow turns
// and the 120th call without one, held to 16.5 s, the spin-up, -546 a frame,
// the heading wrapping past 32767; part 1 fading to 1, yellow at 16.5 s, 127
// at 20.5 s); a rise's last frame keeping the height before it; the holds.
#include <bit>
#include <cmath>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut1_model.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_104/scene_104_spins_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut1_model_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;
namespace gold = ::scene_104_spins_golden;
using game::steps::script_vrams;

constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kParts = 0x80522000, kRecords = 0x80524000;

class Scene104Model : public scenetest::SceneTest {
protected:
    Scene104Model() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
        // Actor 3's holder with six parts, linked and gathered, each with its compact record.
        mem().u32(0x8038D8CC, kHolder).u32(0x8038D8D0, kTable).u32(kHolder + 0x24, part(0));
        for (uint32_t k = 0; k < 6; ++k)
            mem().u32(kTable + 4 * k, part(k)).u32(part(k) + 0x10, k < 5 ? part(k + 1) : 0).u32(part(k) + 0x30, record(k)).u8(part(k) + 0x22, 1);
        for (uint32_t d = 0x801EC6D0; d <= 0x801EC708; d += 8) setd(d, 1'000'000.0);
        setd(0x801EC6F8, 127.0);
        answer(sv::object_gather_parts, 6);
    }
    static uint32_t part(uint32_t k) { return kParts + 0x100 * k; }
    static uint32_t record(uint32_t k) { return kRecords + 0x100 * k; }
    void setd(uint32_t a, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    uint16_t heading(uint32_t k) { return mem().u16(record(k) + 0x12); }
    uint8_t alpha(uint32_t k) { return mem().u8(record(k) + 0x4B); }
    int32_t part0(int32_t i) { return run_step(script_vrams<&s104::cut1_part0_script>[i]); }
    int32_t part1(int32_t i) { return run_step(script_vrams<&s104::cut1_part1_script>[i]); }
    // Actor 3's timer `id` started at clock 0, the clock then E past it.
    void timer_at(uint32_t id, uint64_t e) {
        set_clock_us(0);
        run(sv::actor_timer_start, 3u, id);
        set_clock_us(e);
        clear_calls();
    }
    static double d_of(int64_t hi, int64_t lo) {
        return std::bit_cast<double>((static_cast<uint64_t>(hi) << 32) | static_cast<uint64_t>(lo));
    }
};

TEST_F(Scene104Model, TheBuildMakesItsCallsInOrderAndSetsEveryPart) {
    EXPECT_EQ(part0(1), 2);
    std::vector<uint32_t> order;
    for (uint32_t c : called())
        if (c != sv::scene_clock_passed) order.push_back(c);
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::part_create, sv::part_create, sv::part_create, sv::part_create, sv::part_create,
                                            sv::part_create, sv::object_gather_parts, sv::set_part_animation, sv::set_part_animation,
                                            sv::set_part_animation, sv::kind_entry_address, sv::set_part_animation,
                                            sv::set_part_animation, sv::set_part_animation, sv::support_sound_play}));
    const auto creates = calls_to(sv::part_create);
    const uint32_t templates[] = {0x8038D88C, 0x8038D89C, 0x8038D89C, 0x8038D89C, 0x8038D89C, 0x8038D88C};
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(creates[k].a[1], templates[k]) << k;
    const auto anims = calls_to(sv::set_part_animation);
    const uint32_t want[][3] = {{0, 1162, 0}, {1, 1162, 1}, {2, 1162, 2}, {3, 1162, 3}, {4, 727, 0}, {5, 722, 0}};
    for (uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ((std::vector<uint32_t>{anims[k].a[0], anims[k].a[1], anims[k].a[2], anims[k].a[3]}),
                  (std::vector<uint32_t>{kHolder, want[k][0], want[k][1], want[k][2]}))
            << k;
    const auto entry = calls_to(sv::kind_entry_address);
    EXPECT_EQ((std::vector<uint32_t>{entry[0].a[0], entry[0].a[1], entry[0].a[2], entry[0].a[3]}),
              (std::vector<uint32_t>{kHolder, record(2) + 0x40, 1162, 4}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{590}));
    const float where[][3] = {{0, 0, -42}, {0, 0, -42}, {0, 0, 0}, {0, 0, 0}, {0, 15, -41}, {0, 8, -42}};
    for (uint32_t k = 0; k < 6; ++k) {
        for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(f(record(k) + 4 + 4 * c), where[k][c]) << k;
        for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(f(record(k) + 0x18 + 4 * c), 1.0f) << k;
        EXPECT_EQ(heading(k), 0u);
    }
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(mem().u8(part(k) + 0x22), k == 2 || k == 3 ? 0u : 1u) << "hidden: " << k;
    EXPECT_EQ(mem().u32(record(2) + 0x30), 0xC01EB6D0u);
    for (uint32_t k : {1u, 4u}) {
        EXPECT_EQ(mem().u32(record(k) + 0x30), 0xC01D9110u);
        EXPECT_EQ(mem().u32(record(k) + 0x24), 256u);
        EXPECT_EQ((std::vector<uint32_t>{mem().u8(record(k) + 0x48), mem().u8(record(k) + 0x49), mem().u8(record(k) + 0x4A), alpha(k)}),
                  (std::vector<uint32_t>{102, 229, 229, 127}));
    }
    for (uint32_t k : {0u, 2u, 3u, 5u}) EXPECT_EQ(mem().u32(record(k) + 0x24), 0u) << k;
}

TEST_F(Scene104Model, ABuildWithoutThePartsWritesNothingAndReportsOnce) {
    mem().u32(kHolder + 0x24, 0).u32(0x8038D8D0, 0);
    answer(sv::object_gather_parts, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(part0(1), 2);
    EXPECT_EQ(part0(1), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    const size_t first = said.find("0x801E3BAC");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E3BAC", first + 1), std::string::npos) << "once: " << said;
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(f(record(k) + 0x18), 0.0f) << k;
    EXPECT_EQ(mem().u32(record(2) + 0x30), 0u);
    EXPECT_EQ(mem().u32(record(2) + 0x40), 0u);
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty()) << "no field address to pass";
    // The turns skip the part as well.
    EXPECT_EQ(part0(2), 3);
    EXPECT_EQ(heading(0), 0u);
}

TEST_F(Scene104Model, TheSpinsTurnsAlphasAndRisesFollowTheMipsGoldens) {
    // Spin-down (part 0 on timer (3, 0), step 10): one frame's turn at E, the heading's 16 bits.
    for (const auto& r : gold::kSpinDown) {
        setd(0x801EC6D0, d_of(r[0], r[1]));
        timer_at(0, static_cast<uint64_t>(r[2]));
        mem().u16(record(0) + 0x12, 1000);
        EXPECT_EQ(part0(10), 10) << r[2];
        EXPECT_EQ(heading(0), static_cast<uint16_t>(1000 + r[3])) << r[2];
    }
    // Spin-up (part 1 on timer (3, 1), step 12): the turn backward, and the fade-in's alpha.
    for (const auto& r : gold::kSpinUp) {
        setd(0x801EC6E8, d_of(r[0], r[1]));
        timer_at(1, static_cast<uint64_t>(r[2]));
        mem().u16(record(1) + 0x12, 1000);
        EXPECT_EQ(part1(12), 12) << r[2];
        EXPECT_EQ(heading(1), static_cast<uint16_t>(1000 - r[3])) << r[2];
    }
    for (const auto& r : gold::kFadeIn) {
        setd(0x801EC6F8, r[0]);
        setd(0x801EC6F0, r[1]);
        timer_at(1, static_cast<uint64_t>(r[2]));
        EXPECT_EQ(part1(12), 12);
        EXPECT_EQ(alpha(1), static_cast<uint32_t>(r[3])) << r[0] << " " << r[1] << " " << r[2];
    }
    // The slow turn's alpha on its n-th frame (the counter holding n - 1 before the call).
    for (const auto& [n, a] : gold::kSlowAlpha) {
        mem().u32(0x801EB7D0, n - 1);
        EXPECT_EQ(part1(10), 10) << n;
        EXPECT_EQ(alpha(1), a) << n;
        EXPECT_EQ(mem().u32(0x801EB7D0), n);
    }
    // The rises (parts 2 and 3 on timers (3, 2) and (3, 3)): y formed in double.
    for (const auto& r : gold::kRise) {
        for (const auto& [id, divisor, step13] :
             {std::tuple{2u, 0x801EC700u, script_vrams<&s104::cut1_rise2_script>[13]},
              {3u, 0x801EC708u, script_vrams<&s104::cut1_rise3_script>[13]}}) {
            setd(divisor, r.divisor);
            timer_at(id, r.us);
            EXPECT_EQ(run_step(step13), 13);
            const uint32_t y = mem().u32(record(id) + 0x08);
            if (std::isnan(std::bit_cast<float>(r.y)))
                EXPECT_TRUE(std::isnan(std::bit_cast<float>(y))) << r.us;
            else
                EXPECT_EQ(y, r.y) << id << " " << r.us;
        }
    }
}

// Parts 0 and 1 frame by frame from 2.3 s to 21 s, both scripts from their
// turning steps, the clock 1/60 s a frame.
TEST_F(Scene104Model, PartsZeroAndOneFollowTheSpinningTimelineFrameByFrame) {
    struct Frame {
        uint64_t us;
        int32_t from0, to0, from1, to1;
        int32_t turn0, turn1;  // the headings' change that frame
        uint32_t heading0, alpha1;
    };
    std::vector<Frame> frames;
    int32_t i0 = 2, i1 = 1;
    mem().u16(record(0) + 0x12, 0x7E00).u16(record(1) + 0x12, 0x7E00);  // 32256: past 32767 on the first turn
    mem().u8(record(1) + 0x4B, 127);
    for (uint64_t us = 2'300'000; us < 21'000'000; us += 16'667) {
        set_clock_us(us);
        const uint16_t h0 = heading(0), h1 = heading(1);
        Frame fr{us, i0, 0, i1, 0, 0, 0, 0, 0};
        fr.to0 = i0 = part0(i0);
        fr.to1 = i1 = part1(i1);
        fr.turn0 = static_cast<int16_t>(static_cast<uint16_t>(heading(0) - h0));
        fr.turn1 = static_cast<int16_t>(static_cast<uint16_t>(heading(1) - h1));
        fr.heading0 = heading(0);
        fr.alpha1 = alpha(1);
        frames.push_back(fr);
    }
    const auto first = [&](auto pred) {
        for (size_t n = 0; n < frames.size(); ++n)
            if (pred(frames[n])) return n;
        ADD_FAILURE() << "no such frame";
        return size_t{0};
    };
    // The fast turns until 2.5 s, the last on the frame the wait ends; the heading wraps past 32767.
    const size_t end9 = first([](const Frame& f) { return f.from0 == 9 && f.to0 == 10; });
    EXPECT_GE(frames[end9].us, 2'500'000u);
    EXPECT_LT(frames[end9].us, 2'500'000u + 16'667u);
    for (size_t n = 0; n <= end9; ++n) EXPECT_EQ(frames[n].turn0, 546) << n;
    EXPECT_EQ(frames[0].heading0, 0x7E00u + 546u) << "past 32767 the heading wraps to negative as a halfword";
    // 7782 as 9.5 s is reached, then 119 turns of 136 and the 120th call without one.
    const size_t end10 = first([](const Frame& f) { return f.from0 == 10 && f.to0 == 11; });
    EXPECT_GE(frames[end10].us, 9'500'000u);
    EXPECT_LT(frames[end10].us, 9'500'000u + 16'667u);
    EXPECT_EQ(frames[end10].heading0, 7782u);
    EXPECT_GT(frames[end10 - 1].turn0, 135);
    EXPECT_LT(frames[end10 - 1].turn0, 140) << "the spin-down's last turn near 6 degrees";
    for (size_t n = end10 + 1; n < end10 + 120; ++n) EXPECT_EQ(frames[n].turn0, 136) << n - end10;
    EXPECT_EQ(frames[end10 + 120].from0, 11);
    EXPECT_EQ(frames[end10 + 120].to0, 12) << "the 120th call moves on";
    EXPECT_EQ(frames[end10 + 120].turn0, 0);
    EXPECT_EQ(frames[end10 + 120].heading0, (7782u + 119u * 136u) & 0xFFFF);
    // Held until 16.5 s, the spin-up to 20.5 s, then -546 a frame.
    const size_t end12 = first([](const Frame& f) { return f.from0 == 12 && f.to0 == 13; });
    EXPECT_GE(frames[end12].us, 16'500'000u);
    for (size_t n = end10 + 120; n <= end12; ++n) EXPECT_EQ(frames[n].turn0, 0) << n;
    const size_t end13 = first([](const Frame& f) { return f.from0 == 13 && f.to0 == 14; });
    EXPECT_GE(frames[end13].us, 20'500'000u);
    EXPECT_LT(frames[end13].us, 20'500'000u + 16'667u);
    EXPECT_EQ(frames[end13].turn0, 0) << "the spin-up's closing frame does not turn";
    EXPECT_LT(frames[end12 + 1].turn0, 0);
    EXPECT_GT(frames[end12 + 1].turn0, -20) << "the spin-up starts near 0";
    EXPECT_LT(frames[end13 - 1].turn0, -540);
    for (size_t n = end13 + 1; n < frames.size(); ++n) EXPECT_EQ(frames[n].turn0, -546) << n;
    EXPECT_EQ(frames.back().to0, s104::kPart0Rest);
    // Part 1: one step behind in its script, the same turns on the same frames; its alpha.
    for (const Frame& f : frames) EXPECT_EQ(f.turn1, f.turn0) << f.us;
    const size_t fade_end = first([](const Frame& f) { return f.from1 == 10 && f.to1 == 11; });
    EXPECT_EQ(fade_end, end10 + 120);
    for (size_t n = end10 + 1; n < end10 + 120; ++n)
        EXPECT_EQ(frames[n].alpha1, 127u - (127u * static_cast<uint32_t>(n - end10) + 119u) / 120u) << n - end10;
    EXPECT_EQ(frames[end10 + 119].alpha1, 1u);
    EXPECT_EQ(frames[end12].alpha1, 1u);
    EXPECT_EQ((std::vector<uint32_t>{mem().u8(record(1) + 0x48), mem().u8(record(1) + 0x49), mem().u8(record(1) + 0x4A)}),
              (std::vector<uint32_t>{255, 255, 0}));
    EXPECT_LT(frames[end12 + 2].alpha1, 10u);
    EXPECT_GT(frames[end13 - 1].alpha1, 120u);
    EXPECT_EQ(frames[end13].alpha1, 127u);
    EXPECT_EQ(frames.back().to1, s104::kPart1Rest);
}

// The slow turns' counters are compared unsigned: a count past 2^31 moves on
// without a turn; one that wraps to 0 turns (and fades) as a first frame would not.
TEST_F(Scene104Model, TheSlowTurnsCountersAreComparedUnsigned) {
    struct Row {
        uint32_t before;
        int32_t returns0, returns1;
        uint16_t heading;
        uint8_t alpha;
    };
    const Row rows[] = {{118, 11, 10, 136, 1}, {119, 12, 11, 0, 50}, {0x7FFFFFFF, 12, 11, 0, 50}, {0xFFFFFFFF, 11, 10, 136, 127}};
    for (const Row& r : rows) {
        mem().u32(0x801EB778, r.before).u32(0x801EB7D0, r.before);
        mem().u16(record(0) + 0x12, 0).u16(record(1) + 0x12, 0).u8(record(1) + 0x4B, 50);
        EXPECT_EQ(part0(11), r.returns0) << r.before;
        EXPECT_EQ(part1(10), r.returns1) << r.before;
        EXPECT_EQ(mem().u32(0x801EB778), r.before + 1);
        EXPECT_EQ(heading(0), r.heading) << r.before;
        EXPECT_EQ(heading(1), r.heading) << r.before;
        EXPECT_EQ(alpha(1), r.alpha) << r.before;
    }
}

// A rise's last frame (the timer past 5.0) stops the timer and keeps the
// height of the frame before; the holds never move or turn.
TEST_F(Scene104Model, ARisesLastFrameKeepsItsHeightAndTheHoldsHold) {
    const auto& v = script_vrams<&s104::cut1_rise2_script>;
    set_clock_us(1'999'999);
    EXPECT_EQ(run_step(v[12]), 12);
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(v[12]), 13);
    set_clock_us(6'999'999);
    EXPECT_EQ(run_step(v[13]), 13);
    const uint32_t y = mem().u32(record(2) + 0x08);
    EXPECT_GT(std::bit_cast<float>(y), 30.99f);
    set_clock_us(7'000'000);
    clear_calls();
    EXPECT_EQ(run_step(v[13]), 14);
    EXPECT_EQ(mem().u32(record(2) + 0x08), y);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop}));
    EXPECT_EQ(run_step(v[14]), 14);
    for (int32_t i = 18; i <= 20; ++i) EXPECT_EQ(part0(i), i);
    for (int32_t i = 17; i <= 20; ++i) EXPECT_EQ(part1(i), i);
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(heading(1), 0u);
    // The end steps turn on every call.
    EXPECT_EQ(part0(17), 17);
    EXPECT_EQ(heading(0), static_cast<uint16_t>(-546));
}

// The rises' steps at their own addresses: step 0 waits on actor 3's
// record, steps 1-11 advance, step 12
// waits for 2 s, step 13 rises, step 14 ends.
TEST_F(Scene104Model, TheRisesStepsSitAtTheirAddressesAndStepsOneToElevenAdvance) {
    const uint32_t firsts[] = {0x801E4D6C, 0x801E4F64};
    const uint32_t laters[2][3] = {{0x801E4E1C, 0x801E4E68, 0x801E4F10}, {0x801E5014, 0x801E5060, 0x801E5108}};
    const uint32_t zeros[] = {0x801E4D28, 0x801E4F20};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        // Step 0: actor 3's slot 0 at step 2 or later.
        set_slot_step(3, 0, 1);
        clear_calls();
        EXPECT_EQ(run_step(zeros[r]), 0);
        ASSERT_EQ(calls_to(sv::actor_record_copy).size(), 1u);
        EXPECT_EQ(calls_to(sv::actor_record_copy)[0].a[0], 3u);
        set_slot_step(3, 0, 2);
        EXPECT_EQ(run_step(zeros[r]), 1);
        for (int32_t i = 1; i <= 11; ++i) EXPECT_EQ(run_step(firsts[r] + 0x10 * static_cast<uint32_t>(i - 1)), i + 1) << i;
        set_clock_us(1'999'999);
        EXPECT_EQ(run_step(laters[r][0]), 12);
        set_clock_us(2'000'000);
        clear_calls();
        EXPECT_EQ(run_step(laters[r][0]), 13);
        ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
        EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 3u);
        EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], static_cast<uint32_t>(2 + r));
        set_clock_us(3'000'000);
        EXPECT_EQ(run_step(laters[r][1]), 13);
        EXPECT_EQ(run_step(laters[r][2]), 14);
    }
}

}  // namespace scene_104_cut1_model_test
