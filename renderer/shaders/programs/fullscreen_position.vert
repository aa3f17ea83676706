#version 450
#extension GL_GOOGLE_include_directive : require
#define POSITION_ONLY
#include "fullscreen.glsl"
