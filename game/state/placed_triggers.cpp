// Small placed objects: the one-shot trigger that runs its sub-kind's table
// routine, the two field-sound objects, the title object's three states, the
// entry check that keeps a placed object or destroys it, and the objects that
// hand their record to a field actor register every frame (item placement and
// actor spawn points, rows of one form).
#include <bit>

#include "game/collision/player_camera.h"
#include "game/records/game_state.h"
#include "game/state/main_callees.h"
#include "game/state/placed_spawn.h"
#include "game/support/family.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace placed;
// Both are offsets into the game state, not into an object, so the counter is shared by all the
// trigger objects. placed_object_entry_check resets it and table_trigger_run counts it up.
constexpr uint32_t kTriggerCounter = 0x22A, kSoundMatchByte = 0x3A6;
constexpr uint32_t kTriggerTable = 0x8017ACE0, kTitleFormat = 0x8018DE20;
// Spawn record offsets. The three halfwords are a sound request for the sound objects, while
// placed_register_actor passes the same three on to its register routine.
constexpr uint32_t kSoundId = 0x14, kSoundMode = 0x16, kSoundWord = 0x18, kMatchByte = 0x13;
// kTitleFrames is an offset in the object, kTitleTimeOut a count of runs, and kTitleButtons a mask
// in which one pressed button of the four is enough.
constexpr uint32_t kTitleFrames = 0x3C, kTitleTimeOut = 2000, kTitleButtons = 0xF000;
constexpr uint32_t kSilentTransition = 24, kSilentMode = 4;

void field_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t spawn) {
    call(rdram, ctx, field::vram::field_sound_request, load_u16(rdram, spawn + kSoundId), load_u16(rdram, spawn + kSoundMode),
         load_u16(rdram, spawn + kSoundWord));
}
void area_change(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area) {
    call_args(rdram, ctx, vram::func_8012FE50_1028620, {type, area, 1, 1, 0});
}
}  // namespace

// Runs its table routine once and destroys the object afterwards, so the routine still gets a live
// object and its parts. The shared counter is stored before the spawn record is looked up, so a
// run without a record is counted too.
void table_trigger_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint16_t c = static_cast<uint16_t>(load_u16(rdram, gs::at(kTriggerCounter)) + 1);
    store_u16(rdram, gs::at(kTriggerCounter), c);
    if (c == 0) return;  // the counter wrapped: the object tries again next frame
    const uint32_t spawn = spawn_of(rdram, object, "table_trigger_run", vram::table_trigger_run);
    if (spawn == 0) return;
    // The top byte of the spawn word is the table index: 0x02000000 gives 2 and reads the entry at
    // 0x8017ACE8. placed_object_entry_check lets only 0 to 3 through. A zero entry runs nothing,
    // and the object is still destroyed.
    const uint32_t routine = load_u32(rdram, kTriggerTable + 4 * (load_u32(rdram, spawn + spawn_word) >> 24));
    if (routine != 0) call(rdram, ctx, routine, object, parts);
    call(rdram, ctx, vram::object_destroy, object);
}

void field_sound_object_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t spawn = spawn_of(rdram, arg0(ctx), "field_sound_object_run", vram::field_sound_object_run);
    if (spawn == 0) return;
    // Only the pair is silent: mode 4 still sounds after other transitions, and other modes still
    // sound after transition 24. The object keeps its state, so the request is made again on each
    // run.
    if (call(rdram, ctx, vram::get_transition_type) == kSilentTransition && load_u16(rdram, spawn + kSoundMode) == kSilentMode)
        return;
    field_sound(rdram, ctx, spawn);
}

void field_sound_on_byte_match(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t spawn = spawn_of(rdram, arg0(ctx), "field_sound_on_byte_match", vram::field_sound_on_byte_match);
    if (spawn != 0 && load_u8(rdram, gs::at(kSoundMatchByte)) == load_u8(rdram, spawn + kMatchByte))
        field_sound(rdram, ctx, spawn);
}

// x and y travel in f12 and f14 and z as float bits in a2, so a0 and a1 are merely passed through.
// A position halfword of 125 becomes 12.5. The heading is sign-extended, while the three halfwords
// after it are zero-extended.
void placed_register_actor(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t register_routine) {
    const uint32_t spawn = spawn_of(rdram, arg0(ctx), "placed_register_actor", at.vram);
    if (spawn == 0) return;
    ctx->f12.fl = static_cast<float>(tenths(rdram, spawn, 0));
    ctx->f14.fl = static_cast<float>(tenths(rdram, spawn, 1));
    call_args(rdram, ctx, register_routine,
              {arg0(ctx), arg1(ctx), std::bit_cast<uint32_t>(static_cast<float>(tenths(rdram, spawn, 2))),
               static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, spawn + heading))),
               load_u16(rdram, spawn + kSoundId), load_u16(rdram, spawn + kSoundMode), load_u16(rdram, spawn + kSoundWord)});
}

void title_object_start(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::title_object_print);
}

// Prints the title text once: the state moves on to title_object_run in the same call.
void title_object_print(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call_args(rdram, ctx, vram::text_print, {0, 2000, 80, kTitleFormat, 10});
    call(rdram, ctx, vram::object_set_state, object, vram::title_object_run);
}

// Holds the area number at 115 while the title runs and leaves by a button press or by the
// time-out. The press does not return, so the frame count is still tested and advanced on that
// run.
void title_object_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u16(rdram, gs::at(gs::area_number), 115);
    if (load_u16(rdram, player_camera::kPad0Pressed) & kTitleButtons) area_change(rdram, ctx, 5, 115);
    const uint16_t c = load_u16(rdram, object + kTitleFrames);
    // The test uses the count before this run's increment. Starting from 0, runs 1 to 2001 see 0
    // to 2000, and run 2002 is the first to time out. The area number becomes 114 before the
    // change is requested with the same number.
    if (c > kTitleTimeOut) {
        store_u16(rdram, gs::at(gs::area_number), 114);
        area_change(rdram, ctx, 6, 114);
    }
    store_u16(rdram, object + kTitleFrames, static_cast<uint16_t>(c + 1));
}

// The placed object stays (its trigger routine next) only when the way the
// area was entered and the game byte allow it and its variant is below 4.
void placed_object_entry_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_object_entry_check", vram::placed_object_entry_check);
    if (spawn == 0) return;
    const uint32_t w = load_u32(rdram, spawn + spawn_word);
    const auto destroy = [&] { call(rdram, ctx, vram::object_destroy, object); };
    // Bit 0x10000 of the spawn word turns on the transition test; without it the way of entry does
    // not matter. Types 9 and 24 destroy the object.
    if ((w & 0x10000) && (call(rdram, ctx, vram::get_transition_type) == 9 || call(rdram, ctx, vram::get_transition_type) == 24))
        return destroy();
    // Bit 0x20000 asks for the record's byte to equal the game's. A word of 0x03020000 is thus
    // variant 3, kept only on a match.
    if ((w & 0x20000) && load_u8(rdram, spawn + kMatchByte) != load_u8(rdram, gs::at(kSoundMatchByte))) return destroy();
    if ((w >> 24) >= 4) return destroy();
    // Starting from 0 makes the first increment in table_trigger_run give 1, well away from the
    // wrap to 0 that would put the trigger off.
    store_u16(rdram, gs::at(kTriggerCounter), 0);
    call(rdram, ctx, vram::object_set_state, object, vram::table_trigger_run);
}

}  // namespace game
