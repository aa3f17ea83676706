#pragma once
// The title controller over code file 24: the fade object made by the real
// fade routines on a synthetic rectangle part, the title's templates planted,
// the camera request, texts, sounds and the routines of screens not written
// yet faked and logged, and one frame as the object pass would run it (the
// controller, then the fade object).
#include <string>
#include <vector>

#include "game/kernel/frame_loop.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_callees.h"
#include "game/screen_module/screen_module.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

namespace scr = game::screen_module;
namespace ttl = game::screen_module::title;

class TitleTest : public ScreenTest {
protected:
    static constexpr uint32_t kFadePart = 0x80330000, kFadeCompact = 0x80330100;
    static constexpr uint32_t kCaptions = 0x80331000;  // five caption parts, 0x100 apart
    static constexpr uint32_t kSubmenuCursor = 0x801CC8C8, kPakChildWord = 0x801CC8BC;

    TitleTest() : ScreenTest(scr::kFile) {
        plant_trig_tables(mem());
        const uint32_t fade_template = object_template(20, 0x70000020, 0x80, 0, scr::vram::fade_start);
        fake(game::vram::spawn_object_in_class).does([fade_template](uint8_t* r, vuderu_context* c) {
            c->r4 = static_cast<uint32_t>(fade_template);
            get_function(static_cast<int32_t>(game::vram::object_create))(r, c);
        });
        fake(game::vram::create_part_from_args2).does([this](uint8_t*, vuderu_context* c) {
            mem().u32(static_cast<uint32_t>(c->r4) + game::kernel::obj::first_part, kFadePart);
            mem().u32(kFadePart + game::kernel::part::compact, kFadeCompact).u8(kFadeCompact + 0x0B, 0);
        });
        fake(game::vram::object_gather_parts).does([this](uint8_t*, vuderu_context* c) {
            mem().u32(game::kernel::kGatheredParts,
                      mem().u32(static_cast<uint32_t>(c->r4) + game::kernel::obj::first_part));
        });
        destroy_ = &fake(game::vram::object_destroy);
        camera_ = &fake(game::vram::camera_move_request);
        texts_ = &fake(game::vram::text_print);
        sounds_ = &fake(game::vram::sound_play);
        fake(game::vram::sound_play_grouped);
        fake(game::vram::pad_set_repeat);
        fake(game::vram::pad_reset_repeat);
        fake(game::vram::open_slot_object);
        for (uint32_t c : {scr::vram::title_logo_pulse_start, scr::vram::demo_start, scr::vram::area_menu_open})
            callees_.push_back(&fake(c));
        for (uint32_t t : {ttl::kLogoTemplate, ttl::kIntroTemplates[0], ttl::kIntroTemplates[1],
                           ttl::kSceneTemplates[0], ttl::kSceneTemplates[1]})
            mem().words(t, {0x70000100, 0x40, 0, 0, 0});
        for (uint32_t i = 0; i < 5; ++i) {
            const uint32_t p = kCaptions + 0x100 * i;
            mem().u32(p + game::kernel::part::compact, p + 0x80).u32(p + game::kernel::part::owner_next, p + 0x100);
        }
        mem().u32(scr::title_caption_sprites, kCaptions);
        mem().u16(game::frame::kExpansionFlag, 1);
        request_ = &fake(game::vram::func_8012FE50_1028620);
        controller_ = run(game::vram::object_create, object_template(21, 0x70000021, 0x100, 0, scr::vram::title_start));
    }

    // One frame: the controller's state, then the fade object's (if any).
    void frame() {
        run(state_of(controller_), controller_, game::kernel::kGatheredParts);
        if (const uint32_t fade = mem().u32(scr::fade_object); fade != 0) {
            mem().u32(game::kernel::kGatheredParts, mem().u32(fade + game::kernel::obj::first_part));
            run(state_of(fade), fade, game::kernel::kGatheredParts);
        }
    }
    // Frames until the controller's state is `state` (at most `limit`): how many.
    uint32_t frames_until(uint32_t state, uint32_t limit = 2000) {
        for (uint32_t n = 1; n <= limit; ++n) {
            frame();
            if (state_of(controller_) == state) return n;
        }
        return 0;
    }
    uint8_t fade_status() { return mem().u8(scr::fade_status); }
    uint16_t counter() { return mem().u16(controller_ + 0x3C); }
    // The formats of the text_print calls since `from`, in order.
    std::vector<uint32_t> formats(std::size_t from = 0) {
        std::vector<uint32_t> f;
        for (std::size_t i = from; i < texts_->count(); ++i) f.push_back(texts_->calls()[i].a[3]);
        return f;
    }
    Fake& demo() { return *callees_[1]; }
    // The controller given the screen's first state, which runs once.
    void open(uint32_t start) {
        run(game::vram::object_set_state, controller_, start);
        run(start, controller_, game::kernel::kGatheredParts);
    }
    // One frame of the controller's state with pad 0's new stick directions and buttons.
    void input(uint16_t stick, uint16_t buttons = 0) {
        mem().u16(0x80089480, stick);
        press(buttons);
        run(state_of(controller_), controller_, game::kernel::kGatheredParts);
    }
    // Area-change request i: type, area, a2, a3 and the fifth word.
    std::vector<uint32_t> request(std::size_t i) {
        const FakeCall& c = request_->calls().at(i);
        return {c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]};
    }

    uint32_t controller_ = 0;
    Fake *destroy_ = nullptr, *camera_ = nullptr, *texts_ = nullptr, *sounds_ = nullptr, *request_ = nullptr;
    std::vector<Fake*> callees_;
};

}  // namespace gametest
