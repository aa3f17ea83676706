/*
 * Runs the scenes' steps from rows of data: a state routine hands in its row, and the step takes
 * its object from the first argument. A step whose condition is not met returns early and keeps
 * the state installed, so it is tried again on the next call; once met, it issues its requests and
 * installs the row's next state last. Steps on different objects meet through event flags, which
 * one sets and another tests and clears. Camera work shares the floats at kStaging, which
 * stage_floats fills and follow_camera eases in place.
 */
#include "game/area_20/scene_steps.h"

#include <cmath>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
// Overwrites the floats follow_camera starts from. That camera reads six, the eye and then the
// look-at, so a count below six leaves the rest at their old values.
void stage_floats(uint8_t* rdram, uint32_t at, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) store_f32(rdram, kStaging + 4 * i, load_f32(rdram, at + 4 * i));
}

void release_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number,
                    uint16_t grouped) {
    camera_hand_back(rdram, ctx, owner, site, number);
    call(rdram, ctx, field_control::vram::player_request_action, 1, 0);
    call(rdram, ctx, field::vram::field_display_flag_set);
    call(rdram, ctx, gv::sound_play_grouped, 38);
    call(rdram, ctx, gv::sound_play_grouped, grouped);
}

bool eye_near(uint8_t* rdram) {
    const uint32_t node = load_u32(rdram, gs::at(gs::camera_view_part));
    // Either pointer may be null, and the answer is then false, so a near-only sound stays silent.
    // Exactly 500.0 does not count as near.
    const uint32_t cam = node != 0 ? load_u32(rdram, node + kernel::part::state) : 0;
    return cam != 0 && load_f32(rdram, cam + 0x38) < 500.0f;
}

void take_field(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    call(rdram, ctx, gv::event_flag_set, flag);
    call(rdram, ctx, field_control::vram::field_submode_set, 2);
    call(rdram, ctx, field_control::vram::field_mode_set, 1);
    stop_player(rdram);
}

void stop_player(uint8_t* rdram) {
    // Without a player object nothing is written. The float between the two, at +0x44, keeps its
    // value.
    if (const uint32_t side = load_u32(rdram, gs::at(gs::player_object))) {
        store_f32(rdram, side + 0x40, 0.0f);
        store_f32(rdram, side + 0x48, 0.0f);
    }
}

bool event_code_4(uint8_t* rdram, vuderu_context* ctx) {
    // Taking the code uses it up whatever it was, so a second call cannot see the same code again.
    return call(rdram, ctx, field_control::vram::field_event_code_take) == 4;
}

void placed_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, uint16_t entry, const char* routine,
                 uint32_t vram) {
    call(rdram, ctx, gv::set_part_animation, o, i, 0x294, entry);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, routine, vram);
    // The animation is already set by now; without the record only the placing is skipped, and the
    // caller is not told.
    if (c == 0) return;
    // Or-ed in, so the bits already in the word survive.
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x13);
    store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts + 4 * i)));
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
    store_f32(rdram, c + 0x04, -42.0f);
    // func_802448CC_112A70C moves this y: from 0.0 at 0.5 a call, the 40th call reaches 20.0 and
    // puts it back to 0.0.
    store_f32(rdram, c + 0x08, 0.0f);
    store_f32(rdram, c + 0x0C, 272.0f);
    store_u16(rdram, c + 0x12, 0);
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
    am::take_environment_colour(rdram, c);
}

// r is the address of three words in rdram, not a value, and 0 is not tested here. Rows with an
// optional reference are tested by the caller; talk_step and talk_line pass theirs straight on.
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
    // Without the record only the placing is lost; the reference, the counter and the next state
    // still follow, so the actor does not stall here.
    if (present_or_skip(s, "actor_place", load_u32(rdram, o + kernel::obj::state), "part 0's state record", 0x14)) {
        store_f32(rdram, s + 4, coord(rdram, row->x));
        store_f32(rdram, s + 8, coord(rdram, row->y));
        store_f32(rdram, s + 12, coord(rdram, row->z));
        store_u16(rdram, s + 0x12, row->heading);
    }
    if (row->reference != 0) set_reference(rdram, ctx, row->reference);
    // row->counter is a byte offset into the object, not a count.
    if (row->counter != 0) store_u16(rdram, o + row->counter, 0);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void go(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, object, state);
}

bool flag_on(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    return call(rdram, ctx, gv::event_flag_test, flag) != 0;
}

