// A combatant's numbered move: the move effect object's states (select,
// charge, burst, their coloured forms and the end) and the actor's states
// (begin, prepare, wait, finish).
#include <vector>

#include "game/field_effects/animation_sequence.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/field_effects/move_effects.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;

// Plays a numbered move as two state machines that meet in kMoveEffect, kMoveFlag and the effect
// object's ended and spawned words. The actor's begin state makes the effect object, which goes
// from select through an optional charge to a burst and the end. The actor's prepare state waits
// for a nonzero ended word, then starts the animation, and its wait state adds the end request
// once the animation is back at its return entry. The effect object then destroys itself and
// zeroes kMoveEffect, which lets the actor's finish state restore what was saved.
struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kWhite{255, 255, 255};

struct Point {
    float x, y, z;
};

bool in_encounter(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, game::vram::get_encounter_flag) == 1; }
// True only outside an encounter; during one the close bit is not even read.
bool close_point(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, game::vram::get_encounter_flag) == 0 && (load_u16(rdram, kPlayerStateBits) & kPlayerCloseBit) != 0;
}
uint32_t side_of(uint8_t* rdram, uint32_t actor) {
    // Any actor other than the player object counts as the opponent.
    return actor == load_u32(rdram, gs::at(gs::player_object)) ? kPlayerSide : kOpponentSide;
}
uint32_t actor_of(uint8_t* rdram, uint32_t self) { return load_u32(rdram, self + kernel::obj::parent); }
uint8_t move_of(uint8_t* rdram, uint32_t self) { return load_u8(rdram, self + move_obj::move); }
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, game::vram::object_set_state, object, state);
}
// With set the word is replaced; without it the value is ORed in, so a count already there
// survives.
void add_ended(uint8_t* rdram, uint32_t self, uint16_t value, bool set) {
    store_u16(rdram, self + effect::ended, set ? value : static_cast<uint16_t>(load_u16(rdram, self + effect::ended) | value));
}

// A point of the actor's model (its parts gathered, then the object's own again).
Point model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t index) {
    const uint32_t actor = actor_of(rdram, self);
    StackFrame frame(ctx, 16);
    call(rdram, ctx, game::vram::object_gather_parts, actor);
    call(rdram, ctx, game::vram::model_point_world_position, frame.addr(), kernel::kGatheredParts,
         load_u32(rdram, actor + kActorSlot), index);
    // The gathered parts live in one shared table, so without this second gather it would still
    // hold the actor's parts while the effect object's state goes on.
    call(rdram, ctx, game::vram::object_gather_parts, self);
    return {load_f32(rdram, frame.addr()), load_f32(rdram, frame.addr(4)), load_f32(rdram, frame.addr(8))};
}
uint32_t charge_point_index(uint8_t* rdram, vuderu_context* ctx) { return close_point(rdram, ctx) ? 6 : 3; }

Point root_position(uint8_t* rdram, uint32_t actor) {
    // Read straight from the first part's state record, so unlike model_point this needs no
    // gathering and leaves the shared table alone.
    const uint32_t state = load_u32(rdram, load_u32(rdram, actor + kernel::obj::first_part) + kernel::part::state);
    return {load_f32(rdram, state + 4), load_f32(rdram, state + 8), load_f32(rdram, state + 12)};
}

// effect_spawn_one_colour / _two_colours: self, type, point, two colours, count, duration, size, flags.
uint32_t spawn_pair(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t self, uint32_t type, Point p, Rgb a,
                    uint8_t alpha_a, Rgb b, uint8_t alpha_b, uint32_t count, uint32_t duration, uint32_t size_at,
                    uint32_t flags) {
    // Both spawn routines take the same argument order, so the caller only picks the address.
    // size_at is an address too: the size word is loaded at the moment of the spawn.
    return call_args(rdram, ctx, vram,
                     {self, type, f32_bits(p.x), f32_bits(p.y), f32_bits(p.z), a.r, a.g, a.b, alpha_a, b.r, b.g, b.b,
                      alpha_b, count, duration, load_u32(rdram, size_at), flags});
}

// The charge's effect made: +0x4C = 1 and its sound; else +0x4C = 2 so that the burst follows at once.
void charge_made(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t effect, uint32_t next) {
    if (effect != 0) {
        add_ended(rdram, self, 1, true);
        call(rdram, ctx, game::vram::sound_play, kChargeSound);
    } else {
        // With no effect there is nothing whose end could raise the word, and a burst left with
        // less than 2 would wait forever.
        add_ended(rdram, self, 2, true);
    }
    set_state(rdram, ctx, self, next);
}

