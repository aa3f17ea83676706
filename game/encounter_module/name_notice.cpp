// The name notice: file 193 loaded, a name printed in a grey three-piece box
// for 60 frames, the box removed, the parent told and the file released.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kFile193 = 193, kNameId = 0xA1, kParentDone = 0xB3;
constexpr uint32_t kNameFormat = 0x8038CB24, kClearFormat = 0x8038CB2C;
constexpr uint32_t kBoxKind = 203;

struct Piece {
    uint32_t flags, x, width, picture;
};
constexpr Piece kBox[3] = {{102, 80, 16, 0}, {118, 96, 128, 1}, {102, 224, 16, 2}};

int32_t count_down(uint8_t* rdram, uint32_t o) {
    const int32_t c = load_s16(rdram, o + display::count);
    store_u16(rdram, o + display::count, static_cast<uint16_t>(c - 1));
    return c;
}
}  // namespace

// a0 notice: asks for file 193 every frame until it is in.
void name_notice_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_resource_file, o, kFile193, 0) != 0) call(rdram, ctx, gv::object_set_state, o, vram::name_notice_show);
}

// a0 notice: the name of +0xA1 and the box, grey 192 with a black colour 2.
void name_notice_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t name = call(rdram, ctx, gv::item_text_address, load_u8(rdram, o + kNameId));
    call_args(rdram, ctx, gv::text_print, {0, 1158, 176, kNameFormat, 4, 0, name});
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    for (const Piece& p : kBox)
        call_args(rdram, ctx, game::field_objects::vram::spawn_template_actor,
                  {o, frame.addr(0), p.flags, p.x, 166, p.width, 32, 0, 0, 255, kBoxKind, p.picture});
    const uint32_t n = call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t part = k < n ? load_u32(rdram, kGathered + 4 * k) : 0;
        if (!present_or_skip(part, GAME_REPORT_NAME(name_notice_show), vram::name_notice_show, "a box piece", 0x34)) continue;
        const uint32_t st = load_u32(rdram, part + 0x30);
        for (uint32_t at : {0x8u, 0xAu, 0x9u}) store_u8(rdram, st + at, 192);
        for (uint32_t at : {0xCu, 0xEu, 0xDu}) store_u8(rdram, st + at, 0);
    }
    store_u16(rdram, o + display::count, 60);
    call(rdram, ctx, gv::object_set_state, o, vram::name_notice_hold);
}

// a0 notice, a1 gathered parts: after the delay the name cleared and the box
// pieces destroyed (last first), then five frames to the close.
void name_notice_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (count_down(rdram, o) >= 0) return;
    call(rdram, ctx, gv::text_print, 0, 0, 0, kClearFormat);
    for (uint32_t k = 3; k-- > 0;) {
        const uint32_t part = load_u32(rdram, parts + 4 * k);
        if (present_or_skip(part, GAME_REPORT_NAME(name_notice_hold), vram::name_notice_hold, "a box piece", 0x34))
            call(rdram, ctx, gv::part_destroy, part);
    }
    store_u16(rdram, o + display::count, 5);
    call(rdram, ctx, gv::object_set_state, o, vram::name_notice_close);
}

// a0 notice: after the delay the parent told, file 193 released, the notice ended.
void name_notice_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_down(rdram, o) >= 0) return;
    store_u8(rdram, load_u32(rdram, o + kernel::obj::parent) + kParentDone, 1);
    call(rdram, ctx, gv::release_file_reference, kFile193);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::encounter_module
