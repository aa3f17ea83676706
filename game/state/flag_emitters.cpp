// Event-flag gated markers and emitters: the marker's one part and its wait for
// the flag; the emitter's wait for its flag and its choice of five emitters by
// the spawn record's selector; the drift emitter (every 8th frame) and the two
// burst emitters (every 3rd frame, rows of one form), each stopping once its
// flag is cleared.
#include <bit>
#include <iterator>
#include <utility>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/state/placed_forms.h"
#include "game/state/placed_spawn.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace placed;
using effect::ParamParticle;
// Each routine here is one state of a placed object: it looks up the spawn record, does one
// frame's work and moves on with object_set_state. Returning early therefore keeps the object in
// the state it is in. The dispatcher picks the emitter and, for the first two selectors, leaves a
// start position in the object, which the drift emitter then moves along. The drift and burst
// emitters share the frame counter test and the flag test that closes each frame.
constexpr uint32_t kMarkerList = 0x8017AF38, kMarkerPriority = 0x80000C00;
// Offset 0x10 of the spawn record serves twice: the marker reads a byte there as its animation
// entry, the emitters use it for their flag.
constexpr uint32_t kEmitterFlag = 0x10, kSelector = 0x12, kCounterStart = 0x16, kMarkerEntry = 0x10;
constexpr uint32_t kStartX0 = 0x8018DCB4, kStartX1 = 0x8018DCB8, kDriftX = 0x8018DCE0, kDriftZ = 0x8018DCE8,
                   kDriftRise = 0x8018DCF0;
constexpr float kStartZ = -996.0f;
constexpr uint32_t kDriftSink = 0xBE1BA5E3;  // -0.152

// The frame counter +0x9E advanced (16 bits); true on an emission frame.
bool emission_frame(uint8_t* rdram, uint32_t object, uint32_t every) {
    // The count is stored before the test, so from 0 the first emission with every = 8 comes on
    // the eighth call. After 65535 it returns to 0: steps of 8 stay regular across that wrap,
    // while steps of 3 emit on 65535 and again on 0.
    const uint16_t c = static_cast<uint16_t>(load_u16(rdram, object + frames) + 1);
    store_u16(rdram, object + frames, c);
    return c % every == 0;
}
// The emitter's flag cleared: its end routine.
void stop_when_cleared(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t spawn, uint32_t end) {
    // The emitters call this after emitting, so the frame that finds the flag clear can still
    // release a last particle.
    if (flag_at(rdram, ctx, spawn, kEmitterFlag) == 0) call(rdram, ctx, vram::object_set_state, object, end);
}
}  // namespace

void flag_marker_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "flag_marker_setup", vram::flag_marker_setup);
    if (spawn == 0) return;
    const uint32_t made = call(rdram, ctx, vram::part_create_b, object, kPartTemplate);
    if (!present_or_skip(made, "flag_marker_setup", vram::flag_marker_setup, "created part"))
        return call(rdram, ctx, vram::object_set_state, object, vram::idle_state_routine), void();
    call(rdram, ctx, vram::object_gather_parts, object);
    call(rdram, ctx, vram::place_part_from_spawn_record, object, 0);
    const uint32_t part = load_u32(rdram, parts);
    call(rdram, ctx, vram::part_set_priority, part, kMarkerPriority);
    const uint32_t rec = compact_of(rdram, part, "flag_marker_setup", vram::flag_marker_setup);
    if (rec == 0) return;
    store_u32(rdram, rec + kList, kMarkerList);
    store_u32(rdram, rec + kMode, 0x400);
    // The four bytes are copied once, so a later change of the environment colour does not reach
    // the marker through this routine.
    for (uint32_t i = 0; i < 4; ++i)
        store_u8(rdram, rec + kColour2 + i, load_u8(rdram, gs::at(gs::environment_colour + i)));
    call(rdram, ctx, vram::set_part_animation_own_kind, object, 0, load_u8(rdram, spawn + kMarkerEntry));
    store_f32(rdram, rec + kSizes + 8, 1.0f);
    store_f32(rdram, rec + kSizes + 4, 1.0f);
    store_f32(rdram, rec + kSizes, 1.0f);
    call(rdram, ctx, vram::object_set_state, object, vram::flag_marker_wait_set);
}

void flag_emitter_dispatch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "flag_emitter_dispatch", vram::flag_emitter_dispatch);
    if (spawn == 0 || flag_at(rdram, ctx, spawn, kEmitterFlag) == 0) return;
    const uint32_t s = load_u16(rdram, spawn + kSelector);
    // The place in this table is what a selector means: 1 is the drift, 4 is burst_b. Reordering
    // it changes what existing spawn records start, and the s <= 1 branch below relies on the
    // first two entries.
    constexpr uint32_t kRoutines[] = {vram::fire_emitter_run, vram::flag_emitter_drift, vram::fire_burst_once,
                                      vram::flag_emitter_burst_a, vram::flag_emitter_burst_b};
    if (s >= std::size(kRoutines)) return;  // waits for ever
    // Selectors 0 and 1 get an x of their own, copied as raw float bits, and share one z. Selector
    // 0 alone takes its frame counter from the spawn record.
    if (s <= 1) {
        store_u32(rdram, object + source_x, load_u32(rdram, s == 0 ? kStartX0 : kStartX1));
        store_f32(rdram, object + source_z, kStartZ);
        if (s == 0) store_u16(rdram, object + frames, load_u16(rdram, spawn + kCounterStart));
    }
    call(rdram, ctx, vram::object_set_state, object, kRoutines[s]);
}

