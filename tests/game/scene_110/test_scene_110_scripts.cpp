// Scene 110's set-up and effect scripts through file 36's rows on the kit's
// fakes: the lights and their flicker every 22 frames (the colour set only on
// the switch), actor 3's prop resources (size words before every load), the
// prop script's step 3 running the flip and the first emitter while waiting
// for 47.833335 s, and the second emitter's frames at 52.833335 s and
// 63.833335 s (no tick on either; the new point's first effect by step 5).
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_110/stage.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_110_scripts_test {

namespace sv = ::game::step_services;
namespace s110 = ::game::scene_110;

// Each test calls a step by its address and compares run_step's answer with the number of the step
// that should run next: the step's own number means it waits, a higher one that it moved on.
class Scene110Scripts : public scenetest::SceneTest {
protected:
    Scene110Scripts() {
        // Maps every part of the file's rows, because a step can be run by address only once its
        // row is mapped.
        for (const auto part : game::code_file_rows(s110::kFile)) map(part);
    }
    // Counts from the last clear_calls, so a test that clears first sees only the effects of the
    // steps after it.
    size_t spawns() const { return calls_to(sv::lib::spawn_point_effect).size(); }
};

TEST_F(Scene110Scripts, TheLightsStartGreenAndTheFlickerSwitchesEvery22Frames) {
    EXPECT_EQ(run_step(0x801E3020), 1);
    EXPECT_EQ(calls_to(sv::scene_fog_clear).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_lights_create).size(), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E305C), 2);
    ASSERT_EQ(calls_to(sv::scene_light_colour_set).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_light_colour_set)[0].a[1], 0u);
    EXPECT_EQ(calls_to(sv::scene_light_colour_set)[0].a[2], 255u);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set)[0].a[1], 100u);
    EXPECT_EQ(calls_to(sv::scene_ambient_set)[0].a[0], 102u);
    // Both words start from zero so that the first switch lands on frame 22 whatever the steps
    // before left in them.
    mem().u32(s110::kFlickerCount, 0).u32(s110::kFlickerPhase, 0);
    struct Switch {
        int frame;
        uint32_t r, g;
    };
    std::vector<std::pair<int, std::pair<uint32_t, uint32_t>>> seen;
    // 66 frames are three spans of 22, enough to see the colour go to red, back to green and to
    // red again.
    for (int n = 1; n <= 66; ++n) {
        clear_calls();
        EXPECT_EQ(run_step(0x801E30C0), 2);
        // Every colour call is kept with its frame, so one made on a frame between the switches
        // would add an entry and break the comparison below.
        for (const auto& c : calls_to(sv::scene_light_colour_set)) {
            EXPECT_EQ(c.a[0], 0u);
            EXPECT_EQ(c.a[3], 0u);
            seen.push_back({n, {c.a[1], c.a[2]}});
        }
        EXPECT_TRUE(calls_to(sv::scene_light_direction_set).empty());
    }
    using P = std::pair<int, std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(seen, (std::vector<P>{{22, {255, 0}}, {44, {0, 255}}, {66, {255, 0}}})) << "red, green, red; nothing between";
}

TEST_F(Scene110Scripts, ThePropResourcesWriteEachSizeWordBeforeItsLoadAndCountOnlyLoadedFiles) {
    // An answer of 0 stands for a load that brought nothing in: the size words must still be
    // written and no file record added, while the two cast resources are added regardless.
    answer(sv::load_kind_file_first, 0);
    EXPECT_EQ(run_step(0x801E32E8), 1);
    const auto loads = calls_to(sv::load_kind_file_first);
    ASSERT_EQ(loads.size(), 3u);
    // Records are 12 bytes apart with the size at +4; the third, for kind 1138, starts at +24 and
    // holds 24576 at +28.
    const uint32_t kinds[] = {1090, 168, 1138}, sizes[] = {4096, 16384, 24576};
    for (uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(loads[n].a[0], kinds[n]);
        EXPECT_EQ(loads[n].a[1], s110::kFileRecords + 12 * n);
        EXPECT_EQ(mem().u32(s110::kFileRecords + 12 * n + 4), sizes[n]) << "written though the load answered 0";
    }
    EXPECT_TRUE(calls_to(sv::support_file_record_add).empty());
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 2u);
    answer(sv::load_kind_file_first, 1);
    clear_calls();
    run_step(0x801E32E8);
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 3u);
}

TEST_F(Scene110Scripts, ThePropScriptRunsTheFlipAndTheDisabledEmitterUntil47Point833335Seconds) {
    EXPECT_EQ(run_step(0x801E366C), 3);
    EXPECT_EQ(mem().u32(s110::kEmitter1.enabled), 0u) << "set, then disabled";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(s110::kEmitter1.point + 8)), -94.5f);
    // One microsecond before the switch, so these five frames must still find the emitter
    // disabled.
    set_clock_us(47'833'334);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(run_step(0x801E36D0), 3);
    EXPECT_EQ(spawns(), 0u);
    EXPECT_EQ(mem().u32(s110::kEmitter1.counter), 5u) << "counting while disabled";
    EXPECT_EQ(mem().u32(s110::kFlipCount), 5u);
    set_clock_us(47'833'335);
    clear_calls();
    int frames = 0;
    // The cap of 400 ends the loop if no effect ever comes; the frame count below then fails
    // instead of the test hanging.
    while (spawns() == 0 && frames < 400) {
        EXPECT_EQ(run_step(0x801E36D0), 3);
        ++frames;
    }
    EXPECT_EQ(mem().u32(s110::kEmitter1.enabled), 1u);
    // An effect comes on a frame that begins with the counter at 0. Frame 1 begins at 5 and frame
    // 146 at 150, which wraps, so frame 147 is the first to begin at 0.
    EXPECT_EQ(frames, 147) << "the first effect once the running counter wraps: 5 ... 150, then 0";
}

