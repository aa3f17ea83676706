// Code file 21's two scripted ways out of the area group: the cast scene (its
// actor starts the scene's field script with four cast members and the kind-9
// effect object as signal word A, then asks for area 84) and the exit script
// (the camera published to the script every frame, two paced sounds while
// event flag 678 is set, then sound 7 and area 90).
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/field/class_spawn.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace fo = ::game::field_objects::vram;
namespace am = ::game::area_modules;
namespace cm = ::game::area_modules::common;

namespace {
constexpr uint32_t kSceneScript = 0x8024823C;
constexpr uint32_t kSlot2Template = 0x8024F230, kSlot3Template = 0x8024F244, kEffectTemplate = 0x8024F258;
constexpr uint32_t kEffectParent = 0x801BBC34;  // the class-3 parent
constexpr uint32_t kLeaveWord = 0x801BBBF6;
constexpr uint16_t kPacedFlag = 678;
constexpr uint16_t kClass3 = 3;

// The set-up does not test what it made: one it could not make is numbered
// all the same (the counter moves on) and reported once, nothing written
// through 0.
uint32_t made(uint32_t o, const char* what) {
    present_or_skip(o, "file21_scene_setup", vram::file21_scene_setup, what, 0xB4);
    return o;
}
void change_area(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area, uint32_t b1, uint32_t b2, uint32_t fifth) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, b1, b2, fifth});
}
}  // namespace

void file21_scene_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, fo::field_script_init, o, kSceneScript);
    store_u32(rdram, cm::cast_slot(0), o);
    store_u32(rdram, cm::cast_slot(1), load_u32(rdram, cm::kClass0Parent));
    const uint32_t a = made(field::spawn_in_class(rdram, ctx, o, kSlot2Template, kClass3), "cast member 2");
    store_u32(rdram, cm::cast_slot(2), a);
    am::number_made(rdram, a, 0);
    const uint32_t b = made(field::spawn_in_class(rdram, ctx, o, kSlot3Template, kClass3), "cast member 3");
    store_u32(rdram, cm::cast_slot(3), b);
    am::number_made(rdram, b, o);
    const uint32_t c =
        made(call(rdram, ctx, gv::object_create_child, load_u32(rdram, kEffectParent), kEffectTemplate), "the effect object");
    store_u32(rdram, cm::kSignalA, c);
    am::number_made(rdram, c, o);
    call(rdram, ctx, gv::object_set_state, o, vram::state_cast_wait_8024133C);
}

// Asked again every frame until the area change takes the module away.
void file21_exit_to_84(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kLeaveWord, 1);
    change_area(rdram, ctx, 30, 84, 6, 1, 1);
}

void file21_exit_script_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::camera_snapshot(rdram);
    if (call(rdram, ctx, gv::event_flag_test, kPacedFlag) != 0) {
        if (load_u16(rdram, gs::at(gs::frame_counter)) % 10 == 0) call(rdram, ctx, gv::sound_play_twin, 1659);
        if (load_u16(rdram, gs::at(gs::frame_counter)) % 8 == 0) call(rdram, ctx, gv::sound_play_twin, 1726);
    }
    if (call(rdram, ctx, fo::field_script_run, o) != 0) call(rdram, ctx, gv::object_set_state, o, vram::file21_exit_to_90);
}

// Sound 7 and the request, every frame until the module is gone.
void file21_exit_to_90(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::sound_play_twin, 7);
    change_area(rdram, ctx, 15, 90, 6, 2, 2);
}

}  // namespace game::area_80
