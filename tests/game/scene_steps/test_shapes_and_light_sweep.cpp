// The kit's shared shapes as the scenes' tables give them (the model set-up
// under actor 2, a part lit through a library word) and the light sweep.
#include <bit>
#include <vector>

#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace shapes_test {

using namespace game::steps::shapes;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kHolder = 0x80651000, kTable = 0x80652000, kParts = 0x80653000, kWords = 0x80654000;

// Scene 121's set step: model_setup(1126) with the full-part template.
// Scene 112's lit parts: part 0 lit through 0x801D9040.
inline constexpr auto kShapes = script(
    step(0x80660000, 0, model_setup(1126)),
    step(0x80660040, 1,
         stage_build(kWords, kWords + 4, 0x30, {0x8038D88C}, {}, {lit_part(placed(0, 0.0f, 0.0f, 0.0f, 0), 0x801D9040)})),
    step(0x80660080, 2, stage_build(kWords, kWords + 4, 0x30, {0x8038D88C}, {image_entry(0, 885, 0)}, {})));

class ShapesAndSweep : public scenetest::SceneTest {
protected:
    ShapesAndSweep() {
        map(script_routines<&kShapes>);
        mem().u32(kTable, kParts);
        answer(sv::object_gather_parts, 1);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

// Part 0's full state record (part +0x2C): position 0, scale 1.0 each way,
// heading 0, +0x30 = 0x8017AE98; holder word 0x8038D850, table 0x8038D854.
TEST_F(ShapesAndSweep, TheModelSetUpBuildsActorTwosPartZeroInFull) {
    mem().u32(0x8038D850, kHolder).u32(0x8038D854, kTable).u32(kParts + 0x2C, kParts + 0x40).u32(kParts + 0x30, 0xDEADBEEFu);
    for (uint32_t off = 0; off < 0x50; off += 4) mem().u32(kParts + 0x40 + off, 0x5A5A5A5Au);
    EXPECT_EQ(run_step(0x80660000), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::part_create, sv::object_gather_parts, sv::set_part_animation}));
    EXPECT_EQ(calls()[0].a[0], kHolder);
    EXPECT_EQ(calls()[0].a[1], 0x8038D830u);
    EXPECT_EQ(calls()[1].a[0], kHolder);
    EXPECT_EQ(calls()[2].a[0], kHolder);
    EXPECT_EQ(calls()[2].a[1], 0u);
    EXPECT_EQ(calls()[2].a[2], 1126u);
    EXPECT_EQ(calls()[2].a[3], 0u);
    const uint32_t r = kParts + 0x40;
    for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(f32(r + off), 0.0f) << off;
    for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(r + off), 1.0f) << off;
    EXPECT_EQ(mem().u16(r + 0x12), 0u);
    EXPECT_EQ(mem().u32(r + 0x30), 0x8017AE98u);
    EXPECT_EQ(mem().u32(kParts + 0x30), 0xDEADBEEFu) << "the compact record's word is not the one used";
    EXPECT_EQ(mem().u32(r + 0x2C), 0x5A5A5A5Au) << "nothing written next to +0x30";
    EXPECT_EQ(mem().u32(r + 0x34), 0x5A5A5A5Au) << "nor after it";
}

