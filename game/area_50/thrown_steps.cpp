// What the thrown objects and the standing effect share: the part dressing,
// the serial, the eleven parts, the slot byte, the colour cycle, the trail and
// particle steps, the knock-back and the rage request, and the sound index
// with the launch and impact sounds as rows of two forms.
#include "game/area_50/arena_globals.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_50/thrown.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "common/log.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

namespace thrown {
namespace {
constexpr uint32_t kSerialCounter = 0x801BBCF4;  // u16 of the game state
// Trail pieces cycle through parts 2 to 10 and particles through 6 to 10. They can share parts
// because the trail belongs to the flight and the particles to the impact.
constexpr uint32_t kTrailFirst = 2, kParticleFirst = 6, kLast = 10;

// Wraps at 256 instead of stopping at the ends: 10 with -30 gives 236.
void add_u8(uint8_t* rdram, uint32_t at, int d) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + d)); }
}  // namespace

// Writes only what the Dress asks for: a negative kind, asset or render, a zero list or priority,
// a null model or an unset has_ flag leaves that value of the part alone. This lets a caller dress
// a part in several passes, or change just its position.
void dress(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t i, const Dress& d,
           const char* name, uint32_t at) {
    const uint32_t part = am::module_part(rdram, o, parts, i, name, at);
    const uint32_t c = am::module_compact(rdram, o, parts, i, name, at);
    // Both the part and its compact state are needed, so if either is missing nothing is written
    // and no call is made.
    if (part == 0 || c == 0) return;
    if (d.kind >= 0) call(rdram, ctx, gv::set_part_animation, o, i, static_cast<uint32_t>(d.kind), d.entry);
    if (d.model != nullptr)
        call_args(rdram, ctx, gv::set_model_animation_ex,
                  {o, kEffectKind, d.model->entry, f32_bits(d.model->speed), d.model->byte, i});
    if (d.asset >= 0) call(rdram, ctx, gv::kind_entry_address, o, c + kAsset, kEffectKind, static_cast<uint32_t>(d.asset));
    if (d.clear_3a) store_u8(rdram, c + kByte3A, 0);
    if (d.render >= 0) store_u32(rdram, c + kRender, static_cast<uint32_t>(d.render));
    if (d.list != 0) store_u32(rdram, c + kList, d.list);
    if (d.priority != 0) call(rdram, ctx, gv::part_set_priority, part, d.priority);
    if (d.has_scale)
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + kScale + 4 * k, d.scale[k]);
    if (d.has_colour)
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + kColour + k, d.colour[k]);
    if (d.has_colour2)
        for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + kColour2 + k, d.colour2[k]);
    if (d.has_position)
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + am::compact::x + 4 * k, d.position[k]);
    if (d.has_angles)
        for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, c + 0x10 + 2 * k, static_cast<uint16_t>(d.angles[k]));
}

// The object keeps only the low byte of the shared 16-bit counter, so serials repeat after 256
// objects: a count of 256 gives 0 again.
void take_serial(uint8_t* rdram, uint32_t o) {
    const uint16_t n = load_u16(rdram, kSerialCounter);
    store_u8(rdram, o + kSerial, static_cast<uint8_t>(n));
    store_u16(rdram, kSerialCounter, static_cast<uint16_t>(n + 1));
}

// Counts the parts the object already owns and creates only the rest, so an object with four gets
// seven more. On failure the parts made so far stay attached, and the caller is expected to
// destroy the object.
bool build_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    uint32_t have = 0;
    for (uint32_t p = load_u32(rdram, o + kernel::obj::first_part); p != 0 && have < kParts;
         p = load_u32(rdram, p + kernel::part::owner_next))
        ++have;
    for (; have < kParts; ++have)
        if (call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate) == 0) return false;
    return true;
}