// Both bounds are inclusive.
bool in_range(uint32_t m, uint32_t lo, uint32_t hi) { return m >= lo && m <= hi; }

// The bursts wait while +0x4C is below 2 (the charge's end brings it there), then
// count their own effects from 0.
bool burst_ready(uint8_t* rdram, uint32_t self) {
    if (load_u16(rdram, self + effect::ended) < 2) return false;
    // Must come before the burst's first spawn. The charge is already covered by the 2 in
    // move_effect_end's threshold, so a charge still counted here would make the end wait for one
    // effect too many.
    store_u16(rdram, self + effect::spawned, 0);
    return true;
}

}  // namespace

void move_effect_select(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    // Both words are cleared on every run until kMoveFlag is 1, so the chosen path starts from
    // zero. The object is reached through kMoveEffect here, not through self.
    const uint32_t word = load_u32(rdram, kMoveEffect);
    if (present_or_skip(word, "move_effect_select", fv::move_effect_select, "the move effect object", 0x50)) {
        store_u16(rdram, word + effect::ended, 0);
        store_u16(rdram, word + effect::spawned, 0);
    }
    if (load_u8(rdram, kMoveFlag) != 1) return;
    const uint8_t m = move_of(rdram, self);
    // The two coloured ranges share three colours: moves 17 and 31 both give 0, 128, 255. Only the
    // coloured states read the stored bytes back, so white for the other moves has no effect
    // there.
    const Rgb colour = (m == 16 || m == 30) ? Rgb{255, 64, 0}
                       : (m == 17 || m == 31) ? Rgb{0, 128, 255}
                       : (m == 18 || m == 32) ? Rgb{255, 255, 0}
                                              : kWhite;
    store_u8(rdram, self + move_obj::colour, colour.r);
    store_u8(rdram, self + move_obj::colour + 1, colour.g);
    store_u8(rdram, self + move_obj::colour + 2, colour.b);
    // Moves 5 to 8 and 30 to 32 have no charge: ended is set to 2 at once, which is what
    // burst_ready asks for. Moves 16 to 18 charge in colour, and any other number takes the plain
    // charge.
    if (in_range(m, 5, 8)) {
        add_ended(rdram, self, 2, true);
        set_state(rdram, ctx, self, fv::move_effect_burst);
    } else if (in_range(m, 16, 18)) {
        set_state(rdram, ctx, self, fv::move_effect_charge_coloured);
    } else if (in_range(m, 30, 32)) {
        add_ended(rdram, self, 2, true);
        set_state(rdram, ctx, self, fv::move_effect_burst_coloured);
    } else {
        set_state(rdram, ctx, self, fv::move_effect_charge);
    }
}

void move_effect_charge(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint8_t m = move_of(rdram, self);
    const Rgb group = in_range(m, 9, 12) ? Rgb{255, 192, 0} : Rgb{0, 160, 255};
    const bool stepped = in_range(m, 1, 4) || in_range(m, 9, 12);
    // The count grows by 5 within each group of four: move 1 gives 5, move 4 gives 20, move 9
    // starts again at 5 and move 11 gives 15. Moves outside both groups get 5.
    const uint32_t count = stepped ? 5 * ((m - 1u) % 4 + 1) : 5;
    const Point p = model_point(rdram, ctx, self, charge_point_index(rdram, ctx));
    const uint32_t e = spawn_pair(rdram, ctx, fv::effect_spawn_one_colour, self, 0, p, kWhite, 255, group, 255, count, 30,
                                  kChargeSize, 8);
    charge_made(rdram, ctx, self, e, fv::move_effect_burst);
}

