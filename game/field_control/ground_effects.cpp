// The player's ground effects: in areas 77, 80 and 81, drift objects raised at
// the player's feet on chosen frames of the player's motion, single effects
// above the player and scattered ones flying outward along the ground.
#include "game/field_control/field_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {
// On each frame the state routine probes the ground, checks the surface against the area, and only
// then builds a GroundEffects from the player's position and heading. The motion number and frame,
// read from the player's animation slot, choose between centre effects, which stay where they
// appear, and scatter effects, which start away from the player. Both kinds end in spawn, which
// hands one argument list to the drift object routine. Nothing is kept between frames on this
// side.
constexpr uint32_t kEffectPairs = 0x801E0C88;  // three {f32 scale, f32 height offset}
// Scales of the centre effects (f32) and speeds of the scatter effects (f64).
constexpr uint32_t kStepScale = 0x801E30F0, kForwardScale = 0x801E30F4, kLandRightScale = 0x801E30F8,
                   kLandLeftScale = 0x801E30FC, kTurnRightScale = 0x801E3110, kTurnLeftScale = 0x801E3114,
                   kRunScale = 0x801E3118, kRunChanceScale = 0x801E311C, kSpinScale = 0x801E3120,
                   kHitScale = 0x801E3124, kFallScale = 0x801E3128, kChanceScale = 0x801E3138;
// These are eight-byte doubles read with load_f64, while the scales above are four-byte floats
// read with load_f32, so an address must not move from one group to the other.
constexpr uint32_t kFastSpeed = 0x801E3100, kSlowSpeed = 0x801E3108, kFallSpeed = 0x801E3130;

// A scatter effect's speed: a double of the file's data, or a plain value.
struct ScatterSpeed {
    // Address 0 means that the plain value is used: {kFastSpeed} reads game data, {0, 0.5} gives
    // 0.5.
    uint32_t at = 0;
    double value = 0.0;
    double of(uint8_t* rdram) const { return at != 0 ? load_f64(rdram, at) : value; }
};

// One of the six triggers of the turning motions: a scatter effect in
// direction h + turn, and with a centre scale a centre effect after it.
struct GroundTurnTrigger {
    // Motion frames before the slot's frame scale is applied; in the table below the second is the
    // first plus 9.
    uint32_t first, second;
    // In heading units, 0x2000 to a full circle: 0x400 is 45 degrees and 0x100 is 11.25.
    int32_t turn;
    double reach;
    ScatterSpeed speed;
    // The address of a float, not the scale itself; 0 means no centre effect.
    uint32_t centre_scale;
};
constexpr GroundTurnTrigger kGroundTurnTriggers[] = {
    {8, 17, 0x280, 3.0, {kFastSpeed}, 0},  {9, 18, 0x100, 7.0, {0, 0.5}, kTurnRightScale},
    {10, 19, 0x400, 3.0, {kSlowSpeed}, 0}, {5, 14, -0x280, 3.0, {kSlowSpeed}, 0},
    {6, 15, -0x100, 7.0, {0, 0.5}, kTurnLeftScale}, {7, 16, -0x400, 3.0, {kSlowSpeed}, 0},
};

// Both ranges include their ends. 0x190006C is left out and so gets the default chance effect
// instead.
bool ground_hit_motion(uint32_t m) {
    return (m >= 0x1900045 && m <= 0x190004C) || (m >= 0x190006A && m <= 0x1900072 && m != 0x190006C);
}

// A snapshot for one frame: position, heading and scale pair are read once in the constructor, so
// effects raised in the same frame share them.
class GroundEffects {
public:
    // The pair index must be 0 to 2, as the table has three entries of 8 bytes: pair 2 has its
    // scale at +16 and its height at +20.
    GroundEffects(uint8_t* rdram, vuderu_context* ctx, uint32_t record, uint32_t pair) : rdram_(rdram), ctx_(ctx) {
        const Vec p = record_position(rdram, record);
        x_ = p[0], y_ = p[1], z_ = p[2];
        h_ = load_u16(rdram, record + 0x12);
        pair_scale_ = load_f32(rdram, kEffectPairs + 8 * pair);
        pair_height_ = load_f32(rdram, kEffectPairs + 8 * pair + 4);
    }
    // Callers count on a result from 0 to n - 1, both to index the pairs and to centre a draw of
    // nine on zero.
    uint32_t random(uint32_t n) { return call(rdram_, ctx_, game::vram::random_number, n); }
    uint32_t heading() const { return h_; }

