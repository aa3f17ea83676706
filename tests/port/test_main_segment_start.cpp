// The boot segment hands over to the main segment: the port's file map maps code
// file 8's table when the file loads, the kernel's first object runs the
// main segment's start-up chain in the object pass, and the chain gives way to
// the object that follows the boot.
#include "game/collision/startup_records.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "port/code_file_sections.h"
#include "port/file_loader_hooks.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

void no_op(uint8_t*, vuderu_context*) {}

class MainSegmentStart : public gametest::MainTest {
protected:
    void SetUp() override {
        // The runtime as it starts: the section tables registered, only the boot
        // segment mapped.
        vuderu::overlays::function_map.clear();
        cv::register_code_sections();
        vuderu::overlays::prepare_sections();
        {
            std::lock_guard lock(cv::loaded_overlays_mutex());
            cv::loaded_overlays().fill(0);
        }
        vuderu::overlays::load_section(0, static_cast<int32_t>(kBootVram));
        for (uint32_t vram : {0x80028A90u, 0x800306C0u, 0x80030640u})
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), no_op);
    }
    void TearDown() override {
        std::lock_guard lock(cv::loaded_overlays_mutex());
        cv::loaded_overlays().fill(0);
    }
};

TEST_F(MainSegmentStart, ChainRunsFromTheFirstObjectToTheObjectAfterTheBoot) {
    using namespace startup;
    EXPECT_EQ(vuderu::overlays::find_function(vram::boot_state_sound_init), nullptr);
    cv::on_code_file_loaded(kMainFile, kMainVram);  // what the file loader's hook does for file 8
    ASSERT_EQ(vuderu::overlays::find_function(vram::boot_state_sound_init), main_section_routines().front().func);

    init_objects();
    auto& sound_init = fake(vram::sound_system_init);
    auto& pak_probe = fake(vram::pak_mount_all);
    auto& start_object = fake(0x80410000);
    auto& following = fake(0x80410010);
    mem().words(0x80162DD0, {0x3F, 1, 0, vram::boot_state_sound_init, 0});  // the kernel's first object
    mem().words(kStartHeldTemplate, {0x40, 1, 0, 0x80410000, 0});
    mem().words(kFollowingTemplate, {0x41, 1, 0, 0x80410010, 0});
    run(vram::object_create, 0x80162DD0);  // as the game thread does after loading file 8

    int frame = 0;
    for (; frame < 60 && following.count() == 0; ++frame) {
        mem().u16(kPad0Held, frame >= 3 && frame < 14 ? 0x1000 : 0);  // Start held 11 frames on pad 0
        run(vram::objects_run);
    }
    EXPECT_EQ(following.count(), 1u) << "the chain never gave way";
    EXPECT_EQ(sound_init.count(), 1u);
    EXPECT_EQ(pak_probe.count(), 1u);
    // One Start object, made on the 11th held frame; the chain's object is gone.
    uint32_t start_objects = 0;
    for (uint32_t o = mem().u32(kernel::kObjectRoot); o != 0; o = mem().u32(o))
        start_objects += mem().u32(o + 0x10) == 0x40;
    EXPECT_EQ(start_objects, 1u);
    EXPECT_GE(start_object.count(), 1u);
    EXPECT_EQ(run(vram::object_find, 0x3F), 0u);
    EXPECT_EQ(frame, 16) << "no boot object: the wait gives way on its first frame";
}

}  // namespace
