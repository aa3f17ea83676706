#pragma once
// The one limit on what a message box shows, whichever box draws it (zenity or
// the program's own): a text that fits `kBoxMostLines` lines of
// `kBoxLineCharacters` characters is shown as it stands; a longer one is cut,
// its lines broken there (a word longer than a line between its characters),
// and its last line says where all of it is. Both boxes are given the same cut
// text, so both show the same words, and a box on an 800x600 screen has its
// OK button on it whatever the text; the cut text is a few kilobytes at most,
// however long the whole is.

#include <cstddef>
#include <string>

namespace vuderuui {

inline constexpr std::size_t kBoxMostLines = 24;
inline constexpr int kBoxLineCharacters = 56;

// The text a box shows of `text`.
std::string cut_box_text(const std::string& text);

// The line a cut text ends with: where all of it is (this process's standard
// error, which each box's text is also told in).
std::string where_the_whole_text_is();

}  // namespace vuderuui
