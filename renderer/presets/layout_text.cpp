#include "renderer/presets/layout_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace VE64 {
namespace {

// Every number below is read with the library's own formats, in the library's
// order, so that it is the number the library would get.

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// A line as the library's parsers see it: it ends at its first zero byte.
std::string cString(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

size_t skipBlank(const std::string& line, size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return at;
}

bool fitsCoordinate(int value) { return value >= -kLayoutLargestCoordinate - 1 && value <= kLayoutLargestCoordinate; }

// What a line is to the library's reader.
enum class LineRole {
    Value,    // handed to the open entry, if there is one
    Opens,    // "[<type>][<name>]": opens an entry of that type and name
    Skipped,  // a comment, or a bracketed line that opens nothing: read by no one
};

// Split as the library splits an entry line: the type ends at the first ']',
// the name starts after the next '[' and ends before the line's last ']'.
LineRole roleOf(std::string_view line, std::string& name) {
    if (!line.empty() && line.front() == ';') return LineRole::Skipped;
    if (line.empty() || line.front() != '[' || line.back() != ']') return LineRole::Value;
    const std::string_view inside = line.substr(1, line.size() - 2);
    const size_t typeEnd = inside.find(']');
    if (typeEnd == std::string_view::npos) return LineRole::Skipped;
    const size_t nameStart = inside.find('[', typeEnd + 1);
    if (nameStart == std::string_view::npos) return LineRole::Skipped;
    name = cString(inside.substr(nameStart + 1));
    return LineRole::Opens;
}

// The column count of a name that reads as a table's, "0x<id>,<columns>".
std::optional<int> tableColumns(const std::string& name) {
    unsigned int id = 0;
    int columns = 0;
    if (std::sscanf(name.c_str(), "0x%08X,%d", &id, &columns) < 2) return std::nullopt;
    return columns;
}

// The library keeps a column's place and rank in a signed byte.
int asByte(int value) { return static_cast<int8_t>(value); }

// A window's line the library reads ("Pos=" and "Size=" hold 16-bit numbers).
bool usableWindowLine(const std::string& line) {
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "Pos=%i,%i", &x, &y) == 2 || std::sscanf(line.c_str(), "Size=%i,%i", &x, &y) == 2)
        return fitsCoordinate(x) && fitsCoordinate(y);
    return true;
}

enum class Key { UserID, Width, Weight, Visible, Order, Sort };

// One value of a column line: where its text lies and the number read.
struct Field {
    Key key;
    size_t begin, end;
    int number = 0;  // Order and Sort: as the byte the library keeps
    bool keep = true;
};

struct ColumnLine {
    size_t line;        // index among the text's lines
    int column;
    std::string text;   // as the library sees it
    size_t prefixEnd;   // "Column <n>"
    std::vector<Field> fields;

    const Field* find(Key key) const {
        for (const Field& field : fields)
            if (field.key == key) return &field;
        return nullptr;
    }
};

// A "Column <n>" line read as the library reads it: each value in turn, from
// where the one before ended, each taken only when its key stands there.
ColumnLine readColumnLine(size_t index, std::string text, int column, size_t prefixEnd) {
    ColumnLine read{index, column, std::move(text), prefixEnd, {}};
    const std::string& line = read.text;
    size_t at = skipBlank(line, prefixEnd);
    int n = 0, r = 0;
    float f = 0.0f;
    char c = 0;
    const auto take = [&](Key key, int number, bool keep) {
        read.fields.push_back({key, at, at + static_cast<size_t>(r), number, keep});
        at = skipBlank(line, at + static_cast<size_t>(r));
    };
    unsigned int id = 0;
    if (std::sscanf(line.c_str() + at, "UserID=0x%08X%n", &id, &r) == 1) take(Key::UserID, 0, true);
    if (std::sscanf(line.c_str() + at, "Width=%d%n", &n, &r) == 1) take(Key::Width, n, fitsCoordinate(n));
    if (std::sscanf(line.c_str() + at, "Weight=%f%n", &f, &r) == 1)
        take(Key::Weight, 0, std::isfinite(f) && f >= 0.0f && f <= kLayoutLargestCoordinate);
    if (std::sscanf(line.c_str() + at, "Visible=%d%n", &n, &r) == 1) {
        // The library keeps the number's lowest bit. It cannot lay out a table
        // whose columns are all hidden, and the table the entry is read for may
        // have fewer columns than the entry (one that had more when the file was
        // saved): only the first column is in every table, so it is never hidden.
        const bool shown = (n & 1) != 0;
        take(Key::Visible, n, shown || column != 0);
    }
    if (std::sscanf(line.c_str() + at, "Order=%d%n", &n, &r) == 1) take(Key::Order, asByte(n), true);
    if (std::sscanf(line.c_str() + at, "Sort=%d%c%n", &n, &c, &r) == 2) {
        // -1 is no rank; the library's mask of ranks has 64 bits.
        const int rank = asByte(n);
        take(Key::Sort, rank, rank >= -1 && rank < kLayoutMaxTableColumns);
    }
    return read;
}

