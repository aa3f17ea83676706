// The colour pulse with a recipe per direction (as a module routine's row and
// as a step's action) and the stage build whose templates come from one stack
// copy of the module's template block; each as a table.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"
#include "game/scene_steps/step_forms.h"
#include "game/support/family.h"
#include "runtime/overlays.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace direction_pulse_and_template_block_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kWords = 0x80670000, kHolder = 0x80672000, kTable = 0x80672100, kParts = 0x80672200;
constexpr uint32_t kBlock = 0x80674000;  // eight 16-byte templates
constexpr uint32_t kRoutine30 = 0x80680000, kRoutine31 = 0x80680100;
constexpr uint32_t kCounter = kWords, kDirection = kWords + 4, kAlpha = kWords + 0x13, kFloats = kWords + 0x20;

// Rising: an alpha byte 255 t and the ambient's (40 + 215 t, 40 - 40 t, 40 - 40 t)
// as whole bytes kept as floats; falling: 255 - 255 t and (140 - 100 t, 40 t, 40 t).
constexpr PulseRecipe kRising =
    values_of(ramp_to(byte_at(kAlpha), 0.0f, 255.0f),
              storing_floats(recipe(Recipe::whole_byte, ramp_call(sv::scene_ambient_set, 40.0f, 215.0f, 40.0f, -40.0f, 40.0f, -40.0f)),
                             kFloats));
constexpr PulseRecipe kFalling =
    values_of(ramp_to(byte_at(kAlpha), 255.0f, -255.0f),
              storing_floats(recipe(Recipe::whole_byte, ramp_call(sv::scene_ambient_set, 140.0f, -100.0f, 0.0f, 40.0f, 0.0f, 40.0f)),
                             kFloats));
inline constexpr DirectionPulse kPulse30 = pulse_by_direction(kCounter, kDirection, 30, kRising, kFalling);
inline constexpr DirectionPulse kPulse31 = pulse_by_direction(kCounter, kDirection, 31, kRising, kFalling);
// The same pulse as a step's action, the step holding.
inline constexpr auto kPulseStep = script(end_step(0x80690000, 0, kPulse30));

// Parts created from three places of the block's copy: T1, T1, T5, T0; three
// rows of fields and an animation per part.
inline constexpr StageBuild kBlockBuild = from_template_copy(
    stage_build(kWords + 0x40, kWords + 0x44, 0x30, {kBlock + 0x10, kBlock + 0x10, kBlock + 0x50, kBlock},
                {animation(0, 1123, 0), animation(1, 1123, 2), animation(2, 1123, 3), animation(3, 1124, 2)},
                {part_fields(0, field_float(0x04, 1.0f)), part_fields(1, field_float(0x04, 2.0f)), part_fields(2, field_float(0x04, 3.0f)),
                 part_fields(3, field_float(0x04, 4.0f))}),
    stack_copy(kBlock, 128));
inline constexpr auto kBuild = script(step(0x806A0000, 0, kBlockBuild));

class DirectionPulseAndBlock : public scenetest::SceneTest {
protected:
    DirectionPulseAndBlock() {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kRoutine30),
                                               &game::family_row<game::Site{0, kRoutine30}, &direction_pulse, kPulse30>);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kRoutine31),
                                               &game::family_row<game::Site{0, kRoutine31}, &direction_pulse, kPulse31>);
        map(script_routines<&kPulseStep>);
        map(script_routines<&kBuild>);
    }
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
};

struct PulseCase {
    int32_t limit;
    uint32_t direction;
    int32_t counter;
    uint8_t alpha;
    uint32_t r, g;  // the ambient's arguments (blue = green)
    int32_t counter_after;
    uint32_t direction_after;
};
// t = c / 30: at 29 t * 255 = 246.5; at 31 the values run past the end
// (263.5 -> 7, 262 -> 6, -1 -> 255, -8.5 -> 248, 41.3 -> 41).
const PulseCase kPulseCases[] = {
    {30, 1, 0, 0, 40, 40, 1, 1},      {30, 1, 29, 246, 247, 1, 0, 0},   {30, 1, 30, 255, 255, 0, 0, 0},
    {30, 1, 31, 7, 6, 255, 0, 0},     {30, 0, 0, 255, 140, 0, 1, 0},    {30, 0, 29, 8, 43, 38, 0, 1},
    {30, 0, 30, 0, 40, 40, 0, 1},     {30, 0, 31, 248, 36, 41, 0, 1},   {31, 1, 0, 0, 40, 40, 1, 1},
    {31, 1, 29, 246, 247, 1, 30, 1},  {31, 1, 30, 255, 255, 0, 0, 0},   {31, 1, 31, 7, 6, 255, 0, 0},
    {31, 0, 0, 255, 140, 0, 1, 0},    {31, 0, 29, 8, 43, 38, 30, 0},    {31, 0, 30, 0, 40, 40, 0, 1},
    {31, 0, 31, 248, 36, 41, 0, 1},   {30, 5, 29, 246, 247, 1, 0, 0},  // any nonzero direction rises and toggles to 0
};

