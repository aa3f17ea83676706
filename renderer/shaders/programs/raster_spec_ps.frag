#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_EXT_control_flow_attributes : require
// A specialisable raster module (RASTER_SPECIALISED RASTER_NO_FLAT_COLOR).
#define RASTER_SPECIALISED
#define RASTER_NO_FLAT_COLOR
#include "raster.frag.glsl"
