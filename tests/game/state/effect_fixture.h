#pragma once
// Effect objects planted by hand: an object, its one part and the part's compact
// record, the part first in the gathered-part table; the services the effect
// states call faked (destroy, next state, frame sequences, the random numbers in
// turn, sine and cosine answering set values), the main segment's doubles planted.
#include <bit>
#include <deque>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace gametest {

class EffectTest : public MainTest {
protected:
    static constexpr uint32_t kObject = 0x80700000, kPart = 0x80700200, kRec = 0x80700300;
    static constexpr uint32_t kGathered = 0x8008DA88;
    static constexpr uint32_t kModeList = 0x80222220;

    Fake* destroy = nullptr;
    Fake* set_state = nullptr;
    Fake* part_anim = nullptr;
    Fake* model_anim = nullptr;
    Fake* root_entry = nullptr;
    Fake* random = nullptr;
    std::deque<uint32_t> draws;  // random_number's answers in turn (then 0)
    float sine = 0.70710677f, cosine = -0.38268343f;
    std::vector<uint32_t> sin_args, cos_args;

    void SetUp() override {
        plant_effect(kObject, kPart, kRec);
        mem().u32(kGathered, kPart);
        destroy = &fake(game::vram::object_destroy);
        set_state = &fake(game::vram::object_set_state);
        part_anim = &fake(game::vram::set_part_animation);
        model_anim = &fake(game::vram::set_model_animation);
        root_entry = &fake(game::vram::set_root_part_entry_pointer);
        fake(game::vram::part_mode_display_list).returns({kModeList});
        random = &fake(game::vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            uint32_t v = 0;
            if (!draws.empty()) v = draws.front(), draws.pop_front();
            c->r2 = v;
        });
        fake(game::vram::angle_sin).does([this](uint8_t*, vuderu_context* c) {
            sin_args.push_back(static_cast<uint32_t>(c->r4));
            c->f0.fl = sine;
        });
        fake(game::vram::angle_cos).does([this](uint8_t*, vuderu_context* c) {
            cos_args.push_back(static_cast<uint32_t>(c->r4));
            c->f0.fl = cosine;
        });
    }
    // An object whose first part is `part` with its compact record at `rec`.
    void plant_effect(uint32_t object, uint32_t part, uint32_t rec) {
        mem().fill(object, 0xC0, 0).fill(part, 0x40, 0).fill(rec, 0x50, 0);
        mem().u32(object + 0x24, part).u32(part + 0x30, rec);
    }
    void f64(uint32_t at, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    float f32(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    uint32_t step(uint32_t routine) { return run(routine, kObject, kGathered); }
    uint32_t next_state() const { return set_state->count() ? set_state->calls().back().a[1] : 0; }
};

}  // namespace gametest
