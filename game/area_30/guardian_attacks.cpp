// The guardian's attack cycle: it waits for the player, makes its first
// approach, then walks, fires its scheduled shots, its fan, its spray and its
// double shot, and strikes close by when the player comes near
// (11 -> 12 -> 13 -> 9 -> 15 -> 17 -> 16 -> 14 -> 13 ..., 18 back to 9).
#include "game/area_30/guardian_states.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_30.h"
#include "game/vram/field_control.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30::guardian {
namespace gv = ::game::vram;
namespace fcv = ::game::field_control::vram;

namespace {
constexpr uint8_t kGreen[3] = {0, 255, 0}, kAmber[3] = {255, 243, 34}, kOrange[3] = {255, 102, 0};
constexpr uint32_t kSpark1 = 0x8024EE48, kSpark1Divisor = 0x8024EE50, kSpark1Base = 0x8024EE58, kSpark2 = 0x8024EE60,
                   kSpark2Divisor = 0x8024EE68, kSpark2Base = 0x8024EE70;
constexpr uint32_t kDropRise = 0x8024EFD0, kSprayScale = 0x8024F014, kSprayBase = 0x8024F018, kSprayRise = 0x8024F020,
                   kSprayRiseFixed = 0x8024F024, kCloseScale = 0x8024F028, kBurstScale = 0x8024F02C;
// The fan's headings, in the order fired.
constexpr uint16_t kFan[6] = {2230, 2116, 1979, 1865, 1752, 1638};

bool attack_flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
int32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return static_cast<int32_t>(call(rdram, ctx, gv::random_number, n));
}
// The walk's periodic sound: on 12 and 36 of the 54-frame step cycle.
void step_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t m) {
    // The argument is a position in the step cycle, not the timer itself. Callers add an offset so
    // that the sounds match where their walk begins.
    if (m % 54 == 12 || m % 54 == 36) sound_at(rdram, ctx, position(rdram, o), 0x181);
}
// One spark of the first approach, at z + dz with vector z vz.
void approach_spark(uint8_t* rdram, vuderu_context* ctx, Point g, double dz, float vz, uint32_t rise, uint32_t divisor,
                    uint32_t base) {
    const int32_t r1 = random(rdram, ctx, 40), r2 = random(rdram, ctx, 50);
    // The vertical speed is the negated sum: r1 = 20 gives -(0.2 + rise), so for a positive rise
    // the spark moves down.
    const float vy = static_cast<float>(-(r1 / 100.0 + load_f64(rdram, rise)));
    const float e = static_cast<float>(load_f64(rdram, base) + r2 / load_f64(rdram, divisor));
    particle(rdram, ctx, {static_cast<float>(g.x - 5.0), static_cast<float>(g.y + 14.0), static_cast<float>(g.z + dz)},
             {-1.0f, vy, vz}, kWhite, kSmoke, 160, -8, e, 11);
}
// The double shot's pair at q.
void double_shot(uint8_t* rdram, vuderu_context* ctx, Point q, double dz) {
    // The shot and its flash share this point. dz is the sideways shift, which state_16 passes
    // with opposite signs for its two shots.
    const Point at{static_cast<float>(q.x + 5.0), q.y, static_cast<float>(q.z + dz)};
    moving_object(rdram, ctx, at, {0.0f, 0.0f, 0.0f}, 0, 12);
    field_objects::update::effect(rdram, ctx, at, 29);
}
}  // namespace

// Keeps no count: it waits as long as needed for the player to stand at x 30 or less with y from
// -40 to -10. z is not looked at.
void state_11(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    Point p{};
    if (!player_at(rdram, p, kUpdateName, vram::func_802432CC_1142A8C)) return;
    if (!(p.x <= 30.0 && -40.0 <= p.y && p.y <= -10.0)) return;
    enter(rdram, o, 12);
    command(rdram, ctx, o, target::ready, 20);
    call(rdram, ctx, gv::sound_play, 7);
    // Once the defeat flag is set, the state change and sound above still happen but the field's
    // mode is left alone.
    if (attack_flag(rdram, ctx, kDefeatFlag)) return;
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
}

