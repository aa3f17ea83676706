// The notice screen: the wide picture, a heading and two to four centred lines
// chosen by the level byte and the saved progress; A, Z or START leaves for
// area 115 (asked again at the next press when refused).
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screens_b_support.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

struct NoticeLine {
    uint32_t y, format;
};
struct NoticeSet {
    NoticeLine lines[4];
    uint32_t count;
};
// By level byte: the set without and with the mask bit (level 0 has one set).
constexpr NoticeSet kLevel0{{{130, 0x801CF7C4}, {150, 0x801CF7E0}}, 2};
constexpr NoticeSet kLevel1Short{{{130, 0x801CF85C}, {150, 0x801CF878}}, 2};
constexpr NoticeSet kLevel1Long{{{110, 0x801CF7F8}, {130, 0x801CF810}, {150, 0x801CF824}, {170, 0x801CF840}}, 4};
constexpr NoticeSet kLevel2Short{{{130, 0x801CF8F4}, {150, 0x801CF910}}, 2};
constexpr NoticeSet kLevel2Long{{{120, 0x801CF894}, {150, 0x801CF8B4}, {170, 0x801CF8D0}}, 3};

const NoticeSet* notice_set(uint32_t level, uint32_t mask) {
    switch (level) {
        case 0: return &kLevel0;
        case 1: return (mask & 2) != 0 ? &kLevel1Long : &kLevel1Short;
        case 2: return (mask & 4) != 0 ? &kLevel2Long : &kLevel2Short;
        default: return nullptr;
    }
}

}  // namespace

void notice_screen_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::set_encounter_flag, 0);
    call(rdram, ctx, gv::open_slot_object, kSpriteLayer);
    screen_box(rdram, ctx, 0, 0x801CF738, kMenuBoxLayer, 255);
    install(rdram, ctx, o, vram::notice_screen_picture);
}

void notice_screen_picture(uint8_t* rdram, vuderu_context* ctx) {
    wide_picture_state(rdram, ctx, arg0(ctx), 0x801CF760, vram::notice_screen_show, "notice_screen_picture", vram::notice_screen_picture);
}

void notice_screen_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!area_settled(rdram)) return;
    const uint32_t mask = call(rdram, ctx, gv::pak_cleared_levels_mask) & 0xF;
    call_args(rdram, ctx, gv::text_print, {0, 2000, 80, 0x801CF788, 4});
    screen_box(rdram, ctx, 0, 0x801CF79C, kMenuBoxLayer, 128);
    if (const NoticeSet* set = notice_set(load_u8(rdram, gs::at(gs::level)), mask); set != nullptr)
        for (uint32_t i = 0; i < set->count; ++i)
            call_args(rdram, ctx, gv::text_print, {i + 1, 2000, set->lines[i].y, set->lines[i].format, 4});
    install(rdram, ctx, o, vram::notice_screen_wait);
}

void notice_screen_wait(uint8_t* rdram, vuderu_context* ctx) {
    if ((load_u16(rdram, 0x80089478) & 0xB000) != 0) leave_for(rdram, ctx, 23, 115);
}

}  // namespace game::screen_module
