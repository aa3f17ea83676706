// The ambient room controller of areas 30-39 (two copies, rows of one form):
// fifteen frames after its set-up it asks for its view, blends the room's
// environment toward its look until the stop bit clears, follows the player's
// x below 180 until the bit is set again, then blends back to the area's own
// environment. Every frame it cycles its part's green, makes burst emitters on
// a random timer and jet emitters by its schedule. Also here: the module's
// generic idle pair and the two spawners.
#include <bit>
#include <span>

#include "game/area_30/emitters.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

namespace emitter {
namespace {
// Offsets in the controller object: three halfwords, then two bytes. ambient_init fills all five
// before it selects the run state, and ambient_run relies on that.
constexpr uint32_t kCounter = 0x3C, kBurstTimer = 0x90, kJetTimer = 0x92, kPhase = 0x94, kIndex = 0x9D;
constexpr uint32_t kOwnerWord = 0x801BBC2C;
constexpr uint32_t kEmitterClass = 3;
// The templates lie 20 bytes apart, exactly the five words that make copies.
constexpr uint32_t kBurstTemplate = 0x802496DC, kJetTemplate = 0x802496F0;
// The phase-1 look: the 19 environment bytes, near, far.
constexpr int32_t kLook[19] = {98, 50, 0, 50, 10, 10, 30, 64, -30, 250, 100, 90, -30, -64, 30, 81, 42, 10, 96};
constexpr float kLookNear = 5.0f, kLookFar = 1800.0f;
// The area's own environment: the bytes at game state +0xF36..+0xF48 (six of
// them signed), near and far at +0x2A4 and +0x2A8.
constexpr uint32_t kBaseBytes = 0xF36, kBaseNear = 0x2A4, kBaseFar = 0x2A8;
// These are the indexes where kLook holds its negative values. Read unsigned, a stored -30 would
// reach the blend as 226, while index 9 must stay unsigned to hold values such as 250.
bool signed_byte(uint32_t i) { return (i >= 6 && i <= 8) || (i >= 12 && i <= 14); }
constexpr uint32_t kFollowEye = 0x4334199A;  // 180.1

// Tests for exactly 1, while phase 1 of ambient_run waits for exactly 0; another answer would move
// neither phase on.
bool stopped(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, gv::listed_engaged_active) == 1; }
uint32_t blend(uint8_t* rdram, vuderu_context* ctx, const int32_t (&bytes)[19], float near, float far, uint32_t step,
               float float_step) {
    // One word per argument, in call order: the 19 bytes sign-extended to 32 bits, and the floats
    // as their bit patterns.
    uint32_t a[23];
    for (uint32_t i = 0; i < 19; ++i) a[i] = static_cast<uint32_t>(bytes[i]);
    a[19] = f32_bits(near);
    a[20] = f32_bits(far);
    a[21] = step;
    a[22] = f32_bits(float_step);
    return call_args(rdram, ctx, fcv::environment_blend_step, std::span<const uint32_t>(a));
}
// The spawners' creation: the template's five words by value in class 3.
uint32_t make(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl) {
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, tmpl + 4 * i);
    return call_args(rdram, ctx, gv::spawn_object_in_class, {load_u32(rdram, kOwnerWord), t[0], t[1], t[2], t[3], t[4], kEmitterClass});
}
}  // namespace

void ambient_init(uint8_t* rdram, vuderu_context* ctx, const AmbientCopy* copy) {
    const uint32_t o = arg0(ctx);
    // On a 0 answer the object keeps its state and nothing has been touched yet, so the set-up can
    // simply be tried again.
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) return;
    am::template_parts(rdram, ctx, o, 0x80000900);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 925, 3);
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, 920, 0, 0, 0});
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "ambient_init", copy->run)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x4100);
        store_u32(rdram, c + 0x30, 0xC0249708);
        // The second byte, green, is only a starting value: ambient_run rewrites it on each run.
        constexpr uint8_t kSecond[4] = {0, 0, 255, 255};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x4C + i, kSecond[i]);
    }
    store_u16(rdram, o + kCounter, 0);
    // The timers fire on the run that reads 0, so 10 and 30 give the first burst on the eleventh
    // run and the first jet on the thirty-first.
    store_u16(rdram, o + kBurstTimer, 10);
    store_u16(rdram, o + kJetTimer, 30);
    store_u8(rdram, o + kIndex, 0);
    store_u8(rdram, o + kPhase, 0);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, copy->run);
}

