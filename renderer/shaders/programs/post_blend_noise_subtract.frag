#version 450
#extension GL_GOOGLE_include_directive : require
// The subtract post-blend noise program.
#define POST_BLEND_SUBTRACT
#include "post_blend_noise.glsl"
