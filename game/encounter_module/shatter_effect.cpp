// The shatter effect's own states: the host's parts turned to silhouettes,
// twelve frames of random flicker, the break-up into one piece per drawn part
// at its attachment point, and the end once the last piece has gone.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kShatterHost = 0x8038CFB0, kShatterHostRoot = 0x8038CFB4, kShatterStatus = 0x801BC78A;
constexpr uint32_t kPieceParams = 0x8038CF70, kPieceTemplate = 0x803897E0, kPiecePartTemplate = 0x80389808;
constexpr uint32_t kSilhouette = 0xC0389820, kPieceList = 0xC0389880, kPiecePriority = 0x80000900;
constexpr uint32_t kEffectFrames = 0x90, kEffectParts = 0x94;
constexpr uint32_t kRenderMode = 0x24, kDisplayList = 0x30, kColour1 = 0x48, kScale = 0x18, kVisible = 0x22, kPriority = 0x24;
constexpr uint32_t kBreakSound = 312, kPiecesSound = 313, kFlickerFrames = 11;

uint32_t part_state_of(uint8_t* rdram, uint32_t i) { return load_u32(rdram, load_u32(rdram, kGathered + 4 * i) + combatant::part_state); }
// The model's per-part words: a negative one leaves the part out.
bool drawn(uint8_t* rdram, uint32_t host, uint32_t i) {
    const uint32_t array = load_u32(rdram, load_u32(rdram, host + combatant::actor) + 4);
    return load_s32(rdram, array + 4 * i) >= 0;
}
}  // namespace

// a0 effect: the host's drawn parts as black silhouettes, the break sound, the flicker.
void shatter_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx), host = load_u32(rdram, kShatterHost);
    store_u32(rdram, kShatterHostRoot, load_u32(rdram, host + combatant::first_part));
    store_u16(rdram, e + kEffectFrames, 0);
    store_u8(rdram, e + kEffectParts, static_cast<uint8_t>(load_u16(rdram, load_u32(rdram, host + combatant::actor) + 0xC)));
    call(rdram, ctx, gv::object_gather_parts, host);
    for (uint32_t i = 1; i < load_u8(rdram, e + kEffectParts); ++i) {
        if (!drawn(rdram, host, i)) continue;
        const uint32_t st = part_state_of(rdram, i);
        store_u32(rdram, st + kRenderMode, load_u32(rdram, st + kRenderMode) | 0x100);
        store_u32(rdram, st + kDisplayList, kSilhouette);
        for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, st + kColour1 + k, 0);
        store_u8(rdram, st + kColour1 + 3, 255);
    }
    call(rdram, ctx, gv::sound_play_twin, kBreakSound, 0, load_u8(rdram, e + kEffectParts));
    call(rdram, ctx, gv::object_set_state, e, vram::shatter_flicker);
}

// a0 effect: random colours on the host's parts each frame; on the twelfth
// the model hidden and a piece made at each drawn part's attachment point.
void shatter_flicker(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx), host = load_u32(rdram, kShatterHost);
    uint32_t c[4];
    for (uint32_t& v : c) v = call(rdram, ctx, gv::random_number, 256);
    call_args(rdram, ctx, vram::shatter_tint_host_parts, {e, c[0], c[1], c[2], c[3]});
    const int32_t count = load_s16(rdram, e + kEffectFrames);
    store_u16(rdram, e + kEffectFrames, static_cast<uint16_t>(count + 1));
    if (count < static_cast<int32_t>(kFlickerFrames)) return;
    store_u8(rdram, load_u32(rdram, kGathered) + kVisible, 0);
    call(rdram, ctx, gv::object_gather_parts, host);
    StackFrame frame(ctx, 0x10);
    for (uint32_t i = 1; i < load_u8(rdram, e + kEffectParts); ++i) {
        if (!drawn(rdram, host, i)) continue;
        const uint32_t piece = call(rdram, ctx, gv::object_create_child, e, kPieceTemplate);
        const uint32_t src = part_state_of(rdram, i);
        store_u32(rdram, kPieceParams + 0x14, 0x301);
        store_u16(rdram, kPieceParams + 0x18, load_u16(rdram, src));
        store_u32(rdram, kPieceParams + 0x1C, load_u32(rdram, src + 0x28));
        const uint32_t part = call(rdram, ctx, gv::part_create, piece, kPiecePartTemplate);
        store_u32(rdram, part + kPriority, kPiecePriority);
        const uint32_t st = load_u32(rdram, part + combatant::part_state);
        const uint32_t root = part_state_of(rdram, 0);
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, st + kScale + k, load_u32(rdram, root + kScale + k));
        store_u32(rdram, st + kDisplayList, kPieceList);
        call(rdram, ctx, gv::actor_point_position, frame.addr(0), host, i);
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, st + combatant::x + k, load_u32(rdram, frame.addr(k)));
    }
    call(rdram, ctx, gv::sound_play_twin, kPiecesSound);
    call(rdram, ctx, gv::object_set_state, e, vram::shatter_sparks);
}

// a0 effect: its end once its last piece has gone; the host sees the status 2.
void shatter_wait_pieces(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx);
    if (load_u32(rdram, e + kernel::obj::child) != 0) return;
    call(rdram, ctx, gv::object_destroy, e);
    store_u16(rdram, kShatterStatus, 2);
}

}  // namespace game::encounter_module
