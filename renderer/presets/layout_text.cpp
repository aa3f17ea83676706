#include "renderer/presets/layout_text.h"

#include <cstdio>

namespace VE64 {
namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Whether the entry line `line` ("[<type>][<name>]", split as the library splits
// it: the type ends at the first ']', the name starts after the next '[' and ends
// before the line's last ']') has a name that reads as a table's with a count the
// library cannot hold.
bool namesAnUnusableTable(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    const std::string_view inside = line.substr(1, line.size() - 2);
    const size_t typeEnd = inside.find(']');
    if (typeEnd == std::string_view::npos) return false;
    const size_t nameStart = inside.find('[', typeEnd + 1);
    if (nameStart == std::string_view::npos) return false;
    // Read as the library reads it: a C string, which ends at a zero byte.
    const std::string name(inside.substr(nameStart + 1));
    unsigned int id = 0;
    int columns = 0;
    if (std::sscanf(name.c_str(), "0x%08X,%d", &id, &columns) < 2) return false;
    return columns < 1 || columns > kLayoutMaxTableColumns;
}

}  // namespace

std::string usableLayoutText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && !isLineEnd(text[end])) ++end;
        const std::string_view line = text.substr(at, end - at);
        out += namesAnUnusableTable(line) ? std::string_view("[Table][none]") : line;
        if (end < text.size()) out += text[end++];
        at = end;
    }
    return out;
}

}  // namespace VE64
