// Objects that go with an encounter: the kind-283 companion, the watcher that
// leaves once its side is beaten, the item dropper of the beaten opponent,
// the routine that removes its own object and the empty routines.
#include "game/encounter/combatant_states.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::encounter {

namespace {

constexpr uint32_t kCompanionTemplate = 0x8023C8F8;
constexpr uint32_t kCompanionClear = 0x6C, kCompanionOwner = 0x70;  // companion fields
constexpr uint32_t kDropped = 0x90;                                 // dropper: items spawned
constexpr uint32_t kMostDrops = 3;
constexpr uint8_t kDropFrom = 3;                                    // opponent's +0x2F8

bool beaten(uint8_t* rdram, uint32_t side_record) { return field_of(status_of(rdram, side_record), status::stage) != 0; }

}  // namespace

// a0 combatant: its companion, for kind 283 of side byte 3 outside scene 10.
void kind283_companion_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx);
    if (load_u16(rdram, kSceneId) == 10 ||
        load_u8(rdram, load_u32(rdram, combatant + 0x5C) + slot::side_byte) != 3 ||
        load_u16(rdram, combatant + 0x36) != 283)
        return;
    const uint32_t c = call(rdram, ctx, game::vram::object_create_child, combatant, kCompanionTemplate);
    if (c == 0) return;
    store_u16(rdram, c + kCompanionClear, 0);
    store_u32(rdram, c + kCompanionOwner, combatant);
}

// The companion stays while the encounter runs; once it leaves (phase 14)
// the companion removes itself next frame.
void companion_state(uint8_t* rdram, vuderu_context* ctx) {
    if (encounter_phase(rdram) == phase::leaving)
        call(rdram, ctx, game::vram::object_set_state, arg0(ctx), vram::object_self_destroy);
}

void object_self_destroy(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, game::vram::object_destroy, arg0(ctx)); }

// The object goes once its side (by its parent) is beaten or the encounter leaves.
void side_linked_object_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const bool player = load_u32(rdram, o + kernel::obj::parent) == load_u32(rdram, kPlayerCombatant);
    if (beaten(rdram, player ? kPlayerSide : kOpponentSide) || encounter_phase(rdram) == phase::leaving)
        call(rdram, ctx, game::vram::object_destroy, o);
}

void drop_spawner_init(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, arg0(ctx) + kDropped, 0);
    call(rdram, ctx, game::vram::object_set_state, arg0(ctx), vram::drop_spawner_run);
}

// Up to three items, one a frame, where the opponent stands when the
// player's exchange has worn it down; gone once the opponent is beaten.
void drop_spawner_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint8_t dropped = load_u8(rdram, o + kDropped);
    if (load_u8(rdram, kActingSide) == 0 && load_u8(rdram, kOpponentSide + side::state_2f8) >= kDropFrom &&
        encounter_phase(rdram) == 9 && dropped < kMostDrops) {
        const uint32_t foe = load_u32(rdram, load_u32(rdram, kOpponentSlot));
        const uint32_t st = load_u32(rdram, load_u32(rdram, foe + kernel::obj::first_part) + kernel::part::state);
        ctx->f12.fl = load_f32(rdram, st + 0x04);
        ctx->f14.fl = load_f32(rdram, st + 0x08);
        const uint32_t id = call_args(rdram, ctx, game::vram::register_field_actor,
                                      {0, 0, load_u32(rdram, st + 0x0C),
                                       static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, st + 0x12))), 0, 1, 0});
        if (id != 0) call(rdram, ctx, game::vram::actor_entry_set_flag4, id & 0xFF);  // an item not made is not marked
        store_u8(rdram, o + kDropped, static_cast<uint8_t>(dropped + 1));
    }
    if (beaten(rdram, kOpponentSide)) call(rdram, ctx, game::vram::object_destroy, o);
}

}  // namespace game::encounter
