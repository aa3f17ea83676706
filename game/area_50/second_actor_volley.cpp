// The second actor's ranged acts: the drop at the marker (one drop object
// once it faces both the player and the marker, the player near the marker)
// and the volley (the aim at the marker, 32 frames of wind-up, 41 frames
// throwing up to four volley objects at the player, then the settle), which
// is also its intro act.
#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_50/thrown.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_50.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace second_actor {
// Returns the lowest slot whose first byte is 0, or -1 when all are taken. The search claims
// nothing: the slot stays free until fill_drop_slot writes its byte, so a second search before
// that would return the same index.
int32_t free_slot(uint8_t* rdram) {
    for (uint32_t i = 0; i < arena::kDropSlots; ++i)
        if (load_u8(rdram, arena::drop_slot(i)) == 0) return static_cast<int32_t>(i);
    return -1;
}

// Height is ignored and the limit is strict: offsets of 30 and 20 add up to exactly 50 and do not
// count as far.
bool focus_far(float ex, float ez, float fx, float fz) { return std::fabs(ex - fx) + std::fabs(ez - fz) > 50.0f; }
}  // namespace second_actor

namespace {
// An offset in the actor itself. The thrown objects keep their slot number at the same offset
// 0x90, so the two must not be mixed up.
constexpr uint32_t kVolleyTimer = 0x90;
// The count is a module word outside the actor, so it outlasts state changes and must be zeroed
// before a volley. The other two are addresses of five-word spawn templates.
constexpr uint32_t kVolleyCount = 0x80258FD8, kDropTemplate = 0x80258EA4, kVolleyTemplate = 0x80258EB8;
constexpr uint32_t kMarkerNear = 0x8025C5D0;  // squared radius of the player about the marker
constexpr uint32_t kDropWindow = 640;

// The facing window of `width` toward the marker's published position.
bool facing_marker(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t width, const char* name, uint32_t at) {
    return ac::facing_point(rdram, ctx, o, load_f32(rdram, arena::marker_position),
                            load_f32(rdram, arena::marker_position + 8), name, at, width);
}
// The camera keeps its eye and turns to `look` when the eye is more than 50
// (|dx| + |dz|) from it; the beast's arena camera switched off first when
// `unsettle`.
void volley_focus_request(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t site, uint32_t number,
                   const float (&look)[3], bool unsettle) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t s = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    // Without a view part or its state record there is no eye to keep, so no request is made and
    // beast_settled stays as it was.
    if (s == 0) return;
    const float e[3] = {load_f32(rdram, s + 0x30), load_f32(rdram, s + 0x34), load_f32(rdram, s + 0x38)};
    if (!sa::focus_far(e[0], e[2], look[0], look[2])) return;
    // Placed after the distance test, so the flag is cleared only when a request really follows.
    if (unsettle) store_u8(rdram, arena::beast_settled, 0);
    am::camera_request(rdram, ctx, o,
                       {site, number, 0, 1, 4.0f, {e[0], e[1], e[2]}, am::kKeepLead, {look[0], look[1], look[2]}, 0.0f,
                        35.0f, -1, -1});
}
// Reads the point that the aim stored at arena::focus_point, which lets later states ask for the
// same view without working out the model point again.
void focus_on_published(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t site, uint32_t number) {
    const float f[3] = {load_f32(rdram, arena::focus_point), load_f32(rdram, arena::focus_point + 4),
                        load_f32(rdram, arena::focus_point + 8)};
    volley_focus_request(rdram, ctx, o, site, number, f, false);
}
// An object of the template's five words in class 3, the thrower its owner.
uint32_t spawn_thrown(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t tmpl) {
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, tmpl + 4 * i);
    return call_args(rdram, ctx, gv::spawn_object_in_class, {o, t[0], t[1], t[2], t[3], t[4], 3});
}
// Slot layout: the state byte at 0, then x, y, z and heading as 32-bit integers from +4 on.
// Coordinates lose their fraction toward zero, so 12.9 becomes 12 and -12.9 becomes -12. The 1 in
// the state byte is what makes free_slot pass over this slot.
void fill_drop_slot(uint8_t* rdram, int32_t i, float x, float y, float z, int32_t heading) {
    const uint32_t s = arena::drop_slot(static_cast<uint32_t>(i));
    store_u32(rdram, s + 4, static_cast<uint32_t>(mips::trunc_w(x)));
    store_u32(rdram, s + 8, static_cast<uint32_t>(mips::trunc_w(y)));
    store_u32(rdram, s + 12, static_cast<uint32_t>(mips::trunc_w(z)));
    store_u32(rdram, s + 16, static_cast<uint32_t>(heading));
    store_u8(rdram, s, 1);
}
bool marker_near_player(uint8_t* rdram, const char* name, uint32_t at) {
    const uint32_t ps = am::player_root_state(rdram, name, at);
    if (ps == 0) return false;
    const float dx = load_f32(rdram, arena::marker_position) - load_f32(rdram, ps + am::compact::x);
    const float dz = load_f32(rdram, arena::marker_position + 8) - load_f32(rdram, ps + am::compact::z);
    // Both sides are squared, so no root is needed; the value at kMarkerNear must stay a squared
    // radius.
    return dx * dx + dz * dz < load_f32(rdram, kMarkerNear);
}
}  // namespace

