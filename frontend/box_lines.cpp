#include "frontend/box_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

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

// Whether `s` is at most `width` wide. A long text is first measured by its
// start alone: when that is too wide already, so is the whole.
bool fits(const std::string& s, int width, const TextWidth& measure) {
    constexpr std::size_t kStart = 1024;  // bytes; more than any line of a box holds
    if (s.size() > kStart) {
        std::size_t end = kStart;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        if (measure(s.substr(0, end)) > width) return false;
    }
    return measure(s) <= width;
}

// The lines made so far, up to the most that are wanted.
class Lines {
public:
    explicit Lines(std::size_t most) : most_(most) {}
    // False, and the text marked as cut, when no line more is wanted.
    bool add(std::string line) {
        if (out_.lines.size() >= most_) {
            out_.cut = true;
            return false;
        }
        out_.lines.push_back(std::move(line));
        return true;
    }
    BoxLines take() { return std::move(out_); }

private:
    std::size_t most_;
    BoxLines out_;
};

// Places a word wider than a line: as many of its characters as fit after
// `current` (which is ended when not one does), then as many as fit on each
// next line; the last piece stays in `current`. False once no line more is wanted.
bool break_word(const std::string& word, std::string& current, int width, const TextWidth& measure, Lines& out) {
    std::vector<std::size_t> starts;  // each character's first byte, then the word's end
    for (std::size_t i = 0; i < word.size(); i += character_length(word, i)) starts.push_back(i);
    starts.push_back(word.size());
    const std::size_t count = starts.size() - 1;
    std::size_t placed = 0;
    while (placed < count) {
        const auto piece = [&](std::size_t n) { return word.substr(starts[placed], starts[placed + n] - starts[placed]); };
        const auto fit = [&](std::size_t n) { return fits(current + piece(n), width, measure); };
        // The most characters that fit: doubled while they do, then halved in between.
        std::size_t good = 0, step = 1;
        while (placed + step <= count && fit(step)) {
            good = step;
            step *= 2;
        }
        std::size_t bad = std::min(step, count - placed + 1);
        while (bad - good > 1) {
            const std::size_t middle = good + (bad - good) / 2;
            (fit(middle) ? good : bad) = middle;
        }
        if (good == 0) {
            if (!current.empty()) {
                if (!out.add(std::move(current))) return false;
                current.clear();
                continue;
            }
            good = 1;  // a character wider than a line has a line of its own
        }
        current += piece(good);
        placed += good;
        if (placed < count) {
            if (!out.add(std::move(current))) return false;
            current.clear();
        }
    }
    return true;
}

// Breaks one line of the text (no '\n' in it) into `out`; false once no line more is wanted.
bool wrap_line(const std::string& line, int width, const TextWidth& measure, Lines& out) {
    std::string current;
    std::size_t at = 0;
    while (at < line.size()) {
        // The next word and the blanks before it.
        std::size_t word_start = at;
        while (word_start < line.size() && line[word_start] == ' ') ++word_start;
        std::size_t word_end = word_start;
        while (word_end < line.size() && line[word_end] != ' ') ++word_end;
        const std::string blanks = line.substr(at, word_start - at);
        const std::string word = line.substr(word_start, word_end - word_start);
        at = word_end;
        if (fits(current + blanks + word, width, measure)) {
            current += blanks + word;
            continue;
        }
        // The blanks do not fit: a break falls on them (or the line ends in them).
        if (word.empty()) break;
        if (fits(word, width, measure)) {
            if (!current.empty() && !out.add(std::move(current))) return false;
            current = word;
            continue;
        }
        // Wider than a whole line: it begins after the blanks where its first
        // character fits there, else on the next line.
        if (fits(current + blanks + word.substr(0, character_length(word, 0)), width, measure)) {
            current += blanks;
        } else if (!current.empty()) {
            if (!out.add(std::move(current))) return false;
            current.clear();
        }
        if (!break_word(word, current, width, measure, out)) return false;
    }
    return out.add(std::move(current));
}

}  // namespace

BoxLines box_lines(const std::string& text, int width, const TextWidth& measure, std::size_t most) {
    Lines lines(most);
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!wrap_line(line, width, measure, lines) || end == std::string::npos) break;
        from = end + 1;
    }
    return lines.take();
}

std::vector<std::string> box_lines_within(const std::string& text, int width, const TextWidth& measure,
                                          std::size_t most, const std::string& note) {
    BoxLines all = box_lines(text, width, measure, most);
    if (!all.cut) return std::move(all.lines);
    const BoxLines told = box_lines(note, width, measure, most);
    std::vector<std::string> lines = std::move(all.lines);
    lines.resize(most - told.lines.size());
    lines.insert(lines.end(), told.lines.begin(), told.lines.end());
    return lines;
}

}  // namespace vuderuui