    // A centre effect of the scale at `scale`, at `ahead` along the heading.
    void centre(uint32_t scale, double ahead = 0.0) {
        float x = x_, z = z_;
        if (ahead != 0.0) {
            // x takes the sine and z the cosine, so heading 0 points along +z. An ahead of 0 skips
            // this and leaves the coordinates exactly as loaded.
            x = static_cast<float>(static_cast<double>(x_) + ahead * camera::sin_of(rdram_, ctx_, h_));
            z = static_cast<float>(static_cast<double>(z_) + ahead * camera::cos_of(rdram_, ctx_, h_));
        }
        // The two zeros are the x and z velocity. The height is a fixed 3.0 above the player and
        // does not use the random pair.
        spawn({x, static_cast<float>(static_cast<double>(y_) + 3.0), z}, {0.0f, 0.0f}, 0xA0, 0x50, 0xFF,
              load_f32(rdram_, scale), 0);
    }
    void chance(uint32_t scale) {
        if (random(30) == 0) centre(scale);
    }
    // A scatter effect in direction a, `reach` out, flying at `speed`.
    void scatter(uint32_t a, double reach, double speed) {
        // The mask makes a negative sum usable: heading 0x100 with turn -0x280 becomes 0xFE80, the
        // same direction as 0x1E80, since 0x10000 is a whole number of turns.
        const double s = camera::sin_of(rdram_, ctx_, a & 0xFFFF), c = camera::cos_of(rdram_, ctx_, a & 0xFFFF);
        // Offset and velocity share one sine and cosine, so the effect moves straight away from
        // the player; a speed of 0 leaves it at its starting point.
        spawn({static_cast<float>(static_cast<double>(x_) + reach * s), y_ + pair_height_,
               static_cast<float>(static_cast<double>(z_) + reach * c)},
              {static_cast<float>(speed * s), static_cast<float>(speed * c)}, 0x80, 0x96, 0xFE, pair_scale_, 1);
    }

private:
    void spawn(const Vec& at, const std::array<float, 2>& v, uint32_t grey, uint32_t alpha, uint32_t step, float scale,
               uint32_t row) {
        // The MIPS o32 convention passes the first two float arguments in f12 and f14. Their bits
        // stay in the list as well, so that z remains the third argument.
        ctx_->f12.fl = at[0];
        ctx_->f14.fl = at[1];
        call_args(rdram_, ctx_, field_effects::vram::spawn_listed_object,
                  {camera::bits(at[0]), camera::bits(at[1]), camera::bits(at[2]), camera::bits(v[0]), 0,
                   camera::bits(v[1]), 0, grey, grey, grey, 0x80, 0x80, 0x80, alpha, step, camera::bits(scale), row, 0});
    }

    uint8_t* rdram_;
    vuderu_context* ctx_;
    float x_, y_, z_;
    uint32_t h_;
    float pair_scale_, pair_height_;
};

// The surface the player stands on, or -1: under the player, else 5.0 ahead.
int32_t ground_surface(uint8_t* rdram, vuderu_context* ctx, uint32_t record) {
    const Vec p = record_position(rdram, record);
    // The probe runs from 0.5 above the position to 1.0 below it: at height 10.0, from 10.5 down
    // to 9.0.
    const float top = static_cast<float>(static_cast<double>(p[1]) + 0.5);
    const float bottom = static_cast<float>(static_cast<double>(p[1]) - 1.0);
    if (camera::segment_query(rdram, ctx, vram::field_segment_blocked, {p[0], top, p[2]}, {p[0], bottom, p[2]}) == 0) {
        const uint32_t h = load_u16(rdram, record + 0x12);
        const float x = static_cast<float>(static_cast<double>(p[0]) + 5.0 * camera::sin_of(rdram, ctx, h));
        const float z = static_cast<float>(static_cast<double>(p[2]) + 5.0 * camera::cos_of(rdram, ctx, h));
        // The second probe keeps the first one's heights, and a miss returns before the variant
        // byte is read, so a stale value is not taken for the ground.
        if (camera::segment_query(rdram, ctx, vram::field_segment_blocked, {x, top, z}, {x, bottom, z}) == 0) return -1;
    }
    return load_u8(rdram, gs::at(gs::query_variant));
}

bool ground_area_takes(uint32_t area, int32_t surface) {
    // Surface 3 counts in areas 77 and 80 but not in 81; any other area gives false.
    if (area == 77 || area == 80) return surface == 2 || surface == 3;
    return area == 81 && surface == 2;
}
}  // namespace