// Repeats each frame until the actor faces the marker, the player is near it, a slot is free and
// the spawn succeeds. If one of these fails, the state stays installed, the actor turns toward the
// player and the next call tries again.
void file18_second_actor_drop_at_marker(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_drop_at_marker";
    const uint32_t o = arg0(ctx), at = vram::file18_second_actor_drop_at_marker;
    store_u32(rdram, arena::marker_enable, 1);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 5)) return;
    if (facing_marker(rdram, ctx, o, kDropWindow, kName, at)) {
        am::start_blend(rdram, o);
        // A distant player and a full slot table both end as -1, so one test below covers both.
        const int32_t i = marker_near_player(rdram, kName, at) ? sa::free_slot(rdram) : -1;
        if (const uint32_t d = i >= 0 ? spawn_thrown(rdram, ctx, o, kDropTemplate) : 0) {
            store_u16(rdram, d + thrown::kSlot, static_cast<uint16_t>(i));
            const uint32_t m = arena::marker_position;
            // The slot is filled only after the spawn succeeded; claiming it earlier would leave
            // it taken with no object to free it. The target is the marker's own position, with
            // the word at +12 as heading.
            fill_drop_slot(rdram, i, load_f32(rdram, m), load_f32(rdram, m + 4), load_f32(rdram, m + 8),
                      mips::trunc_w(load_f32(rdram, m + 12)));
            return ac::install(rdram, ctx, o, vram::file18_second_actor_drop_end);
        }
    }
    ac::face_player(rdram, ctx, o, 128);
}

void file18_second_actor_drop_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::set_flags(rdram, o, 0x80);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    // The order matters: the animation is not stepped until blend_step returns 0, and the state is
    // left only once animate returns nonzero.
    if (am::blend_step(rdram, ctx, o, sa::anim(3), 10) != 0 || am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    ac::set_flags(rdram, o, 0, 0x80);
    ac::sound_at_actor(rdram, ctx, o, 1737, 0x8025C5D4, "file18_second_actor_drop_end", vram::file18_second_actor_drop_end);
    ac::install(rdram, ctx, o, vram::file18_second_actor_watch);
}

// Start of the volley chain: aim, wind-up, volley, end, settle, settle wait. The intro byte is
// read at several points along it to choose the camera work and the state that follows.
void file18_second_actor_volley_aim(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_volley_aim";
    const uint32_t o = arg0(ctx), at = vram::file18_second_actor_volley_aim;
    // Cleared on every aiming frame, so the volley starts with index 0 however the previous one
    // ended.
    store_u32(rdram, kVolleyCount, 0);
    store_u32(rdram, arena::marker_enable, 0);
    if (!sa::blend_then_animate(rdram, ctx, o, 5)) return;
    // In the intro the wind-up follows without a facing test, a stored focus point or a camera
    // request from this state.
    if (load_u8(rdram, arena::second_actor_intro) != 0) {
        am::start_blend(rdram, o);
        store_u16(rdram, o + kVolleyTimer, 32);
        return ac::install(rdram, ctx, o, vram::file18_second_actor_volley_windup);
    }
    if (facing_marker(rdram, ctx, o, 512, kName, at)) {
        am::start_blend(rdram, o);
        store_u16(rdram, o + kVolleyTimer, 32);
        float p[3];
        if (ac::model_point(rdram, ctx, o, 6, kName, at, p)) {
            // Stored before the request because the wind-up and the volley read this point again.
            // If model_point fails, both steps are skipped but the wind-up is still installed.
            for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, arena::focus_point + 4 * i, p[i]);
            // The one request here that passes true for `unsettle`; file18_second_actor_volley_end
            // sets beast_settled back to 1.
            volley_focus_request(rdram, ctx, o, 0x8025C414, 1437, p, true);
        }
        ac::install(rdram, ctx, o, vram::file18_second_actor_volley_windup);
    }
    ac::face_player(rdram, ctx, o, 128);
}

