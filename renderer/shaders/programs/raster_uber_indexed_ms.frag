#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_EXT_control_flow_attributes : require
#extension GL_EXT_nonuniform_qualifier : require
// The uber pixel program (RASTER_BOUNDLESS RASTER_MULTISAMPLED).
#define RASTER_BOUNDLESS
#define RASTER_MULTISAMPLED
#include "raster.frag.glsl"
