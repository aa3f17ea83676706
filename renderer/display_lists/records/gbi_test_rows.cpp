/*
 * Turns the text of an environment variable into extra database rows for tests.
 * gbiTestRowsFromEnvironment() reads the variable and logs the outcome, parseGBITestRows() splits
 * it at semicolons, and parseRow() checks one row and adds it to the text or data list. The rows
 * point at descriptions kept in a static table with one entry per family. Parsing is all or
 * nothing: the first bad row discards those before it.
 */
#include "renderer/display_lists/records/gbi_test_rows.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "common/log.h"
#include "runtime/rdram.h"

namespace VE64 {
namespace {

// One build per family for the injected rows, so that a text and a data row of
// one family meet in the detection.
const GBIDescription* testBuild(GBIFamily family) {
    static const auto builds = [] {
        // The descriptions keep c_str() pointers, so the strings must live as long as they do. A
        // fixed static array never moves them, whereas a local or growing container would leave
        // the pointers dangling.
        static std::array<std::string, kGBIFamilyCount> names;
        std::array<GBIDescription, kGBIFamilyCount> all{};
        for (uint32_t i = 0; i < kGBIFamilyCount; ++i) {
            const auto f = static_cast<GBIFamily>(i);
            names[i] = "test row " + std::string(gbiFamilyName(f));
            all[i] = GBIDescription{names[i].c_str(), f, false, false, false, false, false};
        }
        return all;
    }();
    // The index is not checked here; parseRow() passes only a family that parseGBIFamily()
    // accepted.
    return &builds[static_cast<uint32_t>(family)];
}

// Strips spaces and tabs only; a line break stays in the field.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole of `s` as an unsigned number in `base`; false on anything else.
template <class T>
bool parseWhole(std::string_view s, int base, T& value) {
    if (s.empty()) return false;
    // from_chars takes no "0x" prefix, so callers strip it first. A value too large for T sets ec
    // and is refused.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // The end check refuses trailing characters, such as "12z".
    return ec == std::errc{} && end == s.data() + s.size();
}

bool hexPrefixed(std::string_view& s) {
    // A bare "0x" keeps its prefix and then fails in parseWhole(), which stops at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        return true;
    }
    return false;
}

// One row into `rows`, or the reason it is refused.
std::string parseRow(std::string_view row, GBITestRows& rows) {
    std::array<std::string_view, 4> fields;
    size_t count = 0;
    // Fields past the fourth are counted but not stored, so a row that is too long is refused
    // without writing past the array.
    for (std::string_view rest = row;; ++count) {
        const size_t comma = rest.find(',');
        if (count < fields.size()) fields[count] = trimmed(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // At the break, count is the index of the last field: "a,b" leaves 1, and the increment makes
    // it 2.
    if (++count != fields.size()) return "wants 4 fields \"<text|data>,<family>,<size>,<hash>\"";
    const auto [segment, familyName, sizeText, hashText] = fields;
    if (segment != "text" && segment != "data") return "segment \"" + std::string(segment) + "\" is not text or data";
    GBIFamily family;
    if (!parseGBIFamily(familyName, family) || family == GBIFamily::RDP || family == GBIFamily::Unsupported)
        return "\"" + std::string(familyName) + "\" is no microcode family";
    std::string_view size = sizeText;
    // "0x1390" is read as 5008, which is 626 times 8 and passes; "12" is refused.
    const int sizeBase = hexPrefixed(size) ? 16 : 10;
    uint32_t bytes = 0;
    if (!parseWhole(size, sizeBase, bytes) || bytes == 0 || bytes % 8 != 0 || bytes > vuderu::kRdramSize)
        return "size \"" + std::string(sizeText) + "\" is not a multiple of 8 from 8 to the RDRAM size";
    std::string_view hash = hashText;
    hexPrefixed(hash);
    uint64_t value = 0;
    // The placeholder is refused because it marks a row whose hash is unknown.
    if (hash.size() > 16 || !parseWhole(hash, 16, value) || value == kGBIPlaceholderHash)
        return "hash \"" + std::string(hashText) + "\" is not a 64-bit hex number";
    (segment == "text" ? rows.text : rows.data).push_back(GBIDatabaseEntry{bytes, value, {testBuild(family)}});
    return {};
}

}  // namespace

bool parseGBITestRows(std::string_view text, GBITestRows& rows, std::string& error) {
    GBITestRows parsed;
    uint32_t number = 0;
    for (std::string_view rest = text;;) {
        const size_t semicolon = rest.find(';');
        const std::string_view row = trimmed(rest.substr(0, semicolon));
        if (!row.empty()) {
            // Empty rows are skipped and not numbered, so in "a;;b" the error for b says row 2.
            ++number;
            if (std::string why = parseRow(row, parsed); !why.empty()) {
                error = "row " + std::to_string(number) + " \"" + std::string(row) + "\": " + why;
                return false;
            }
        }
        // This must come before the step below: npos + 1 wraps to 0, and the loop would never end.
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    // Replaces whatever the caller had in rows; on failure it stays untouched.
    rows = std::move(parsed);
    return true;
}

GBITestRows gbiTestRowsFromEnvironment() {
    GBITestRows rows;
    const char* value = std::getenv("CV_TEST_GBI_ROWS");
    // The null test comes first, since a string_view cannot be made from a null pointer.
    if (!value || !*value) return rows;
    std::string error;
    if (!parseGBITestRows(value, rows, error)) {
        cvlog::log(cvlog::Renderer, "CV_TEST_GBI_ROWS: %s: no rows added", error.c_str());
        return {};
    }
    cvlog::log(cvlog::Renderer, "CV_TEST_GBI_ROWS: %zu text and %zu data rows added to the microcode databases",
               rows.text.size(), rows.data.size());
    return rows;
}

}  // namespace VE64
