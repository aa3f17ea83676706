// The kind modules' frame on the host's side: loading a kind's module, calling
// its hook, the parked planner's wait, the pad clear, the stick and facing
// tests and the move's class buttons.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/encounter/ai_support.h"
#include "game/encounter/encounter_records.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"

namespace game::encounter {

namespace {

constexpr uint32_t kModuleArea = 0x801BBC10;   // word: where code file 57 lies
constexpr uint32_t kFileExtents = 0x80037C5C;  // {start, end} per file, from file 1
constexpr uint32_t kEncounterModuleFile = 57;
constexpr uint64_t kRdramEnd = 0x80800000;
constexpr uint32_t kAxis = gs::at(0xB98);            // u16, the encounter axis
constexpr uint32_t kGroundDistance = gs::at(0xB94);  // f32
constexpr uint32_t kMoves = 37;

uint32_t side_of_combatant(uint8_t* rdram, uint32_t combatant) {
    return combatant == load_u32(rdram, kPlayerCombatant) ? kPlayerSide : kOpponentSide;
}

// The facing of `combatant` against the encounter axis (a half turn further for
// the opponent side), folded to 0..0x1000, below `tolerance`.
bool facing_within(uint8_t* rdram, uint32_t combatant, bool player, int16_t tolerance) {
    const uint32_t state = load_u32(rdram, load_u32(rdram, combatant + 0x24) + 0x2C);
    const uint16_t heading = load_u16(rdram, state + 0x12);
    const uint32_t axis = load_u16(rdram, kAxis) + (player ? 0 : 0x1000);
    const uint32_t d = axis - heading;
    const int32_t folded = (d & 0x1000) != 0 ? static_cast<int32_t>(0x2000 - (d & 0x1FFF)) : static_cast<int32_t>(d & 0xFFF);
    return folded < tolerance;
}

// The circling stick of a kind object: across the foe's direction, a half turn
// more when the mask finds no bit of the object's clock and again when `flip`.
void circle_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t k, uint32_t pad, uint32_t mask, bool flip) {
    uint32_t turn = (mask & load_u32(rdram, k + kind::clock)) == 0 ? 0x1000 : 0;
    if (flip) turn += 0x1000;
    const uint32_t theta = call(rdram, ctx, vram::side_angle_to_foe, k) + view_offset(rdram) + turn + 0x800;
    stick_vector(rdram, ctx, pad, theta & 0x1FFF, 40.0f);
}

}  // namespace

uint32_t view_offset(uint8_t* rdram) {
    return static_cast<uint32_t>(0x2800 - load_s16(rdram, kViewHeading)) & 0x1FFF;
}

void stick_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length) {
    call(rdram, ctx, game::vram::angle_cos, heading);
    store_u16(rdram, pad + 0x06, static_cast<uint16_t>(mips::trunc_w(ctx->f0.fl * -length)));
    call(rdram, ctx, game::vram::angle_sin, heading);
    store_u16(rdram, pad + 0x08, static_cast<uint16_t>(mips::trunc_w(ctx->f0.fl * length)));
}

// a0 kind object, a1 pad record, a2 mask: a stick vector of 40 across the foe's direction.
void ai_stick_circle_foe(uint8_t* rdram, vuderu_context* ctx) {
    circle_stick(rdram, ctx, arg0(ctx), arg1(ctx), arg2(ctx) & 0xFF, false);
}

// The same, turned back when a3 (a float's bits) is farther than the foe on the ground.
void ai_stick_circle_foe_flip(uint8_t* rdram, vuderu_context* ctx) {
    const bool flip = std::bit_cast<float>(arg3(ctx)) > load_f32(rdram, kGroundDistance);
    circle_stick(rdram, ctx, arg0(ctx), arg1(ctx), arg2(ctx) & 0xFF, flip);
}

// a0 driver, a1 pad record, a2 period n: away from the foe while the object's
// counter is below n, toward it from 3n to 4n, the counter back to 0 from 4n.
void ai_stick_approach_retreat(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), pad = arg1(ctx), n = arg2(ctx) & 0xFF;
    const uint32_t c = load_u8(rdram, k + kind::approach);
    if (c >= 4 * n) return store_u8(rdram, k + kind::approach, 0);
    if (c >= n && c < 3 * n) return;
    const uint32_t toward = (view_offset(rdram) + call(rdram, ctx, vram::side_angle_to_foe, k)) & 0x1FFF;
    stick_vector(rdram, ctx, pad, c < n ? toward ^ 0x1000 : toward, 40.0f);
}

// a0 driver: v0 1 when its combatant faces along the axis within its side's tolerance.
void side_facing_within_tolerance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = kind_owner(rdram, arg0(ctx));
    const uint32_t own = side_of_combatant(rdram, combatant);
    set_v0(ctx, facing_within(rdram, combatant, own == kPlayerSide, load_s16(rdram, own + side::tolerance)) ? 1 : 0);
}

