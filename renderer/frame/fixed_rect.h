#pragma once
// A rectangle in 10.2 fixed point (quarter pixels), lower-right exclusive in use.
// The empty rectangle has its upper-left at the largest and its lower-right at the
// smallest value, so that merging into it yields the other rectangle.
#include <cstdint>
#include <limits>

namespace VE64 {

struct FixedRect {
    int32_t ulx = std::numeric_limits<int32_t>::max();
    int32_t uly = std::numeric_limits<int32_t>::max();
    int32_t lrx = std::numeric_limits<int32_t>::min();
    int32_t lry = std::numeric_limits<int32_t>::min();

    FixedRect() = default;
    FixedRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) : ulx(ulx), uly(uly), lrx(lrx), lry(lry) {}

    void reset() { *this = FixedRect(); }
    bool isEmpty() const { return ulx > lrx || uly > lry; }
    bool isNull() const { return isEmpty() || lrx == ulx || lry == uly; }
    void merge(const FixedRect& other);
    FixedRect intersection(const FixedRect& other) const;
    bool contains(const FixedRect& other) const {
        return other.ulx >= ulx && other.uly >= uly && other.lrx <= lrx && other.lry <= lry;
    }
    bool containsPoint(int32_t x, int32_t y) const {
        return !isEmpty() && ulx <= x && x <= lrx && uly <= y && y <= lry;
    }

    // Edges in whole pixels, rounded down, or up when `ceil`.
    int32_t left(bool ceil) const { return toPixels(ulx, ceil); }
    int32_t top(bool ceil) const { return toPixels(uly, ceil); }
    int32_t right(bool ceil) const { return toPixels(lrx, ceil); }
    int32_t bottom(bool ceil) const { return toPixels(lry, ceil); }
    int32_t width(bool ceilLeft, bool ceilRight) const { return right(ceilRight) - left(ceilLeft); }
    int32_t height(bool ceilTop, bool ceilBottom) const { return bottom(ceilBottom) - top(ceilTop); }

    // The pixel rectangle scaled outward, back in fixed point.
    FixedRect scaled(float scaleX, float scaleY) const;

    // The pixels the RDP's fill reaches inside this scissor box: whole pixels from
    // the one holding its upper-left corner up to but not including its lower-right
    // edges, as every other draw is cut (a 320 x 240 image is scissored 0, 0, 320,
    // 240). The fill rectangle's own lower-right edges are inside the fill.
    FixedRect fillReach() const { return isEmpty() ? *this : FixedRect(ulx & ~3, uly & ~3, lrx, lry); }

    bool operator==(const FixedRect&) const = default;

private:
    static int32_t toPixels(int32_t edge, bool ceil) {
        // Widened so that the edges of the empty rectangle do not overflow.
        return static_cast<int32_t>((static_cast<int64_t>(edge) + (ceil ? 3 : 0)) >> 2);
    }
};

}  // namespace VE64
