#pragma once
// Outside text (names, ids and keys read from files, file paths) made safe for
// a log line or a terminal: control characters (C0, DEL and C1), bytes that are
// not UTF-8 and the backslash become "\xNN"; other UTF-8 text stays as it is.
// No escape sequence and no line break of such a text reaches the terminal.
//
//   cvlog::log(cvlog::Mods, "mod \"%s\"", cvlog::printable(name).c_str());

#include <string>
#include <string_view>

namespace cvlog {

std::string printable(std::string_view text);

// The same, with every byte outside printable ASCII escaped.
std::string printable_ascii(std::string_view text);

// What the log does to every message it writes, whatever its call made of its
// parts: the same rule, except that line feeds, tabs and backslashes stay. Text
// already made printable passes unchanged; a raw control byte that a call let
// through still reaches the terminal as "\xNN".
std::string printable_message(std::string_view text);

}  // namespace cvlog
