// Style properties: their ids, values and the text forms they are parsed from.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/engine/types.h"

namespace docengine {

// Property ids. The four navigation properties directly follow justify-content,
// in the order up, right, down, left.
enum class PropertyId : uint8_t {
    Position,
    Left,
    Top,
    Right,
    Bottom,
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    MaxHeight,
    PaddingLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    MarginLeft,
    MarginTop,
    MarginRight,
    MarginBottom,
    BorderLeftWidth,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderLeftColor,
    BorderTopColor,
    BorderRightColor,
    BorderBottomColor,
    BorderTopLeftRadius,
    BorderTopRightRadius,
    BorderBottomRightRadius,
    BorderBottomLeftRadius,
    BoxSizing,
    Display,
    FlexDirection,
    FlexWrap,
    JustifyContent,
    NavUp,
    NavRight,
    NavDown,
    NavLeft,
    AlignItems,
    FlexGrow,
    FlexShrink,
    FlexBasis,
    RowGap,
    ColumnGap,
    OverflowX,
    OverflowY,
    Color,
    BackgroundColor,
    ImageColor,
    Opacity,
    Visibility,
    FontFamily,
    FontSize,
    FontWeight,
    FontStyle,
    LetterSpacing,
    LineHeight,
    TextAlign,
    WhiteSpace,
    TextTransform,
    OverflowWrap,
    Cursor,
    PointerEvents,
    Drag,
    TabIndex,
    Focus,
    Transform,
    ZIndex,
    Count
};
constexpr int kPropertyCount = static_cast<int>(PropertyId::Count);

enum class Unit : uint8_t {
    Unknown,
    Number,   // unit-less number
    Px,
    Dp,       // density-independent pixel: px times the context's dp ratio
    Percent,
    Em,
    Deg,
    Rad,
    Keyword,  // `number` holds the keyword's value (its index, or a weight for font-weight)
    Colour,
    String,
    Transform,
};

// One primitive of a transform list.
struct TransformPrimitive {
    enum class Kind : uint8_t { Translate2D, Scale2D, Rotate2D } kind = Kind::Translate2D;
    float values[2] = {0, 0};
    Unit units[2] = {Unit::Px, Unit::Px};  // Rotate2D: values[0] with Deg or Rad
    bool operator==(const TransformPrimitive&) const = default;
};

struct Transform {
    std::vector<TransformPrimitive> primitives;
    bool operator==(const Transform&) const = default;
};

struct Property {
    float number = 0.0f;
    Unit unit = Unit::Unknown;
    Colourb colour;
    std::string text;                          // String values
    std::shared_ptr<const Transform> transform;  // Transform values