namespace {
// The slot index below 8, or false with one report for the routine.
bool slot_index(uint8_t* rdram, uint32_t o, const char* name, uint32_t at, uint16_t* k) {
    *k = load_u16(rdram, o + kSlot);
    if (*k < arena::kDropSlots) return true;
    // Being static, the limiter is shared by every object and routine that comes through here.
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Game, "%s (0x%08X): object 0x%08X has slot index %u; no slot written", name, at, o, *k);
    return false;
}
}  // namespace

// The slot's first byte follows the object: 1 once the body has left the thrower, 2 when it
// reaches its target, and 0 when destroy_freeing_slot lets it go. An index out of range writes
// nothing.
void set_slot(uint8_t* rdram, uint32_t o, uint8_t v, const char* name, uint32_t at) {
    uint16_t k = 0;
    if (slot_index(rdram, o, name, at, &k)) store_u8(rdram, arena::drop_slot(k), v);
}

// The slot index lives in the object, so it is read before the destroy call. The slot is released
// only after the object is gone, and a bad index still destroys the object.
void destroy_freeing_slot(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t at) {
    uint16_t k = 0;
    const bool ok = slot_index(rdram, o, name, at, &k);
    call(rdram, ctx, gv::object_destroy, o);
    if (ok) store_u8(rdram, arena::drop_slot(k), 0);
}

// Moves the first and third bytes of colour 2 in opposite directions, wrapping freely. From 255
// and 0, eight steps give 15 and 240, and the ninth jumps to 241 and 14. Trail pieces in parts 2
// to 5 are not touched and keep their colour.
void colour_cycle(uint8_t* rdram, uint32_t o, uint32_t parts, const char* name, uint32_t at) {
    for (uint32_t i = kParticleFirst; i <= kLast; ++i) {
        const uint32_t c = am::module_compact(rdram, o, parts, i, name, at);
        if (c == 0) continue;
        add_u8(rdram, c + kColour2, -30);
        add_u8(rdram, c + kColour2 + 2, 30);
    }
}

// Lays one piece of trail at the body's position on every second call, using kFrames as the call
// count and kTimer as the part to use. leave_thrower must have set both first.
void trail_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name, uint32_t at) {
    const uint16_t c = load_u16(rdram, o + kFrames);
    store_u16(rdram, o + kFrames, static_cast<uint16_t>(c + 1));
    if ((c & 1) != 0) return;
    const uint32_t w = load_u16(rdram, o + kTimer);
    const uint32_t body = am::module_compact(rdram, o, parts, 0, name, at);
    Dress d{.kind = 3, .entry = 4, .render = 0x60300, .list = kListA, .priority = 0x80000600};
    dress(rdram, ctx, o, parts, w, d, name, at);
    call_args(rdram, ctx, gv::set_model_animation_ex, {o, kEffectKind, 7, f32_bits(0.45f), 2, w});
    Dress look{.has_scale = true, .scale = {0.5f, 0.5f, 0.5f}, .has_colour = true, .colour = {255, 255, 255, 255},
               .has_colour2 = true, .colour2 = {255, 0, 0}};
    // Without a body the piece is still dressed, but stays where it was.
    if (body != 0) {
        look.has_position = true;
        for (uint32_t k = 0; k < 3; ++k) look.position[k] = load_f32(rdram, body + am::compact::x + 4 * k);
    }
    dress(rdram, ctx, o, parts, w, look, name, at);
    // After part 10 comes part 2 again, so there are nine pieces, and each is moved to the body
    // anew after 18 calls.
    store_u16(rdram, o + kTimer, static_cast<uint16_t>(w + 1 == kLast + 1 ? kTrailFirst : w + 1));
}

// Each random number becomes an offset in steps of 0.2: 0 gives -20, 100 gives 0 and 199 gives
// 19.8. Height gets 10 more plus h, which puts most of the cloud above the ring.
Point particle_place(Point ring, uint32_t r1, uint32_t r2, uint32_t r3, double h) {
    const auto off = [](uint32_t r) { return (static_cast<double>(r) - 100.0) / 5.0; };
    return {static_cast<float>(static_cast<double>(ring.x) + off(r1)),
            static_cast<float>(static_cast<double>(ring.y) + 10.0 + off(r2) + h),
            static_cast<float>(static_cast<double>(ring.z) + off(r3))};
}

