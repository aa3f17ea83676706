#include "frontend/box_lines.h"

#include <cstddef>

namespace vuderuui {
namespace {

// The length of the UTF-8 character that starts at `at` (a stray byte counts as one).
std::size_t character_length(const std::string& s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < n && at + length < s.size() && (static_cast<unsigned char>(s[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Breaks one line of the text (no '\n' in it) into `out`.
void wrap_line(const std::string& line, int width, const TextWidth& measure, std::vector<std::string>& out) {
    std::string current;
    std::size_t at = 0;
    while (at < line.size()) {
        // The next word and the blanks before it.
        std::size_t word_start = at;
        while (word_start < line.size() && line[word_start] == ' ') ++word_start;
        std::size_t word_end = word_start;
        while (word_end < line.size() && line[word_end] != ' ') ++word_end;
        const std::string blanks = line.substr(at, word_start - at);
        std::string word = line.substr(word_start, word_end - word_start);
        at = word_end;
        if (measure(current + blanks + word) <= width) {
            current += blanks + word;
            continue;
        }
        if (!current.empty() && measure(word) <= width) {
            out.push_back(current);
            current = word;
            continue;
        }
        // Wider than a whole line: as many characters as fit on this line, then the next.
        current += blanks;
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t n = character_length(word, i);
            const std::string piece = word.substr(i, n);
            if (!current.empty() && measure(current + piece) > width) {
                out.push_back(current);
                current.clear();
            }
            current += piece;
            i += n;
        }
    }
    out.push_back(current);
}

}  // namespace

std::vector<std::string> box_lines(const std::string& text, int width, const TextWidth& measure) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        wrap_line(text.substr(from, end == std::string::npos ? std::string::npos : end - from), width, measure, lines);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

}  // namespace vuderuui
