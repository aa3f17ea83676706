// A text far larger than where it shows (a name of one 1,000,000-letter word
// in a row that cuts it, a long text in a scrolled box): what it draws is what
// a text of only the shown part draws, whatever its length, and scrolled far
// along it still draws what shows there.
#include "engine_fixture.h"

#include <string>
#include <vector>

#include "frontend/engine/cpu_render_interface.h"

using namespace docengine;

namespace {

// Draws as the CPU interface does and counts the vertices drawn.
struct VertexCountingInterface : CpuRenderInterface {
    using CpuRenderInterface::CpuRenderInterface;
    size_t vertices = 0;
    void RenderGeometry(const Vertex* v, int num_vertices, const int* indices, int num_indices, TextureHandle texture,
                        const Vector2f& translation) override {
        vertices += static_cast<size_t>(num_vertices);
        CpuRenderInterface::RenderGeometry(v, num_vertices, indices, num_indices, texture, translation);
    }
};

class LongTextDrawingTest : public enginetest::EngineTest {
protected:
    std::unique_ptr<VertexCountingInterface> counting;
    void SetUp() override {
        EngineTest::SetUp();
        counting = std::make_unique<VertexCountingInterface>(200, 150);
        context->SetRenderInterface(counting.get());
        context->SetDimensions({200, 150});
    }
    void TearDown() override {
        context->SetRenderInterface(ri.get());
        EngineTest::TearDown();
    }
    // The pixels of the window's `width` leftmost columns after a frame, and the vertices it drew.
    std::vector<uint32_t> Frame(size_t* vertices = nullptr, int width = 200) {
        context->Update();
        counting->Clear({0, 0, 0, 255});
        counting->vertices = 0;
        context->Render();
        if (vertices) *vertices = counting->vertices;
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < width; ++x) {
                const Colourb c = counting->GetPixel(x, y);
                pixels.push_back(uint32_t(c.red) | uint32_t(c.green) << 8 | uint32_t(c.blue) << 16);
            }
        return pixels;
    }
};

constexpr const char* kLongTextSheet =
    "body { font-family: \"DejaVu Sans\"; font-size: 16px; line-height: 20px; color: white; }"
    "#row { width: 150px; height: 30px; overflow: hidden; white-space: nowrap; }"
    "#scroll { width: 150px; height: 100px; overflow-y: auto; overflow-wrap: anywhere; }";

// One word of 20, 20,000 and 1,000,000 letters in a row that cuts it at 150 px:
// the picture and the count of vertices are those of the 20-letter word (which
// already reaches past the row).
TEST_F(LongTextDrawingTest, AOneWordNameDrawsWhatAShortOneDrawsWhateverItsLength) {
    std::vector<uint32_t> first;
    size_t first_vertices = 0;
    for (const size_t letters : {size_t{20}, size_t{20000}, size_t{1000000}}) {
        SCOPED_TRACE(letters);
        ElementDocument* doc = MakeDocument(kLongTextSheet);
        Add(doc, "div", "", "row")->SetInnerRML(std::string(letters, 'W'));
        size_t vertices = 0;
        const std::vector<uint32_t> pixels = Frame(&vertices);
        if (first.empty()) {
            first = pixels;
            first_vertices = vertices;
            EXPECT_GT(vertices, 0u);
        } else {
            EXPECT_TRUE(pixels == first) << "the long word draws another picture";
            EXPECT_LE(vertices, first_vertices * 3) << "the long word makes geometry beyond what shows";
        }
        context->UnloadDocument(doc);
        context->Update();
    }
}

// A text of 200,000 letters broken onto lines of one letter less than the box
// holds: scrolled down by whole lines, each place along it shows the lines the
// top shows (all lines are alike), with about as many vertices (the scroll
// bar's column left out: its handle moves).
TEST_F(LongTextDrawingTest, AScrolledLongTextDrawsTheLinesWhereItIsScrolled) {
    ElementDocument* doc = MakeDocument(kLongTextSheet);
    Element* scroll = Add(doc, "div", "", "scroll");
    Element* text = Add(scroll, "div");
    text->SetInnerRML(std::string(200000, 'w'));
    size_t top_vertices = 0;
    const int text_columns = 150 - 12;
    const std::vector<uint32_t> top = Frame(&top_vertices, text_columns);
    ASSERT_GT(top_vertices, 0u);
    const float line = 20.0f;
    for (const float lines : {1.0f, 7.0f, 400.0f, 5000.0f, 1.0f}) {
        SCOPED_TRACE(lines);
        scroll->SetScrollTop(lines * line);
        ASSERT_EQ(scroll->GetScrollTop(), lines * line);
        size_t vertices = 0;
        const std::vector<uint32_t> pixels = Frame(&vertices, text_columns);
        EXPECT_TRUE(pixels == top) << "the lines scrolled to are not drawn as the top's";
        EXPECT_LE(vertices, top_vertices * 2);
    }
}

}  // namespace
