// The computed values of one element, split into what layout reads and what only painting reads.
#pragma once

#include <memory>
#include <string>

#include "frontend/engine/property.h"

namespace docengine {

// A length after dp and em were resolved: pixels, a percentage, auto or none.
struct Length {
    enum class Kind : uint8_t { Px, Percent, Auto, None } kind = Kind::Px;
    float value = 0.0f;
    bool operator==(const Length&) const = default;
    bool IsAuto() const { return kind == Kind::Auto; }
    // Resolves against a base (for percentages); auto and none give `fallback`.
    float Resolve(float base, float fallback = 0.0f) const {
        switch (kind) {
            case Kind::Px: return value;
            case Kind::Percent: return base * value / 100.0f;
            default: return fallback;
        }
    }
};

enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

struct LayoutStyle {
    uint8_t position = kw::PositionStatic;
    uint8_t display = kw::DisplayInline;
    uint8_t box_sizing = kw::ContentBox;
    uint8_t flex_direction = kw::Row;
    uint8_t flex_wrap = kw::NoWrap;
    uint8_t justify_content = kw::JustifyFlexStart;
    uint8_t align_items = kw::AlignStretch;
    uint8_t overflow_x = kw::OverflowVisible;
    uint8_t overflow_y = kw::OverflowVisible;
    uint8_t white_space = kw::WsNormal;
    uint8_t text_align = kw::TextLeft;
    uint8_t text_transform = kw::TtNone;
    uint8_t overflow_wrap = kw::OwNormal;
    uint8_t font_style = kw::FontNormal;
    int font_weight = 400;
    Length inset[4];
    Length width, height, min_width, min_height, max_width, max_height;
    Length padding[4];
    Length margin[4];
    float border[4] = {0, 0, 0, 0};
    float flex_grow = 0.0f;
    float flex_shrink = 1.0f;
    Length flex_basis{Length::Kind::Auto, 0};
    float row_gap = 0.0f;
    float column_gap = 0.0f;
    float font_size = 12.0f;
    float letter_spacing = 0.0f;
    float line_height = 0.0f;  // pixels
    std::string font_family;
    bool operator==(const LayoutStyle&) const = default;
};

struct PaintStyle {
    Colourb color{255, 255, 255, 255};
    Colourb background_color{0, 0, 0, 0};
    Colourb image_color{255, 255, 255, 255};
    Colourb border_color[4];
    float radius[4] = {0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
    float opacity = 1.0f;
    uint8_t visibility = kw::Visible;
    uint8_t pointer_events = kw::Auto;
    uint8_t drag = kw::DragNone;
    uint8_t tab_index = kw::None;
    uint8_t focus = kw::Auto;
    std::string cursor;
    Property nav[4];  // up, right, down, left
    std::shared_ptr<const Transform> transform;
    int z_index = 0;
    bool operator==(const PaintStyle&) const = default;
};

struct ComputedStyle {
    LayoutStyle layout;
    PaintStyle paint;
};

}  // namespace docengine
