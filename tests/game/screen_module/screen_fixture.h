#pragma once
// Code file 55 or 24 mapped over the main segment: the file's rows at their
// addresses, the object pools, and pad 0's newly pressed buttons driven by the
// test. Routines of other code files are faked by the tests at their addresses.
#include <vector>

#include "game/code_files.h"
#include "game/splash_module/splash_module.h"
#include "game/splash_module/splash_records.h"
#include "game/vram/splash_module.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace sm = game::splash_module;

class ScreenTest : public MainTest {
protected:
    static constexpr uint32_t kPad0Pressed = 0x80089478;

    explicit ScreenTest(uint32_t file = sm::kFile) {
        init_objects(40, 60, 8, 40, 20);
        map_file(file);
    }

    void map_file(uint32_t file) {
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    void press(uint16_t buttons) { mem().u16(kPad0Pressed, buttons); }
    uint32_t state_of(uint32_t object) { return mem().u32(object + game::kernel::obj::state); }
};

}  // namespace gametest
