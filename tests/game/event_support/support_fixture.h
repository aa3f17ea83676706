#pragma once
// Code file 100 (the event-script support module) mapped over the script
// library's fixture: the library's clock, timers and pad 0 driven by the test,
// the camera node and slot planted, camera_move_request recorded.
#include <array>
#include <bit>

#include "game/code_files.h"
#include "game/collision/startup_records.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_records.h"
#include "game/vram/collision.h"
#include "game/vram/event_support.h"
#include "tests/game/script_library/library_fixture.h"

namespace gametest {

class SupportTest : public LibraryTest {
protected:
    static constexpr uint32_t kCameraNode = 0x80460000, kCameraSlot = 0x80460100;
    static constexpr uint32_t kNodeWord = 0x801BBCD8;

    SupportTest() {
        map_support();
        camera_request_ = &fake(game::vram::camera_move_request);
        mem().u32(kNodeWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
    }

    // Maps every part of code file 100's rows at their addresses (again after a fake replaced one).
    void map_support() {
        for (auto part : game::code_file_rows(game::event_support::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }

    // ---- the camera slot ----
    float slot(uint32_t field) { return f32(kCameraSlot + field); }
    void put_slot(uint32_t field, float v) { mem().f32(kCameraSlot + field, v); }
    void put_pose(std::array<float, 3> eye, std::array<float, 3> look) {
        for (uint32_t i = 0; i < 3; ++i) put_slot(0x30 + 4 * i, eye[i]), put_slot(0x3C + 4 * i, look[i]);
    }
    std::array<float, 3> eye() { return {slot(0x30), slot(0x34), slot(0x38)}; }
    std::array<float, 3> look_at() { return {slot(0x3C), slot(0x40), slot(0x44)}; }

    // Runs a routine whose first two arguments are floats (f12, f14), then words a2, a3 and stack words.
    uint32_t run_floats(uint32_t vram, float f12, float f14, std::initializer_list<uint32_t> words = {}) {
        ctx().f12.fl = f12;
        ctx().f14.fl = f14;
        const uint64_t saved = ctx().r29;
        const uint32_t sp = kStackTop - 0x80;
        ctx().r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sp)));
        uint32_t n = 2;
        for (uint32_t w : words) {
            if (n < 4) (&ctx().r4)[n] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(w)));
            else mem().u32(sp + 0x10 + 4 * (n - 4), w);
            ++n;
        }
        get_function(static_cast<int32_t>(vram))(rdram(), &ctx());
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "the routine left sp moved";
        ctx().r29 = saved;
        return static_cast<uint32_t>(ctx().r2);
    }

    Fake* camera_request_ = nullptr;
};

}  // namespace gametest