    static Property Length(float v, Unit u) { Property p; p.number = v; p.unit = u; return p; }
    static Property Number(float v) { return Length(v, Unit::Number); }
    static Property Keyword(int k) { return Length(static_cast<float>(k), Unit::Keyword); }
    static Property Colour(Colourb c) { Property p; p.unit = Unit::Colour; p.colour = c; return p; }
    static Property String(std::string s) { Property p; p.unit = Unit::String; p.text = std::move(s); return p; }
    static Property MakeTransform(std::shared_ptr<const docengine::Transform> t) {
        Property p; p.unit = Unit::Transform; p.transform = std::move(t); return p;
    }
    int keyword() const { return static_cast<int>(number); }
    bool operator==(const Property& o) const;
};

// Keyword values of the keyword properties, in the order of their keyword lists.
namespace kw {
enum Position { PositionStatic, PositionRelative, PositionAbsolute };
enum Display { DisplayNone, DisplayBlock, DisplayInline, DisplayInlineBlock, DisplayFlowRoot, DisplayFlex,
               DisplayInlineFlex, DisplayTable, DisplayInlineTable, DisplayTableRow, DisplayTableRowGroup,
               DisplayTableColumn, DisplayTableColumnGroup, DisplayTableCell };
enum FlexDirection { Row, RowReverse, Column, ColumnReverse };
enum FlexWrap { NoWrap, Wrap, WrapReverse };
enum JustifyContent { JustifyFlexStart, JustifyFlexEnd, JustifyCenter, JustifySpaceBetween, JustifySpaceAround,
                      JustifySpaceEvenly };
enum AlignItems { AlignFlexStart, AlignFlexEnd, AlignCenter, AlignBaseline, AlignStretch };
enum Overflow { OverflowVisible, OverflowHidden, OverflowAuto, OverflowScroll };
enum Visibility { Visible, Hidden };
enum FontStyle { FontNormal, FontItalic };
enum TextAlign { TextLeft, TextRight, TextCenter, TextJustify };
enum WhiteSpace { WsNormal, WsPre, WsNowrap, WsPreWrap, WsPreLine };
enum TextTransform { TtNone, TtCapitalize, TtUppercase, TtLowercase };
// overflow-wrap: break-word and anywhere break a word wider than its line
// between two characters, where the line has no other break; with anywhere the
// box's min-content counts those breaks (its widest character), with
// break-word it does not (its widest word).
enum OverflowWrap { OwNormal, OwBreakWord, OwAnywhere };
enum Drag { DragNone, DragDrag, DragDragDrop, DragBlock, DragClone };
enum NoneAuto { None, Auto };  // pointer-events, tab-index, focus, and the nav-* keywords
enum BoxSizing { ContentBox, BorderBox };
constexpr int LengthAuto = 0;  // the "auto" keyword of lengths (width, margins, insets, flex-basis)
constexpr int LengthNone = 1;  // the "none" keyword of max-width / max-height
constexpr int LineHeightNormal = 0;
}  // namespace kw

struct PropertyDefinition {
    const char* name;
    bool inherited;
    bool paint_only;  // a change never needs a new layout
    const char* default_value;
};

const char* GetPropertyName(PropertyId id);
bool FindPropertyId(std::string_view name, PropertyId& out);
// The keyword list of a keyword property (empty for others).
const std::vector<std::string>& GetPropertyKeywords(PropertyId id);
// The index of a keyword of a property, or -1.
int FindKeyword(PropertyId id, std::string_view keyword);
// The default (initial) value of a property.
const Property& GetDefaultProperty(PropertyId id);

// Parses the value text of one property (not a shorthand). False when the text is not valid.
bool ParsePropertyValue(PropertyId id, std::string_view value, Property& out);
// Parses a declaration, expanding shorthands (margin, padding, border, border-width,
// border-color, border-radius, background, flex, gap, overflow, inset). Returns false
// for an unknown name or a value that does not parse; `unknown_name` tells which.
bool ParseDeclaration(std::string_view name, std::string_view value,
                      std::vector<std::pair<PropertyId, Property>>& out, bool* unknown_name = nullptr);

// Colour parsing: hex (#rgb, #rgba, #rrggbb, #rrggbbaa), rgb()/rgba() and named colours,
// names in any case. The whole colour parser can be replaced; a host that accepts names
// of its own hands them to the default parser, keyed in lower case; they are looked up
// before the CSS ones, so a host name equal to a CSS name replaces it. The parts of
// rgb() are numbers, or (ColourNumbers::Leading) whatever their leading digits say,
// text that is no number reading as 0.
using ColourParser = std::function<bool(std::string_view, Colourb&)>;
using ColourNames = std::unordered_map<std::string, Colourb>;
enum class ColourNumbers { Strict, Leading };
bool ParseColour(std::string_view text, Colourb& out);
bool DefaultParseColour(std::string_view text, Colourb& out, const ColourNames* host_names = nullptr,
                        ColourNumbers numbers = ColourNumbers::Strict);
// The digits after a '#': 3 or 4 (each doubled) or 6 or 8 hex digits, alpha 255
// when not given. False (and `out` untouched) for any other text.
bool ParseHexColour(std::string_view digits, Colourb& out);
void SetColourParser(ColourParser parser);  // null restores the default

// Text form of a property value, for the debug dump.
std::string PropertyToString(PropertyId id, const Property& p);

std::string_view Trim(std::string_view s);

}  // namespace docengine
