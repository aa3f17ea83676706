#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// The uber pixel program.
#include "raster.frag.glsl"
