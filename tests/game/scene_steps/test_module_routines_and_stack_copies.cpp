// The kit's module routines made of actions, service calls given a stack copy
// of module data (alone and among a stage build's writes), the whole-byte
// recipe and a mirrored pulse with a second action on its f; each as a table.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/routine_of.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"
#include "game/support/family.h"
#include "runtime/overlays.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace module_routines_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

// One block of test memory serves several tests, so each form has its own offsets from kWords: +0
// and +4 for the routine's stores, +0x10 and +0x14 for the build's pointers, +0x20 and +0x24 for
// the whole-byte floats, +0x30 to +0x3C for the pulse. New words must stay clear of these.
constexpr uint32_t kWords = 0x80670000, kData = 0x80671000, kHolder = 0x80672000, kTable = 0x80672100, kPart = 0x80672200;
constexpr uint32_t kRoutine = 0x80680000, kPulseRoutine = 0x80680100;

// A routine of three actions: a word stored, a light's colour, another word.
inline constexpr auto kThree = routine_of(set_word(kWords, 7), light_colour(1, 2, 3, 4), set_word(kWords + 4, 9));

// Copies of 4, 16 and 1,920 bytes handed to the same service.
inline constexpr auto kCopies = script(step(0x80690000, 0, call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(kData, 4))),
                                       step(0x80690040, 1, call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(kData, 16))),
                                       step(0x80690080, 2, call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(kData, 1920))));

// Record lists of 20 x 28, 55 x 32 and 60 x 32 bytes: the count in a0, the copy in a1.
inline constexpr auto kLists = script(step(0x806C0000, 0, call_with_list(sv::lib::effect_tile_offset_set, 20, stack_copy(kData, 560))),
                                      step(0x806C0040, 1, call_with_list(sv::lib::effect_tile_offset_set, 55, stack_copy(kData, 1760))),
                                      step(0x806C0080, 2, call_with_list(sv::lib::effect_tile_offset_set, 60, stack_copy(kData, 1920))));

// A one-part build with the copy call before field 0, 2 and 4 (after the last).
constexpr StageBuild build_calling(uint8_t field) {
    // The four fields count from 0 in the order listed, not by their offsets, so field 2 is the
    // one at 0x0C and field 4 means after 0x18. All four values are nonzero, which lets the test
    // tell a written field from a cleared one.
    return calling(stage_build(kWords + 0x10, kWords + 0x14, 0x30, {0x8038D88C}, {},
                               {part_fields(0, field_float(0x04, 1.0f), field_float(0x08, 2.0f), field_float(0x0C, 3.0f),
                                            field_float(0x18, 4.0f))}),
                   0, field, call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(kData, 8)));
}
inline constexpr auto kBuilds = script(step(0x806A0000, 0, build_calling(0)), step(0x806A0040, 1, build_calling(2)),
                                       step(0x806A0080, 2, build_calling(4)));

// The whole byte of 190 - 190 f into a float, and of -1.5 + 300 f.
inline constexpr auto kWhole = script(
    step(0x806B0000, 0, frame_ramp(3, 1, 10, recipe(Recipe::whole_byte, ramp_to(float_at(kWords + 0x20), 190.0f, -190.0f)))),
    step(0x806B0040, 1, frame_ramp(3, 1, 10, recipe(Recipe::whole_byte, ramp_to(float_at(kWords + 0x24), -1.5f, 300.0f)))));

// A pulse whose second action logs its f.
std::vector<float> g_seen;
// Copying the counter from +0x34 to +0x38 on each call lets the test see which value it had while
// this action ran, since the pulse changes it afterwards.
void note_f(uint8_t* rdram, vuderu_context*, float f) {
    g_seen.push_back(f);
    vuderu::store_u32(rdram, kWords + 0x38, vuderu::load_u32(rdram, kWords + 0x34));  // the counter as it stood
}
// With 4 counts to a pass, f moves in steps of 0.25 and the float at +0x3C gets 0 + 8 f, so a
// count of 3 on the way up gives f = 0.75 and the value 6.0.
inline constexpr MirroredPulse kPulse{kWords + 0x30, kWords + 0x34, 4, ramp_to(float_at(kWords + 0x3C), 0.0f, 8.0f)};

