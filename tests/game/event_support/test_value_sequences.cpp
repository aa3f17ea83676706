// Code file 100's value sequences: the ramp's writes call by call against the
// MIPS-computed goldens, its divisions by 0 and INT_MIN / -1 without a trap, the
// hold's and the count's call counts, busy words, and the state after the end.
#include <vector>

#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "tests/game/event_support/services_fixture.h"
#include "tests/game/event_support/support_services_golden.h"

namespace value_sequences_test {

using gametest::ServicesTest;
namespace v = game::event_support::vram;
namespace es = game::event_support;
constexpr uint32_t kRecord = 0x80450000;

class ValueSequences : public ServicesTest {
protected:
    // message_value_set recorded (and still stored): the values written during one call.
    void record_writes() {
        fake(v::message_value_set).does([this](uint8_t*, vuderu_context* c) {
            written_.push_back(static_cast<int32_t>(c->r4 & 0xFFFF));
            mem().u16(kMessageValue, static_cast<uint16_t>(c->r4));
        });
    }
    // Calls `step` until it returns 1 (at most `limit` calls): per call, the value
    // written (-1 for none).
    std::vector<int32_t> steps_until_done(uint32_t step, uint32_t limit = 64) {
        std::vector<int32_t> per_call;
        for (uint32_t n = 0; n < limit; ++n) {
            written_.clear();
            const uint32_t done = run(step);
            EXPECT_LE(written_.size(), 1u);
            per_call.push_back(written_.empty() ? -1 : written_[0]);
            if (done == 1) break;
        }
        return per_call;
    }
    std::vector<int32_t> written_;
};

TEST_F(ValueSequences, TheRampWritesEachValueAsTheOracleComputes) {
    record_writes();
    for (const auto& r : support_services_oracle::kRamps) {
        mem().words(kRecord, {static_cast<uint32_t>(r.first), static_cast<uint32_t>(r.last), static_cast<uint32_t>(r.frames)});
        run(v::value_ramp_start, kRecord);
        EXPECT_EQ(mem().u32(es::value_ramp::kFramesPerValue), static_cast<uint32_t>(r.per_value)) << r.first << ".." << r.last;
        EXPECT_EQ(mem().u32(es::value_ramp::kBusy), 0x22222u);
        const auto calls = steps_until_done(v::value_ramp_step);
        EXPECT_EQ(calls, r.writes) << r.first << ".." << r.last << " in " << r.frames;
        EXPECT_EQ(calls.size(), r.calls);
        EXPECT_EQ(mem().u32(es::value_ramp::kBusy), 0u);
        EXPECT_EQ(message_value(), 0);
    }
}

// last = first - 1 divides by 0: the processor's result (-1, or 1 for a
// negative count of frames) and no trap.
TEST_F(ValueSequences, ARampWithADivisorOfZeroTakesTheHardwareQuotient) {
    record_writes();
    struct Case {
        int32_t first, last, frames, per_value;
        std::vector<int32_t> writes;
    };
    const Case cases[] = {
        {5, 4, 7, -1, {-1, -1, 0}},
        {5, 4, -7, 1, {-1, 5, 5, -1, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(game::mips::div_s32(c.frames, 0).lo, c.per_value);
        mem().words(kRecord, {static_cast<uint32_t>(c.first), static_cast<uint32_t>(c.last), static_cast<uint32_t>(c.frames)});
        run(v::value_ramp_start, kRecord);
        EXPECT_EQ(mem().u32(es::value_ramp::kFramesPerValue), static_cast<uint32_t>(c.per_value)) << c.frames;
        EXPECT_EQ(steps_until_done(v::value_ramp_step), c.writes) << c.frames;
    }
}

TEST_F(ValueSequences, AfterItsEndTheRampKeepsWritingZeroAndAnsweringOne) {
    record_writes();
    mem().words(kRecord, {5, 5, 0});
    run(v::value_ramp_start, kRecord);
    steps_until_done(v::value_ramp_step);
    mem().u32(es::value_ramp::kBusy, 7);
    written_.clear();
    EXPECT_EQ(run(v::value_ramp_step), 1u);
    EXPECT_EQ(written_, (std::vector<int32_t>{0}));
    EXPECT_EQ(mem().u32(es::value_ramp::kBusy), 0u);
}

TEST_F(ValueSequences, TheHoldShowsItsValueAtOnceAndEndsOnCallLPlusFour) {
    record_writes();
    for (const uint32_t limit : {0u, 1u, 5u}) {
        written_.clear();
        run(v::value_hold_start, 0x10077, limit);
        EXPECT_EQ(written_, (std::vector<int32_t>{0x77}));
        EXPECT_EQ(message_value(), 0x77);
        const auto calls = steps_until_done(v::value_hold_step);
        EXPECT_EQ(calls.size(), limit + 4) << limit;
        EXPECT_EQ(calls.back(), 0);
        EXPECT_EQ(message_value(), 0);
    }
}

TEST_F(ValueSequences, TheCountShowsEachNumberOnceAcknowledged) {
    record_writes();
    auto& equal = fake(game::vram::state_pair_equal).returns({1});
    mem().words(kRecord, {2, 3});
    run(v::value_count_start, kRecord);
    EXPECT_EQ(mem().u32(es::value_count::kBusy), 0x22355u);
    EXPECT_EQ(steps_until_done(v::value_count_step), (std::vector<int32_t>{2, -1, 3, -1, 0}));
    EXPECT_EQ(mem().u32(es::value_count::kBusy), 0u);

    // Not acknowledged: the count waits on its number.
    equal.returns({0});
    run(v::value_count_start, kRecord);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(run(v::value_count_step), 0u);
    EXPECT_EQ(mem().u32(es::value_count::kValue), 2u);
    EXPECT_EQ(mem().u32(es::value_count::kWords.step), 1u);
}

TEST_F(ValueSequences, AStepTableWordOutsideRdramIsReportedAndNothingRuns) {
    mem().words(kRecord, {1, 2, 3});
    run(v::value_ramp_start, kRecord);
    mem().u32(es::value_ramp::kWords.step, 0x10000000);  // no game code stores such a step
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(v::value_ramp_step), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("step table"), std::string::npos);
}

}  // namespace value_sequences_test