TEST_F(Scene110Scripts, TheSecondEmitterWaitsForActor3ThenSpawnsStopsAndMoves) {
    // Step 0 watches actor 3's slot 0: at step 1 it stays, at step 2 it goes on.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E3784), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E3784), 1);
    EXPECT_EQ(run_step(0x801E38B0), 2);
    EXPECT_EQ(mem().u32(s110::kEmitter2.enabled), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3910), 3);
    ASSERT_EQ(spawns(), 1u);
    EXPECT_EQ(calls_to(sv::lib::spawn_point_effect)[0].f12, 47.5f);
    set_clock_us(52'833'334);
    // The spawning frame took the counter from 0 to 1, and ten more waiting frames bring it to 11.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(run_step(0x801E3938), 3);
    EXPECT_EQ(mem().u32(s110::kEmitter2.counter), 11u);
    set_clock_us(52'833'335);
    EXPECT_EQ(run_step(0x801E3938), 4);
    EXPECT_EQ(mem().u32(s110::kEmitter2.counter), 11u) << "no tick on the frame it is disabled";
    EXPECT_EQ(mem().u32(s110::kEmitter2.enabled), 0u);
    set_clock_us(63'833'334);
    clear_calls();
    // 300 frames are nearly two of the 151-frame cycles seen on the first emitter, long enough for
    // a counter that wrapped while enabled to show an effect.
    for (int n = 0; n < 300; ++n) EXPECT_EQ(run_step(0x801E398C), 4);
    EXPECT_EQ(spawns(), 0u) << "silent while disabled";
    set_clock_us(63'833'335);
    EXPECT_EQ(run_step(0x801E398C), 5);
    EXPECT_EQ(spawns(), 0u) << "no tick on the frame it moves";
    // The counter is put back to 0 with the move, which is why the very next step spawns at the
    // new point.
    EXPECT_EQ(mem().u32(s110::kEmitter2.counter), 0u);
    EXPECT_EQ(mem().u32(s110::kEmitter2.enabled), 1u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(s110::kEmitter2.point + 8)), 42.0f);
    EXPECT_EQ(run_step(0x801E3A10), 5);
    ASSERT_EQ(spawns(), 1u);
    EXPECT_EQ(calls_to(sv::lib::spawn_point_effect)[0].f12, 45.5f);
}

TEST_F(Scene110Scripts, BothPropsAreBuiltWithTheirKindsAndActor3sImageAddress) {
    constexpr uint32_t kObject = 0x80520000, kTable = 0x80521000, kPart = 0x80522000, kRecord = 0x80522080;
    const uint32_t pairs[] = {0x8038D850, 0x8038D8CC};
    for (const uint32_t pair : pairs) {
        // Builds the least object the steps can walk: the pair leads to the object and its part
        // table, both lead to one part, and that part to its record. Both pairs share the one
        // object.
        mem().u32(pair, kObject).u32(pair + 4, kTable).u32(kObject + 0x24, kPart).u32(kPart + 0x10, 0);
        mem().u32(kPart + 0x30, kRecord).u32(kTable, kPart);
    }
    // The first prop takes its y and z from these two words. The second must write zeros over the
    // values the first case left in the shared record.
    mem().u32(0x801E51E8, std::bit_cast<uint32_t>(-12.5f)).u32(0x801E51EC, std::bit_cast<uint32_t>(30.25f));
    answer(sv::object_gather_parts, 1);
    struct Case {
        uint32_t vram;
        uint32_t kind;
        float y, z;
    };
    for (const Case c : {Case{0x801E31B8, 161, -12.5f, 30.25f}, Case{0x801E33BC, 162, 0.0f, 0.0f}}) {
        clear_calls();
        // Plants wrong values first, so the 0 and the 1.0 checked below can only come from the
        // step.
        mem().u16(kRecord + 0x12, 0x7777).u32(kRecord + 0x1C, 0);
        EXPECT_EQ(run_step(c.vram), 2);
        ASSERT_EQ(calls_to(sv::part_create).size(), 1u);
        EXPECT_EQ(calls_to(sv::part_create)[0].a[1], 0x8038D88Cu);
        ASSERT_EQ(calls_to(sv::set_part_animation).size(), 1u);
        EXPECT_EQ(calls_to(sv::set_part_animation)[0].a[2], c.kind);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord + 0x08)), c.y);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord + 0x0C)), c.z);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord + 0x1C)), 1.0f);
        EXPECT_EQ(mem().u16(kRecord + 0x12), 0u);
        const auto images = calls_to(sv::kind_entry_address);
        if (c.kind == 161) {
            EXPECT_TRUE(images.empty());
            continue;
        }
        // Kind 162 alone looks up an image: entry 0 of kind 1090, the first kind in the resource
        // test above, with the address at record + 0x40.
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].a[0], kObject);
        EXPECT_EQ(images[0].a[1], kRecord + 0x40);
        EXPECT_EQ(images[0].a[2], 1090u);
        EXPECT_EQ(images[0].a[3], 0u);
    }
}

TEST_F(Scene110Scripts, TheRestScriptEndsAtStepOne) {
    EXPECT_EQ(run_step(0x801E4ACC), 1);
    // The steps lie 16 bytes apart and each answers its own number, so step 2 at 0x801E4AEC gives
    // 2 and the script stays wherever it is put.
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(run_step(0x801E4ACC + 16 * static_cast<uint32_t>(i)), i);
}

}  // namespace scene_110_scripts_test