// By count: a sound at 20, two sparks a frame from 30 to 44, another sound at 30, and the change
// to the walk at 60.
void state_12(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    const Point g = position(rdram, o);
    if (c == 20) sound_at(rdram, ctx, g, 0x17E);
    if (c >= 30 && c < 45) {
        if (c == 30) sound_at(rdram, ctx, g, 0x3BF);
        approach_spark(rdram, ctx, g, 4.0, 1.0f, kSpark1, kSpark1Divisor, kSpark1Base);
        approach_spark(rdram, ctx, g, -4.0, -1.0f, kSpark2, kSpark2Divisor, kSpark2Base);
    }
    if (c < 60) return;
    enter(rdram, o, 13);
    command(rdram, ctx, o, target::walk, 20);
    call(rdram, ctx, gv::sound_play, 62);
    if (attack_flag(rdram, ctx, kDefeatFlag)) return;
    // The flag barrier waits for this flag, so the way is closed as the walk begins.
    call(rdram, ctx, gv::event_flag_set, kBarrierFlag);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
}

void state_13(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + mo::timer);
    // The walk begins at position 44 of the cycle, so the sounds fall on counts 22 (66 % 54 = 12)
    // and 46 (90 % 54 = 36).
    step_sound(rdram, ctx, o, static_cast<uint16_t>(c + 44));
    tick(rdram, o);
    if (c < 60) return;
    enter(rdram, o, 9);
    command(rdram, ctx, o, target::ready, 20);
}

// Ends by place, not by time: it keeps walking, with sounds on the same offset as state_13, until
// x is down to -250. That x is the one the frame step copied from the actor on the previous frame.
void state_14(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    step_sound(rdram, ctx, o, static_cast<uint16_t>(c + 44));
    if (!(load_f32(rdram, o + mo::x) <= -250.0f)) return;
    enter(rdram, o, 13);
    command(rdram, ctx, o, target::walk, 20);
}

// The main round of shots, on a fixed timeline: sound at 20, shots at 45, 60, 75 and 90, a
// different object at 84, the next command at 105 and the change to state 15 at 135. When the
// close strike breaks it off, state 18 returns here with the timer at 0 and the round starts over.
void state_9(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + mo::timer);
    // Position 44 again falls on the frame of the command, 105, so the one sound in range comes at
    // count 127 (66 % 54 = 12).
    if (c >= 105) step_sound(rdram, ctx, o, static_cast<uint16_t>(c - 61));
    const Point p = actor_point(rdram, ctx, o, 6);
    tick(rdram, o);
    const Point g = position(rdram, o);
    if (c >= 106) {
        // Counts 106 to 134 only let the timer and the step sound run; the exit hangs on exactly
        // 135.
        if (c != 135) return;
        enter(rdram, o, 15);
        command(rdram, ctx, o, target::ready, 10);
        field_objects::update::effect(rdram, ctx, {static_cast<float>(g.x + 20.0), static_cast<float>(g.y + 15.0), g.z}, 25);
        sound_at(rdram, ctx, g, 0x17F);
        return;
    }
    switch (c) {
    case 20: sound_at(rdram, ctx, g, 0x17E); break;
    case 45:
    case 60:
    case 75:
    case 90:
        particle(rdram, ctx, {static_cast<float>(g.x - 10.0), static_cast<float>(g.y + 35.0), g.z}, kAmber, kOrange, 100,
                 -6, 0.25f, 11);
        moving_object(rdram, ctx, {static_cast<float>(g.x - 10.0), static_cast<float>(g.y + 30.0), g.z}, {0.0f, 0.0f, 0.0f},
                      0, 9);
        break;
    case 84:
        moving_object(rdram, ctx, {static_cast<float>(p.x + 6.0), static_cast<float>(p.y - 1.0), p.z},
                      {0.5f, load_f32(rdram, kDropRise), 0.0f}, 0, 14);
        break;
    case 105: command(rdram, ctx, o, target::fire, 10); break;
    default: break;
    }
}