TEST_F(DirectionPulseAndBlock, APulseMakesItsDirectionsRecipeAtCounterOver30ThenCountsToItsLimit) {
    for (const PulseCase& c : kPulseCases) {
        clear_calls();
        mem().u32(kCounter, static_cast<uint32_t>(c.counter)).u32(kDirection, c.direction).u8(kAlpha, 0x5A);
        ctx().r2 = 0x77;
        run(c.limit == 30 ? kRoutine30 : kRoutine31);
        const auto where = testing::Message() << "limit " << c.limit << " direction " << c.direction << " counter " << c.counter;
        EXPECT_EQ(mem().u8(kAlpha), c.alpha) << where;
        const auto a = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(a.size(), 1u) << where;
        EXPECT_EQ((std::vector<uint32_t>{a[0].a[0], a[0].a[1], a[0].a[2]}), (std::vector<uint32_t>{c.r, c.g, c.g})) << where;
        EXPECT_EQ((std::vector<float>{f(kFloats), f(kFloats + 4), f(kFloats + 8)}),
                  (std::vector<float>{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.g)}))
            << where << ": the whole bytes kept as floats";
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kCounter)), c.counter_after) << where;
        EXPECT_EQ(mem().u32(kDirection), c.direction_after) << where;
    }
}

TEST_F(DirectionPulseAndBlock, AsAStepsActionThePulseRunsEveryCallAndTheStepHolds) {
    mem().u32(kCounter, 0).u32(kDirection, 0);
    std::vector<uint32_t> alphas, reds;
    for (int k = 0; k < 62; ++k) {
        EXPECT_EQ(run_step(0x80690000), 0);
        alphas.push_back(mem().u8(kAlpha));
    }
    for (const auto& c : calls_to(sv::scene_ambient_set)) reds.push_back(c.a[0]);
    ASSERT_EQ(reds.size(), 62u);
    // Falling 30 calls (255 .. 8), rising 30 (0 .. 246), falling again: the
    // counter restarts at 0 on the toggle, with no extra call counted.
    EXPECT_EQ(alphas[0], 255u);
    EXPECT_EQ(alphas[1], 246u);
    EXPECT_EQ(alphas[29], 8u);
    EXPECT_EQ(alphas[30], 0u);
    EXPECT_EQ(alphas[59], 246u);
    EXPECT_EQ(alphas[60], 255u);
    EXPECT_EQ(reds[0], 140u);
    EXPECT_EQ(reds[29], 43u);
    EXPECT_EQ(reds[30], 40u);
    EXPECT_EQ(reds[59], 247u);
    EXPECT_EQ(reds[60], 140u);
    EXPECT_EQ(mem().u32(kCounter), 2u);
    EXPECT_EQ(mem().u32(kDirection), 0u);
}

TEST_F(DirectionPulseAndBlock, ABuildPassesEachCreationItsTemplatesPlaceInOneStackCopyOfTheBlock) {
    for (uint32_t w = 0; w < 128; w += 4) mem().u32(kBlock + w, 0xB0000000u + w);
    mem().u32(kBlock + 128, 0xEEEEEEEEu);  // past the block: never copied
    mem().u32(kWords + 0x40, kHolder).u32(kWords + 0x44, kTable);
    for (uint32_t k = 0; k < 4; ++k) mem().u32(kTable + 4 * k, kParts + 0x100 * k).u32(kParts + 0x100 * k + 0x30, kParts + 0x100 * k + 0x80);
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    struct Seen {
        uint32_t a1, sp;
        std::vector<uint32_t> copy;
    };
    std::vector<Seen> seen;
    fake(sv::part_create).does([&](uint8_t* r, vuderu_context* c) {
        Seen s{static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r29), {}};
        for (uint32_t w = 0; w < 16; w += 4) s.copy.push_back(vuderu::load_u32(r, s.a1 + w));
        seen.push_back(s);
        vuderu::store_u32(r, s.a1, 0xDEADBEEF);  // the callee may write its copy
    });
    // Gathered counts: all four parts; then only two (no entry at or past the count is used).
    for (const uint32_t count : {4u, 2u}) {
        seen.clear();
        clear_calls();
        answer(sv::object_gather_parts, count);
        for (uint32_t k = 0; k < 4; ++k) mem().u32(kParts + 0x100 * k + 0x84, 0);
        if (count == 2) testing::internal::CaptureStderr();
        EXPECT_EQ(run_step(0x806A0000), 1);
        if (count == 2) {
            EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "the parts past the count are reported";
        }
        ASSERT_EQ(seen.size(), 4u);
        // One copy: the places of T1, T1, T5 and T0 in it, 16 bytes apart per template.
        const uint32_t copy = seen[3].a1;
        EXPECT_EQ(seen[0].a1, copy + 0x10);
        EXPECT_EQ(seen[1].a1, copy + 0x10);
        EXPECT_EQ(seen[2].a1, copy + 0x50);
        for (const Seen& s : seen) {
            EXPECT_EQ(copy, s.sp + 0x10) << "the copy in the build's own frame";
            EXPECT_LE(copy + 128, sp) << "the whole copy inside the stack below the caller's";
        }
        EXPECT_EQ(seen[0].copy, (std::vector<uint32_t>{0xB0000010u, 0xB0000014u, 0xB0000018u, 0xB000001Cu}));
        EXPECT_EQ(seen[1].copy, (std::vector<uint32_t>{0xDEADBEEFu, 0xB0000014u, 0xB0000018u, 0xB000001Cu}))
            << "copied once: the second creation sees what the first one left";
        EXPECT_EQ(seen[2].copy, (std::vector<uint32_t>{0xB0000050u, 0xB0000054u, 0xB0000058u, 0xB000005Cu}));
        EXPECT_EQ(seen[3].copy, (std::vector<uint32_t>{0xB0000000u, 0xB0000004u, 0xB0000008u, 0xB000000Cu}));
        EXPECT_EQ(mem().u32(kBlock + 0x10), 0xB0000010u) << "the module's block itself untouched";
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "sp back";
        EXPECT_EQ(calls_to(sv::set_part_animation).size(), count);
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(f(kParts + 0x100 * k + 0x84), k < count ? 1.0f + static_cast<float>(k) : 0.0f) << count << " part " << k;
    }
}

}  // namespace direction_pulse_and_template_block_test