void move_effect_burst(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (!burst_ready(rdram, self)) return;
    const uint8_t m = move_of(rdram, self);
    const uint16_t d = load_u16(rdram, kBaseBurst);
    Rgb core{80, 255, 255}, burst{0, 160, 255};
    // The core's duration, from which the other two are derived. With a base of 0 the core lasts
    // 60, the burst 40 and the halo 50; for moves 5 to 8 these are 90, 70 and 80. The base is
    // never negative, so the subtractions below cannot wrap.
    uint32_t a = d + 60u;
    if (in_range(m, 5, 8)) {
        core = {255, 128, 0}, burst = {255, 0, 0}, a = d + 90u;
    } else if (in_range(m, 9, 12)) {
        core = {255, 160, 0}, burst = {255, 224, 0};
    }
    // Position within a group of four, 0 to 3; a move above 12 or equal to 0 counts as the last
    // position. Move 7 gives 2, so c is 20. Position 3 keeps c at 20 and differs by its white
    // start colour.
    const uint32_t step = in_range(m, 1, 12) ? (m - 1u) % 4 : 3;
    const uint32_t c = step == 0 ? 5 : step == 1 ? 10 : 20;
    const Rgb start = step == 3 ? kWhite : core;
    const bool close = close_point(rdram, ctx);
    // Only the y and z sizes have a close form; x is shared.
    const uint32_t sx = load_u32(rdram, kCoreX), sy = load_u32(rdram, close ? kCloseCoreY : kCoreY),
                   sz = load_u32(rdram, close ? kCloseCoreZ : kCoreZ);
    const Point root = root_position(rdram, actor_of(rdram, self));
    // Arguments are matched by position alone, so the run of zeros must keep its length, or the
    // duration and sizes after it would land in the wrong places.
    call_args(rdram, ctx, fv::effect_spawn,
              {self, 1, f32_bits(root.x), f32_bits(root.y), f32_bits(root.z), start.r, start.g, start.b, 255, core.r,
               core.g, core.b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, a, sx, sy, sz, f32_bits(0.0f), 12});
    call(rdram, ctx, game::vram::sound_play, kBurstSound);
    Point p = model_point(rdram, ctx, self, 27);
    spawn_pair(rdram, ctx, fv::effect_spawn_one_colour, self, 2, p, kWhite, 255, burst, 0, c, a - 20, kBurstSize, 9);
    // Changed only after the burst has been spawned, so the halo alone gets the y raised by 2.
    p.y = static_cast<float>(p.y + 2.0);
    spawn_pair(rdram, ctx, fv::effect_spawn_one_colour, self, 3, p, kWhite, 255, burst, 0, c, a - 10, kHaloSize, 8);
    set_state(rdram, ctx, self, fv::move_effect_end);
}

void move_effect_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    // The sum is done in int and cannot wrap at 16 bits. With three effects spawned the word must
    // reach 0x8005: the high bit, 2 for the charge stage and 3 for the ended effects. Effects
    // ending alone are therefore not enough before the actor's end request.
    if (load_u16(rdram, self + effect::ended) < load_u16(rdram, self + effect::spawned) + 0x8002) return;
    // Outside an encounter move_actor_prepare requested these files, so their references are given
    // back here; during one it requests none.
    if (call(rdram, ctx, game::vram::get_encounter_flag) != 1)
        for (uint32_t file : kMoveEffectFiles) call(rdram, ctx, game::vram::release_file_reference, file);
    call(rdram, ctx, game::vram::object_destroy, self);
    // This zero is the signal move_actor_finish waits for, so it comes last.
    store_u32(rdram, kMoveEffect, 0);
}

namespace {
// Valid once move_effect_select has stored the three bytes, which it does before entering either
// coloured state.
Rgb move_colour(uint8_t* rdram, uint32_t self) {
    return {load_u8(rdram, self + move_obj::colour), load_u8(rdram, self + move_obj::colour + 1),
            load_u8(rdram, self + move_obj::colour + 2)};
}
}  // namespace

void move_effect_charge_coloured(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const Point p = model_point(rdram, ctx, self, charge_point_index(rdram, ctx));
    // Count and duration are fixed at 10 and 30 here; the three moves differ only by the second
    // colour.
    const uint32_t e = spawn_pair(rdram, ctx, fv::effect_spawn_two_colours, self, 0, p, kWhite, 255, move_colour(rdram, self),
                                  255, 10, 30, kChargeColouredSize, 8);
    charge_made(rdram, ctx, self, e, fv::move_effect_burst_coloured);
}

