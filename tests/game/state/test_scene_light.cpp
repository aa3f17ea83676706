// The scene light object: the two-light record from the light settings, the
// records of the framebuffer being drawn, the look-at and highlight set-up by
// lighting mode (camera or fixed), nothing without a camera view part; the
// environment look of a scenery part and the placed model parts.
#include <gtest/gtest.h>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "tests/game/state/effect_fixture.h"

namespace gametest {
namespace {

using namespace game;

class SceneLight : public EffectTest {
protected:
    static constexpr uint32_t kView = 0x80760000, kCamera = 0x80760100;
    Fake* look_at = nullptr;
    void SetUp() override {
        EffectTest::SetUp();
        look_at = &fake(vram::mtx_look_at_hilite);
        mem().u32(kView + 0x2C, kCamera);
        mem().f32(kCamera + 0x30, 1.0f).f32(kCamera + 0x34, 2.0f).f32(kCamera + 0x38, 3.0f);
        mem().f32(kCamera + 0x3C, 4.0f).f32(kCamera + 0x40, 5.0f).f32(kCamera + 0x44, 6.0f);
        // Light settings: ambient, light 1 colour and direction, light 2 colour and
        // direction, the mode-2 direction, the environment colour.
        mem().bytes(gs(0xF20), {10, 11, 12, 20, 21, 22, 0x80, 0x7F, 0xFE, 30, 31, 32, 5, 6, 7, 0xF0, 1, 2,
                                0xA0, 0xA1, 0xA2, 0xA3});
    }
    std::vector<float> floats_of(const FakeCall& c, const std::vector<uint32_t>& stack_words) {
        std::vector<float> out{std::bit_cast<float>(c.a[3])};
        for (uint32_t w : stack_words) out.push_back(std::bit_cast<float>(w));
        return out;
    }
    // The 17 stack words of the last call (the fake keeps four): read from its sp.
    std::vector<uint32_t> stack_of(const FakeCall& c, unsigned n) {
        std::vector<uint32_t> out;
        for (unsigned k = 0; k < n; ++k) out.push_back(mem().u32(c.sp + 0x10 + 4 * k));
        return out;
    }
};

TEST_F(SceneLight, NothingWithoutACameraViewPart) {
    mem().u32(gs(0xE8), 0).u32(gs(0x1158), 0x1234).u8(gs(0x1168), 0x99);
    run(vram::scene_light_state, kObject, kGathered);
    EXPECT_EQ(look_at->count(), 0u);
    EXPECT_EQ(mem().u32(gs(0x1158)), 0x1234u);
    EXPECT_EQ(mem().u8(gs(0x1168)), 0x99);
}

TEST_F(SceneLight, BuildsTheLightsAndTheFramebuffersRecordsByMode) {
    mem().u32(gs(0xE8), kView).fill(gs(0x1168), 40, 0x55);
    struct Case { uint16_t mode, fb; std::vector<float> args; };
    const Case cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 0, 1, 0, -128, 127, -2, 5, 6, 7}},
        {1, 1, {0, 25, -55, 0, 15, 0, 0, 1, 0, 13, 25, 30, 80, 10, 50}},
        {2, 0, {160, 120, 100, 225, 80, 0, 0, 1, 0, -16, 1, 2, 30, 20, -40}},
        {7, 1, {1, 2, 3, 4, 5, 6, 0, 1, 0, -128, 127, -2, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        mem().u16(gs(0x168), c.mode).u16(kernel::kFrameIndex, c.fb);
        run(vram::scene_light_state, kObject, kGathered);
        const FakeCall& call = look_at->calls().back();
        EXPECT_EQ(call.a[0], 0x801BCBA0u + 64 * c.fb) << c.mode;
        EXPECT_EQ(call.a[1], 0x801BCB40u + 32 * c.fb);
        EXPECT_EQ(call.a[2], 0x801BCB80u + 16 * c.fb);
        EXPECT_EQ(mem().u32(gs(0x1158)), call.a[1]);
        EXPECT_EQ(mem().u32(gs(0x115C)), call.a[2]);
        EXPECT_EQ(mem().u32(gs(0x1160)), call.a[0]);
        const std::vector<uint32_t> stack = stack_of(call, 16);
        EXPECT_EQ(floats_of(call, {stack.begin(), stack.begin() + 14}), c.args) << c.mode;
        EXPECT_EQ(stack[14], 32u);
        EXPECT_EQ(stack[15], 32u);
    }
    // Lights2: each colour twice with a zero pad, the directions as bytes, +0x14..+0x17 untouched.
    EXPECT_EQ(mem().bytes(gs(0x1168), 40),
              (std::vector<uint8_t>{10, 11, 12, 0, 10, 11, 12, 0, 20, 21, 22, 0, 20, 21, 22, 0, 0x80, 0x7F, 0xFE, 0,
                                    0x55, 0x55, 0x55, 0x55, 30, 31, 32, 0, 30, 31, 32, 0, 5, 6, 7, 0, 0x55, 0x55,
                                    0x55, 0x55}));
}

// Lighting mode 1's fixed set-up through the SDK's look-at with highlights:
// the framebuffer's highlight and direction records against the formula
// compiled for MIPS (sdk_math_oracle.c, "scene light mode 1").
class SceneLightLookAt : public EffectTest {};

TEST_F(SceneLightLookAt, FixedSetUpGivesTheHighlightsAndDirectionsOfTheMipsFormula) {
    constexpr uint32_t kView = 0x80760000, kCamera = 0x80760100;
    mem().u32(kView + 0x2C, kCamera).u32(gs(0xE8), kView).u16(gs(0x168), 1).u16(kernel::kFrameIndex, 0);
    run(vram::scene_light_state, kObject, kGathered);
    const uint32_t hilite = gs(0xF90), dirs = gs(0xF50);
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(hilite), mem().u32(hilite + 4), mem().u32(hilite + 8), mem().u32(hilite + 12)}),
              (std::vector<uint32_t>{105, 180, 74, 140}));
    EXPECT_EQ(mem().bytes(dirs + 8, 3), (std::vector<uint8_t>{0x81, 0x00, 0x00}));
    EXPECT_EQ(mem().bytes(dirs + 24, 3), (std::vector<uint8_t>{0x00, 0x7D, 0x16}));
    EXPECT_EQ(mem().u8(dirs + 17), 0x80u);
}

