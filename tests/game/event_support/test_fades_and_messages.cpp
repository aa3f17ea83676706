// Code file 100's fades, message sequence, text copy and message value: the
// fade's rumble set-up and arguments, the sequence's calls by delay, its re-arm
// and its end, and copies of 5, 0, -1 bytes and one that would leave RDRAM.
#include <bit>

#include "game/vram/script_library.h"
#include "tests/game/event_support/services_fixture.h"

namespace fades_and_messages_test {

using gametest::ServicesTest;
namespace v = game::event_support::vram;
namespace lv = game::script_library::vram;
namespace ms = game::event_support::message_sequence;

// Drives the fade, message and copy routines through run() and checks their answers, the words
// they leave in memory and the arguments they pass on. Routines they call are replaced:
// neighbour() records calls, and fake() with returns() also gives prepared answers in turn. The
// message sequence is the one piece with a course over time: a start stores the message and the
// delay, and repeated steps then open the message, wait until it is idle and report the end. Its
// state lives in memory between the calls, so the order of the runs within a test matters.
class FadesAndMessages : public ServicesTest {};

TEST_F(FadesAndMessages, FadeBeginSetsUpRumbleThenStartsTheFadeWithLowBytesAndALastZero) {
    neighbour(lv::event_rumble_init);
    auto& fade = neighbour(game::vram::screen_fade_begin);
    // Each word after the address has bits set above the part that is kept, except for the 7:
    // 0x1FF must arrive as 0xFF, 0x180 as 0x80, 0x1000F as 0xF, 0x20003 as 3 and 0x301 as 1. The
    // address passes whole.
    run_words(v::support_fade_begin, {0x80400000, 0x1FF, 0x180, 0x7, 0x1000F, 0x20003, 0x301});
    EXPECT_EQ(order(), (std::vector<uint32_t>{lv::event_rumble_init, game::vram::screen_fade_begin}));
    ASSERT_EQ(fade.count(), 1u);
    const auto& c = fade.calls()[0];
    // The first four arguments are read from registers and the other four from the stack. Seven
    // words went in, so the eighth, the 0, is added by the routine itself.
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3]}), (std::vector<uint32_t>{0x80400000, 0xFF, 0x80, 0x07}));
    EXPECT_EQ((std::vector<uint32_t>{c.stack[0], c.stack[1], c.stack[2], c.stack[3]}),
              (std::vector<uint32_t>{0x000F, 0x0003, 0x01, 0}));
}

TEST_F(FadesAndMessages, FadeRunningAnswersExactlyOneOrZero) {
    // The byte 0x80 must give 1 and not 0x80: the answer is whether the byte is non-zero, not the
    // byte itself.
    for (const auto& [byte, answer] : {std::pair<uint8_t, uint32_t>{0x80, 1}, {1, 1}, {0, 0}}) {
        mem().u8(game::event_support::kFadeByte, byte);
        EXPECT_EQ(run(v::support_fade_running), answer) << int(byte);
    }
}

// Each call of message_sequence_step: what it returns, whether it opened the message.
TEST_F(FadesAndMessages, TheSequenceOpensAfterItsDelayAndEndsTheCallAfterTheMessageCloses) {
    struct Case {
        float delay;
        std::vector<uint32_t> timer_answers;  // actor_timer_passed, in turn
        uint32_t opened_on;                   // the call that opens the message
    };
    // A delay of zero or below uses no timer and opens on the first step. With 2.0 the timer is
    // asked on each step, answers 0, 0, 1, and the message opens on the third.
    const Case cases[] = {{0.0f, {}, 1}, {-1.5f, {}, 1}, {2.0f, {0, 0, 1}, 3}};
    for (const Case& c : cases) {
        auto& start = neighbour(lv::actor_timer_start);
        auto& passed = fake(lv::actor_timer_passed);
        // Reads three answers by index, so a case that gives any timer answers has to give exactly
        // three.
        if (!c.timer_answers.empty()) passed.returns({c.timer_answers[0], c.timer_answers[1], c.timer_answers[2]});
        auto& stop = neighbour(lv::actor_timer_stop);
        auto& message = neighbour(game::vram::message_start);
        auto& idle = fake(game::vram::message_is_idle).returns({0, 1});
        // The delay is a float and travels in f12. It takes the place of the first argument, so
        // the message address goes in the second and the first integer argument is just 0.
        ctx().f12.fl = c.delay;
        run(v::message_sequence_start, 0, 0x80450000);
        EXPECT_EQ(mem().u32(ms::kBusy), 0x65C816u);
        EXPECT_EQ(start.count(), c.delay > 0.0f ? 1u : 0u) << c.delay;
        if (start.count() == 1) {
            EXPECT_EQ((std::vector<uint32_t>{start.calls()[0].a[0], start.calls()[0].a[1]}),
                      (std::vector<uint32_t>{7, 8000}));
        }
        uint32_t call = 0;
        // The step that opens the message also answers 0, so the opening can be seen from the
        // recorder but not from the result.
        for (; call < c.opened_on; ++call) EXPECT_EQ(run(v::message_sequence_step), 0u);
        ASSERT_EQ(message.count(), 1u) << c.delay;
        EXPECT_EQ(message.calls()[0].a[0], 0x80450000u);
        EXPECT_EQ(stop.count(), c.delay > 0.0f ? 1u : 0u);
        if (c.delay > 0.0f) {
            // The delay reaches the timer query as the raw bits of the float in an integer
            // register, hence the bit_cast.
            EXPECT_EQ(passed.calls()[0].a[2], std::bit_cast<uint32_t>(c.delay));
        }
        EXPECT_EQ(run(v::message_sequence_step), 0u);  // a message is shown
        EXPECT_EQ(run(v::message_sequence_step), 0u);  // none is shown: on to the end
        // Exactly two questions: the opening step does not ask whether the message is idle, and
        // neither does the step that reports the end.
        EXPECT_EQ(idle.count(), 2u);
        EXPECT_EQ(run(v::message_sequence_step), 1u) << c.delay;
        EXPECT_EQ(mem().u32(ms::kBusy), 0u);
        EXPECT_EQ(run(v::message_sequence_step), 1u) << "keeps answering 1 after its end";
        EXPECT_EQ(message.count(), 1u);
    }
}

