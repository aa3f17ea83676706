// The second actor's charges at the player (steered, or straight along its
// heading in the opening run) with the probe ahead of it, the ram into the
// floor that advances the stage, the recoil when struck, the roar and the turn
// back into the watch.
#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace second_actor {
// Carries a charge from its wind-up to a ram, a recoil or a time-out, and from there back to the
// watch. A probe ahead of the actor installs the ram when it meets the floor object, and a struck
// test installs the recoil. The ram advances the arena stage and leads to the finale or the
// recoil, and the recoil passes through the recovery and the turn back. The steps share the timer,
// the hit word with its kept copy, and the beast_settled byte that switches the contact routine's
// camera. In a charge the probe has to run before the hit word is copied, because it tests the
// copy from the earlier call.
std::array<float, 3> charge_eye(float x, float z, float d) { return {x - 150.0f * x / d, 230.0f, z - 150.0f * z / d}; }

// The end is raised by the same 20 as the probe's start, so the segment is level. From the origin
// with s = 0 and c = 1 it ends at (0, 20, 50).
std::array<float, 3> probe_end(float x, float y, float z, float s, float c) {
    return {x + 50.0f * s, y + 20.0f, z + 50.0f * c};
}

// Squares are compared to spare a root, and the test is strict: a hit exactly 40 away gives 1600
// and is not far. Height is ignored.
bool far_hit(float x, float z, float hx, float hz) {
    const float dx = hx - x, dz = hz - z;
    return dx * dx + dz * dz > 1600.0f;
}

// The first float travels in f12, so the first 0 of the list only fills its integer slot. The
// later floats go as bit patterns.
void shake(uint8_t* rdram, vuderu_context* ctx) {
    ctx->f12.fl = 2.0f;
    call_args(rdram, ctx, gv::camera_quake_request, {0, 0, 30, f32_bits(0.7f), f32_bits(5.0f)});
}

// True means another step is already installed, so the callers return at once and leave the timer
// and the steering alone. The ram is tried first and therefore wins over the recoil when both
// apply.
bool charge_probe(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Charge& row) {
    // The mask 0x88 is 0x08 and 0x80 together. Either bit in the kept word skips the struck test
    // as well as the probe.
    if ((load_u32(rdram, o + kPreviousHits) & 0x88) != 0) return false;
    const ac::Pos a = ac::pos(rdram, am::first_part_state(rdram, o, row.name, row.vram));
    const float s = am::float_result(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(a.heading)));
    const float c = am::float_result(rdram, ctx, gv::angle_cos, static_cast<uint32_t>(static_cast<int32_t>(a.heading)));
    const std::array<float, 3> e = probe_end(a.x, a.y, a.z, s, c);
    // Start x and y go in the float registers and the other four coordinates as bits, so the two
    // leading zeros of the list are placeholders.
    ctx->f12.fl = a.x;
    ctx->f14.fl = a.y + 20.0f;
    const uint32_t hit = call_args(rdram, ctx, gv::segment_hit_test_filter3,
                                   {0, 0, f32_bits(a.z), f32_bits(e[0]), f32_bits(e[1]), f32_bits(e[2])});
    if (hit != 0) {
        if (far_hit(a.x, a.z, load_f32(rdram, gs::at(gs::query_correction)),
                    load_f32(rdram, gs::at(gs::query_correction) + 8))) {
            float p6[3];
            const bool point = ac::model_point(rdram, ctx, o, 6, row.name, row.vram, p6);
            const float d = am::float_call(rdram, ctx, gv::float_sqrt, a.x * a.x + a.z * a.z);
            // Without model point 6 there is nothing to look at, so the camera request is left
            // out. The ram test below does not depend on it.
            if (point) {
                const std::array<float, 3> eye = charge_eye(a.x, a.z, d);
                am::camera_request(rdram, ctx, o,
                                   {row.site, row.number, 0, 1, 4.0f, {eye[0], eye[1], eye[2]}, am::kKeepLead,
                                    {p6[0], p6[1], p6[2]}, 0.0f, 35.0f, -1, -1});
            }
            // Cleared for a far hit on whatever object, which stops the arena camera of the
            // contact routine from competing with this view.
            store_u8(rdram, arena::beast_settled, 0);
            // A hit on another object falls through to the struck test, so a charge can meet
            // something and still end in the recoil.
            if (load_u32(rdram, gs::at(gs::query_object)) == load_u32(rdram, arena::floor_object)) {
                ac::install(rdram, ctx, o, vram::file18_second_actor_ram);
                return true;
            }
        }
    }
    // The mask 0x50 is 0x10 and 0x40 together, read from the current hit word and not from the
    // copy.
    if ((load_u32(rdram, o + kHits) & 0x50) != 0) {
        am::start_blend(rdram, o);
        ac::sound_at_actor(rdram, ctx, o, 823, row.volume_at, row.name, row.vram);
        shake(rdram, ctx);
        ac::install(rdram, ctx, o, vram::file18_second_actor_recoil);
        return true;
    }
    return false;
}
}  // namespace second_actor

