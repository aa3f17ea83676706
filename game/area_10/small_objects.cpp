// Three small objects of areas 10-19: the scripted actor (made the kind actor
// its placement names, then running the module's field script as cast member
// 0; never made once flag 71 is set), the opening camera cut (one immediate
// move on its second frame) and the colour-cycling part of kind 568.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/area_10.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace small_objects {
constexpr uint32_t kScript = 0x8024732C, kCastSlot0 = 0x801BCC78;
constexpr uint32_t kActorA = 0x8012E5B0, kActorC = 0x8012E6BC, kResourceRelease = 0x80127014;
constexpr uint32_t kCounter = 0x3C;
}  // namespace small_objects
namespace so = small_objects;

// The scripted actor: destroyed when flag 71 is set; else, once the kind's
// files are resident, the main segment's actor routines and the actor made.
void func_8024120C_111CDFC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 71) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (call(rdram, ctx, gv::request_kind_resources, o, so::kResourceRelease) == 0) return;
    store_u32(rdram, o + kernel::obj::routine_a, so::kActorA);
    store_u32(rdram, o + kernel::obj::routine_c, so::kActorC);
    const uint16_t kind = load_u16(rdram, load_u32(rdram, o + am::obj::placement) + 2);
    am::create_kind_actor(rdram, ctx, o, {kind, 2, 4, vram::func_802412A0_111CE90});
}

// The actor ready: the field script started with it as cast member 0.
void func_802412A0_111CE90(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, field_objects::vram::field_script_init, o, so::kScript);
    store_u32(rdram, so::kCastSlot0, o);
    call(rdram, ctx, field_objects::vram::field_script_cast_ready);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802412F4_111CEE4);
}

// One script step a frame, also after the script has ended.
void func_802412F4_111CEE4(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, field_objects::vram::field_script_run, arg0(ctx));
}

// The camera cut: its counter cleared.
void func_80241320_111CF10(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + so::kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024134C_111CF3C);
}

// On its second frame the camera placed at once (C3, its answer not used);
// then the cut is gone.
void func_8024134C_111CF3C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + so::kCounter);
    if (n == 0) {
        store_u16(rdram, o + so::kCounter, 1);
        return;
    }
    store_u16(rdram, o + so::kCounter, static_cast<uint16_t>(n + 1));
    const am::CameraRow c3{0x8024A350, 80, 0, 1, 0.0f, {load_f32(rdram, 0x8024A388), -74.0f, -117.0f}, 0.0f,
                           {load_f32(rdram, 0x8024A38C), -138.0f, -72.0f}, 0.0f, 50.0f, -1, -1};
    am::camera_request(rdram, ctx, o, c3);
    call(rdram, ctx, gv::object_destroy, o);
}

// The colour-cycling part: kind 568 from the template with priority
// 0x80000C00, the module's display list, blue.
void func_80241420_111D010(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::template_parts(rdram, ctx, o, 0x80000C00);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 568, 3);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_80241420_111D010", vram::func_80241420_111D010);
    if (c != 0) {
        call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, 568, 4);
        store_u32(rdram, c + 0x30, 0xC0248318);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x4000);
        constexpr uint8_t kBlue[4] = {0, 0, 255, 255};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x4C + i, kBlue[i]);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241534_111D124);
}

// Every even count the first colour byte one lower (wrapping).
void func_80241534_111D124(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + so::kCounter);
    store_u16(rdram, o + so::kCounter, static_cast<uint16_t>(n + 1));
    if ((n & 1) != 0) return;
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_80241534_111D124", vram::func_80241534_111D124))
        store_u8(rdram, c + 0x4C, static_cast<uint8_t>(load_u8(rdram, c + 0x4C) - 1));
}

}  // namespace game::area_10