void state_15(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    if (c < 60 || c > 75) return;
    const uint32_t k = c - 60u;
    // Even k from 0 to 10 pick the six headings: count 64 gives k = 4 and kFan[2], 1979. The limit
    // of 10 keeps the index inside the table.
    if (k % 2 == 0 && k <= 10) {
        const Point g = position(rdram, o);
        moving_object(rdram, ctx, {static_cast<float>(g.x + 15.0), static_cast<float>(g.y + 15.0), g.z},
                      {0.0f, 0.0f, 0.0f}, kFan[k / 2], 10);
    } else if (k == 15) {
        enter(rdram, o, 17);
        command(rdram, ctx, o, target::spray, 10);
    }
}

void state_17(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    const Point p = actor_point(rdram, ctx, o, 6);
    // Over counts 0 to 70 this makes 36 scattered objects, and the test for multiples of four adds
    // 18 with a fixed velocity, 54 of kind 13 together. Count 70 still fires before the state
    // changes.
    if (c % 2 == 0) {
        particle(rdram, ctx, {static_cast<float>(p.x + 6.0), p.y, p.z}, kWhite, kRed, 160, -2, load_f32(rdram, kSprayScale),
                 9);
        const int32_t r1 = random(rdram, ctx, 160), r2 = random(rdram, ctx, 180);
        // Sideways speed is centred on zero: r2 = 45 gives -0.45. The forward part is the base
        // plus r1 / 100.
        moving_object(rdram, ctx, p,
                      {static_cast<float>(r1 / 100.0 + load_f64(rdram, kSprayBase)), load_f32(rdram, kSprayRise),
                       static_cast<float>((r2 - 90) / 100.0)},
                      0, 13);
    }
    if (c % 4 == 0) moving_object(rdram, ctx, p, {6.0f, load_f32(rdram, kSprayRiseFixed), 0.0f}, 0, 13);
    if (c < 70) return;
    enter(rdram, o, 16);
    command(rdram, ctx, o, target::first_meeting, 10);
}

void state_16(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    if (c == 12) command(rdram, ctx, o, target::aim, 5);
    // Each shot asks for its model point on the frame it fires, so it leaves from where the moving
    // actor has that point then.
    if (c == 37) double_shot(rdram, ctx, actor_point(rdram, ctx, o, 12), 3.0);
    if (c == 57) double_shot(rdram, ctx, actor_point(rdram, ctx, o, 9), -3.0);
    if (c != 75) return;
    enter(rdram, o, 14);
    command(rdram, ctx, o, target::fire, 10);
}

void state_18(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const Point q = actor_point(rdram, ctx, o, 12);
    const uint16_t c = load_u16(rdram, o + mo::timer);
    if (c >= 3) {
        const Point strike{static_cast<float>(q.x + 6.0), q.y, q.z};
        if (c % 2 == 0) particle(rdram, ctx, strike, kWhite, kGreen, 180, -6, load_f32(rdram, kCloseScale), 11);
        // The far point, 6 ahead, is tried first and the near one, 1 ahead, only if it missed, so
        // a frame cannot launch the player from both.
        uint32_t hit = launch(rdram, ctx, o, strike, 3.5f, 2.5f, 1.0f, 150.0);
        if (hit == 0) hit = launch(rdram, ctx, o, {static_cast<float>(q.x + 1.0), q.y, q.z}, 3.5f, 2.5f, 1.0f, 150.0);
        Point p{};
        if (hit != 0 && player_at(rdram, p, kUpdateName, vram::func_802432CC_1142A8C)) {
            // The burst sits halfway between the strike and a point 9 above the player's root:
            // with q.x = 0 and p.x = 10 its x is 8.
            particle(rdram, ctx,
                     {static_cast<float>((p.x + q.x + 6.0) / 2.0), static_cast<float>((p.y + 9.0 + q.y) / 2.0),
                      static_cast<float>((p.z + q.z) / 2.0)},
                     kWhite, kRed, 210, -6, load_f32(rdram, kBurstScale), 22);
            sound_at(rdram, ctx, {p.x, static_cast<float>(p.y + 10.0), p.z}, 0x22D);
        }
    }
    tick(rdram, o);
    if (c < 45) return;
    // The frame step that follows already sees state 9, so a player still within reach sends the
    // guardian straight into another strike.
    enter(rdram, o, 9);
    command(rdram, ctx, o, target::ready, 20);
}

}  // namespace game::area_30::guardian
