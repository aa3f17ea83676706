// Screen parts from a parameter record: what the sprite, rectangle and glyph
// builders write into the record they keep on the emulated stack while the
// part is made (the template's word +0x0C points at it), and the glyphs of a
// right-aligned number.
#include "tests/game/field/field_screens_fixture.h"

namespace screen_parts_test {

using namespace gametest;

// Each builder call leaves an entry in the list of made parts with its template, owner, stack
// pointer and record bytes. The bytes are checked from there, since the record on the stack lives
// only as long as the call.
class ScreenParts : public FieldScreensTest {
protected:
    ScreenParts() {
        stand_in_screen_parts();
        plant_image_sets();
        owner = run(game::vram::object_create_child, parents.area, object_template(1, 0x53435245, 0x100));
    }
    uint32_t owner = 0;
    // An address, not a count: the builders receive it as an argument and add one to the byte
    // there for each part made.
    uint32_t count_byte = 0x80301200;
};

TEST_F(ScreenParts, EachBuilderFillsItsRecordOnTheStackAndCountsThePart) {
    mem().u8(count_byte, 4);
    const uint32_t sp0 = static_cast<uint32_t>(ctx().r29);
    run_args(fv::screen_sprite_part_create, {owner, 64, 90, 10, 20, 30, 5, count_byte});
    // The count address comes second here, but last for the sprite and next to last for the glyph.
    run_args(fv::screen_rect_part_create, {owner, count_byte, 7, 8, 320, 256, 1, 2, 3, 4, 0x1234, 5, 6, 7, 8});
    run_args(fv::screen_glyph_part_create, {owner, 7, 100, 40, 0x20, count_byte, 1});
    ASSERT_EQ(made.size(), 3u);
    // 4 to begin with, plus one for each of the three builders.
    EXPECT_EQ(mem().u8(count_byte), 7u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp0) << "the stack is given back";
    for (const auto& m : made) {
        EXPECT_LT(m.record, sp0) << "the record lives on the emulated stack";
        // The callee may store its four register arguments in the 16 bytes at its caller's stack
        // pointer, so a record starting lower could be overwritten while it is being read.
        EXPECT_GE(m.record, m.sp + 0x10) << "above the callee's argument area";
        EXPECT_EQ(m.owner, owner);
    }
    const auto& s = made[0].bytes;
    EXPECT_EQ(made[0].tmpl, 0x802176C0u);
    EXPECT_EQ(half(s, sr::x), 64);
    EXPECT_EQ(half(s, sr::y), 90);
    EXPECT_EQ(half(s, sr::width), 32);
    EXPECT_EQ(half(s, sr::height), 64);
    // The three colour arguments 10, 20, 30 become 0A, 14, 1E, and the builder adds the last byte
    // FF itself. The rectangle passes all four bytes, so 1, 2, 3, 4 gives 0x01020304.
    EXPECT_EQ(word(s, sr::colour), 0x0A141EFFu);
    EXPECT_EQ(word(s, sr::colour2), 0xFFFFFFFFu);
    EXPECT_EQ(half(s, sr::mode), 102);
    EXPECT_EQ(half(s, sr::image_file), 296);
    EXPECT_EQ(word(s, sr::image), 0x0E002800u) << "image 5 of the sprite set";
    EXPECT_EQ(half(s, sr::image_width), 32);
    EXPECT_EQ(half(s, sr::image_height), 64);
    EXPECT_EQ(half(s, sr::cell_width), 32);
    EXPECT_EQ(half(s, sr::cell_height), 64);
    EXPECT_EQ(half(s, sr::cell_x), 0);
    EXPECT_EQ(half(s, sr::cell_y), 0);
    const auto& r = made[1].bytes;
    EXPECT_EQ(made[1].tmpl, 0x802176C0u);
    EXPECT_EQ(half(r, sr::x), 7);
    EXPECT_EQ(half(r, sr::width), 320);
    EXPECT_EQ(half(r, sr::height), 256);
    EXPECT_EQ(word(r, sr::colour), 0x01020304u);
    EXPECT_EQ(half(r, sr::mode), 11);
    EXPECT_EQ(static_cast<uint16_t>(half(r, sr::extra)), 0x1234u);
    EXPECT_EQ(word(r, sr::colour3), 0x05060708u);
    const auto& g = made[2].bytes;
    EXPECT_EQ(made[2].tmpl, 0x80181A84u);
    EXPECT_EQ(half(g, sr::x), 100);
    EXPECT_EQ(half(g, sr::width), 12);
    EXPECT_EQ(half(g, sr::height), 16);
    EXPECT_EQ(word(g, sr::colour2), 0x000000FFu);
    EXPECT_EQ(half(g, sr::mode), 0x66);
    EXPECT_EQ(half(g, sr::image_file), 33);
    EXPECT_EQ(word(g, sr::image), 0x0D001000u);
    EXPECT_EQ(half(g, sr::image_width), 128);
    EXPECT_EQ(half(g, sr::image_height), 16);
    EXPECT_EQ(half(g, sr::cell_x), 84) << "glyph 7 at 12 x 7";
    // Glyphs stand side by side in the image, 12 apart, so glyph 7 starts at 7 x 12 = 84.
    EXPECT_EQ(half(g, sr::cell_width), 12);
    // The parts' compact records keep the fields (the screen sequences animate them there).
    EXPECT_EQ(mem().u16(compact(owner, 1) + sr::width), 320u);
}

TEST_F(ScreenParts, GlyphColoursBySelector) {
    // Selector 3 shares its colour with 0, and 200 shares its colour with 2, so an unlisted value
    // still gives a visible glyph.
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 0x00FF30FF}, {0, 0xFF3000FF}, {3, 0xFF3000FF}, {2, 0xFF9000FF}, {200, 0xFF9000FF}};
    for (const auto& [selector, colour] : cases) {
        made.clear();
        run_args(fv::screen_glyph_part_create, {owner, 0, 0, 0, 0, count_byte, selector});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(word(made[0].bytes, sr::colour), colour) << selector;
    }
}

