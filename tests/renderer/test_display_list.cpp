// Display lists walked against the display-list state: calls, branches, ends and
// the hook command, the bounds that keep a bad list from hanging or overrunning,
// the extended setters and the interrupts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderer/display_lists/state/rsp.h"
#include "support/renderer_fixture.h"
#include "tests/support/fresh_process.h"

namespace {

using cvtest::kBranch;
using cvtest::kDL;
using cvtest::kEndDL;
using cvtest::kHook;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Writes small display lists into the fixture's RDRAM, walks them with the display-list processor
// and checks which commands ran and what state was left behind. A marker handler, registered for
// an opcode, records the address of each command it receives, so the visited list is the trace of
// the walk. That trace builds up over the life of a fixture, and tests that walk several lists
// count on this. Extended settings also outlast a walk until something resets them. Tests of
// messages printed once per process start a fresh copy of the program first. The opcode is the top
// byte of the first word, here 0x01.
constexpr uint32_t kMark = 0x01000000;  // a command the fixture's marker records

// Two words to store at a given RDRAM address. A command takes 8 bytes, so the commands of one
// list are spaced 8 apart.
struct Command {
    uint32_t address, w0, w1;
};

// One scripted walk and its expected trace. The test body sets segment 6 to 0x2000 for every row,
// and the name is turned into the test's suffix.
struct ListCase {
    const char* name;
    std::vector<Command> commands;  // the list starts at 0x1000
    std::vector<uint32_t> visited;  // marker commands run, in order
};

// A call saves the address after it; a branch saves nothing. In the second row the call at 0x1008
// saves 0x1010, the branch at 0x2008 moves to 0x3000, and the end at 0x3008 therefore returns to
// 0x1010, never to 0x2010. The hook takes its operation from the top four bits of the second word:
// 0x30002000 is operation 3 on address 0x2000. Address 0x06000010 is segment 6 plus 0x10, so
// 0x2010. A target outside RDRAM is skipped and the walk goes on with the next command.
const ListCase kListCases[] = {
    {"call returns after the call",
     {{0x1000, kMark, 0}, {0x1008, kDL, 0x2000}, {0x1010, kMark, 0}, {0x1018, kEndDL, 0},
      {0x2000, kMark, 0}, {0x2008, kEndDL, 0}},
     {0x1000, 0x2000, 0x1010}},
    {"branch then end returns to the caller's caller",
     {{0x1000, kMark, 0}, {0x1008, kDL, 0x2000}, {0x1010, kMark, 0}, {0x1018, kEndDL, 0},
      {0x2000, kMark, 0}, {0x2008, kBranch, 0x3000}, {0x2010, kMark, 0},
      {0x3000, kMark, 0}, {0x3008, kEndDL, 0}},
     {0x1000, 0x2000, 0x3000, 0x1010}},
    {"end of the outermost list ends the walk",
     {{0x1000, kEndDL, 0}, {0x1008, kMark, 0}},
     {}},
    {"nested calls unwind in order",
     {{0x1000, kDL, 0x2000}, {0x1008, kMark, 0}, {0x1010, kEndDL, 0},
      {0x2000, kDL, 0x3000}, {0x2008, kMark, 0}, {0x2010, kEndDL, 0},
      {0x3000, kMark, 0}, {0x3008, kEndDL, 0}},
     {0x3000, 0x2008, 0x1008}},
    {"hook operation 3 calls",
     {{0x1000, kMark, 0}, {0x1008, kHook, 0x30002000}, {0x1010, kMark, 0}, {0x1018, kEndDL, 0},
      {0x2000, kMark, 0}, {0x2008, kEndDL, 0}},
     {0x1000, 0x2000, 0x1010}},
    {"hook operation 4 branches",
     {{0x1000, kMark, 0}, {0x1008, kHook, 0x40002000}, {0x1010, kMark, 0}, {0x1018, kEndDL, 0},
      {0x2000, kMark, 0}, {0x2008, kEndDL, 0}},
     {0x1000, 0x2000}},
    {"hook with other low bits does nothing",
     {{0x1000, kMark, 0}, {0x1008, kHook ^ 1, 0x40002000}, {0x1010, kMark, 0}, {0x1018, kEndDL, 0},
      {0x2000, kMark, 0}, {0x2008, kEndDL, 0}},
     {0x1000, 0x1010}},
    {"hook operations 5-15 do nothing",
     {{0x1000, kHook, 0xF0002000}, {0x1008, kMark, 0}, {0x1010, kEndDL, 0}, {0x2000, kMark, 0}},
     {0x1008}},
    {"call through a segment",
     {{0x1000, kDL, 0x06000010}, {0x1008, kMark, 0}, {0x1010, kEndDL, 0},
      {0x2010, kMark, 0}, {0x2018, kEndDL, 0}},
     {0x2010, 0x1008}},
    {"call past the end of RDRAM is skipped",
     {{0x1000, kDL, 0x00FFFFF8}, {0x1008, kMark, 0}, {0x1010, kBranch, 0x00800000}, {0x1018, kMark, 0},
      {0x1020, kEndDL, 0}},
     {0x1008, 0x1018}},
    {"unknown opcodes are skipped",
     {{0x1000, 0x77000000, 0}, {0x1008, kMark, 0}, {0x1010, kEndDL, 0}},
     {0x1008}},
};

class DisplayListWalk : public testing::TestWithParam<ListCase> {};

TEST_P(DisplayListWalk, VisitsCommandsInOrder) {
    cvtest::RendererFixture f;
    f.addMarker(0x01);
    f.state().rsp()->setSegment(6, 0x2000);
    for (const Command& c : GetParam().commands) f.command(c.address, c.w0, c.w1);
    // Rows with bad targets may print a report. It is captured to keep the test output quiet and
    // then dropped; the bounds tests below check the wording.
    CaptureStderr();
    f.processor().processDisplayList(0x1000);
    GetCapturedStderr();
    EXPECT_EQ(f.visited(), GetParam().visited);
    // Every saved return address has been used up, also in the rows that leave through a branch.
    EXPECT_EQ(f.state().displayListDepth(), 0u);
    // Still the address the walk was started with, whatever lists were called or branched to on
    // the way.
    EXPECT_EQ(f.state().displayListAddress, 0x1000u);
    // Counts started walks, not nested lists: rows with calls also expect 1.
    EXPECT_EQ(f.state().displayListCounter, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayListWalk, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite. The cast matters
                             // because isalnum() is undefined for a negative char.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(DisplayListBounds, ListThatCallsItselfStopsAtTheDepthLimitAndUnwinds) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    cvtest::RendererFixture f;
    f.addMarker(0x01);
    f.command(0x1000, kMark, 0);
    // The list calls itself, so each level runs the marker and then goes one deeper. At the limit
    // the call is refused and that level carries on to its end command, which lets all the levels
    // above return in turn.
    f.command(0x1008, kDL, 0x1000);
    f.command(0x1010, kEndDL, 0);
    CaptureStderr();
    f.processor().processDisplayList(0x1000);
    const std::string log = GetCapturedStderr();
    // The outermost list runs the marker once and each permitted call once more: with a limit of
    // 64, that is 65 markers.
    EXPECT_EQ(f.visited().size(), VE64::kMaxDisplayListDepth + 1);
    EXPECT_EQ(f.state().displayListDepth(), 0u);
    EXPECT_NE(log.find("[cv-dl] display list at 0x1000 nests calls deeper than 64"), std::string::npos) << log;

    // Rendering goes on: the next list runs whole, and the report is not repeated.
    f.command(0x2000, kMark, 0);
    f.command(0x2008, kEndDL, 0);
    CaptureStderr();
    // The looping list is walked again on purpose, to show that its report stays silent the second
    // time while the walk still unwinds.
    f.processor().processDisplayList(0x1000);
    f.processor().processDisplayList(0x2000);
    EXPECT_EQ(GetCapturedStderr(), "");
    // Two looping walks of 65 markers and one from the list at 0x2000 make 131.
    EXPECT_EQ(f.visited().size(), 2 * (VE64::kMaxDisplayListDepth + 1) + 1);
}

TEST(DisplayListBounds, EndlessBranchLoopIsCutAtTheCommandBudget) {
    cvtest::RendererFixture f;
    f.addMarker(0x01);
    f.command(0x1000, kDL, 0x2000);  // one level deep when the loop starts
    f.command(0x2000, kMark, 0);
    // A branch saves no return address, so the depth limit cannot stop this loop; only the count
    // of commands can.
    f.command(0x2008, kBranch, 0x2000);
    CaptureStderr();
    f.processor().processDisplayList(0x1000);
    const std::string log = GetCapturedStderr();
    EXPECT_NE(log.find("runs more than 2097152 commands: cut"), std::string::npos) << log;
    // The loop is two commands long, a marker and a branch. The opening call uses one command of
    // the budget of 2097152, leaving 2097151 that begin with a marker, so 1048576 markers run:
    // exactly half the budget.
    EXPECT_EQ(f.visited().size(), VE64::kMaxCommandsPerList / 2);
    EXPECT_EQ(f.state().displayListDepth(), 0u) << "what the cut list pushed is dropped";
}

// The last two commands of RDRAM run and nothing after them: every opcode is a
// marker here, so a command read past the end would be seen whatever its bytes.
TEST(DisplayListBounds, ListRunningOffTheEndOfRDRAMIsCut) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    cvtest::RendererFixture f;
    for (uint32_t opcode = 0; opcode < 256; ++opcode) f.addMarker(uint8_t(opcode));
    // Address of the last whole 8-byte command that fits in RDRAM.
    const uint32_t last = vuderu::kRdramSize - 8;
    f.command(last - 8, kMark, 0);
    f.command(last, kMark, 0);
    CaptureStderr();
    f.processor().processDisplayList(last - 8);
    const std::string log = GetCapturedStderr();
    EXPECT_EQ(f.visited(), (std::vector<uint32_t>{last - 8, last}));
    EXPECT_NE(log.find("runs past the end of RDRAM: cut"), std::string::npos) << log;

    CaptureStderr();
    // At 4 bytes before the end only half a command fits, so the start is refused as firmly as one
    // wholly outside. The count of 2 below shows that neither walk ran a command.
    f.processor().processDisplayList(vuderu::kRdramSize - 4);
    f.processor().processDisplayList(0x00FFFFF8);
    EXPECT_NE(GetCapturedStderr().find("is outside RDRAM: skipped"), std::string::npos);
    EXPECT_EQ(f.visited().size(), 2u);
}

TEST(HookCommand, ProbeWritesOneInsideRDRAMOnly) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    cvtest::RendererFixture f;
    f.state().rsp()->setSegment(3, 0x4000);
    // The top four bits are 0, which selects the probe, and the next four pick the segment: 0x4000
    // + 0x10 gives 0x4010, where the word 1 is expected.
    f.command(0x1000, kHook, 0x03000010);                       // segment 3 + 0x10
    f.command(0x1008, kHook, 0x00000000 | (vuderu::kRdramSize - 8));  // the last command
    f.command(0x1010, kHook, 0x00FFFFF8);                       // 16 MB window, past the 8 MB
    f.command(0x1018, kEndDL, 0);
    CaptureStderr();
    f.processor().processDisplayList(0x1000);
    const std::string log = GetCapturedStderr();
    EXPECT_EQ(f.word(0x4010), 1u);
    EXPECT_EQ(f.word(vuderu::kRdramSize - 8), 1u);
    EXPECT_NE(log.find("hook probe at 0xFFFFF8 is outside RDRAM: not written"), std::string::npos) << log;
}