// The column lines of one table entry, settled once the entry has ended.
struct TableEntry {
    int columns = 0;
    std::vector<ColumnLine> lines;

    void settle(std::vector<std::optional<std::string>>& replaced) {
        // Places: the library shifts a bit by each and checks the mask they make,
        // which a place outside 0-63 wraps into; a column it has a line for but
        // no place is at -1. Kept only when each column has a place of its own
        // range (a set that is no order of the columns the library then replaces
        // with the default order, as it does with none).
        bool anyPlace = false, placesUsable = true;
        std::vector<bool> hasLine(columns, false), hasPlace(columns, false);
        for (const ColumnLine& line : lines) {
            hasLine[line.column] = true;
            if (const Field* place = line.find(Key::Order)) {
                anyPlace = true;
                hasPlace[line.column] = true;
                if (place->number < 0 || place->number >= columns) placesUsable = false;
            }
        }
        if (hasLine != hasPlace) placesUsable = false;
        // Ranks: a column's last one counts; the library asserts that fewer than
        // 64 columns are ranked.
        std::vector<int> rank(columns, -1);
        for (const ColumnLine& line : lines)
            for (const Field& field : line.fields)
                if (field.key == Key::Sort && field.keep) rank[line.column] = field.number;
        int ranked = 0;
        for (int r : rank) ranked += r != -1;
        const bool ranksUsable = ranked < kLayoutMaxTableColumns;
        for (ColumnLine& line : lines) {
            bool changed = false;
            for (Field& field : line.fields) {
                if ((field.key == Key::Order && anyPlace && !placesUsable) || (field.key == Key::Sort && !ranksUsable))
                    field.keep = false;
                changed = changed || !field.keep;
            }
            if (!changed) continue;
            // Written again with what stays, in the library's order: each value
            // is then read where the one before it ended, as before.
            std::string text = line.text.substr(0, line.prefixEnd);
            for (const Field& field : line.fields)
                if (field.keep) text += " " + line.text.substr(field.begin, field.end - field.begin);
            replaced[line.line] = std::move(text);
        }
    }
};

}  // namespace

std::string usableLayoutText(std::string_view text) {
    struct Line {
        std::string_view bytes, end;
    };
    std::vector<Line> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && !isLineEnd(text[end])) ++end;
        const size_t next = end < text.size() ? end + 1 : end;
        lines.push_back({text.substr(at, end - at), text.substr(end, next - end)});
        at = next;
    }
    std::vector<std::optional<std::string>> replaced(lines.size());
    // The entry whose lines are being read: whatever its type, the rules of both
    // kinds the library reads (a window's, and a table's when its name reads as
    // one) hold for them, since the library finds its readers by a hash of the
    // type.
    bool inEntry = false;
    TableEntry table;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        const LineRole role = roleOf(lines[i].bytes, name);
        if (role == LineRole::Skipped) continue;
        if (role == LineRole::Opens) {
            table.settle(replaced);
            table = {};
            inEntry = true;
            if (const std::optional<int> columns = tableColumns(name)) {
                if (*columns >= 1 && *columns <= kLayoutMaxTableColumns)
                    table.columns = *columns;
                else
                    replaced[i] = "[Table][none]";
            }
            continue;
        }
        if (!inEntry) continue;
        const std::string line = cString(lines[i].bytes);
        if (!usableWindowLine(line)) {
            replaced[i] = "";
            continue;
        }
        if (table.columns == 0) continue;
        float f = 0.0f;
        int column = 0, r = 0;
        if (std::sscanf(line.c_str(), "RefScale=%f", &f) == 1) {
            if (!(std::isfinite(f) && f >= kLayoutSmallestRefScale && f <= kLayoutLargestCoordinate)) replaced[i] = "";
        } else if (std::sscanf(line.c_str(), "Column %d%n", &column, &r) == 1 && column >= 0 &&
                   column < table.columns) {
            table.lines.push_back(readColumnLine(i, line, column, static_cast<size_t>(r)));
        }
    }
    table.settle(replaced);

    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (replaced[i])
            out += *replaced[i];
        else
            out += lines[i].bytes;
        out += lines[i].end;
    }
    return out;
}

}  // namespace VE64
