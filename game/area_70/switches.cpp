// The twin switches A and B (event flags 369 and 370): the states both run,
// each switch a row of kSwitchA / kSwitchB.
#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fc = ::game::field_control::vram;

namespace {
constexpr uint16_t kSwitchKind = 658;
constexpr uint32_t kUnused = 673;  // set while switch B has not been used

void look(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t entry) {
    call(rdram, ctx, gv::set_part_animation, o, 0, kSwitchKind, entry);
}
// The switch states use direction 1 some frames ahead of a camera change and direction 2 in the
// same step as the change.
void fade(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t direction) {
    call_args(rdram, ctx, gv::screen_fade_begin, {o, 0, 0, 0, 20, 0, direction, 0});
}
// The listed object `n` started (byte +0x93 = 1, float +0x94 = 0.0); nothing
// is written when the list has no such entry.
void start_listed(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    const uint32_t t = call(rdram, ctx, gv::get_listed_object, n);
    if (t == 0) return;
    store_u8(rdram, t + 0x93, 1);
    store_f32(rdram, t + 0x94, 0.0f);
}
}  // namespace

void switch_setup(uint8_t* rdram, vuderu_context* ctx, const Switch* s) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, kRespawnByKind) == 0) return;
    one_part(rdram, ctx, o, 0x80000600);
    look(rdram, ctx, o, s->ready);
    // Both switches run this function, so it has no single routine address of its own to report;
    // the word at +0x1C of the object is passed in that place.
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "switch_setup", load_u32(rdram, o + 0x1C))) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, 0xC017AF90);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, 0.0f);
        am::take_environment_colour(rdram, c);
    }
    // A switch whose flag is already set gets its used look and goes straight to idle, so it
    // cannot be pressed again.
    if (call(rdram, ctx, gv::event_flag_test, s->flag) != 0) {
        look(rdram, ctx, o, s->used);
        return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, s->idle));
    }
    if (s->b) call(rdram, ctx, gv::event_flag_set, kUnused);
    call(rdram, ctx, gv::object_set_state, o, s->wait);
}

void switch_wait_player(uint8_t* rdram, vuderu_context* ctx, const Switch* s) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::get_encounter_flag) != 0) return;
    if (!area_modules::player_near(rdram, ctx, s->x, s->z, 20.0f)) return;
    // The field mode is tested last and must be 0. take_control then sets it to 1 before the walk
    // state starts.
    if (call(rdram, ctx, fc::field_mode_get) != 0) return;
    take_control(rdram, ctx);
    call(rdram, ctx, gv::object_set_state, o, s->walk);
}

void switch_press(uint8_t* rdram, vuderu_context* ctx, const Switch* s) {
    const uint32_t o = arg0(ctx);
    if (!area_modules::player_free(rdram, ctx)) return;
    look(rdram, ctx, o, s->used);
    store_u16(rdram, kEventHalfword, 0);
    fade(rdram, ctx, o, 1);
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::sound_play, 0x153);
    call(rdram, ctx, gv::object_set_state, o, s->show);
}

void switch_show_target(uint8_t* rdram, vuderu_context* ctx, const Switch* s) {
    const uint32_t o = arg0(ctx);
    // The value before the step is used for both tests. Values 0 to 29 only wait, with the rumble
    // call at 25; the run that reads 30 changes the view, and the counter is cleared again for the
    // trigger state.
    const uint16_t c = load_u16(rdram, o + kCounter);
    if (c == 25) call(rdram, ctx, gv::rumble_init_all);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    if (c <= 29) return;
    fixed_view(rdram, ctx, o, s->target);
    store_u16(rdram, kEventHalfword, 0);
    fade(rdram, ctx, o, 2);
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, s->trigger);
}

// A timeline on the cleared counter: the listed object starts at 30, the first fade at 120, and
// the view and control return at 150. The counter moves by one per step, so each equality test
// holds once.
void switch_trigger(uint8_t* rdram, vuderu_context* ctx, const Switch* s) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    // For switch B flag 673 is down from here until frame 120, and the area request is made right
    // after it is cleared, four frames before the listed object starts.
    if (c == 26 && s->b) {
        call(rdram, ctx, gv::event_flag_clear, kUnused);
        call(rdram, ctx, gv::area_event_request, 32);
    }
    if (c == 30) start_listed(rdram, ctx, s->listed);
    if (c == 120) {
        if (s->b) call(rdram, ctx, gv::event_flag_set, kUnused);
        fade(rdram, ctx, o, 1);
    }
    if (c < 150) return;
    store_u16(rdram, kEventHalfword, 0);
    fade(rdram, ctx, o, 2);
    view_behind_player(rdram, ctx, o, s->return_site, s->return_number, 15.0f, "switch_trigger", s->trigger);
    call(rdram, ctx, fc::player_request_action, 1, 0);
    // give_control_back is not used here because the rumble call has a different place for each
    // switch: after the display flag for B, before it for A.
    if (s->b) {
        call(rdram, ctx, field::vram::field_display_flag_set);
        call(rdram, ctx, gv::rumble_init_all);
    } else {
        call(rdram, ctx, gv::rumble_init_all);
        call(rdram, ctx, field::vram::field_display_flag_set);
    }
    // The flag is set only at the end of the sequence. Until this step a new setup would still
    // treat the switch as unused.
    call(rdram, ctx, gv::event_flag_set, s->flag);
    // Listed object 7 gets bit 0x20 added and keeps its other bits; if the list has no such
    // object, nothing is written.
    if (s->b)
        if (const uint32_t m = call(rdram, ctx, gv::get_listed_object, 7))
            store_u16(rdram, m + 0xA0, static_cast<uint16_t>(load_u16(rdram, m + 0xA0) | 0x20));
    call(rdram, ctx, gv::object_set_state, o, s->idle);
}

}  // namespace game::area_70
