// The two-pad sequence (the main segment's two-controller screen between two
// fades, then area 192 or 115) and `demo_start`, which requests the next of
// the four demonstration areas.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

constexpr uint32_t kTwoPadChildWord = 0x801CC8BC, kTwoPadChild = 0x80044090;
constexpr title::Shot kTwoPadShot{0x801CF190, 2099, {0.0f, 120.0f, -22.0f}, {0.0f, 42.5f, 0.0f}};
constexpr uint32_t demo_table = 0x801CC988, kDemoRecords = 4;
constexpr uint32_t kDemoCounter = gs::at(0x178);
namespace demo {
inline constexpr uint32_t transition = 1, area = 2, entry = 5, fifth = 6, size = 8;
}

// Leaves the two-controller screen with an area request of `type` to `area`.
void two_pad_leave(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t type, uint32_t area) {
    call(rdram, ctx, gv::pak_screen_text_reset);
    call(rdram, ctx, gv::message_start, 0);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 1, 0});
    install(rdram, ctx, o, vram::two_pad_idle);
}

}  // namespace

void two_pad_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, kTwoPadChildWord, call(rdram, ctx, gv::object_create_child, o, kTwoPadChild));
    call(rdram, ctx, vram::fade_begin, 100);
    install(rdram, ctx, o, vram::two_pad_start);
}

void two_pad_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, fade_status) != 2) return;
    title::camera_request(rdram, ctx, o, kTwoPadShot.tag, kTwoPadShot.line, kTwoPadShot.eye, kTwoPadShot.look);
    call(rdram, ctx, gv::pak_pair_load_open);
    store_u32(rdram, title_scene_objects, call(rdram, ctx, gv::object_create_child, o, title::kSceneTemplates[0]));
    call(rdram, ctx, vram::fade_finish, static_cast<uint32_t>(-20));
    install(rdram, ctx, o, vram::two_pad_wait);
}

void two_pad_wait(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, fade_status) == 0) install(rdram, ctx, arg0(ctx), vram::two_pad_run);
}

// The whole word of the screen's result: 1 area 192, 2 area 115, else nothing.
void two_pad_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = call(rdram, ctx, gv::func_8013EFF0_10377C0);
    if (r == 1) two_pad_leave(rdram, ctx, o, 32, 192);
    if (r == 2) two_pad_leave(rdram, ctx, o, 23, 115);
}

// No arguments: the demonstration record of the game state's counter (0 again
// from 4), its area requested, the counter on, and a new game's resets.
void demo_start(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t i = load_u16(rdram, kDemoCounter);
    if (i >= kDemoRecords) {
        store_u16(rdram, kDemoCounter, 0);
        i = 0;
    }
    const uint32_t r = demo_table + demo::size * i;
    store_u16(rdram, gs::at(gs::area_number), load_u16(rdram, r + demo::area));
    call_args(rdram, ctx, gv::func_8012FE50_1028620,
              {load_u8(rdram, r + demo::transition), load_u16(rdram, r + demo::area), load_u8(rdram, r + demo::entry), 1,
               load_u16(rdram, r + demo::fifth)});
    store_u16(rdram, kDemoCounter, static_cast<uint16_t>(load_u16(rdram, kDemoCounter) + 1));
    call(rdram, ctx, gv::clear_event_flags2);
    call(rdram, ctx, gv::clear_event_flags3);
    call(rdram, ctx, gv::clear_event_flags);
    call(rdram, ctx, vram::state_bytes_reset);
    call(rdram, ctx, gv::save_setup_new_game);
    call(rdram, ctx, gv::pads_reset_repeat);
}

}  // namespace game::screen_module
