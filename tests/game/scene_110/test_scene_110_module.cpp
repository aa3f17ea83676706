// Scene 110's module routines through file 36's rows on the kit's fakes: both
// emitters (points and words set, spawn_point_effect's registers and stack
// words, one spawn every 151 ticks, counting while disabled, the counter
// unsigned) and the texture flip (kind 1090's entries 0 and 1 every 22 calls
// into part 0's +0x40, reached through the object's part count).
#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "game/code_files.h"
#include "game/scene_110/scene_110.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"
#include "game/vram/scene_110.h"
#include "tests/game/scene_110/scene_110_listing_vrams.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_110_module_test {

namespace sv = ::game::step_services;
namespace s110 = ::game::scene_110;
namespace v = ::game::scene_110::vram;
using game::steps::shapes::kActor3Pair;

// kActor3Pair's two words hold the object and its part table. The object's +0x24 leads to the part
// and the part's +0x30 to the record, whose +0x40 is the address the flip passes on for the image.
constexpr uint32_t kSupport = 0x80520000, kSupportTable = 0x80521000, kPart = 0x80522000, kRecord = 0x80522080;

// Ties one emitter's words to the three routines that work on them, so a test that loops over the
// table makes the same checks on both.
struct EmitterRows {
    const char* name;
    game::steps::Emitter e;
    uint32_t set_point, tick, enable;
};
const EmitterRows kEmitters[] = {
    {"first", s110::kEmitter1, v::func_801E3584_127C634, v::emitter1_tick, v::emitter1_enable},
    {"second", s110::kEmitter2, v::emitter2_set_point, v::func_801E3820_127C8D0, v::func_801E38A4_127C954},
};

class Scene110Module : public scenetest::SceneTest {
protected:
    Scene110Module() {
        for (const auto part : game::code_file_rows(s110::kFile)) map(part);
    }
    static uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
    void set_point(const EmitterRows& r, float x, float y, float z, float x2, float y2, float z2) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        // Only x and y travel in float registers. The two zeros fill the argument words those
        // floats take up, so z and x2 land in the third and fourth words and y2 and z2 follow on
        // the stack.
        run_args(r.set_point, {0, 0, bits(z), bits(x2), bits(y2), bits(z2)});
    }
    // Ticks n times: the ticks (1-based) on which an effect was spawned.
    std::vector<int> ticks(const EmitterRows& r, int n) {
        std::vector<int> spawned;
        for (int k = 1; k <= n; ++k) {
            // Cleared before each tick, so that a spawn is put down to the tick that made it.
            clear_calls();
            run(r.tick);
            if (!calls_to(sv::lib::spawn_point_effect).empty()) spawned.push_back(k);
        }
        return spawned;
    }
};

TEST_F(Scene110Module, TheFilesHoldTheRoutinesAndStepsAtTheirAddressesEachOnce) {
    std::vector<uint32_t> vrams;
    for (const auto part : game::code_file_rows(s110::kFile))
        for (const auto& row : part) vrams.push_back(row.vram);
    // Whole sorted lists are compared, not sets, so an address registered twice fails as surely as
    // an absent one.
    std::sort(vrams.begin(), vrams.end());
    // Every step of the nine scripts and the eight routines between them.
    std::vector<uint32_t> want = scene_110_listing_test::file_36_listing();
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want.size(), 134u);
    EXPECT_EQ(vrams, want);
}

TEST_F(Scene110Module, SettingAPointStoresBothPointsAndEnablesWithACounterOfZero) {
    for (const auto& r : kEmitters) {
        // Both words start away from their expected values, so a routine that left either alone
        // would fail.
        mem().u32(r.e.counter, 77).u32(r.e.enabled, 0);
        set_point(r, 45.5f, 16.5f, -94.5f, 46.5f, 16.25f, 42.0f);
        const float want[] = {45.5f, 16.5f, -94.5f, 0, 46.5f, 16.25f, 42.0f};
        for (uint32_t k = 0; k < 7; ++k) {
            // Word 3 lies between the two points and takes none of the six floats; the 0 in want
            // only keeps the indexes aligned.
            if (k == 3) continue;
            EXPECT_EQ(std::bit_cast<float>(mem().u32(r.e.point + 4 * k)), want[k]) << r.name << " word " << k;
        }
        EXPECT_EQ(mem().u32(r.e.counter), 0u) << r.name;
        EXPECT_EQ(mem().u32(r.e.enabled), 1u) << r.name;
    }
}

TEST_F(Scene110Module, ATickSpawnsAtThePointWithTheParameterTwiceAnd36) {
    for (const auto& r : kEmitters) {
        mem().u32(r.e.parameter, bits(0.75f));
        // The second point differs from the first in all three values, so a spawn at the wrong
        // point would show.
        set_point(r, 47.5f, 16.0f, 44.0f, 1.0f, 2.0f, 3.0f);
        clear_calls();
        run(r.tick);
        const auto spawns = calls_to(sv::lib::spawn_point_effect);
        ASSERT_EQ(spawns.size(), 1u) << r.name;
        EXPECT_EQ(spawns[0].f12, 47.5f);
        EXPECT_EQ(spawns[0].f14, 16.0f);
        EXPECT_EQ(spawns[0].a[2], bits(44.0f));
        EXPECT_EQ(spawns[0].a[3], bits(0.75f));
        EXPECT_EQ(spawns[0].stack[0], bits(0.75f));
        // Only the low half of this stack word is compared; the upper half may hold anything.
        EXPECT_EQ(spawns[0].stack[1] & 0xFFFF, 36u);
        EXPECT_EQ(mem().u32(r.e.counter), 1u);
    }
}