void file18_second_actor_volley_windup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::set_flags(rdram, o, 0x80);
    focus_on_published(rdram, ctx, o, 0x8025C468, 1454);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 4)) return;
    const uint16_t t = load_u16(rdram, o + kVolleyTimer);
    // The timer moves only in frames that pass the blend gate above. From 32 it is stored as 31,
    // 30 and so on to 0, and the next such frame, reading 0, goes on to the volley.
    if (t != 0) return store_u16(rdram, o + kVolleyTimer, static_cast<uint16_t>(t - 1));
    am::start_blend(rdram, o);
    // Sets the length of the volley: the next state runs for the values 40 down to 0, which is 41
    // calls.
    store_u16(rdram, o + kVolleyTimer, 40);
    ac::set_flags(rdram, o, 0, 0x80);
    ac::sound_at_actor(rdram, ctx, o, 1737, 0x8025C5D8, "file18_second_actor_volley_windup",
                       vram::file18_second_actor_volley_windup);
    ac::install(rdram, ctx, o, vram::file18_second_actor_volley);
}

void file18_second_actor_volley(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_volley";
    const uint32_t o = arg0(ctx), at = vram::file18_second_actor_volley;
    ac::set_flags(rdram, o, 0x80);
    if (load_u8(rdram, arena::second_actor_intro) == 0) focus_on_published(rdram, ctx, o, 0x8025C4C0, 1481);
    am::animate(rdram, ctx, o);
    const uint16_t t = load_u16(rdram, o + kVolleyTimer);
    const uint32_t count = load_u32(rdram, kVolleyCount);
    // From 40 the multiples of 12 are 36, 24, 12 and 0, giving four chances to throw. A chance
    // with no free slot or a failed spawn is lost, as the timer runs on, so fewer than four may be
    // thrown. The count test caps the total even if the timer were made longer.
    const int32_t i = count != 4 && static_cast<int16_t>(t) % 12 == 0 ? sa::free_slot(rdram) : -1;
    if (const uint32_t v = i >= 0 ? spawn_thrown(rdram, ctx, o, kVolleyTemplate) : 0) {
        store_u16(rdram, v + thrown::kSlot, static_cast<uint16_t>(i));
        // Takes the count before it is raised, so the objects are numbered 0 to 3 in the order
        // thrown, without gaps when a chance is lost.
        store_u16(rdram, v + thrown::kVolleyIndex, static_cast<uint16_t>(count));
        store_u32(rdram, kVolleyCount, count + 1);
        const uint32_t ps = am::player_root_state(rdram, kName, at);
        const ac::Pos p = ac::pos(rdram, ps);
        // The target is the player's position at this throw, so each object of a volley can have a
        // different one.
        fill_drop_slot(rdram, i, p.x, p.y, p.z, p.heading);
    }
    // Tested after the throw, so the chance at 0 is still used before the state changes.
    if (t != 0) return store_u16(rdram, o + kVolleyTimer, static_cast<uint16_t>(t - 1));
    // 0xFFFF is what one more 16-bit step down from 0 would leave.
    store_u16(rdram, o + kVolleyTimer, 0xFFFF);
    ac::install(rdram, ctx, o, vram::file18_second_actor_volley_end);
}

// The volley ends by its timer, whatever animate returned there; this state then lets the
// animation finish before the flags and beast_settled are restored.
void file18_second_actor_volley_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    ac::set_flags(rdram, o, 0, 0x80);
    store_u8(rdram, arena::beast_settled, 1);
    ac::install(rdram, ctx, o, vram::file18_second_actor_settle);
}

void file18_second_actor_settle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::set_flags(rdram, o, 0x80);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 1)) return;
    // Drawn once, as this state is left, so each pass through the settle gets its own wait.
    store_u16(rdram, o + sa::kTimer, static_cast<uint16_t>(ac::random(rdram, ctx, 64)));
    am::start_blend(rdram, o);
    ac::install(rdram, ctx, o, vram::file18_second_actor_settle_wait);
}

// Only counts down: no contact call and no animation step is made while waiting.
void file18_second_actor_settle_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!am::countdown_done(rdram, o + sa::kTimer)) return;
    am::start_blend(rdram, o);
    // The intro leaves here with the marker still off, as the aim set it; otherwise it is switched
    // on again before the watch resumes.
    if (load_u8(rdram, arena::second_actor_intro) != 0)
        return ac::install(rdram, ctx, o, vram::file18_second_actor_wait_flag_320);
    store_u32(rdram, arena::marker_enable, 1);
    ac::install(rdram, ctx, o, vram::file18_second_actor_watch);
}

}  // namespace game::area_50
