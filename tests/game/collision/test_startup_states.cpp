// The main segment's start-up chain, the reset, the area-group screen start and
// the wait for an idle message.
#include "game/collision/startup_records.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
using namespace game::startup;
namespace obj = kernel::obj;

constexpr uint32_t kFirstTemplate = 0x80162DD0;  // the kernel creates the first object from it
constexpr uint32_t kStartHeldState = 0x80410000, kFollowingState = 0x80410010, kBootObjectState = 0x80410020;

class StartupStates : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects();
        sound_init = &fake(vram::sound_system_init);
        pak_probe = &fake(vram::pak_mount_all).returns({0x0E});
        start_held = &fake(kStartHeldState);
        following = &fake(kFollowingState);
        mem().words(kStartHeldTemplate, {0x40, 1, 0, kStartHeldState, 0});
        mem().words(kFollowingTemplate, {0x41, 1, 0, kFollowingState, 0});
        mem().words(kFirstTemplate, {0x3F, 1, 0, vram::boot_state_sound_init, 0});
    }
    // The chain's object at its Start watch.
    uint32_t watcher() {
        const uint32_t o = run(vram::object_create, kFirstTemplate);
        mem().u32(o + obj::state, vram::boot_state_start_hold);
        return o;
    }
    uint32_t state_of(uint32_t o) { return mem().u32(o + obj::state); }
    void hold_start(bool held) { mem().u16(kPad0Held, held ? 0x1000 : 0x0020); }
    uint32_t count_type(uint32_t type) {
        uint32_t n = 0;
        for (uint32_t o = mem().u32(kernel::kObjectRoot + obj::next); o != 0; o = mem().u32(o + obj::next))
            n += mem().u32(o + obj::type) == type;
        return n;
    }
    gametest::Fake *sound_init = nullptr, *pak_probe = nullptr, *start_held = nullptr, *following = nullptr;
};

// One step a frame: sound, resources, pak probe, then the Start watch.
TEST_F(StartupStates, ChainStepsOnePerFrame) {
    const uint32_t o = run(vram::object_create, kFirstTemplate);
    mem().u8(kStartHoldCount, 0x33);
    run(vram::boot_state_sound_init, o, 0x8008DA88);
    EXPECT_EQ(sound_init->count(), 1u);
    EXPECT_EQ(state_of(o), vram::boot_state_resources);
    auto& clear = fake(vram::resource_table_clear);
    run(vram::boot_state_resources, o, 0x8008DA88);
    EXPECT_EQ(clear.count(), 1u);
    EXPECT_EQ(mem().u8(0x8008946D), 1) << "one load list queued";
    EXPECT_EQ(mem().u32(0x800894F4), kBootResourceList);
    EXPECT_EQ(state_of(o), vram::boot_state_pak_probe);
    run(vram::boot_state_pak_probe, o, 0x8008DA88);
    EXPECT_EQ(pak_probe->count(), 1u);
    EXPECT_EQ(mem().u8(kStartHoldCount), 0);
    EXPECT_EQ(state_of(o), vram::boot_state_start_hold);
}

// Start not held on the first frame: on at once, nothing created.
TEST_F(StartupStates, StartNotHeld) {
    const uint32_t o = watcher();
    hold_start(false);
    run(vram::boot_state_start_hold, o, 0x8008DA88);
    EXPECT_EQ(mem().u8(kStartHoldCount), 0);
    EXPECT_EQ(state_of(o), vram::boot_wait_then_replace);
    EXPECT_EQ(count_type(0x40), 0u);
}

// Held frames: the object appears from the 11th on, each frame; the counter
// wraps at 256, so held frames 256 to 266 create nothing.
TEST_F(StartupStates, StartHeldCountsAndWraps) {
    const uint32_t o = watcher();
    auto& create = fake(vram::object_create);
    hold_start(true);
    std::vector<uint32_t> created_on;
    for (uint32_t frame = 1; frame <= 268; ++frame) {
        const std::size_t before = create.count();
        run(vram::boot_state_start_hold, o, 0x8008DA88);
        if (create.count() != before) created_on.push_back(frame);
        EXPECT_EQ(state_of(o), vram::boot_state_start_hold);
    }
    ASSERT_FALSE(created_on.empty());
    EXPECT_EQ(created_on.front(), 11u);
    EXPECT_EQ(created_on.size(), (255u - 11 + 1) + 2) << "frames 11..255, then 267 and 268";
    EXPECT_EQ(created_on[created_on.size() - 3], 255u);
    EXPECT_EQ(created_on[created_on.size() - 2], 267u);
    for (const auto& c : create.calls()) EXPECT_EQ(c.a[0], kStartHeldTemplate);
    hold_start(false);
    run(vram::boot_state_start_hold, o, 0x8008DA88);
    EXPECT_EQ(state_of(o), vram::boot_wait_then_replace);
}

TEST_F(StartupStates, TenHeldFramesCreateNothing) {
    const uint32_t o = watcher();
    hold_start(true);
    for (int i = 0; i < 10; ++i) run(vram::boot_state_start_hold, o, 0x8008DA88);
    hold_start(false);
    run(vram::boot_state_start_hold, o, 0x8008DA88);
    EXPECT_EQ(count_type(0x40), 0u);
    EXPECT_EQ(mem().u8(kStartHoldCount), 10);
    EXPECT_EQ(state_of(o), vram::boot_wait_then_replace);
}

