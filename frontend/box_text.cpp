#include "frontend/box_text.h"

#include <string>
#include <vector>

#include "common/standard_error.h"
#include "frontend/box_lines.h"

namespace vuderuui {
namespace {

// One unit for each UTF-8 character (a stray byte counts as one).
int characters(const std::string& s) {
    int n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Whether a word of `line` is longer than a line of the box.
bool has_a_long_word(const std::string& line) {
    int run = 0;
    for (const char c : line) {
        if (c == ' ' || c == '\n') {
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++run > kBoxLineCharacters) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string where_the_whole_text_is() {
    const cvlog::StandardErrorPlace where = cvlog::standard_error_place();
    std::string place = "this program's output";
    if (where.kind == cvlog::StandardErrorPlace::Terminal) place = "the terminal's output";
    if (where.kind == cvlog::StandardErrorPlace::File && !where.file.empty()) place = "the file " + where.file;
    return "The rest is not shown here: all of it is in " + place + ".";
}

std::string cut_box_text(const std::string& text) {
    const BoxLines lines = box_lines(text, kBoxLineCharacters, characters, kBoxMostLines);
    if (!lines.cut && !has_a_long_word(text)) return text;
    const std::vector<std::string> shown = lines.cut ? box_lines_within(text, kBoxLineCharacters, characters,
                                                                        kBoxMostLines, where_the_whole_text_is())
                                                     : lines.lines;
    std::string out;
    for (const std::string& line : shown) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace vuderuui