TEST_F(SceneLight, EnvironmentLookAndPlacedParts) {
    mem().u32(kGathered + 8, kPart).u32(kRec + 0x24, 0x00060012);
    run(vram::part_apply_environment_color, 2);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x00060412u);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017AF38u);
    EXPECT_EQ(mem().bytes(kRec + 0x4C, 4), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3}));

    // The light object's part: the light list on its compact record, priority set directly.
    auto& create = fake(vram::part_create_b).returns({kPart});
    fake(vram::object_gather_parts);
    run(vram::scene_light_setup, kObject, kGathered);
    EXPECT_EQ(create.calls()[0].a[1], 0x80164F40u);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017B768u);
    EXPECT_EQ(mem().u32(kPart + 0x24), 0xFFFFFFFDu);
    EXPECT_EQ(next_state(), vram::scene_light_state);

    // The saved-pose model: file 115, its entry, the pose as floats and angles, the scale.
    const uint32_t full = 0x80770000;
    mem().u32(kPart + 0x2C, full).f32(0x8018CC10, 0.75f);
    mem().u16(gs(0x112), static_cast<uint16_t>(-40)).u16(gs(0x114), 12).u16(gs(0x116), 300);
    mem().u16(gs(0x118), 1).u16(gs(0x11A), 8191).u16(gs(0x11C), 3);
    run(vram::saved_pose_model_setup, kObject, kGathered);
    EXPECT_EQ(create.calls()[1].a[1], 0x80164F30u);
    EXPECT_EQ(mem().u16(full), 115u);
    EXPECT_EQ(mem().u32(full + 0x28), 0x03000210u);
    EXPECT_EQ(f32(full + 4), -40.0f);
    EXPECT_EQ(f32(full + 0xC), 300.0f);
    EXPECT_EQ(mem().u16(full + 0x12), 8191u);
    EXPECT_EQ(f32(full + 0x18) + f32(full + 0x1C) + f32(full + 0x20), 2.25f);
    EXPECT_EQ(next_state(), vram::object_state_idle);

    // An empty part pool: nothing written, the idle state installed all the same.
    create.returns({0});
    mem().u16(full, 0);
    run(vram::saved_pose_model_setup, kObject, kGathered);
    EXPECT_EQ(mem().u16(full), 0u);
    EXPECT_EQ(next_state(), vram::object_state_idle);
    run(vram::placed_part_setup, kObject, kGathered);
    EXPECT_EQ(create.calls().back().a[1], 0x80164F30u);
    EXPECT_EQ(next_state(), vram::object_state_idle);
}

}  // namespace
}  // namespace gametest