// At most one phase change happens per run, in the order 0, 1, 2, 3. The colour cycle and both
// emitter timers below the switch run in every phase.
void ambient_run(uint8_t* rdram, vuderu_context* ctx, const AmbientCopy* copy) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    const uint32_t root = am::player_root_state(rdram, "ambient_run", copy->run);
    // Without a player root px is 0.0, which counts as being below 180.
    const float px = root != 0 ? load_f32(rdram, root + am::compact::x) : 0.0f;
    switch (load_u8(rdram, o + kPhase)) {
    case 0:
        // c is the count before this run's increment, so the sixteenth run is the first to pass.
        if (c < 15) break;
        store_u8(rdram, o + kPhase, 1);
        // The look point's x is capped at 180: a player at 100 is looked at directly, one at 250
        // gives 180. The request is made once and its answer is not used.
        am::camera_request(rdram, ctx, o,
                           {copy->site, copy->number, 0, 1, 0.0f,
                            {load_f32(rdram, copy->eye_x_at), copy->eye_y, load_f32(rdram, copy->eye_z_at)}, 0.0f,
                            {px < 180.0f ? px : 180.0f, copy->look_y, load_f32(rdram, copy->eye_z_at)}, 0.0f, 35.0f, -1, -1});
        break;
    case 1:
        // The phase ends on the bit alone, not on the blend's result, so a bit that clears early
        // leaves the environment partly blended.
        blend(rdram, ctx, kLook, kLookNear, kLookFar, 6, 7.0f);
        if (call(rdram, ctx, gv::listed_engaged_active) == 0) store_u8(rdram, o + kPhase, 2);
        break;
    case 2:
        // At 180 or more no approach step is made. Eye and look point share the same z, so the
        // fixed eye x of 180.1 keeps them apart in x for every px that gets here.
        if (px < 180.0f) {
            const uint32_t z = load_u32(rdram, copy->follow_z_at);
            call_args(rdram, ctx, fcv::camera_approach_step,
                      {o, kFollowEye, f32_bits(copy->eye_y), z, f32_bits(px), f32_bits(copy->look_y), z,
                       load_u32(rdram, copy->follow_k_at), f32_bits(35.0f)});
        }
        // Phase 1 has already seen the bit clear, so a bit still set from before cannot end the
        // follow phase.
        if (stopped(rdram, ctx)) store_u8(rdram, o + kPhase, 3);
        break;
    // The last phase: nothing here leaves it. The base values are read again on each run, so a
    // change to the area's environment becomes the new target.
    case 3: {
        int32_t base[19];
        for (uint32_t i = 0; i < 19; ++i) {
            const uint32_t at = gs::at(kBaseBytes + i);
            base[i] = signed_byte(i) ? load_s8(rdram, at) : load_u8(rdram, at);
        }
        blend(rdram, ctx, base, load_f32(rdram, gs::at(kBaseNear)), load_f32(rdram, gs::at(kBaseFar)), 4, 6.0f);
        break;
    }
    default: break;
    }
    // Green rises by one every two runs and wraps in the byte: c = 100 gives 50, 511 gives 255 and
    // 512 gives 0 again. The counter's own wrap from 65535 to 0 also goes from 255 to 0.
    if (const uint32_t p = am::module_compact(rdram, o, am::kGatheredParts, 0, "ambient_run", copy->run))
        store_u8(rdram, p + 0x4D, static_cast<uint8_t>(mips::trunc_w(c * 0.5)));
    if (load_u16(rdram, o + kBurstTimer) == 0) {
        // A draw of 0 stores 5, and the next burst then comes six runs later.
        store_u16(rdram, o + kBurstTimer, static_cast<uint16_t>(call(rdram, ctx, gv::random_number, 25) + 5));
        // The remainder picks one of two depths: 0 gives z = -340 and 1 gives z = -250.
        const int32_t r2 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 2)) % 2;
        const int32_t r250 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 250));
        const int32_t r40 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 40));
        const int32_t r10 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 10));
        // f12 and f14 are argument registers that a call may overwrite, so they are loaded only
        // after the last random draw.
        ctx->f12.fl = static_cast<float>(r250 - 85);
        ctx->f14.fl = copy->burst_y;
        // The two leading zeros fill the a0 and a1 slots, since x and y travel in f12 and f14. As
        // an example of the vector, r40 = 20 gives 5.0 and r10 = 0 gives -0.05.
        call_args(rdram, ctx, vram::spawn_burst_emitter,
                  {0, 0, f32_bits(static_cast<float>(90 * r2 - 340)), f32_bits(0.0f),
                   f32_bits(static_cast<float>(r40 / 10.0 + 3.0)), f32_bits(static_cast<float>((r10 - 5) / 100.0))});
    } else {
        store_u16(rdram, o + kBurstTimer, static_cast<uint16_t>(load_u16(rdram, o + kBurstTimer) - 1));
    }
    if (load_u16(rdram, o + kJetTimer) == 0) {
        const uint8_t i = load_u8(rdram, o + kIndex);
        store_u8(rdram, o + kIndex, static_cast<uint8_t>(i + 1));
        // A schedule entry is four bytes: a position number in byte 0 and a delay in the halfword
        // at 2. A delay of 0 marks the table's end, and the same run then takes entry 0 instead.
        uint32_t e = copy->schedule + 4u * i;
        if (load_u16(rdram, e + 2) == 0) {
            e = copy->schedule;
            store_u8(rdram, o + kIndex, 0);
        }
        // Positions are three floats, 12 bytes each, so number 2 starts at byte 24.
        const uint32_t p = copy->positions + 12u * load_u8(rdram, e);
        ctx->f12.fl = load_f32(rdram, p);
        ctx->f14.fl = load_f32(rdram, p + 4);
        // The side is judged against the z of position 0: an equal z passes direction 0, a
        // different one passes 1.
        const bool other_side = load_f32(rdram, p + 8) != load_f32(rdram, copy->positions + 8);
        call(rdram, ctx, vram::spawn_jet_emitter, 0, 0, load_u32(rdram, p + 8), other_side ? 1 : 0);
        // The delay comes from the entry just used, after any restart; a delay of 20 puts the next
        // jet 21 runs later.
        store_u16(rdram, o + kJetTimer, load_u16(rdram, e + 2));
    } else {
        store_u16(rdram, o + kJetTimer, static_cast<uint16_t>(load_u16(rdram, o + kJetTimer) - 1));
    }
}

}  // namespace emitter

