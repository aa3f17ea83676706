#include "frontend/box_text.h"

#include <string>
#include <vector>

#include "common/standard_error.h"
#include "frontend/box_lines.h"

namespace vuderuui {
namespace {

// A line's width in the units of kBoxLineWidth: whatever font the box draws
// in, a capital is drawn up to 1.4 times as wide as a narrow character, and a
// character outside ASCII (an accent, a wide CJK one) up to twice as wide.
constexpr int kNarrow = 5, kCapital = 7, kOther = 10;
constexpr int kBoxLineWidth = kBoxLineCharacters * kNarrow;

int width_of(const std::string& s) {
    int width = 0;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            width += (byte & 0xC0) != 0x80 ? kOther : 0;  // a character's first byte alone
        } else {
            width += c >= 'A' && c <= 'Z' ? kCapital : kNarrow;
        }
    }
    return width;
}

// Whether a word of `text` is wider than a line of the box.
bool has_a_long_word(const std::string& text) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find_first_of(" \n", from);
        if (end == std::string::npos) end = text.size();
        if (width_of(text.substr(from, end - from)) > kBoxLineWidth) return true;
        from = end + 1;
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
    const BoxLines lines = box_lines(text, kBoxLineWidth, width_of, kBoxMostLines);
    if (!lines.cut && !has_a_long_word(text)) return text;
    const std::vector<std::string> shown =
        lines.cut ? box_lines_within(text, kBoxLineWidth, width_of, kBoxMostLines, where_the_whole_text_is())
                  : lines.lines;
    std::string out;
    for (const std::string& line : shown) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace vuderuui