void particle_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, double d, float s, double h,
                   const char* name, uint32_t at) {
    const int16_t c = static_cast<int16_t>(load_u16(rdram, o + kFrames));
    store_u16(rdram, o + kFrames, static_cast<uint16_t>(c + 1));
    // The count goes up on every call, but only multiples of three place a particle.
    if (c % 3 != 0) return;
    const uint32_t w = load_u16(rdram, o + kParticle);
    // The animation speed grows with the part index, so the five particles run at different rates:
    // 6 times d for part 6, 10 times d for part 10.
    const Model model{7, static_cast<float>(static_cast<double>(w) * d), 2};
    const uint32_t ring2 = am::module_compact(rdram, o, parts, 3, name, at);
    // A new particle takes the second ring's present alpha, so later ones appear fainter as that
    // ring fades, and invisible without it.
    Dress p{.kind = 3, .entry = 4, .model = &model, .render = 0x60300, .list = kListA, .priority = 0x800005FF,
            .has_scale = true, .scale = {s, s, s}, .has_colour = true,
            .colour = {255, 255, 255, ring2 != 0 ? load_u8(rdram, ring2 + kAlpha) : uint8_t{0}}, .has_colour2 = true,
            .colour2 = {255, 0, 0}};
    dress(rdram, ctx, o, parts, w, p, name, at);
    // The three numbers are drawn in separate declarations to fix their order, which would be
    // unspecified among the arguments of one call. They are drawn even when no position can be
    // written, so the random sequence advances the same way.
    const uint32_t r1 = ac::random(rdram, ctx, 200), r2 = ac::random(rdram, ctx, 200), r3 = ac::random(rdram, ctx, 200);
    const uint32_t ring = am::module_compact(rdram, o, parts, 1, name, at);
    const uint32_t pc = am::module_compact(rdram, o, parts, w, name, at);
    if (ring != 0 && pc != 0) {
        const Point q = particle_place(
            {load_f32(rdram, ring + am::compact::x), load_f32(rdram, ring + am::compact::y),
             load_f32(rdram, ring + am::compact::z)},
            r1, r2, r3, h);
        store_f32(rdram, pc + am::compact::x, q.x);
        store_f32(rdram, pc + am::compact::y, q.y);
        store_f32(rdram, pc + am::compact::z, q.z);
    }
    // Part 10 is followed by part 6, so a particle is reused after 15 calls.
    store_u16(rdram, o + kParticle, static_cast<uint16_t>(w + 1 == kLast + 1 ? kParticleFirst : w + 1));
}

// The coordinates are passed on as raw float bits. A missing part 1 returns false, which callers
// take as having arrived.
bool move_to_part1(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, float speed, const char* name,
                   uint32_t at) {
    const uint32_t c = am::module_compact(rdram, o, parts, 1, name, at);
    if (c == 0) return false;
    return call_args(rdram, ctx, gv::object_move_toward_point,
                     {o, load_u32(rdram, c + am::compact::x), load_u32(rdram, c + am::compact::y),
                      load_u32(rdram, c + am::compact::z), f32_bits(speed)}) != 0;
}

// Compares x and z only, so height never matters, and takes the limit already squared to avoid a
// root. The edge is outside: offsets of 6 and 8 make exactly 100 and fail a limit of 100.
bool within(uint8_t* rdram, uint32_t c, uint32_t s, float squared) {
    const float dx = load_f32(rdram, c + am::compact::x) - load_f32(rdram, s + am::compact::x);
    const float dz = load_f32(rdram, c + am::compact::z) - load_f32(rdram, s + am::compact::z);
    return dx * dx + dz * dz < squared;
}

