// The module's effect holders: the loop sound of the sustained state, the
// shared wait for a holder's particles, the spark-burst and ring holders, the
// aura's anchor and holder, and the projectile's first state.
#include "game/encounter_module/module_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kLoopSound = 0x5C3;
constexpr int32_t kLoudest = 200;
}  // namespace

// The loop-sound holder `h` of the side `own`: when the phase has left the
// fight or a side is down, the end sound and the holder's end (true).
bool loop_sound_ended(uint8_t* rdram, vuderu_context* ctx, uint32_t h, uint32_t own) {
    if (loop_sound_may_run(rdram, own)) return false;
    call(rdram, ctx, gv::sound_play, kLoopSoundEnd);
    call(rdram, ctx, gv::object_set_state, h, vram::loop_sound_holder_destroy);
    return true;
}

// a0 combatant: the loop sound's volume from its distance to the camera eye,
// the distance taken whole (truncated) and 200 at most.
void loop_sound_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t root = root_state(rdram, arg0(ctx));
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (!present_or_skip(view, "loop_sound_update", vram::loop_sound_update, "the camera view part", 0x30)) return;
    const uint32_t eye = load_u32(rdram, view + combatant::part_state) + 0x30;
    float sum = 0.0f;
    for (uint32_t i = 0; i < 3; ++i) {
        const float d = load_f32(rdram, root + combatant::x + 4 * i) - load_f32(rdram, eye + 4 * i);
        sum = sum + d * d;
    }
    ctx->f12.fl = sum;
    call(rdram, ctx, gv::float_sqrt);
    const int32_t volume = std::min(mips::trunc_w(ctx->f0.fl), kLoudest);
    call(rdram, ctx, gv::sound_queue_voice, kLoopSound, 1, static_cast<uint32_t>(volume));
}

// a0 loop-sound holder (its parent the combatant): while both sides stand and
// the phase runs, waits for the sustained state and then starts the sound and
// the aura; otherwise the end sound and the holder's end.
void loop_sound_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx), c = load_u32(rdram, h + kernel::obj::parent);
    const uint32_t own = own_side(rdram, c);
    if (loop_sound_ended(rdram, ctx, h, own)) return;
    if (!sustained(rdram, own)) return;
    call(rdram, ctx, gv::sound_play, kLoopSound);
    call(rdram, ctx, vram::loop_sound_update, c);
    call(rdram, ctx, vram::aura_holder_create, c, kGathered);
    call(rdram, ctx, gv::object_set_state, h, vram::hold_loop_sound_state);
}

void loop_sound_holder_destroy(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, gv::object_destroy, arg0(ctx)); }

// a0 holder: its end once every particle it made has ended.
void effect_holder_wait_children(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    if (load_u16(rdram, h + holder::made) <= load_u16(rdram, h + holder::finished))
        call(rdram, ctx, gv::object_set_state, h, vram::effect_holder_destroy);
}

// a0 combatant: the spark-burst holder under it; v0 the holder or 0. Which
// model points give its position, its second point and its type is not known:
// they stay as the pool cleared them (a type-0 burst at the origin).
void func_803711E8_132BEB8(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, gv::object_create_child, arg0(ctx), holder::kSparkBurst));
}

// a0 combatant, a1 reference whose first word is a part: the ring holder at
// the part's position.
void spawn_ring_holder(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), ref = arg1(ctx);
    const uint32_t own = own_side(rdram, c);
    const uint32_t h = call(rdram, ctx, gv::object_create_child, c, holder::kRing);
    if (h == 0) return;
    const uint32_t state = load_u32(rdram, load_u32(rdram, ref) + combatant::part_state);
    store_u32(rdram, h + holder::side, own);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, h + holder::x + 4 * i, load_f32(rdram, state + combatant::x + 4 * i));
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, h + holder::type + i, 0);
}

// a0 output vector, a1 combatant, a2 model reference: the midpoint of the
// combatant's model points 9 and 12.
void aura_anchor_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), c = arg1(ctx), ref = arg2(ctx);
    StackFrame frame(ctx, 0x18);
    const uint32_t model = load_u32(rdram, c + combatant::actor);
    call(rdram, ctx, gv::model_point_world_position, frame.addr(0), ref, model, 9);
    call(rdram, ctx, gv::model_point_world_position, frame.addr(0xC), ref, model, 0xC);
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, out + 4 * i, (load_f32(rdram, frame.addr(4 * i)) + load_f32(rdram, frame.addr(0xC + 4 * i))) * 0.5f);
}

// a0 combatant, a1 model reference: the aura holder under it; v0 the holder or 0.
void aura_holder_create(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, gv::object_create_child, arg0(ctx), holder::kAura));
}

// a0 projectile: its counters cleared and its flight started. The start and
// end colours its code byte selects are not known: they stay unset.
void projectile_first_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    store_u16(rdram, p + 0x3C, 0);
    store_u16(rdram, p + holder::finished, 0);
    store_u16(rdram, p + holder::made, 0);
    store_u8(rdram, p + 0x7C, 0);
    store_u8(rdram, p + 0x7D, 0);
    call(rdram, ctx, gv::object_set_state, p, vram::projectile_flight_state);
}

}  // namespace game::encounter_module
