/*
 * Turns style text into typed Property values and back, driven by one table that gives a property
 * its name, value kind, default and keywords. ParseDeclaration expands shorthands such as margin
 * or flex into single properties, and ParsePropertyValue picks the grammar for one property from
 * its kind. The table, the name index and the parsed defaults are each built on first use and then
 * kept. Colours pass through one process-wide parser that SetColourParser can replace. The
 * defaults are parsed through it too and then cached, so a replacement has to be installed before
 * the first GetDefaultProperty call to affect them.
 */
#include "frontend/engine/property.h"
#include "frontend/engine/float_to_int.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace docengine {

namespace {

// Selects the grammar ParsePropertyValue applies. The Auto and None variants accept one extra word
// besides the number or length. A new kind needs a case in that switch, or its values are all
// refused.
enum class Kind { Length, LengthAuto, LengthNone, Number, NumberAuto, Keyword, Colour, String, Nav, FontWeight,
                  LineHeight, Transform };

// One row of the table: the public definition, the grammar, and the accepted keywords, whose
// positions are the stored values.
struct Def {
    PropertyDefinition pub;
    Kind kind;
    std::vector<std::string> keywords;
};

// Rows are placed by the numeric value of their PropertyId, so the order of the calls below does
// not matter, but an id needs its own row: GetDefaultProperty parses the default of each id and
// aborts when one fails.
std::vector<Def> build_defs() {
    std::vector<Def> d(kPropertyCount);
    // The order of the keywords is data, not style. A parsed keyword is stored as its index, so
    // "relative" for position is 1, and inserting a word in the middle renumbers those after it
    // for any code that compares the number.
    auto set = [&](PropertyId id, const char* name, Kind kind, bool inherited, bool paint, const char* def,
                   std::vector<std::string> kws = {}) {
        d[static_cast<int>(id)] = Def{{name, inherited, paint, def}, kind, std::move(kws)};
    };
    using P = PropertyId;
    set(P::Position, "position", Kind::Keyword, false, false, "static", {"static", "relative", "absolute"});
    set(P::Left, "left", Kind::LengthAuto, false, false, "auto");
    set(P::Top, "top", Kind::LengthAuto, false, false, "auto");
    set(P::Right, "right", Kind::LengthAuto, false, false, "auto");
    set(P::Bottom, "bottom", Kind::LengthAuto, false, false, "auto");
    set(P::Width, "width", Kind::LengthAuto, false, false, "auto");
    set(P::Height, "height", Kind::LengthAuto, false, false, "auto");
    set(P::MinWidth, "min-width", Kind::LengthAuto, false, false, "auto");
    set(P::MinHeight, "min-height", Kind::LengthAuto, false, false, "auto");
    set(P::MaxWidth, "max-width", Kind::LengthNone, false, false, "none");
    set(P::MaxHeight, "max-height", Kind::LengthNone, false, false, "none");
    set(P::PaddingLeft, "padding-left", Kind::Length, false, false, "0px");
    set(P::PaddingTop, "padding-top", Kind::Length, false, false, "0px");
    set(P::PaddingRight, "padding-right", Kind::Length, false, false, "0px");
    set(P::PaddingBottom, "padding-bottom", Kind::Length, false, false, "0px");
    set(P::MarginLeft, "margin-left", Kind::LengthAuto, false, false, "0px");
    set(P::MarginTop, "margin-top", Kind::LengthAuto, false, false, "0px");
    set(P::MarginRight, "margin-right", Kind::LengthAuto, false, false, "0px");
    set(P::MarginBottom, "margin-bottom", Kind::LengthAuto, false, false, "0px");
    set(P::BorderLeftWidth, "border-left-width", Kind::Length, false, false, "0px");
    set(P::BorderTopWidth, "border-top-width", Kind::Length, false, false, "0px");
    set(P::BorderRightWidth, "border-right-width", Kind::Length, false, false, "0px");
    set(P::BorderBottomWidth, "border-bottom-width", Kind::Length, false, false, "0px");
    set(P::BorderLeftColor, "border-left-color", Kind::Colour, false, true, "black");
    set(P::BorderTopColor, "border-top-color", Kind::Colour, false, true, "black");
    set(P::BorderRightColor, "border-right-color", Kind::Colour, false, true, "black");
    set(P::BorderBottomColor, "border-bottom-color", Kind::Colour, false, true, "black");
    set(P::BorderTopLeftRadius, "border-top-left-radius", Kind::Length, false, true, "0px");
    set(P::BorderTopRightRadius, "border-top-right-radius", Kind::Length, false, true, "0px");
    set(P::BorderBottomRightRadius, "border-bottom-right-radius", Kind::Length, false, true, "0px");
    set(P::BorderBottomLeftRadius, "border-bottom-left-radius", Kind::Length, false, true, "0px");
    set(P::BoxSizing, "box-sizing", Kind::Keyword, false, false, "content-box", {"content-box", "border-box"});
    set(P::Display, "display", Kind::Keyword, false, false, "inline",
        {"none", "block", "inline", "inline-block", "flow-root", "flex", "inline-flex", "table", "inline-table",
         "table-row", "table-row-group", "table-column", "table-column-group", "table-cell"});
    set(P::FlexDirection, "flex-direction", Kind::Keyword, false, false, "row",
        {"row", "row-reverse", "column", "column-reverse"});
    set(P::FlexWrap, "flex-wrap", Kind::Keyword, false, false, "nowrap", {"nowrap", "wrap", "wrap-reverse"});
    set(P::JustifyContent, "justify-content", Kind::Keyword, false, false, "flex-start",
        {"flex-start", "flex-end", "center", "space-between", "space-around", "space-evenly"});
    set(P::NavUp, "nav-up", Kind::Nav, false, true, "none", {"none", "auto"});
    set(P::NavRight, "nav-right", Kind::Nav, false, true, "none", {"none", "auto"});
    set(P::NavDown, "nav-down", Kind::Nav, false, true, "none", {"none", "auto"});
    set(P::NavLeft, "nav-left", Kind::Nav, false, true, "none", {"none", "auto"});
    set(P::AlignItems, "align-items", Kind::Keyword, false, false, "stretch",
        {"flex-start", "flex-end", "center", "baseline", "stretch"});
    set(P::FlexGrow, "flex-grow", Kind::Number, false, false, "0");
    set(P::FlexShrink, "flex-shrink", Kind::Number, false, false, "1");
    set(P::FlexBasis, "flex-basis", Kind::LengthAuto, false, false, "auto");
    set(P::RowGap, "row-gap", Kind::Length, false, false, "0px");
    set(P::ColumnGap, "column-gap", Kind::Length, false, false, "0px");
    set(P::OverflowX, "overflow-x", Kind::Keyword, false, false, "visible", {"visible", "hidden", "auto", "scroll"});
    set(P::OverflowY, "overflow-y", Kind::Keyword, false, false, "visible", {"visible", "hidden", "auto", "scroll"});
    set(P::Color, "color", Kind::Colour, true, true, "white");
    set(P::BackgroundColor, "background-color", Kind::Colour, false, true, "transparent");
    set(P::ImageColor, "image-color", Kind::Colour, false, true, "white");
    set(P::Opacity, "opacity", Kind::Number, false, true, "1");
    set(P::Visibility, "visibility", Kind::Keyword, true, true, "visible", {"visible", "hidden"});
    set(P::FontFamily, "font-family", Kind::String, true, false, "");
    set(P::FontSize, "font-size", Kind::Length, true, false, "12px");
    set(P::FontWeight, "font-weight", Kind::FontWeight, true, false, "normal");
    set(P::FontStyle, "font-style", Kind::Keyword, true, false, "normal", {"normal", "italic"});
    set(P::LetterSpacing, "letter-spacing", Kind::Length, true, false, "0px");
    set(P::LineHeight, "line-height", Kind::LineHeight, true, false, "1.2");
    set(P::TextAlign, "text-align", Kind::Keyword, true, false, "left", {"left", "right", "center", "justify"});
    set(P::WhiteSpace, "white-space", Kind::Keyword, true, false, "normal",
        {"normal", "pre", "nowrap", "pre-wrap", "pre-line"});
    set(P::TextTransform, "text-transform", Kind::Keyword, true, false, "none",
        {"none", "capitalize", "uppercase", "lowercase"});
    set(P::OverflowWrap, "overflow-wrap", Kind::Keyword, true, false, "normal", {"normal", "break-word", "anywhere"});
    set(P::Cursor, "cursor", Kind::String, true, true, "");
    set(P::PointerEvents, "pointer-events", Kind::Keyword, true, true, "auto", {"none", "auto"});
    set(P::Drag, "drag", Kind::Keyword, false, true, "none", {"none", "drag", "drag-drop", "block", "clone"});
    set(P::TabIndex, "tab-index", Kind::Keyword, false, true, "none", {"none", "auto"});
    set(P::Focus, "focus", Kind::Keyword, true, true, "auto", {"none", "auto"});
    set(P::Transform, "transform", Kind::Transform, false, true, "none");
    set(P::ZIndex, "z-index", Kind::NumberAuto, false, true, "auto");
    return d;
}

// Built on the first call, so use during the start-up of other static objects finds a complete
// table.
const std::vector<Def>& defs() {
    static const std::vector<Def> d = build_defs();
    return d;
}

// The keys are views of the string literals in the table, which live as long as the program, so no
// names are copied.
const std::unordered_map<std::string_view, PropertyId>& name_map() {
    static const auto m = [] {
        std::unordered_map<std::string_view, PropertyId> r;
        for (int i = 0; i < kPropertyCount; ++i) r.emplace(defs()[i].pub.name, static_cast<PropertyId>(i));
        return r;
    }();
    return m;
}

// Reads a number from the front of s and reports in used how many characters it took, leaving the
// rest to the caller. On failure out and used are not set.
bool parse_float(std::string_view s, float& out, size_t& used) {
    // std::from_chars for float is available in GCC 12.
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars does not accept a leading plus, so it is skipped here. It still counts in used:
    // "+1.5px" gives 1.5 with used 4.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc()) return false;
    used = static_cast<size_t>(r.ptr - s.data());
    return true;
}

// Used for unit names. The casts matter because tolower is undefined for negative values, which a
// plain char holding a UTF-8 byte can have.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A number followed by an optional unit. Unit-less numbers are Number.
bool parse_number_unit(std::string_view s, float& v, Unit& u) {
    size_t used = 0;
    if (!parse_float(s, v, used)) return false;
    // Whatever follows the number must be exactly a unit. "2em" splits into 2 and "em", as an 'e'
    // without digits is no exponent, while "12 px" leaves " px" and fails because of the blank.
    std::string_view rest = s.substr(used);
    if (rest.empty()) u = Unit::Number;
    else if (iequals(rest, "px")) u = Unit::Px;
    else if (iequals(rest, "dp")) u = Unit::Dp;
    else if (rest == "%") u = Unit::Percent;
    else if (iequals(rest, "em")) u = Unit::Em;
    else if (iequals(rest, "deg")) u = Unit::Deg;
    else if (iequals(rest, "rad")) u = Unit::Rad;
    else return false;
    return true;
}

// Accepts px, dp, %, em and bare numbers, and refuses angles. The unit is kept as written, so
// percentages and em are not resolved here. out is written on success alone.
bool parse_length(std::string_view s, Property& out) {
    float v;
    Unit u;
    if (!parse_number_unit(s, v, u)) return false;
    if (u == Unit::Deg || u == Unit::Rad) return false;
    if (u == Unit::Number) u = Unit::Px;  // a bare number is taken as pixels
    out = Property::Length(v, u);
    return true;
}

// Splits on whitespace outside parentheses, so "1px rgba(0, 0, 0, 1)" gives two parts and not
// five. The parts are views into s and are never empty.
std::vector<std::string_view> split_ws(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    int depth = 0;
    size_t start = std::string_view::npos;
    for (; i <= s.size(); ++i) {
        // Acts as if a blank followed the text, which ends the last part without extra code after
        // the loop.
        char c = i < s.size() ? s[i] : ' ';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        bool ws = depth == 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
        if (!ws && start == std::string_view::npos) start = i;
        if (ws && start != std::string_view::npos) {
            parts.push_back(s.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return parts;
}

// Keeps empty parts, so "1,,2" gives three, and even an empty text gives one. Callers rely on this
// to notice missing arguments and to have at least one part.
std::vector<std::string_view> split_commas(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running i up to s.size() closes the last part in the same way as a comma would.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == ',') {
            parts.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}

// Builds the list of primitives in the order written: "translate(10px, 50%) rotate(45deg)" gives a
// translation and then a rotation. One bad function fails the whole value, and out is then
// untouched.
bool parse_transform(std::string_view s, Property& out) {
    auto t = std::make_shared<Transform>();
    // "none" is stored as a transform with no primitives, not as a null pointer or a keyword.
    if (s == "none") {
        out = Property::MakeTransform(t);
        return true;
    }
    for (std::string_view part : split_ws(s)) {
        size_t open = part.find('(');
        // The function name and its bracket must touch: "scale (2)" is split before the bracket,
        // and the part "scale" fails here.
        if (open == std::string_view::npos || part.back() != ')') return false;
        std::string_view fn = part.substr(0, open);
        // Cuts off the name and both brackets. For "scale(2)", open is 5 and the size 8, so one
        // character from index 6 is taken: "2".
        auto args = split_commas(part.substr(open + 1, part.size() - open - 2));
        std::vector<std::pair<float, Unit>> vals;
        for (auto a : args) {
            float v;
            Unit u;
            // An empty argument fails here, and split_commas returns at least one part, so vals
            // has an element when the code below reads vals[0].
            if (!parse_number_unit(a, v, u)) return false;
            vals.emplace_back(v, u);
        }
        TransformPrimitive p;
        // A bare number in a translation counts as pixels, the same rule parse_length applies.
        auto len_unit = [](Unit u) { return u == Unit::Number ? Unit::Px : u; };
        if ((fn == "translate" && (vals.size() == 1 || vals.size() == 2)) || fn == "translateX" || fn == "translateY") {
            // The first test lets translateX and translateY through with any number of arguments,
            // and this line holds them to one.
            if (vals.size() != 1 && fn != "translate") return false;
            p.kind = TransformPrimitive::Kind::Translate2D;
            // translateY puts its single argument on the second axis; the other forms start with
            // the first axis and fill the second just when two arguments were given.
            if (fn == "translateY") {
                p.values[1] = vals[0].first;
                p.units[1] = len_unit(vals[0].second);
            } else {
                p.values[0] = vals[0].first;
                p.units[0] = len_unit(vals[0].second);
                if (vals.size() == 2) {
                    p.values[1] = vals[1].first;
                    p.units[1] = len_unit(vals[1].second);
                }
            }
        } else if ((fn == "scale" && (vals.size() == 1 || vals.size() == 2)) ||
                   ((fn == "scaleX" || fn == "scaleY") && vals.size() == 1)) {
            p.kind = TransformPrimitive::Kind::Scale2D;
            p.units[0] = p.units[1] = Unit::Number;
            // One factor for scale covers both axes, while the single-axis forms hold the other at
            // 1: "scale(2)" gives 2 and 2, "scaleX(2)" gives 2 and 1, "scaleY(2)" gives 1 and 2.
            p.values[0] = fn == "scaleY" ? 1.0f : vals[0].first;
            p.values[1] = fn == "scaleX" ? 1.0f : (vals.size() == 2 ? vals[1].first : vals[0].first);
        } else if (fn == "rotate" && vals.size() == 1) {
            p.kind = TransformPrimitive::Kind::Rotate2D;
            // An angle may be in degrees, radians or without a unit; a length or percentage is
            // refused.
            if (vals[0].second != Unit::Deg && vals[0].second != Unit::Rad && vals[0].second != Unit::Number)
                return false;
            p.values[0] = vals[0].first;
            // A number without a unit becomes degrees. Radians keep their unit and are not
            // converted, so a reader of the primitive must look at units[0].
            p.units[0] = vals[0].second == Unit::Rad ? Unit::Rad : Unit::Deg;
        } else {
            return false;
        }
        t->primitives.push_back(p);
    }
    out = Property::MakeTransform(t);
    return true;
}

// Holds the replaceable parser. It is returned by reference so that SetColourParser can assign to
// it, and while it is empty ParseColour uses the built-in one. Access is not locked.
ColourParser& colour_parser() {
    static ColourParser p;
    return p;
}

// The value 0 to 15 of a hex digit in either case, or -1 for another character.
int hexval(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Returns a view into the same text, so the result is valid as long as the original is. Text made
// of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Compares just the field that the unit selects. Values in different units are unequal even if
// they would mean the same size, such as 0px and 0%.
bool Property::operator==(const Property& o) const {
    if (unit != o.unit) return false;
    switch (unit) {
        case Unit::Colour: return colour == o.colour;
        case Unit::String: return text == o.text;
        case Unit::Transform:
            // The shared pointer is compared first, which settles copies of one value cheaply and
            // also makes two null transforms equal. Otherwise the contents decide.
            if (transform == o.transform) return true;
            return transform && o.transform && *transform == *o.transform;
        // Keywords land here too, together with lengths, plain numbers and angles.
        default: return number == o.number;
    }
}

// The id indexes the table directly, so it must be a real property below kPropertyCount.
const char* GetPropertyName(PropertyId id) { return defs()[static_cast<int>(id)].pub.name; }

// Names match exactly, in lower case as in the table. Shorthands such as "margin" have no row and
// are not found, and out is left alone on a miss.
bool FindPropertyId(std::string_view name, PropertyId& out) {
    auto it = name_map().find(name);
    if (it == name_map().end()) return false;
    out = it->second;
    return true;
}

const std::vector<std::string>& GetPropertyKeywords(PropertyId id) { return defs()[static_cast<int>(id)].keywords; }

// Returns the index that is stored as the keyword's value, or -1. The comparison is
// case-sensitive, and a property without a keyword list gives -1 for any word.
int FindKeyword(PropertyId id, std::string_view keyword) {
    const auto& k = GetPropertyKeywords(id);
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i] == keyword) return static_cast<int>(i);
    return -1;
}

// Parses the default texts once, on the first call, and returns references into that cache
// afterwards. Colour defaults go through the installed parser, so it must understand "black",
// "white" and "transparent", or the program aborts.
const Property& GetDefaultProperty(PropertyId id) {
    static const std::vector<Property> defaults = [] {
        std::vector<Property> r(kPropertyCount);
        for (int i = 0; i < kPropertyCount; ++i) {
            bool ok = ParsePropertyValue(static_cast<PropertyId>(i), defs()[i].pub.default_value, r[i]);
            if (!ok) std::abort();  // the table above is wrong
        }
        return r;
    }();
    return defaults[static_cast<int>(id)];
}

// Takes the digits without the '#', as 3 or 4 single digits or 6 or 8 in pairs. The colour is
// written just when the digits and the length are both valid.
bool ParseHexColour(std::string_view h, Colourb& c) {
    int d[8];
    // Stops at the 8 slots of d. Longer text passes this loop but is refused by the switch on its
    // full length.
    for (size_t i = 0; i < h.size() && i < 8; ++i)
        if ((d[i] = hexval(h[i])) < 0) return false;
    switch (h.size()) {
        case 3: case 4:
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is hex 88, and f becomes
            // 255. So "f80" means the same as "ff8800".
            c.red = static_cast<uint8_t>(d[0] * 17);
            c.green = static_cast<uint8_t>(d[1] * 17);
            c.blue = static_cast<uint8_t>(d[2] * 17);
            c.alpha = h.size() == 4 ? static_cast<uint8_t>(d[3] * 17) : 255;
            return true;
        case 6: case 8:
            c.red = static_cast<uint8_t>(d[0] * 16 + d[1]);
            c.green = static_cast<uint8_t>(d[2] * 16 + d[3]);
            c.blue = static_cast<uint8_t>(d[4] * 16 + d[5]);
            c.alpha = h.size() == 8 ? static_cast<uint8_t>(d[6] * 16 + d[7]) : 255;
            return true;
        default: return false;
    }
}

// Tries hex, then the rgb forms, then names. Text that begins with '#' or "rgb" is decided by its
// own branch and never reaches the name lookup.
bool DefaultParseColour(std::string_view v, Colourb& c, const ColourNames* host_names, ColourNumbers numbers) {
    v = Trim(v);
    if (v.empty()) return false;
    if (v[0] == '#') return ParseHexColour(v.substr(1), c);
    if (v.substr(0, 3) == "rgb") {
        size_t open = v.find('(');
        if (open == std::string_view::npos) return false;
        size_t close = v.find(')', open);
        // Without a closing bracket the arguments run to the end of the text.
        auto parts = split_commas(v.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                     : close - open - 1));
        // The fourth character tells the forms apart, and the count must agree: three parts for
        // rgb, four for rgba.
        bool has_alpha = v.size() > 3 && v[3] == 'a';
        if (parts.size() != (has_alpha ? 4u : 3u)) return false;
        // Alpha starts at 255, so the three-part form is opaque.
        uint8_t out[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string_view p = parts[i];
            float f = 0;
            size_t used = 0;
            bool pct = !p.empty() && p.back() == '%';
            if (pct) p.remove_suffix(1);
            if (numbers == ColourNumbers::Leading) {
                // What the leading digits say; text that is no number reads as 0.
                const std::string text(p);
                // Percentages and alpha need their fraction and are read as floats. Other channels
                // are read as whole numbers, so in this mode "12.9" gives 12 and "1e2" gives 1.
                // The copy in text supplies the terminating zero these functions need.
                if (pct || i == 3) f = std::strtof(text.c_str(), nullptr);
                else f = static_cast<float>(std::strtoll(text.c_str(), nullptr, 10));
            } else if (!p.empty() && (!parse_float(p, f, used) || used != p.size())) {
                // In the strict mode the number must fill the whole part, so "12px" is refused.
                return false;
            }
            // A channel past its range is clamped to it, however far past.
            if (pct) out[i] = channel_trunc(f * 2.55f);
            else if (i == 3) out[i] = channel_trunc(f * 255.0f);  // alpha is a fraction of one
            else out[i] = channel_trunc(f);
        }
        c = Colourb{out[0], out[1], out[2], out[3]};
        return true;
    }
    // Names are looked up in lower case, so "White" works, and a host name must have a lower-case
    // key to be found.
    std::string lower(v);
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    static const ColourNames css = {
        {"black", {0, 0, 0, 255}},         {"silver", {192, 192, 192, 255}}, {"gray", {128, 128, 128, 255}},
        {"grey", {128, 128, 128, 255}},    {"white", {255, 255, 255, 255}},  {"maroon", {128, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},         {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
        {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},
        {"olive", {128, 128, 0, 255}},     {"yellow", {255, 255, 0, 255}},   {"navy", {0, 0, 128, 255}},
        {"blue", {0, 0, 255, 255}},        {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
        {"transparent", {0, 0, 0, 0}},     {"whitesmoke", {245, 245, 245, 255}},
    };
    // The host's names come first: one equal to a CSS name replaces it.
    for (const ColourNames* names : {host_names, &css}) {
        // host_names may be null, which leaves the CSS names alone in play.
        if (!names) continue;
        auto it = names->find(lower);
        if (it == names->end()) continue;
        c = it->second;
        return true;
    }
    return false;
}

// An installed parser takes over completely: when it returns false, the built-in one is not tried.
bool ParseColour(std::string_view text, Colourb& out) {
    if (colour_parser()) return colour_parser()(text, out);
    return DefaultParseColour(text, out);
}

// An empty parser brings DefaultParseColour back. Colours already parsed, the cached defaults
// included, keep their values.
void SetColourParser(ColourParser parser) { colour_parser() = std::move(parser); }

// Parses the value of one single property by its kind, after trimming. In each case out is
// assigned just before returning true, so a failed call leaves it as it was. Keywords are
// case-sensitive, while letter units such as px are not.
bool ParsePropertyValue(PropertyId id, std::string_view value, Property& out) {
    const Def& d = defs()[static_cast<int>(id)];
    value = Trim(value);
    switch (d.kind) {
        case Kind::Length: return parse_length(value, out);
        case Kind::LengthAuto:
            // The word is stored with the Keyword unit, which keeps it apart from a length of the
            // same number. PropertyToString turns it back into "auto".
            if (value == "auto") { out = Property::Keyword(kw::LengthAuto); return true; }
            return parse_length(value, out);
        case Kind::LengthNone:
            if (value == "none") { out = Property::Keyword(kw::LengthNone); return true; }
            return parse_length(value, out);
        case Kind::Number:
        case Kind::NumberAuto: {
            // Stored as keyword 0, which differs by its unit from the number 0, so "auto" and "0"
            // stay distinct for z-index.
            if (d.kind == Kind::NumberAuto && value == "auto") { out = Property::Keyword(0); return true; }
            float v;
            size_t used;
            // The number must use up the value: "0.5" passes, while "0.5px" and "50%" fail.
            if (!parse_float(value, v, used) || used != value.size()) return false;
            out = Property::Number(v);
            return true;
        }
        case Kind::Keyword: {
            int k = FindKeyword(id, value);
            if (k < 0) return false;
            out = Property::Keyword(k);
            return true;
        }
        // Takes a listed word, stored as a keyword, or a '#' with at least one more character,
        // stored as a string with the '#' kept. Readers must check the unit to know which they
        // have.
        case Kind::Nav: {
            int k = FindKeyword(id, value);
            if (k >= 0) { out = Property::Keyword(k); return true; }
            if (value.size() > 1 && value[0] == '#') { out = Property::String(std::string(value)); return true; }
            return false;
        }
        // Here the keyword number is the weight itself and not an index into a list: "bold" and
        // "700" both give 700. "auto" becomes 0, outside the 1 to 1000 allowed for numbers.
        case Kind::FontWeight: {
            if (value == "normal") { out = Property::Keyword(400); return true; }
            if (value == "bold") { out = Property::Keyword(700); return true; }
            if (value == "auto") { out = Property::Keyword(0); return true; }
            float v;
            size_t used;
            // Written so that NaN fails too.
            if (!parse_float(value, v, used) || used != value.size() || !(v >= 1 && v <= 1000)) return false;
            // A fraction is dropped, so "550.7" is stored as 550.
            out = Property::Keyword(static_cast<int>(v));
            return true;
        }
        case Kind::LineHeight:
            if (value == "normal") { out = Property::Keyword(kw::LineHeightNormal); return true; }
            {
                float v;
                Unit u;
                // Parsed here and not with parse_length, which would turn a bare "1.5" into 1.5
                // pixels.
                if (!parse_number_unit(value, v, u) || u == Unit::Deg || u == Unit::Rad) return false;
                out = Property::Length(v, u);  // Number means a multiple of the font size
                return true;
            }
        case Kind::Colour: {
            Colourb c;
            if (!ParseColour(value, c)) return false;
            out = Property::Colour(c);
            return true;
        }
        case Kind::String: {
            std::string_view s = value;
            // Removes one pair of matching quotes. The size test keeps a lone quote character from
            // counting as both ends, and escapes inside are not interpreted.
            if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
                s = s.substr(1, s.size() - 2);
            out = Property::String(std::string(s));
            return true;
        }
        case Kind::Transform: return parse_transform(value, out);
    }
    return false;
}

// Appends the properties that one declaration sets to out. A shorthand is parsed completely before
// the first append, so on failure out is unchanged and no half-applied shorthand remains. The
// caller can tell the failures apart: unknown_name, which may be null, becomes true just for a
// name that is neither a shorthand nor in the table, and stays false for a bad value.
bool ParseDeclaration(std::string_view name, std::string_view value,
                      std::vector<std::pair<PropertyId, Property>>& out, bool* unknown_name) {
    using P = PropertyId;
    if (unknown_name) *unknown_name = false;
    value = Trim(value);
    // Spreads one to four values over four sides: right falls back to top, bottom to top and left
    // to right. "4px 8px" gives top 4, right 8, bottom 4, left 8, and "1px 2px 3px" gives left 2.
    auto box4 = [&](std::array<P, 4> ids /* top right bottom left */) {
        auto parts = split_ws(value);
        if (parts.empty() || parts.size() > 4) return false;
        std::string_view v[4];
        v[0] = parts[0];
        v[1] = parts.size() > 1 ? parts[1] : v[0];
        v[2] = parts.size() > 2 ? parts[2] : v[0];
        v[3] = parts.size() > 3 ? parts[3] : v[1];
        std::pair<P, Property> r[4];
        for (int i = 0; i < 4; ++i) {
            r[i].first = ids[i];
            if (!ParsePropertyValue(ids[i], v[i], r[i].second)) return false;
        }
        // Reached after the four values have parsed, which is what keeps a partly bad list out of
        // the result.
        out.insert(out.end(), r, r + 4);
        return true;
    };
    if (name == "margin") return box4({P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft});
    if (name == "padding") return box4({P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft});
    if (name == "border-width")
        return box4({P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth});
    if (name == "border-color")
        return box4({P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor});
    // Corners run clockwise from the top left, so with two values the opposite corners match: "4px
    // 8px" gives 4 to top left and bottom right, 8 to the other two.
    if (name == "border-radius")
        return box4({P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomRightRadius,
                     P::BorderBottomLeftRadius});
    if (name == "inset") return box4({P::Top, P::Right, P::Bottom, P::Left});
    if (name == "border" || name == "border-top" || name == "border-right" || name == "border-bottom" ||
        name == "border-left") {
        // Collects the sides that the name covers: four for "border", one for the others. Width
        // and colour are parsed once and then copied to these sides.
        std::vector<P> widths, colours;
        if (name == "border" || name == "border-top") { widths.push_back(P::BorderTopWidth); colours.push_back(P::BorderTopColor); }
        if (name == "border" || name == "border-right") { widths.push_back(P::BorderRightWidth); colours.push_back(P::BorderRightColor); }
        if (name == "border" || name == "border-bottom") { widths.push_back(P::BorderBottomWidth); colours.push_back(P::BorderBottomColor); }
        if (name == "border" || name == "border-left") { widths.push_back(P::BorderLeftWidth); colours.push_back(P::BorderLeftColor); }
        Property w, c;
        bool have_w = false, have_c = false;
        // The parts may come in any order. split_ws keeps a colour such as "rgb(1, 2, 3)" in one
        // piece.
        for (auto part : split_ws(value)) {
            if (part == "solid" || part == "none") {
                // "none" acts as a width of 0 and replaces a width read before it, so "2px none"
                // ends with 0px. "solid" adds nothing, as no property stores a line style.
                if (part == "none") { w = Property::Length(0, Unit::Px); have_w = true; }
                continue;
            }
            // A length is tried before a colour, and each is taken once. A second length falls
            // through to the colour test and makes the declaration fail.
            if (!have_w && parse_length(part, w)) { have_w = true; continue; }
            Colourb col;
            if (!have_c && ParseColour(part, col)) { c = Property::Colour(col); have_c = true; continue; }
            return false;
        }
        if (!have_w && !have_c) return false;
        // Just what was given is appended: "border: 2px" sets widths and leaves the colours to
        // other declarations or their defaults.
        for (auto id : widths) if (have_w) out.emplace_back(id, w);
        for (auto id : colours) if (have_c) out.emplace_back(id, c);
        return true;
    }
    // Accepts a single colour, stored as background-color; other background values fail in the
    // colour parser.
    if (name == "background") {
        Property p;
        if (!ParsePropertyValue(P::BackgroundColor, value, p)) return false;
        out.emplace_back(P::BackgroundColor, p);
        return true;
    }
    // The first value is for rows and the second for columns; a single one serves both. "auto" and
    // "%" differ here: the word is refused, while a percentage passes as a length.
    if (name == "gap") {
        auto parts = split_ws(value);
        if (parts.empty() || parts.size() > 2) return false;
        Property r, c;
        if (!parse_length(parts[0], r) || !parse_length(parts.size() > 1 ? parts[1] : parts[0], c)) return false;
        out.emplace_back(P::RowGap, r);
        out.emplace_back(P::ColumnGap, c);
        return true;
    }
    // The first value is horizontal and the second vertical, so "hidden auto" clips in x and is
    // automatic in y. One value serves both.
    if (name == "overflow") {
        auto parts = split_ws(value);
        if (parts.empty() || parts.size() > 2) return false;
        Property x, y;
        if (!ParsePropertyValue(P::OverflowX, parts[0], x) ||
            !ParsePropertyValue(P::OverflowY, parts.size() > 1 ? parts[1] : parts[0], y))
            return false;
        out.emplace_back(P::OverflowX, x);
        out.emplace_back(P::OverflowY, y);
        return true;
    }
    if (name == "flex") {
        auto parts = split_ws(value);
        // The starting values suit the two words: "none" gives 0 0 auto and "auto" gives 1 1 auto.
        // Shrink keeps its 1 when numbers are given without it.
        Property g = Property::Number(0), s = Property::Number(1), b = Property::Keyword(kw::LengthAuto);
        if (parts.size() == 1 && parts[0] == "none") {
            s = Property::Number(0);
        } else if (parts.size() == 1 && parts[0] == "auto") {
            g = Property::Number(1);
        } else {
            if (parts.empty() || parts.size() > 3) return false;
            if (!ParsePropertyValue(P::FlexGrow, parts[0], g)) return false;
            // Without a basis the basis is 0%: none in a column of automatic height, where the
            // item starts from its content, as in browsers.
            b = Property::Length(0, Unit::Percent);
            if (parts.size() >= 2) {
                // A second value is read as shrink if it is a plain number, otherwise as the
                // basis. "1 0" sets shrink 0 with basis 0%, and "1 200px" fails as a number and
                // gives 1 1 200px. With three values the second must be the shrink factor.
                if (!ParsePropertyValue(P::FlexShrink, parts[1], s)) {
                    if (parts.size() != 2 || !ParsePropertyValue(P::FlexBasis, parts[1], b)) return false;
                }
            }
            if (parts.size() == 3 && !ParsePropertyValue(P::FlexBasis, parts[2], b)) return false;
        }
        out.emplace_back(P::FlexGrow, g);
        out.emplace_back(P::FlexShrink, s);
        out.emplace_back(P::FlexBasis, b);
        return true;
    }
    // No shorthand matched, so the name must be that of a single property.
    PropertyId id;
    if (!FindPropertyId(name, id)) {
        if (unknown_name) *unknown_name = true;
        return false;
    }
    Property p;
    if (!ParsePropertyValue(id, value, p)) return false;
    out.emplace_back(id, p);
    return true;
}

// Writes a value as text. The id is needed for keywords, since the same number means different
// words in different properties.
std::string PropertyToString(PropertyId id, const Property& p) {
    char buf[64];
    switch (p.unit) {
        case Unit::Keyword: {
            const auto& k = GetPropertyKeywords(id);
            // The stored number is the weight, so "bold" comes out as "700".
            if (id == PropertyId::FontWeight) return std::to_string(p.keyword());
            if (p.keyword() >= 0 && static_cast<size_t>(p.keyword()) < k.size()) return k[p.keyword()];
            // The number is outside the keyword list, as happens for the special words of
            // properties whose list is empty. The word is chosen by property: "none" for the
            // maximum sizes, "normal" for line-height, "auto" for the others.
            if (id == PropertyId::MaxWidth || id == PropertyId::MaxHeight) return "none";
            return id == PropertyId::LineHeight ? "normal" : "auto";
        }
        case Unit::Colour:
            // Alpha is written as the stored 0 to 255 number, like the other channels.
            std::snprintf(buf, sizeof buf, "rgba(%d,%d,%d,%d)", p.colour.red, p.colour.green, p.colour.blue,
                          p.colour.alpha);
            return buf;
        case Unit::String: return "\"" + p.text + "\"";
        case Unit::Transform: {
            std::string s;
            // A null transform and one without primitives both read "none".
            if (!p.transform || p.transform->primitives.empty()) return "none";
            for (const auto& t : p.transform->primitives) {
                const char* n = t.kind == TransformPrimitive::Kind::Translate2D ? "translate"
                                : t.kind == TransformPrimitive::Kind::Scale2D   ? "scale"
                                                                                : "rotate";
                // Writes two values for any kind, without units and with a blank after the
                // bracket: "scale(2)" comes out as "scale(2,2) ".
                std::snprintf(buf, sizeof buf, "%s(%g,%g) ", n, t.values[0], t.values[1]);
                s += buf;
            }
            return s;
        }
        default: {
            // Indexed by the numeric value of Unit, so the entries must follow the order of that
            // enum. A new unit needs an entry here and a higher bound than the 8 below, or it
            // prints without a suffix.
            static const char* units[] = {"?", "", "px", "dp", "%", "em", "deg", "rad"};
            int u = static_cast<int>(p.unit);
            std::snprintf(buf, sizeof buf, "%g%s", p.number, u < 8 ? units[u] : "");
            return buf;
        }
    }
}

}  // namespace docengine
