// Scene 200's later stages on the stage frame, and the drift stages: the
// request of every stage (tag, number, field of view, halfwords), the drift
// and the wobble against the MIPS build, the counters' limits, the stages'
// effects and ends, the spin of part 3 and the lift.
#include "tests/game/scene_200/director_fixture.h"

namespace scene_200_unit {
namespace {

// Runs the scene's stage routines frame by frame over prepared memory and checks what they leave
// behind. A test plants the constants a stage reads, sets the six-float block (eye, then look) and
// the counter at director + 0x3C, then passes the routine to frame(). Results come from the block,
// the director's fields, the part records and the calls the fakes recorded. In the tests that
// check for waiting, state() is 0 until a stage ends and then holds the next routine. Counter,
// block and recorded calls carry over between frames, so loops over several stages reset what they
// depend on.
struct StageRequest {
    uint32_t routine, tag, number;
    float fov;
};
// The Parts' table of the stages' requests, written out again.
const StageRequest kStageRequests[] = {
    {sv::func_8024372C_12EF73C, 0x80247D48, 1430, 58.5f}, {sv::func_80243A8C_12EFA9C, 0x80247D84, 1476, 40.0f},
    {sv::func_80243CD4_12EFCE4, 0x80247DC0, 1550, 35.0f}, {sv::func_80244014_12F0024, 0x80247DFC, 1586, 35.0f},
    {sv::func_8024421C_12F022C, 0x80247E38, 1656, 35.0f}, {sv::func_802445C8_12F05D8, 0x80247E74, 1694, 35.0f},
    {sv::func_80244874_12F0884, 0x80247EB0, 1756, 35.0f}, {sv::func_80244E08_12F0E18, 0x80247EEC, 1834, 29.5f},
    {sv::func_8024506C_12F107C, 0x80247F28, 1879, 25.5f}, {sv::func_80245250_12F1260, 0x80247F64, 1916, 25.5f},
    {sv::func_8024541C_12F142C, 0x80247FA0, 1945, 35.0f}, {sv::func_80245564_12F1574, 0x80247FDC, 1975, 25.5f},
    {sv::func_802456C8_12F16D8, 0x80248018, 2002, 25.5f}, {sv::func_802458F0_12F1900, 0x80248054, 2038, 35.0f},
    {sv::func_80245AF4_12F1B04, 0x80248090, 2108, 29.5f}, {sv::func_80245E94_12F1EA4, 0x802480CC, 2162, 35.0f},
    {sv::func_80242D38_12EED48, 0x80247BE0, 1225, 35.0f}, {sv::func_80243018_12EF028, 0x80247C58, 1264, 35.0f},
    {sv::func_802432D4_12EF2E4, 0x80247CD0, 1306, 58.5f}, {sv::func_802434E0_12EF4F0, 0x80247D0C, 1347, 58.5f},
};

using Scene200Stages = DirectorTest;

// The planted block must come back unchanged in the request even though stages alter it in the
// same frame. Stage 8, for one, takes 0.5 from elements 1 and 4 when the counter is 1, so sending
// after that step would give 1.5 for eye[1] instead of 2.
TEST_F(Scene200Stages, EachStageSendsTheBlockAsItStandsWithItsTagAndFieldOfView) {
    // A fraction is planted so that the conversion to a whole roll shows: -3.7 must arrive as -3,
    // truncated towards zero, not rounded to -4.
    mem().f32(director + 0xA0, -3.7f);
    for (const StageRequest& s : kStageRequests) {
        block({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
        mem().u16(director + 0x3C, 1);
        requests->calls.clear();
        frame(s.routine);
        // An ASSERT rather than an EXPECT, because the next line indexes the first recorded
        // request and would read past an empty list.
        ASSERT_GE(requests->calls.size(), 1u) << std::hex << s.routine;
        const auto& r = requests->calls[0];
        EXPECT_EQ(r.site, s.tag) << std::hex << s.routine;
        EXPECT_EQ(r.number, s.number) << std::hex << s.routine;
        EXPECT_EQ(r.owner, director);
        EXPECT_EQ(r.kind, 0u);
        EXPECT_EQ(r.mode, 1u);
        EXPECT_EQ(r.eye_speed, 0.0f);
        EXPECT_EQ(r.look_speed, 0.0f);
        EXPECT_EQ(r.fov_step, 0.0f);
        EXPECT_EQ(r.fov, s.fov) << std::hex << s.routine;
        // Only these two stages pass on the twist at director + 0xA0, with a roll step of 0. The
        // others send -1 in both roll fields, whatever the twist holds, so the planted -3.7 must
        // not leak into them.
        const bool twisted = s.routine == sv::func_8024372C_12EF73C || s.routine == sv::func_80243A8C_12EFA9C;
        EXPECT_EQ(r.roll_step, twisted ? 0 : -1) << std::hex << s.routine;
        EXPECT_EQ(r.roll, twisted ? -3 : -1) << std::hex << s.routine;
        EXPECT_EQ(r.eye[0], 1.0f);
        EXPECT_EQ(r.eye[1], 2.0f);
        EXPECT_EQ(r.eye[2], 3.0f);
        EXPECT_EQ(r.look[0], 4.0f);
        EXPECT_EQ(r.look[1], 5.0f);
        EXPECT_EQ(r.look[2], 6.0f);
    }
}

// Results are compared as bit patterns because the rounding is the thing under test. Each drift or
// wobble is added in double and stored back as single before the next addition; summing first and
// rounding once can differ in the last bits.
TEST_F(Scene200Stages, DriftAndWobbleRoundAfterEveryAdditionAsTheMipsBuildDoes) {
    // Stage B: its six drift doubles, ten frames from c = 0.
    const double db[6] = {0.1, -0.07, 0.013, 0.3, 0.001, -0.2};
    for (uint32_t i = 0; i < 6; ++i) dword(0x802483D8 + 8 * i, db[i]);
    block({1.5f, -2.25f, 3.125f, 10.0f, 0.75f, -6.5f});
    frame(sv::func_80243018_12EF028);
    // The drift is rounded to single here, and the next line adds the wobble to that rounded
    // value: -2.25 - 0.07 gives about -2.32, then + 0.5 gives about -1.82.
    const float drifted = static_cast<float>(static_cast<double>(-2.25f) - 0.07);
    EXPECT_EQ(f32(kBlock + 4), static_cast<float>(static_cast<double>(drifted) + 0.5)) << "+0.5 on an even c, after the drift";
    // Over ten frames the wobble of +0.5 and -0.5 cancels and only rounding and drift remain.
    // Element 0 shows the build-up: 1.5 plus ten times 0.1 ends at 0x401FFFFE, two steps below the
    // exact 2.5 (0x40200000).
    for (int c = 1; c < 10; ++c) frame(sv::func_80243018_12EF028);
    EXPECT_EQ(block_bits(), (std::vector<uint32_t>{0x401FFFFEu, 0xC03CCCCAu, 0x405051ECu, 0x41500002u, 0x3F428F5Au, 0xC107FFFEu}));
    EXPECT_EQ(counter(), 10u);
    // Stage 4: block[2] not drifted, the wobble from two doubles.
    const double d4[6] = {0.011, 0.37, 0.0, -0.123, 0.9, 0.07};
    // A 0 marks an element without a drift double, so nothing is planted for it and block[2] has
    // to stay 7.0 (0x40E00000).
    const uint32_t at4[6] = {0x80248588, 0x80248590, 0, 0x80248598, 0x802485A0, 0x802485A8};
    for (uint32_t i = 0; i < 6; ++i)
        if (at4[i] != 0) dword(at4[i], d4[i]);
    // The two wobble doubles differ in size, so they do not cancel as +0.5 and -0.5 would. Element
    // 1 ends at 4.5 + 10 x 0.37 + 5 x 0.3 - 5 x 0.29 = 8.25, the expected 0x41040000.
    dword(0x802485B0, 0.3);
    dword(0x802485B8, -0.29);
    block({-3.0f, 4.5f, 7.0f, 0.1f, 2.0f, -1.0f});
    // The ten frames of the stage before left the counter at 10, so it goes back to 0 for this
    // stage's own ten frames.
    mem().u16(director + 0x3C, 0);
    for (int c = 0; c < 10; ++c) frame(sv::func_80244014_12F0024);
    EXPECT_EQ(block_bits(), (std::vector<uint32_t>{0xC038F5C6u, 0x41040000u, 0x40E00000u, 0xBF90A3D8u, 0x412FFFFFu, 0xBE99999Cu}));
}

// Every drifting stage adds its own double to each block element it lists
// (written out from the stages' tables; 0 where an element does not drift),
// one frame at c = 0. Element 1 (and 4 in stage 8) also wobbles and is left out.
TEST_F(Scene200Stages, EachStageDriftsEachElementByItsOwnDouble) {
    // One row per stage: the address of the double for each block element, 0 where the element
    // must keep its start value, and whether element 4 wobbles as well.
    struct Drift {
        uint32_t routine;
        uint32_t at[6];
        bool wobbles4;
    };
    // Addresses need not be distinct within a row. The stage at 0x802445C8 reads 0x80248638 for
    // elements 1 and 4 and 0x80248640 for elements 2 and 5, so changing one of those doubles moves
    // both eye and look.
    const Drift drifts[] = {
        {sv::func_8024372C_12EF73C, {0x80248498, 0x802484A0, 0x802484A8, 0x802484B0, 0x802484B8, 0x802484C0}, false},
        {sv::func_80243A8C_12EFA9C, {0x802484F0, 0x802484F8, 0x80248500, 0x80248508, 0x80248510, 0x80248518}, false},
        {sv::func_80243CD4_12EFCE4, {0x80248540, 0x80248548, 0x80248550, 0x80248558, 0x80248560, 0x80248568}, false},
        {sv::func_80244014_12F0024, {0x80248588, 0x80248590, 0, 0x80248598, 0x802485A0, 0x802485A8}, false},
        {sv::func_8024421C_12F022C, {0x802485E0, 0x802485E8, 0x802485F0, 0x802485F8, 0x80248600, 0x80248608}, false},
        {sv::func_802445C8_12F05D8, {0x80248648, 0x80248638, 0x80248640, 0x80248650, 0x80248638, 0x80248640}, false},
        {sv::func_80244874_12F0884, {0x80248670, 0, 0x80248678, 0x80248680, 0x80248688, 0x80248690}, false},
        {sv::func_80244E08_12F0E18, {0x802486C0, 0x802486C8, 0x802486D0, 0, 0, 0}, true},
        {sv::func_802456C8_12F16D8, {0x80248728, 0x80248730, 0, 0, 0, 0}, false},
        {sv::func_802458F0_12F1900, {0x80248750, 0x80248758, 0x80248760, 0x80248768, 0x80248770, 0x80248778}, false},
        {sv::func_80245AF4_12F1B04, {0x80248798, 0x802487A0, 0x802487A8, 0, 0, 0}, false},
        {sv::func_80245E94_12F1EA4, {0x802487D8, 0x802487E0, 0x802487E8, 0, 0x802487F0, 0x802487F8}, false},
    };
    // Each double named by its address: 0.0078125 x its index from 0x80248400 (exact in single).
    const auto d = [](uint32_t a) { return 0.0078125 * static_cast<double>((a - 0x80248400) / 8); };
    // Distinct values make a read from the wrong address visible. The double at 0x80248498 has
    // index 19 and so holds 0.1484375, which makes element 0 of the first row 1.1484375 after one
    // frame.
    for (uint32_t a = 0x80248400; a < 0x80248800; a += 8) dword(a, d(a));
    const float start[6] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    for (const Drift& k : drifts) {
        SCOPED_TRACE(testing::Message() << std::hex << k.routine);
        block({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
        // Every row starts again from the same block and counter 0, since the frame of the
        // previous row changed both.
        mem().u16(director + 0x3C, 0);
        frame(k.routine);
        for (uint32_t i = 0; i < 6; ++i) {
            if (i == 1 || (i == 4 && k.wobbles4)) continue;
            const float want = k.at[i] == 0 ? start[i] : static_cast<float>(static_cast<double>(start[i]) + d(k.at[i]));
            EXPECT_EQ(f32(kBlock + 4 * i), want) << "element " << i;
        }
    }
}

// The block each stage sets at its end, written out from the stages' tables:
// a module word (numbered by its address) or a constant.
TEST_F(Scene200Stages, EachStagesEndSetsTheListedBlock) {
    // One expected element: a nonzero address means the float planted at that address, while
    // address 0 means the constant in v. The helpers w and c below build the two forms.
    struct Item {
        uint32_t at;
        float v;
    };
    const auto w = [](uint32_t a) { return Item{a, 0.0f}; };
    const auto c = [](float v) { return Item{0, v}; };
    // The counter is the value planted before the single frame that must end the stage, so the
    // stage need not be played from its start.
    struct End {
        uint32_t routine;
        uint16_t counter;
        Item block[6];
    };
    const End ends[] = {
        {sv::func_8024372C_12EF73C, 24, {w(0x802484D0), w(0x802484D4), w(0x802484D8), w(0x802484DC), w(0x802484E0), w(0x802484E4)}},
        {sv::func_80243A8C_12EFA9C, 40, {w(0x80248528), c(2.0f), w(0x8024852C), w(0x80248530), w(0x80248534), w(0x80248538)}},
        {sv::func_80243CD4_12EFCE4, 45, {w(0x80248570), w(0x80248574), c(-126.0f), w(0x80248578), w(0x8024857C), w(0x80248580)}},
        {sv::func_80244014_12F0024, 30, {w(0x802485C0), w(0x802485C4), w(0x802485C8), w(0x802485CC), w(0x802485D0), w(0x802485D4)}},
        {sv::func_8024421C_12F022C, 45, {w(0x80248620), w(0x80248624), w(0x80248628), w(0x8024862C), w(0x80248630), w(0x80248634)}},
        {sv::func_802445C8_12F05D8, 65, {w(0x80248658), w(0x8024865C), w(0x80248660), w(0x80248664), c(17.5f), w(0x80248668)}},
        {sv::func_8024506C_12F107C, 5, {w(0x802486EC), w(0x802486F0), w(0x802486F4), w(0x802486F8), w(0x802486FC), w(0x80248700)}},
        {sv::func_80245250_12F1260, 5, {c(11.5f), w(0x80248704), w(0x80248708), w(0x8024870C), w(0x80248710), w(0x80248714)}},
        {sv::func_802456C8_12F16D8, 40, {w(0x80248738), w(0x8024873C), w(0x80248740), w(0x80248744), w(0x80248748), w(0x8024874C)}},
        {sv::func_802458F0_12F1900, 15, {c(3.5f), w(0x80248780), c(-55.5f), w(0x80248784), w(0x80248788), c(48.5f)}},
    };
    number_floats(0x80248400, 0x80248800);
    // Message gone and actor 283 idle: with these, and the byte at director + 0x90 preset below,
    // no wait is left to hold a stage past its listed counter.
    message_idle = 1;
    busy283 = 0;
    for (const End& e : ends) {
        SCOPED_TRACE(testing::Message() << std::hex << e.routine);
        // The planted numbers replace a block of -1 throughout, so an element the ending fails to
        // set shows up as -1. Without this, values from the previous row would remain.
        block({-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f});
        // The state word is cleared along with the other fields so that the nonzero state checked
        // below comes from this row's ending and not from the one before.
        mem().u16(director + 0x3C, e.counter).u8(director + 0x90, 1).u32(director + 0x1C, 0);
        frame(e.routine);
        ASSERT_NE(state(), 0u) << "the stage ended";
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(f32(kBlock + 4 * i), e.block[i].at != 0 ? numbered(e.block[i].at) : e.block[i].v) << "element " << i;
    }
}

// The director keeps the angle at +0x98 and its speed at +0x9C, and the double is added to the
// speed. The halfword written to part 3's record is the angle cut to a whole number, except that a
// negative angle is written as 0xFFFF.
TEST_F(Scene200Stages, Stage15SpinsPart3AndANegativeAngleGivesFFFF) {
    mem().f32(director + 0x98, -20.5f).f32(director + 0x9C, 0.0f);
    dword(0x80248790, 1.7);
    const uint16_t golden[42] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x0005, 0x000F, 0x001B, 0x0028, 0x0038,
                                 0x0049, 0x005B, 0x0070, 0x0086, 0x009E, 0x00B7, 0x00D2, 0x00EF, 0x010E, 0x012E, 0x0150,
                                 0x0174, 0x0199, 0x01C0, 0x01E9, 0x0214, 0x0240, 0x026E, 0x029D, 0x02CF, 0x0302, 0x0336,
                                 0x036D, 0x03A5, 0x03DF, 0x041A, 0x0457, 0x0496, 0x04D7, 0x0519, 0x055D};
    // Frame c stores the angle as it stood before that frame's step: -20.5 + 1.7 x c(c - 1) / 2,
    // fraction dropped. At c = 5 that is -3.5, stored as 0xFFFF and not wrapped to 0xFFFD; at c =
    // 6 it is 5, at c = 7 it is 15.2 (0x000F), and at c = 41 it is 1373.5 (0x055D).
    for (int c = 0; c < 42; ++c) {
        frame(sv::func_80245AF4_12F1B04);
        EXPECT_EQ(mem().u16(record(3) + 0x14), golden[c]) << c;
    }
    // From c = 42 the angle stays; sound 415 once; sparks on 42, 46, 50, 54, 58; the end on 60.
    const uint16_t held = mem().u16(record(3) + 0x14);
    for (int c = 42; c <= 60; ++c) frame(sv::func_80245AF4_12F1B04);
    EXPECT_EQ(mem().u16(record(3) + 0x14), held);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 415u);
    ASSERT_EQ(spawn_a->count(), 5u);
    // The spawn positions repeat after three: the fourth spark has the first one's x of 7.0 again.
    EXPECT_EQ(spawn_a->calls()[0].f12, 7.0f);
    EXPECT_EQ(spawn_a->calls()[1].f12, -17.0f);
    EXPECT_EQ(spawn_a->calls()[2].f14, 18.0f);
    EXPECT_EQ(spawn_a->calls()[3].f12, 7.0f);
    // Only the first two float arguments travel in f12 and f14. The third and fourth arrive in
    // integer registers as raw bits, hence the comparison with bit_cast words.
    EXPECT_EQ(spawn_a->calls()[0].a[2], std::bit_cast<uint32_t>(44.0f));
    EXPECT_EQ(spawn_a->calls()[0].a[3], std::bit_cast<uint32_t>(0.3f));
    EXPECT_EQ(state(), sv::func_80245E94_12F1EA4);
    EXPECT_EQ(counter(), 0u);
    EXPECT_EQ(commands[0]->calls().back().a[1], 0x802468A0u) << "the first actor sent on";
}

// The height in part 5's record grows by the speed at director + 0x94, and the speed then drops by
// the double. The order matters: after 15 frames the height is 82 + 15 x 1.25 - 0.0123 x (0 + 1 +
// ... + 14) = 99.4585, whereas lowering the speed first would give 99.274.
TEST_F(Scene200Stages, TheLiftOfStage1MatchesTheMipsBuildAndStopsAt15) {
    mem().f32(record(5) + 0x08, 82.0f).f32(director + 0x94, 1.25f);
    dword(0x80248490, 0.0123);
    for (int c = 0; c < 15; ++c) frame(sv::func_8024372C_12EF73C);
    EXPECT_EQ(mem().u32(record(5) + 0x08), 0x42C6EAC1u);
    // The speed after 15 reductions: 1.25 - 15 x 0.0123 = 1.0655, held to the exact bits because
    // each step rounds to single.
    EXPECT_EQ(mem().u32(director + 0x94), 0x3F88624Cu);
    frame(sv::func_8024372C_12EF73C);
    EXPECT_EQ(mem().u32(record(5) + 0x08), 0x42C6EAC1u) << "no lift from c = 15";
    ASSERT_EQ(spawn_a->count(), 1u);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 412u);
    // The frame at c = 15 made one effect and the sound; the frames at 16 and 17 add one effect
    // each, which brings the count to three.
    frame(sv::func_8024372C_12EF73C);
    frame(sv::func_8024372C_12EF73C);
    EXPECT_EQ(spawn_a->count(), 3u);
    for (int c = 18; c < 24; ++c) frame(sv::func_8024372C_12EF73C);
    EXPECT_EQ(state(), 0u) << "25 frames, the end on the last";
    // Prepares the ending on the next frame, c = 24: the word at 0x802484E8 becomes the twist for
    // stage 2, and the byte at director + 0x90 is preset so that the ending does not wait. The
    // ending clears that byte again.
    mem().u32(0x802484E8, std::bit_cast<uint32_t>(12.0f)).u8(director + 0x90, 1);
    frame(sv::func_8024372C_12EF73C);
    EXPECT_EQ(state(), sv::func_80243A8C_12EFA9C);
    EXPECT_EQ(mem().u8(director + 0x90), 0u);
    EXPECT_EQ(f32(director + 0xA0), 12.0f);
    EXPECT_EQ(commands[3]->calls().back().a[3], std::bit_cast<uint32_t>(-110.0f));
}

// A shown message keeps these stages waiting, so their counters would otherwise climb without end.
// Stages with a limit drop back by a fixed amount: 4096 + 1 - 256 = 3841, 4095 + 1 - 256 = 3840
// and 4096 + 1 - 16 = 4081. Both amounts are even, so the odd and even frames keep alternating
// across the drop.
TEST_F(Scene200Stages, CountersStayUnderTheirLimitsWhileTheyWait) {
    message_idle = 0;
    struct Row {
        uint32_t routine;
        uint16_t c, stored;
    };
    const Row rows[] = {
        {sv::func_80244874_12F0884, 4095, 4096}, {sv::func_80244874_12F0884, 4096, 3841},
        {sv::func_802456C8_12F16D8, 4094, 4095}, {sv::func_802456C8_12F16D8, 4095, 3840},
        {sv::func_80245250_12F1260, 4095, 4096},  // no limit in stage 10
        {sv::func_802432D4_12EF2E4, 4096, 4081}, {sv::func_802432D4_12EF2E4, 4095, 4096},
    };
    for (const Row& r : rows) {
        // The counter is planted directly at the limit, so one frame per row is enough to show the
        // value stored next.
        mem().u16(director + 0x3C, r.c);
        frame(r.routine);
        EXPECT_EQ(counter(), r.stored) << std::hex << r.routine << std::dec << " c " << r.c;
        EXPECT_EQ(state(), 0u) << "still waiting";
    }
}

// The idle answer used here is actor 283's, yet the command it releases goes to actor 41. Swapping
// the two actors would still look plausible, so the test checks the actor in the recorded call.
TEST_F(Scene200Stages, Stage3SpawnsTwelveInItsCycleAndItsIdleRuleSendsTheFirstActorOnTheSecondsWord) {
    busy283 = 0;
    // Counters 0 to 45 make 46 frames, matching the 46 recorded commands; the last frame is also
    // the one that ends the stage.
    for (int c = 0; c <= 45; ++c) frame(sv::func_80243CD4_12EFCE4);
    ASSERT_EQ(spawn_a->count(), 12u);
    const float xs[4] = {23.0f, -13.0f, 21.0f, 0.0f};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(spawn_a->calls()[i].f12, xs[i % 4]) << i;
    EXPECT_EQ(commands[1]->count(), 46u) << "command 2 to the first actor on every frame";
    EXPECT_EQ(commands[1]->calls()[0].a[0], kActor41);
    EXPECT_EQ(commands[1]->calls()[0].a[1], 0x8024687Cu);
    EXPECT_EQ(commands[1]->calls()[0].a[2], 10u);
    // The endings differ here: stage 1 clears this byte as it leaves, while stage 3 must hand it
    // on still set to 1.
    EXPECT_EQ(mem().u8(director + 0x90), 1u) << "stage 3 leaves idle_seen";
    EXPECT_EQ(state(), sv::func_80244014_12F0024);
    EXPECT_EQ(f32(kBlock + 8), -126.0f);
}

// The stage ends in two steps. While actor 41 is busy the byte at director + 0x90 stays 0 and
// nothing is spawned, even with the message gone; on the first idle frame the byte is set and the
// effects, part changes and move to stage 8 all follow at once.
TEST_F(Scene200Stages, Stage7MakesFifteenEffectsWithoutHighResolutionAndTenWithIt) {
    for (const bool high : {false, true}) {
        fake(gv::high_resolution_active).returns({high ? 1u : 0u});
        // The recorder keeps its calls through both passes, so each pass counts from here: 15 new
        // calls in the first and 10 in the second.
        const size_t made = spawn_b->count();
        mem().u16(director + 0x3C, 0).u8(director + 0x90, 0);
        busy41 = 1;
        message_idle = 1;
        frame(sv::func_80244874_12F0884);
        EXPECT_EQ(spawn_b->count(), made) << "idle_seen not yet set";
        busy41 = 0;
        frame(sv::func_80244874_12F0884);
        EXPECT_EQ(spawn_b->count() - made, high ? 10u : 15u);
        EXPECT_EQ(mem().u8(part(3) + 0x22), 1u);
        EXPECT_EQ(f32(record(4) + 0x04), 99.0f);
        EXPECT_EQ(mem().u16(record(3) + 0x14), 7395u);
        EXPECT_EQ(mem().u16(record(4) + 0x14), 386u);
        EXPECT_EQ(f32(kBlock), 4.0f);
        ASSERT_GE(animation->count(), 1u);
        EXPECT_EQ(animation->calls().back().a[0], kActor283);
        EXPECT_EQ(animation->calls().back().a[1], kActor283) << "the actor itself as its part table";
        EXPECT_EQ(animation->calls().back().a[2], 0u);
        EXPECT_EQ(mem().u8(director + 0x90), 1u) << "idle_seen stays 1";
        EXPECT_EQ(state(), sv::func_80244E08_12F0E18);
    }
}

// Stage 8: no drift here (its doubles 0.0), the wobble +0.5 on even frames and
// -0.5 on odd ones on block[1] and block[4] only; the 46th frame (c = 45) ends
// it with the block (-2.5, its five words), the message and the move.
TEST_F(Scene200Stages, Stage8WobblesBlocks1And4AndEndsOnItsFortySixthFrame) {
    // With zero drift, any change in the block can only come from the wobble, which makes the
    // expected values exact.
    for (uint32_t a : {0x802486C0u, 0x802486C8u, 0x802486D0u}) dword(a, 0.0);
    number_floats(0x802486D8, 0x802486E8);
    block({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    mem().u16(director + 0x3C, 0);
    frame(sv::func_80244E08_12F0E18);
    EXPECT_EQ(block_bits(), (std::vector<uint32_t>{std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(2.5f),
                                                   std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(4.0f),
                                                   std::bit_cast<uint32_t>(5.5f), std::bit_cast<uint32_t>(6.0f)}))
        << "c = 0: +0.5";
    frame(sv::func_80244E08_12F0E18);
    EXPECT_EQ(f32(kBlock + 4), 2.0f) << "c = 1: -0.5";
    EXPECT_EQ(f32(kBlock + 16), 5.0f);
    EXPECT_EQ(f32(kBlock + 12), 4.0f);
    // Two frames have run already, so these 43 bring the total to 45 and the counter to 45. The
    // next frame is the one that ends the stage.
    for (int c = 2; c < 45; ++c) frame(sv::func_80244E08_12F0E18);
    EXPECT_EQ(state(), 0u) << "45 frames: still stage 8";
    frame(sv::func_80244E08_12F0E18);
    EXPECT_EQ(state(), sv::func_8024506C_12F107C);
    EXPECT_EQ(f32(kBlock), -2.5f);
    // Element 0 takes the constant, so the words are shifted by one: element 1 reads 0x802486D8
    // and element 5 reads 0x802486E8.
    for (uint32_t i = 1; i < 6; ++i) EXPECT_EQ(f32(kBlock + 4 * i), numbered(0x802486D8 + 4 * (i - 1))) << i;
    EXPECT_EQ(messages->calls().back().a[0], 0x80247188u);
    EXPECT_EQ(counter(), 0u);
}

// Stage 11: the block neither drifts nor wobbles; with the message gone it
// becomes (two words, 40.0, two words, 52.5) and the second actor moves on.
TEST_F(Scene200Stages, Stage11HoldsItsShotThenSetsFortyAndFiftyTwoAndAHalf) {
    number_floats(0x80248718, 0x80248724);
    block({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    // With the message still shown the stage must hold; the three frames also give a drift or
    // wobble time to show in the block.
    message_idle = 0;
    for (int c = 0; c < 3; ++c) frame(sv::func_8024541C_12F142C);
    EXPECT_EQ(block_bits(), (std::vector<uint32_t>{std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(2.0f),
                                                   std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(4.0f),
                                                   std::bit_cast<uint32_t>(5.0f), std::bit_cast<uint32_t>(6.0f)}));
    EXPECT_EQ(state(), 0u);
    message_idle = 1;
    frame(sv::func_8024541C_12F142C);
    EXPECT_EQ(state(), sv::func_80245564_12F1574);
    const float want[6] = {numbered(0x80248718), numbered(0x8024871C), 40.0f, numbered(0x80248720), numbered(0x80248724), 52.5f};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(f32(kBlock + 4 * i), want[i]) << i;
    EXPECT_EQ(messages->calls().back().a[0], 0x802472D4u);
}

// Two conditions are checked in order: first the message, then the actor. The three frames cover
// message shown, message gone with the actor busy, and both clear; only the last may move on.
TEST_F(Scene200Stages, Stages12And13AskTheActorOnlyOnceTheMessageIsGone) {
    message_idle = 0;
    busy283 = 0;
    // Calls are compared with this earlier count, because the point is that the actor is not asked
    // at all, not merely that its answer is ignored.
    const size_t asked = busy->count();
    frame(sv::func_80245564_12F1574);
    EXPECT_EQ(busy->count(), asked) << "no actor_get_command while a message is shown";
    message_idle = 1;
    busy283 = 1;
    frame(sv::func_80245564_12F1574);
    EXPECT_EQ(state(), 0u);
    // Planted after the waiting frames so that the block compared below has passed through the
    // ending frame alone.
    block({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    busy283 = 0;
    frame(sv::func_80245564_12F1574);
    EXPECT_EQ(state(), sv::func_802456C8_12F16D8);
    EXPECT_EQ(messages->calls().back().a[0], 0x8024737Cu);
    EXPECT_EQ(commands[0]->calls().back().a[1], 0x8024696Cu);
    EXPECT_EQ(f32(kBlock), 1.0f) << "stage 12 leaves the block as its wobble left it";
}

// Of the 91 frames run, 61 move the parts: 61 x 0.5 = 30.5 and 61 x -0.25 = -15.25. Both steps are
// exact in single precision, so plain equality works.
TEST_F(Scene200Stages, Stage16SlidesPartsOneAndTwoFadesAt36AndAsksForTheChangeAt90) {
    dword(0x802487C8, 0.5);
    dword(0x802487D0, -0.25);
    mem().f32(record(1) + 0x04, 0.0f).f32(record(2) + 0x04, 0.0f);
    for (int c = 0; c <= 90; ++c) frame(sv::func_80245E94_12F1EA4);
    EXPECT_EQ(f32(record(1) + 0x04), 30.5f) << "61 slides";
    EXPECT_EQ(f32(record(2) + 0x04), -15.25f);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], director);
    EXPECT_EQ(fades->calls()[0].stack[0], 24u);
    EXPECT_EQ(fades->calls()[0].stack[2], 1u);
    ASSERT_EQ(change->count(), 1u);
    ASSERT_EQ(sounds->count(), 2u);
    EXPECT_EQ(sounds->calls()[0].a[0], 103u);
    EXPECT_EQ(sounds->calls()[1].a[0], 10u);
    EXPECT_EQ(state(), sv::scene200_idle);
    // Stages 8 and 15 leave the counter at 0 when they end; this one hands over to the idle
    // routine with the count of its last frame plus one.
    EXPECT_EQ(counter(), 91u) << "the counter is not reset";
}

// Choice 0 leads to area 75 and sets both change bytes. Choices 1 and 0xFF both lead to area 194
// and must leave those bytes alone.
TEST_F(Scene200Stages, TheExitRequestLeavesForEitherAreaByTheExitByte) {
    struct Row {
        uint8_t choice;
        uint16_t area;
        uint32_t load_mode;
        uint8_t cleared, second;
    };
    for (const Row& r : {Row{0, 75, 2, 15, 2}, Row{1, 194, 0, 0x33, 0x44}, Row{0xFF, 194, 0, 0x33, 0x44}}) {
        // 0x33 and 0x44 are markers that differ from the values written for choice 0 (15 and 2),
        // so a byte left untouched can be told from one that was set.
        mem().u8(gs(gs::exit_choice), r.choice).u8(gs(gs::change_cleared), 0x33).u8(gs(gs::change_second), 0x44);
        const size_t asked = change->count();
        run(sv::scene200_exit_request);
        ASSERT_EQ(change->count(), asked + 1);
        const auto& c = change->calls().back();
        EXPECT_EQ(c.a[0], 15u);
        EXPECT_EQ(c.a[1], r.area);
        EXPECT_EQ(c.a[2], 1u);
        EXPECT_EQ(c.a[3], 6u);
        EXPECT_EQ(c.stack[0], r.load_mode);
        EXPECT_EQ(mem().u16(gs(gs::area_number)), r.area);
        EXPECT_EQ(mem().u8(gs(gs::change_cleared)), r.cleared);
        EXPECT_EQ(mem().u8(gs(gs::change_second)), r.second);
    }
}

// A missing part must cost only its own movement. The rest of the frame still runs, which the
// speed (2.0 - 0.5 = 1.5) and the advancing counters show.
TEST_F(Scene200Stages, AnIndexPastTheDirectorsPartsIsSkipped) {
    // A director of four parts: the lift of part 5 and the slides of parts 1 and 2.
    const uint32_t small = run(gv::object_create, object_template(4, 0x44495231, 0x100));
    run(gv::part_create, small, part_template(2, 0x434F4D50, 0x100, 1, 12, 0x80370F00));
    run(gv::object_gather_parts, small);
    mem().f32(small + 0x94, 2.0f);
    dword(0x80248490, 0.5);
    // run() is called directly with the small object and the part table, since the other tests'
    // frame() takes only a routine and has no argument for another director.
    run(sv::func_8024372C_12EF73C, small, kTable);
    EXPECT_EQ(f32(small + 0x94), 1.5f) << "the speed still changes";
    EXPECT_EQ(mem().u16(small + 0x3C), 1u);
    mem().u16(small + 0x3C, 40);
    run(sv::func_80245E94_12F1EA4, small, kTable);
    EXPECT_EQ(mem().u16(small + 0x3C), 41u);
}

}  // namespace
}  // namespace scene_200_unit

namespace scene_200_unit {
namespace {

// Stage 7 passes the second actor itself as the part table of
// set_kind_animation_by_index: entries 9 and 12 are the actor's words +0x24 and
// +0x30. A word outside RDRAM there is met by the checked access.
using Scene200StagesDeathTest = DirectorTest;

TEST_F(Scene200StagesDeathTest, Stage7sActorAsPartTableMeetsTheCheckedAccess) {
    // The real routine is needed here, because a fake that only records its arguments would never
    // follow the pointers taken from the actor.
    real_main_routine(gv::set_kind_animation_by_index);
    // Kind 283's record and first animation pair; the actor's first part with a state record.
    constexpr uint32_t kRecord = 0x80510000, kKindHeader = 0x80510100, kPart = 0x80510200, kState = 0x80510300;
    mem().u32(kActor283 + 0x5C, kRecord).u16(kRecord + 0x0E, 283);
    mem().u16(0x8017BD2C, 283).u16(0x8017BD2E, 0).u16(0x8017BD30, 283).u16(0x8017BD32, 1);
    mem().u32(0x80171CEC + 4 * 283, kKindHeader).u32(kKindHeader + 4, kKindHeader + 0x10);
    // Entry 9 (0x24 / 4) gets a usable part with a state record, so the access that fails has to
    // be the one through entry 12.
    mem().u32(kActor283 + 0x24, kPart).u32(kPart + 0x2C, kState);
    // Entry 12 (0x30 / 4) is read as a part pointer. Its state record pointer lies at +0x2C, and
    // 0x12345678 + 0x2C = 0x123456A4 is the address expected in the failure text.
    mem().u32(kActor283 + 0x30, 0x12345678);
    message_idle = 1;
    busy41 = 0;
    fake(gv::high_resolution_active).returns({1});
    // EXPECT_DEATH runs the frame in a child process, so changes made before the abort do not
    // reach the memory of this test.
    EXPECT_DEATH(frame(sv::func_80244874_12F0884), "access at 0x123456A4 lies outside RDRAM");
}

}  // namespace
// Stages 1 and 2 drift the camera twist by their own doubles (0x802484C8 and
// 0x80248520), one frame at c = 0.
TEST_F(Scene200Stages, StagesOneAndTwoDriftTheTwistByTheirOwnDoubles) {
    dword(0x802484C8, 0.25);
    dword(0x80248520, -0.75);
    for (const auto& [routine, d] : {std::pair{sv::func_8024372C_12EF73C, 0.25}, std::pair{sv::func_80243A8C_12EFA9C, -0.75}}) {
        SCOPED_TRACE(testing::Message() << std::hex << routine);
        // Both fields are planted again for each stage: the previous frame has already moved the
        // twist and advanced the counter.
        mem().f32(director + 0xA0, 3.0f).u16(director + 0x3C, 0);
        frame(routine);
        EXPECT_EQ(f32(director + 0xA0), static_cast<float>(3.0 + d));
    }
}

// Stage 2's end hides part 5 (its visibility byte 0) and leaves part 4 shown.
TEST_F(Scene200Stages, StageTwosEndHidesPartFive) {
    // Both parts start visible, so the later check on part 4 shows that the ending hides only part
    // 5 and not its neighbour.
    mem().u8(part(5) + 0x22, 1).u8(part(4) + 0x22, 1);
    message_idle = 1;
    // The counter is set one short of the ending, so the same run shows that the message being
    // gone is not enough at 39 and that the part is hidden at 40.
    mem().u16(director + 0x3C, 39).u32(director + 0x1C, 0);
    frame(sv::func_80243A8C_12EFA9C);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1u) << "c = 39: not yet";
    frame(sv::func_80243A8C_12EFA9C);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 1u);
}

// With high resolution stage 7 spawns the ten-effect batch, each spot in order.
TEST_F(Scene200Stages, Stage7sTenEffectBatchIsTheListedSpotsInOrder) {
    fake(gv::high_resolution_active).returns({1u});
    // With the byte at director + 0x90 already 1, actor 41 idle and the message gone, a single
    // frame reaches the spawn.
    mem().u16(director + 0x3C, 0).u8(director + 0x90, 1);
    busy41 = 0;
    message_idle = 1;
    const size_t made = spawn_b->count();
    frame(sv::func_80244874_12F0884);
    // The four columns follow the argument order of the spawn call: the first two are compared
    // with f12 and f14, the last two with the raw bits in a[2] and a[3].
    const float spots[10][4] = {{-7.0f, 5.5f, 47.0f, 0.1f}, {-1.0f, -1.5f, 11.0f, 0.1f}, {-7.0f, 0.5f, 8.0f, 0.1f},
                                {2.0f, -1.5f, 5.0f, 0.1f},  {18.0f, 2.5f, 5.0f, 0.1f},   {-19.0f, 0.5f, 4.0f, 0.2f},
                                {20.0f, -1.5f, 2.0f, 0.1f}, {12.0f, -0.5f, 2.0f, 0.1f},  {-6.0f, -4.5f, -12.0f, 0.1f},
                                {7.0f, -3.5f, -14.0f, 0.1f}};
    ASSERT_EQ(spawn_b->count() - made, 10u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& c = spawn_b->calls()[made + i];
        EXPECT_EQ(c.f12, spots[i][0]);
        EXPECT_EQ(c.f14, spots[i][1]);
        EXPECT_EQ(std::bit_cast<float>(c.a[2]), spots[i][2]);
        EXPECT_EQ(std::bit_cast<float>(c.a[3]), spots[i][3]);
    }
}

}  // namespace scene_200_unit