void move_effect_burst_coloured(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (!burst_ready(rdram, self)) return;
    const Rgb colour = move_colour(rdram, self);
    // A single core at the root, then 30 at model point 27, both lasting 60. The same colour is
    // passed twice, with alpha 255 and then 0.
    spawn_pair(rdram, ctx, fv::effect_spawn_one_colour, self, 7, root_position(rdram, actor_of(rdram, self)), colour, 255,
               colour, 0, 1, 60, kCoreColouredSize, 12);
    spawn_pair(rdram, ctx, fv::effect_spawn_one_colour, self, 2, model_point(rdram, ctx, self, 27), colour, 255, colour, 0,
               30, 60, kBurstColouredSize, 9);
    call(rdram, ctx, game::vram::sound_play, kColouredSound);
    set_state(rdram, ctx, self, fv::move_effect_end);
}

// ---- The actor's states ------------------------------------------------------------

// a0 actor, a1 table: the move effect object made, the close-up opened.
void move_effect_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), table = arg1(ctx);
    // The move number comes from the record of the actor's side, so it must be there before this
    // state runs.
    const uint8_t m = load_u8(rdram, side_of(rdram, actor) + kSideMove);
    const uint32_t o = call(rdram, ctx, game::vram::object_create_child, actor, kMoveEffectTemplate);
    // Stored even when it is 0, so that no address from an earlier move stays behind.
    store_u32(rdram, kMoveEffect, o);
    // No free object: the move does not start (the callers start one only with room in the pool).
    if (!present_or_skip(o, "move_effect_begin", fv::move_effect_begin, "a move effect object", 0x50)) return;
    // move_effect_select chooses its path by this byte, so it must be written before the new
    // object's state runs.
    store_u8(rdram, o + move_obj::move, m);
    // move_actor_finish sets this bit again, but only outside an encounter.
    store_u32(rdram, actor + kernel::obj::user, load_u32(rdram, actor + kernel::obj::user) & ~0x80u);
    call(rdram, ctx, fv::actor_closeup_begin, actor, table);
    set_state(rdram, ctx, actor, fv::move_actor_prepare);
}

void move_actor_prepare(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), table = arg1(ctx);
    if (call(rdram, ctx, game::vram::get_encounter_flag) != 1) {
        for (uint8_t step = load_u8(rdram, kFileStep); step < std::size(kMoveEffectFiles); step = load_u8(rdram, kFileStep)) {
            // A file that is not ready ends the run with kFileStep unchanged, so the next run asks
            // for the same file again. If the second file is late, the step stays 1 and the first
            // is not requested twice.
            if (call(rdram, ctx, game::vram::request_resource_file, actor, kMoveEffectFiles[step], 0) != 1) return;
            store_u8(rdram, kFileStep, static_cast<uint8_t>(step + 1));
        }
    }
    const uint32_t o = load_u32(rdram, kMoveEffect);
    if (!present_or_skip(o, "move_actor_prepare", fv::move_actor_prepare, "the move effect object", 0x50)) return;
    // Nonzero once the charge has been made or skipped, so the actor's animation does not start
    // ahead of the effect.
    if (load_u16(rdram, o + effect::ended) == 0) return;
    const uint32_t h = load_u32(rdram, actor + kActorSlot);
    // Three words are kept for move_actor_finish, which puts them back in the slot and the parts.
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, h + kSavedReference + k, load_u32(rdram, h + slot::reference + k));
    // The actor's present motion, flags and frame become the entry the sequence returns to. They
    // must be copied before the reset and the new entry below change the slot.
    store_u32(rdram, kReturnEntry + seq_entry::motion, load_u32(rdram, h + slot::reference));
    store_u16(rdram, kReturnEntry + seq_entry::flags, load_u16(rdram, h + slot::play_flags) | 1);
    store_u32(rdram, kReturnEntry + seq_entry::next, 0);
    store_u16(rdram, kReturnEntry + seq_entry::frame, load_u16(rdram, h + slot::frame));
    // Back to 0 so that the next move requests its files from the first one.
    store_u8(rdram, kFileStep, 0);
    const bool encounter = in_encounter(rdram, ctx);
    if (encounter) store_u16(rdram, kReturnEntry + seq_entry::flags, load_u16(rdram, kReturnEntry + seq_entry::flags) & ~kMirrored);
    call(rdram, ctx, game::vram::model_anim_reset_time, table, h);
    if (load_u16(rdram, h + slot::play_flags) & 1) call(rdram, ctx, game::vram::model_anim_resume, table, h + slot::play_flags);
    const uint8_t m = move_of(rdram, o);
    // The groups with fixed colours of their own, 5 to 8 and both coloured ranges, share entry B;
    // the rest use entry A.
    const bool group_b = in_range(m, 5, 8) || in_range(m, 16, 18) || in_range(m, 30, 32);
    store_u32(rdram, h + slot::entry, group_b ? kMoveEntryB : kMoveEntryA);
    store_u16(rdram, h + slot::blend, 3);
    store_u16(rdram, h + slot::state, kSeqBlendCurrent);
    if (call(rdram, ctx, game::vram::get_encounter_flag) == 0) {
        // Clears 0x20 and sets 0x40, leaving the other bits: 0x25 becomes 0x45.
        store_u8(rdram, kPlayerStatusByte, static_cast<uint8_t>((load_u8(rdram, kPlayerStatusByte) & 0x9F) | 0x40));
        if (load_u16(rdram, kPlayerStateBits) & kPlayerCloseBit) {
            // Replaces the blend and entry chosen above: when close, the actor plays no move
            // motion and blends straight into the return entry, over 130 or 65 by the speed byte.
            store_u16(rdram, h + slot::blend, load_u8(rdram, kKernelSpeedByte) != 0 ? 130 : 65);
            store_u32(rdram, h + slot::entry, kReturnEntry);
        }
    }
    set_state(rdram, ctx, actor, fv::move_actor_wait);
}