namespace {
constexpr sa::Charge kCharge{0x8025C16C, 880, 0x8025C5AC, "file18_second_actor_charge", vram::file18_second_actor_charge};
constexpr sa::Charge kChargeStraight{0x8025C0D4, 784, 0x8025C5A4, "file18_second_actor_charge_straight",
                                     vram::file18_second_actor_charge_straight};

// The frame pattern: the contact routine, the blend into animation n (false
// while it runs), model_animate; `ended` its answer.
bool frame(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n, bool* ended = nullptr,
           uint32_t contact = vram::file18_second_actor_contact) {
    // Contact comes first, so the player can be thrown even on calls that return early for the
    // blend.
    call(rdram, ctx, contact, o);
    if (am::blend_step(rdram, ctx, o, sa::anim(n), 10) != 0) return false;
    const bool end = am::animate(rdram, ctx, o) != 0;
    // While the blend runs the answer is not written, so a caller that reads it has to set it
    // beforehand.
    if (ended != nullptr) *ended = end;
    return true;
}
// Copying before charge_probe would make the probe test this call's bits in place of the earlier
// ones.
void keep_hits(uint8_t* rdram, uint32_t o) { store_u32(rdram, o + sa::kPreviousHits, load_u32(rdram, o + sa::kHits)); }
}  // namespace

// There is no steering and no distance test here: the heading left by the opening run's turn holds
// until the probe or the timer ends the charge.
void file18_second_actor_charge_straight(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!frame(rdram, ctx, o, 6) || sa::charge_probe(rdram, ctx, o, kChargeStraight)) return;
    // The old value is tested after the new one is stored. A timer of 1 becomes 0 and the charge
    // goes on, then the next pass reads 0, stores 0xFFFF and hands over.
    const int16_t t = static_cast<int16_t>(load_u16(rdram, o + sa::kTimer));
    store_u16(rdram, o + sa::kTimer, static_cast<uint16_t>(t - 1));
    keep_hits(rdram, o);
    if (t == 0) ac::hand_over(rdram, ctx, o, vram::file18_second_actor_recover);
}

void file18_second_actor_turn_close(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_turn_close";
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    store_u32(rdram, arena::marker_enable, 0);
    if (ac::facing_player(rdram, ctx, o, kName, vram::file18_second_actor_turn_close)) {
        am::start_blend(rdram, o);
        ac::sound_at_actor(rdram, ctx, o, 1642, 0x8025C5A8, kName, vram::file18_second_actor_turn_close);
        // No return follows, so the blend step and perhaps the turn below still run in this call.
        ac::install(rdram, ctx, o, vram::file18_second_actor_charge_start);
    }
    if (am::blend_step(rdram, ctx, o, sa::anim(5), 10) != 0) return;
    am::animate(rdram, ctx, o);
    ac::face_player(rdram, ctx, o, 64);
}

// A single-call step that prepares what the charge reads: the flag, a fresh blend, the timer and
// the kept hit word.
void file18_second_actor_charge_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    ac::set_flags(rdram, o, 0x80);
    am::start_blend(rdram, o);
    store_u16(rdram, o + sa::kTimer, static_cast<uint16_t>(64 + ac::random(rdram, ctx, 64)));
    keep_hits(rdram, o);
    ac::install(rdram, ctx, o, vram::file18_second_actor_charge);
}