// f12, f14, a2 the place, a3 and stack words 5 and 6 the vector.
void spawn_burst_emitter(uint8_t* rdram, vuderu_context* ctx) {
    // The arguments are saved first because make issues a call through the same context, which may
    // overwrite these registers.
    const uint32_t at[6] = {f32_bits(ctx->f12.fl), f32_bits(ctx->f14.fl), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4),
                            stack_arg(rdram, ctx, 5)};
    const uint32_t o = emitter::make(rdram, ctx, emitter::kBurstTemplate);
    // When no object could be made, the burst is dropped and the caller is not told.
    if (o == 0) return;
    // The place goes to +0x90..+0x98 and the vector to +0x40..+0x48, copied as raw words so the
    // float bits stay unchanged.
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x90 + 4 * i, at[i]);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x40 + 4 * i, at[3 + i]);
}

// f12, f14, a2 the place, a3's low byte the direction.
void spawn_jet_emitter(uint8_t* rdram, vuderu_context* ctx) {
    // Saved before make for the same reason as in spawn_burst_emitter.
    const uint32_t at[3] = {f32_bits(ctx->f12.fl), f32_bits(ctx->f14.fl), arg2(ctx)};
    const uint8_t direction = static_cast<uint8_t>(arg3(ctx));
    const uint32_t o = emitter::make(rdram, ctx, emitter::kJetTemplate);
    if (o == 0) return;
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x90 + 4 * i, at[i]);
    // The direction byte directly follows the three place words, which end at +0x9B.
    store_u8(rdram, o + 0x9C, direction);
}

void room_object_set_idle(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::object_set_state, arg0(ctx), vram::room_object_idle);
}

}  // namespace game::area_30
