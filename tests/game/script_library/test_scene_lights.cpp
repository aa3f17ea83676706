// The scene lights block and the light manager's states, the ambient fade on
// its actor-1 timer (MIPS results), direction changes by axis mask, the
// restart and the idle entries.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "tests/game/script_library/library_fade_golden.h"
#include "tests/game/script_library/library_fixture.h"

namespace scene_lights_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

constexpr uint32_t kObject = 0x80398000, kTable = 0x8008DA88, kPart = 0x8039B000, kRecord = 0x8039B100;
constexpr uint32_t kSlot = 0x8039C000;

class SceneLights : public gametest::LibraryTest {
protected:
    // Offsets are relative to the lights block. The ambient colour fills bytes 0 to 7; light i has
    // its two colour copies at 0x08 + 16 * i and its direction at 0x10 + 16 * i.
    std::vector<uint32_t> block_bytes(uint32_t offset, unsigned n) {
        std::vector<uint32_t> out;
        for (unsigned i = 0; i < n; ++i) out.push_back(mem().u8(lights::kBlock + offset + i));
        return out;
    }
    // Frees the 32 actor timers and their count, so that the next start takes record 0.
    void timers_clear() {
        for (uint32_t i = 0; i < 32; ++i) mem().words(timers::kActor + 16 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0});
        mem().u32(timers::kActorCount, 0);
    }
};

TEST_F(SceneLights, CountIsClampedAsTheGameDoes) {
    struct Case {
        // Counts from 0 to 5 are stored as given and answer 1. Anything above 5 is stored as 4,
        // not 5, and anything negative as 0; both answer 0 although the count has been changed.
        int32_t given;
        uint32_t stored, result;
    } cases[] = {{7, 4, 0}, {6, 4, 0}, {-2, 0, 0}, {-1, 0, 0}, {5, 5, 1}, {0, 0, 1}, {3, 3, 1}};
    for (const Case& c : cases) {
        mem().u32(lights::kCount, 2);
        EXPECT_EQ(run(v::scene_light_count_set, static_cast<uint32_t>(c.given)), c.result) << c.given;
        EXPECT_EQ(mem().u32(lights::kCount), c.stored) << c.given;
    }
}

TEST_F(SceneLights, ColoursFillBothCopiesWithLowBytesAndZeroPads) {
    mem().fill(lights::kBlock, lights::kBlockSize, 0x55);
    // Only the low byte of a component is kept: 0x1FF becomes 0xFF, and 0x101 below becomes 1.
    // Values are cut, not clamped.
    run(v::scene_ambient_set, 0x1FF, 0x10, 0x20);
    EXPECT_EQ(block_bytes(0, 8), (std::vector<uint32_t>{0xFF, 0x10, 0x20, 0, 0xFF, 0x10, 0x20, 0}));
    run(v::scene_light_colour_set, 3, 0x101, 0x80, 0x7F);
    EXPECT_EQ(block_bytes(0x08 + 48, 8), (std::vector<uint32_t>{1, 0x80, 0x7F, 0, 1, 0x80, 0x7F, 0}));
    EXPECT_EQ(block_bytes(0x10 + 48, 4), (std::vector<uint32_t>{0x55, 0x55, 0x55, 0x55}));  // direction untouched
}

TEST_F(SceneLights, DirectionBytesAsTheGameStoresThem) {
    // A component of 0 is stored as 1 and -128 as 127, while 40 is kept. Light 2's direction lies
    // at 0x10 + 16 * 2 = 0x30.
    run(v::scene_light_direction_set, 2, 0, static_cast<uint32_t>(-128), 40);
    EXPECT_EQ(block_bytes(0x30, 4), (std::vector<uint32_t>{1, 127, 40, 0}));
    EXPECT_EQ(lights::kBlock + 0x30, 0x801E0BF0u);
    for (const auto& g : library_fade_oracle::kDirections) {
        // The golden value goes through the first and third components, with a plain 5 between
        // them that must come out unchanged.
        run(v::scene_light_direction_set, 4, static_cast<uint32_t>(g.given), 5, static_cast<uint32_t>(g.given));
        EXPECT_EQ(block_bytes(0x50, 3), (std::vector<uint32_t>{g.stored, 5, g.stored})) << g.given;
    }
}

