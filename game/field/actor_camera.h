#pragma once
// What the talk camera and the light show share of a field actor: the world
// point of an attachment point of its model, one step of `camera_ease_toward`
// with one fraction for eye, look-at and field of view, a turn about the
// vertical axis, and the light set of the actors' lights.
#include <cstdint>

#include "game/collision/camera_probes.h"
#include "game/support/routine.h"

namespace game::field {

using camera::Vec;

inline constexpr uint32_t kFieldLightSet = 0;  // the light set of the field actors' lights

// The world position of attachment point `point` of the actor's model (its
// actor slot record +0x5C) for the gathered-part table `parts`.
Vec model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t parts, uint32_t point);
// v0 of `camera_ease_toward`(owner, tolerance, f, eye, f, look, f, fov).
uint32_t ease_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, float tolerance, float fraction,
                     const Vec& eye, const Vec& look, float fov);
// `vector_rotate_by_angles`(0, yaw as s16, 0) on the three floats at `v`.
void rotate_yaw(uint8_t* rdram, vuderu_context* ctx, uint32_t v, int32_t yaw);

}  // namespace game::field