// The distance is measured from c, but the push follows the heading of part 0. During the impact c
// is the column while the body is still turning, so the direction changes from frame to frame.
void knock_back_within(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t c, float squared,
                       const char* name, uint32_t at) {
    const uint32_t ps = am::player_root_state(rdram, name, at);
    if (ps == 0 || c == 0 || !within(rdram, c, ps, squared)) return;
    const uint32_t body = am::module_compact(rdram, o, parts, 0, name, at);
    const int16_t h = body != 0 ? load_s16(rdram, body + am::compact::heading) : int16_t{0};
    ac::launch_player(rdram, ctx, h, 2.0f, 2.0f, arena::second_actor_aux_word + 2);
}

// Only raises the request byte. Nothing happens without a beast, without its first part's state,
// or when c is 0.
void ask_rage_within(uint8_t* rdram, uint32_t c, float squared, const char* name, uint32_t at) {
    const uint32_t beast = load_u32(rdram, arena::beast_object);
    if (beast == 0 || c == 0) return;
    const uint32_t s = am::first_part_state(rdram, beast, name, at);
    if (s != 0 && within(rdram, c, s, squared)) store_u8(rdram, arena::beast_rage_request, 1);
}

// Adds the object's index, 0 to 3, to the first id of the intro or normal set. The result 0 means
// no sound, and both callers skip their calls on it.
uint16_t sound_of(uint8_t* rdram, uint32_t o, const SoundSet& set) {
    const uint16_t i = load_u16(rdram, o + kSoundIndex);
    if (i > 3) return 0;
    return static_cast<uint16_t>((load_u8(rdram, arena::second_actor_intro) != 0 ? set.intro : set.normal) + i);
}

void sound_play(uint8_t* rdram, vuderu_context* ctx, const SoundSet* set) {
    if (const uint16_t id = sound_of(rdram, arg0(ctx), *set)) call(rdram, ctx, gv::sound_play_twin, id);
}

// Takes no parts argument and looks part 0 up in the gathered list, which must therefore be this
// object's when it runs.
void sound_follow(uint8_t* rdram, vuderu_context* ctx, const SoundSet* set) {
    const uint32_t o = arg0(ctx);
    const uint16_t id = sound_of(rdram, o, *set);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file18_thrown_sound_follow", 0);
    if (id == 0 || c == 0) return;
    const float x = load_f32(rdram, c + am::compact::x), y = load_f32(rdram, c + am::compact::y),
                z = load_f32(rdram, c + am::compact::z);
    // The first two floats travel in f12 and f14, and the two leading zeros in the call hold their
    // places among the integer arguments. z and the rest go as plain words.
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, field::vram::sound_fade_by_distance, {0, 0, f32_bits(z), f32_bits(700.0f), id});
    // Loaded again because the called routine is free to change its argument registers.
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call(rdram, ctx, field::vram::sound_pan_by_angle, 0, 0, f32_bits(z), id);
}

// The sum wraps to 16 bits: heading 100 with spread 0 gives -156, stored as 65380. A spread above
// 3 returns false and leaves the angle untouched.
bool launch_angle(int16_t heading, uint32_t spread, uint16_t* angle) {
    constexpr int16_t kOffsets[4] = {-256, -128, 128, 256};
    if (spread > 3) return false;
    *angle = static_cast<uint16_t>(heading + kOffsets[spread]);
    return true;
}
}  // namespace thrown

// Successive objects get 0, 1, 2, 3 and then 0 again. The byte counter's wrap from 255 to 0 does
// not disturb this, as 256 is a multiple of four. It has to run before sound_of reads the index.
void file18_sound_index_assign(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t n = load_u8(rdram, arena::sound_index_counter);
    store_u16(rdram, arg0(ctx) + thrown::kSoundIndex, static_cast<uint16_t>(n & 3));
    store_u8(rdram, arena::sound_index_counter, static_cast<uint8_t>(n + 1));
}

}  // namespace game::area_50