TEST_F(SceneLights, CreateMakesThePartAndABlackBlockFacingOneOneOne) {
    mem().fill(lights::kBlock, lights::kBlockSize, 0x55);
    // This pair stands 8 bytes into the command table, the entry for a count of 1. Creating the
    // lights sets that count, and the pair must then be found in the slot that the slot word
    // points to.
    mem().u32(lights::kCountSlotWord, kSlot).words(lights::kCountCommands + 8, {0xDB020000, 0x18});
    auto& create = neighbour(gv::part_create, kPart);
    // The gather's table and the answer of the part's creation both lead to kPart, so the checks
    // on its record hold whichever of the two the code follows.
    auto& gather = neighbour(gv::object_gather_parts, [](uint8_t* r, vuderu_context*) {
        vuderu::store_u32(r, kTable, kPart);
    });
    mem().u32(kPart + 0x30, kRecord).u32(kRecord + 0x28, 0x1234).u32(kRecord + 0x30, 0);
    run(v::scene_lights_create, kObject, kTable);
    EXPECT_EQ((std::vector<uint32_t>{create.calls()[0].a[0], create.calls()[0].a[1]}),
              (std::vector<uint32_t>{kObject, 0x801DABA8}));
    EXPECT_EQ(gather.calls()[0].a[0], kObject);
    EXPECT_EQ(mem().u32(lights::kCount), 1u);
    EXPECT_EQ(mem().u32(kSlot), 0xDB020000u);
    EXPECT_EQ(mem().u32(kSlot + 4), 0x18u);
    EXPECT_EQ(block_bytes(0, 8), std::vector<uint32_t>(8, 0));
    // All five lights are set up although the count is 1, so raising the count later does not
    // bring filler into use.
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(block_bytes(0x08 + 16 * i, 8), std::vector<uint32_t>(8, 0)) << i;
        EXPECT_EQ(block_bytes(0x10 + 16 * i, 4), (std::vector<uint32_t>{1, 1, 1, 0})) << i;
    }
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0xC01DAB28u);
    EXPECT_EQ(mem().u32(kRecord + 0x28), 0u);
}

TEST_F(SceneLights, FogClearZeroesTheNineEnvironmentBytesOnly) {
    mem().fill(0x801BCB10, 12, 0x77);
    run(v::scene_fog_clear);
    // The nine bytes are not in one run: offsets 0 to 5 and 9 to 11 are cleared, and 6 to 8
    // between them must keep their values.
    EXPECT_EQ(mem().bytes(0x801BCB10, 12),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x77, 0x77, 0x77, 0, 0, 0}));
}