// The boot hands over to the main segment: the kernel's first object runs the
// chain in its object pass, Start held 11 frames creates the Start object, and
// once the boot segment's object (type 0x30000010) is gone the chain gives way
// to the object that follows the boot.
TEST_F(StartupStates, BootHandsOverToTheMainSegment) {
    run(vram::object_create, kFirstTemplate);
    // The boot segment's object, which goes away on its 20th frame.
    int boot_frames = 0;
    fake(kBootObjectState).does([&](uint8_t*, vuderu_context* c) {
        if (++boot_frames == 20) game::call(rdram(), c, vram::object_destroy, static_cast<uint32_t>(c->r4));
    });
    mem().words(0x80300F00, {kBootObjectType, 2, 0, kBootObjectState, 0});
    run(vram::object_create, 0x80300F00);

    int frame = 0;
    for (; frame < 100 && following->count() == 0; ++frame) {
        hold_start(frame >= 3 && frame < 3 + 11);  // held from the Start watch's first frame, 11 frames
        run(vram::objects_run);
    }
    ASSERT_EQ(following->count(), 1u) << "the chain never gave way";
    EXPECT_EQ(sound_init->count(), 1u);
    EXPECT_EQ(pak_probe->count(), 1u);
    EXPECT_EQ(count_type(0x40), 1u) << "one Start object, made on the 11th held frame";
    EXPECT_EQ(count_type(0x3F), 0u) << "the chain's object is gone";
    EXPECT_EQ(count_type(0x41), 1u);
    EXPECT_EQ(count_type(kBootObjectType), 0u);
    EXPECT_EQ(frame, 20) << "given way in the pass in which the boot object left (it runs first, by priority), "
                            "and the new object already ran in that pass";
}

// The reset: sound request 1 with a2 passed through, the main heap, the
// resource table, the full object pools and a new first object.
TEST_F(StartupStates, MainObjectsReset) {
    auto& sound = fake(vram::sound_play_twin);
    auto& heap = fake(vram::heap_init);
    auto& clear = fake(vram::resource_table_clear);
    auto& pools = fake(vram::objects_init);
    auto& create = fake(vram::object_create).returns({0x80250000});
    ctx().r6 = 0x1234;
    run(vram::main_objects_reset, 0x80250000, 0x8008DA88);
    ASSERT_EQ(sound.count(), 1u);
    EXPECT_EQ(sound.calls()[0].a[0], 1u);
    EXPECT_EQ(sound.calls()[0].a[2], 0x1234u);
    ASSERT_EQ(heap.count(), 1u);
    EXPECT_EQ(heap.calls()[0].a[0], 0x801BF1A0u);
    EXPECT_EQ(heap.calls()[0].a[1], 0x1D0660u);
    EXPECT_EQ(clear.count(), 1u);
    ASSERT_EQ(pools.count(), 1u);
    const auto& p = pools.calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{p.a[0], p.a[1], p.a[2], p.a[3], p.stack[0]}),
              (std::vector<uint32_t>{100, 300, 400, 200, 300}));
    ASSERT_EQ(create.count(), 1u);
    EXPECT_EQ(create.calls()[0].a[0], 0x80163518u);
}

// The same reset against the real heap and object system: every object is gone
// and the new first object stands alone.
TEST_F(StartupStates, MainObjectsResetRebuildsTheObjectSystem) {
    fake(vram::sound_play_twin);
    const uint32_t old = run(vram::object_create, kFirstTemplate);
    mem().words(kResetTemplate, {0x77, 1, 0, 0, 0});
    run(vram::main_objects_reset, old, 0x8008DA88);
    EXPECT_EQ(count_type(0x3F), 0u);
    EXPECT_EQ(count_type(0x77), 1u);
    EXPECT_EQ(run(0x80005CB0), 99u) << "100 objects, one in use";
}

TEST_F(StartupStates, AreaGroupScreenStart) {
    auto& sound = fake(vram::sound_play_twin);
    auto& heap = fake(vram::heap_init);
    auto& pools = fake(vram::objects_init);
    auto& reserve = fake(vram::code_buffer_reserve).returns({0x80380000});
    auto& load = fake(vram::file_load_reserved);
    auto& create = fake(vram::object_create);
    run(vram::area_group_screen_start, 0, 0);
    EXPECT_EQ(sound.calls().at(0).a[0], 1u);
    EXPECT_EQ(heap.calls().at(0).a[1], 0x1D0660u);
    const auto& p = pools.calls().at(0);
    EXPECT_EQ((std::vector<uint32_t>{p.a[0], p.a[1], p.a[2], p.a[3], p.stack[0]}),
              (std::vector<uint32_t>{10, 20, 20, 20, 20}));
    EXPECT_EQ(reserve.calls().at(0).a[0], 0xC000u);
    EXPECT_EQ(load.calls().at(0).a[0], 55u);
    ASSERT_EQ(create.count(), 2u);
    EXPECT_EQ(create.calls()[0].a[0], 0x8038DC84u);
    EXPECT_EQ(create.calls()[1].a[0], 0x8038DC70u);
    EXPECT_EQ(mem().u32(0x8017AA90), 0xFFFFFFFFu) << "frame pacing -1";
}

// The wait for an idle message, against the message source word.
TEST_F(StartupStates, MenuWaitMessageIdle) {
    const uint32_t o = run(vram::object_create, object_template(3, 0x50, 1, 0, vram::menu_wait_message_idle));
    mem().u32(0x8008EE78, 0x80190000);
    run(vram::menu_wait_message_idle, o, 0x8008DA88);
    EXPECT_EQ(mem().u8(kRedraw), 0);
    EXPECT_EQ(mem().u8(kReread), 0);
    EXPECT_EQ(state_of(o), vram::menu_wait_message_idle);
    mem().u32(0x8008EE78, 0);
    run(vram::menu_wait_message_idle, o, 0x8008DA88);
    EXPECT_EQ(mem().u8(kRedraw), 1);
    EXPECT_EQ(mem().u8(kReread), 1);
    EXPECT_EQ(state_of(o), vram::pak_screen_step);
}

}  // namespace
