// The library's three managers as the scene's base objects: created from
// templates naming their entry states and run by the kernel's object pass,
// they reset what they own, report ready while the director waits, and then
// run their actors' commands every frame.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/script_library/library_fixture.h"

namespace managers_run_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

constexpr uint32_t kSlot = 0x8039C000;

class ManagersRun : public gametest::LibraryTest {
protected:
    ManagersRun() {
        init_objects(20, 40, 8, 20, 10);
        // The light part: a compact-record part (kind 12) from the library's template.
        mem().fill(0x80394000, 0x100, 0);
        const uint32_t t = part_template(0, 0x51, 10, 1, 12, 0x80394000);
        for (uint32_t i = 0; i < 16; i += 4) mem().u32(lights::kPartTemplate + i, mem().u32(t + i));
        mem().u32(lights::kCountSlotWord, kSlot);
        for (uint32_t n = 0; n <= 5; ++n) mem().words(lights::kCountCommands + 8 * n, {0xDB020000, 0x18 * n});
        fake_actor_records();
        neighbour(v::event_scene_running, 0);
        command_ = &neighbour(v::actor_run_command);
        const uint32_t starts[] = {v::cast_manager_start, v::scene_lights_start, v::scene_assets_start};
        for (uint32_t i = 0; i < 3; ++i) objects_[i] = run(gv::object_create, object_template(i, 0x2500 + i, 0x100 + i, 0, starts[i]));
    }
    void frame() { run(gv::objects_run); }
    uint32_t state_of(uint32_t i) { return mem().u32(objects_[i] + 0x1C); }
    uint32_t objects_[3] = {};
    gametest::Fake* command_ = nullptr;
};

TEST_F(ManagersRun, EntryWaitAndRunStatesThroughTheObjectPass) {
    mem().u32(lights::kReady, 7).u32(assets::kReady, 7).u32(cast::kStateWord, 7);
    mem().u32(cast::kRequestWords + 8, 0x80390000).u32(assets::kCount, 3);
    frame();  // entry states
    EXPECT_EQ(state_of(0), v::cast_manager_wait_state);
    EXPECT_EQ(state_of(1), v::scene_lights_wait_state);
    EXPECT_EQ(state_of(2), v::scene_assets_wait_state);
    EXPECT_EQ(mem().u32(lights::kReady), 0u);
    EXPECT_EQ(mem().u32(assets::kReady), 0u);
    EXPECT_EQ(mem().u32(cast::kStateWord), 0u);
    EXPECT_EQ(mem().u32(cast::kRequestWords + 8), 0u);
    EXPECT_EQ(mem().u32(assets::kCount), 0u);
    EXPECT_EQ(mem().u32(lights::kCount), 1u);
    EXPECT_EQ(mem().u32(kSlot + 4), 0x18u);
    EXPECT_EQ(mem().u8(lights::kBlock + 0x10), 1u);  // light 0 faces (1, 1, 1)
    const uint32_t light_part = mem().u32(objects_[1] + 0x24);
    ASSERT_NE(light_part, 0u);
    EXPECT_EQ(mem().u32(mem().u32(light_part + 0x30) + 0x30), 0xC01DAB28u);  // the lights list, drawn directly
    EXPECT_EQ(mem().u32(assets::kList2), 0xDF000000u);
    for (uint32_t n : {1u, 4u, 5u}) EXPECT_EQ(command_word(n), sl::command::kIdle) << n;
    for (int i = 0; i < 3; ++i) frame();  // the director is not running yet
    EXPECT_EQ(mem().u32(lights::kReady), 1u);
    EXPECT_EQ(mem().u32(assets::kReady), 1u);
    EXPECT_EQ(mem().u32(cast::kStateWord), 1u);
    EXPECT_EQ(command_->count(), 0u);
    auto& slots = neighbour(gv::clear_actor_slots);
    answer(v::event_scene_running, 1);
    frame();  // the wait states see the director running
    EXPECT_EQ(state_of(0), v::cast_manager_run_state);
    EXPECT_EQ(state_of(1), v::scene_lights_run_state);
    EXPECT_EQ(state_of(2), v::scene_assets_run_state);
    EXPECT_EQ(slots.count(), 1u);
    mem().u32(lights::kCount, 3);
    frame();
    frame();
    ASSERT_EQ(command_->count(), 6u);
    std::vector<uint32_t> actors;
    for (const auto& c : command_->calls()) actors.push_back(c.a[1]);
    EXPECT_EQ(actors, (std::vector<uint32_t>{5, 1, 4, 5, 1, 4}));  // in the pass's order, by priority
    EXPECT_EQ(mem().u32(cast::kManagerObject), objects_[0]);
    EXPECT_EQ(mem().u32(lights::kManagerObject), objects_[1]);
    EXPECT_EQ(mem().u32(assets::kManagerObject), objects_[2]);
    EXPECT_EQ(mem().u32(kSlot + 4), 0x48u);  // the block's command follows the count
    EXPECT_EQ(slots.count(), 1u);
}

}  // namespace managers_run_test
