#pragma once
// The pause menu's sub-screens over the kernel's real parts: the pause menu
// object with its backdrop (its first part), the picture kinds and colours the
// panels read, the screens' files answered by a fake of `request_resource_file`,
// and sounds and texts recorded by fakes.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/scene_module/screen_pieces.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/scene_module/module_fixture.h"
#include "tests/game/shared/panel_fixture.h"

namespace gametest {

class ScreenTest : public SceneModuleTest {
protected:
    static constexpr uint32_t kGathered = 0x8008DA88;
    static constexpr uint32_t kCounter = 0x80460000;

    ScreenTest() {
        plant_panel_data(mem());
        plant_image_kind(mem(), 543, 7);
        menu_ = open_pause_menu();
        run_args(game::vram::create_part_from_args2, {menu_, kCounter, 0, 0, 320, 240, 2, 0, 0, 0, 102});
        backdrop_ = parts().front();
        files_ = &fake(game::vram::request_resource_file).returns({1});
        sounds_ = &fake(game::vram::sound_play_twin);
        texts_ = &fake(game::vram::text_print);
    }

    uint32_t menu() const { return menu_; }
    uint32_t backdrop() const { return backdrop_; }
    std::vector<uint32_t> parts() {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(menu_ + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
    uint32_t compact(uint32_t part) { return mem().u32(part + 0x30); }
    int16_t y_of(uint32_t part) { return static_cast<int16_t>(mem().u16(compact(part) + 2)); }
    uint8_t visible(uint32_t part) { return mem().u8(part + 0x22); }
    uint32_t word(uint32_t at) { return mem().u32(at); }

    // The pad as the pad read leaves it for this frame.
    void pad(uint16_t pressed, uint16_t directions = 0) {
        mem().u16(sm::kPadRecord + 4, pressed).u16(sm::kPadRecord + 0xC, directions);
    }
    // One frame of the object pass for the menu: its parts gathered, its state run.
    void frame(uint16_t pressed = 0, uint16_t directions = 0) {
        pad(pressed, directions);
        run(game::vram::object_gather_parts, menu_);
        run(state_of(menu_), menu_, kGathered);
    }
    // The texts printed, each (slot, x, y, format, arguments).
    const std::vector<FakeCall>& texts() const { return texts_->calls(); }
    std::size_t sounds(uint32_t id) const {
        std::size_t n = 0;
        for (const FakeCall& c : sounds_->calls()) n += c.a[0] == id;
        return n;
    }

    // From the screen whose first state is `setup`, built: B leaves only the
    // backdrop and starts the leave wait into the pause menu with release byte
    // `index`; built again, START leaves no part and waits into the menu's close.
    void expect_b_returns_and_start_closes(uint32_t setup, uint8_t index) {
        for (const uint16_t button : {uint16_t{0x4000}, uint16_t{0x1000}}) {
            SCOPED_TRACE(button);
            const bool back = button == 0x4000;
            mem().u32(menu() + 0x1C, setup);
            frame();
            frame(button);
            EXPECT_EQ(parts(), back ? std::vector<uint32_t>{backdrop()} : std::vector<uint32_t>{});
            EXPECT_EQ(state_of(menu()), game::vram::panel_close_countdown);
            EXPECT_EQ(mem().u32(0x801BED10), back ? game::vram::pause_menu_setup : game::vram::panel_finish);
            EXPECT_EQ(mem().u8(0x801BED14), index);
            EXPECT_EQ(mem().u8(0x801BED15), back ? 0u : 1u);
        }
    }

    Fake* files_ = nullptr;
    Fake* sounds_ = nullptr;
    Fake* texts_ = nullptr;

private:
    uint32_t menu_ = 0, backdrop_ = 0;
};

}  // namespace gametest
