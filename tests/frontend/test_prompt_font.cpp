// The prompt font built from the project's glyph drawings: every glyph the
// bindings and the menus' prompts show is in it, so no prompt shows a
// missing-glyph box.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/modal.h"
#include "input/binding_glyphs.h"

namespace {

// The code points of a UTF-8 text.
std::vector<uint32_t> code_points(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<uint8_t>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        uint32_t cp = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = cp << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

TEST(PromptFont, EveryBindingGlyphIsInTheBuiltFont) {
    const std::filesystem::path font = std::filesystem::path(CV_ASSETS) / "promptfont" / "promptfont.ttf";
    ASSERT_TRUE(std::filesystem::is_regular_file(font)) << font;
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, font.c_str(), 0, &face), 0) << font;
    EXPECT_STREQ(face->family_name, "promptfont");
    std::vector<std::string> texts;
    for (int32_t scancode = 0; scancode < 512; ++scancode) texts.push_back(vuderuinput::get_key_glyph(scancode));
    for (int32_t button = 0; button <= 20; ++button) texts.push_back(vuderuinput::get_button_glyph(button));
    for (int32_t axis = -6; axis <= 6; ++axis) texts.push_back(vuderuinput::get_axis_glyph(axis));
    size_t checked = 0;
    for (const std::string& text : texts) {
        if (text == "UNKNOWN") continue;
        for (uint32_t cp : code_points(text)) {
            if (cp < 0x80) continue;  // plain letters and digits ("F13", "L") come from the primary font
            ++checked;
            EXPECT_NE(FT_Get_Char_Index(face, cp), 0u) << "U+" << std::hex << std::uppercase << cp << " in \"" << text
                                                       << "\"";
        }
    }
    EXPECT_GE(checked, 100u);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

namespace {

// The ink of one column of a rendered glyph, as runs of inked rows [first, last].
std::vector<std::pair<int, int>> ink_runs(const FT_Bitmap& bitmap, int column) {
    std::vector<std::pair<int, int>> runs;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const bool ink = bitmap.buffer[row * bitmap.pitch + column] >= 128;
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == row - 1) runs.back().second = row;
        else runs.push_back({row, row});
    }
    return runs;
}

}  // namespace

// At 1280x720 (two thirds of the 1080-line size) the ESC keycap beside the
// footer's action text "Cancel:" (28 dp, bold) carries letters at least as tall
// as the text's capitals: in the keycap's middle column, the letter's strokes
// lie between the key's top and bottom edges.
TEST(PromptFont, TheKeycapsLettersAreAsTallAsThePromptTextsAt720Lines) {
    const double scale = 720.0 / 1080.0;
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face prompt = nullptr, text = nullptr;
    ASSERT_EQ(FT_New_Face(library, (std::filesystem::path(CV_ASSETS) / "promptfont/promptfont.ttf").c_str(), 0, &prompt), 0);
    ASSERT_EQ(FT_New_Face(library, (std::filesystem::path(CV_ASSETS) / "fonts/Lato-Bold.ttf").c_str(), 0, &text), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(text, 0, static_cast<FT_UInt>(28 * scale + 0.5)), 0);
    ASSERT_EQ(FT_Load_Char(text, 'C', FT_LOAD_RENDER), 0);
    const int capital = static_cast<int>(text->glyph->bitmap.rows);
    ASSERT_EQ(FT_Set_Pixel_Sizes(prompt, 0, static_cast<FT_UInt>(vuderuui::kActionGlyphFontSize * scale + 0.5)), 0);
    ASSERT_EQ(FT_Load_Char(prompt, 0x242F, FT_LOAD_RENDER), 0);  // the Escape key
    const FT_Bitmap& key = prompt->glyph->bitmap;
    const std::vector<std::pair<int, int>> runs = ink_runs(key, static_cast<int>(key.width) / 2);
    ASSERT_GE(runs.size(), 4u) << "the key's edges and the letter between them";
    const int letter = runs[runs.size() - 2].second - runs[1].first + 1;
    EXPECT_GE(letter, capital) << "letter " << letter << " px, text capital " << capital << " px";
    FT_Done_Face(prompt);
    FT_Done_Face(text);
    FT_Done_FreeType(library);
}
