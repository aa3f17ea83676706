#pragma once
// The inspector's layout file as the GUI library may be handed it. The library
// (Dear ImGui 1.86) takes the numbers of its window and table entries as they
// stand: a table's column count, a column's place ("Order=") and sort rank
// ("Sort=") index its arrays after an 8-bit cast that its own checks miss (its
// mask of places shifts by the value, which wraps), so a damaged or crafted file
// trips its assertions or, with them compiled out, makes it write outside its
// memory. Its floating-point numbers are taken without a look at NaN or at a
// size no window can have. What this file holds is brought inside what the
// library can use before it reads it; the file itself is left as it is.
#include <string>
#include <string_view>

namespace VE64 {

// The most columns a table of the library can have.
inline constexpr int kLayoutMaxTableColumns = 64;
// Window positions and sizes are held as 16-bit numbers; no width, weight or
// position beyond them is one a window can show.
inline constexpr int kLayoutLargestCoordinate = 32767;
// "RefScale=" is the font size the widths were saved at; they are scaled by the
// font's size over it, so a size below one pixel would make them larger than any
// window.
inline constexpr float kLayoutSmallestRefScale = 1.0f;

// `text` as the library may read it, read line by line as the library reads it:
// - an entry whose name reads as a table's, "0x<id>,<columns>", with a count
//   outside 1 to kLayoutMaxTableColumns becomes "[Table][none]", which names no
//   table, so the library skips it with its lines;
// - in a table's entry, a "Column <n>" line keeps the values the library reads
//   from it only when they are usable: "Width=" a whole number and "Weight=" a
//   finite one of 0 or more, each no larger than kLayoutLargestCoordinate
//   (widths from -kLayoutLargestCoordinate - 1), "Sort=" a rank from -1 (none)
//   to 63, at most 63 columns ranked, "Visible=" unless it hides column 0 (a
//   table needs a column shown, and every table has that one); the entry's
//   "Order=" values stay only when
//   every column it has a line for has one from 0 to its count less one (the
//   library starts over from the default order otherwise, and would now);
//   "RefScale=" stays when it lies from kLayoutSmallestRefScale to
//   kLayoutLargestCoordinate;
// - "Pos=" and "Size=" lines stay when both numbers fit 16 bits.
// A line that loses a value is written again with the values that stay (or
// emptied when none does); every other line is as it was.
std::string usableLayoutText(std::string_view text);

}  // namespace VE64
