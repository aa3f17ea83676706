// The player's animation sounds: the animation words 0x01680002..0x01680052 as
// rows of triggers and effects (surface sounds, fixed sounds, the probes ahead
// of and below the player, volume scales); other words take the general step rule.
#include <span>

#include "game/field_effects/field_sounds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;

// Chooses the sound that belongs to the current frame of the player's animation. The animation
// word selects rows of a table, the rows' triggers are tested against the frame and flags of the
// reference, and the first one that fires applies its row's effect, which may write a sound id to
// the caller's halfword. Effects take a fixed id, the last surface's sound or the outcome of a
// collision segment near the player. A word that has a row does not reach the general step rule,
// even on frames where nothing fires.
constexpr uint32_t kFirstWord = 0x01680002, kWords = 81;
constexpr uint32_t kQueryHit = 0x801BBF4A;  // u8 of the collision query result

// A trigger: speed-scaled (s) or plain (p) frame, with a condition on bit 1 of
// the flags or of the frame halfword.
enum class When : uint8_t { any, flags_clear, flags_set, frame_set, frame_clear };
struct Trigger {
    bool scaled;
    uint8_t frame;
    When when = When::any;
};
enum class Effect : uint8_t { surface_b, surface_a, run_by_a, fixed, forward, ground, last_b_then_ground };
// `triggers` must match the number of entries given in t: the unused ones are zero-filled and
// would otherwise be tested as plain frame 0. A scale_at of 0 leaves the caller's scale alone.
struct Row {
    uint32_t word;
    Trigger t[3];
    uint8_t triggers;
    Effect effect;
    uint16_t value = 0;      // the fixed sound, or the ground probe's distance
    uint32_t scale_at = 0;   // a scale written on every call
};
constexpr Trigger s(uint8_t n, When w = When::any) { return {true, n, w}; }
constexpr Trigger p(uint8_t n, When w = When::any) { return {false, n, w}; }

// Rows may share a word and are tried in order, as for 0x01680020. Its frames 2 and 18 have bit 1
// set and 20 and 24 have it clear, so those conditions matter when scale_frame_count returns a
// different number.
constexpr Row kRows[] = {
    {0x01680002, {s(13)}, 1, Effect::surface_b},
    {0x01680015, {s(10), s(30)}, 2, Effect::run_by_a},
    {0x01680018, {s(20), s(40)}, 2, Effect::fixed, 1655},
    {0x01680019, {s(22)}, 1, Effect::fixed, 1655},
    {0x0168001A, {s(20), s(40)}, 2, Effect::fixed, 1655},
    {0x0168001B, {s(20), s(40)}, 2, Effect::fixed, 1655},
    {0x0168001C, {s(12), s(23, When::flags_clear), s(1, When::flags_set)}, 3, Effect::fixed, 1655},
    {0x0168001D, {s(20), s(40)}, 2, Effect::fixed, 1655},
    {0x0168001E, {p(8)}, 1, Effect::forward},
    {0x0168001F, {p(1), p(9)}, 2, Effect::forward},
    {0x01680020, {p(2, When::frame_set), p(18, When::frame_set)}, 2, Effect::forward},
    {0x01680020, {p(20, When::frame_clear), p(24, When::frame_clear)}, 2, Effect::surface_b},
    {0x01680023, {p(22), p(34)}, 2, Effect::ground, 3},
    {0x01680026, {p(16), p(36), p(50)}, 3, Effect::last_b_then_ground, 5},
    {0x0168002B, {p(5)}, 1, Effect::fixed, 280},
    {0x0168002F, {p(4), p(15)}, 2, Effect::forward},
    {0x01680030, {s(22)}, 1, Effect::fixed, 1655},
    {0x01680031, {p(27), p(42), p(57)}, 3, Effect::fixed, 1676},
    {0x0168003E, {s(10), s(28)}, 2, Effect::surface_b},
    {0x0168003F, {s(9), s(21)}, 2, Effect::surface_b, 0, 0x801E3F14},
    {0x01680040, {s(9), s(18)}, 2, Effect::surface_a, 0, 0x801E3F18},
    {0x0168004C, {p(1)}, 1, Effect::surface_a, 0, 0x801E3F1C},
    {0x0168004D, {p(1)}, 1, Effect::surface_a, 0, 0x801E3F20},
    {0x0168004E, {p(12)}, 1, Effect::surface_a, 0, 0x801E3F24},
    {0x01680051, {p(2)}, 1, Effect::surface_a, 0, 0x801E3F28},
    {0x01680052, {p(2)}, 1, Effect::surface_a, 0, 0x801E3F28},
};

struct Call {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t ref, sound;
    Vec3 at;
};

// The condition is tested first, so a trigger that fails it makes no call. The frame conditions
// look at the running frame at +4, not at the number in the table.
bool fires(const Call& c, const Trigger& t) {
    const uint16_t flags = load_u16(c.rdram, c.ref + 6), frame = load_u16(c.rdram, c.ref + 4);
    switch (t.when) {
        case When::flags_clear: if (flags & 2) return false; break;
        case When::flags_set: if (!(flags & 2)) return false; break;
        case When::frame_set: if (!(frame & 2)) return false; break;
        case When::frame_clear: if (frame & 2) return false; break;
        case When::any: break;
    }
    if (t.scaled) return frame_fires(c.rdram, c.ctx, c.ref, t.frame);
    // A plain trigger needs the exact frame; a frame that is stepped over does not fire it later.
    return frame == (call(c.rdram, c.ctx, game::vram::scale_frame_count, t.frame) & 0xFFFF);
}

