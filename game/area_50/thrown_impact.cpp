// The landing and impact of drop and volley objects, each a form with the
// drop's and the volley's rows: the impact's parts dressed at the target,
// then rings, body and spinning part growing and fading, particles every
// third frame, the column from the eighth frame, the knock-back, the fade
// and the end freeing the slot.
#include "game/area_50/arena_globals.h"
#include "game/area_50/thrown.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/kernel.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace thrown {
namespace {
// Parts 0 and 1 are the body and marker from the flight, dressed anew for the impact. Parts 2 to 5
// may still hold trail pieces, and 6 to 10 serve as particles.
constexpr uint32_t kBody = 0, kRing = 1, kSpin = 2, kRing2 = 3, kCap = 4, kColumn = 5;
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

// A missing part gives the origin, so callers need no check of their own.
Point position_of(uint8_t* rdram, uint32_t c) {
    if (c == 0) return {0.0f, 0.0f, 0.0f};
    return {load_f32(rdram, c + am::compact::x), load_f32(rdram, c + am::compact::y), load_f32(rdram, c + am::compact::z)};
}
// One impact part: white colour 1, colour 2 red, scale 0, the 0x300 render.
Dress impact_part(int32_t kind, uint32_t entry, int32_t asset, uint32_t list, uint32_t priority) {
    // Writing the scale clears the size left from the flight, because grow only adds to what is
    // there.
    return {.kind = kind, .entry = entry, .asset = asset, .clear_3a = true, .render = 0x300, .list = list,
            .priority = priority, .has_scale = true, .has_colour = true,
            .colour = {kWhite[0], kWhite[1], kWhite[2], kWhite[3]}, .has_colour2 = true, .colour2 = {255, 0, 0}};
}
void place_at(Dress& d, Point p) {
    d.has_position = true;
    d.position[0] = p.x;
    d.position[1] = p.y;
    d.position[2] = p.z;
}
void show_part(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, const char* name, uint32_t at) {
    if (const uint32_t part = am::module_part(rdram, o, parts, i, name, at)) store_u8(rdram, part + kernel::part::visible, 1);
}
float scale_x(uint8_t* rdram, uint32_t c) { return load_f32(rdram, c + kScale); }
}  // namespace

// The result tells whether alpha was above the limit before this step. With limit 8 and step 7,
// 255 falls to 3 in 36 steps and the next one sets 0 and returns false. The limit must not be more
// than one below the step, or the subtraction could wrap past 0.
bool fade_step(uint8_t* rdram, uint32_t c, uint8_t above, uint8_t step) {
    const uint8_t a = load_u8(rdram, c + kAlpha);
    store_u8(rdram, c + kAlpha, a > above ? static_cast<uint8_t>(a - step) : uint8_t{0});
    return a > above;
}

// The sum is cut to 16 bits, so a heading wraps round in either direction and a negative d is
// fine.
void turn(uint8_t* rdram, uint32_t c, int d) {
    store_u16(rdram, c + am::compact::heading, static_cast<uint16_t>(load_u16(rdram, c + am::compact::heading) + d));
}

// Clears the angles on both sides of the heading, leaving a turn about one axis. At 2048 a call
// the heading repeats after 32 calls.
void spin_forward(uint8_t* rdram, uint32_t c) {
    store_u16(rdram, c + 0x10, 0);
    turn(rdram, c, 2048);
    store_u16(rdram, c + 0x14, 0);
}

// The sum is made in double and rounded to float once when stored, as the steps are read as
// doubles.
void grow(uint8_t* rdram, uint32_t c, double step, bool x, bool y, bool z) {
    const bool axes[3] = {x, y, z};
    for (uint32_t k = 0; k < 3; ++k)
        if (axes[k])
            store_f32(rdram, c + kScale + 4 * k, static_cast<float>(static_cast<double>(load_f32(rdram, c + kScale + 4 * k)) + step));
}

