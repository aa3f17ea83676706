#version 450
#extension GL_GOOGLE_include_directive : require
#include "video_interface.glsl"
