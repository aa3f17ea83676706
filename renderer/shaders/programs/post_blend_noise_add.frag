#version 450
#extension GL_GOOGLE_include_directive : require
// The add post-blend noise program.
#define POST_BLEND_ADD
#include "post_blend_noise.glsl"