void gated_start(uint8_t* rdram, vuderu_context* ctx, const GatedStart* row) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, 0x80126EAC) == 0) return;
    // Tested only after the files are resident, so the idle state can rely on them too. This path
    // leaves the counter as it was.
    if (call(rdram, ctx, gv::event_flag_test, row->flag) != 0)
        return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, row->idle));
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void talk_step(uint8_t* rdram, vuderu_context* ctx, const TalkStep* row) {
    const uint32_t o = arg0(ctx);
    // animate stands first so that it runs on every call. With the tests swapped, the actor would
    // freeze while a message is open.
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return;
    set_reference(rdram, ctx, row->reference);
    call(rdram, ctx, gv::message_start, row->message);
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void talk_line(uint8_t* rdram, vuderu_context* ctx, const TalkLine* row) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return;
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    if (row->message != 0) call(rdram, ctx, gv::message_start, row->message);
    set_reference(rdram, ctx, row->reference);
    // A halfword of its own, apart from the +0x90 counter that cast_step steps.
    if (row->clear_counter) store_u16(rdram, o + 0x9C, 0);
    if (row->place_player)
        if (const uint32_t p = am::player_root_state(rdram, "talk_line", load_u32(rdram, o + kernel::obj::state))) {
            store_f32(rdram, p + 0x04, 100.0f);
            store_f32(rdram, p + 0x08, -200.0f);
            store_f32(rdram, p + 0x0C, -180.0f);
        }
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void actor_flag_wait(uint8_t* rdram, vuderu_context* ctx, const ActorFlagWait* row) {
    const uint32_t o = arg0(ctx);
    // The result is dropped: the end of the animation does not end the wait, only the flag does.
    if (row->animated) am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, row->flag) == 0) return;
    // Cleared on use, so the flag must be set again before another wait on it can pass.
    call(rdram, ctx, gv::event_flag_clear, row->flag);
    if (row->reference != 0) set_reference(rdram, ctx, row->reference);
    if (row->message != 0) call(rdram, ctx, gv::message_start, row->message);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void actor_end_flag(uint8_t* rdram, vuderu_context* ctx, const ActorEndFlag* row) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0) return;
    call(rdram, ctx, gv::event_flag_set, row->flag);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void actor_play(uint8_t* rdram, vuderu_context* ctx) { am::animate(rdram, ctx, arg0(ctx)); }

void cue_check(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t flag, uint32_t next) {
    if (call(rdram, ctx, gv::event_flag_test, flag) == 0) return;
    call(rdram, ctx, gv::event_flag_clear, flag);
    call(rdram, ctx, gv::object_set_state, o, next);
}

void cast_step(uint8_t* rdram, vuderu_context* ctx, const CastStep* r) {
    const uint32_t o = arg0(ctx);
    // count_step answers the value before its increment: from 0, a wait of 3 holds back three
    // calls and passes on the fourth. The figure is not animated while held back. A wait of 0
    // leaves the counter alone.
    if (r->wait == 0 || count_step(rdram, o, 0x90) >= r->wait) {
        const uint32_t end = r->blend != 0 ? blend_to(rdram, ctx, o, r->blend, r->frames) : am::animate(rdram, ctx, o);
        if (end != 0) {
            if (r->reference != 0) set_reference(rdram, ctx, r->reference);
            if (r->flag != 0) call(rdram, ctx, gv::event_flag_set, r->flag);
            // These are offsets into the object. The +0x90 counter goes on rising unless listed
            // here, and a later step with a wait would then start from the old value.
            for (uint32_t at : r->clear)
                if (at != 0) store_u16(rdram, o + at, 0);
            if (r->reset_time)
                call(rdram, ctx, gv::model_anim_reset_time, am::kGatheredParts, load_u32(rdram, o + am::kModelHeader));
            if (r->sound != 0 && (!r->near_only || eye_near(rdram))) call(rdram, ctx, gv::sound_play, r->sound);
            call(rdram, ctx, gv::object_set_state, o, r->next);
        }
    }
    // Checked on every call, even while waiting. It comes last so that when the step ends on the
    // same call as the cue, cue_next replaces the next state just installed.
    if (r->cue_flag != 0) cue_check(rdram, ctx, o, r->cue_flag, r->cue_next);
}