TEST(HookCommand, ExtendedOpcodeRoutesCommandsUntilDisabledOrFullSync) {
    cvtest::RendererFixture f;
    f.addMarker(0x42);
    // Writes the commands and walks from 0x1000. Each run overwrites the start of the previous
    // list, but the processor, the extended state and the visited trace carry over, so the steps
    // below depend on their order.
    auto run = [&](std::vector<Command> commands) {
        for (const Command& c : commands) f.command(c.address, c.w0, c.w1);
        f.processor().processDisplayList(0x1000);
    };
    // Enable with opcode 0x42, then extended op 9 (frame-rate hint) under it.
    run({{0x1000, kHook, 0x10000142}, {0x1008, 0x42000009, 30}, {0x1010, kEndDL, 0}});
    // The argument is 0x142 and only 0x42 is kept. From here on, commands with that opcode select
    // an extended operation by their low bits: 0x42000009 is operation 9.
    EXPECT_EQ(f.processor().extendedOpcode(), 0x42) << "the argument's low byte";
    EXPECT_EQ(f.state().frameRateHint, 30);
    EXPECT_TRUE(f.visited().empty()) << "the extended set wins over the family's handler";

    // Extended op 52 and above do nothing; the walk goes on.
    run({{0x1000, 0x42000034, 99}, {0x1008, 0x42000032, 0xFFFC0008}, {0x1010, kEndDL, 0}});
    // Operation 50 (0x32) reads two signed halves in quarter units: 0xFFFC is -4, giving -1.0, and
    // 0x0008 gives 2.0. That it took effect shows the ignored operation 52 before it did not stop
    // the walk.
    EXPECT_FLOAT_EQ(f.state().extendedPair[0], -1.0f);
    EXPECT_FLOAT_EQ(f.state().extendedPair[1], 2.0f);

    // Disabled: the opcode runs the family's own handler again.
    run({{0x1000, kHook, 0x20000000}, {0x1008, 0x42000009, 45}, {0x1010, kEndDL, 0}});
    EXPECT_EQ(f.processor().extendedOpcode(), 0);
    // The 45 went to the marker handler as an ordinary command, so the hint from the first run is
    // still in place.
    EXPECT_EQ(f.state().frameRateHint, 30);
    EXPECT_EQ(f.visited(), (std::vector<uint32_t>{0x1008}));

    // Full sync turns the set off and restores the workload's values.
    run({{0x1000, kHook, 0x10000042}, {0x1008, 0x4200002B, 0x200}, {0x1010, cvtest::kFullSyncW0, 0},
         {0x1018, 0x4200002B, 0x800}, {0x1020, kEndDL, 0}});
    EXPECT_EQ(f.processor().extendedOpcode(), 0);
    // The 0x200 before the sync would have left 0.5 and the 0x800 after it 2.0. A value of 1.0
    // shows that the sync undid the first and that the second no longer reached the extended set.
    EXPECT_FLOAT_EQ(f.state().extendedScale, 1.0f);
    EXPECT_EQ(f.state().frameRateHint, 0xFFFF);
    EXPECT_EQ(f.miIntr(), VE64::State::kMiIntrDp);
    EXPECT_EQ(f.interruptChecks(), 1);
    // The first address is left from the run before; this run adds only 0x1018. The command at
    // 0x1008 in this run was taken by the extended set.
    EXPECT_EQ(f.visited(), (std::vector<uint32_t>{0x1008, 0x1018})) << "after full sync the opcode is the family's";
}

