// The field script's camera and sound commands: each camera command's
// request, the follow that re-reads its sources every call until the camera
// has arrived, the eye's snapshot, the script points, the shake, and sounds
// played at once, later or at a point.
#include "tests/game/field_objects/script_fixture.h"

namespace field_script_camera_test {

using namespace gametest;

constexpr uint32_t kLookTimeNone = 0x4F800000;
uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

class FieldScriptCamera : public ScriptTest {
protected:
    // The request's stack words from the mode on, as the table of the camera
    // commands gives them.
    struct Expect {
        const char* name;
        uint32_t opcode;
        std::vector<int32_t> operands;
        uint32_t tag, number, flag;
        std::vector<uint32_t> words;  // mode, eye time, eye x y z, look time, look x y z, A, fov, B, C
        bool follow;
        bool yields;
    };
};

TEST_F(FieldScriptCamera, EachCameraCommandMakesItsRequest) {
    // The camera now: eye (1.5, 100.25, -300), look-at (0, 50, 8), fov 40.
    const uint32_t e[3] = {b(1.5f), b(100.25f), b(-300.0f)}, l[3] = {b(0.0f), b(50.0f), b(8.0f)};
    mem().words(fs::script_point(2), {1000, 2000, 3000}).words(fs::script_point(4), {static_cast<uint32_t>(-500), 0, 250});
    const std::vector<Expect> rows = {
        {"FS_CAMERA_SET_EXTRA", op(0x23), {1000, 2000, 3000, 4000, 5000, 6000, 45000, -7}, 0x80219FB4, 733, 0,
         {1, b(5.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(45.0f), 0, 0xFFFFFFF9}, false, true},
        {"FS_CAMERA_SET", op(0x24), {1000, 2000, 3000, 4000, 5000, 6000, 45000}, 0x80219ED8, 703, 0,
         {1, b(5.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(45.0f), 0, 0}, false, true},
        {"FS_CAMERA_SET_NOWAIT", op(0x25), {1000, 2000, 3000, 4000, 5000, 6000, 45000}, 0x80219F44, 717, 0,
         {1, b(5.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(45.0f), 0, 0}, false, false},
        {"FS_CAMERA_HOLD", op(0x28), {}, 0x80219E6C, 687, 0,
         {2, b(0.0f), e[0], e[1], e[2], b(0.0f), l[0], l[1], l[2], b(0.0f), b(40.0f), 0, 0x1234}, true, true},
        {"FS_CAMERA_MOVE", op(0x2A), {1000, 2000, 3000, 4000, 5000, 6000, 30000, 45000}, 0x8021A030, 760, 0,
         {2, b(30.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.5f), b(45.0f), 0xFFFFFFFE, 0x1234}, true, true},
        {"FS_CAMERA_LOOK", op(0x2B), {4000, 5000, 6000, 45000}, 0x8021A0A8, 775, 0,
         {1, b(5.0f), e[0], e[1], e[2], kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(45.0f), 0, 0}, false, true},
        {"FS_CAMERA_MOVE_LOOK", op(0x2C), {4000, 5000, 6000, 30000, 45000}, 0x8021A11C, 799, 0,
         {2, b(30.0f), e[0], e[1], e[2], kLookTimeNone, b(4.0f), b(5.0f), b(6.0f), b(0.5f), b(45.0f), 0xFFFFFFFE, 0x1234}, true, true},
        {"FS_CAMERA_SET_POINTS", op(0x2E), {2, 4, 45000}, 0x8021A1B0, 827, 0,
         {1, b(5.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(-0.5f), b(0.0f), b(0.25f), b(0.0f), b(45.0f), 0, 0}, false, false},
        {"FS_CAMERA_MOVE_POINTS", op(0x2F), {2, 4, 30000, 45000}, 0x8021A21C, 858, 0,
         {2, b(30.0f), b(1.0f), b(2.0f), b(3.0f), kLookTimeNone, b(-0.5f), b(0.0f), b(0.25f), b(0.5f), b(45.0f), 0xFFFFFFFE, 0x1234}, true, true},
        {"FS_CAMERA_RESET", op(0x30), {}, 0x8021A284, 869, 2,
         {1, b(10.0f), e[0], e[1], e[2], kLookTimeNone, l[0], l[1], l[2], b(0.0f), b(35.0f), 0, 0}, false, true},
    };
    for (const Expect& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptBuilder sb = script();
        sb.cmd(op(0x29), {0x1234, 500, 0x3FFFE});  // FS_CAMERA_PARAMS: C, A / 1000, B's low half
        const uint32_t at = sb.cmd(r.opcode, r.operands);
        (void)at;
        sb.cmd(fsop::end);
        bind();
        mem().u8(fs::camera_follow_on, 1);  // a follow that runs: set commands stop it, the hold leaves it
        mem().u32(fs::camera_follow_src, 0);
        for (uint32_t k = 0; k < 8; ++k) mem().u32(fs::camera_follow_src + 4 * k, fs::camera_eye_now);
        camera.clear();
        camera_answers = {1};  // the running follow's request: still moving
        const uint32_t result = step();
        ASSERT_FALSE(camera.empty());
        const ScriptCameraRequest& q = camera.back();
        EXPECT_EQ(q.tag, r.tag);
        EXPECT_EQ(q.number, r.number);
        EXPECT_EQ(q.owner, kScriptObject);
        EXPECT_EQ(q.flag, r.flag);
        EXPECT_EQ(std::vector<uint32_t>(q.words, q.words + 13), r.words);
        EXPECT_EQ(mem().u8(fs::camera_follow_on), r.follow ? 1u : 0u);
        EXPECT_EQ(result, r.yields ? 0u : 1u);
    }
}

// FS_CAMERA_MOVE's follow reads its operand cells again every call: a store
// into one changes the target while the camera moves; it stops once the
// request answers 0, and FS_WAIT_CAMERA waits while the last answer is not 0.
TEST_F(FieldScriptCamera, TheFollowReReadsItsCellsUntilTheCameraArrives) {
    camera_answers = {1, 1, 1, 0};
    ScriptBuilder sb = script();
    const uint32_t move = sb.cmd(fsop::camera_move, {1000, 2000, 3000, 4000, 5000, 6000, 30000, 45000});
    sb.cmd(fsop::store_word, {static_cast<int32_t>(move + 2 * fs::kCell), 9500});
    sb.cmd(fsop::wait_camera);
    sb.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 0u);  // the command's own request
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_EQ(camera[0].number, 760u);
    EXPECT_EQ(step(), 0u);  // the follow's request, then the store; the follow answered 1
    ASSERT_EQ(camera.size(), 2u);
    EXPECT_EQ(camera[1].tag, 0x802196FCu);
    EXPECT_EQ(camera[1].number, 242u);
    EXPECT_EQ(camera[1].f(3), 2.0f);
    EXPECT_EQ(mem().u8(fs::camera_follow_result), 1u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(camera[2].f(3), 9.5f) << "the stored cell is the new eye y";
    EXPECT_EQ(step(), 1u) << "the follow arrived: the wait moves on in the same call";
    EXPECT_EQ(camera.size(), 4u);
    EXPECT_EQ(mem().u8(fs::camera_follow_on), 0u);
    EXPECT_EQ(mem().u8(fs::camera_follow_result), 0u);
    step();
    EXPECT_EQ(camera.size(), 4u) << "no request once the follow has stopped";
}

TEST_F(FieldScriptCamera, WaitCameraWaitsWhileAnotherOwnerHoldsTheCamera) {
    camera_answers = {2};
    ScriptBuilder sb = script();
    sb.cmd(fsop::camera_move, {1000, 2000, 3000, 4000, 5000, 6000, 30000, 45000});
    sb.cmd(fsop::wait_camera);
    sb.cmd(fsop::end);
    bind();
    step();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(step(), 0u);
    EXPECT_EQ(camera.size(), 6u) << "the follow keeps asking";
    EXPECT_EQ(mem().u8(fs::camera_follow_result), 2u);
    camera_answers = {0};
    EXPECT_EQ(step(), 1u);
}

TEST_F(FieldScriptCamera, MoveLookKeepsTheEyeWhereTheCameraIsAtTheStartOfEachCall) {
    camera_answers = {1};
    ScriptBuilder sb = script();
    sb.cmd(fsop::camera_move_look, {4000, 5000, 6000, 30000, 45000});
    sb.cmd(fsop::wait_camera);
    sb.cmd(fsop::end);
    bind();
    step();
    set_camera({7.25f, 8.5f, -9.75f}, {0.0f, 0.0f, 0.0f});
    step();
    ASSERT_EQ(camera.size(), 2u);
    EXPECT_EQ(camera[1].f(2), 7.25f);
    EXPECT_EQ(camera[1].f(3), 8.5f);
    EXPECT_EQ(camera[1].f(4), -9.75f);
    EXPECT_EQ(camera[1].f(6), 4.0f) << "the look-at from the cells";
}

// The eye's snapshot: the eye times 1000 in single, truncated (MIPS results,
// tests/game/oracle/field_script_oracle.c).
TEST_F(FieldScriptCamera, TheEyeSnapshotIsTheEyeInThousandths) {
    const std::pair<uint32_t, int32_t> goldens[] = {{0x3FC00000, 1500}, {0x42C88000, 100250}, {0xC3960000, -300000},
                                                    {0x3AC49BA6, 1},    {0xBA6BEDFA, 0},      {0x4640E6B6, 12345678},
                                                    {0x4A03126E, 2147483520}};
    script().cmd(fsop::end);
    bind();
    for (const auto& [bits, thousandths] : goldens) {
        mem().u32(kViewState + 0x34, bits);
        step();
        EXPECT_EQ(static_cast<int32_t>(mem().u32(fs::camera_eye_now + 4)), thousandths) << std::hex << bits;
    }
}

TEST_F(FieldScriptCamera, PointSetWritesTheTableEntryInThousandths) {
    ScriptBuilder sb = script();
    sb.cmd(fsop::point_set, {-1, 2, 300000, 3});
    sb.cmd(fsop::end);
    bind();
    step();
    EXPECT_EQ(mem().u32(0x801BCC3C + 36), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(0x801BCC3C + 40), 2u);
    EXPECT_EQ(mem().u32(0x801BCC3C + 44), 300000u);
}

TEST_F(FieldScriptCamera, ShakeStartPassesItsOperandsAndStopClearsTheActiveWord) {
    ScriptBuilder sb = script();
    sb.cmd(op(0x26), {2500, 99, 60, 500, 1250});
    sb.cmd(op(0x27));
    sb.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u32(fs::kShakeActive), 1u);
    EXPECT_EQ(mem().u32(0x801BCD20), b(2.5f));
    EXPECT_EQ(mem().u32(0x801BCD28), 60u);
    EXPECT_EQ(mem().u32(0x801BCD34), b(0.5f));
    EXPECT_EQ(mem().u32(0x801BCD38), b(1.25f));
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u32(fs::kShakeActive), 0u);
}

// Sounds: FS_SOUND with delay 0 plays during the command, with delay d at
// step 6 of the d-th following call; the point sound the same from delay 1,
// never for delay 0 (the game's behaviour).
TEST_F(FieldScriptCamera, SoundsPlayWhenTheirDelaysRunOut) {
    struct Case {
        uint32_t opcode;
        int32_t delay;
        int played_in;  // the call, 0 for never
    };
    for (const Case k : {Case{fsop::sound, 0, 1}, Case{fsop::sound, 1, 2}, Case{fsop::sound, 3, 4},
                         Case{fsop::sound_at_point, 1, 2}, Case{fsop::sound_at_point, 3, 4}, Case{fsop::sound_at_point, 0, 0}}) {
        Fake& played = k.opcode == fsop::sound ? *twin : *at_point;
        const size_t before = played.count();
        ScriptBuilder sb = script();
        if (k.opcode == fsop::sound)
            sb.cmd(fsop::sound, {0x10055, k.delay});
        else
            sb.cmd(fsop::sound_at_point, {0x10055, k.delay, 1, 750, 2000});
        for (int i = 0; i < 6; ++i) sb.cmd(fsop::call, {static_cast<int32_t>(kRoutine)}), sb.cmd(fsop::yield);
        bind();
        mem().words(fs::script_point(1), {1500, static_cast<uint32_t>(-2000), 12345});
        int played_in = 0;
        for (int call = 1; call <= 6; ++call) {
            const size_t commands = routine->count();
            step();
            if (played_in == 0 && played.count() > before) {
                played_in = call;
                // Played before the call's commands (but for delay 0, during them).
                EXPECT_EQ(routine->count() - commands, 1u);
            }
        }
        EXPECT_EQ(played_in, k.played_in) << std::hex << k.opcode << " delay " << k.delay;
        if (played_in == 0) continue;
        const FakeCall& c = played.calls().back();
        if (k.opcode == fsop::sound) {
            EXPECT_EQ(c.a[0], 0x55u) << "the low half";
        }
        if (k.opcode == fsop::sound_at_point) {
            EXPECT_EQ(c.f12, 1.5f);
            EXPECT_EQ(c.f14, -2.0f);
            EXPECT_EQ(c.a[2], b(12.345f));
            EXPECT_EQ(c.a[3], 0x55u);
            EXPECT_EQ(c.stack[0], b(0.75f)) << "volume";
            EXPECT_EQ(c.stack[1], b(2.0f)) << "distance factor";
        }
    }
}

TEST_F(FieldScriptCamera, TheSoundWaitsHoldWhileTheirDelaysRun) {
    ScriptBuilder sb = script();
    sb.cmd(fsop::sound, {20, 3});
    sb.cmd(op(0x35));  // FS_WAIT_SOUNDS
    sb.cmd(fsop::sound_at_point, {21, 2, 0, 1000, 1000});
    sb.cmd(op(0x36));  // FS_WAIT_POINT_SOUND
    sb.cmd(fsop::end);
    bind();
    std::vector<uint32_t> results;
    for (int i = 0; i < 8; ++i) results.push_back(step());
    // Delay 3 runs out at step 6 of call 4; the point sound's 2 at call 6.
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(twin->count(), 1u);
    EXPECT_EQ(at_point->count(), 1u);
    EXPECT_EQ(grouped->count(), 0u);
}

TEST_F(FieldScriptCamera, GroupedSoundsTakeTheLowHalf) {
    ScriptBuilder sb = script();
    sb.cmd(op(0x32), {0x70033});
    sb.cmd(fsop::end);
    bind();
    step();
    ASSERT_EQ(grouped->count(), 1u);
    EXPECT_EQ(grouped->calls()[0].a[0], 0x33u);
}

}  // namespace field_script_camera_test