class ModuleRoutines : public scenetest::SceneTest {
protected:
    ModuleRoutines() {
        // These two routines are entered at their own addresses through run(), not as steps of a
        // script, so they are registered singly here while the scripts below go through map().
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kRoutine),
                                               &game::family_row<game::Site{0, kRoutine}, &module_routine<&kThree>>);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kPulseRoutine),
                                               &game::family_row<game::Site{0, kPulseRoutine}, &mirrored_pulse_and, kPulse, &note_f>);
        map(script_routines<&kCopies>);
        map(script_routines<&kBuilds>);
        map(script_routines<&kWhole>);
        map(script_routines<&kLists>);
        // Each word holds its own offset, so a copy that is short, shifted or out of order shows
        // up as a wrong value. The 1,920 bytes cover the largest copy any step makes.
        for (uint32_t w = 0; w < 1920; w += 4) mem().u32(kData + w, 0xA0000000u + w);
        // The log is a global because note_f is a plain function without captures; it must be
        // emptied for each test or an earlier pulse's values would remain in it.
        g_seen.clear();
    }
};

TEST_F(ModuleRoutines, ARoutineOfActionsMakesThemInOrderAndSetsNoResultOfItsOwn) {
    answer(sv::scene_light_colour_set, 0x55);
    // A value unlike the service's answer is put in v0 first, so the final 0x55 can only come from
    // the light call, even though a word is stored after it.
    ctx().r2 = 0x1234;
    run(kRoutine);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_colour_set}));
    EXPECT_EQ(mem().u32(kWords), 7u);
    EXPECT_EQ(mem().u32(kWords + 4), 9u);
    const auto c = calls_to(sv::scene_light_colour_set);
    EXPECT_EQ((std::vector<uint32_t>{c[0].a[0], c[0].a[1], c[0].a[2], c[0].a[3]}), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(static_cast<uint32_t>(ctx().r2), 0x55u) << "v0 as the last call left it";
}

TEST_F(ModuleRoutines, AServiceGetsACopyOfTheModulesDataInTheStepsFrame) {
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    for (const auto& [vram, bytes] : std::vector<std::pair<uint32_t, uint32_t>>{{0x80690000, 4}, {0x80690040, 16}, {0x80690080, 1920}}) {
        std::vector<uint32_t> seen;
        uint32_t a0 = 0, at_sp = 0;
        fake(sv::lib::effect_tile_offset_set).does([&](uint8_t* r, vuderu_context* c) {
            // The registers and the copy are read inside the fake because the step's frame exists
            // only during the call; sp is already restored when run_step returns.
            a0 = static_cast<uint32_t>(c->r4);
            at_sp = static_cast<uint32_t>(c->r29);
            for (uint32_t w = 0; w < bytes; w += 4) seen.push_back(vuderu::load_u32(r, a0 + w));
            vuderu::store_u32(r, a0, 0xDEADBEEF);  // the callee may write its copy
        });
        run_step(vram);
        // The copy starts 16 bytes above the callee's sp, leaving free the area that the MIPS o32
        // convention reserves for the four argument registers. The largest copy therefore needs a
        // frame of at least 16 + 1920 = 1936 bytes.
        EXPECT_EQ(a0, at_sp + 0x10) << bytes;
        EXPECT_LE(at_sp + 0x10 + bytes, sp) << "below the caller's stack";
        ASSERT_EQ(seen.size(), bytes / 4);
        for (uint32_t w = 0; w < bytes; w += 4) EXPECT_EQ(seen[w / 4], 0xA0000000u + w) << bytes;
        // The fake wrote 0xDEADBEEF through a0, so this word would have changed if the step had
        // passed the module's address instead of a copy.
        EXPECT_EQ(mem().u32(kData), 0xA0000000u) << "the module's data itself is untouched";
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "sp back";
    }
}

TEST_F(ModuleRoutines, ARecordListGoesWithItsCountAndItsCopyInTheStepsFrame) {
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    for (const auto& [vram, count, bytes] :
         std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{0x806C0000, 20, 560}, {0x806C0040, 55, 1760}, {0x806C0080, 60, 1920}}) {
        uint32_t a0 = 0, a1 = 0, at_sp = 0, last = 0;
        fake(sv::lib::effect_tile_offset_set).does([&](uint8_t* r, vuderu_context* c) {
            a0 = static_cast<uint32_t>(c->r4);
            a1 = static_cast<uint32_t>(c->r5);
            at_sp = static_cast<uint32_t>(c->r29);
            // Only the end of the list is sampled: for 560 bytes it is the word at offset 556,
            // expected to be 0xA000022C.
            last = vuderu::load_u32(r, a1 + bytes - 4);
        });
        run_step(vram);
        EXPECT_EQ(a0, count) << bytes;
        EXPECT_EQ(a1, at_sp + 0x10) << bytes;
        EXPECT_LE(at_sp + 0x10 + bytes, sp) << "below the caller's stack";
        EXPECT_EQ(last, 0xA0000000u + bytes - 4) << "the list's last word copied";
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "sp back";
    }
}

