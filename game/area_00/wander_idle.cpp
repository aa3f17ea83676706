// Code file 13's placed actors: the helpers both behaviours share, the
// creator choosing by the placement's mode, and the idler (mode 1), which
// stays at z = -30.0 and reacts to a near player at random.
#include "game/area_00/area_00_forms.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/vram/area_00.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace wander_idle {
constexpr uint32_t kVoice = 0x91, kCount = 0x92, kPhase = 0x94, kActorFrame = 0x70;
constexpr uint32_t kIdle = 0x80246C94, kReaction = 0x80246CA0, kPartsPose = 0x8017DC2C;
constexpr uint32_t kIdleVolume = 0x80249B60, kReactionSpeed = 0x80249B64;
constexpr float kIdlerZ = -30.0f, kNear = 50.0f;

}  // namespace wander_idle
using namespace wander_idle;  // NOLINT

// a0 an animation reference: its direction bit (0x10 of +6) set or cleared.
void reference_direction(uint8_t* rdram, vuderu_context* ctx, bool set) {
    const uint32_t r = arg0(ctx);
    const uint16_t mode = load_u16(rdram, r + 6);
    store_u16(rdram, r + 6, static_cast<uint16_t>(set ? mode | 0x10 : mode & ~0x10));
}

// a0 actor, a1 reference: the direction by the actor's facing side +0x95.
void func_80242F80_11158F0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), r = arg1(ctx);
    call(rdram, ctx, load_u8(rdram, o + 0x95) == 1 ? vram::func_80242F70_11158E0 : vram::func_80242F60_11158D0, r);
}

// a0 actor: 1 when the player lies strictly within 50.0 of it on x and on z.
void func_80242FD0_1115940(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = am::first_part_state(rdram, arg0(ctx), "func_80242FD0_1115940", vram::func_80242FD0_1115940);
    const uint32_t p = am::player_root_state(rdram, "func_80242FD0_1115940", vram::func_80242FD0_1115940);
    if (a == 0 || p == 0) return set_v0(ctx, 0);
    const float dx = load_f32(rdram, p + 4) - load_f32(rdram, a + 4), dz = load_f32(rdram, p + 12) - load_f32(rdram, a + 12);
    set_v0(ctx, dx < kNear && dx > -kNear && dz < kNear && dz > -kNear ? 1 : 0);
}

// The placed actor: its kind from the placement, its behaviour by the mode.
void func_80243070_11159E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) == 0) return;
    const uint32_t rec = load_u32(rdram, o + am::obj::placement);
    const uint16_t kind = load_u16(rdram, rec + 2), mode = load_u16(rdram, rec + 0x12);
    if (mode == 0) am::create_kind_actor(rdram, ctx, o, am::KindActor{kind, 2, 4, vram::func_8024310C_1115A7C});
    if (mode == 1) am::create_kind_actor(rdram, ctx, o, am::KindActor{kind, 2, 4, vram::func_8024388C_11161FC});
}

// Idler start: at its placement with z = -30.0, parts 21-23 posed.
void func_8024388C_11161FC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    am::start_blend(rdram, o);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_8024388C_11161FC", vram::func_8024388C_11161FC)) store_f32(rdram, s + 12, kIdlerZ);
    store_u8(rdram, o + kPhase, 0);
    store_u8(rdram, o + kVoice, 0);
    call_args(rdram, ctx, gv::set_parts_vector,
              {parts, load_u32(rdram, kPartsPose), load_u32(rdram, kPartsPose + 4), load_u32(rdram, kPartsPose + 8), 0xE00000});
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243930_11162A0);
}

// Idling: the sound at phase 35 (mod 70), a reaction one chance in 80 while
// the player is near.
void func_80243930_11162A0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kIdle, 20) != 0) return;
    am::animate(rdram, ctx, o);
    const uint32_t s = am::first_part_state(rdram, o, "func_80243930_11162A0", vram::func_80243930_11162A0);
    if (s != 0) store_f32(rdram, s + 12, kIdlerZ);
    const uint8_t phase = load_u8(rdram, o + kPhase);
    if (phase % 70 == 35 && s != 0) {
        const float at[3] = {load_f32(rdram, s + 4), load_f32(rdram, s + 8), load_f32(rdram, s + 12)};
        am::sound_at(rdram, ctx, at, 1631, load_f32(rdram, kIdleVolume), 1.0f);
    }
    store_u8(rdram, o + kPhase, static_cast<uint8_t>(phase - 1));
    if (call(rdram, ctx, vram::func_80242FD0_1115940, o) != 1 || call(rdram, ctx, gv::random_number, 80) != 0) return;
    store_u8(rdram, o + kCount, static_cast<uint8_t>(call(rdram, ctx, gv::random_number, 120) + 60));
    am::start_blend(rdram, o);
    store_u32(rdram, kReaction + 8, load_u32(rdram, kReactionSpeed));
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243A70_11163E0);
}

// Reacting: voices 802 and 803 in turn on the actor's frame 25; back to idling
// once the count runs out.
void func_80243A70_11163E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kReaction, 10) != 0) return;
    am::animate(rdram, ctx, o);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80243A70_11163E0", vram::func_80243A70_11163E0)) store_f32(rdram, s + 12, kIdlerZ);
    if (load_u16(rdram, o + kActorFrame) == 25) {
        call(rdram, ctx, gv::sound_play_twin, load_u8(rdram, o + kVoice) == 0 ? 802 : 803);
        store_u8(rdram, o + kVoice, load_u8(rdram, o + kVoice) ^ 1);
    }
    if (const uint8_t n = load_u8(rdram, o + kCount); n != 0) {
        store_u8(rdram, o + kCount, static_cast<uint8_t>(n - 1));
        if (n - 1 != 0) return;
    }
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243930_11162A0);
}

}  // namespace game::area_00
