#pragma once
// Test aid: rows added to the microcode databases at renderer start by the
// switch "CV_TEST_GBI_ROWS", so that a test can have a microcode of its own
// recognised as a family. Never set by users; the shipped rows are unchanged.
#include <string>
#include <string_view>
#include <vector>

#include "renderer/display_lists/records/gbi_database.h"

namespace VE64 {

struct GBITestRows {
    std::vector<GBIDatabaseEntry> text, data;
};

// Parses rows separated by ';', each "<segment>,<family>,<size>,<hash>": segment
// "text" or "data", a family name as CV_GBI_FAMILY takes it, the bytes hashed (a
// multiple of 8, at least 8, within RDRAM; decimal or 0x-prefixed hex) and the
// XXH3-64 hash in hex (16 digits at most, 0x optional). A text row and a data row
// naming one family describe one build. False, with `error` saying which row and
// why, when any row is malformed: then no row is taken.
bool parseGBITestRows(std::string_view text, GBITestRows& rows, std::string& error);

// Reads "CV_TEST_GBI_ROWS" (unset or empty: no rows), logging what it adds or
// why it adds nothing.
GBITestRows gbiTestRowsFromEnvironment();

}  // namespace VE64
