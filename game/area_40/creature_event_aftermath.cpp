// The creature event's states 13-18: the light back and a fixed view of the
// room, a part slid away, the reward by the number of completed events (flags
// 307-310), the camera circling the player while the light moves to the
// area's base and the parts fade, two listed objects switched off and the
// copy's request value posted, the camera back behind the player, and the
// wait for flag 312.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace ce = creature;

namespace creature {
// Flattens the target into 23 argument words: 0-18 are the colour bytes, one to a word, 19 and 20
// the near and far distances as float bits, 21 the byte step and 22 the distance step as float
// bits. The callee gets them by position, so the order must stay.
void blend(uint8_t* rdram, vuderu_context* ctx, const uint32_t (&bytes)[19], float near, float far, uint8_t step,
           float distance_step) {
    uint32_t a[23];
    for (uint32_t i = 0; i < 19; ++i) a[i] = bytes[i];
    a[19] = f32_bits(near), a[20] = f32_bits(far), a[21] = step, a[22] = f32_bits(distance_step);
    call_args(rdram, ctx, fcv::environment_blend_step,
              {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15],
               a[16], a[17], a[18], a[19], a[20], a[21], a[22]});
}
}  // namespace creature

namespace {
constexpr uint16_t kFirstDone = 307, kCloseFlag = 312;

// The reward's action-4 record by the number of completed events (1-4).
constexpr am::ActionRow kRewards[4] = {{4, 0x1000, 0x04100043, 5.0f, false, 0},
                                        {4, 0x1000, 0x0410002C, 5.0f, false, 0},
                                        {4, 0x1100, 0x01B80026, 3.0f, false, 0},
                                        {4, 0x1100, 0x01B80032, 10.0f, false, 0}};
constexpr am::ActionRow kCircling{5, 0x1100, 0x01B80026, 3.0f, true, 10};

using Player = ce::PlayerPose;
Player player(uint8_t* rdram, uint32_t routine, const CreatureEvent* e) { return ce::player_pose(rdram, e->name, routine); }
void hide(uint8_t* rdram, uint32_t o, const PartList& l, const CreatureEvent* e, uint32_t routine) {
    for (uint32_t i = 0; i < l.n; ++i) ce::show(rdram, o, l.i[i], false, e, routine);
}
}  // namespace

// Runs once a frame until the camera has arrived. The blend is asked for again in each of those
// frames, since one call makes only one step of 2 toward the target.
void creature_event_restore_view(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    ce::animate(rdram, ctx, o, e);
    // Bytes 0-2 are fixed at 255, bytes 3-14 keep their own offsets within the environment
    // colours, and 15-18 come from the separate four-byte environment colour.
    uint32_t bytes[19] = {255, 255, 255};
    for (uint32_t i = 3; i < 15; ++i) bytes[i] = load_u8(rdram, gs::at(gs::env_colours) + i);
    for (uint32_t i = 0; i < 4; ++i) bytes[15 + i] = load_u8(rdram, gs::at(gs::environment_colour) + i);
    ce::blend(rdram, ctx, bytes, load_f32(rdram, gs::at(gs::near_clip)), load_f32(rdram, gs::at(gs::far_clip)), 2, 0.0f);
    // A nonzero address takes the place of the record's own look-at height, so 0 cannot be used as
    // an address here.
    const float look[3] = {e->l13[0], e->l13_y != 0 ? load_f32(rdram, e->l13_y) : e->l13[1], e->l13[2]};
    if (ce::approach(rdram, ctx, o, e->e13, look, load_f32(rdram, e->f13)) != 0) return;
    // The reward state times its slide from this counter; a value left over would shorten or skip
    // the slide.
    store_u16(rdram, o + ce::kCounter, 0);
    call(rdram, ctx, gv::sound_play, 336);
    ce::next(rdram, ctx, o, e->at.reward);
}