// a0 combatant: the same test for a combatant given directly.
void combatant_facing_axis(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx);
    const bool player = combatant == load_u32(rdram, kPlayerCombatant);
    const uint32_t own = player ? kPlayerSide : kOpponentSide;
    set_v0(ctx, facing_within(rdram, combatant, player, load_s16(rdram, own + side::tolerance)) ? 1 : 0);
}

// a0 pad record, a1 side record: L and the C button of the planned move's class.
void move_class_flags(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t pad = arg0(ctx), s = arg1(ctx);
    const uint32_t m = load_u8(rdram, s + side::move);
    if (m >= kMoves) return;
    const uint8_t c = load_u8(rdram, kMoveRows + kMoveRowSize * m + 9);
    bool x = c == 1 || c == 3, y = m >= 14;
    const uint8_t mode = load_u8(rdram, s + side::mode);
    if (mode == 1 || mode == 3) x = !x;
    if (mode == 2 || mode == 3) y = !y;
    const uint16_t button = x ? (y ? 0x02 : 0x08) : (y ? 0x04 : 0x01);
    store_u16(rdram, pad + 0x02, static_cast<uint16_t>(0x20 | button));
}

// a0 kind object, a1 side record: v0 1 when the signs of the four direction
// values make a new mask other than 0.
void ai_direction_mask_changed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), s = arg1(ctx);
    uint8_t mask = 0;
    for (uint32_t i = 0; i < 4; ++i)
        if (load_s16(rdram, s + side::direction_values + 2 * i) < 0) mask = static_cast<uint8_t>(mask | 1u << i);
    const uint8_t before = load_u8(rdram, k + kind::direction_mask);
    store_u8(rdram, k + kind::direction_mask, mask);
    set_v0(ctx, mask != 0 && mask != before ? 1 : 0);
}

// a0 driver: clears the held and pressed buttons and the stick of its side's pad.
void side_pad_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t pad = kind_of_player_side(rdram, arg0(ctx)) ? kPlayerPad : kOpponentPad;
    for (uint32_t off : {0x02u, 0x04u, 0x06u, 0x08u}) store_u16(rdram, pad + off, 0);
}

// A parked planner: at phase 5 either its choice stands (copied back to its
// side) or, when its side acts or the foe is marked, it is asked to choose
// again; then its own state routine is back.
void planner_wait_for_turn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint32_t combatant = load_u32(rdram, p + kernel::obj::parent);
    const bool player = combatant == load_u32(rdram, kPlayerCombatant);
    const uint32_t own = player ? kPlayerSide : kOpponentSide, foe = player ? kOpponentSide : kPlayerSide;
    if (load_u8(rdram, kPhase) != phase::fighting) return;
    if (load_u8(rdram, kActingSide) == (player ? 0 : 1) || load_u8(rdram, foe + side::foe_marked) != 0) {
        store_u8(rdram, p + kind::replan, 2);
        store_u16(rdram, p + kind::flags, 0);
    } else {
        store_u8(rdram, own + side::category, load_u8(rdram, p + kind::planned_category));
        store_u8(rdram, own + side::move, load_u8(rdram, p + kind::planned_move));
        store_u8(rdram, p + kind::replan, 0);
    }
    call(rdram, ctx, game::vram::object_set_state, p, load_u32(rdram, p + kind::resume_routine));
}

// a0 combatant: its kind's module, loaded behind code file 57.
void kind_module_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t kind = load_u16(rdram, arg0(ctx) + 0x36);
    const uint32_t file = kinds::module_file(kind);
    const uint32_t ext = kFileExtents + 8 * (kEncounterModuleFile - 1);
    const uint32_t at = load_u32(rdram, kModuleArea) + (load_u32(rdram, ext + 4) - load_u32(rdram, ext));
    const uint32_t size = call(rdram, ctx, game::vram::file_mem_size, file);
    if (at < 0x80000000u || at + uint64_t{size} > kRdramEnd) {
        static cvlog::Limiter said{1};
        if (said.allow())
            game_report("%s: code file %u at 0x%08X (%u bytes) would run past the 8 MB of RDRAM: nothing is loaded",
                        GAME_REPORT_NAME(kind_module_load), file, at, size);
        return;
    }
    call(rdram, ctx, game::vram::file_load, file, at);
}

// a0 an object, a1 a side record: the hook of the kind of that side's combatant, with both.
void kind_module_hook_call(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a0 = arg0(ctx), s = arg1(ctx);
    const uint32_t combatant = load_u32(rdram, s == kPlayerSide ? kPlayerCombatant : kOpponentCombatant);
    call(rdram, ctx, kinds::module_row(load_u16(rdram, combatant + 0x36)).hook, a0, s);
}

void host_idle_routine(uint8_t*, vuderu_context*) {}

}  // namespace game::encounter
