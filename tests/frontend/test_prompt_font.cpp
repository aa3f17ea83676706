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