// The count returned is the one before the increment, so the first call sees 0. The part slides
// for c = 0 to 120, which is 121 steps, then rests until c = 150, when everything below happens
// once.
void creature_event_reward(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::animate(rdram, ctx, o, e);
    if (c <= 120) {
        if (const uint32_t m = ce::compact(rdram, o, e->slide, e, e->at.reward)) {
            const uint32_t d[3] = {e->dx, e->dy, e->dz};
            // Each coordinate is added to in double precision and rounded to float every frame, so
            // the steps cannot be merged into one product without changing the end position. A
            // step of 0.25 moves the part 30.25 in all.
            for (uint32_t k = 0; k < 3; ++k)
                store_f32(rdram, m + 4 + 4 * k, static_cast<float>(load_f32(rdram, m + 4 + 4 * k) + load_f64(rdram, d[k])));
        }
    }
    if (c < 150) return;
    store_u16(rdram, o + ce::kCounter, 0);
    hide(rdram, o, e->hide14, e, e->at.reward);
    for (uint32_t i = 0; i < e->list_count14; ++i)
        if (const uint32_t p = ce::compact(rdram, o, e->lists14[i].part, e, e->at.reward))
            store_u32(rdram, p + 0x30, e->lists14[i].list | 0x40000000u);
    call(rdram, ctx, gv::sound_play, 394);
    uint8_t n = 0;
    // Four flags are tested, 307 to 310. With three of them set n is 3 and the row used is
    // kRewards[2]; n = 0 asks for no action, which also keeps the index from going below the
    // table.
    for (uint16_t f = kFirstDone; f < kFirstDone + 4; ++f) n += ce::flag(rdram, ctx, f) ? 1 : 0;
    store_u8(rdram, o + ce::kCompleted, n);
    if (n >= 1 && n <= 4) am::request_action(rdram, ctx, kRewards[n - 1]);
    ce::next(rdram, ctx, o, e->at.circle_player);
}

// Uses the count of completed events that the reward state stored on the object, so it must run
// after that state. It lasts 151 frames, c = 0 to 150, and does its closing changes in the last
// one.
void creature_event_circle_player(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    if (e->animate15) ce::animate(rdram, ctx, o, e);
    const uint8_t n = load_u8(rdram, o + ce::kCompleted);
    // Asked for again whenever the player's action has gone back to 0, but only after one or two
    // completed events.
    if (call(rdram, ctx, fcv::player_action_get) == 0 && (n == 1 || n == 2)) am::request_action(rdram, ctx, kCircling);
    const Player p = player(rdram, e->at.circle_player, e);
    if (p.root != 0) {
        // A full turn is 8192 units, hence the mask. The camera starts 45 units past the player's
        // heading and gains 45 a frame; at c = 150 it has gone 151 * 45 = 6795 units, about five
        // sixths of a circle.
        const uint32_t a = (45u * (c + 1u) + p.h) & 0x1FFF;
        const double s = ce::sin_of(rdram, ctx, a), k = ce::cos_of(rdram, ctx, a);
        const float eye[3] = {static_cast<float>(p.x - 15.0 * s), p.y, static_cast<float>(p.z - 15.0 * k)};
        const float look[3] = {p.x, p.y + 20.0f, p.z};
        for (uint32_t i = 0; i < 3; ++i) {
            store_f32(rdram, gs::at(gs::circle_eye) + 4 * i, eye[i]);
            store_f32(rdram, gs::at(gs::circle_look) + 4 * i, look[i]);
        }
        ce::camera(rdram, ctx, o, e->text15, e->number15, 0, eye, look);
    }
    // The target is now the area's own copies, with the area's near and far distances, and the
    // distances move by 6 a step where restore_view left them a step of 0.
    uint32_t bytes[19];
    for (uint32_t i = 0; i < 19; ++i) bytes[i] = load_u8(rdram, gs::at(gs::env_colour_copies) + i);
    ce::blend(rdram, ctx, bytes, load_f32(rdram, gs::at(gs::near_clip_area)), load_f32(rdram, gs::at(gs::far_clip_area)),
              2, 6.0f);
    if (c < 90) {
        // The alpha is worked out from c, not from the last alpha. With a factor of 2.5 it is 255
        // at c = 0 and 155 at c = 40. The factor must stay below about 2.87, or the value goes
        // negative before c = 90 and the cast wraps it to a high alpha.
        const uint8_t alpha = static_cast<uint8_t>(mips::trunc_w(255.0f - load_f32(rdram, e->k15) * static_cast<float>(c)));
        for (uint32_t i = 0; i < e->fade15.n; ++i)
            if (const uint32_t f = ce::compact(rdram, o, e->fade15.i[i], e, e->at.circle_player)) store_u8(rdram, f + 0x4B, alpha);
    }
    if (c < 150) return;
    // After c = 89 the fading parts keep their last alpha, and only this takes them out of view.
    hide(rdram, o, e->hide15, e, e->at.circle_player);
    ce::show(rdram, o, 1, true, e, e->at.circle_player);
    for (uint16_t l : e->listed) {
        // An index outside the field's list gives 0: that object's changes are skipped.
        const uint32_t listed = call(rdram, ctx, gv::get_listed_object, l);
        if (listed == 0) continue;
        if (const uint32_t first = load_u32(rdram, listed + kernel::obj::first_part)) store_u8(rdram, first + kernel::part::visible, 0);
        store_u32(rdram, listed + ce::kShape, 0);
    }
    call(rdram, ctx, gv::event_mask_claim, e->request);  // a refusal is not repeated: the value is then not posted
    // The trigger state sets this bit while no encounter is on; from here on the chain leaves it
    // clear.
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) & ~ce::kCollisionBit);
    ce::next(rdram, ctx, o, e->at.camera_back);
}