void file18_second_actor_charge(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The probe is not reached while the blend runs, and neither is the copy below, so the kept
    // word stays the older one until the blend is over.
    if (!frame(rdram, ctx, o, 6) || sa::charge_probe(rdram, ctx, o, kCharge)) return;
    keep_hits(rdram, o);
    // Inside 54 the heading is frozen, so a player close by can step out of the line of the
    // charge.
    if (!ac::near_player(rdram, ctx, o, 54.0f)) ac::face_player(rdram, ctx, o, 128);
    // The time-out is tested before the distance, so it decides when both would end the charge.
    if (am::countdown_done(rdram, o + sa::kTimer)) return ac::hand_over(rdram, ctx, o, vram::file18_second_actor_recover);
    if (!ac::near_player(rdram, ctx, o, 162.0f)) {
        store_u16(rdram, load_u32(rdram, o + am::kModelHeader) + am::kBlendCounter, 0);
        ac::install(rdram, ctx, o, vram::file18_second_actor_watch);
    }
}

void file18_second_actor_ram(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The wide row throws the player within 40 units, where the usual one uses 30 (1600 against
    // 900 squared).
    if (!frame(rdram, ctx, o, 7, nullptr, vram::file18_second_actor_contact_wide)) return;
    // Bit 0x08 marks the end of the ram. Until it appears, each call past the blend only steers
    // toward the floor object.
    if ((load_u32(rdram, o + sa::kHits) & 0x08) != 0) {
        const uint8_t stage = static_cast<uint8_t>(load_u8(rdram, arena::stage) + 1);
        store_u8(rdram, arena::stage, stage);
        sa::shake(rdram, ctx);
        call(rdram, ctx, gv::sound_play_twin, 565, 0, 30);
        store_u8(rdram, arena::second_actor_engaged, 1);
        am::start_blend(rdram, o);
        // Only the step from 3 to 4 starts the finale. The earlier stages recoil, and the actor
        // can charge again.
        if (stage == 4) {
            call(rdram, ctx, gv::field_mode_claim, 0);
            return ac::install(rdram, ctx, o, vram::file18_finale_start);
        }
        return ac::install(rdram, ctx, o, vram::file18_second_actor_recoil);
    }
    // The floor object's word is read without a test: no turn without its part.
    const uint32_t floor = load_u32(rdram, arena::floor_object);
    // A zero pointer at either link leaves the heading as it is, and a later call looks again.
    const uint32_t part = floor != 0 ? load_u32(rdram, floor + 0x24) : 0;
    const uint32_t c = part != 0 ? load_u32(rdram, part + kernel::part::compact) : 0;
    if (c == 0) return;
    call(rdram, ctx, gv::object_face_point, o, load_u32(rdram, c + am::compact::x), load_u32(rdram, c + am::compact::z), 128);
}

void file18_second_actor_recoil(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    store_u32(rdram, arena::marker_enable, 0);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    // The request passes the eye and look point read from the current view, so the shot stays
    // where it is. Without a view part there is no request.
    if (const uint32_t s = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0) {
        const auto f = [&](uint32_t off) { return load_f32(rdram, s + off); };
        am::camera_request(rdram, ctx, o,
                           {0x8025C22C, 1151, 0, 1, 4.0f, {f(0x30), f(0x34), f(0x38)}, am::kKeepLead,
                            {f(0x3C), f(0x40), f(0x44)}, 0.0f, 35.0f, -1, -1});
    }
    // Contact has already run in this call, so the cleared byte takes effect on its next one. It
    // stays clear until the recovery ends.
    store_u8(rdram, arena::beast_settled, 0);
    if (am::blend_step(rdram, ctx, o, sa::anim(9), 10) != 0 || am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    ac::set_flags(rdram, o, 0, 0x80);
    ac::install(rdram, ctx, o, vram::file18_second_actor_recover);
}

void file18_second_actor_recover(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::set_flags(rdram, o, 0x80);
    bool ended = false;
    // Two cases wait here: the blend is still running, or the animation has not reached its end.
    if (!frame(rdram, ctx, o, 2, &ended) || !ended) return;
    am::start_blend(rdram, o);
    ac::set_flags(rdram, o, 0, 0x80);
    // Set only at the animation's end, which lets the contact routine ask for the arena camera
    // again.
    store_u8(rdram, arena::beast_settled, 1);
    ac::install(rdram, ctx, o, vram::file18_second_actor_turn_back);
}

void file18_second_actor_turn_back(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!frame(rdram, ctx, o, 5)) return;
    // The sound and its level are both 0 here, where turn_far passes sound 1642 with a level
    // address.
    ac::turn_then(rdram, ctx, o, 0, 0, vram::file18_second_actor_watch, "file18_second_actor_turn_back",
                  vram::file18_second_actor_turn_back);
}

}  // namespace game::area_50
