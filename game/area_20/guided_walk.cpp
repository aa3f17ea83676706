// The two fading models of areas 20-29 and the guided walk: on flag 121 two
// invisible parts of kind 652, file 133 and two children; on flag 122 with
// the field free the player is taken, walked twice and given four animations
// in step with the kind-48 actor's flags 115 and 119, under three views;
// then the models fade in one after the other and hide on flag 123.
#include "game/area_20/guided_walk.h"

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace gw = steps::guided;
namespace guided {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kSelf = 0x8025A2F0, kFirstChild = 0x8025A2F4, kSecondChild = 0x8025A2F8;
constexpr uint32_t kFirstTemplate = 0x80254A54, kSecondTemplate = 0x80254A68;
constexpr uint32_t kLists[2] = {0xC0254B78, 0xC0254BC8};  // 0x80254B78 and 0x80254BC8 with bit 0x40000000
constexpr uint16_t kModelKind = 652, kFile = 133;
uint32_t model(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t vram) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, vram);
}
// The counter +0x3C stepped, with its value `at` stored as at + 1 and answered.
bool reads(uint8_t* rdram, uint32_t o, uint16_t at) { return count_step(rdram, o) == at; }
}  // namespace guided

void flag_answer(uint8_t* rdram, vuderu_context* ctx, const FlagAnswer* row) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, row->flag)) return;
    call(rdram, ctx, gv::event_flag_clear, row->flag);
    if (row->sound != 0) call(rdram, ctx, gv::sound_play, row->sound);
    player_animation(rdram, ctx, row->animation);
    if (row->clear_counter) store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, row->next);
}

void counted_cue(uint8_t* rdram, vuderu_context* ctx, const CountedCue* row) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) < row->wait) return;
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    call(rdram, ctx, gv::event_flag_set, 115);
    go(rdram, ctx, o, row->next);
}

void part_fade_in(uint8_t* rdram, vuderu_context* ctx, const PartFadeIn* row) {
    const uint32_t o = arg0(ctx);
    if (row->wait != 0 && count_step(rdram, o) < row->wait) return;
    const uint32_t c = guided::model(rdram, o, row->part, row->name, row->vram);
    if (c == 0) return;
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + 3);
    store_u8(rdram, c + 0x4B, a);
    if (a <= 250) return;
    store_u8(rdram, c + 0x4B, 255);
    if (row->clear_counter) store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, row->next);
}

// Waits for the kind's files and registers itself; with flag 122 set it idles.
void func_8024E3C0_1134200(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, guided::kResourceRelease) == 0) return;
    store_u32(rdram, guided::kSelf, o);
    if (flag_on(rdram, ctx, 122)) return go(rdram, ctx, o, vram::func_8024EF28_1134D68);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_8024E43C_113427C);
}

// Flag 121: the two models, invisible; the partner's flags cleared.
void func_8024E43C_113427C(uint8_t* rdram, vuderu_context* ctx) {
    const char* name = "func_8024E43C_113427C";
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 121)) return;
    call(rdram, ctx, field::vram::field_display_flag_clear);
    am::template_parts(rdram, ctx, o, 0x80000C00);
    am::template_parts(rdram, ctx, o, 0x80000300);
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 2; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, guided::kModelKind, i);
        const uint32_t c = guided::model(rdram, o, i, name, vram::func_8024E43C_113427C);
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x100);
        store_u32(rdram, c + 0x30, guided::kLists[i]);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, 0.0f);
        store_u8(rdram, c + 0x4B, 0);
    }
    for (uint32_t f : {115u, 119u, 123u}) call(rdram, ctx, gv::event_flag_clear, f);
    store_u16(rdram, o + kSceneCounter, 0);
    if (const uint32_t listed = call(rdram, ctx, gv::get_listed_object, 1)) store_u8(rdram, listed + 0xA6, 255);
    go(rdram, ctx, o, vram::func_8024E60C_113444C);
}

// File 133 resident: the two children.
void func_8024E60C_113444C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_resource_file, o, guided::kFile, 0) == 0) return;
    store_u32(rdram, guided::kFirstChild, call(rdram, ctx, gv::object_create_child, o, guided::kFirstTemplate));
    store_u32(rdram, guided::kSecondChild, call(rdram, ctx, gv::object_create_child, o, guided::kSecondTemplate));
    go(rdram, ctx, o, vram::func_8024E67C_11344BC);
}

// The first view when the counter reads 3 (again after it wraps); on flag 122
// with the field free the player taken and stopped.
void func_8024E67C_11344BC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (guided::reads(rdram, o, 3)) staged_view(rdram, ctx, o, gw::kFirstView);
    if (!flag_on(rdram, ctx, 122) || call(rdram, ctx, fv::field_mode_get) != 0) return;
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    stop_player(rdram);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_8024E7EC_113462C);
}

// The first walk, once the player can take it.
void func_8024E7EC_113462C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) != 1) return;
    player_walk(rdram, ctx, gw::kFirstWalk);
    go(rdram, ctx, o, vram::func_8024E87C_11346BC);
}

// Flag 115 on the counter's 60; on flag 119 (taken) the second walk, taken or not.
void func_8024E8EC_113472C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (guided::reads(rdram, o, 60)) call(rdram, ctx, gv::event_flag_set, 115);
    if (!flag_on(rdram, ctx, 119)) return;
    call(rdram, ctx, gv::event_flag_clear, 119);
    player_walk(rdram, ctx, gw::kSecondWalk);
    go(rdram, ctx, o, vram::func_8024E9A8_11347E8);
}

// The player past x -10.0 (compared in double): the second view.
void func_8024E9A8_11347E8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = am::player_root_state(rdram, "func_8024E9A8_11347E8", vram::func_8024E9A8_11347E8);
    if (p == 0 || !(static_cast<double>(load_f32(rdram, p + 0x04)) < -10.0)) return;
    staged_view(rdram, ctx, o, gw::kSecondView);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_8024EACC_113490C);
}

// The player put at z 454.0 facing 0x1800 on the first frame; once free the
// field's event word from listed object 8 and the animation.
void func_8024EACC_113490C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (guided::reads(rdram, o, 0))
        if (const uint32_t p = am::player_root_state(rdram, "func_8024EACC_113490C", vram::func_8024EACC_113490C)) {
            store_f32(rdram, p + 0x0C, 454.0f);
            store_u16(rdram, p + 0x12, 0x1800);
        }
    if (!player_free(rdram, ctx)) return;
    call(rdram, ctx, fv::field_event_word_set, call(rdram, ctx, gv::get_listed_object, 8));
    player_animation(rdram, ctx, gw::kPose);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_8024EB90_11349D0);
}

// Flag 123: both models hidden again.
void func_8024EED0_1134D10(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 123)) return;
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t c = guided::model(rdram, o, i, "func_8024EED0_1134D10", vram::func_8024EED0_1134D10))
            store_u8(rdram, c + 0x4B, 0);
    go(rdram, ctx, o, vram::func_8024EF28_1134D68);
}

}  // namespace game::area_20
