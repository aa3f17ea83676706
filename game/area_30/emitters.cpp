// The burst and jet emitters: short-lived effect objects at the place their
// maker wrote (+0x90..+0x98). The burst throws two particles every second
// frame for nine frames; the jet sprays along z for 61 frames, plays its sound
// and a burst of six at frame 30, and pushes the player along it from frame 36
// while the player's x is within 9.0 of its own.
#include "game/area_30/emitters.h"

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace emitter {
namespace {
// The counter is 16 bits wide, the place is three floats, and the direction is one byte, where
// zero means the +z side.
constexpr uint32_t kEmitterCounter = 0x3C, kX = 0x90, kY = 0x94, kZ = 0x98, kDirection = 0x9C;
constexpr uint32_t kPushByLevel = 0x80249988;  // s16 per level

// The signed cast matters because callers subtract half the range from a draw: 10 - 25 must give
// -15, where an unsigned value would wrap to a huge number.
int32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return static_cast<int32_t>(call(rdram, ctx, gv::random_number, n));
}
double d64(uint8_t* rdram, uint32_t a) { return load_f64(rdram, a); }
float f32(double d) { return static_cast<float>(d); }
// Hands back the count from before the increment, so the first run after emitter_init sees 0 and
// the frame tests below count from there.
uint16_t tick(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + kEmitterCounter);
    store_u16(rdram, o + kEmitterCounter, static_cast<uint16_t>(c + 1));
    return c;
}
struct Place {
    float x, y, z;
};
Place place(uint8_t* rdram, uint32_t o) { return {load_f32(rdram, o + kX), load_f32(rdram, o + kY), load_f32(rdram, o + kZ)}; }
// The seven bytes are two groups of three followed by a single one: bytes 0 to 2, bytes 3 to 5,
// then byte 6. The final 0 of the record is the same for both emitters.
void particle(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, float vx, float vy, float vz, float gravity,
              const uint8_t (&bytes)[7], int32_t step, float scale, uint8_t type) {
    effect::ParamParticle p{x, y, z, vx, vy, vz, gravity, {bytes[0], bytes[1], bytes[2]}, {bytes[3], bytes[4], bytes[5]},
                            bytes[6], step, scale, type, 0};
    effect::spawn_param_particle(rdram, ctx, p);
}
}  // namespace

// The counter is cleared before the state changes, so whichever run routine `next` names starts
// its timeline at 0.
void emitter_init(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    store_u16(rdram, o + kEmitterCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, next);
}

}  // namespace emitter

namespace em = emitter;

// The count runs from 0 to 8 and the even values spawn, so one burst makes five pairs, ten
// particles in all.
void burst_emitter_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = em::tick(rdram, o);
    if (c % 2 == 0) {
        // Separate declarations fix the order of the draws. Written straight into the argument
        // list below, they could be evaluated in any order and take different values from the
        // generator.
        const int32_t r1 = em::random(rdram, ctx, 50), r2 = em::random(rdram, ctx, 50), r3 = em::random(rdram, ctx, 200),
                      r4 = em::random(rdram, ctx, 100), r5 = em::random(rdram, ctx, 200), r6 = em::random(rdram, ctx, 50);
        const em::Place p = em::place(rdram, o);
        // Scatters around the place and throws upwards: r1 = 40 shifts x by 1.5, r3 = 150 gives an
        // x speed of 0.5, and r4 = 50 gives a y speed of 3.5.
        em::particle(rdram, ctx, em::f32(p.x + (r1 - 25) / 10.0), p.y, em::f32(p.z + (r2 - 25) / 10.0),
                     em::f32((r3 - 100) / 100.0), em::f32(r4 / 100.0 + 3.0), em::f32((r5 - 100) / 100.0), -0.5f,
                     {255, 130, 0, 255, 0, 0, 255}, -8, em::f32(em::d64(rdram, 0x8024EC10) + r6 / em::d64(rdram, 0x8024EC08)),
                     13);
        // The second particle takes its velocity from the object's own vector at +0x40, so whoever
        // fills that vector steers it.
        em::particle(rdram, ctx, p.x, em::f32(p.y + 6.0), p.z, load_f32(rdram, o + 0x40), load_f32(rdram, o + 0x44),
                     load_f32(rdram, o + 0x48), load_f32(rdram, 0x8024EC18), {255, 230, 0, 255, 0, 0, 160}, -4,
                     load_f32(rdram, 0x8024EC1C), 9);
    }
    // Tested after the spawns, so the pair of count 8 still appears on the frame that destroys the
    // object.
    if (c > 7) call(rdram, ctx, gv::object_destroy, o);
}

