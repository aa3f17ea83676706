// Title-menu row 1: the Controller Pak load screen, then the saved chapter's
// title over the covered screen, and the request for the saved area.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

constexpr uint32_t pak_child_object = 0x801CC8BC;
// The chapters' byte tables in the file image: a chapter the tables do not
// cover reads on into the image, as the game's stack copy would read on; the
// byte only ever reaches RDRAM through the checked accesses.
constexpr uint32_t chapter_title_entries = 0x801CCAD4, chapter_caption_args = 0x801CCAE0;
constexpr uint32_t kPakChild = 0x80044090;
constexpr uint32_t kNoChapter = 255, kTitleEntryBase = 25;
constexpr uint32_t kCaptionFormat = 0x801CED98;
constexpr uint16_t kHoldFrames = 80;

void area_request(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area, uint32_t a2, uint32_t fifth) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, a2, 1, fifth});
}
uint32_t chapter(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, gv::pak_entry_location) & 0xFF; }
// The chapter's title entry (0: no title part).
uint32_t title_entry(uint8_t* rdram, vuderu_context* ctx) {
    return load_u8(rdram, chapter_title_entries + chapter(rdram, ctx) - 1);
}
void destroy_and_clear(uint8_t* rdram, vuderu_context* ctx, uint32_t word, const char* routine, uint32_t address) {
    const uint32_t o = load_u32(rdram, word);
    if (present_or_skip(o, routine, address, "object", kernel::obj::size)) call(rdram, ctx, gv::object_destroy, o);
    store_u32(rdram, word, 0);
}

}  // namespace

void continue_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    destroy_and_clear(rdram, ctx, title_logo_object, "continue_open", vram::continue_open);
    destroy_and_clear(rdram, ctx, title_scene_objects + 4, "continue_open", vram::continue_open);
    store_u32(rdram, pak_child_object, call(rdram, ctx, gv::object_create_child, o, kPakChild));
    call(rdram, ctx, gv::save_setup_new_game);
    install(rdram, ctx, o, vram::continue_start);
}

// The load screen's result: 1 loaded (cover, then the chapter's title), 2 left
// (back to the title area); any result but 0 clears the texts and message.
void continue_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = call(rdram, ctx, gv::pak_load_menu_step) & 0xFF;
    if (r == 0) return;
    call(rdram, ctx, gv::pak_screen_text_reset);
    call(rdram, ctx, gv::message_start, 0);
    if (r == 1) {
        call(rdram, ctx, vram::fade_begin, 10);
        install(rdram, ctx, o, vram::continue_title_start);
    } else if (r == 2) {
        area_request(rdram, ctx, 23, 115, 1, 0);
        install(rdram, ctx, o, vram::continue_idle);
    }
}

void continue_title_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, fade_status) != 2) return;
    if (chapter(rdram, ctx) == kNoChapter) {
        area_request(rdram, ctx, 21, 269, 6, 0);
        return install(rdram, ctx, o, vram::continue_idle);
    }
    const uint32_t e = title_entry(rdram, ctx);
    if (e == 0) title::set_counter(rdram, o, 0);
    if (e != 0) {
        {
            StackFrame frame(ctx, 8);
            call_args(rdram, ctx, gv::create_kind_part,
                      {o, frame.addr(), 102, 32, 100, 256, 16, 0, 0, 0, title::kSpriteKind, kTitleEntryBase + e});
        }
        call(rdram, ctx, gv::object_gather_parts, o);
        const uint32_t part = load_u32(rdram, kernel::kGatheredParts);
        if (present_or_skip(part, "continue_title_start", vram::continue_title_start, "title part", kp::size))
            store_u16(rdram, part + kp::layers, 256);
    }
    install(rdram, ctx, o, vram::continue_title_fade);
}

// The title part's alpha up by 8 (255 from 248, then the hold), and the
// caption line with it. A chapter without a title part made none: its alpha
// is counted in the counter's low byte instead (the gathered table may hold
// another object's part), so the fade still takes its 32 frames.
void continue_title_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    uint32_t at = o + screen_obj::counter + 1;
    if (title_entry(rdram, ctx) != 0) {
        const uint32_t part = load_u32(rdram, arg1(ctx));
        if (!present_or_skip(part, "continue_title_fade", vram::continue_title_fade, "title part", kp::size)) return;
        const uint32_t c = load_u32(rdram, part + kp::compact);
        if (!present_or_skip(c, "continue_title_fade", vram::continue_title_fade, "title record", 0x0C)) return;
        at = c + compact::alpha;
    }
    uint8_t alpha = load_u8(rdram, at);
    if (alpha < 248) {
        alpha = static_cast<uint8_t>(alpha + 8);
        store_u8(rdram, at, alpha);
    } else {
        alpha = 255;
        store_u8(rdram, at, alpha);
        title::set_counter(rdram, o, kHoldFrames);
        install(rdram, ctx, o, vram::continue_title_hold);
    }
    const uint32_t g = load_u8(rdram, chapter_caption_args + chapter(rdram, ctx));
    if (g != 0) call_args(rdram, ctx, gv::text_print, {0, title::kCentred, 85, kCaptionFormat, 0, alpha, g});
}

void continue_title_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (title::confirmed(rdram, ctx)) install(rdram, ctx, o, vram::continue_enter);
    if (const uint16_t n = title::counter(rdram, o); n != 0) return title::set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    title::set_counter(rdram, o, 0xFFFF);
    install(rdram, ctx, o, vram::continue_enter);
}

// The saved area (written by the load), transition 24, fifth argument 2.
void continue_enter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    area_request(rdram, ctx, 24, load_u16(rdram, gs::at(gs::area_number)), 6, 2);
    call(rdram, ctx, gv::clear_actor_entries);
    if (load_u32(rdram, pak_child_object) != 0)
        destroy_and_clear(rdram, ctx, pak_child_object, "continue_enter", vram::continue_enter);
    install(rdram, ctx, o, vram::continue_idle);
}

}  // namespace game::screen_module