TEST_F(ModuleRoutines, ABuildsCallComesBeforeTheFieldItNamesAndAfterTheOnesBefore) {
    // The build reaches its fields through a chain of pointers: kTable's first entry gives kPart,
    // and the word at kPart + 0x30 gives kPart + 0x80, where the field offsets start.
    mem().u32(kWords + 0x10, kHolder).u32(kWords + 0x14, kTable).u32(kTable, kPart).u32(kPart + 0x30, kPart + 0x80);
    answer(sv::object_gather_parts, 1);
    for (const auto& [vram, written] : std::vector<std::pair<uint32_t, int>>{{0x806A0000, 0}, {0x806A0040, 2}, {0x806A0080, 4}}) {
        // Cleared on each pass, since the previous build left all four fields nonzero and they
        // would be counted as already written.
        for (uint32_t at : {0x04u, 0x08u, 0x0Cu, 0x18u}) mem().u32(kPart + 0x80 + at, 0);
        // Stays -1 if the service is never called, which differs from a call made before any field
        // (0).
        int seen_written = -1;
        fake(sv::lib::effect_tile_offset_set).does([&](uint8_t* r, vuderu_context*) {
            seen_written = 0;
            for (uint32_t at : {0x04u, 0x08u, 0x0Cu, 0x18u}) seen_written += vuderu::load_u32(r, kPart + 0x80 + at) != 0;
        });
        run_step(vram);
        EXPECT_EQ(seen_written, written) << std::hex << vram;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kPart + 0x80 + 0x18)), 4.0f) << "every field written in the end";
    }
    // A part past the gathered count is not written, yet the call is made.
    answer(sv::object_gather_parts, 0);
    // The loop above left 1.0 here, so it is zeroed to make the last check prove that nothing was
    // written.
    mem().u32(kPart + 0x80 + 0x04, 0);
    int calls = 0;
    // This replaces the loop's fake, whose lambda refers to a variable that no longer exists.
    fake(sv::lib::effect_tile_offset_set).does([&](uint8_t*, vuderu_context*) { ++calls; });
    testing::internal::CaptureStderr();
    run_step(0x806A0040);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mem().u32(kPart + 0x80 + 0x04), 0u);
}

TEST_F(ModuleRoutines, TheWholeByteRecipeTruncatesKeepsTheLowByteAndMakesAFloat) {
    // Both ramps read timer (3, 1), so it has to be started before the first row; f is then the
    // frames passed over 10.
    run(sv::actor_frame_timer_start, 3, 1);
    struct Row {
        uint32_t frames;
        float bob, wide;
    };
    // 190 - 19 n, whole; -1.5 + 30 n: -1.5 -> -1 -> 255, 268.5 -> 268 -> 12.
    const Row rows[] = {{0, 190.0f, 255.0f}, {1, 171.0f, 28.0f}, {5, 95.0f, 148.0f}, {9, 19.0f, 12.0f}};
    // Counts frames over all rows, so each row advances only by the difference (0, 1, 4, 4) and
    // the rows must stay in ascending order.
    uint32_t at = 0;
    for (const Row& r : rows) {
        while (at < r.frames) next_frame(), ++at;
        EXPECT_EQ(run_step(0x806B0000), 1);
        EXPECT_EQ(run_step(0x806B0040), 2);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kWords + 0x20)), r.bob) << r.frames;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kWords + 0x24)), r.wide) << r.frames;
    }
}

TEST_F(ModuleRoutines, APulsesSecondActionGetsItsFAfterTheValuesAndBeforeTheCounterMoves) {
    mem().u32(kWords + 0x30, 1).u32(kWords + 0x34, 0);
    std::vector<float> values;
    // Eight calls make two passes of four: the counter runs 0 to 3 and starts again, rising in the
    // first pass and mirrored in the second.
    for (int k = 0; k < 8; ++k) {
        run(kPulseRoutine);
        values.push_back(std::bit_cast<float>(mem().u32(kWords + 0x3C)));
        // A counter moved before the action would show 1 on the first call instead of 0.
        EXPECT_EQ(mem().u32(kWords + 0x38), static_cast<uint32_t>(k % 4)) << k;
    }
    // Rising, f is count / 4; mirrored, it is (3 - count) / 4. So 0.75 comes twice at the turn and
    // 1.0 is not reached.
    EXPECT_EQ(g_seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(values, (std::vector<float>{0.0f, 2.0f, 4.0f, 6.0f, 6.0f, 4.0f, 2.0f, 0.0f}));
}

}  // namespace module_routines_test
