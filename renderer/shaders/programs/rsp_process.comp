#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Takes the vertices the game loaded to the screen: transform, fog alpha, texture
// coordinate generation, lighting and the viewport.
#include "rsp_common.glsl"

layout(local_size_x = 64) in;
#include "rsp_vertex_range.glsl"

layout(set = 0, binding = 1) uniform textureBuffer srcPos;
layout(set = 0, binding = 2) uniform textureBuffer srcVel;
layout(set = 0, binding = 3) uniform textureBuffer srcTc;
layout(set = 0, binding = 4) uniform textureBuffer srcTcVel;
layout(set = 0, binding = 5) uniform utextureBuffer srcCol;
layout(set = 0, binding = 6) uniform itextureBuffer srcNorm;
layout(set = 0, binding = 7) uniform utextureBuffer srcViewProjIndices;
layout(set = 0, binding = 8) uniform utextureBuffer srcWorldIndices;
layout(set = 0, binding = 9) uniform utextureBuffer srcFogIndices;
layout(set = 0, binding = 10) uniform utextureBuffer srcLightIndices;
layout(set = 0, binding = 11) uniform utextureBuffer srcLightCounts;
layout(set = 0, binding = 12) uniform utextureBuffer srcLookAtIndices;
// Records read word by word: RSPViewport (6 floats), RSPFog (2), RSPLight (12
// words: posDir, col, colc, kc, kl, kq), RSPLookAt (6).
layout(set = 0, binding = 13) readonly buffer RSPViewportVector { float rspViewportVector[]; };
layout(set = 0, binding = 14) readonly buffer RSPFogVector { float rspFogVector[]; };
layout(set = 0, binding = 15) readonly buffer RSPLightVector { uint rspLightVector[]; };
layout(set = 0, binding = 16) readonly buffer RSPLookAtVector { float rspLookAtVector[]; };
layout(set = 0, binding = 17) readonly buffer ViewProjTransforms { layout(row_major) mat4 viewProjTransforms[]; };
layout(set = 0, binding = 18) readonly buffer WorldTransforms { layout(row_major) mat4 worldTransforms[]; };
layout(set = 0, binding = 19) writeonly buffer DstPos { vec4 dstPos[]; };
layout(set = 0, binding = 20) writeonly buffer DstTc { vec2 dstTc[]; };
layout(set = 0, binding = 21) writeonly buffer DstCol { vec4 dstCol[]; };

vec3 lightVector(uint light, uint word) {
    uint base = light * 12u + word;
    return uintBitsToFloat(uvec3(rspLightVector[base], rspLightVector[base + 1u], rspLightVector[base + 2u]));
}

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= cb.vertexCount) return;
    int v = int(cb.vertexStart + i);

    uint vp = texelFetch(srcViewProjIndices, v).r;
    mat4 VP = viewProjTransforms[vp];
    mat4 W = worldTransforms[texelFetch(srcWorldIndices, v).r];
    vec3 n = vec3(texelFetch(srcNorm, 4 * v).r, texelFetch(srcNorm, 4 * v + 1).r, texelFetch(srcNorm, 4 * v + 2).r) *
             (1.0 / 127.0);

    vec3 pos = vec3(texelFetch(srcPos, 3 * v).r, texelFetch(srcPos, 3 * v + 1).r, texelFetch(srcPos, 3 * v + 2).r);
    vec3 vel = vec3(texelFetch(srcVel, 3 * v).r, texelFetch(srcVel, 3 * v + 1).r, texelFetch(srcVel, 3 * v + 2).r);
    vec3 p = pos - vel * (1.0 - cb.curFrameWeight);
    vec4 clip = (vec4(p, 1.0) * W) * VP;

    float alpha;
    uint fog = texelFetch(srcFogIndices, v).r;
    if (fog > 0u) {
        float mul = rspFogVector[2u * (fog - 1u)];
        float offset = rspFogVector[2u * (fog - 1u) + 1u];
        alpha = clamp(((max(clip.z, 0.0) / clip.w) * mul + offset) / 255.0, 0.0, 1.0);
    } else {
        alpha = float(texelFetch(srcCol, 4 * v + 3).r) / 255.0;
    }

    uint la = texelFetch(srcLookAtIndices, v).r;
    vec2 tc = vec2(texelFetch(srcTc, 2 * v).r, texelFetch(srcTc, 2 * v + 1).r);
    if ((la & 1u) == 0u) {
        tc -= vec2(texelFetch(srcTcVel, 2 * v).r, texelFetch(srcTcVel, 2 * v + 1).r) * (1.0 - cb.curFrameWeight);
    } else {
        uint l = (la >> 2) * 6u;
        vec3 lx = vec3(rspLookAtVector[l], rspLookAtVector[l + 1u], rspLookAtVector[l + 2u]);
        vec3 ly = vec3(rspLookAtVector[l + 3u], rspLookAtVector[l + 4u], rspLookAtVector[l + 5u]);
        vec3 dx = normalizePositive(mat3(W) * lx);
        vec3 dy = normalizePositive(mat3(W) * ly);
        vec2 g = clamp(vec2(dot(n, dx), dot(n, dy)), -1.0, 1.0);
        if ((la & 2u) != 0u) {
            g = acos(-g) * 325.9493103;
        } else {
            g = (g + 1.0) * 512.0;
        }
        tc = (tc / 65536.0) * g;
    }

    vec3 rgb;
    uint first = texelFetch(srcLightIndices, v).r;
    uint count = texelFetch(srcLightCounts, v).r;
    if (count == 0u) {
        rgb = vec3(texelFetch(srcCol, 4 * v).r, texelFetch(srcCol, 4 * v + 1).r, texelFetch(srcCol, 4 * v + 2).r) /
              255.0;
    } else {
        vec3 sum = lightVector(first + count - 1u, 3u);
        for (uint j = first; j + 1u < first + count; j++) {
            vec3 posDir = lightVector(j, 0u);
            vec3 col = lightVector(j, 3u);
            uint kc = rspLightVector[j * 12u + 9u];
            if (kc == 0u) {
                vec3 d = normalizePositive(mat3(W) * posDir);
                sum += col * max(dot(n, d), 0.0);
            } else {
                uint kl = rspLightVector[j * 12u + 10u];
                uint kq = rspLightVector[j * 12u + 11u];
                vec3 q = (vec4(pos, 1.0) * W).xyz;
                vec3 delta = posDir - q;
                float dist = sqrt(delta.x * delta.x + delta.y * delta.y + 2.0 * delta.z * delta.z);
                vec3 dir = dist > 0.0 ? delta / dist : delta;
                vec3 d = mat3(W) * dir;
                float intensity = clamp(4.0 * dot(n, d), 0.0, 1.0);
                float den = (float(kc) / 16.0 + 0.5) + (float(kl) / 32768.0) * dist + (float(kq) / 524288.0) * dist * dist;
                float att = mod(1.0 / den, 1.0000009536743164);
                sum += col * intensity * att;
            }
        }
        rgb = min(sum, vec3(1.0));
    }

    float w = clip.w == 0.0 ? 0.000001 : clip.w;
    uint view = vp * 6u;
    vec3 scale = vec3(rspViewportVector[view], rspViewportVector[view + 1u], rspViewportVector[view + 2u]);
    vec3 translate = vec3(rspViewportVector[view + 3u], rspViewportVector[view + 4u], rspViewportVector[view + 5u]);
    vec3 screen = vec3(clip.x / w, clip.y / -w, clip.z / w) * scale + translate;

    dstPos[v] = vec4(screen, w);
    dstTc[v] = tc;
    dstCol[v] = vec4(rgb, alpha);
}
