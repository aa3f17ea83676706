// The arena beast's set-up by level, its intro to the arming, the contact and
// interrupt checks its combat states begin with, and the release routine of
// both arena actors.
#include <cmath>

#include "game/area_50/arena_globals.h"
#include "game/area_50/beast.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

namespace beast {

// Holds the steps the beast's states share and the checks that can take control away from them.
// Set-up resets the arena's shared bytes and words, then creates the actor, whose intro legs lead
// by event flags, timers or finished animations to the arming and the watch state. A combat state
// calls preamble first; the contact check acts on the player and never changes the state, while
// the interrupt check may install the stagger or the rage and answers 1 when it has. The rage
// clock advances only in interrupt checks that change nothing, so it measures time spent in states
// that call it.
int16_t timer(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + kTimer); }
void set_timer(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + kTimer, static_cast<uint16_t>(v)); }

// Returns false while the blend into animation n is still running, and leaves *ended untouched
// then, so callers start it as false. The animation is first stepped in the same call that finds
// the blend finished.
bool blend_then_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n, uint16_t frames, bool* ended) {
    if (am::blend_step(rdram, ctx, o, anim(n), frames) != 0) return false;
    const bool end = am::animate(rdram, ctx, o) != 0;
    if (ended != nullptr) *ended = end;
    return true;
}

void contact(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { call(rdram, ctx, vram::file18_beast_contact_check, o); }

// True means another routine has already been installed, so a caller that carried on with its own
// state work could overwrite that choice.
bool preamble(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    contact(rdram, ctx, o);
    return call(rdram, ctx, vram::file18_beast_interrupt_check, o) != 0;
}

// Nothing is tested until the blend is over, so a kTimer leg's countdown does not run during it.
// Only a kCycle leg looks at the end of the animation; the other two keep animating until their
// own condition holds.
void intro_leg(uint8_t* rdram, vuderu_context* ctx, const IntroLeg* leg) {
    const uint32_t o = arg0(ctx);
    bool ended = false;
    if (!blend_then_animate(rdram, ctx, o, leg->anim, leg->frames, &ended)) return;
    switch (leg->until) {
        case IntroLeg::kFlag318:
            if (call(rdram, ctx, gv::event_flag_test, 318) == 0) return;
            break;
        case IntroLeg::kTimer:
            if (!am::countdown_done(rdram, o + kTimer)) return;
            break;
        case IntroLeg::kCycle:
            if (!ended) return;
            break;
    }
    // The timer is loaded for the leg that follows; a 0 in the row leaves the old value in place.
    if (leg->timer != 0) set_timer(rdram, o, leg->timer);
    if (leg->sound) ac::sound_at_actor(rdram, ctx, o, 1640, kIntroVolume, leg->name, leg->vram);
    ac::hand_over(rdram, ctx, o, leg->next);
}

void arena_release(uint8_t* rdram, vuderu_context* ctx, uint32_t word) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    store_u32(rdram, word, 0);
    ac::untrack_first_part(rdram, ctx, o, parts, "arena_release", word);
    ac::install(rdram, ctx, o, gv::release_kind_actor);
}

// Starts at part 1, so part 0 keeps its colour. An actor without a model header has a count of 0
// and nothing is written, and the first part that cannot be found ends the loop.
void tint_parts(uint8_t* rdram, uint32_t o, uint32_t parts, uint8_t green, uint8_t blue, const char* name,
                uint32_t at) {
    const uint32_t slot = load_u32(rdram, o + am::kModelHeader);
    const uint32_t count = slot != 0 ? load_u16(rdram, slot + 0x0C) : 0;
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t p = am::module_part(rdram, o, parts, i, name, at);
        if (p == 0) return;
        const uint32_t s = load_u32(rdram, p + kernel::part::state);
        store_u8(rdram, s + 0x49, green);
        store_u8(rdram, s + 0x4A, blue);
    }
}

}  // namespace beast
namespace bs = beast;

void file18_beast_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Until the resources are granted nothing below has run, so the routine can simply be entered
    // again; everything after this line happens once.
    if (call(rdram, ctx, gv::request_kind_resources, o, vram::file18_beast_release) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, o);
    const uint8_t level = load_u8(rdram, gs::at(gs::level));
    const uint32_t launch = level == 0 ? 40 : level == 1 ? 80 : 160;
    // The limit counts the rages survived: 3 at level 0 makes the fourth rage the last, 6 at level
    // 1 the seventh, and 12 at higher levels the thirteenth.
    const uint32_t limit = level == 0 ? 3 : level == 1 ? 6 : 12;
    store_u32(rdram, arena::beast_launch_word, launch);
    store_u32(rdram, arena::beast_rage_limit, limit);
    // These bytes live outside the actor, so values from an earlier fight would carry over, such
    // as a rage count already near the limit.
    for (uint32_t b : {arena::beast_defeated_flag, arena::second_actor_engaged, arena::beast_raging, arena::stage,
                       arena::beast_rage_count, arena::beast_rage_request, arena::beast_settled})
        store_u8(rdram, b, 0);
    store_u32(rdram, arena::beast_rage_clock, 0);
    store_u32(rdram, arena::marker_enable, 0);
    for (uint32_t k = 0; k < arena::kDropSlots; ++k) store_u8(rdram, arena::drop_slot(k), 0);
    store_u32(rdram, arena::beast_object, o);
    ac::set_flags(rdram, o, 0x80);
    am::create_kind_actor(rdram, ctx, o, {bs::kKind, 2, 4, vram::file18_beast_wait_flag_318});
    am::start_blend(rdram, o);
}

