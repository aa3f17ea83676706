// The text column: a text's width in cells (one-byte characters 1.0, two-byte
// 0.5), a line padded to 245 units with a half-width blank and spaces; and the
// single child-waiting object.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;

// Runs the text measuring and padding routines, and the object that waits for one child, against
// emulated memory. A text test plants its bytes at kSource, runs a routine and checks either the
// float left in f0 or the bytes written at kLine. The waiter tests use neither buffer: they plant
// creation records and a global slot, then run the object's state routines by hand. Each such run
// stands for one frame, so the order of the runs matters.
class TextColumn : public SceneModuleTest {
protected:
    static constexpr uint32_t kSource = 0x80440000, kLine = 0x80440100;
    // The terminating zero is added here, so the cases list only the characters; an empty case
    // still plants one zero byte.
    void text(const std::vector<uint8_t>& bytes) {
        std::vector<uint8_t> t = bytes;
        t.push_back(0);
        mem().bytes(kSource, t);
    }
    // The result comes back in f0, so it is read before another run can overwrite the register.
    float width() {
        run(sv::text_width, kSource);
        return ctx().f0.fl;
    }
    std::vector<uint8_t> line(uint32_t n) { return mem().bytes(kLine, n); }
};

std::vector<uint8_t> repeat(uint8_t c, uint32_t n) { return std::vector<uint8_t>(n, c); }
std::vector<uint8_t> join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TextColumn, WidthCountsOneAndTwoByteCharacters) {
    struct Case {
        std::vector<uint8_t> bytes;
        float width;
    };
    // The pairs sit on the limits of the one-byte range: 0x20 and 0x80 count 1.0 each, while 0x1F
    // and 0x81 take the next byte along for 0.5. So 0x81, 0x20, 'x' gives 0.5 + 1.0 = 1.5.
    const Case cases[] = {{{}, 0.0f},
                          {{'A', 'B', 'C'}, 3.0f},
                          {{0x20, 0x80}, 2.0f},
                          {{0x1F, 0x41}, 0.5f},
                          {{0x81, 0x20, 'x'}, 1.5f},
                          {{0xA1, 0xB8, 0xA1, 0xB8, 'a'}, 2.0f}};
    for (const Case& c : cases) {
        text(c.bytes);
        EXPECT_EQ(width(), c.width) << c.bytes.size();
    }
}

TEST_F(TextColumn, AWalkWithoutTerminatorStopsAtRdramsEnd) {
    // Sixteen bytes from 0x807FFFF0 end exactly at 0x80800000 with no zero among them, so 16
    // characters of 1.0 are counted before the walk stops.
    mem().fill(0x807FFFF0, 16, 'z');
    testing::internal::CaptureStderr();
    run(sv::text_width, 0x807FFFF0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ctx().f0.fl, 16.0f);
    // The report opens with the routine's listed name and address.
    EXPECT_NE(err.find("text_width (0x8037D3A0): the text runs past RDRAM at 0x80800000"), std::string::npos) << err;
}

TEST_F(TextColumn, LinesArePaddedToTheColumn) {
    struct Case {
        std::vector<uint8_t> source;
        std::vector<uint8_t> appended;
    };
    // This blank is worth 5 units against 10 for a one-byte character. It is needed only when the
    // units to fill end in 5: 45 takes one blank and four spaces, 20 takes two spaces.
    const std::vector<uint8_t> half{0xA1, 0xB8};
    const Case cases[] = {
        {repeat('a', 20), join(half, repeat(' ', 4))},                       // 200 units: 45 to fill
        {join(repeat('a', 24), half), {}},                                   // 245: nothing
        {repeat('a', 25), {}},                                               // 250: -5 % 10 is -5
        {repeat('a', 30), {}},                                               // wider than the column
        {{}, join(half, repeat(' ', 24))},                                   // 245 to fill
        {repeat('a', 23), join(half, repeat(' ', 1))},                       // 15 to fill
        {join(repeat('a', 22), half), repeat(' ', 2)},                       // 20 to fill
        {join(repeat('a', 10), half), repeat(' ', 14)},                      // 105: 140 to fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.size());
        text(c.source);
        // The filler reaches past the longest expected line, 30 characters and a zero, so a byte
        // written too far shows up.
        mem().fill(kLine, 64, 0xEE);
        run(sv::format_entry_line, kLine, kSource, 0x77);
        const std::vector<uint8_t> expected = join(join(c.source, c.appended), {0});
        EXPECT_EQ(line(static_cast<uint32_t>(expected.size())), expected);
        EXPECT_EQ(mem().u8(kLine + static_cast<uint32_t>(expected.size())), 0xEEu) << "nothing after the terminator";
    }
}

TEST_F(TextColumn, TheWaiterIsMadeOnceAndEndsAfterItsChild) {
    // The slot holds the waiter's address, and zero means there is none; both the absence check
    // and the spawn are tested against it.
    constexpr uint32_t kSlot = 0x80388C60;
    mem().u32(kSlot, 0);
    mem().words(0x80388C64, {0x70000300, 0x80, 0, sv::waiter_create_child, 0});
    mem().words(0x80181D64, {0x70000301, 0x80, 0, 0, 0});
    mem().u32(0x801BBC2C, parents().area);
    EXPECT_EQ(run(sv::waiter_object_absent), 1u);
    EXPECT_EQ(run(sv::waiter_object_spawn), 1u);
    const uint32_t waiter = mem().u32(kSlot);
    ASSERT_NE(waiter, 0u);
    EXPECT_EQ(mem().u8(waiter + 0x34), 3u) << "class 3";
    EXPECT_EQ(run(sv::waiter_object_absent), 0u);
    EXPECT_EQ(run(sv::waiter_object_spawn), 0u) << "no second one";
    // Runs whatever state the spawn installed, which must make the child and then hand over to
    // waiter_run.
    run(state_of(waiter), waiter, 0x8008DA88);
    EXPECT_EQ(state_of(waiter), sv::waiter_run);
    const uint32_t child = mem().u32(waiter + 8);
    ASSERT_NE(child, 0u);
    run(sv::waiter_run, waiter, 0x8008DA88);
    EXPECT_EQ(mem().u32(kSlot), waiter) << "waits while the child lives";
    run(game::vram::object_destroy, child);
    // The same call as before the destroy; only the child's end makes it clear the slot.
    run(sv::waiter_run, waiter, 0x8008DA88);
    EXPECT_EQ(mem().u32(kSlot), 0u);
    EXPECT_EQ(run(sv::waiter_object_absent), 1u);
}

TEST_F(TextColumn, AWaiterWithoutAChildEndsOnItsNextFrame) {
    constexpr uint32_t kSlot = 0x80388C60;
    mem().u32(kSlot, 0).words(0x80388C64, {0x70000300, 0x80, 0, sv::waiter_create_child, 0});
    EXPECT_EQ(run(sv::waiter_object_spawn), 1u);
    const uint32_t waiter = mem().u32(kSlot);
    // A zero result stands for a failed creation. The waiter must still reach waiter_run, or the
    // slot would stay taken and block later spawns.
    fake(game::vram::object_create_child).returns({0});  // the pool exhausted
    run(sv::waiter_create_child, waiter, 0x8008DA88);
    EXPECT_EQ(state_of(waiter), sv::waiter_run) << "installed without a child";
    run(sv::waiter_run, waiter, 0x8008DA88);
    EXPECT_EQ(mem().u32(kSlot), 0u);
}

}  // namespace