void jet_emitter_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = em::tick(rdram, o);
    // An answer of 1 ends the jet at whatever frame it has reached, before any particle, sound or
    // push of that frame.
    if (call(rdram, ctx, gv::listed_engaged_active) == 1) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    // A zero byte selects +z, and this one choice drives the spray's sign, the sound id and the
    // launch heading, which have to agree.
    const bool plus = load_u8(rdram, o + em::kDirection) == 0;
    const em::Place p = em::place(rdram, o);
    constexpr uint8_t kSpray[7] = {255, 255, 255, 64, 64, 128, 140};
    if (c % 2 == 0) {
        const int32_t s0 = em::random(rdram, ctx, 200), s1 = em::random(rdram, ctx, 100);
        const float sign = plus ? 1.0f : -1.0f;
        const int32_t r = em::random(rdram, ctx, 20);
        // The thin spray starts 5 below the place and drifts at 1 along z. With s0 = 150 and s1 =
        // 20 its sideways and vertical speeds are 0.5 and -0.3.
        em::particle(rdram, ctx, p.x, em::f32(p.y - 5.0), p.z, em::f32((s0 - 100) / 100.0), em::f32((s1 - 50) / 100.0), sign,
                     load_f32(rdram, 0x8024EC28), kSpray, -4,
                     em::f32(r / em::d64(rdram, 0x8024EC20) + em::d64(rdram, 0x8024EC30)), 11);
    }
    if (c < 30) return;
    // The count equals 30 on a single frame, which keeps the sound and the six particles from
    // repeating.
    if (c == 30) {
        call(rdram, ctx, gv::sound_play, plus ? 0x302 : 0x301);
        for (int i = 0; i < 6; ++i) {
            const int32_t a = em::random(rdram, ctx, 400), b = em::random(rdram, ctx, 400), r = em::random(rdram, ctx, 40);
            em::particle(rdram, ctx, p.x, em::f32(p.y - 5.0), p.z, em::f32((a - 200) / 100.0), em::f32((b - 200) / 100.0),
                         em::f32(em::d64(rdram, plus ? 0x8024EC50 : 0x8024EC40)), 0.0f, {255, 255, 255, 64, 64, 128, 180},
                         -8, em::f32(r / em::d64(rdram, 0x8024EC38) + em::d64(rdram, 0x8024EC48)), 12);
        }
    }
    // From frame 30 on, even frames add this second spray to the thin one above. It leaves the
    // place itself at 7 along z instead of 1.
    if (c % 2 == 0) {
        const int32_t s0 = em::random(rdram, ctx, 300), s1 = em::random(rdram, ctx, 200);
        const float side = plus ? 7.0f : -7.0f;
        const int32_t r = em::random(rdram, ctx, 20);
        em::particle(rdram, ctx, p.x, p.y, p.z, em::f32((s0 - 150) / 100.0), em::f32((s1 - 100) / 100.0), side, 0.0f,
                     {255, 255, 255, 64, 64, 128, 200}, -8, em::f32(r / 100.0 + em::d64(rdram, 0x8024EC58)), 11);
    }
    if (c < 36) return;
    if (c >= 61) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (const uint32_t s = am::player_root_state(rdram, "jet_emitter_run", vram::jet_emitter_run)) {
        // Only x is compared, with both ends included: a jet at x = 100 pushes a player from 91 to
        // 109, whatever the player's y and z.
        const double px = load_f32(rdram, s + am::compact::x);
        if (p.x - 9.0 <= px && px <= p.x + 9.0) {
            // Entries are two bytes apart, so level 3 reads at +6. Going through int32_t
            // sign-extends a negative entry before it is passed as a raw word.
            const uint32_t push = static_cast<uint32_t>(static_cast<int32_t>(
                load_s16(rdram, em::kPushByLevel + 2 * load_u8(rdram, gs::at(gs::level)))));
            // Headings count 0x2000 to a turn, so 0x1000 faces the opposite way to 0. The two
            // floats travel as bit patterns.
            call(rdram, ctx, scene_module::vram::player_launch, plus ? 0 : 0x1000, f32_bits(0.3f), f32_bits(0.8f), push);
        }
    }
    // Frame 60 still pushes the player before the object is destroyed.
    if (c >= 60) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_30
