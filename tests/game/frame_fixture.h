#pragma once
// One frame of the game's main loop with its neighbours faked: the clock (time
// stands still unless a test moves it) and the 64-bit helpers, the pending
// swaps, the pads, the object pass, the draw pass, the frame's submission, the
// area tick, the encounter flag, the pending loads and the pacing count; the
// frame record's words the frame set-up reads. Mixed into any game fixture; a
// test replaces a fake (fake(vram) again) to run the real routine instead, or
// names the neighbours that keep their real routines.
#include <algorithm>
#include <bit>
#include <initializer_list>

#include "game/kernel/frame_loop.h"
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace gametest {

template <typename Base>
class WithFrameNeighbours : public Base {
protected:
    // The neighbours in `real` keep their routines (their fakes stay null).
    void fake_frame_neighbours(std::initializer_list<uint32_t> real = {}) {
        namespace vram = game::vram;
        namespace sdk = game::sdk;
        const auto neighbour = [&](uint32_t v) -> Fake* {
            return std::find(real.begin(), real.end(), v) != real.end() ? nullptr : &this->fake(v);
        };
        time_ = &this->fake(sdk::osGetTime).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(now_ >> 32);
            c->r3 = static_cast<uint32_t>(now_);
        });
        this->fake(sdk::ll_mul).does([](uint8_t*, vuderu_context* c) { set64(c, arg64(c, 0) * arg64(c, 2)); });
        this->fake(sdk::ull_div).does([](uint8_t*, vuderu_context* c) { set64(c, arg64(c, 0) / arg64(c, 2)); });
        this->fake(sdk::ull_to_d).does([](uint8_t*, vuderu_context* c) { c->f0.d = static_cast<double>(arg64(c, 0)); });
        this->fake(sdk::d_to_ull).does([](uint8_t*, vuderu_context* c) { set64(c, static_cast<uint64_t>(c->f12.d)); });
        if ((pending_ = neighbour(vram::sched_pending_swaps))) pending_->returns({0});
        pad_ = neighbour(vram::pad_read);
        objects_ = neighbour(vram::objects_run);
        draw_ = neighbour(vram::parts_draw);
        submit_ = neighbour(vram::frame_close_and_submit);
        neighbour(vram::area_state_tick);
        if (Fake* encounter = neighbour(vram::get_encounter_flag)) encounter->returns({0});
        neighbour(vram::pending_loads_run);
        if ((pacing_ = neighbour(vram::frame_pacing_count))) pacing_->returns({0});
        // 1 time unit = 1000 us for the clock, 16666 us for pacing.
        plant_f64(game::frame::kPlayUnitLength, 1000.0);
        plant_f64(game::frame::kPacingUnitLength, 16666.0);
        this->mem().u32(0x800692B0 + 0x10040, 0x80200000).u16(game::kernel::kMatricesPerFrame, 10);
    }
    // The frame as the screens run it: the object pass, the request flags' tick,
    // the encounter flag and the pending loads real (the loader's segment row
    // planted: no asset lists, the files whole); matrices of both frame records
    // out of the heap.
    void fake_frame_neighbours_but_objects_and_loads() {
        namespace vram = game::vram;
        this->mem().u16(0x80037A30, 625).u16(0x80037A32, 6).u32(0x80037A34, 0);
        fake_frame_neighbours({vram::objects_run, vram::area_state_tick, vram::get_encounter_flag,
                               vram::pending_loads_run});
        this->mem().u32(game::frame::kFrameRecord0 + 0x10040, 0x80580000);
        this->mem().u32(game::frame::kFrameRecord0 + game::frame::kFrameRecordSize + 0x10040, 0x80590000);
    }
    void plant_f64(uint32_t at, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        this->mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    static uint64_t arg64(vuderu_context* c, int i) {
        const uint64_t* a = &c->r4;
        return (uint64_t{static_cast<uint32_t>(a[i])} << 32) | static_cast<uint32_t>(a[i + 1]);
    }
    static void set64(vuderu_context* c, uint64_t v) {
        c->r2 = static_cast<uint32_t>(v >> 32);
        c->r3 = static_cast<uint32_t>(v);
    }
    uint64_t now_ = 0;
    Fake *time_{}, *pending_{}, *pad_{}, *objects_{}, *draw_{}, *submit_{}, *pacing_{};
};

}  // namespace gametest