void flag_emitter_drift(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "flag_emitter_drift", vram::flag_emitter_drift);
    if (spawn == 0) return;
    if (emission_frame(rdram, object, 8)) {
        // The count runs down in 16 bits and its low two bits pick the type. From 0 it becomes
        // 65535, so k & 3 is 3 and the type is 5; the next emissions give 4, 3 and 0.
        const uint16_t k = static_cast<uint16_t>(load_u16(rdram, object + emissions) - 1);
        store_u16(rdram, object + emissions, k);
        constexpr uint8_t kTypes[] = {0, 3, 4, 5};
        // The source moves before the particle is made, so the first one already lies a step away
        // from the start position.
        for (const auto& [field, step] : {std::pair{source_x, kDriftX}, std::pair{source_z, kDriftZ}})
            store_f32(rdram, object + field,
                      static_cast<float>(static_cast<double>(load_f32(rdram, object + field)) + load_f64(rdram, step)));
        const uint32_t r1 = draw(rdram, ctx, 128), r2 = draw(rdram, ctx, 31), r3 = draw(rdram, ctx, 31),
                       r4 = draw(rdram, ctx, 31), r5 = draw(rdram, ctx, 15);
        // bit_cast reads kDriftSink as the bits of a float; a plain conversion would give about
        // 3.19 billion. In the second colour a draw of 31 gives 224 + 31 = 255, the most a byte
        // holds.
        ParamParticle p{load_f32(rdram, object + source_x), 10.0f, load_f32(rdram, object + source_z),
                        std::bit_cast<float>(kDriftSink), 0.0f, load_f32(rdram, kDriftRise), 0.0f,
                        {255, 255, static_cast<uint8_t>(r1)},
                        {static_cast<uint8_t>(r2 + 224), static_cast<uint8_t>(r3), static_cast<uint8_t>(r4)}, 255, 8,
                        static_cast<float>(static_cast<double>(static_cast<int32_t>(r5)) / 10.0), kTypes[k & 3]};
        effect::spawn_param_particle(rdram, ctx, p);
    }
    stop_when_cleared(rdram, ctx, object, spawn, vram::idle_state_routine_4);
}

void flag_emitter_burst(uint8_t* rdram, vuderu_context* ctx, const BurstEmitter& e) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "flag_emitter_burst", e.end);
    if (spawn == 0) return;
    if (emission_frame(rdram, object, 3)) {
        store_u16(rdram, object + emissions, static_cast<uint16_t>(load_u16(rdram, object + emissions) - 1));
        // A sel of 0 makes smoke, and 1 to 3 become indexes 0 to 2 of flame_types. This draw and
        // the three position draws precede the branch; smoke then takes one more and a flame five,
        // so moving a draw changes the numbers all later ones receive.
        const uint32_t sel = draw(rdram, ctx, 123) & 3;
        const uint32_t r1 = draw(rdram, ctx, 10), r2 = draw(rdram, ctx, 10), r3 = draw(rdram, ctx, 10);
        ParamParticle p{};
        if (sel == 0) {
            p = ParamParticle{0, 0, 0, 0, 0, 0, 0, {75, 75, 75}, {50, 50, 50}, 128, 8,
                              static_cast<float>(static_cast<double>(static_cast<int32_t>(draw(rdram, ctx, 15))) / 20.0),
                              e.smoke_type};
        } else {
            const uint32_t r4 = draw(rdram, ctx, 128), r5 = draw(rdram, ctx, 31), r6 = draw(rdram, ctx, 31),
                           r7 = draw(rdram, ctx, 31), r8 = draw(rdram, ctx, 15);
            p = ParamParticle{0, 0, 0, 0, 0, 0, 0, {255, 255, static_cast<uint8_t>(r4)},
                              {static_cast<uint8_t>(r5 + 224), static_cast<uint8_t>(r6), static_cast<uint8_t>(r7)}, 255, 8,
                              static_cast<float>(static_cast<double>(static_cast<int32_t>(r8)) / 30.0),
                              e.flame_types[sel - 1]};
        }
        const uint32_t r[] = {r1, r2, r3};
        float* at[] = {&p.x, &p.y, &p.z};
        // This must follow the branch, since both sides assign the whole of p with a position of
        // 0. Spawn coordinates are in tenths: 1234 with a draw of 7 gives 123.4 + 7 - 5 = 125.4.
        for (uint32_t i = 0; i < 3; ++i)
            *at[i] = static_cast<float>(
                static_cast<double>(static_cast<float>(load_s16(rdram, spawn + position + 2 * i))) / 10.0 +
                static_cast<double>(static_cast<int32_t>(r[i])) - 5.0);
        effect::spawn_param_particle(rdram, ctx, p);
    }
    stop_when_cleared(rdram, ctx, object, spawn, e.end);
}

}  // namespace game
