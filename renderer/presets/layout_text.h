#pragma once
// The inspector's layout file as the GUI library may be handed it. The library
// (Dear ImGui 1.86) reads a table's entry "[Table][0x<id>,<columns>]" without
// checking the count: a negative or huge one makes it write outside the memory
// it took, and a damaged or crafted file would crash the program or worse. Such
// an entry is made one the library skips whole, lines and all.
#include <string>
#include <string_view>

namespace VE64 {

// The most columns a table of the library can have.
inline constexpr int kLayoutMaxTableColumns = 64;

// `text` with every entry whose name reads as "0x<id>,<columns>" (as the library
// reads a table's) with a count outside 1 to kLayoutMaxTableColumns turned into
// "[Table][none]", which names no table; everything else as it is.
std::string usableLayoutText(std::string_view text);

}  // namespace VE64
