// Code file 18's scripted event: the event object waits for its kind while
// event flag 327 is clear, becomes an actor, starts the event's field script
// and makes the companions the script drives (cast slots 0 and 3, signal words
// A and B); the kind-46 actor and the layered actor hand themselves back at
// the end; the callbacks the module's scripts call by address.
#include "game/area_50/event_scene.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace fo = ::game::field_objects::vram;
namespace am = ::game::area_modules;
using namespace am::common;  // NOLINT
namespace {
// Sets up and takes down a scripted event whose objects find each other through shared words, the
// cast slots and the two signal words. The event object moves from waiting for files to set-up,
// which fills those words, then to waiting for the cast, and last to running the script. Actors
// that leave clear their slot first and then count down to their release. The callbacks reach the
// companions only through the same words or the listed objects, and those that use the words do
// nothing for an object that is absent.
constexpr uint16_t kEventFlag = 327;
constexpr uint32_t kEventScript = 0x8024FAC4;
// Each template is five words, 20 bytes, which is why the last four addresses lie 0x14 apart;
// spawn reads all five.
constexpr uint32_t kExtraTemplate = 0x8024F6A0, kSignalATemplate = 0x8024F718, kSignalBTemplate = 0x8024F72C,
                   kSlot0Template = 0x8024F740, kSlot3Template = 0x8024F754;
constexpr uint32_t kShrinkStep = 0x8025BE10;
// Offsets of different widths: the serial is a byte, the event parameter a halfword and the mask a
// full word.
constexpr uint32_t kSerial = 0x35, kEventParameter = 0x72, kMask = 0x54;
constexpr uint16_t kClass3 = 3;

// spawn_object_in_class takes the five template words by value, then the class.
uint32_t spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t tmpl) {
    return call_args(rdram, ctx, gv::spawn_object_in_class,
                     {o, load_u32(rdram, tmpl), load_u32(rdram, tmpl + 4), load_u32(rdram, tmpl + 8),
                      load_u32(rdram, tmpl + 12), load_u32(rdram, tmpl + 16), kClass3});
}
// The next serial number to `object`; the set-up does not test its spawns, the
// host skips the byte of one that failed (the counter moves on all the same).
void give_serial(uint8_t* rdram, uint32_t object) {
    // The counter is 16 bits wide but the object keeps only the low byte: 0x01FF gives serial 0xFF
    // and moves the counter to 0x0200.
    const uint16_t n = load_u16(rdram, gs::at(gs::spawn_count));
    if (present_or_skip(object, "file18_event_setup", vram::file18_event_setup, "a companion", 0xB4))
        store_u8(rdram, object + kSerial, static_cast<uint8_t>(n));
    store_u16(rdram, gs::at(gs::spawn_count), static_cast<uint16_t>(n + 1));
}
// The halfword is read at kEventParameter in the source but written at kParameter in the
// companion, so the two offsets must not be swapped.
void give_parameter(uint8_t* rdram, uint32_t object, uint32_t from) {
    if (present_or_skip(object, "file18_event_setup", vram::file18_event_setup, "a companion", 0xB4))
        store_u16(rdram, object + kParameter, load_u16(rdram, from + kEventParameter));
}
// The object in `word`, or 0 reported once for the callback.
uint32_t member(uint8_t* rdram, uint32_t word, const char* name, uint32_t at) {
    // Callbacks test the 0 and skip their write, so one that runs before set-up has filled the
    // word, or after it was cleared, changes nothing through it.
    const uint32_t o = load_u32(rdram, word);
    return present_or_skip(o, name, at, "the object it names", 0xB4) ? o : 0;
}
}  // namespace

void file18_event_files_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // While the flag is set the object stays in this state and requests nothing.
    if (call(rdram, ctx, gv::event_flag_test, kEventFlag) != 0) return;
    // A refused request leaves the state as it is, so the request is repeated on the next call.
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) != 0)
        call(rdram, ctx, gv::object_set_state, o, vram::file18_event_setup);
}

void file18_event_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, fo::field_script_init, o, kEventScript);
    store_u32(rdram, o + kRoutineA, gv::actor_routine_a);
    store_u32(rdram, o + kRoutineC, gv::actor_routine_c);
    // The kind comes from the second halfword of the object's placement record, so it follows the
    // placement rather than a constant here.
    const uint16_t kind = load_u16(rdram, load_u32(rdram, o + am::obj::placement) + 2);
    call_args(rdram, ctx, gv::create_kind_actor_default, {o, kind, 2, 3, vram::file18_event_cast_wait});
    // The event object takes slot 2 itself, and slot 1 gets an object that already exists, so
    // neither is given a serial or a parameter below.
    store_u32(rdram, cast_slot(2), o);
    store_u32(rdram, cast_slot(1), load_u32(rdram, kClass0Parent));
    // The four companions take serials in the order made: a counter at 10 gives 10 to slot 0, 11
    // to slot 3, 12 to signal A and 13 to signal B. Reordering the calls would renumber them.
    const uint32_t a = spawn(rdram, ctx, o, kSlot0Template);
    store_u32(rdram, cast_slot(0), a);
    give_serial(rdram, a);
    give_parameter(rdram, a, o);
    const uint32_t b = spawn(rdram, ctx, o, kSlot3Template);
    store_u32(rdram, cast_slot(3), b);
    give_parameter(rdram, b, o);
    give_serial(rdram, b);
    const uint32_t c = call(rdram, ctx, gv::object_create_child, load_u32(rdram, gs::at(gs::parent_class346)), kSignalATemplate);
    store_u32(rdram, kSignalA, c);
    give_parameter(rdram, c, o);
    give_serial(rdram, c);
    // Signal B is a child of the event object itself, while signal A hangs from the class 346
    // parent; B receives a serial but no parameter.
    const uint32_t d = call(rdram, ctx, gv::object_create_child, o, kSignalBTemplate);
    store_u32(rdram, kSignalB, d);
    give_serial(rdram, d);
}

