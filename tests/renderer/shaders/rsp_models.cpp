/*
 * These functions work out on the CPU the values expected of the vertex programs, one vertex or
 * one triangle list at a time. Points and directions are row vectors multiplied from the left, so
 * a matrix's fourth row holds the translation, and the small vector helpers at the top serve the
 * functions below them. Nothing is kept between calls: the data comes in as arguments and the
 * results go back by value, except that modifyPositions edits its list in place. The order of the
 * float operations is part of the result, since regrouping them can change the last bits.
 */
#include "tests/renderer/shaders/rsp_models.h"

#include <algorithm>
#include <cmath>

namespace shadertest {
namespace {

using V3 = std::array<float, 3>;

V3 add(V3 a, V3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 scale(V3 a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float dot(V3 a, V3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// A zero vector comes back unchanged instead of being divided by zero, so callers may pass a sum
// that cancelled out.
V3 normalizePositive(V3 v) {
    const float len = std::sqrt(dot(v, v));
    return len > 0.0f ? scale(v, 1.0f / len) : v;
}

// p x M for the row vector p.
Vec4 rowTimes(const Vec4& p, const VE64::Matrix4& m) {
    Vec4 out{};
    for (int c = 0; c < 4; ++c) out[c] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + p[3] * m.m[3][c];
    return out;
}
// d x M^T: d dotted with the first three rows.
V3 rowsDot(const V3& d, const VE64::Matrix4& m) {
    // For a normal n, dot(n, rowsDot(d, M)) equals the dot of n times M with d. A world direction
    // can therefore be taken into model space once and compared with the untransformed normal.
    V3 out{};
    for (int r = 0; r < 3; ++r) out[r] = d[0] * m.m[r][0] + d[1] * m.m[r][1] + d[2] * m.m[r][2];
    return out;
}

V3 at3(const VE64::VertexArray<float>& a, uint32_t v) { return {a[3 * v], a[3 * v + 1], a[3 * v + 2]}; }

}  // namespace

ProcessedVertex processVertex(const VE64::DrawData& d, uint32_t v, float curFrameWeight) {
    const uint32_t vp = d.viewProjIndices[v];
    const VE64::Matrix4& VP = d.viewProjTransforms[vp];
    const VE64::Matrix4& W = d.worldTransforms[d.worldIndices[v]];
    const auto norm = [&](uint32_t c) { return static_cast<float>(static_cast<int8_t>(d.normColBytes[4 * v + c])); };
    // The normal bytes are signed: 127 gives 1.0 and -128 gives about -1.008, which is why the
    // dots taken with n are clamped later.
    const V3 n = scale(V3{norm(0), norm(1), norm(2)}, 1.0f / 127.0f);
    const V3 pos = at3(d.posFloats, v);
    const V3 vel = at3(d.velFloats, v);
    // A weight of 1 gives the current position and 0 goes back by the whole velocity.
    const V3 p = sub(pos, scale(vel, 1.0f - curFrameWeight));
    const Vec4 clip = rowTimes(rowTimes({p[0], p[1], p[2], 1.0f}, W), VP);

    ProcessedVertex out{};
    // The fog index is one-based, with 0 meaning no fog, in which case alpha is the vertex's own
    // fourth byte.
    const uint32_t fog = d.fogIndices[v];
    if (fog > 0) {
        const VE64::RSPFog& F = d.rspFogs[fog - 1];
        out.col[3] = std::clamp(((std::max(clip[2], 0.0f) / clip[3]) * F.mul + F.offset) / 255.0f, 0.0f, 1.0f);
    } else {
        out.col[3] = d.normColBytes[4 * v + 3] / 255.0f;
    }

    // Bit 0 turns on generated coordinates, bit 1 picks the arc cosine form and the rest is the
    // table index, so 7 means entry 1 with the arc cosine.
    const uint32_t la = d.lookAtIndices[v];
    float tc[2] = {d.tcFloats[2 * v], d.tcFloats[2 * v + 1]};
    if ((la & 1) == 0) {
        for (int c = 0; c < 2; ++c) tc[c] -= d.tcVelFloats[2 * v + c] * (1.0f - curFrameWeight);
    } else {
        const VE64::RSPLookAt& L = d.rspLookAts[la >> 2];
        const V3 dx = normalizePositive(rowsDot({L.x[0], L.x[1], L.x[2]}, W));
        const V3 dy = normalizePositive(rowsDot({L.y[0], L.y[1], L.y[2]}, W));
        float g[2] = {std::clamp(dot(n, dx), -1.0f, 1.0f), std::clamp(dot(n, dy), -1.0f, 1.0f)};
        // Both forms map -1..1 onto about 0..1024 and agree at 512 for e = 0, but only the second
        // is linear in e.
        for (float& e : g) e = (la & 2) ? std::acos(-e) * 325.9493103f : (e + 1.0f) * 512.0f;
        for (int c = 0; c < 2; ++c) tc[c] = (tc[c] / 65536.0f) * g[c];
    }
    out.tc[0] = tc[0];
    out.tc[1] = tc[1];

    const uint32_t first = d.lightIndices[v];
    const uint32_t count = d.lightCounts[v];
    if (count == 0) {
        for (int c = 0; c < 3; ++c) out.col[c] = d.normColBytes[4 * v + c] / 255.0f;
    } else {
        // The last light of the run is the ambient one. With first = 4 and count = 3, light 6
        // starts the sum and the loop adds lights 4 and 5.
        const VE64::RSPLight& ambient = d.rspLights[first + count - 1];
        V3 sum = {ambient.col[0], ambient.col[1], ambient.col[2]};
        for (uint32_t j = first; j + 1 < first + count; ++j) {
            const VE64::RSPLight& L = d.rspLights[j];
            const V3 col = {L.col[0], L.col[1], L.col[2]};
            const V3 posDir = {L.posDir[0], L.posDir[1], L.posDir[2]};
            if (L.kc == 0) {
                const V3 dir = normalizePositive(rowsDot(posDir, W));
                sum = add(sum, scale(col, std::max(dot(n, dir), 0.0f)));
            } else {
                const Vec4 q4 = rowTimes({pos[0], pos[1], pos[2], 1.0f}, W);
                const V3 delta = sub(posDir, {q4[0], q4[1], q4[2]});
                // The z term counts twice, so a delta of (1, 0, 2) has distance 3 and dir is then
                // shorter than a unit vector.
                const float dist =
                    std::sqrt(delta[0] * delta[0] + delta[1] * delta[1] + 2.0f * delta[2] * delta[2]);
                const V3 dir = dist > 0.0f ? scale(delta, 1.0f / dist) : delta;
                const V3 dd = rowsDot(dir, W);
                const float intensity = std::clamp(4.0f * dot(n, dd), 0.0f, 1.0f);
                const float den = (L.kc / 16.0f + 0.5f) + (L.kl / 32768.0f) * dist + (L.kq / 524288.0f) * dist * dist;
                // The remainder wraps values above the limit instead of clamping them: kc = 4 with
                // kl and kq zero gives 1 / 0.75 = 1.333, which becomes about 0.333. The divisor
                // lies just above 1 so that exactly 1 stays 1.
                const float att = std::fmod(1.0f / den, 1.0000009536743164f);
                sum = add(sum, scale(col, intensity * att));
            }
        }
        for (int c = 0; c < 3; ++c) out.col[c] = std::min(sum[c], 1.0f);
    }

    // The replacement keeps the divisions below from dividing by zero, and it is also the w handed
    // out in pos[3].
    const float w = clip[3] == 0.0f ? 0.000001f : clip[3];
    const VE64::RSPViewport& V = d.rspViewports[vp];
    const float ndc[3] = {clip[0] / w, clip[1] / -w, clip[2] / w};
    for (int c = 0; c < 3; ++c) out.pos[c] = ndc[c] * V.scale[c] + V.translate[c];
    out.pos[3] = w;
    return out;
}

void modifyPositions(std::vector<Vec4>& screenPos, const std::vector<uint32_t>& edits) {
    // Edits come in pairs, and a last word without a partner is ignored. In the first word bit 0
    // chooses between depth and x, y, and the remaining bits are the vertex index.
    for (size_t i = 0; i + 1 < edits.size(); i += 2) {
        const uint32_t a = edits[i], b = edits[i + 1];
        Vec4& p = screenPos[a >> 1];
        if (a & 1) {
            p[2] = static_cast<float>(b) / 65536.0f;
        } else {
            // Both halves are signed quarter pixels: 0xFFFC0028 gives x = -1 and y = 10.
            p[0] = static_cast<float>(static_cast<int16_t>(b >> 16)) / 4.0f;
            p[1] = static_cast<float>(static_cast<int16_t>(b & 0xFFFF)) / 4.0f;
        }
    }
}

WorldVertex worldVertex(const VE64::DrawData& d, const std::vector<VE64::Matrix4>& worldMats,
                        const std::vector<VE64::Matrix4>& invTWorldMats, const std::vector<VE64::Matrix4>& prevWorldMats,
                        uint32_t v, float prevFrameWeight, float curFrameWeight) {
    const uint32_t m = d.worldIndices[v];
    const V3 pos = at3(d.posFloats, v);
    const V3 vel = at3(d.velFloats, v);
    const auto norm = [&](uint32_t c) { return static_cast<float>(static_cast<int8_t>(d.normColBytes[4 * v + c])); };
    const V3 n = {norm(0), norm(1), norm(2)};
    WorldVertex out{};
    const V3 cp = sub(pos, scale(vel, 1.0f - curFrameWeight));
    out.pos = rowTimes({cp[0], cp[1], cp[2], 1.0f}, worldMats[m]);
    if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f) {
        out.norm = {0.0f, 0.0f, 0.0f, 1.0f};
    } else {
        // The zero in the fourth place keeps translation out of the normal. The bytes need no
        // division by 127 because the normalisation removes their scale.
        const Vec4 t = rowTimes({n[0], n[1], n[2], 0.0f}, invTWorldMats[m]);
        const V3 nn = normalizePositive({t[0], t[1], t[2]});
        out.norm = {nn[0], nn[1], nn[2], 1.0f};
    }
    const V3 pp = sub(pos, scale(vel, 1.0f - prevFrameWeight));
    const Vec4 prev = rowTimes({pp[0], pp[1], pp[2], 1.0f}, prevWorldMats[m]);
    for (int c = 0; c < 4; ++c) out.vel[c] = out.pos[c] - prev[c];
    return out;
}

// Each corner's normal becomes the unit sum of the face normals found at nearby corners of the
// same colour. The list is taken by value, so vertices that no triangle in the range uses keep the
// normal passed in.
std::vector<Vec4> smoothNormals(const std::vector<Vec4>& worldPos, const std::vector<uint32_t>& colors,
                                const std::vector<uint32_t>& faces, uint32_t start, uint32_t count,
                                std::vector<Vec4> normals) {
    const auto at = [&](uint32_t i) { return V3{worldPos[i][0], worldPos[i][1], worldPos[i][2]}; };
    for (uint32_t t = 0; 3 * t < count; ++t) {
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t u = faces[start + 3 * t + k];
            V3 sum{};
            for (uint32_t f = 0; f < count / 3; ++f) {
                const uint32_t* tri = &faces[start + 3 * f];
                const V3 A = at(tri[0]), B = at(tri[1]), D = at(tri[2]);
                for (uint32_t c = 0; c < 3; ++c) {
                    const V3 delta = sub(at(tri[c]), at(u));
                    // The test is on the squared distance, so corners exactly one unit apart still
                    // join. Face normals are made unit length first, so a large triangle weighs no
                    // more than a small one.
                    if (dot(delta, delta) <= 1.0f && colors[tri[c]] == colors[u])
                        sum = add(sum, normalizePositive(cross(sub(B, A), sub(D, A))));
                }
            }
            const V3 n = normalizePositive(sum);
            normals[u] = {n[0], n[1], n[2], 1.0f};
        }
    }
    return normals;
}

}  // namespace shadertest
