#pragma once
// The SDK's float_sin and float_cos as host single-precision functions for
// steps under test (the game's own read their tables from RDRAM), each angle
// asked for kept in order.
#include <cmath>
#include <deque>
#include <vector>

#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"

namespace scenetest {

inline std::vector<float> g_trig_angles;
// Answers given in call order instead, while any are left.
inline std::deque<float> g_trig_answers;

inline float trig_answer(float angle, float (*f)(float)) {
    g_trig_angles.push_back(angle);
    if (g_trig_answers.empty()) return f(angle);
    const float v = g_trig_answers.front();
    g_trig_answers.pop_front();
    return v;
}
inline void fake_float_sin(uint8_t*, vuderu_context* ctx) { ctx->f0.fl = trig_answer(ctx->f12.fl, [](float a) { return std::sin(a); }); }
inline void fake_float_cos(uint8_t*, vuderu_context* ctx) { ctx->f0.fl = trig_answer(ctx->f12.fl, [](float a) { return std::cos(a); }); }
// Maps both at their addresses and forgets the angles asked for so far.
inline void map_trig_fakes() {
    g_trig_angles.clear();
    g_trig_answers.clear();
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(::game::step_services::float_sin), &fake_float_sin);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(::game::step_services::float_cos), &fake_float_cos);
}

}  // namespace scenetest
