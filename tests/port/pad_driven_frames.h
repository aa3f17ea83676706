#pragma once
// Frames of the main loop driven by a test: pad 0's newly pressed buttons and
// stick directions planted before each `main_frame`, and the player object
// given the test's part once it exists (the scene's player code would give it
// one). Mixed into a fixture over the game's objects; its sections are
// registered afresh when the test ends.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/state.h"
#include "tests/game/trig_tables.h"
#include "tests/port/runtime_as_run.h"

namespace porttest {

template <typename Base>
class PadDrivenFrames : public Base {
protected:
    // The runtime as run, the trig tables, and `player_part` for the player.
    void begin_run(uint32_t player_part) {
        map_runtime_as_run();
        player_part_ = player_part;
        this->mem().u32(0x80047940, 7);
        gametest::plant_trig_tables(this->mem());
    }
    void TearDown() override { reset_sections(); }

    void frame(uint16_t pressed = 0, uint16_t stick = 0) {
        this->mem().u16(0x80089478, pressed).u16(0x80089480, stick);
        this->run(game::vram::main_frame);
        const uint32_t player = this->mem().u32(game::gs::at(game::gs::player_object));
        if (player != 0 && this->mem().u32(player + game::kernel::obj::first_part) == 0)
            this->mem().u32(player + game::kernel::obj::first_part, player_part_);
    }
    // A frame with no new presses (a test with more pads than pad 0 clears theirs too).
    virtual void quiet_frame() { frame(); }
    // Frames until `done` holds (at most `limit`): their count, or -1.
    template <typename Done>
    int frames_until(Done done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            quiet_frame();
            if (done()) return n;
        }
        return -1;
    }

    uint32_t player_part_ = 0;
};

}  // namespace porttest
