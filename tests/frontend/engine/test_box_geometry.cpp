// The triangles a box's background and border and a line of text become: what the
// render interface is handed must index only the batch's own vertices and cover the
// shape once, and every glyph with ink must reach the screen.
#include "engine_fixture.h"

#include <cmath>
#include <string>

#include "frontend/engine/font.h"
#include "frontend/engine/geometry.h"

using namespace docengine;
using enginetest::EngineTest;
using enginetest::near;

namespace {

constexpr float kPi = 3.14159265f;

struct Areas {
    float signed_sum = 0, absolute_sum = 0;
};

// The triangles' areas, and whether every index names one of the batch's vertices.
Areas triangle_areas(const GeometryBatch& b) {
    Areas a;
    EXPECT_EQ(b.indices.size() % 3, 0u);
    for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
        const int i[3] = {b.indices[t], b.indices[t + 1], b.indices[t + 2]};
        bool inside = true;
        for (int k : i) {
            EXPECT_GE(k, 0) << "triangle " << t / 3;
            EXPECT_LT(k, static_cast<int>(b.vertices.size())) << "triangle " << t / 3;
            inside = inside && k >= 0 && k < static_cast<int>(b.vertices.size());
        }
        if (!inside) continue;
        const Vector2f p = b.vertices[i[0]].position, q = b.vertices[i[1]].position, r = b.vertices[i[2]].position;
        float area = ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        a.signed_sum += area;
        a.absolute_sum += std::abs(area);
    }
    return a;
}

// A w x h rectangle with four round corners of radius r (each at most half the shorter side).
float rounded_area(float w, float h, float r) { return w * h - 4 * (1 - kPi / 4) * r * r; }

// The most an arc of a quarter circle drawn as eight chords takes off its area.
float chord_loss(float r) { return (kPi / 4 - 4 * std::sin(kPi / 16)) * r * r; }

// How far (x, y) lies inside the rounded rectangle (0, 0)-(w, h) with corner radius r;
// negative outside.
float depth_inside(float x, float y, float w, float h, float r) {
    float edge = std::min({x, y, w - x, h - y});
    float cx = x < r ? r : (x > w - r ? w - r : x);
    float cy = y < r ? r : (y > h - r ? h - r : y);
    if (cx == x || cy == y) return edge;
    return r - std::hypot(x - cx, y - cy);
}

}  // namespace

TEST(BoxGeometry, ARoundedBackgroundIsAFanOverItsOwnVerticesCoveringTheShapeOnce) {
    const struct {
        float w, h, r;
    } cases[] = {{60, 40, 10}, {50, 50, 25}, {80, 30, 4}, {30, 90, 15}};
    const float none[4] = {0, 0, 0, 0};
    const Colourb clear[4] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " radius " << c.r);
        const float radius[4] = {c.r, c.r, c.r, c.r};
        GeometryBatch b;
        GenerateBoxGeometry(b, {c.w, c.h}, none, radius, {255, 255, 255, 255}, clear);
        ASSERT_FALSE(b.indices.empty());
        Areas a = triangle_areas(b);
        // One winding throughout: no triangle overlaps another or folds back.
        EXPECT_NEAR(std::abs(a.signed_sum), a.absolute_sum, 0.01f);
        EXPECT_LE(a.absolute_sum, rounded_area(c.w, c.h, c.r) + 0.01f);
        EXPECT_GE(a.absolute_sum, rounded_area(c.w, c.h, c.r) - 4 * chord_loss(c.r) - 0.01f);
    }
}

TEST(BoxGeometry, ARoundedBorderIsARingBetweenTheOuterAndTheInnerCurve) {
    // Equal borders: the inner curve's radius is the outer one less the border.
    const struct {
        float w, h, r, border;
    } cases[] = {{60, 40, 12, 4}, {50, 50, 20, 2}, {70, 30, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " radius " << c.r << " border " << c.border);
        const float border[4] = {c.border, c.border, c.border, c.border};
        const float radius[4] = {c.r, c.r, c.r, c.r};
        const Colourb colours[4] = {{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}};
        GeometryBatch b;
        GenerateBoxGeometry(b, {c.w, c.h}, border, radius, {0, 0, 0, 0}, colours);
        ASSERT_FALSE(b.indices.empty());
        Areas a = triangle_areas(b);
        const float inner_r = c.r - c.border;
        const float ring = rounded_area(c.w, c.h, c.r) - rounded_area(c.w - 2 * c.border, c.h - 2 * c.border, inner_r);
        EXPECT_NEAR(std::abs(a.signed_sum), a.absolute_sum, 0.01f);
        EXPECT_NEAR(a.absolute_sum, ring, 4 * (chord_loss(c.r) + chord_loss(inner_r)) + 0.01f);
    }
}

class BoxPictureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        context->SetDimensions({200, 150});
    }
};

TEST_F(BoxPictureTest, EveryPixelWellInsideARoundedBackgroundIsPaintedAndNoneWellOutside) {
    const struct {
        float w, h, r;
    } cases[] = {{60, 40, 10}, {50, 50, 25}, {30, 90, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " radius " << c.r);
        context = std::make_unique<Context>("main", Vector2i{200, 150}, ri.get());
        ElementDocument* doc = MakeDocument("");
        Element* box = doc->AppendChild(CreateElement("div"));
        box->SetAttribute("style", "position: absolute; left: 20px; top: 10px; background-color: #ffffff; width: " +
                                       std::to_string(c.w) + "px; height: " + std::to_string(c.h) +
                                       "px; border-radius: " + std::to_string(c.r) + "px;");
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                float d = depth_inside(x + 0.5f - 20, y + 0.5f - 10, c.w, c.h, c.r);
                if (d > 1 && !near(ri->GetPixel(x, y), {255, 255, 255, 255})) ++wrong;
                if (d < -1 && !near(ri->GetPixel(x, y), {0, 0, 0, 255})) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(EngineTest, EveryGlyphWithInkDrawsOneQuadAtEverySize) {
    // Thin strokes (a bar, a dot, an underscore) are one pixel wide or high at small sizes:
    // they are drawn like any other glyph. Only the space has no ink.
    for (float size : {7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 14.0f, 16.0f}) {
        FontFaceHandle* f = GetFontFaceHandle("DejaVu Sans", false, 400, size);
        ASSERT_NE(f, nullptr);
        for (char ch = '!'; ch <= '~'; ++ch) {
            GeometryBatch b;
            f->GenerateString(b, std::string(1, ch), {0, 20}, {255, 255, 255, 255}, 0);
            EXPECT_EQ(b.vertices.size(), 4u) << "'" << ch << "' at " << size << " px";
            EXPECT_EQ(b.indices.size(), 6u) << "'" << ch << "' at " << size << " px";
        }
        GeometryBatch space;
        f->GenerateString(space, " ", {0, 20}, {255, 255, 255, 255}, 0);
        EXPECT_TRUE(space.vertices.empty());
    }
}
