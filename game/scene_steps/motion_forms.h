#pragma once
// Forms that move a cast member or the camera from a counter: a move along the
// library's jump arc with its two sparks, the sparks alone, and a camera jolt
// counted on a module word.
#include "game/scene_steps/step_forms.h"

namespace game::steps {

// Two sparks at cast member n's root, its x, y and z read back from the state
// record: spawn c at y + 10.5, then spawn d at y + 8.0, each (x in f12, y in
// f14, z, 1.0, 1.0, 1.0, its seventh value, 20). A missing chain is reported
// once for the step and its coordinates read 0.0; the spawns' answers (0 when
// the pool is empty) are not used.
struct Sparks {
    static constexpr int role = kAction;
    int32_t member;
    Val c, d;
};
// A move along the jump arc on frame timer (actor, id): n = its elapsed frames
// + shift (integer addition), u = n taken unsigned to single / frames; x =
// x0 + xr u and z = z0 + zr u in single precision, y = effect_arc_height(n);
// x, y, z stored in that order in cast member n's root, then the sparks.
struct ArcMove {
    static constexpr int role = kAction;
    int32_t actor, id;
    uint32_t shift;
    Val frames;
    Val x0, xr, z0, zr;
    Sparks sparks;
};
// A camera jolt on a counter word C (s32): u = float(C) / per; the field of
// view, then the eye and the look-at point, each value base + rate x u in
// single precision (a rate of 0.0 leaves the base as it stands), through
// camera_set_fovy, camera_set_eye and camera_set_look_at; then C + 1.
struct JoltValue {
    Val base, rate;
};
struct CameraJolt {
    static constexpr int role = kAction;
    uint32_t counter;
    Val per;
    JoltValue fovy, eye[3], look[3];
};

void act(uint8_t* rdram, vuderu_context* ctx, const Sparks& a);
void act(uint8_t* rdram, vuderu_context* ctx, const ArcMove& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraJolt& a);

constexpr Sparks sparks(int32_t member, Val c, Val d) { return {.member = member, .c = c, .d = d}; }
constexpr ArcMove arc_move(int32_t actor, int32_t id, uint32_t shift, Val frames, Val x0, Val xr, Val z0, Val zr, Sparks s) {
    return {.actor = actor, .id = id, .shift = shift, .frames = frames, .x0 = x0, .xr = xr, .z0 = z0, .zr = zr, .sparks = s};
}
constexpr JoltValue jolt(Val base, Val rate = 0.0f) { return {.base = base, .rate = rate}; }
constexpr CameraJolt camera_jolt(uint32_t counter, JoltValue fovy, JoltValue ex, JoltValue ey, JoltValue ez, JoltValue lx,
                                 JoltValue ly, JoltValue lz, Val per = 2.0f) {
    return {.counter = counter, .per = per, .fovy = fovy, .eye = {ex, ey, ez}, .look = {lx, ly, lz}};
}

}  // namespace game::steps