TEST_F(SceneLights, ManagerStartsWaitsReadyAndRunsActorOne) {
    mem().u32(lights::kReady, 1);
    auto& create = neighbour(v::scene_lights_create);
    auto& init = neighbour(v::actor_record_init);
    auto& state = neighbour(gv::object_set_state);
    run(v::scene_lights_start, kObject, kTable);
    EXPECT_EQ(mem().u32(lights::kReady), 0u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::scene_lights_create, v::actor_record_init, gv::object_set_state}));
    EXPECT_EQ((std::vector<uint32_t>{create.calls()[0].a[0], create.calls()[0].a[1]}), (std::vector<uint32_t>{kObject, kTable}));
    EXPECT_EQ(init.calls()[0].a[0], 1u);
    EXPECT_EQ(state.calls()[0].a[1], v::scene_lights_wait_state);
    // Waiting: ready and the changes cleared every frame; the run state once the director runs (1).
    neighbour(v::light_changes_reset);
    neighbour(v::event_scene_running, 0);
    // Only an answer of exactly 1 leads to the run state. The 2 is there to catch a test for any
    // non-zero value, which would leave the wait too early.
    for (uint32_t running : {0u, 2u, 1u}) {
        clear_order();
        answer(v::event_scene_running, running);
        run(v::scene_lights_wait_state, kObject, kTable);
        EXPECT_EQ(mem().u32(lights::kReady), 1u);
        std::vector<uint32_t> expected = {v::light_changes_reset, v::event_scene_running};
        if (running == 1) expected.push_back(gv::object_set_state);
        EXPECT_EQ(order(), expected) << running;
    }
    EXPECT_EQ(state.calls().back().a[1], v::scene_lights_run_state);
    clear_order();
    auto& command = neighbour(v::actor_run_command);
    neighbour(v::light_changes_step);
    neighbour(v::scene_light_block_update);
    run(v::scene_lights_run_state, kObject, kTable);
    // The order matters within a frame: the command runs first, so what it sets up can be seen by
    // the step of the changes and then by the block's update in the same frame.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::actor_run_command, v::light_changes_step, v::scene_light_block_update}));
    EXPECT_EQ((std::vector<uint32_t>{command.calls()[0].a[0], command.calls()[0].a[1], command.calls()[0].a[2]}),
              (std::vector<uint32_t>{0x801DAB88, 1, 0x801E0CF8}));
    EXPECT_EQ(mem().u32(lights::kManagerObject), kObject);
    // The restart puts the stored object back into the wait state; the idle entries do nothing.
    clear_order();
    // The restart is given zeros, so the object it passes on must be the one stored earlier.
    run(v::scene_lights_restart, 0, 0);
    EXPECT_EQ((std::vector<uint32_t>{state.calls().back().a[0], state.calls().back().a[1]}),
              (std::vector<uint32_t>{kObject, v::scene_lights_wait_state}));
    run(v::scene_lights_idle_state_2, kObject, kTable);
    run(v::scene_lights_idle_state, kObject, kTable);
    // The single entry is the restart's own call; the two idle entries add none.
    EXPECT_EQ(order(), std::vector<uint32_t>{gv::object_set_state});
}

TEST_F(SceneLights, AmbientFadeMixesTruncatedComponentsOnItsTimer) {
    for (const auto& g : library_fade_oracle::kFades) {
        timers_clear();
        put_u64(clock::kTimerScale, g.scale_bits);
        put_u64(lights::kFadeScale, g.scale_bits);
        set_us(0);
        run(v::scene_ambient_fade_start);
        // The fade has no clock of its own: it runs on an actor timer with the key 1, 0x56D8, so
        // clearing the actor timers also ends its timing.
        EXPECT_EQ(mem().u32(timers::kActor), 1u);
        EXPECT_EQ(mem().u32(timers::kActor + 4), 0x56D8u);
        set_us(g.us);
        // A colour unlike the expected one is planted, so each row shows that the step wrote the
        // block.
        mem().u32(lights::kBlock, 0x01020300);
        // The duration and the first start component are passed in f12 and f14. A call may change
        // these registers, so they are loaded again before each step.
        ctx().f12.fl = std::bit_cast<float>(g.duration_bits);
        ctx().f14.fl = std::bit_cast<float>(g.start_bits);
        EXPECT_EQ(run_args(v::scene_ambient_fade_step,
                           {0, 0, g.start_bits, g.start_bits, g.end_bits, g.end_bits, g.end_bits}),
                  0u)
            << g.us;
        EXPECT_EQ(block_bytes(0, 8), (std::vector<uint32_t>{g.ambient, g.ambient, g.ambient, 0, g.ambient, g.ambient,
                                                            g.ambient, 0}))
            << g.us;
    }
}

