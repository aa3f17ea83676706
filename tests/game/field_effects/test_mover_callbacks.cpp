// The movers' appearance by event flags (a table of flag states), the mark of
// the root part, the flag-40 clears and the camera holds.
#include "tests/game/field_effects/mover_fixture.h"

namespace mover_callbacks_test {

using namespace gametest;
namespace v = game::field_effects::vram;

// Runs single mover routines on a mover record in emulated memory and checks the fields they write
// and the calls they make. The constructor replaces the event flag test with one that answers from
// flags and logs to tested, so a test sets flags, prepares the mover's fields, runs a routine and
// reads the fields back. Both lists last for the whole test, so loops refill flags and clear
// tested before counting.
class MoverCallbacks : public MoverTest {
protected:
    MoverCallbacks() {
        marks = &fake(game::vram::set_root_part_entry_pointer);
        // The flag number comes in r4 and the answer goes out in r2. A set flag reads as 0x20, so
        // a routine has to test for nonzero rather than for 1.
        tests = &fake(game::vram::event_flag_test).does([this](uint8_t*, vuderu_context* c) {
            tested.push_back(static_cast<uint32_t>(c->r4));
            c->r2 = std::find(flags.begin(), flags.end(), static_cast<uint32_t>(c->r4)) != flags.end() ? 0x20 : 0;
        });
    }
    // 0x100 * 77 is 0x4D00, so entry(4) is 0x80704D04 and entry(6) is 0x80704D06.
    uint32_t entry(uint16_t e) { return 0x80700000u + 0x100 * 77 + e; }
    std::vector<uint32_t> flags, tested;
    Fake *marks = nullptr, *tests = nullptr;
};

struct EntryCase {
    uint32_t routine;
    std::vector<uint32_t> flags;
    uint16_t entry;  // 4 first, 6 second
    uint8_t mode;    // 2 after the switch rule, else the row's 5
};

TEST_F(MoverCallbacks, AppearanceByFlagsAndTheSwitchRule) {
    // Flag 3 wins over 5 in the first routine: {5} gives 6, {5, 3} gives 4. Flag 10 forces entry 6
    // and mode 2 in the first two routines; the marking one reverses flag 3's choice and keeps
    // mode 5 even with 10 set.
    const std::vector<EntryCase> cases = {
        {v::mover_entry_by_flags_356, {}, 4, 5},
        {v::mover_entry_by_flags_356, {3}, 4, 5},
        {v::mover_entry_by_flags_356, {5}, 6, 5},
        {v::mover_entry_by_flags_356, {5, 3}, 4, 5},
        {v::mover_entry_by_flags_356, {5, 6}, 6, 5},
        {v::mover_entry_by_flags_356, {6}, 6, 5},
        {v::mover_entry_by_flags_356, {10}, 6, 2},
        {v::mover_entry_by_flag_3, {}, 4, 5},
        {v::mover_entry_by_flag_3, {3}, 6, 5},
        {v::mover_entry_by_flag_3, {10}, 6, 2},
        {v::mover_entry_by_flag_3, {3, 10}, 6, 2},
        {v::mover_entry_mark_by_flag_3, {}, 6, 5},
        {v::mover_entry_mark_by_flag_3, {3, 10}, 4, 5},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " flags " << c.flags.size());
        flags = c.flags;
        // Undoes the previous case's writes. Phase starts at 3 so that the reset to 0 coming with
        // mode 2 shows.
        mem().u8(kMover + mv::kMode, kMode).u8(kMover + mv::kPhase, 3).u32(kMover + mv::kEntry, 0);
        run(c.routine, kMover);
        EXPECT_EQ(mem().u32(kMover + mv::kEntry), entry(c.entry));
        EXPECT_EQ(mem().u8(kMover + mv::kMode), c.mode);
        EXPECT_EQ(phase(), c.mode == 2 ? 0 : 3);
    }
}

TEST_F(MoverCallbacks, TheMarkFollowsFlag3) {
    // Clear first, then set: these runs make calls 0 and 1, and mover_mark_on below makes call 2.
    for (bool set : {false, true}) {
        flags = set ? std::vector<uint32_t>{3} : std::vector<uint32_t>{};
        run(v::mover_entry_mark_by_flag_3, kMover);
    }
    run(v::mover_mark_on, kMover);
    ASSERT_EQ(marks->count(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(marks->calls()[i].a[0], kMover);
        EXPECT_EQ(marks->calls()[i].a[1], 120u);
        EXPECT_EQ(marks->calls()[i].a[2], i == 0 ? 0u : 1u);
    }
}

TEST_F(MoverCallbacks, FlagFortyClearsTestTheirFlagOnlyWhileTheBitIsSet) {
    const std::pair<uint32_t, uint32_t> members[] = {{v::mover_flag40_clear_284, 284}, {v::mover_flag40_clear_285, 285},
                                                     {v::mover_flag40_clear_290, 290}, {v::mover_flag40_clear_291, 291}};
    for (const auto& [routine, flag] : members) {
        SCOPED_TRACE(flag);
        flags = {284, 285, 290, 291};
        // The other three flags stay set, so a routine that tested one of them would lose its bit
        // in the first run.
        flags.erase(std::find(flags.begin(), flags.end(), flag));
        tested.clear();
        mem().u8(kMover + mv::kFlags, 0x41);
        run(routine, kMover);
        EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0x41) << "its own flag clear";
        flags.push_back(flag);
        run(routine, kMover);
        EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0x01);
        run(routine, kMover);
        // Three runs but two tests: the last run finds bit 0x40 already clear.
        EXPECT_EQ(tested, (std::vector<uint32_t>{flag, flag})) << "not tested once the bit is clear";
    }
}

TEST_F(MoverCallbacks, CameraHoldsKeepTheViewAndStartPhaseOneEvenWhenRefused) {
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    const std::tuple<uint32_t, uint32_t, uint32_t> pair[] = {{v::mover_camera_hold_192, 0x801E37B0, 192},
                                                             {v::mover_camera_hold_209, 0x801E37F0, 209}};
    camera_answer = 2;
    for (const auto& [routine, record, value] : pair) {
        camera_calls.clear();
        // Nonzero counter, so the zero expected below must have been written by the routine.
        mem().u8(kMover + mv::kPhase, 0).f32(kMover + mv::kCounter, 7.0f);
        EXPECT_EQ(run(routine, kMover), 0u);
        EXPECT_EQ(phase(), 1);
        EXPECT_EQ(mem().u32(kMover + mv::kCounter), 0u);
        ASSERT_EQ(camera_calls.size(), 1u);
        EXPECT_EQ(camera_calls[0], (std::vector<uint32_t>{record, value, kMover, 0, 1, b(0.0f), b(1.0f), b(2.0f), b(3.0f),
                                                          b(0.0f), b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(35.0f),
                                                          0xFFFFFFFF, 0xFFFFFFFF}));
    }
}

}  // namespace mover_callbacks_test