void player_step(uint8_t* rdram, vuderu_context* ctx, const PlayerStep* st) {
    const uint32_t o = arg0(ctx);
    // The fade stands before the wait and the player test, so it goes on during both.
    if (st->fade) {
        // Part 0's alpha down by 16 (0 from 16 or less), part 1's the same.
        const uint32_t c0 = am::module_compact(rdram, o, am::kGatheredParts, 0, st->name, st->vram);
        const uint32_t c1 = am::module_compact(rdram, o, am::kGatheredParts, 1, st->name, st->vram);
        if (c0 != 0) {
            const uint8_t a = load_u8(rdram, c0 + 0x4B);
            // The floor keeps the byte from wrapping: 255 is down to 15 after 15 calls and 0 on
            // the 16th, where 15 - 16 would give 255.
            store_u8(rdram, c0 + 0x4B, a >= 17 ? static_cast<uint8_t>(a - 16) : 0);
            // Copied from part 0 rather than lowered by itself, so both parts stay at one alpha.
            if (c1 != 0) store_u8(rdram, c1 + 0x4B, load_u8(rdram, c0 + 0x4B));
        }
    }
    if (st->wait != 0 && count_step(rdram, o) < st->wait) return;
    // The counter keeps rising while the player is busy, so the wait is not served again.
    if (!player_free(rdram, ctx)) return;
    if (st->sound != 0) call(rdram, ctx, gv::sound_play, st->sound);
    if (st->view != nullptr) staged_view(rdram, ctx, o, *st->view);
    player_animation(rdram, ctx, st->animation);
    if (st->message != 0) call(rdram, ctx, gv::message_start, st->message);
    if (st->grouped != 0) call(rdram, ctx, gv::sound_play_grouped, st->grouped);
    // 0 is a valid heading, so a negative value means none.
    if (st->heading >= 0)
        if (const uint32_t p = am::player_root_state(rdram, st->name, st->vram))
            store_u16(rdram, p + 0x12, static_cast<uint16_t>(st->heading));
    if (st->clear_counter) store_u16(rdram, o + kSceneCounter, 0);
    // Done after the view is sent, so these floats are left for the next state to start from.
    if (st->stage_count != 0) stage_floats(rdram, st->stage_at, st->stage_count);
    if (st->flag != 0) call(rdram, ctx, gv::event_flag_set, st->flag);
    call(rdram, ctx, gv::object_set_state, o, st->next);
}

}  // namespace game::area_20

namespace game::area_20 {
void follow_camera(uint8_t* rdram, vuderu_context* ctx, const FollowCamera* row) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = am::player_root_state(rdram, row->name, row->vram);
    // With no player record the state stays, and the camera tries again on the next call.
    if (p == 0) return;
    const float px = load_f32(rdram, p + 4), py = load_f32(rdram, p + 8), pz = load_f32(rdram, p + 12);
    const float goal[6] = {px, py + 20.0f, pz - 40.0f, px, py + 17.0f, pz};
    for (uint32_t i = 0; i < 6; ++i) {
        const double k = load_f64(rdram, i < 3 ? row->k1_at : row->k2_at);
        const float old = load_f32(rdram, kStaging + 4 * i);
        // Each call covers the share k of what is left: with k 0.25, an old value of 0.0 and a
        // goal of 8.0 give 2.0, then 3.5. The result is stored back, since the next call continues
        // from it.
        store_f32(rdram, kStaging + 4 * i, static_cast<float>(static_cast<double>(old) + k * static_cast<double>(goal[i] - old)));
    }
    float t[6];
    for (uint32_t i = 0; i < 6; ++i) t[i] = load_f32(rdram, kStaging + 4 * i);
    am::CameraRow view{0, 0, 0, 1, 0.0f, {t[0], t[1], t[2]}, 0.0f, {t[3], t[4], t[5]}, 0.0f, 35.0f, -1, -1};
    am::camera_request(rdram, ctx, o, view);
    // Truncation makes 0.99 pass and 1.0 wait. Only the eye's x is tested; its y and z and the
    // look-at may still be short of their goals.
    if (mips::trunc_w(std::fabs(px - t[0])) != 0) return;
    view.mode = 2;
    am::camera_request(rdram, ctx, o, view);
    call(rdram, ctx, field_control::vram::player_request_action, 1, 0);
    call(rdram, ctx, field::vram::field_display_flag_set);
    if (row->hide_model) {
        if (const uint32_t part = am::module_part(rdram, o, am::kGatheredParts, 0, row->name, row->vram))
            store_u8(rdram, part + 0x22, 0);
        // The same byte as kMarkA of the kind-87 encounter; cleared even when part 0 was not
        // found.
        store_u8(rdram, gs::at(0xBA2), 0);
    }
    call(rdram, ctx, gv::object_set_state, o, row->next);
}
}  // namespace game::area_20