// The column starts with height 0 and its full width. impact then grows only the y axis, so it
// rises out of the ground point.
void dress_column(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, float width, const uint8_t (&c2)[3],
                  Point at_point, const char* name, uint32_t at) {
    static constexpr Model kColumnModel{10, 0.5f, 1};
    Dress d{.kind = static_cast<int32_t>(kEffectKind), .entry = 11, .model = &kColumnModel, .render = 0x80300,
            .list = kListA, .priority = 0x80000600, .has_scale = true, .scale = {width, 0.0f, width},
            .has_colour = true, .colour = {255, 255, 255, 255}, .has_colour2 = true, .colour2 = {c2[0], c2[1], c2[2]}};
    place_at(d, at_point);
    dress(rdram, ctx, o, parts, kColumn, d, name, at);
}

void land(uint8_t* rdram, vuderu_context* ctx, const Landing* row) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    // The impact is centred on part 1, the point flown to, and not on the body. Position and
    // heading are read once and shared by the other parts; without part 1 they are the origin and
    // 0.
    const uint32_t ring = am::module_compact(rdram, o, parts, kRing, row->name, row->vram);
    const Point i = position_of(rdram, ring);
    const int16_t hd = ring != 0 ? load_s16(rdram, ring + am::compact::heading) : int16_t{0};
    // No position or angles are given here, so the ring keeps the marker's, and the second ring
    // can still copy its angles further down.
    dress(rdram, ctx, o, parts, kRing, impact_part(3, 4, 5, kListB, 0x80000A00), row->name, row->vram);
    // The body and the spinning part at the impact point, on its heading.
    const auto turned = [&](uint32_t index, int32_t asset, uint32_t priority) {
        Dress d = impact_part(kEffectKind, 1, asset, kListA, priority);
        place_at(d, i);
        d.has_angles = true;
        d.angles[1] = hd;
        dress(rdram, ctx, o, parts, index, d, row->name, row->vram);
    };
    turned(kBody, 2, 0x800005EF);
    show_part(rdram, o, parts, kSpin, row->name, row->vram);
    turned(kSpin, 3, 0x800005F0);
    show_part(rdram, o, parts, kRing2, row->name, row->vram);
    Dress ring2 = impact_part(3, 2, 4, kListB, 0x80000A00);
    place_at(ring2, i);
    // The second ring takes all three of the ring's angles, while the body and spinning part take
    // only its heading.
    if (ring != 0) {
        ring2.has_angles = true;
        for (uint32_t k = 0; k < 3; ++k) ring2.angles[k] = load_s16(rdram, ring + 0x10 + 2 * k);
    }
    dress(rdram, ctx, o, parts, kRing2, ring2, row->name, row->vram);
    static constexpr Model kCapModel{9, 0.5f, 2};
    const float s = load_f32(rdram, row->cap_scale_at);
    Dress cap{.kind = 3, .entry = 2, .model = &kCapModel, .render = 0x80300, .list = kListA, .priority = 0x80000600,
              .has_scale = true, .scale = {s, s, s}, .has_colour = true, .colour = {255, 255, 255, 255},
              .has_colour2 = true, .colour2 = {255, 0, 0}};
    place_at(cap, {i.x, i.y + 13.0f, i.z});
    dress(rdram, ctx, o, parts, kCap, cap, row->name, row->vram);
    // impact counts this down. Its eighth call reaches 56, the value at which the column is
    // dressed.
    store_u16(rdram, o + kTimer, 64);
    set_slot(rdram, o, 2, row->name, row->vram);
    // The first particle goes to part 6. kFrames is not reset here, so the every-third-frame count
    // runs on from the flight.
    store_u16(rdram, o + kParticle, 6);
    call(rdram, ctx, vram::file18_impact_sound_play, o);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