TEST_F(Scene110Module, AnEnabledEmitterSpawnsEvery151Ticks) {
    for (const auto& r : kEmitters) {
        set_point(r, 1.0f, 2.0f, 3.0f, 0, 0, 0);
        // A spawn needs a count of 0 before the tick. Tick 1 sees 0, tick 151 sees 150 and puts
        // the count back to 0, and tick 152 spawns again; 152 + 151 = 303.
        EXPECT_EQ(ticks(r, 303), (std::vector<int>{1, 152, 303})) << r.name;
    }
}

TEST_F(Scene110Module, ADisabledEmitterKeepsCountingAndSpawnsOnlyWhenItsCounterWraps) {
    for (const auto& r : kEmitters) {
        set_point(r, 1.0f, 2.0f, 3.0f, 0, 0, 0);
        run(r.enable, 0);
        EXPECT_EQ(mem().u32(r.e.enabled), 0u);
        EXPECT_TRUE(ticks(r, 10).empty()) << r.name;
        EXPECT_EQ(mem().u32(r.e.counter), 10u) << r.name << ": counting while disabled";
        run(r.enable, 1);
        // Enabling leaves the count at 10. 140 ticks bring it to 150, tick 141 wraps it to 0 and
        // tick 142 spawns; the next would be tick 293, beyond the 200 run here.
        EXPECT_EQ(ticks(r, 200), (std::vector<int>{142})) << r.name << ": at the wrap, not at once";
    }
}

TEST_F(Scene110Module, TheCounterIsUnsigned) {
    struct Case {
        uint32_t before, after;
    };
    // 149 still counts up and 150 wraps. 0x80000000 is the telling case: as a signed number it
    // would be below the limit and become 0x80000001, but as unsigned it is above and goes to 0.
    // No case starts at 0, so none spawns.
    for (const auto& r : kEmitters)
        for (const Case c : {Case{150, 0}, Case{149, 150}, Case{0x7FFFFFFF, 0}, Case{0xFFFFFFFF, 0}, Case{0x80000000, 0}}) {
            mem().u32(r.e.enabled, 1).u32(r.e.counter, c.before);
            clear_calls();
            run(r.tick);
            EXPECT_TRUE(calls_to(sv::lib::spawn_point_effect).empty());
            EXPECT_EQ(mem().u32(r.e.counter), c.after) << r.name << " " << std::hex << c.before;
        }
}

TEST_F(Scene110Module, TheFlipChangesImageOnEvery22ndCall) {
    mem().u32(kActor3Pair, kSupport).u32(kActor3Pair + 4, kSupportTable).u32(kSupport + 0x24, kPart);
    mem().u32(kPart + 0x10, 0).u32(kPart + 0x30, kRecord).u32(kSupportTable, kPart);
    // Nonzero values show that the first routine clears both words, and the 66 calls then start
    // from a known state.
    mem().u32(s110::kFlipCount, 9).u32(s110::kFlipPhase, 1);
    run(v::func_801E34C0_127C570);
    EXPECT_EQ(mem().u32(s110::kFlipCount), 0u);
    EXPECT_EQ(mem().u32(s110::kFlipPhase), 0u);
    std::vector<std::pair<int, uint32_t>> flips;  // call, entry
    for (int n = 1; n <= 66; ++n) {
        clear_calls();
        run(v::func_801E34D4_127C584);
        for (const auto& c : calls_to(sv::kind_entry_address)) {
            EXPECT_EQ(c.a[0], kSupport);
            EXPECT_EQ(c.a[1], kRecord + 0x40);
            EXPECT_EQ(c.a[2], 1090u);
            flips.push_back({n, c.a[3]});
        }
    }
    // The phase turns before it is used as the entry number, so from phase 0 the first change, on
    // call 22, gives entry 1 and the next, on call 44, entry 0.
    EXPECT_EQ(flips, (std::vector<std::pair<int, uint32_t>>{{22, 1}, {44, 0}, {66, 1}}));
    EXPECT_EQ(mem().u32(s110::kFlipCount), 0u);
}

TEST_F(Scene110Module, AFlipWithNoPartSaysSoOnceAndStillTurnsThePhase) {
    mem().u32(kActor3Pair, kSupport).u32(kActor3Pair + 4, kSupportTable).u32(kSupport + 0x24, 0);
    // A count of 21 makes the very next call the one that flips.
    mem().u32(s110::kFlipCount, 21).u32(s110::kFlipPhase, 0);
    testing::internal::CaptureStderr();
    run(v::func_801E34D4_127C584);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("801E34D4"), std::string::npos) << said;
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty());
    EXPECT_EQ(mem().u32(s110::kFlipPhase), 1u);
    EXPECT_EQ(mem().u32(s110::kFlipCount), 0u);
    // The first run put the count back to 0, so it is set to 21 again; without this the second run
    // would only count and the phase would not turn back to 0.
    mem().u32(s110::kFlipCount, 21);
    testing::internal::CaptureStderr();
    run(v::func_801E34D4_127C584);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
    EXPECT_EQ(mem().u32(s110::kFlipPhase), 0u);
}

}  // namespace scene_110_module_test
