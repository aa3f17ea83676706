#version 450
#extension GL_GOOGLE_include_directive : require
#define PIXEL_SCALING
#include "video_interface.glsl"
