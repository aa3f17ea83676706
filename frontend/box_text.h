#pragma once
// The one limit on what a message box shows, whichever box draws it (zenity or
// the program's own): a text that fits `kBoxMostLines` lines, each as wide as
// `kBoxLineCharacters` lower-case letters (box_text.cpp weighs each character
// by how wide a sans-serif font draws it at most: fewer capitals or CJK
// characters fit a line), is shown as it stands, but for words wider than a
// line, which are broken onto lines of their own. A longer text is cut, its
// lines broken there, and its last line says where all of it is. Both boxes
// are given the same text, so both show the same words, and zenity's box on an
// 800x600 screen has its OK button on it whatever the text; the cut text is a
// few kilobytes at most, however long the whole is.

#include <cstddef>
#include <string>

namespace vuderuui {

inline constexpr std::size_t kBoxMostLines = 24;
inline constexpr int kBoxLineCharacters = 56;

// The text a box shows of `text`.
std::string cut_box_text(const std::string& text);

// The text a prompt (the menus' own dialog, which scrolls its text) shows of
// `text`: all of it up to `kPromptMostCharacters` characters; a longer text
// is cut there, at the end of a line when one ends in the second half of what
// is kept, else between two characters (UTF-8), and ends with a line saying
// where all of it is. Its caller has written all of it there.
inline constexpr std::size_t kPromptMostCharacters = 16384;
std::string cut_prompt_text(const std::string& text);

// The line a cut text ends with: where all of it is (this process's standard
// error, which each box's text is also told in).
std::string where_the_whole_text_is();

}  // namespace vuderuui