// Runs once a frame and holds no phase of its own: kTimer separates the 64 opening frames from the
// fade, and the column's alpha decides the end. The row supplies addresses of the constants, which
// are read from game memory each frame.
void impact(uint8_t* rdram, vuderu_context* ctx, const Impact* row) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const auto part = [&](uint32_t i) { return am::module_compact(rdram, o, parts, i, row->name, row->vram); };
    const auto k = [&](uint32_t at) { return load_f64(rdram, at); };
    call(rdram, ctx, vram::file18_impact_sound_follow, o);
    const uint32_t ring = part(kRing), body = part(kBody), spin = part(kSpin), ring2 = part(kRing2),
                   column = part(kColumn);
    // Testing x alone is enough, since all three axes start at 0 and grow by the same step. The
    // last step may pass the limit.
    if (ring != 0 && static_cast<double>(scale_x(rdram, ring)) < k(row->ring_limit_at))
        grow(rdram, ring, k(row->ring_step_at), true, true, true);
    if (body != 0) {
        grow(rdram, body, k(row->body_step_at), true, true, true);
        // The turning stops once alpha reaches 0, though the growth goes on.
        if (fade_step(rdram, body, 16, 16)) turn(rdram, body, -768);
    }
    if (spin != 0) {
        grow(rdram, spin, k(row->spin_step_at), true, true, true);
        if (fade_step(rdram, spin, 16, 16)) spin_forward(rdram, spin);
    }
    if (ring2 != 0) {
        if (scale_x(rdram, ring2) < 3.0f) grow(rdram, ring2, k(row->ring2_step_at), true, true, true);
        fade_step(rdram, ring2, 8, 7);
    }
    // Particles sink half a unit before particle_step places the next one, so a new particle is
    // not lowered on its first frame.
    for (uint32_t i = 6; i <= 10; ++i)
        if (const uint32_t c = part(i))
            store_f32(rdram, c + am::compact::y, static_cast<float>(static_cast<double>(load_f32(rdram, c + am::compact::y)) - 0.5));
    particle_step(rdram, ctx, o, parts, k(row->speed_at), load_f32(rdram, row->particle_scale_at), 0.0, row->name,
                  row->vram);
    const uint16_t t0 = load_u16(rdram, o + kTimer);
    if (t0 != 0) {
        const uint16_t t = static_cast<uint16_t>(t0 - 1);
        store_u16(rdram, o + kTimer, t);
        // Until the count has passed 56, part 5 may still be a trail piece, which must not be
        // stretched.
        if (column != 0 && static_cast<int16_t>(t) < 56 &&
            static_cast<double>(load_f32(rdram, column + kScale + 4)) < k(row->column_limit_at))
            grow(rdram, column, k(row->column_step_at), false, true, false);
        if (row->asks_rage) ask_rage_within(rdram, column, 900.0f, row->name, row->vram);
        // While the count runs the knock-back radius is 20 units, from 400 squared. On the fading
        // frames below it is 10.
        knock_back_within(rdram, ctx, o, parts, column, 400.0f, row->name, row->vram);
        // Comes after the growth step, so the column spends its first frame at height 0.
        if (t == 56) {
            constexpr uint8_t kRed[3] = {255, 0, 0};
            dress_column(rdram, ctx, o, parts, load_f32(rdram, row->column_width_at), kRed, position_of(rdram, ring),
                         row->name, row->vram);
        }
    } else {
        // Setting 1 sends the next call through the branch above, which brings it back to 0, so
        // the fade advances only every second frame. From 255 the column takes 56 steps of 4 to
        // reach 31, and the step after that clears it.
        store_u16(rdram, o + kTimer, 1);
        if (column != 0 && load_u8(rdram, column + kAlpha) > 32) {
            store_u8(rdram, column + kAlpha, static_cast<uint8_t>(load_u8(rdram, column + kAlpha) - 4));
            // The ring needs no limit of its own: both alphas start at 255 and fall together.
            if (ring != 0) store_u8(rdram, ring + kAlpha, static_cast<uint8_t>(load_u8(rdram, ring + kAlpha) - 4));
        } else {
            if (ring != 0) store_u8(rdram, ring + kAlpha, 0);
            if (column != 0) store_u8(rdram, column + kAlpha, 0);
        }
        if (row->asks_rage) ask_rage_within(rdram, column, 900.0f, row->name, row->vram);
        knock_back_within(rdram, ctx, o, parts, column, 100.0f, row->name, row->vram);
    }
    // The end hangs on the column's alpha, not on the timer, and is tested in both phases. It
    // stays last because the object is gone afterwards.
    if (column == 0 || load_u8(rdram, column + kAlpha) == 0) destroy_freeing_slot(rdram, ctx, o, row->name, row->vram);
}
}  // namespace thrown

}  // namespace game::area_50