TEST(ExtendedValues, SettersReadTheirFields) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    s.setExtendedPair(0xFFFC0008);
    EXPECT_FLOAT_EQ(s.extendedPair[0], -1.0f);
    EXPECT_FLOAT_EQ(s.extendedPair[1], 2.0f);
    // The two extremes of a signed 16-bit half: 32767 / 4 is 8191.75 and -32768 / 4 is -8192.
    s.setExtendedPair(0x7FFF8000);
    EXPECT_FLOAT_EQ(s.extendedPair[0], 8191.75f);
    EXPECT_FLOAT_EQ(s.extendedPair[1], -8192.0f);
    s.setExtendedScale(0x0400);
    EXPECT_FLOAT_EQ(s.extendedScale, 1.0f);
    // Only the low half counts, as a fraction of 0x400: 0x200 / 0x400 is 0.5, and the 0xABCD above
    // it is ignored.
    s.setExtendedScale(0xABCD0200);
    EXPECT_FLOAT_EQ(s.extendedScale, 0.5f);
    // The lowest bit decides: 3 gives 1 and 2 gives 0.
    s.setRenderToRAM(3);
    EXPECT_EQ(s.renderToRAMOverride, 1);
    s.setRenderToRAM(2);
    EXPECT_EQ(s.renderToRAMOverride, 0);
    s.setExtendedAddressing(3);
    EXPECT_TRUE(s.extendedAddressing);
    s.setExtendedValue16(0x1234003C);
    EXPECT_EQ(s.frameRateHint, 0x3C);

    // These two are set by hand so that the reset has something to clear; the other fields still
    // hold what the setters above left.
    s.extendedWords[0] = 5;
    s.vertexCountGate = 1;
    s.resetExtended();
    EXPECT_FLOAT_EQ(s.extendedPair[0], 8092.0f);
    EXPECT_FLOAT_EQ(s.extendedPair[1], 8092.0f);
    EXPECT_EQ(s.extendedWords[0], 0u);
    EXPECT_EQ(s.frameRateHint, 0xFFFF);
    // 0xFF differs from both values the setter can store in the checks above, so an override that
    // was never set can be told from one set to 0 or 1.
    EXPECT_EQ(s.renderToRAMOverride, 0xFF);
    EXPECT_EQ(s.vertexCountGate, 0);
    EXPECT_FLOAT_EQ(s.extendedScale, 1.0f);
    EXPECT_FALSE(s.extendedAddressing);
}

