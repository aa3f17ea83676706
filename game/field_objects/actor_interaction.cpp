// Whether the player stands close enough to one of the field's actors, facing
// it closely enough, to start an interaction, turning the player to face it:
// first within a short reach for any actor, then within a longer reach for the
// actors of the special class only.
#include "game/collision/camera.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_objects {
namespace {

constexpr const char* kName = "player_actor_interaction_check";
constexpr uint32_t kFoundActor = gs::at(0x244);  // u16, the last actor found
constexpr float kShortReach = 5.0f, kLongReach = 8.0f;
constexpr uint32_t kSpecialClass = 2;

struct Check {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t state;  // the player's root part state record
    uint32_t id;
    uint32_t facing = 0;  // the yaw from the player toward the actor

    float p(uint32_t k) const { return load_f32(rdram, state + 4 + 4 * k); }
    uint32_t entry(uint32_t routine) const { return call(rdram, ctx, routine, id); }

    // The actor within `reach` of the player's position, or 0.
    uint32_t touching(float reach) {
        ctx->f12.fl = p(0);
        ctx->f14.fl = p(1);
        return call(rdram, ctx, game::vram::find_actor_at_sphere, arg0(ctx), arg1(ctx), camera::bits(p(2)),
                    camera::bits(reach));
    }
    // The height test (below 3 whole units), then the facing direction and the
    // yaw normalised. False when the height test fails.
    bool near_in_height() {
        StackFrame frame(ctx, 0x10);
        const uint32_t buffer = frame.addr();
        call(rdram, ctx, game::vram::actor_entry_get_pose, id, buffer);
        const float ax = load_f32(rdram, buffer), ay = load_f32(rdram, buffer + 4), az = load_f32(rdram, buffer + 8);
        const float dy = p(1) - ay;
        const int16_t h = static_cast<int16_t>(mips::trunc_w(dy < 0.0f ? -dy : dy));
        if (h >= 3) return false;
        facing = (0x1800 - camera::atan2_of(rdram, ctx, p(2) - az, p(0) - ax)) & 0x1FFF;
        store_u16(rdram, state + 0x12, load_u16(rdram, state + 0x12) & 0x1FFF);
        return true;
    }
    // Within an eighth of a turn of the facing direction, the shorter way round.
    bool faces() const {
        uint32_t d = (load_u16(rdram, state + 0x12) - facing) & 0x1FFF;
        if (d >= 0x1000) d = 0x2000 - d;
        return d <= 0x400;
    }
    uint32_t turn_and(uint32_t result) const {
        store_u16(rdram, state + 0x12, static_cast<uint16_t>(facing));
        return result;
    }
};

uint32_t short_reach(Check& c) {
    store_u16(c.rdram, kFoundActor, static_cast<uint16_t>(c.id));
    const uint32_t cls = c.entry(game::vram::actor_entry_byte8) & 0xFF;
    if (cls == 0 || !c.near_in_height()) return 0;
    if (c.entry(game::vram::actor_entry_flag1) == 0) {
        // The side argument (a1) is whatever the register holds.
        c.ctx->r4 = sext(cls);
        return call(c.rdram, c.ctx, game::vram::side_record_byte) >= 99 ? 0 : c.turn_and(1);
    }
    if (c.entry(game::vram::actor_entry_flags_1_and_2) != 0 || !c.faces()) return 0;
    return c.turn_and((c.entry(game::vram::actor_entry_byte9) & 0xFF) == kSpecialClass ? 2 : 1);
}

uint32_t long_reach(Check& c) {
    store_u16(c.rdram, kFoundActor, static_cast<uint16_t>(c.id));
    if ((c.entry(game::vram::actor_entry_byte8) & 0xFF) == 0 || c.entry(game::vram::actor_entry_flag1) == 0 ||
        (c.entry(game::vram::actor_entry_byte9) & 0xFF) != kSpecialClass ||
        c.entry(game::vram::actor_entry_flags_1_and_2) != 0)
        return 0;
    if (!c.near_in_height() || !c.faces()) return 0;
    return c.turn_and(2);
}

}  // namespace

// No arguments: v0 0 (no interaction), 1 (an ordinary actor) or 2 (the special class).
void player_actor_interaction_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = present_or_skip(part, kName, vram::player_actor_interaction_check, "player root part", 0x30)
                               ? load_u32(rdram, part + 0x2C)
                               : 0;
    if (state == 0 || !present_or_skip(state, kName, vram::player_actor_interaction_check, "root part state", 0x14))
        return set_v0(ctx, 0);
    Check c{rdram, ctx, state, 0};
    c.id = c.touching(kShortReach);
    if (c.id != 0) return set_v0(ctx, short_reach(c));
    c.id = c.touching(kLongReach);
    set_v0(ctx, c.id == 0 ? 0 : long_reach(c));
}

}  // namespace game::field_objects