// The pose is read anew each frame, so the goal follows a moving player: 40 units behind the
// heading and 20 up, looking at a point 17 above the player's position. Without a root part the
// state simply waits.
void creature_event_camera_back(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const Player p = player(rdram, e->at.camera_back, e);
    if (p.root == 0) return;
    const double s = ce::sin_of(rdram, ctx, p.h), k = ce::cos_of(rdram, ctx, p.h);
    const float eye[3] = {static_cast<float>(p.x - 40.0 * s), p.y + 20.0f, static_cast<float>(p.z - 40.0 * k)};
    const float look[3] = {p.x, p.y + 17.0f, p.z};
    if (ce::approach(rdram, ctx, o, eye, look, load_f32(rdram, e->f16)) != 0) return;
    const uint32_t slot = ce::camera_slot(rdram);
    if (slot != 0) {
        const auto f = [&](uint32_t at) { return load_f32(rdram, slot + at); };
        // The request is given the eye and look-at the camera slot holds now, not the goal
        // computed above, so the new camera mode starts from where the view stands.
        const float now_eye[3] = {f(0x30), f(0x34), f(0x38)}, now_look[3] = {f(0x3C), f(0x40), f(0x44)};
        ce::camera(rdram, ctx, o, e->text16, e->number16, 2, now_eye, now_look);
    }
    store_u32(rdram, o + ce::kShape, 0);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    call(rdram, ctx, field::vram::field_display_flag_set);
    ce::next(rdram, ctx, o, e->at.wait_close);
}

// Flag 312 is only read here and not cleared, so the last state can still find it set.
void creature_event_wait_close(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    if (!ce::flag(rdram, ctx, kCloseFlag)) return;
    ce::show(rdram, o, 1, false, e, e->at.wait_close);
    ce::next(rdram, ctx, o, e->at.done);
}

// Sets no next state, so the object stays here. A copy without done_hides_part1 does not even ask
// for the flag.
void creature_event_done(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);  // read before the flag test takes a0
    if (e->done_hides_part1 && ce::flag(rdram, ctx, kCloseFlag)) ce::show(rdram, o, 1, false, e, e->at.done);
}

}  // namespace game::area_40