// sin and cos of the player's heading.
struct Heading {
    float sin, cos;
};
Heading heading(const Call& c) {
    const uint32_t state = load_u32(c.rdram, load_u32(c.rdram, gs::at(gs::player_root_part)) + kernel::part::state);
    // The heading is sign-extended to a full register, so -1 is passed as 0xFFFFFFFF.
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(c.rdram, state + 0x12)));
    call(c.rdram, c.ctx, game::vram::angle_sin, h);
    // The sine must be saved before the cosine call, which returns in the same register.
    const float s = c.ctx->f0.fl;
    call(c.rdram, c.ctx, game::vram::angle_cos, h);
    return {s, c.ctx->f0.fl};
}

// from.x and from.y go in the float registers; the first two words of the list hold their places.
uint32_t segment(const Call& c, Vec3 from, Vec3 to) {
    c.ctx->f12.fl = from.x;
    c.ctx->f14.fl = from.y;
    return call_args(c.rdram, c.ctx, field_control::vram::field_segment_blocked,
                     {arg0(c.ctx), arg1(c.ctx), f32_bits(from.z), f32_bits(to.x), f32_bits(to.y), f32_bits(to.z)});
}

void forward_probe(const Call& c) {
    const Heading h = heading(c);
    segment(c, c.at, {static_cast<float>(c.at.x + h.sin * 10.0), c.at.y, static_cast<float>(c.at.z + h.cos * 10.0)});
    // The kind of hit decides here, not the segment's return value. Any kind other than 3, 4 and
    // 10 leaves the sound halfword as it was.
    const uint8_t hit = load_u8(c.rdram, kQueryHit);
    if (hit == 3) store_u16(c.rdram, c.sound, 1704);
    if (hit == 4 || hit == 10) store_u16(c.rdram, c.sound, 1703);
}

void ground_probe(const Call& c, double d) {
    const Heading h = heading(c);
    const float x = static_cast<float>(c.at.x + h.sin * d), z = static_cast<float>(c.at.z + h.cos * d);
    // The segment runs down through a point d ahead of the player: at y 100 it goes from 120 to
    // 90. Without a hit nothing is written.
    if (segment(c, {x, static_cast<float>(c.at.y + 20.0), z}, {x, static_cast<float>(c.at.y - 10.0), z}) != 0)
        store_u16(c.rdram, c.sound, last_surface_sound(c.rdram, true));
}

void apply(const Call& c, const Row& r) {
    switch (r.effect) {
        case Effect::surface_b: return store_u16(c.rdram, c.sound, last_surface_sound(c.rdram, true));
        case Effect::surface_a: return store_u16(c.rdram, c.sound, last_surface_sound(c.rdram));
        case Effect::run_by_a: {
            // Both ends count: 1650 and 1653 give 1677, while 1649 and 1654 give 1676.
            const uint16_t a = last_surface_sound(c.rdram);
            return store_u16(c.rdram, c.sound, a >= 1650 && a <= 1653 ? 1677 : 1676);
        }
        case Effect::fixed: return store_u16(c.rdram, c.sound, r.value);
        case Effect::forward: return forward_probe(c);
        case Effect::ground: return ground_probe(c, r.value);
        case Effect::last_b_then_ground:
            // Written first as the fallback: it stands when the probe finds no ground and is
            // replaced when it does.
            store_u16(c.rdram, c.sound, last_surface_sound(c.rdram, true));
            return ground_probe(c, r.value);
    }
}

}  // namespace

// a0 reference, a1 u16 sound out, a2 f32 scale out, a3 x, fifth and sixth arguments y, z.
void player_anim_sound_table(uint8_t* rdram, vuderu_context* ctx) {
    // The arguments are read before any call is made, because calls reuse the same registers.
    const uint32_t ref = arg0(ctx), sound = arg1(ctx), scale = arg2(ctx);
    const Call c{rdram, ctx, ref, sound,
                 {std::bit_cast<float>(arg3(ctx)), std::bit_cast<float>(stack_arg(rdram, ctx, 4)),
                  std::bit_cast<float>(stack_arg(rdram, ctx, 5))}};
    const uint32_t word = load_u32(rdram, ref);
    bool listed = false;
    // The subtraction is unsigned, so words below the first wrap to large values and fail the same
    // test. 0x01680052 gives 80 and passes; 0x01680053 gives 81 and does not.
    if (word - kFirstWord < kWords) {
        for (const Row& r : kRows) {
            if (r.word != word) continue;
            listed = true;
            // Done before the triggers are tested, so the scale is also set on frames without a
            // sound.
            if (r.scale_at != 0) store_f32(rdram, scale, load_f32(rdram, r.scale_at));
            for (const Trigger& t : std::span(r.t, r.triggers))
                if (fires(c, t)) return apply(c, r);
        }
    }
    if (!listed) call(rdram, ctx, fv::player_step_sound, ref, sound, scale);
}

}  // namespace game::field_effects
