#pragma once
// A message box's text broken into the lines it is drawn in: each of the
// text's own lines is wrapped at its blanks to fit a width, and a word wider
// than the width (a long path) is broken between its characters, never inside
// one (UTF-8). Nothing of the text is dropped but the blanks a break falls on.

#include <functional>
#include <string>
#include <vector>

namespace vuderuui {

// The width of a piece of text, in the units of `width`.
using TextWidth = std::function<int(const std::string&)>;

std::vector<std::string> box_lines(const std::string& text, int width, const TextWidth& measure);

}  // namespace vuderuui
