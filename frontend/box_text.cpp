#include "frontend/box_text.h"

#include <string>
#include <vector>

#include "common/standard_error.h"
#include "frontend/box_lines.h"

namespace vuderuui {
namespace {

// A line's width in the units of kBoxLineWidth, a narrow character's width
// the unit's 5. Whatever sans-serif font the box draws in, a character is at
// most as wide as its class says: 3 for the thin ones (i, l, t, f, r, I, J and
// signs such as "/", ".", "-"), 5 for other lower-case letters, digits and
// signs, 8 for m, w, the other capitals and the widest signs, 10 for a
// character outside ASCII (an accented or a CJK one).
constexpr int kNarrow = 5;
constexpr int kBoxLineWidth = kBoxLineCharacters * kNarrow;

int character_width(unsigned char c) {
    static constexpr char kThin[] = "iljtfrIJ.,:;'!|/\\-()[]{} ";
    static constexpr char kWide[] = "mwMW@%&#~";
    for (const char t : kThin)
        if (t != '\0' && c == static_cast<unsigned char>(t)) return 3;
    for (const char t : kWide)
        if (t != '\0' && c == static_cast<unsigned char>(t)) return 8;
    return c >= 'A' && c <= 'Z' ? 8 : kNarrow;
}

// A character outside ASCII is weighed once, at its first byte; a byte that
// continues no character (a stray continuation byte, or one past what its
// first byte announced) is drawn as a replacement mark, and weighed as one.
int width_of(const std::string& s) {
    int width = 0;
    int continuing = 0;  // continuation bytes the last first byte still announces
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80 && continuing > 0) {
            --continuing;
        } else if (byte >= 0x80) {
            width += 10;
            continuing = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        } else {
            width += character_width(byte);
            continuing = 0;
        }
    }
    return width;
}

// `text` with each word wider than a line broken onto lines of its own (at
// most a line wide each); the rest as it stands. `broke` tells whether any was.
std::string break_long_words(const std::string& text, bool& broke) {
    std::string out;
    std::size_t from = 0;
    broke = false;
    while (from <= text.size()) {
        std::size_t end = text.find_first_of(" \n", from);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(from, end - from);
        if (width_of(word) > kBoxLineWidth) {
            broke = true;
            const BoxLines pieces = box_lines(word, kBoxLineWidth, width_of);
            for (std::size_t i = 0; i < pieces.lines.size(); ++i) out += (i > 0 ? "\n" : "") + pieces.lines[i];
        } else {
            out += word;
        }
        if (end < text.size()) out += text[end];
        from = end + 1;
    }
    return out;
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
    if (!lines.cut) {
        // It fits: as it stands, but for words wider than a line (zenity never
        // breaks a word, and would be as wide as it).
        bool broke = false;
        const std::string broken = break_long_words(text, broke);
        return broke ? broken : text;
    }
    const std::vector<std::string> shown =
        box_lines_within(text, kBoxLineWidth, width_of, kBoxMostLines, where_the_whole_text_is());
    std::string out;
    for (const std::string& line : shown) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string cut_prompt_text(const std::string& text) {
    std::size_t characters = 0, end = 0;
    for (; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters == kPromptMostCharacters) break;
        ++characters;
    }
    if (end == text.size()) return text;
    const std::size_t line_end = text.rfind('\n', end);
    if (line_end != std::string::npos && line_end >= end / 2) end = line_end;
    return text.substr(0, end) + "\n" + where_the_whole_text_is();
}

}  // namespace vuderuui
