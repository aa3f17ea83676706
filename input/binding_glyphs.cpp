/*
 * Turns a binding into text, either a prompt-font glyph or plain words. InputField::to_string
 * picks the key, button or axis lookup by the binding's type, and get_binding_name calls it first
 * to sort out empty and unknown bindings before it looks up a name. Keys go through a map built
 * once at start-up, buttons and axes through fixed arrays indexed by id.
 */
#include "input/binding_glyphs.h"

#include <array>
#include <cstdlib>
#include <unordered_map>

#include <SDL2/SDL_keyboard.h>

#include "input/input_types.h"

namespace vuderuinput {
namespace {

// Must stay the same text in every lookup: get_binding_name compares against it to recognise a
// binding without a glyph.
const std::string kUnknown = "UNKNOWN";

// Encodes one code point in one to four bytes, the first byte marking the length and each later
// one carrying six bits. U+FF21 takes the three-byte branch and gives EF BC A1. The value is not
// checked, so pass only valid code points.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Runs of scancodes that match runs of code points are filled by offset: scancode 5 gives U+FF21 +
// 1, the fullwidth B. Scancodes not set here, such as 45, have no glyph.
std::unordered_map<int32_t, std::string> build_key_glyphs() {
    std::unordered_map<int32_t, std::string> map;
    for (int32_t sc = 4; sc <= 29; ++sc) {
        map[sc] = utf8(U'\uFF21' + static_cast<char32_t>(sc - 4));  // fullwidth A to Z
    }
    for (int32_t sc = 30; sc <= 38; ++sc) {
        map[sc] = utf8(U'\uFF11' + static_cast<char32_t>(sc - 30));  // fullwidth 1 to 9
    }
    // Zero needs its own line: its scancode follows that of 9, but its fullwidth digit comes
    // before 1.
    map[39] = utf8(U'\uFF10');
    for (int32_t sc = 58; sc <= 69; ++sc) {
        map[sc] = utf8(U'\u2460' + static_cast<char32_t>(sc - 58));  // F1 to F12
    }
    for (int32_t sc = 104; sc <= 115; ++sc) {
        map[sc] = "F" + std::to_string(sc - 104 + 13);  // F13 to F24
    }
    // Both keys share one glyph, so the letter in front tells left from right.
    map[225] = "L" + utf8(U'\u2429');
    map[229] = "R" + utf8(U'\u2429');
    const std::pair<int32_t, char32_t> singles[] = {
        {40, U'\u242E'}, {41, U'\u242F'}, {42, U'\u242D'}, {43, U'\u242B'}, {44, U'\u243A'},
        {57, U'\u242C'}, {70, U'\u2430'}, {71, U'\u2431'}, {72, U'\u2432'}, {73, U'\u2434'},
        {74, U'\u2435'}, {75, U'\u2436'}, {76, U'\u2437'}, {77, U'\u2438'}, {78, U'\u2439'},
        {79, U'\u23F5'}, {80, U'\u23F4'}, {81, U'\u23F7'}, {82, U'\u23F6'}, {83, U'\u2433'},
    };
    for (const auto& [sc, cp] : singles) {
        map[sc] = utf8(cp);
    }
    return map;
}

// Built during static initialisation, so the lookups must not be called from another file's static
// initialisers, which may run earlier.
const std::unordered_map<int32_t, std::string> kKeyGlyphs = build_key_glyphs();

// Indexed directly by SDL button number, so the order is fixed and the size sets the upper bound
// that get_button_glyph checks.
constexpr std::array<char32_t, 21> kButtonGlyphs = {
    U'\u21A7', U'\u21A6', U'\u21A4', U'\u21A5', U'\u21FA', U'\u21F9', U'\u21FB',
    U'\u21BA', U'\u21BB', U'\u2198', U'\u2199', U'\u219F', U'\u21A1', U'\u219E',
    U'\u21A0', U'\u21E5', U'\u2276', U'\u2277', U'\u2278', U'\u2279', U'\u21E7',
};

// Positive then negative direction, per axis id 1 to 6.
constexpr std::array<std::array<char32_t, 2>, 6> kAxisGlyphs = {{
    {U'\u21C0', U'\u21BC'},
    {U'\u21C2', U'\u21BE'},
    {U'\u21C1', U'\u21BD'},
    {U'\u21C3', U'\u21BF'},
    {U'\u2196', U'\u21DC'},
    {U'\u2197', U'\u21DD'},
}};

}  // namespace

std::string get_key_glyph(int32_t scancode) {
    auto it = kKeyGlyphs.find(scancode);
    return it == kKeyGlyphs.end() ? kUnknown : it->second;
}

std::string get_button_glyph(int32_t button) {
    if (button < 0 || static_cast<std::size_t>(button) >= kButtonGlyphs.size()) {
        return kUnknown;
    }
    return utf8(kButtonGlyphs[static_cast<std::size_t>(button)]);
}

// Axis ids are one-based with the direction in the sign: -2 picks row 1, column 1, which is
// U+21BE. The range test comes before the negation, so the smallest int32_t never gets negated.
std::string get_axis_glyph(int32_t axis_id) {
    if (axis_id == 0 || axis_id < -6 || axis_id > 6) {
        return kUnknown;
    }
    const int32_t n = axis_id > 0 ? axis_id : -axis_id;
    return utf8(kAxisGlyphs[static_cast<std::size_t>(n - 1)][axis_id > 0 ? 0 : 1]);
}

std::string get_binding_name(const InputField& field) {
    static const char* const kButtons[] = {"A",     "B",      "X",      "Y",       "Back",     "Guide",  "Start",
                                           "L Stick", "R Stick", "LB",   "RB",      "D-Up",     "D-Down", "D-Left",
                                           "D-Right", "Misc",   "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",
                                           "Touchpad"};
    // The columns run negative then positive, the reverse of kAxisGlyphs. The triggers have the
    // same name in both.
    static const char* const kAxes[][2] = {{"LS Left", "LS Right"}, {"LS Up", "LS Down"}, {"RS Left", "RS Right"},
                                           {"RS Up", "RS Down"},     {"LT", "LT"},        {"RT", "RT"}};
    // The glyph text decides first, so a key without a glyph stays "UNKNOWN" even if SDL has a
    // name for it, and an empty binding stays empty.
    const std::string glyph = field.to_string();
    if (glyph.empty() || glyph == kUnknown) return glyph;
    switch (static_cast<InputType>(field.input_type)) {
        case InputType::Keyboard: {
            const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(field.input_id));
            // SDL returns an empty string for a scancode it has no name for.
            return name != nullptr && name[0] != '\0' ? std::string(name) : kUnknown;
        }
        case InputType::ControllerButton:
            if (field.input_id >= 0 && field.input_id < static_cast<int32_t>(std::size(kButtons)))
                return kButtons[field.input_id];
            return kUnknown;
        case InputType::ControllerAxis: {
            // Removes the one-based offset: -2 gives axis 1, and its negative sign picks column 0,
            // "LS Up".
            const int32_t axis = std::abs(field.input_id) - 1;
            if (axis >= 0 && axis < static_cast<int32_t>(std::size(kAxes))) return kAxes[axis][field.input_id > 0 ? 1 : 0];
            return kUnknown;
        }
        default: return kUnknown;
    }
}

// An unbound field gives an empty string, which keeps it apart from a bound one that has no glyph.
std::string InputField::to_string() const {
    switch (static_cast<InputType>(input_type)) {
        case InputType::None:
            return "";
        case InputType::Keyboard:
            return get_key_glyph(input_id);
        case InputType::ControllerButton:
            return get_button_glyph(input_id);
        case InputType::ControllerAxis:
            return get_axis_glyph(input_id);
        default:
            return kUnknown;
    }
}

}  // namespace vuderuinput
