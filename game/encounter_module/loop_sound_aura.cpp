// The sustained state's loop sound while it lasts, and its aura: two
// four-colour particle effects placed on the combatant's anchor point, whose
// holder follows the combatant and ends once the state and both effects have.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field_effects::vram;
constexpr uint32_t kOuterSize = 0x8038B440, kInnerSize = 0x8038B444;
constexpr uint16_t kEnded = 0x8000;  // bit 15 of the finished count: the aura is over

uint32_t sustained_bits(uint8_t* rdram, uint32_t side_record) {
    return (load_u32(rdram, side_record + side::status) >> side::kSustainedShift) & side::kSustainedMask;
}

// The combatant's anchor point into the holder's position.
void follow(uint8_t* rdram, vuderu_context* ctx, uint32_t h, uint32_t c) {
    StackFrame frame(ctx, 0x10);
    call(rdram, ctx, gv::object_gather_parts, c);
    call(rdram, ctx, vram::aura_anchor_point, frame.addr(0), c, kGathered);
    call(rdram, ctx, gv::object_gather_parts, h);
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, h + holder::x + i, load_u32(rdram, frame.addr(i)));
}

struct AuraEffect {
    uint8_t kind;
    uint8_t colours[16];  // A, B, C, D
    uint8_t b94;
    uint32_t size_at;
    uint8_t b96;
};
constexpr AuraEffect kAura[2] = {
    {50, {255, 0, 255, 0, 255, 255, 0, 128, 0, 255, 255, 0, 255, 0, 255, 128}, 2, kOuterSize, 4},
    {49, {255, 0, 255, 64, 255, 255, 0, 128, 0, 255, 255, 192, 255, 0, 255, 64}, 1, kInnerSize, 5},
};
}  // namespace

// a0 loop-sound holder (its parent the combatant): the volume kept while the
// sustained state lasts; the end sound and the wait for the next state when
// it ends; the end sound and the holder's end when the phase leaves the fight
// or a side goes down.
void hold_loop_sound_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx), c = load_u32(rdram, h + kernel::obj::parent);
    const uint32_t own = own_side(rdram, c);
    if (loop_sound_ended(rdram, ctx, h, own)) return;
    if (sustained(rdram, own)) {
        call(rdram, ctx, vram::loop_sound_update, c);
        return;
    }
    call(rdram, ctx, gv::sound_play, kLoopSoundEnd);
    call(rdram, ctx, gv::object_set_state, h, vram::loop_sound_wait_state);
}

// a0 aura holder (its parent the combatant): placed on the anchor point, its
// two effects released there, then it follows.
void aura_holder_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx), c = load_u32(rdram, h + kernel::obj::parent);
    follow(rdram, ctx, h, c);
    const uint32_t x = load_u32(rdram, h + holder::x), y = load_u32(rdram, h + holder::y), z = load_u32(rdram, h + holder::z);
    for (const AuraEffect& e : kAura) {
        const uint32_t size = load_u32(rdram, e.size_at);
        const auto& k = e.colours;
        call_args(rdram, ctx, fv::effect_spawn,
                  {h, e.kind, x, y, z, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], k[10], k[11], k[12], k[13],
                   k[14], k[15], e.b94, 24, size, size, size, f32_bits(0.0f), e.b96});
    }
    call(rdram, ctx, gv::object_set_state, h, vram::aura_holder_follow);
}

// a0 aura holder: on the anchor point every frame; marked ended once the
// sustained-state bits are 0, and destroyed when both effects have ended too.
void aura_holder_follow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx), c = load_u32(rdram, h + kernel::obj::parent);
    const uint32_t own = own_side(rdram, c);
    follow(rdram, ctx, h, c);
    if (sustained_bits(rdram, own) == 0) store_u16(rdram, h + holder::finished, load_u16(rdram, h + holder::finished) | kEnded);
    if ((load_u16(rdram, h + holder::made) | kEnded) <= load_u16(rdram, h + holder::finished))
        call(rdram, ctx, gv::object_set_state, h, vram::effect_holder_destroy);
}

}  // namespace game::encounter_module