// +0x30 = 0xC01D9040 (bit 30 set), +0x24 = 0x100, colour (0, 0, 0, 255).
TEST_F(ShapesAndSweep, ALitPartTakesTheTaggedWordRenderModeAndBlackOpaqueColour) {
    mem().u32(kWords, kHolder).u32(kWords + 4, kTable).u32(kParts + 0x30, kParts + 0x40);
    for (uint32_t off = 0; off < 0x50; off += 4) mem().u32(kParts + 0x40 + off, 0x5A5A5A5Au);
    EXPECT_EQ(run_step(0x80660040), 2);
    const uint32_t r = kParts + 0x40;
    EXPECT_EQ(mem().u32(r + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u32(r + 0x24), 0x100u);
    EXPECT_EQ(mem().u8(r + 0x48), 0u);
    EXPECT_EQ(mem().u8(r + 0x49), 0u);
    EXPECT_EQ(mem().u8(r + 0x4A), 0u);
    EXPECT_EQ(mem().u8(r + 0x4B), 255u);
}

// An image entry in place of an animation (scene 118's part 7): display word,
// animation entry word (+0x28), u16 +0x00 and +0x2C cleared, then
// kind_entry_address(holder, &record +0x40, 885, 0).
TEST_F(ShapesAndSweep, AnImageEntryClearsTheModelWordsThenAsksForTheEntry) {
    mem().u32(kWords, kHolder).u32(kWords + 4, kTable).u32(kParts + 0x30, kParts + 0x40);
    for (uint32_t off = 0; off < 0x50; off += 4) mem().u32(kParts + 0x40 + off, 0x5A5A5A5Au);
    EXPECT_EQ(run_step(0x80660080), 3);
    const uint32_t r = kParts + 0x40;
    EXPECT_EQ(mem().u32(r + 0x30), 0u);
    EXPECT_EQ(mem().u32(r + 0x28), 0u);
    EXPECT_EQ(mem().u16(r + 0x00), 0u);
    EXPECT_EQ(mem().u16(r + 0x2C), 0u);
    EXPECT_EQ(mem().u16(r + 0x02), 0x5A5Au);
    EXPECT_EQ(mem().u16(r + 0x2E), 0x5A5Au);
    EXPECT_EQ(mem().u32(r + 0x24), 0x5A5A5A5Au);
    EXPECT_EQ(mem().u32(r + 0x34), 0x5A5A5A5Au);
    EXPECT_EQ(mem().u32(r + 0x04), 0x5A5A5A5Au);
    const auto asked = calls_to(sv::kind_entry_address);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].a[0], kHolder);
    EXPECT_EQ(asked[0].a[1], r + 0x40);
    EXPECT_EQ(asked[0].a[2], 885u);
    EXPECT_EQ(asked[0].a[3], 0u);
    EXPECT_TRUE(calls_to(sv::set_part_animation).empty());
}

// Light 0: white (255, 255, 255) first when asked, then the direction from the
// word's low byte read signed on x or on y; the word moves on by 4, back to 16
// at 112 or more.
TEST_F(ShapesAndSweep, TheSweepSetsWhiteWhenAskedAndTurnsLightZeroOnItsAxis) {
    struct Case {
        bool on_y, white;
        uint32_t word;
        int32_t d;
        uint32_t after;
    };
    const Case cases[] = {{false, false, 40, 40, 44}, {true, true, 0xF0, -16, 16}, {false, true, 108, 108, 16}, {true, false, 107, 107, 111}};
    for (const Case& c : cases) {
        mem().u32(kWords + 0x10, c.word);
        clear_calls();
        game::steps::light_sweep(rdram(), &ctx(), {kWords + 0x10, c.on_y, c.white});
        const std::vector<scenetest::ServiceCall> colours = calls_to(sv::scene_light_colour_set);
        if (c.white) {
            ASSERT_EQ(colours.size(), 1u);
            EXPECT_EQ(called().front(), sv::scene_light_colour_set);
            EXPECT_EQ(colours[0].a[0], 0u);
            EXPECT_EQ(colours[0].a[1], 255u);
            EXPECT_EQ(colours[0].a[2], 255u);
            EXPECT_EQ(colours[0].a[3], 255u);
        } else {
            EXPECT_TRUE(colours.empty());
        }
        const std::vector<scenetest::ServiceCall> dirs = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(dirs.size(), 1u);
        EXPECT_EQ(dirs[0].a[0], 0u);
        EXPECT_EQ(static_cast<int32_t>(dirs[0].a[1]), c.on_y ? 0 : c.d) << c.word;
        EXPECT_EQ(static_cast<int32_t>(dirs[0].a[2]), c.on_y ? c.d : 0) << c.word;
        EXPECT_EQ(dirs[0].a[3], 0u);
        EXPECT_EQ(mem().u32(kWords + 0x10), c.after) << c.word;
    }
}

}  // namespace shapes_test