// The heading held at a half turn; on flag 320 parts 1.. armed with the tint
// list and full colour, then the arming (no blend armed).
void file18_beast_wait_flag_320(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_wait_flag_320";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    // Written before the early return below, so the heading is held on every call, through the
    // blend and the wait for the flag alike.
    if (const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_beast_wait_flag_320))
        store_u16(rdram, s + am::compact::heading, 4096);
    // The flag is tested only after the blend has finished; if it was set earlier, the routine
    // still completes the blend first.
    if (!bs::blend_then_animate(rdram, ctx, o, 1, 20) || call(rdram, ctx, gv::event_flag_test, 320) == 0) return;
    constexpr uint8_t kFull[4] = {255, 255, 255, 255};
    ac::look_parts(rdram, o, parts, bs::kTintList, kFull, kName, vram::file18_beast_wait_flag_320);
    ac::install(rdram, ctx, o, vram::file18_beast_arm);
}

void file18_beast_arm(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::arm_actor(rdram, ctx, o, arg1(ctx), bs::anim(3), "file18_beast_arm", vram::file18_beast_arm);
    ac::install(rdram, ctx, o, vram::file18_beast_watch);
}

// Throws the player whose x and z differences sum below 10.0.
void file18_beast_contact_check(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_contact_check";
    const uint32_t o = arg0(ctx);
    const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_beast_contact_check);
    const uint32_t ps = am::player_root_state(rdram, kName, vram::file18_beast_contact_check);
    if (s != 0 && ps != 0) {
        const ac::Pos b = ac::pos(rdram, s), p = ac::pos(rdram, ps);
        // The sum of the two differences gives a diamond rather than a circle: 6 and 3 make 9 and
        // throw the player, while 6 and 5 make 11 and do not, though the straight distance is
        // about 7.8. Height plays no part.
        if (std::fabs(p.x - b.x) + std::fabs(p.z - b.z) < 10.0f) {
            am::sound_at(rdram, ctx, {b.x, b.y, b.z}, 1725, load_f32(rdram, bs::kContactVolume), 1.0f);
            // The throw uses the beast's heading, not the direction from beast to player.
            ac::launch_player(rdram, ctx, b.heading, 2.0f, 2.0f, arena::beast_launch_value);
        }
    }
    set_v0(ctx, 0);
}

// The second actor nearer than 60 staggers the beast; a rage request after
// more than 128 counted frames starts a rage; otherwise the request is dropped
// and the clock counts.
void file18_beast_interrupt_check(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_interrupt_check";
    const uint32_t o = arg0(ctx);
    if (const uint32_t second = load_u32(rdram, arena::second_actor); second != 0) {
        const uint32_t a = am::first_part_state(rdram, second, kName, vram::file18_beast_interrupt_check);
        const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_beast_interrupt_check);
        if (a != 0 && s != 0) {
            const ac::Pos p = ac::pos(rdram, a), b = ac::pos(rdram, s);
            const float dx = p.x - b.x, dz = p.z - b.z;
            // Squared distances avoid a root: 3600 is 60 squared, and offsets of 36 and 48 give
            // exactly 3600, which is not near enough. This test comes before the rage, so a
            // stagger leaves a pending request and the clock as they were.
            if (dx * dx + dz * dz < 3600.0f) {
                ac::hand_over(rdram, ctx, o, vram::file18_beast_stagger);
                return set_v0(ctx, 1);
            }
        }
    }
    const uint32_t clock = load_u32(rdram, arena::beast_rage_clock);
    // The clock starts at 0 and must read at least 129, so 129 counting calls pass before a
    // request can be taken.
    if (load_u8(rdram, arena::beast_rage_request) != 0 && clock > 128) {
        am::start_blend(rdram, o);
        store_u8(rdram, arena::beast_rage_request, 0);
        store_u32(rdram, arena::beast_rage_clock, 0);
        const uint8_t count = static_cast<uint8_t>(load_u8(rdram, arena::beast_rage_count) + 1);
        store_u8(rdram, arena::beast_rage_count, count);
        call(rdram, ctx, gv::sound_play_twin, 1403, 0, o);
        // The same comparison as in file18_beast_rage, made on the count just stored, so the
        // second sound is played exactly when that routine will treat the rage as the last.
        if (load_s32(rdram, arena::beast_rage_limit) < static_cast<int32_t>(count))
            call(rdram, ctx, gv::sound_play_twin, 633, 0, o);
        ac::install(rdram, ctx, o, vram::file18_beast_rage);
        return set_v0(ctx, 1);
    }
    // An early request is not remembered: it has to be raised again once the clock is past 128.
    store_u8(rdram, arena::beast_rage_request, 0);
    store_u32(rdram, arena::beast_rage_clock, clock + 1);
    set_v0(ctx, 0);
}

}  // namespace game::area_50
