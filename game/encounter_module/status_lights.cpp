// Status lighting: a part's tree position by its list index, the status light
// controller's creation and the colour wave of its channels.
#include "game/encounter_module/module_records.h"
#include "game/kernel/kernel_vram.h"
#include "game/shared/shared_vram.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kPartOrderMap = 0x8038CCE0;  // one byte per tree position
constexpr uint32_t kLightTemplate = 0x803883E0;
constexpr uint32_t kActorParts = 0x0C;          // u16 of the actor record: its part count
uint32_t part_count(uint8_t* rdram, uint32_t c) { return load_u16(rdram, load_u32(rdram, c + combatant::actor) + kActorParts); }
}  // namespace

// a0 combatant, a1 list index: v0 the first tree position mapped to it, or 255.
void light_part_tree_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = part_count(rdram, arg0(ctx)), index = arg1(ctx) & 0xFF;
    for (uint32_t i = 0; i < n; ++i)
        if (load_u8(rdram, kPartOrderMap + i) == index) return set_v0(ctx, i);
    set_v0(ctx, 255);
}

// a0 combatant, a1 parent: its parts' light lists cleared and the controller
// made under a1; v0 the controller or 0.
void status_light_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parent = arg1(ctx);
    call(rdram, ctx, gv::clear_parts_state_34, c);
    const uint32_t o = call(rdram, ctx, gv::object_create_child, parent, kLightTemplate);
    if (o != 0) {
        store_u32(rdram, o + 0x2C, c);
        store_u8(rdram, o + 0x30, c == load_u32(rdram, kPlayerCombatant) ? 0 : 1);
        store_u8(rdram, o + 0x31, static_cast<uint8_t>(part_count(rdram, c)));
    }
    set_v0(ctx, o);
}

// a0 value at t = +1, a1 value at t = -1, a2 t (bits): v0 the low byte of
// half x t + mid in single precision, truncated.
void colour_channel_wave(uint8_t*, vuderu_context* ctx) {
    const int32_t peak = static_cast<int32_t>(arg0(ctx) & 0xFF), base = static_cast<int32_t>(arg1(ctx) & 0xFF);
    const int32_t mid = (peak + base) >> 1, half = (peak - base) / 2;
    const float t = std::bit_cast<float>(arg2(ctx));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(static_cast<float>(half) * t + static_cast<float>(mid))) & 0xFF);
}

}  // namespace game::encounter_module
