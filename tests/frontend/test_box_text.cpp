// The limit on what a message box shows, the same for zenity's box and the
// program's own: a text within it as it stands; a longer one cut, each line
// within the limit, the last saying where all of it is.
#include "frontend/box_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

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

// A line's width in fifths of a lower-case letter: thin characters 3, m, w,
// capitals and the widest signs 8, a character outside ASCII 10, and so is a
// byte that belongs to no character (drawn as a replacement mark); a line of
// the box holds 56 letters, 280.
int line_width(const std::string& s) {
    int n = 0;
    std::size_t owed = 0;  // continuation bytes the last first byte announced
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = (byte & 0xC0) == 0x80;
        if (continuation && owed > 0) {
            --owed;
            continue;
        }
        owed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (byte >= 0x80) {
            n += 10;
        } else if (std::string_view("iljtfrIJ.,:;'!|/\\-()[]{} ").find(c) != std::string_view::npos) {
            n += 3;
        } else if (std::string_view("mwMW@%&#~").find(c) != std::string_view::npos || (c >= 'A' && c <= 'Z')) {
            n += 8;
        } else {
            n += 5;
        }
    }
    return n;
}

// The words of a text: what its blanks and line ends part.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + "\n") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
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

// The cut text's last line names where the whole is: the file standard error
// is written to, else this program's output.
TEST(BoxText, TheNoteNamesTheFileStandardErrorGoesTo) {
    cvtest::TempDir dir;
    const std::string file = (dir.path() / "cv.log").string();
    const int saved = ::dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    const std::string to_file = vuderuui::where_the_whole_text_is();
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    const std::string to_pipe = vuderuui::where_the_whole_text_is();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    EXPECT_EQ(to_file, "The rest is not shown here: all of it is in the file " + file + ".");
    EXPECT_EQ(to_pipe, "The rest is not shown here: all of it is in this program's output.");
}

TEST(BoxText, ATextWithinTheLimitIsShownAsItStands) {
    std::string lines24;
    for (int i = 0; i < 24; ++i) lines24 += "line " + std::to_string(i) + (i < 23 ? "\n" : "");
    const std::string cases[] = {
        "",
        "Failed to open ROM file.\n\ncannot read /home/player/game.z64",
        failed_mods(3),
        lines24,
        std::string(56, 'a') + " and a word of 56 lower-case letters",
        std::string(35, 'W') + " and 35 capitals, " + std::string(35, 'm'),
        std::string(35, 'A') + " " + std::string(35, 'Z') + " " + std::string(93, 'i') + " " + std::string(93, 'I'),
        // A path of 55 characters, many of them thin.
        "The crash report is in the file /tmp/cvtest.WWWWWW/appdata/corvanthellis-vuderu/cv.log.",
        [] {
            std::string cjk;
            for (int i = 0; i < 28; ++i) cjk += "\xE6\xBC\xA2";  // 28 characters, 84 bytes
            return cjk;
        }(),
        [] {
            std::string accents;
            for (int i = 0; i < 28; ++i) accents += "\xC3\xA9";  // 28 characters, 56 bytes
            return accents;
        }(),
        [] {
            std::string letters;
            for (int i = 0; i < 28; ++i) letters += "\xE0\xA4\x85";  // 28 Devanagari letters, from E0
            return letters;
        }(),
        [] {
            std::string faces;
            for (int i = 0; i < 28; ++i) faces += "\xF0\x9F\x98\x80";  // 28 faces, 112 bytes
            return faces;
        }(),
    };
    for (const std::string& text : cases) EXPECT_EQ(vuderuui::cut_box_text(text), text);
}

// A text that fits but for a word wider than a line: that word alone is
// broken onto lines of its own, the rest as it stands.
TEST(BoxText, AWordWiderThanALineIsBrokenAndTheRestStands) {
    const std::string text = "Short line one\nsee " + std::string(57, 'a') + " now\n\nlast line";
    EXPECT_EQ(vuderuui::cut_box_text(text),
              "Short line one\nsee " + std::string(56, 'a') + "\na now\n\nlast line");
    const std::string two = std::string(120, 'b') + " " + std::string(30, 'W');
    EXPECT_EQ(vuderuui::cut_box_text(two),
              std::string(56, 'b') + "\n" + std::string(56, 'b') + "\n" + std::string(8, 'b') + " " + std::string(30, 'W'));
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
        {"a word of 57 letters", std::string(57, 'a'), false},
        {"a word of 36 capitals", std::string(36, 'W'), false},
        {"a word of 36 A's", std::string(36, 'A'), false},
        {"a word of 36 Z's", std::string(36, 'Z'), false},
        {"a word of 36 m's", std::string(36, 'm'), false},
        {"a word of 94 i's", std::string(94, 'i'), false},
        {"a word of 57 letters after a blank", "x " + std::string(57, 'a'), false},
        {"a word of 29 CJK characters", [] {
             std::string cjk;
             for (int i = 0; i < 29; ++i) cjk += "\xE6\xBC\xA2";
             return cjk;
         }(), false},
        {"three names of one 304-character word",
         "Error loading mods:\n\n" + std::string(304, 'a') + "\n" + std::string(304, 'b') + "\n" + std::string(304, 'c'),
         false},
        {"200 KiB on one line", std::string(200 * 1024, 'x'), true},
        // Bytes that continue no character are each drawn as a replacement mark.
        {"300,000 stray continuation bytes", std::string(300000, '\x80'), true},
        {"a word of 29 stray continuation bytes", std::string(29, '\xBF'), false},
        {"29 accents, each with a byte too many", [] {
             std::string t;
             for (int i = 0; i < 29; ++i) t += "\xC3\xA9\xA9";  // an accent and a stray byte
             return t;
         }(), false},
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
        // Each line of a cut text fits a line of the box; each word of a broken one does.
        for (const std::string& part : c.cut ? lines : words_of(shown)) EXPECT_LE(line_width(part), 280) << part;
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