TEST(ExtendedValues, ExtendedAddressingLetsBit31AddressesBypassTheSegments) {
    cvtest::RendererFixture f;
    f.addMarker(0x01);
    // Segment 0 must be nonzero here, or both readings of 0x80003000 would lead to the same place.
    // Each possible target has its own marker, so the trace shows which rule was used: 0x3100 with
    // the setting off, then 0x3000 with it on.
    f.state().rsp()->setSegment(0, 0x100);
    f.command(0x1000, kDL, 0x80003000);  // segment 0 + 0x3000 while off; 0x3000 while on
    f.command(0x1008, kEndDL, 0);
    f.command(0x3000, kMark, 0);
    f.command(0x3008, kEndDL, 0);
    f.command(0x3100, kMark, 0);
    f.command(0x3108, kEndDL, 0);
    f.processor().processDisplayList(0x1000);
    f.state().setExtendedAddressing(1);
    f.processor().processDisplayList(0x1000);
    EXPECT_EQ(f.visited(), (std::vector<uint32_t>{0x3100, 0x3000}));
}

TEST(Interrupts, SpAndDpRaiseTheirBitsAndCallTheCheck) {
    cvtest::RendererFixture f;
    f.state().spInterrupt();
    EXPECT_EQ(f.miIntr(), 0x01u);
    EXPECT_EQ(f.interruptChecks(), 1);
    f.state().fullSync();
    // The DP bit, 0x20, is added to the SP bit already pending, not written over it. Each
    // interrupt calls the check once.
    EXPECT_EQ(f.miIntr(), 0x21u);
    EXPECT_EQ(f.interruptChecks(), 2);
}

// The arguments are the lowest bit and the number of bits: bits 24 to 31 of 0xDE01ABCD are 0xDE,
// which is also the opcode.
TEST(DisplayListCommand, BitReaders) {
    const VE64::DisplayListCommand c{0xDE01ABCD, 0x80123456};
    EXPECT_EQ(c.word0Bits(24, 8), 0xDEu);
    EXPECT_EQ(c.opcode(), 0xDE);
    EXPECT_EQ(c.word0Bits(16, 1), 1u);
    EXPECT_EQ(c.word1Bits(28, 4), 8u);
    EXPECT_EQ(c.word1Bits(0, 28), 0x0123456u);
    // 56 wraps to 24. The wrap has to be explicit in the reader, because shifting a 32-bit value
    // by 32 or more is undefined in C++.
    EXPECT_EQ(c.word0Bits(32 + 24, 8), 0xDEu) << "counts modulo 32";
}

}  // namespace
