#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_EXT_control_flow_attributes : require
#extension GL_EXT_nonuniform_qualifier : require
// A specialisable raster module (RASTER_SPECIALISED RASTER_MULTISAMPLED RASTER_BOUNDLESS).
#define RASTER_SPECIALISED
#define RASTER_MULTISAMPLED
#define RASTER_BOUNDLESS
#include "raster.frag.glsl"