void move_actor_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), table = arg1(ctx);
    if (load_u8(rdram, kMoveFlag) != 1) return;
    call(rdram, ctx, fv::side_animation_step, actor, table, 0);
    const uint32_t h = load_u32(rdram, actor + kActorSlot);
    // Both tests are needed. When close, the entry is the return entry from the start, and only
    // the state shows that the blend is over.
    if (load_u32(rdram, h + slot::entry) != kReturnEntry || load_u16(rdram, h + slot::state) != kSeqPlay) return;
    const uint32_t o = load_u32(rdram, kMoveEffect);
    // ORed in, so ends already counted are kept and move_effect_end can reach its threshold.
    // Without an object the actor still goes on to finish.
    if (present_or_skip(o, "move_actor_wait", fv::move_actor_wait, "the move effect object", 0x50))
        add_ended(rdram, o, effect::kEndRequest, false);
    // Stops this state from stepping again and makes the next move's select wait for a new 1.
    store_u8(rdram, kMoveFlag, 0);
    set_state(rdram, ctx, actor, fv::move_actor_finish);
}

void move_actor_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), table = arg1(ctx);
    // The effect object is still running or ending; nothing is restored until it has cleared this
    // word.
    if (load_u32(rdram, kMoveEffect) != 0) return;
    const bool encounter = in_encounter(rdram, ctx);
    const uint32_t side = side_of(rdram, actor);
    if (encounter) {
        // The saved status returns without the kStatusCleared bits, while the state word returns
        // whole.
        store_u32(rdram, side + kSideStatus, load_u32(rdram, side + kSideSavedStatus) & ~kStatusCleared);
        store_u32(rdram, side + kSideStateWord, load_u32(rdram, side + kSideSavedStateWord));
    }
    call(rdram, ctx, fv::actor_closeup_end, actor, table);
    const uint32_t h = load_u32(rdram, actor + kActorSlot);
    uint32_t ref[3];
    for (uint32_t k = 0; k < 3; ++k) {
        ref[k] = load_u32(rdram, h + kSavedReference + 4 * k);
        store_u32(rdram, h + slot::reference + 4 * k, ref[k]);
    }
    // The parts get the same three words as the slot, so the two agree when the next state starts.
    call(rdram, ctx, game::vram::set_parts_vector_18, table, ref[0], ref[1], ref[2]);
    // During an encounter the side record names the next state. The steps below belong to the
    // field, where the 0x80 bit cleared by move_effect_begin is set again, the freeze is lifted
    // and the player's state is a fixed one.
    if (encounter) return set_state(rdram, ctx, actor, load_u32(rdram, side + kSideReturnState));
    store_u32(rdram, actor + kernel::obj::user, load_u32(rdram, actor + kernel::obj::user) | 0x80u);
    store_u16(rdram, kPlayerStateBits, load_u16(rdram, kPlayerStateBits) & ~0x10);
    call(rdram, ctx, game::vram::freeze_clear);
    set_state(rdram, ctx, actor, kFieldPlayerState);
}

}  // namespace game::field_effects
