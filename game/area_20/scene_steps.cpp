#include "game/area_20/scene_steps.h"

#include <bit>

#include "game/field_control/field_control_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/game_state.h"
#include "game/state/state_vram.h"
#include "game/core/core_vram.h"
#include "game/dlist/dlist_vram.h"
#include "game/support/missing.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace {
constexpr uint32_t kStaging = 0x801BBDD8;  // game state +0x1E8: eye x, y, z, look-at x, y, z
float coord(uint8_t* rdram, const Coord& c) { return c.at != 0 ? load_f32(rdram, c.at) : c.value; }
}  // namespace

void staged_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const StagedView& v) {
    for (uint32_t i = 0; i < 3; ++i) {
        store_f32(rdram, kStaging + 4 * i, coord(rdram, v.eye[i]));
        store_f32(rdram, kStaging + 12 + 4 * i, coord(rdram, v.look[i]));
    }
    const auto s = [&](uint32_t i) { return load_f32(rdram, kStaging + 4 * i); };
    am::camera_request(rdram, ctx, owner,
                       {v.site, v.number, 0, 1, 0.0f, {s(0), s(1), s(2)}, 0.0f, {s(3), s(4), s(5)}, 0.0f, 35.0f, -1, -1});
}

void player_animation(uint8_t* rdram, vuderu_context* ctx, const PlayerAnimation& a) {
    am::ActionRecord r(rdram, ctx);
    r.u16(0x00, a.param).u32(0x04, a.id).f32(0x08, a.speed);
    if (a.code == 3 || a.code == 5) r.u16(0x0C, a.h0c);
    r.request(a.code);
}

bool player_free(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, field_control::vram::player_action_get) == 0;
}

void placed_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, uint16_t entry, const char* routine,
                 uint32_t vram) {
    call(rdram, ctx, gv::set_part_animation, o, i, 0x294, entry);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, routine, vram);
    if (c == 0) return;
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x13);
    store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts + 4 * i)));
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
    store_f32(rdram, c + 0x04, -42.0f);
    store_f32(rdram, c + 0x08, 0.0f);
    store_f32(rdram, c + 0x0C, 272.0f);
    store_u16(rdram, c + 0x12, 0);
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
    am::take_environment_colour(rdram, c);
}

uint16_t count_step(uint8_t* rdram, uint32_t o, uint32_t at) {
    const uint16_t n = load_u16(rdram, o + at);
    store_u16(rdram, o + at, static_cast<uint16_t>(n + 1));
    return n;
}

void set_reference(uint8_t* rdram, vuderu_context* ctx, uint32_t r) {
    call_args(rdram, ctx, gv::set_parts_vector,
              {am::kGatheredParts, load_u32(rdram, r), load_u32(rdram, r + 4), load_u32(rdram, r + 8), 0xFFFFFF});
}

uint32_t blend_to(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t r, uint16_t frames) {
    return call_args(rdram, ctx, gv::model_animate_blend,
                     {am::kGatheredParts, load_u32(rdram, o + am::kModelHeader), load_u32(rdram, r),
                      load_u32(rdram, r + 4), load_u32(rdram, r + 8), frames});
}

bool message_idle(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, gv::message_is_idle) == 1; }

void actor_place(uint8_t* rdram, vuderu_context* ctx, const ActorPlace* row) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = load_u32(rdram, am::kGatheredParts);
    const uint32_t s = p != 0 ? load_u32(rdram, p + kernel::part::state) : 0;
    if (present_or_skip(s, "actor_place", load_u32(rdram, o + kernel::obj::state), "part 0's state record", 0x14)) {
        store_f32(rdram, s + 4, coord(rdram, row->x));
        store_f32(rdram, s + 8, coord(rdram, row->y));
        store_f32(rdram, s + 12, coord(rdram, row->z));
        store_u16(rdram, s + 0x12, row->heading);
    }
    set_reference(rdram, ctx, row->reference);
    store_u16(rdram, o + 0x90, 0);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void actor_flag_wait(uint8_t* rdram, vuderu_context* ctx, const ActorFlagWait* row) {
    const uint32_t o = arg0(ctx);
    if (row->animated) am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, row->flag) == 0) return;
    call(rdram, ctx, gv::event_flag_clear, row->flag);
    set_reference(rdram, ctx, row->reference);
    if (row->message != 0) call(rdram, ctx, gv::message_start, row->message);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void actor_end_flag(uint8_t* rdram, vuderu_context* ctx, const ActorEndFlag* row) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0) return;
    call(rdram, ctx, gv::event_flag_set, row->flag);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void player_step(uint8_t* rdram, vuderu_context* ctx, const PlayerStep* st) {
    const uint32_t o = arg0(ctx);
    if (st->fade) {
        // Part 0's alpha down by 16 (0 from 16 or less), part 1's the same.
        const uint32_t c0 = am::module_compact(rdram, o, am::kGatheredParts, 0, st->name, st->vram);
        const uint32_t c1 = am::module_compact(rdram, o, am::kGatheredParts, 1, st->name, st->vram);
        if (c0 != 0) {
            const uint8_t a = load_u8(rdram, c0 + 0x4B);
            store_u8(rdram, c0 + 0x4B, a >= 17 ? static_cast<uint8_t>(a - 16) : 0);
            if (c1 != 0) store_u8(rdram, c1 + 0x4B, load_u8(rdram, c0 + 0x4B));
        }
    }
    if (st->wait != 0 && count_step(rdram, o) < st->wait) return;
    if (!player_free(rdram, ctx)) return;
    if (st->sound != 0) call(rdram, ctx, gv::sound_play, st->sound);
    if (st->view != nullptr) staged_view(rdram, ctx, o, *st->view);
    player_animation(rdram, ctx, st->animation);
    if (st->heading >= 0)
        if (const uint32_t p = am::player_root_state(rdram, st->name, st->vram))
            store_u16(rdram, p + 0x12, static_cast<uint16_t>(st->heading));
    if (st->clear_counter) store_u16(rdram, o + kSceneCounter, 0);
    if (st->flag != 0) call(rdram, ctx, gv::event_flag_set, st->flag);
    call(rdram, ctx, gv::object_set_state, o, st->next);
}

}  // namespace game::area_20
