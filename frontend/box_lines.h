#pragma once
// A message box's text broken into the lines it is drawn in: each of the
// text's own lines is wrapped at its blanks to fit a width, and a word wider
// than the width (a long path) is broken between its characters, never inside
// one (UTF-8). Nothing of the text is dropped but the blanks a break falls on
// (and blanks at a line's end that do not fit): no line is wider than the
// width, but for a single character wider than it.
//
// The work stays small for any text: wrapping stops at the most lines a box
// can show, and a long word is measured only as far as one line reaches.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vuderuui {

// The width of a piece of text, in the units of `width`.
using TextWidth = std::function<int(const std::string&)>;

struct BoxLines {
    std::vector<std::string> lines;
    bool cut = false;  // the text goes on past the last of `lines`
};

// The text's lines, at most `most` of them.
BoxLines box_lines(const std::string& text, int width, const TextWidth& measure,
                   std::size_t most = std::numeric_limits<std::size_t>::max());

// The text's lines within `most` lines: all of them where they fit, else as
// many as leave room for the lines of `note` (which says where the rest is),
// then those.
std::vector<std::string> box_lines_within(const std::string& text, int width, const TextWidth& measure,
                                          std::size_t most, const std::string& note);

}  // namespace vuderuui
