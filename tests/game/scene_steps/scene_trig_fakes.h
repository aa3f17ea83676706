#pragma once
// The SDK's float_sin and float_cos as host single-precision functions for
// steps under test (the game's own read their tables from RDRAM), each angle
// asked for kept in order.
#include <cmath>
#include <vector>

#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"

namespace scenetest {

inline std::vector<float> g_trig_angles;

inline void fake_float_sin(uint8_t*, vuderu_context* ctx) {
    g_trig_angles.push_back(ctx->f12.fl);
    ctx->f0.fl = std::sin(ctx->f12.fl);
}
inline void fake_float_cos(uint8_t*, vuderu_context* ctx) {
    g_trig_angles.push_back(ctx->f12.fl);
    ctx->f0.fl = std::cos(ctx->f12.fl);
}
// Maps both at their addresses and forgets the angles asked for so far.
inline void map_trig_fakes() {
    g_trig_angles.clear();
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(::game::step_services::float_sin), &fake_float_sin);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(::game::step_services::float_cos), &fake_float_cos);
}

}  // namespace scenetest
