#version 450
#extension GL_GOOGLE_include_directive : require
// The negative post-blend noise program.
#define POST_BLEND_NEGATIVE
#include "post_blend_noise.glsl"
