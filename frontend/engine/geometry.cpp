/*
 * Builds the triangles for boxes: plain quads, and backgrounds with borders whose corners may be
 * square or rounded. Each function appends to a batch and counts its indices from the vertices
 * already there, so many shapes can share one batch. Square boxes are made of a quad and up to
 * four trapezoids. Rounded ones trace an outer and an inner outline with equally many points, fill
 * the inner one as a fan and join the two with a ring for the border.
 */
#include "frontend/engine/geometry.h"
#include "frontend/engine/float_to_int.h"

#include <algorithm>
#include <cmath>

namespace docengine {

Colourb ApplyOpacity(Colourb c, float opacity) {
    // Opacity is held to 0 to 1 before it scales alpha, and the colour channels stay as they are:
    // alpha 200 at opacity 0.5 becomes 100.
    c.alpha = channel_round(c.alpha * std::clamp(opacity, 0.0f, 1.0f));
    return c;
}

void AppendQuad(GeometryBatch& out, Vector2f o, Vector2f s, Colourb c, Vector2f uv0, Vector2f uv1) {
    int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({{o.x, o.y}, c, {uv0.x, uv0.y}});
    out.vertices.push_back({{o.x + s.x, o.y}, c, {uv1.x, uv0.y}});
    out.vertices.push_back({{o.x + s.x, o.y + s.y}, c, {uv1.x, uv1.y}});
    out.vertices.push_back({{o.x, o.y + s.y}, c, {uv0.x, uv1.y}});
    for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
}

namespace {

// Points of a rounded rectangle outline, clockwise from the top-left corner's start,
// `segments` + 1 points per corner. Also records which side each point belongs to.
void outline(std::vector<Vector2f>& pts, std::vector<int>& sides, float x0, float y0, float x1, float y1,
             const float r[4], int segments) {
    // Radii run top-left, top-right, bottom-right, bottom-left; each arc's centre lies one radius
    // in from both of its sides.
    const float cx[4] = {x0 + r[0], x1 - r[1], x1 - r[2], x0 + r[3]};
    const float cy[4] = {y0 + r[0], y0 + r[1], y1 - r[2], y1 - r[3]};
    // With y pointing down, growing angles turn clockwise on screen. The top-left arc starts at
    // pi, its leftmost point, and ends at its topmost.
    const float start[4] = {3.14159265f, 1.5f * 3.14159265f, 0.0f, 0.5f * 3.14159265f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= segments; ++k) {
            float a = start[c] + (k / static_cast<float>(segments)) * 0.5f * 3.14159265f;
            pts.push_back({cx[c] + std::cos(a) * r[c], cy[c] + std::sin(a) * r[c]});
            // First half of each corner belongs to the side before it, second half to the one after.
            static const int before[4] = {kLeft, kTop, kRight, kBottom};
            static const int after[4] = {kTop, kRight, kBottom, kLeft};
            // With 8 segments, points 0 to 3 go to the side before and 4 to 8 to the side after. A
            // radius of 0 still gives all its points, stacked on the corner, so the count never
            // depends on the radii.
            sides.push_back(k * 2 < segments ? before[c] : after[c]);
        }
}

}  // namespace

void GenerateBoxGeometry(GeometryBatch& out, Vector2f size, const float border[4], const float radius[4],
                         Colourb background, const Colourb border_colour[4]) {
    float r[4];
    float maxr = std::min(size.x, size.y) / 2;
    bool rounded = false;
    for (int i = 0; i < 4; ++i) {
        // No radius may exceed half the shorter side: in a 100 by 40 box, 30 becomes 20. The inner
        // max keeps the upper bound from going below zero, which std::clamp does not allow.
        r[i] = std::clamp(radius[i], 0.0f, std::max(0.0f, maxr));
        rounded = rounded || r[i] > 0;
    }
    bool any_border = false;
    // A border counts only if some side has both width and a colour that is not fully transparent.
    for (int i = 0; i < 4; ++i) any_border = any_border || (border[i] > 0 && border_colour[i].alpha > 0);
    // The inner edge of the border. The background is drawn only within it, so it does not show
    // through translucent borders.
    float ix0 = border[kLeft], iy0 = border[kTop], ix1 = size.x - border[kRight], iy1 = size.y - border[kBottom];
    if (!rounded) {
        if (background.alpha > 0 && ix1 > ix0 && iy1 > iy0)
            AppendQuad(out, {ix0, iy0}, {ix1 - ix0, iy1 - iy0}, background);
        if (any_border) {
            // Four trapezoids meeting at the corners' diagonals.
            const Vector2f outer[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
            // Corners are listed in the same order as the outer ones, so each trapezoid joins
            // equal indices and neighbouring sides share a slanted edge, even with different
            // widths.
            const Vector2f inner[4] = {{ix0, iy0}, {ix1, iy0}, {ix1, iy1}, {ix0, iy1}};
            // side: top uses corners 0-1, right 1-2, bottom 2-3, left 3-0
            const int side_of[4] = {kTop, kRight, kBottom, kLeft};
            for (int s = 0; s < 4; ++s) {
                int side = side_of[s];
                if (border[side] <= 0 || border_colour[side].alpha == 0) continue;
                int a = s, b = (s + 1) % 4;
                int base = static_cast<int>(out.vertices.size());
                Colourb c = border_colour[side];
                out.vertices.push_back({outer[a], c, {0, 0}});
                out.vertices.push_back({outer[b], c, {0, 0}});
                out.vertices.push_back({inner[b], c, {0, 0}});
                out.vertices.push_back({inner[a], c, {0, 0}});
                for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
            }
        }
        return;
    }
    int segments = 8;
    // The thicker of the two adjoining borders is taken off: radius 12 with borders 3 and 5 leaves
    // 7. Once a border is as thick as the radius, the inner corner is square.
    float ir[4] = {std::max(0.0f, r[0] - std::max(border[kLeft], border[kTop])),
                   std::max(0.0f, r[1] - std::max(border[kRight], border[kTop])),
                   std::max(0.0f, r[2] - std::max(border[kRight], border[kBottom])),
                   std::max(0.0f, r[3] - std::max(border[kLeft], border[kBottom]))};
    std::vector<Vector2f> inner, outer_pts;
    std::vector<int> sides, osides;
    // Traced before either branch, since both the background and the border ring use these points.
    outline(inner, sides, ix0, iy0, ix1, iy1, ir, segments);
    if (background.alpha > 0 && ix1 > ix0 && iy1 > iy0) {
        int base = static_cast<int>(out.vertices.size());
        // The centre of a triangle fan. The shape is convex, so joining the centre to each pair of
        // neighbouring rim points covers it without overlap.
        out.vertices.push_back({{(ix0 + ix1) / 2, (iy0 + iy1) / 2}, background, {0, 0}});
        for (auto& p : inner) out.vertices.push_back({p, background, {0, 0}});
        int n = static_cast<int>(inner.size());
        for (int i = 0; i < n; ++i) {
            out.indices.push_back(base);
            out.indices.push_back(base + 1 + i);
            // The remainder leads the last triangle back to the first rim point and closes the
            // shape.
            out.indices.push_back(base + 1 + (i + 1) % n);
        }
    }
    if (any_border) {
        // Must use the same segment count as the inner outline, because point i of one is paired
        // with point i of the other below.
        outline(outer_pts, osides, 0, 0, size.x, size.y, r, segments);
        int n = static_cast<int>(outer_pts.size());
        int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < n; ++i) {
            // A side without width gets transparent points. Where two sides meet in a corner, the
            // colours blend across the one strip between their points.
            Colourb c = border[osides[i]] > 0 ? border_colour[osides[i]] : Colourb{0, 0, 0, 0};
            out.vertices.push_back({outer_pts[i], c, {0, 0}});
            out.vertices.push_back({inner[i], c, {0, 0}});
        }
        for (int i = 0; i < n; ++i) {
            // Outer points sit at even offsets from the base and inner ones at odd, so a + 1 is
            // the inner partner of a. With 36 points, the last strip wraps round to the first
            // pair.
            int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
            for (int k : {a, b, b + 1, a, b + 1, a + 1}) out.indices.push_back(k);
        }
    }
}

}  // namespace docengine
