#include "frontend/color_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/engine/property.h"
#include "frontend/theme.h"

namespace vuderuui {
namespace {

std::unordered_map<std::string, docengine::Colourb>& named_colours() {
    static std::unordered_map<std::string, docengine::Colourb> table;
    return table;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at commas outside quotes, each part trimmed.
std::vector<std::string> split_parts(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote) quote = 0;
            current += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            current += c;
        } else if (c == ',') {
            parts.emplace_back(trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!trim(current).empty() || !parts.empty()) parts.emplace_back(trim(current));
    return parts;
}

uint8_t clamp_byte(long long v) { return static_cast<uint8_t>(std::clamp<long long>(v, 0, 255)); }

uint8_t colour_part(const std::string& part) {
    if (!part.empty() && part.back() == '%')
        return clamp_byte(static_cast<long long>(std::strtof(part.c_str(), nullptr) * 2.55f));
    return clamp_byte(std::strtoll(part.c_str(), nullptr, 10));
}

uint8_t alpha_part(const std::string& part) {
    if (!part.empty() && part.back() == '%')
        return clamp_byte(static_cast<long long>(std::strtof(part.c_str(), nullptr) * 2.55f));
    return clamp_byte(static_cast<long long>(std::strtof(part.c_str(), nullptr) * 255.0f));
}

}  // namespace

PropertyParserColorHack::PropertyParserColorHack() {
    auto& table = named_colours();
    const std::pair<const char*, docengine::Colourb> fixed[] = {
        {"black", {0, 0, 0, 255}},       {"silver", {192, 192, 192, 255}}, {"gray", {128, 128, 128, 255}},
        {"grey", {128, 128, 128, 255}},  {"white", {255, 255, 255, 255}},  {"maroon", {128, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
        {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},
        {"olive", {128, 128, 0, 255}},   {"yellow", {255, 255, 0, 255}},   {"navy", {0, 0, 128, 255}},
        {"blue", {0, 0, 255, 255}},      {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
        {"transparent", {0, 0, 0, 0}},   {"whitesmoke", {245, 245, 245, 255}},
    };
    for (const auto& [name, colour] : fixed) table[name] = colour;
    for (int i = 0; i < kThemeColorCount; ++i) {
        const Color& c = get_theme_color(static_cast<ThemeColor>(i));
        table[lower(get_theme_color_name(static_cast<ThemeColor>(i)))] = {c.r, c.g, c.b, c.a};
    }
}

bool PropertyParserColorHack::ParseValue(std::string_view v, docengine::Colourb& out) const {
    if (v.empty()) return false;
    docengine::Colourb colour;
    if (v[0] == '#') {
        if (!docengine::ParseHexColour(v.substr(1), colour)) return false;
    } else if (v.substr(0, 3) == "rgb") {
        size_t open = v.find('(');
        if (open == std::string_view::npos) return false;
        size_t close = v.find(')', open);
        std::string_view inside = v.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                      : close - open - 1);
        std::vector<std::string> parts = split_parts(inside);
        bool with_alpha = v.size() > 3 && v[3] == 'a';
        if (with_alpha ? parts.size() != 4 : parts.size() != 3) return false;
        if (!with_alpha) parts.emplace_back("255");
        colour.red = colour_part(parts[0]);
        colour.green = colour_part(parts[1]);
        colour.blue = colour_part(parts[2]);
        colour.alpha = alpha_part(parts[3]);
    } else {
        auto it = named_colours().find(lower(v));
        if (it == named_colours().end()) return false;
        colour = it->second;
    }
    out = colour;
    return true;
}

void install_color_parser() {
    static const PropertyParserColorHack* parser = new PropertyParserColorHack();
    docengine::SetColourParser(
        [](std::string_view text, docengine::Colourb& out) { return parser->ParseValue(text, out); });
}

}  // namespace vuderuui