TEST_F(FadesAndMessages, AStartWhileTheSequenceRunsReArmsItWithTheNewMessage) {
    auto& message = neighbour(game::vram::message_start);
    // The message never becomes idle here, so the second start falls in the middle of a sequence
    // that could not have ended.
    fake(game::vram::message_is_idle).returns({0});
    ctx().f12.fl = 0.0f;
    run(v::message_sequence_start, 0, 0x80450000);
    run(v::message_sequence_step);
    run(v::message_sequence_step);
    // The step word is 1 once the message is open and being waited for; the new start must put it
    // back to 0, or the second message would never be opened.
    EXPECT_EQ(mem().u32(ms::kWords.step), 1u);
    ctx().f12.fl = 0.0f;
    run(v::message_sequence_start, 0, 0x80460000);
    EXPECT_EQ(mem().u32(ms::kWords.step), 0u);
    run(v::message_sequence_step);
    ASSERT_EQ(message.count(), 2u);
    EXPECT_EQ(message.calls()[1].a[0], 0x80460000u);
}

TEST_F(FadesAndMessages, OpenClearsTheValueAndSetsTheOpenWordValueSetKeepsTheLowHalf) {
    auto& message = neighbour(game::vram::message_start);
    // The low sixteen bits of 0x12345 are 0x2345. Setting a value first also gives the open call
    // below something to clear.
    run(v::message_value_set, 0x12345);
    EXPECT_EQ(message_value(), 0x2345);
    run(v::support_message_open, 0x80450000);
    ASSERT_EQ(message.count(), 1u);
    EXPECT_EQ(message.calls()[0].a[0], 0x80450000u);
    EXPECT_EQ(message_value(), 0);
    EXPECT_EQ(mem().u32(game::event_support::message::kOpenWord), 1u);
}

TEST_F(FadesAndMessages, CopiesCountBytesUpwardsAndNothingForACountOfZeroOrLess) {
    constexpr uint32_t kFrom = 0x80450000, kTo = 0x80450100;
    struct Case {
        int32_t count;
        uint32_t result, copied;
    };
    for (const Case& c : {Case{5, 5, 5}, Case{0, 0, 0}, Case{-1, 0, 0}, Case{16, 16, 16}}) {
        // Source and destination are written afresh for each case, 24 bytes each. That is more
        // than the longest copy of 16, so a byte written past the count would no longer be 0xEE.
        for (uint32_t i = 0; i < 24; ++i) mem().u8(kFrom + i, static_cast<uint8_t>(0x41 + i)).u8(kTo + i, 0xEE);
        EXPECT_EQ(run(v::support_copy_bytes, kTo, kFrom, static_cast<uint32_t>(c.count)), c.result) << c.count;
        for (uint32_t i = 0; i < 24; ++i)
            EXPECT_EQ(mem().u8(kTo + i), i < c.copied ? 0x41 + i : 0xEE) << c.count << " byte " << i;
    }
    // Overlapping, the destination below the source: each byte moved before it is overwritten.
    mem().bytes(kFrom, {1, 2, 3, 4, 5, 6});
    run(v::support_copy_bytes, kFrom, kFrom + 1, 5);
    // The bytes 2 to 6 have moved down by one place, so byte i now holds i + 2.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u8(kFrom + i), i + 2);
}

TEST_F(FadesAndMessages, ACopyThatWouldLeaveRdramStopsAtItsEndWithAReport) {
    constexpr uint32_t kLast = 0x807FFFFE;
    mem().bytes(0x80450000, {9, 8, 7, 6, 5, 4, 3, 2});
    testing::internal::CaptureStderr();
    // The destination is two bytes before the end of RDRAM, so 9 and 8 are stored and the other
    // six are dropped. The answer is still the full count of 8, so it does not tell a caller that
    // the copy was cut short; the report does.
    EXPECT_EQ(run(v::support_copy_bytes, kLast, 0x80450000, 8), 8u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u8(kLast), 9);
    EXPECT_EQ(mem().u8(kLast + 1), 8);
    EXPECT_NE(err.find("support_copy_bytes"), std::string::npos) << err;
}

}  // namespace fades_and_messages_test
