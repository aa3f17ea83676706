// The text system end to end: the layer's object and parts made by the kernel,
// lines printed into slots, copied to the parts each frame and drawn through the
// kernel's part_draw; and the routines' places in the boot segment.
#include <set>

#include "game/boot_section.h"
#include "game/vram/dlist.h"
#include "tests/game/kernel_fixture.h"
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
namespace vram = game::vram;
namespace text = game::text;

TEST(TextListing, RoutinesSitAtTheirAddresses) {
    const std::pair<uint32_t, uint32_t> rows[] = {
        {vram::text_box_set, 0x8001A804},       {vram::text_layer_init_state, 0x8001AA50},
        {vram::text_layer_init_state_b, 0x8001ADD4}, {vram::text_layer_state, 0x8001B0B0},
        {vram::text_slot_address, 0x8001B154}, {vram::text_slot_place, 0x8001B194},
        {vram::text_print, 0x8001B204},         {vram::text_glyph_place, 0x8001BC04},
        {vram::glyph_width, 0x8001BD20},        {vram::font_glyph_read, 0x8001BFE4},
        {vram::glyph_render, 0x8001C0B0},       {vram::glyph_index_row1, 0x8001C670},
        {vram::glyph_index_row2, 0x8001C6E8},   {vram::glyph_index_row3, 0x8001C734},
        {vram::glyph_index_row4, 0x8001C7A4},   {vram::glyph_index_row5, 0x8001C824},
        {vram::glyph_index_font0, 0x8001C88C},  {vram::glyph_index_font1, 0x8001C96C},
        {vram::glyph_index_font2, 0x8001CE9C},  {vram::glyph_index_font3, 0x8001CF40},
        {vram::glyph_index_font4, 0x8001D2E0},  {vram::glyph_index, 0x8001D394},
        {vram::digit_char, 0x8001D588},         {vram::format_decimal, 0x8001D69C},
        {vram::format_hex, 0x8001DBC8},         {vram::label_layer_init_state, 0x8001DE38},
        {vram::label_layer_state, 0x8001DF40},  {vram::label_print, 0x8001DFFC},
        {vram::text_part_setup, 0x80009190},    {vram::text_part_draw, 0x8000919C},
        {vram::label_glyph_index, 0x80009F8C},  {vram::label_part_setup, 0x8000A060},
        {vram::label_part_draw, 0x8000A06C},
    };
    std::set<uint32_t> listed;
    for (const auto& row : game::boot_section_routines()) listed.insert(game::kBootVram + row.offset);
    for (const auto& [constant, address] : rows) {
        EXPECT_EQ(constant, address);
        EXPECT_TRUE(listed.count(address)) << std::hex << address;
    }
}

// A text layer and a label layer over the kernel's pools, drawn by part_draw.
class TextFrames : public TextTest {
protected:
    static constexpr uint32_t kGathered = 0x8008DA88, kPartDraw = 0x800069A8;
    void SetUp() override {
        TextTest::SetUp();
        init_objects(10, 80, 4, 80, 4);
        for (uint32_t i = 0; i < 7; ++i) mem().u32(0x800444F4 + 4 * i, part_template(i, 0x100 + i, 10, 0x0100, 9));
        mem().words(0x8004444C, {0x200, 5, 0x01000008, 0x80290000});
        mem().words(0x80043570, {0xCCCCCCCC, 0x33333333});
        mem().u8(0x800444E0 + 2, 0);  // default control block: no scroll, no fade
    }
    uint32_t part(uint32_t i) { return mem().u32(kGathered + 4 * i); }
};

TEST_F(TextFrames, PrintedLinesReachTheScreenThroughTheLayer) {
    const uint32_t layer = run(vram::object_create, object_template(0, 0x54455854, 3));
    run(vram::text_layer_init_state, layer);
    const uint32_t text_part = part(5);
    // Glyph A of font 0 (glyph 98, the even one of record 49) all set.
    font_record(0, 49, std::vector<uint8_t>(65, 0xFF));
    EXPECT_EQ(print(5, 40, 50, "AB"), 0u);
    run(vram::object_gather_parts, layer);
    run(vram::text_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u8(text_part + 0x22), 1);
    // Slot 5 is the odd half of image 2: A's pixels in bits 0x33 of bytes 0..4.
    EXPECT_EQ(mem().u8(text::kImages + 2 * text::kImageSize + 4), 0x33);
    restart();
    run(kPartDraw, text_part);
    const auto rects = commands(0xE4);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (std::pair<uint32_t, uint32_t>{0xE4000000 | 200u << 12 | 256u, 160u << 12 | 200u}));
    EXPECT_EQ(rects[1].second, 200u << 12 | 200u);
    // The work image of this frame holds A's bits for the rows the style shows.
    const uint32_t work = text::kWorkAreas + 2 * text::kWorkAreaSize;
    EXPECT_EQ(mem().u8(work + 4), 0x33);
    EXPECT_EQ(commands(0xFD)[0].second, work);
    // Hiding the line: an empty print reaches the part in the next frame.
    print(5, 0, 0, "");
    run(vram::text_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u8(text_part + 0x22), 0);
}

TEST_F(TextFrames, LabelsDrawFromTheirCodes) {
    mem().words(0x8004480C, {0x300, 7, 0x0001000A, 0});
    const uint32_t layer = run(vram::object_create, object_template(0, 0x4C41424C, 3));
    run(vram::label_layer_init_state, layer);
    mem().u8(text::kLabelDisplaySwitch, 1);
    mem().u16(text::kLabelAscii + 2 * ('C' - 0x20), 0xA4A3);  // glyph 2
    run_args(vram::label_print, {9, 30, 40, str("C")});
    run(vram::object_gather_parts, layer);
    run(vram::label_layer_state, layer, kGathered);
    restart();
    run(kPartDraw, part(9));
    const auto rects = commands(0xE4);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (std::pair<uint32_t, uint32_t>{0xE4000000 | 148u << 12 | 188u, 120u << 12 | 160u}));
    EXPECT_EQ(commands(0xE1)[0].second, 512u << 16);
}

}  // namespace