// The count byte goes up only once a part exists. It stays at 2 here, so it keeps matching the
// parts really made.
TEST_F(ScreenParts, ARefusedPartLeavesTheCountByte) {
    refuse_parts = true;
    mem().u8(count_byte, 2);
    run_args(fv::screen_sprite_part_create, {owner, 0, 0, 1, 1, 1, 0, count_byte});
    EXPECT_EQ(mem().u8(count_byte), 2u);
    EXPECT_EQ(part_count(owner), 0u);
}

// The x given to the number is that of its last digit, and each digit before it stands 12 further
// left: 1005 starts at 200 - 3 x 12 = 164.
struct NumberCase {
    int16_t value;
    std::vector<std::pair<int, int>> glyphs;  // (glyph, x)
};

TEST_F(ScreenParts, NumbersAreRightAlignedWithTheirInnerZeros) {
    // Zero still draws one glyph, and zeros after the first digit are kept, as in 100 and 1005;
    // leading zeros draw nothing.
    const NumberCase cases[] = {
        {0, {{0, 200}}},
        {7, {{7, 200}}},
        {99, {{9, 188}, {9, 200}}},
        {100, {{1, 176}, {0, 188}, {0, 200}}},
        {1005, {{1, 164}, {0, 176}, {0, 188}, {5, 200}}},
        {9999, {{9, 164}, {9, 176}, {9, 188}, {9, 200}}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.value);
        made.clear();
        const uint32_t o = run(game::vram::object_create_child, parents.area, object_template(2, 0x4E554D42, 0x100));
        // A leftover count is planted so that the number must restart it: 1005 has to end at 4,
        // not at 81.
        mem().u8(o + 0x90, 77);
        run_args(fv::screen_number_create, {o, static_cast<uint32_t>(c.value), 200, 100, 3});
        ASSERT_EQ(made.size(), c.glyphs.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(half(made[i].bytes, sr::cell_x), 12 * c.glyphs[i].first);
            EXPECT_EQ(half(made[i].bytes, sr::x), c.glyphs[i].second);
            EXPECT_EQ(half(made[i].bytes, sr::y), 100);
            EXPECT_EQ(half(made[i].bytes, sr::mode), 0x66);
            // The last argument, 3, is passed on as the glyph colour selector and gives the same
            // colour as in the selector test.
            EXPECT_EQ(word(made[i].bytes, sr::colour), 0xFF3000FFu);
        }
        EXPECT_EQ(mem().u8(o + 0x90), c.glyphs.size());
        EXPECT_EQ(mem().u8(o + 0xAB), c.glyphs.size()) << "the parts gathered";
        run(game::vram::object_destroy, o);
    }
}

}  // namespace screen_parts_test
