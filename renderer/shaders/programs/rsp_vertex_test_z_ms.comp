#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#define MULTISAMPLED
#include "rsp_vertex_test_z.glsl"
