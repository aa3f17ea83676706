// The limit on what a message box shows, the same for zenity's box and the
// program's own: a text within it as it stands; a longer one cut, each line
// within the limit, the last saying where all of it is.
#include "frontend/box_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The text's characters but its blanks and line ends.
std::string without_blanks(const std::string& s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// 300 mods that could not be loaded, as the start says it.
std::string failed_mods(int count) {
    std::string text = "Error loading mods:\n\n";
    for (int i = 0; i < count; ++i)
        text += "Mod broken_mod_" + std::to_string(i) +
                ": Failed to load mod code (Failed to parse mod symbol file:Functions 0 and 1 are both exported as "
                "twin)\n";
    return text;
}

TEST(BoxText, ATextWithinTheLimitIsShownAsItStands) {
    std::string lines24;
    for (int i = 0; i < 24; ++i) lines24 += "line " + std::to_string(i) + (i < 23 ? "\n" : "");
    const std::string cases[] = {
        "",
        "Failed to open ROM file.\n\ncannot read /home/player/game.z64",
        failed_mods(3),
        lines24,
        std::string(56, 'w') + " and a word of 56 characters",
        "\xC3\xA9" + std::string(55, 'e'),  // 56 characters, 57 bytes
    };
    for (const std::string& text : cases) EXPECT_EQ(vuderuui::cut_box_text(text), text);
}

TEST(BoxText, ALongerTextIsCutAndSaysWhereAllOfItIs) {
    std::string lines25;
    for (int i = 0; i < 25; ++i) lines25 += "line " + std::to_string(i) + "\n";
    lines25.pop_back();
    const struct {
        const char* what;
        std::string text;
        bool cut;  // lines are left out (else only broken)
    } cases[] = {
        {"25 lines", lines25, true},
        {"300 failed mods", failed_mods(300), true},
        {"a word of 57 characters", std::string(57, 'w'), false},
        {"three names of one 304-character word",
         "Error loading mods:\n\n" + std::string(304, 'a') + "\n" + std::string(304, 'b') + "\n" + std::string(304, 'c'),
         false},
        {"200 KiB on one line", std::string(200 * 1024, 'x'), true},
        {"200 KiB of lines", [] {
             std::string t;
             while (t.size() < 200 * 1024) t += "a missing dependency of the mod\n";
             return t;
         }(), true},
    };
    const std::string note = vuderuui::where_the_whole_text_is();
    ASSERT_EQ(note.rfind("The rest is not shown here: all of it is in ", 0), 0u) << note;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = vuderuui::cut_box_text(c.text);
        const std::vector<std::string> lines = lines_of(shown);
        EXPECT_LE(lines.size(), vuderuui::kBoxMostLines);
        for (const std::string& line : lines) EXPECT_LE(characters(line), 56u) << line;
        EXPECT_EQ(shown.size() < 8 * 1024, true) << shown.size() << " bytes";
        if (c.cut) {
            EXPECT_EQ(lines.size(), vuderuui::kBoxMostLines);
            // The note last, on as many lines as it takes; before it the text's start.
            const std::string end = without_blanks(note);
            const std::string all = without_blanks(shown);
            ASSERT_GE(all.size(), end.size());
            EXPECT_EQ(all.substr(all.size() - end.size()), end) << shown;
            const std::string start = all.substr(0, all.size() - end.size());
            EXPECT_EQ(without_blanks(c.text).rfind(start, 0), 0u) << "not the text's start:\n" << shown;
        } else {
            EXPECT_EQ(without_blanks(shown), without_blanks(c.text)) << "nothing is left out";
            EXPECT_EQ(shown.find("The rest is not shown"), std::string::npos);
        }
    }
}

}  // namespace
