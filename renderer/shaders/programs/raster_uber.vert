#version 450
// The uber vertex program: the draw state comes from the per-draw buffer.
#extension GL_GOOGLE_include_directive : require
#include "raster.vert.glsl"
