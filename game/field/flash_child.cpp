// The flash child of a field actor: the actor's parts switched to a special
// render mode, random colours under a sine while sound 472 plays at the actor,
// the linked object's effect pair started and ended, a fade, and the parts
// restored. The actor's busy byte is 1 meanwhile.
#include "game/field/actor_camera.h"
#include "game/field/field.h"
#include "game/field_control/field_records.h"
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kFlashCount = 0x3C;                 // u16 on the child
constexpr uint32_t kFlashPhase = 0x8021B0C0;           // u16 flash phase
constexpr uint32_t kFlashModeWord = 0xC0216DE0;   // 0x80216DE0 with bit 0x40000000
constexpr uint32_t kIntensity = 0x80218CA8, kFadeRed = 0x80218CB0, kFadeBlue = 0x80218CB8;  // f64
constexpr uint32_t kSound = 472;

uint32_t actor_of(uint8_t* rdram, uint32_t child) { return load_u32(rdram, child + kernel::obj::parent); }

// The actor's first part, or 0 (reported once for the routine).
uint32_t first_part(uint8_t* rdram, uint32_t actor, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, actor + kernel::obj::first_part);
    return present_or_skip(part, routine, vram, "the actor's first part", kernel::part::size) ? part : 0;
}

void set_priority(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t priority, const char* routine,
                  uint32_t vram) {
    if (const uint32_t part = first_part(rdram, actor, routine, vram))
        call(rdram, ctx, ::game::vram::part_set_priority, part, priority);
}

// The actor turns to the player and sound 472 takes its volume and pan from
// the actor's root position.
void face_and_place_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, const char* routine, uint32_t vram) {
    call(rdram, ctx, ::game::vram::object_face_player, actor, 256);
    const uint32_t rec = field_control::object_record(rdram, actor, routine, vram);
    if (rec == 0) return;
    const Vec p = field_control::record_position(rdram, rec);
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    call_args(rdram, ctx, vram::sound_fade_by_distance, {arg0(ctx), arg1(ctx), camera::bits(p[2]), camera::bits(300.0f), kSound});
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    call(rdram, ctx, vram::sound_pan_by_angle, arg0(ctx), arg1(ctx), camera::bits(p[2]), kSound);
}

void set_colour(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    call_args(rdram, ctx, ::game::vram::set_object_parts_color1, {actor, r, g, b, a});
}
}  // namespace

// a0 child (under its actor): the actor busy, its parts in the flash mode, the
// wait from the linked object's placement byte (30 frames a unit), the pair made.
void actor_flash_child_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t child = arg0(ctx), actor = actor_of(rdram, child);
    const uint32_t linked = load_u32(rdram, actor + actor_field::linked);
    call(rdram, ctx, ::game::vram::object_set_freezable, child);
    store_u8(rdram, actor + actor_field::busy, 1);
    call(rdram, ctx, ::game::vram::save_part_render_modes, actor);
    set_priority(rdram, ctx, actor, 0x800002FE, "actor_flash_child_init", vram::actor_flash_child_init);
    call(rdram, ctx, ::game::vram::override_part_display_lists, actor, kFlashModeWord);
    store_u16(rdram, child + kFlashCount, static_cast<uint16_t>(call(rdram, ctx, vram::placement_top_byte_get, linked) * 30));
    store_u16(rdram, kFlashPhase, 0xF800);
    call(rdram, ctx, vram::effect_pair_create, linked);
    install_state(rdram, ctx, child, vram::actor_flash_child_wait);
}

// a0 child: counts the wait down; then sound 472 and 60 frames of flashing.
void actor_flash_child_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t child = arg0(ctx);
    const uint16_t c = load_u16(rdram, child + kFlashCount);
    if (c != 0) return store_u16(rdram, child + kFlashCount, static_cast<uint16_t>(c - 1));
    store_u16(rdram, child + kFlashCount, 60);
    call(rdram, ctx, ::game::vram::sound_play_twin, kSound);
    install_state(rdram, ctx, child, vram::actor_flash_child_flash);
}

// a0 child: random colours 0..159 whose alpha rises with the phase's sine; the
// pair starts on the 18th frame; after 60 frames the fade.
void actor_flash_child_flash(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t child = arg0(ctx), actor = actor_of(rdram, child);
    uint32_t rgb[3];
    for (uint32_t& c : rgb) c = call(rdram, ctx, ::game::vram::random_number, 160) & 0xFF;
    call(rdram, ctx, ::game::vram::angle_sin, load_u16(rdram, kFlashPhase));
    const float s = ctx->f0.fl;
    if (const uint32_t part = first_part(rdram, actor, "actor_flash_child_flash", vram::actor_flash_child_flash))
        store_u8(rdram, part + kernel::part::visible, 1);
    const int32_t a = mips::trunc_w(load_f64(rdram, kIntensity) * (static_cast<double>(s + 1.0f) * 0.5));
    set_colour(rdram, ctx, actor, rgb[0], rgb[1], rgb[2], static_cast<uint32_t>(a));
    store_u16(rdram, kFlashPhase, static_cast<uint16_t>(load_u16(rdram, kFlashPhase) + 68));
    face_and_place_sound(rdram, ctx, actor, "actor_flash_child_flash", vram::actor_flash_child_flash);
    const uint16_t c = static_cast<uint16_t>(load_u16(rdram, child + kFlashCount) - 1);
    store_u16(rdram, child + kFlashCount, c);
    if (c == 42) {
        call(rdram, ctx, vram::effect_pair_start, load_u32(rdram, actor + actor_field::linked));
    } else if (c == 0) {
        store_u16(rdram, child + kFlashCount, 20);
        install_state(rdram, ctx, child, vram::actor_flash_child_fade);
    }
}

// a0 child: 20 frames of a fixed colour fading from 160 down by 8 a frame.
void actor_flash_child_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t child = arg0(ctx), actor = actor_of(rdram, child);
    const uint16_t c = load_u16(rdram, child + kFlashCount);
    const uint16_t v = static_cast<uint16_t>(mips::trunc_w(static_cast<float>(c * 160) / 20.0f));
    const uint32_t red = static_cast<uint32_t>(mips::trunc_w(load_f64(rdram, kFadeRed) * v)) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(mips::trunc_w(v * 0.5)) & 0xFF;
    const uint32_t blue = static_cast<uint32_t>(mips::trunc_w(load_f64(rdram, kFadeBlue) * v)) & 0xFF;
    set_colour(rdram, ctx, actor, red, green, blue, 255);
    face_and_place_sound(rdram, ctx, actor, "actor_flash_child_fade", vram::actor_flash_child_fade);
    const uint16_t next = static_cast<uint16_t>(load_u16(rdram, child + kFlashCount) - 1);
    store_u16(rdram, child + kFlashCount, next);
    if (next == 0) install_state(rdram, ctx, child, vram::actor_flash_child_end);
}

// a0 child: the pair ends, the actor's parts are restored, the actor is free
// again and the child goes.
void actor_flash_child_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t child = arg0(ctx), actor = actor_of(rdram, child);
    call(rdram, ctx, vram::effect_pair_end, load_u32(rdram, actor + actor_field::linked));
    set_priority(rdram, ctx, actor, 0x80000900, "actor_flash_child_end", vram::actor_flash_child_end);
    call(rdram, ctx, ::game::vram::restore_part_display_lists, actor);
    store_u8(rdram, actor + actor_field::busy, 0);
    call(rdram, ctx, ::game::vram::object_destroy, child);
}

}  // namespace game::field