// 127.9 is set as 127; the frame the duration is reached stops the timer,
// answers 1 and leaves the last colour.
TEST_F(SceneLights, AmbientFadeEndsWithoutSettingTheEndColour) {
    timers_clear();
    put_f64(clock::kTimerScale, 1000000.0);
    put_f64(lights::kFadeScale, 1000000.0);
    set_us(0);
    run(v::scene_ambient_fade_start);
    const uint32_t duration = f32_of(2.0f);
    // After two unused places come the second and third start components and the three end
    // components. With the 0.0 in f14 the fade runs from 0, 0, 100 to 255.8, 200, 0, and halfway
    // through its 2 seconds that gives 127.9, 100 and 50.
    const std::initializer_list<uint32_t> args = {0, 0, f32_of(0.0f), f32_of(100.0f), f32_of(255.8f), f32_of(200.0f),
                                                  f32_of(0.0f)};
    set_us(1000000);
    ctx().f12.fl = 2.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run_args(v::scene_ambient_fade_step, args), 0u);
    EXPECT_EQ(block_bytes(0, 3), (std::vector<uint32_t>{127, 100, 50}));  // 127.9, 100.0, 50.0
    set_us(2000000);
    ctx().f12.fl = std::bit_cast<float>(duration);
    ctx().f14.fl = 0.0f;
    // A caller that needs exactly the end colour has to set it after the answer of 1, since the
    // block still holds the mix from the step before.
    EXPECT_EQ(run_args(v::scene_ambient_fade_step, args), 1u);
    EXPECT_EQ(block_bytes(0, 3), (std::vector<uint32_t>{127, 100, 50}));
    EXPECT_EQ(mem().u32(timers::kActor), 0xFFFFFFFFu);  // stopped
}

TEST_F(SceneLights, DirectionChangeActsOnTheLowestAxisOfItsMask) {
    // A light's change record takes 36 bytes: three active words, then for each axis a start byte
    // and, 4 bytes after it, a target word. Light 2's record therefore begins 72 bytes in, and
    // five lights fill 180.
    const uint32_t light = 2, r = light_change::kRecords + 36 * light;
    mem().bytes(lights::kBlock + 0x10 + 16 * light, {0xF6, 0x14, 0x7F});  // -10, 20, 127
    // The rows share one record and each expects what the earlier ones left, so they cannot be
    // reordered. Mask 3 holds x and y but starts x alone; mask 6 holds y and z and starts y.
    struct Case {
        uint32_t start, mask;
        int32_t target;
        std::vector<uint32_t> active;  // x, y, z
        std::vector<uint32_t> starts, targets;
    } cases[] = {
        {1, 3, 50, {1, 0, 0}, {0xF6, 0, 0}, {50, 0, 0}},                              // x only
        {1, 6, -60, {1, 1, 0}, {0xF6, 0x14, 0}, {50, static_cast<uint32_t>(-60), 0}},  // y
        {1, 8, 9, {1, 1, 0}, {0xF6, 0x14, 0}, {50, static_cast<uint32_t>(-60), 0}},    // no axis: nothing
        {1, 4, 1, {1, 1, 1}, {0xF6, 0x14, 0x7F}, {50, static_cast<uint32_t>(-60), 1}},  // z
        {0, 7, 99, {0, 1, 1}, {0xF6, 0x14, 0x7F}, {50, static_cast<uint32_t>(-60), 1}}, // stop x: start and target stay
    };
    mem().fill(light_change::kRecords, 180, 0);
    for (const Case& c : cases) {
        // The answer is 1 even for mask 8, which names no axis, so it does not tell whether a
        // change was started.
        EXPECT_EQ(run(v::scene_light_direction_change, light, c.start, c.mask, static_cast<uint32_t>(c.target)), 1u);
        std::vector<uint32_t> active, starts, targets;
        for (uint32_t axis = 0; axis < 3; ++axis) {
            active.push_back(mem().u32(r + 4 * axis));
            // The start is the light's stored direction byte, so -10 reads 0xF6 here, while the
            // target is a full signed word and -60 keeps its upper bits.
            starts.push_back(mem().u8(r + 0x0C + 8 * axis));
            targets.push_back(mem().u32(r + 0x10 + 8 * axis));
        }
        EXPECT_EQ(active, c.active) << c.mask;
        EXPECT_EQ(starts, c.starts) << c.mask;
        EXPECT_EQ(targets, c.targets) << c.mask;
    }
    // Stopping leaves the light's direction where the change left it.
    EXPECT_EQ(block_bytes(0x10 + 16 * light, 3), (std::vector<uint32_t>{0xF6, 0x14, 0x7F}));
}

}  // namespace scene_lights_test