void file18_event_cast_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fo::field_script_cast_ready, o) == 0) return;
    // Reached only on the call that finds the cast ready, and the state changes straight after, so
    // the extra object is spawned once. Its handle is not kept.
    spawn(rdram, ctx, o, kExtraTemplate);
    call(rdram, ctx, gv::object_set_state, o, vram::state_script_run_80240C04);
}

void file18_kind46_wait_flag_327(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, kEventFlag) == 0) return;
    store_u16(rdram, o + kCountdown, 8);
    // The slot is emptied before the countdown begins, so the word stops naming an object that is
    // about to be handed back.
    store_u32(rdram, cast_slot(0), 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_respawn_countdown_80240D34);
}

// A count of 8 takes eight calls to reach 0, and the ninth releases the object. The 0xFFFF left
// behind is not 0, so a further call would count down from 65535 instead of releasing again.
void respawn_countdown(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kCountdown);
    if (c != 0) return store_u16(rdram, o + kCountdown, static_cast<uint16_t>(c - 1));
    store_u16(rdram, o + kCountdown, 0xFFFF);
    call(rdram, ctx, gv::object_set_state, o, gv::release_kind_actor);
}

void file18_layered_shrink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kCountdown);
    if (c != 0) {
        // The count drops even when part 0 or its state is absent, so a missing model cannot hold
        // up the ending.
        store_u16(rdram, o + kCountdown, static_cast<uint16_t>(c - 1));
        const uint32_t part = am::module_part(rdram, o, arg1(ctx), 0, "file18_layered_shrink", vram::file18_layered_shrink);
        const uint32_t s = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
        if (s != 0 && present_or_skip(s, "file18_layered_shrink", vram::file18_layered_shrink, "part 0's state record", 0xB8)) {
            // The step is a double in module data; the subtraction is done in double and rounded
            // to float once, and a float step could give slightly different values. Only the
            // floats at 0x18 and 0x20 shrink; the one between them stays.
            const double d = load_f64(rdram, kShrinkStep);
            for (uint32_t f : {0x18u, 0x20u})
                store_f32(rdram, s + f, static_cast<float>(static_cast<double>(load_f32(rdram, s + f)) - d));
        }
        return;
    }
    const uint32_t first = load_u32(rdram, o + kernel::obj::first_part);
    // At 0 the first part is hidden at once, and the object then lives on unseen for the 128
    // counts set below before it is released.
    if (present_or_skip(first, "file18_layered_shrink", vram::file18_layered_shrink, "the object's first part", 0x34))
        store_u8(rdram, first + kernel::part::visible, 0);
    store_u32(rdram, cast_slot(3), 0);
    store_u16(rdram, o + kCountdown, 128);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_respawn_countdown_8024114C);
}

void file18_signal_b_clear(uint8_t* rdram, vuderu_context*) {
    if (const uint32_t d = member(rdram, kSignalB, "file18_signal_b_clear", vram::file18_signal_b_clear))
        store_u16(rdram, d + kCountdown, 0);
}

void file18_listed_objects_mark(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t six = call(rdram, ctx, gv::get_listed_object, 6);
    // Only the byte at kCountdown's offset is touched, and the OR keeps its other bits: 0x03
    // becomes 0x43, and a second call changes nothing.
    if (present_or_skip(six, "file18_listed_objects_mark", vram::file18_listed_objects_mark, "listed object 6", 0xB4))
        store_u8(rdram, six + kCountdown, load_u8(rdram, six + kCountdown) | 0x40);
    const uint32_t seven = call(rdram, ctx, gv::get_listed_object, 7);
    // The answer for 7 is passed on untested, so whatever the lookup returns becomes the event
    // word.
    call(rdram, ctx, field_control::vram::field_event_word_set, seven);
}

// The two writes are independent: a missing signal A does not stop the mask of cast slot 1 from
// being cleared. The 1 replaces the parameter copied in set-up, and file18_cast1_mask_set puts the
// mask back to 1.
void file18_signal_a_arm(uint8_t* rdram, vuderu_context*) {
    if (const uint32_t c = member(rdram, kSignalA, "file18_signal_a_arm", vram::file18_signal_a_arm))
        store_u16(rdram, c + kParameter, 1);
    if (const uint32_t m = member(rdram, cast_slot(1), "file18_signal_a_arm", vram::file18_signal_a_arm))
        store_u32(rdram, m + kMask, 0);
}

void file18_cast1_mask_set(uint8_t* rdram, vuderu_context*) {
    if (const uint32_t m = member(rdram, cast_slot(1), "file18_cast1_mask_set", vram::file18_cast1_mask_set))
        store_u32(rdram, m + kMask, 1);
}

void file18_listed_10_select(uint8_t* rdram, vuderu_context* ctx) {
    // The inner lookup must finish first, since its result is the argument; this sets the same
    // event word as file18_listed_objects_mark, so the later of the two calls wins.
    call(rdram, ctx, field_control::vram::field_event_word_set, call(rdram, ctx, gv::get_listed_object, 10));
}

}  // namespace game::area_50
