#pragma once
// One screen object over code file 24 for the staff roll, results, destination
// menu, notice, record, model-scene and button-sequence screens: sprite parts
// made by a recording `create_kind_part` into planted part records and the
// gathered table, every text print and text box recorded with all its words,
// pad 0 and the play statistics planted by the tests, and the main segment's
// save dialog, saved-progress mask and code file 56's waiter object as
// recording fakes.
#include <bit>
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_module.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace gametest {

namespace scr = game::screen_module;

// A call with many words: a0..a3, then the stack words from sp + 0x10.
struct WideCall {
    std::vector<uint32_t> w;
    uint32_t operator[](std::size_t i) const { return i < w.size() ? w[i] : 0; }
};

class ScreensBTest : public ScreenTest {
protected:
    static constexpr uint32_t kParts = 0x80340000, kPartStride = 0x400, kMaxParts = 12;
    static constexpr uint32_t kPad0Stick = 0x80089480;

    ScreensBTest() : ScreenTest(scr::kFile) {
        for (uint32_t i = 0; i < kMaxParts; ++i) {
            const uint32_t p = part(i);
            mem().u32(p + game::kernel::part::compact, compact(i)).u32(p + game::kernel::part::state, state(i));
        }
        gather_ = &fake(game::vram::object_gather_parts).does([this](uint8_t*, vuderu_context*) { gather(); });
        kind_parts_calls_ = wide(game::vram::create_kind_part, 12, [this] {
            if (parts_made_ < kMaxParts) ++parts_made_;
            gather();
        });
        prints_ = wide(game::vram::text_print, 13);
        boxes_ = wide(game::vram::text_box_set, 15);
        requests_ = wide(game::vram::func_8012FE50_1028620, 5);
        places_ = &fake(game::vram::text_slot_place);
        colours_ = &fake(game::vram::set_last_part_colors);
        slots_ = &fake(game::vram::open_slot_object);
        encounter_ = &fake(game::vram::set_encounter_flag);
        repeat_ = &fake(game::vram::pad_set_repeat);
        repeat_reset_ = &fake(game::vram::pad_reset_repeat);
        texts_clear_ = &fake(game::vram::pak_screen_text_reset);
        save_open_ = &fake(game::vram::pak_save_menu_open);
        save_step_ = &fake(game::vram::pak_save_menu_step);
        mask_ = &fake(game::vram::pak_cleared_levels_mask);
        sounds_ = &fake(game::vram::sound_play);
        destroy_ = &fake(game::vram::object_destroy);
        children_ = &fake(game::vram::object_create_child).returns({kChild});
        waiter_spawn_ = &fake(game::scene_module::vram::waiter_object_spawn);
        waiter_absent_ = &fake(game::scene_module::vram::waiter_object_absent);
        mem().u8(game::gs::at(game::gs::area_phase), 8);
        object_ = run(game::vram::object_create, object_template(22, 0x70000022, 0x100));
    }

    static uint32_t part(uint32_t i) { return kParts + kPartStride * i; }
    static uint32_t compact(uint32_t i) { return part(i) + 0x100; }
    static uint32_t state(uint32_t i) { return part(i) + 0x200; }
    uint8_t alpha(uint32_t i) { return mem().u8(compact(i) + 0x0B); }

    // The gathered table as the screen's own parts fill it (0 after the last).
    void gather() {
        for (uint32_t i = 0; i < kMaxParts + 1; ++i)
            mem().u32(game::kernel::kGatheredParts + 4 * i, i < parts_made_ ? part(i) : 0);
    }
    // `count` parts already made and gathered.
    void have_parts(uint32_t count) {
        parts_made_ = count;
        gather();
    }

    // The object's state routine once, with the gathered table.
    void step() { run(state_of(object_), object_, game::kernel::kGatheredParts); }
    // The object given `state`, which then runs once.
    void start(uint32_t state) {
        run(game::vram::object_set_state, object_, state);
        step();
    }
    // Frames of `step` until the state is `state` (at most `limit`): how many.
    uint32_t steps_until(uint32_t state, uint32_t limit = 2000) {
        for (uint32_t n = 1; n <= limit; ++n) {
            step();
            if (state_of(object_) == state) return n;
        }
        return 0;
    }
    void stick(uint16_t directions) { mem().u16(kPad0Stick, directions); }

    static constexpr uint32_t kChild = 0x80350000;
    uint32_t object_ = 0, parts_made_ = 0;
    Fake *gather_ = nullptr, *places_ = nullptr, *colours_ = nullptr, *slots_ = nullptr,
         *encounter_ = nullptr, *repeat_ = nullptr, *repeat_reset_ = nullptr, *texts_clear_ = nullptr,
         *save_open_ = nullptr, *save_step_ = nullptr, *mask_ = nullptr, *sounds_ = nullptr, *destroy_ = nullptr,
         *children_ = nullptr, *waiter_spawn_ = nullptr, *waiter_absent_ = nullptr;
    std::vector<WideCall>*prints_ = nullptr, *boxes_ = nullptr, *requests_ = nullptr, *kind_parts_calls_ = nullptr;

private:
    // A fake at `vram` that records `words` words of each call, then runs `then`.
    std::vector<WideCall>* wide(uint32_t vram, uint32_t words, std::function<void()> then = {}) {
        auto& log = wide_.emplace_back(std::make_unique<std::vector<WideCall>>());
        std::vector<WideCall>* out = log.get();
        fake(vram).does([out, words, then](uint8_t* r, vuderu_context* c) {
            WideCall call;
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            for (uint32_t i = 0; i < words; ++i)
                call.w.push_back(i < 4 ? static_cast<uint32_t>((&c->r4)[i]) : vuderu::load_u32(r, sp + 0x10 + 4 * (i - 4)));
            out->push_back(call);
            c->r2 = 0;
            if (then) then();
        });
        return out;
    }
    std::vector<std::unique_ptr<std::vector<WideCall>>> wide_;
};

}  // namespace gametest
