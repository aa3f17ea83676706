#version 450
#extension GL_GOOGLE_include_directive : require
// A specialisable raster module (RASTER_SPECIALISED).
#define RASTER_SPECIALISED
#include "raster.vert.glsl"