// a0 object: the drift colours reset, then the ground effects every frame.
void player_ground_effects_init(uint8_t* rdram, vuderu_context* ctx) {
    // Read before the calls, which run on the same context and may overwrite its argument
    // registers.
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, field_effects::vram::drift_object_colour_reset);
    call(rdram, ctx, game::vram::object_set_freezable, object);
    call(rdram, ctx, game::vram::object_set_state, object, vram::player_ground_effects_state);
}

// Neither argument is read: the player's ground and motion decide.
void player_ground_effects_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = player_root_record(rdram, "player_ground_effects_state", vram::player_ground_effects_state);
    if (record == 0) return;
    const int32_t surface = ground_surface(rdram, ctx, record);
    if (surface < 0 || !ground_area_takes(load_u16(rdram, gs::at(gs::area_number)), surface)) return;
    // The pair is drawn before the motion is looked at, so a draw is spent even on frames that
    // raise nothing.
    GroundEffects fx(rdram, ctx, record, call(rdram, ctx, game::vram::random_number, 3));
    const uint32_t slot = load_u32(rdram, load_u32(rdram, gs::at(gs::player_object)) + 0x5C);
    const uint32_t m = load_u32(rdram, slot + 0x1C), f = load_u16(rdram, slot + 0x20);
    const float k = load_f32(rdram, slot + 0x24);
    // The frame number is scaled and cut to a whole number before the comparison: with k 1.5,
    // at(13) is true on frame 19. It tests equality, so a counter that steps past that frame does
    // not trigger.
    const auto at = [&](uint32_t n) { return f == static_cast<uint32_t>(mips::trunc_w(k * static_cast<float>(n))); };
    const auto either = [&](uint32_t a, uint32_t b) { return at(a) || at(b); };
    // With k 1.0 this covers frames 0 to 4, with k 1.5 frames 0 to 6.
    const bool early = f < static_cast<uint16_t>(mips::trunc_w(k * 5.0f));
    const uint32_t h = fx.heading();
    switch (m) {
    case 0x1680002:
        if (at(13)) fx.centre(kStepScale);
        return;
    case 0x1680015:
        if (either(10, 30)) fx.centre(kRunScale);
        return fx.chance(kRunChanceScale);
    case 0x1680017: case 0x1680037: case 0x1680038:
        return fx.chance(kRunChanceScale);
    case 0x168003E:
        if (either(10, 28)) fx.centre(kForwardScale, 2.0);
        return;
    case 0x168003F:
        // The comma keeps both calls under the one condition.
        if (either(9, 18)) fx.scatter(h + 0x100, 3.0, 0.0), fx.centre(kLandRightScale);
        if (either(6, 15)) fx.scatter(h - 0x100, 3.0, 0.0), fx.centre(kLandLeftScale);
        return;
    case 0x1680040: case 0x168004E:
        // The loop does not stop at the first match, because scaled frames can coincide: with k
        // 0.5, triggers 8 and 9 both fall on frame 4.
        for (const GroundTurnTrigger& t : kGroundTurnTriggers) {
            if (!either(t.first, t.second)) continue;
            fx.scatter(h + t.turn, t.reach, t.speed.of(rdram));
            if (t.centre_scale != 0) fx.centre(t.centre_scale);
        }
        return;
    case 0x168004C:
        // The cast to signed comes before the subtraction so that draws below 4 turn the other
        // way: 0 gives -0x400, 8 gives +0x400. No frame test applies, so three are raised on each
        // frame of this motion.
        for (int i = 0; i < 3; ++i) fx.scatter(h + (static_cast<int32_t>(fx.random(9)) - 4) * 0x100, 3.0, 0.5);
        if (fx.random(2) == 0) fx.centre(kSpinScale);
        return;
    case 0x168004D: case 0x1680050: case 0x1680051: case 0x1680052:
        if (early) {
            if (fx.random(2) == 0) fx.centre(kFallScale);
            // 32 steps of 0x100 make 0x2000, so the direction can be anywhere on the full circle.
            for (int i = 0; i < 4; ++i) fx.scatter(h + fx.random(32) * 0x100, 2.0, load_f64(rdram, kFallSpeed));
        }
        return fx.chance(kChanceScale);
    default:
        if (!ground_hit_motion(m)) return fx.chance(kChanceScale);
        // Past the early frames a hit motion raises nothing, not even the chance effect.
        if (!early) return;
        if (fx.random(3) == 0) fx.centre(kHitScale);
        for (int i = 0; i < 4; ++i) fx.scatter(h + fx.random(32) * 0x100, 5.0, 0.5);
    }
}

}  // namespace game::field_control
