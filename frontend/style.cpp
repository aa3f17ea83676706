/*
 * Turns typed style calls into engine property values and keeps them per property id. A setter
 * converts its argument through a small helper (length, keyword, colour, number or string) and
 * passes the result to the virtual set_property, whose base version stores it in the map behind
 * get_recorded. Shorthands such as padding or border colour are split into single properties, so
 * the map holds one entry per side or corner. Three parts also read state back: get_display, the
 * hide and show pair, which share shown_display_, and merge_transform, which rebuilds the recorded
 * transform. They see only what went through record.
 */
#include "frontend/style.h"

#include <memory>

#include "frontend/element.h"

namespace vuderuui {
namespace {

using P = PropertyId;

// The using declaration makes a bare Unit mean the engine's enum inside this function, so the
// frontend's enum is spelled with its namespace. The units are mapped by name, so the two enums
// need not share numbers.
docengine::Unit engine_unit(vuderuui::Unit unit) {
    using docengine::Unit;
    switch (unit) {
        case vuderuui::Unit::Px: return Unit::Px;
        case vuderuui::Unit::Dp: return Unit::Dp;
        case vuderuui::Unit::Percent: return Unit::Percent;
    }
    // Reached only by a number outside the three members, for example one produced by a cast.
    return Unit::Unknown;
}

// The result serves as an index into the keyword tables below, so an enumerator's number is its
// table position.
template <typename E>
uint32_t raw(E value) {
    return static_cast<uint32_t>(value);
}

// The keyword of a member, or null for a value that is no member.
template <size_t N>
const char* member(const char* const (&names)[N], uint32_t value) {
    // FlexDirection 4 against the four entries of kFlexDirection gives null, which set_keyword
    // takes as "leave the property alone".
    return value < N ? names[value] : nullptr;
}

// The keyword of a member, member 0 for a value past the last one.
template <size_t N>
const char* member_or_first(const char* const (&names)[N], uint32_t value) {
    // AlignItems 7 against the five entries of kAlign reads entry 0, "flex-start", so a setter
    // using this lookup replaces the earlier value even for a bad number.
    return names[value < N ? value : 0];
}

// Each table follows the numbering of its enum in style.h: Position::Relative is 1 and picks
// "relative". A new or moved enumerator needs the same change here, because nothing checks the
// order at compile time.
constexpr const char* kPosition[] = {"absolute", "relative"};
constexpr const char* kVisibility[] = {"visible", "hidden"};
constexpr const char* kFlexDirection[] = {"row", "column", "row-reverse", "column-reverse"};
constexpr const char* kFlexWrap[] = {"nowrap", "wrap", "wrap-reverse"};
constexpr const char* kJustify[] = {"flex-start", "flex-end", "center", "space-between", "space-around",
                                    "space-evenly"};
constexpr const char* kAlign[] = {"flex-start", "flex-end", "center", "baseline", "stretch"};
constexpr const char* kOverflow[] = {"visible", "hidden", "auto", "scroll"};
constexpr const char* kTextAlign[] = {"left", "right", "center", "justify"};
constexpr const char* kWhiteSpace[] = {"normal", "pre", "nowrap", "pre-wrap", "pre-line"};
constexpr const char* kTextTransform[] = {"none", "capitalize", "uppercase", "lowercase"};
constexpr const char* kOverflowWrap[] = {"normal", "break-word", "anywhere"};
constexpr const char* kDrag[] = {"none", "drag", "drag-drop", "block", "clone"};
constexpr const char* kFontStyle[] = {"normal", "italic"};
// Indexed by PointerEvents; the tab index and focus setters write the same two words directly.
constexpr const char* kNoneAuto[] = {"none", "auto"};

// Has to equal the number of Display enumerators, None (0) to TableCell (13). If an enumerator is
// added without raising it, set_display turns the new one into Block.
constexpr uint32_t kDisplayCount = 14;

}  // namespace

PropertyId nav_property(NavDirection direction) {
    // Relies on the engine listing the four navigation ids directly after JustifyContent, in the
    // order up, right, down, left. Left is 3 and so lands on JustifyContent + 4. Reordering either
    // enum redirects the navigation setters silently.
    return static_cast<PropertyId>(static_cast<int>(P::JustifyContent) + 1 + static_cast<int>(direction));
}

Color theme_color_with_alpha(ThemeColor color, int alpha) {
    Color c = get_theme_color(color);
    // Alpha is meant to be 0 to 255; the cast keeps the low eight bits, so 256 would become 0. The
    // change is made on a local copy and leaves the theme's own colour as it is.
    if (alpha != -1) c.a = static_cast<uint8_t>(alpha);
    return c;
}

void Style::set_property(PropertyId id, const Property& property) { record(id, property); }
void Style::remove_property(PropertyId id) { erase_record(id); }

// The pointer leads into the map itself. Recording the same property again changes the value it
// points to, and erasing that property makes it dangle; changes to other properties do not affect
// it.
const Property* Style::get_recorded(PropertyId id) const {
    auto it = properties_.find(id);
    return it == properties_.end() ? nullptr : &it->second;
}

void Style::set_length(PropertyId id, float value, vuderuui::Unit unit) {
    set_property(id, Property::Length(value, engine_unit(unit)));
}

// Lengths use their own LengthAuto constant; the navigation setters use kw::Auto instead.
void Style::set_auto(PropertyId id) { set_property(id, Property::Keyword(docengine::kw::LengthAuto)); }

void Style::set_keyword(PropertyId id, const char* keyword) {
    // Null comes from member() for a number outside its table. Returning here keeps the previously
    // recorded value.
    if (!keyword) return;
    // The lookup gets the property id as well as the word, since words such as "auto", "none" and
    // "normal" are used for several properties.
    set_property(id, Property::Keyword(docengine::FindKeyword(id, keyword)));
}

void Style::set_colour(PropertyId id, const Color& color) {
    set_property(id, Property::Colour({color.r, color.g, color.b, color.a}));
}

void Style::set_lengths(std::initializer_list<PropertyId> ids, float value, vuderuui::Unit unit) {
    // Each id makes its own call to the virtual set_property, so an override sees the single sides
    // and never a shorthand. A later setter for one side replaces just that entry.
    for (PropertyId id : ids) set_length(id, value, unit);
}
void Style::set_autos(std::initializer_list<PropertyId> ids) {
    for (PropertyId id : ids) set_auto(id);
}
void Style::set_colours(std::initializer_list<PropertyId> ids, const Color& color) {
    for (PropertyId id : ids) set_colour(id, color);
}

void Style::set_nav_auto(NavDirection direction) {
    set_property(nav_property(direction), Property::Keyword(docengine::kw::Auto));
}
void Style::set_nav_none(NavDirection direction) {
    set_property(nav_property(direction), Property::Keyword(docengine::kw::None));
}
void Style::set_nav(NavDirection direction, Element* target) {
    // Records the target's id as text, so an element with id "ok" gives "#ok". The id is read now:
    // a later change of it is not followed, and no pointer to the target is kept. The target must
    // not be null.
    set_property(nav_property(direction), Property::String("#" + target->get_id()));
}
void Style::set_nav_manual(NavDirection direction, const std::string& target) {
    // Stored exactly as given, without the "#" that set_nav puts in front.
    set_property(nav_property(direction), Property::String(target));
}

// Goes through member(), so a number outside the enum leaves the recorded position unchanged.
void Style::set_position(Position position) { set_keyword(P::Position, member(kPosition, raw(position))); }
void Style::set_visibility(Visibility visibility) {
    set_keyword(P::Visibility, member(kVisibility, raw(visibility)));
}
void Style::set_left(float v, vuderuui::Unit u) { set_length(P::Left, v, u); }
void Style::set_top(float v, vuderuui::Unit u) { set_length(P::Top, v, u); }
void Style::set_right(float v, vuderuui::Unit u) { set_length(P::Right, v, u); }
void Style::set_bottom(float v, vuderuui::Unit u) { set_length(P::Bottom, v, u); }
// The unset functions drop the entry instead of recording a default, so get_recorded returns null
// afterwards.
void Style::unset_left() { remove_property(P::Left); }
void Style::unset_top() { remove_property(P::Top); }
void Style::unset_right() { remove_property(P::Right); }
void Style::unset_bottom() { remove_property(P::Bottom); }
void Style::set_inset(float v, vuderuui::Unit u) {
    set_lengths({P::Top, P::Left, P::Right, P::Bottom}, v, u);
}
void Style::set_width(float v, vuderuui::Unit u) { set_length(P::Width, v, u); }
void Style::set_height(float v, vuderuui::Unit u) { set_length(P::Height, v, u); }
void Style::set_width_auto() { set_auto(P::Width); }
void Style::set_height_auto() { set_auto(P::Height); }
void Style::set_min_width(float v, vuderuui::Unit u) { set_length(P::MinWidth, v, u); }
void Style::set_min_height(float v, vuderuui::Unit u) { set_length(P::MinHeight, v, u); }
void Style::set_max_width(float v, vuderuui::Unit u) { set_length(P::MaxWidth, v, u); }
void Style::set_max_height(float v, vuderuui::Unit u) { set_length(P::MaxHeight, v, u); }
void Style::set_padding(float v, vuderuui::Unit u) {
    set_lengths({P::PaddingLeft, P::PaddingTop, P::PaddingRight, P::PaddingBottom}, v, u);
}
void Style::set_padding_left(float v, vuderuui::Unit u) { set_length(P::PaddingLeft, v, u); }
void Style::set_padding_top(float v, vuderuui::Unit u) { set_length(P::PaddingTop, v, u); }
void Style::set_padding_right(float v, vuderuui::Unit u) { set_length(P::PaddingRight, v, u); }
void Style::set_padding_bottom(float v, vuderuui::Unit u) { set_length(P::PaddingBottom, v, u); }
void Style::set_margin(float v, vuderuui::Unit u) {
    set_lengths({P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom}, v, u);
}
void Style::set_margin_left(float v, vuderuui::Unit u) { set_length(P::MarginLeft, v, u); }
void Style::set_margin_top(float v, vuderuui::Unit u) { set_length(P::MarginTop, v, u); }
void Style::set_margin_right(float v, vuderuui::Unit u) { set_length(P::MarginRight, v, u); }
void Style::set_margin_bottom(float v, vuderuui::Unit u) { set_length(P::MarginBottom, v, u); }
void Style::set_margin_auto() {
    set_autos({P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom});
}
void Style::set_margin_left_auto() { set_auto(P::MarginLeft); }
void Style::set_margin_top_auto() { set_auto(P::MarginTop); }
void Style::set_margin_right_auto() { set_auto(P::MarginRight); }
void Style::set_margin_bottom_auto() { set_auto(P::MarginBottom); }
void Style::set_border_width(float v, vuderuui::Unit u) {
    set_lengths({P::BorderTopWidth, P::BorderBottomWidth, P::BorderLeftWidth, P::BorderRightWidth}, v, u);
}
void Style::set_border_left_width(float v, vuderuui::Unit u) { set_length(P::BorderLeftWidth, v, u); }
void Style::set_border_top_width(float v, vuderuui::Unit u) { set_length(P::BorderTopWidth, v, u); }
void Style::set_border_right_width(float v, vuderuui::Unit u) { set_length(P::BorderRightWidth, v, u); }
void Style::set_border_bottom_width(float v, vuderuui::Unit u) { set_length(P::BorderBottomWidth, v, u); }
void Style::set_border_radius(float v, vuderuui::Unit u) {
    set_lengths({P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomLeftRadius, P::BorderBottomRightRadius},
                v, u);
}
void Style::set_border_top_left_radius(float v, vuderuui::Unit u) { set_length(P::BorderTopLeftRadius, v, u); }
void Style::set_border_top_right_radius(float v, vuderuui::Unit u) { set_length(P::BorderTopRightRadius, v, u); }
void Style::set_border_bottom_left_radius(float v, vuderuui::Unit u) {
    set_length(P::BorderBottomLeftRadius, v, u);
}
void Style::set_border_bottom_right_radius(float v, vuderuui::Unit u) {
    set_length(P::BorderBottomRightRadius, v, u);
}

void Style::set_background_color(const Color& c) { set_colour(P::BackgroundColor, c); }
// The theme colour is looked up at the time of the call and recorded as plain channel values, as
// in the other ThemeColor overloads. A record made earlier does not follow a later change of the
// theme; the setter has to be called again.
void Style::set_background_color(ThemeColor c, int a) { set_background_color(theme_color_with_alpha(c, a)); }
void Style::set_border_color(const Color& c) {
    set_colours({P::BorderTopColor, P::BorderBottomColor, P::BorderLeftColor, P::BorderRightColor}, c);
}
void Style::set_border_color(ThemeColor c, int a) { set_border_color(theme_color_with_alpha(c, a)); }
void Style::set_border_left_color(const Color& c) { set_colour(P::BorderLeftColor, c); }
void Style::set_border_left_color(ThemeColor c, int a) { set_border_left_color(theme_color_with_alpha(c, a)); }
void Style::set_border_top_color(const Color& c) { set_colour(P::BorderTopColor, c); }
void Style::set_border_top_color(ThemeColor c, int a) { set_border_top_color(theme_color_with_alpha(c, a)); }
void Style::set_border_right_color(const Color& c) { set_colour(P::BorderRightColor, c); }
void Style::set_border_right_color(ThemeColor c, int a) { set_border_right_color(theme_color_with_alpha(c, a)); }
void Style::set_border_bottom_color(const Color& c) { set_colour(P::BorderBottomColor, c); }
void Style::set_border_bottom_color(ThemeColor c, int a) { set_border_bottom_color(theme_color_with_alpha(c, a)); }
void Style::set_color(const Color& c) { set_colour(P::Color, c); }
void Style::set_color(ThemeColor c, int a) { set_color(theme_color_with_alpha(c, a)); }
void Style::set_image_color(const Color& c) { set_colour(P::ImageColor, c); }
void Style::set_image_color(ThemeColor c, int a) { set_image_color(theme_color_with_alpha(c, a)); }

void Style::set_cursor(Cursor cursor) {
    // There is no default case: a number outside the enum records nothing. The cursor is stored as
    // a string, not as a keyword number.
    switch (cursor) {
        case Cursor::None: set_property(P::Cursor, Property::String("")); break;
        case Cursor::Pointer: set_property(P::Cursor, Property::String("pointer")); break;
    }
}

void Style::set_opacity(float opacity) { set_property(P::Opacity, Property::Number(opacity)); }

void Style::set_display(Display display) {
    // A number past the last member becomes Block: 14 is not below kDisplayCount, while 13
    // (TableCell) is kept.
    uint32_t value = raw(display) < kDisplayCount ? raw(display) : raw(Display::Block);
    // The enum's number is stored as the keyword without a FindKeyword lookup, so the order of
    // Display has to agree with the engine's display keywords.
    set_property(P::Display, Property::Keyword(static_cast<int>(value)));
    // Remembers the last display that shows something. After set_display(Flex) and
    // set_display(None), show() brings back Flex.
    if (value != raw(Display::None)) shown_display_ = static_cast<Display>(value);
}

Display Style::get_display() const {
    const Property* p = get_recorded(P::Display);
    // Nothing recorded, or a keyword number outside 0 to 13, reads as Block, so the cast below
    // yields a real enumerator.
    if (!p || p->keyword() < 0 || static_cast<uint32_t>(p->keyword()) >= kDisplayCount) return Display::Block;
    return static_cast<Display>(p->keyword());
}

void Style::hide() {
    Display current = get_display();
    // A second hide() must stop here; otherwise None would be saved as the display to restore and
    // show() would keep the style hidden.
    if (current == Display::None) return;
    // Taken from the record because the display may have been set through set_property directly,
    // which does not update shown_display_.
    shown_display_ = current;
    set_property(P::Display, Property::Keyword(static_cast<int>(Display::None)));
}

// With no earlier hide() or set_display() this records Block, the initial value of shown_display_.
void Style::show() { set_display(shown_display_); }

// A number outside the enum records "flex-start", whereas set_flex_direction and set_flex_wrap
// ignore one.
void Style::set_justify_content(JustifyContent v) { set_keyword(P::JustifyContent, member_or_first(kJustify, raw(v))); }
void Style::set_flex_grow(float v) { set_property(P::FlexGrow, Property::Number(v)); }
void Style::set_flex_shrink(float v) { set_property(P::FlexShrink, Property::Number(v)); }
void Style::set_flex_basis(float v, vuderuui::Unit u) { set_length(P::FlexBasis, v, u); }
void Style::set_flex_basis_auto() { set_auto(P::FlexBasis); }
void Style::set_flex(float grow, float shrink) {
    set_flex_grow(grow);
    set_flex_shrink(shrink);
    // Writes the basis too, so one left by an earlier call does not survive the two-value form.
    set_flex_basis_auto();
}
void Style::set_flex(float grow, float shrink, float basis, vuderuui::Unit unit) {
    set_flex_grow(grow);
    set_flex_shrink(shrink);
    set_flex_basis(basis, unit);
}
void Style::set_flex_direction(FlexDirection v) { set_keyword(P::FlexDirection, member(kFlexDirection, raw(v))); }
void Style::set_flex_wrap(FlexWrap v) { set_keyword(P::FlexWrap, member(kFlexWrap, raw(v))); }
void Style::set_align_items(AlignItems v) { set_keyword(P::AlignItems, member_or_first(kAlign, raw(v))); }
// Expands to one record per axis; there is no combined overflow entry to read back.
void Style::set_overflow(Overflow v) {
    set_overflow_x(v);
    set_overflow_y(v);
}
void Style::set_overflow_x(Overflow v) { set_keyword(P::OverflowX, member_or_first(kOverflow, raw(v))); }
void Style::set_overflow_y(Overflow v) { set_keyword(P::OverflowY, member_or_first(kOverflow, raw(v))); }
void Style::set_font_size(float v, vuderuui::Unit u) { set_length(P::FontSize, v, u); }
void Style::set_letter_spacing(float v, vuderuui::Unit u) { set_length(P::LetterSpacing, v, u); }
void Style::set_line_height(float v, vuderuui::Unit u) { set_length(P::LineHeight, v, u); }
void Style::set_font_style(FontStyle s) { set_keyword(P::FontStyle, member(kFontStyle, raw(s))); }
void Style::set_font_weight(uint32_t weight) {
    // The weight itself is the keyword number, so 700 is stored as 700 with no table or range
    // check.
    set_property(P::FontWeight, Property::Keyword(static_cast<int>(weight)));
}

// Overwrites size, letter spacing, line height, weight and style together. To deviate from a
// typography entry in one of them, call the single setter afterwards, not before.
void Style::set_typography(Typography typography) {
    const TypographyEntry& t = get_typography(typography);
    set_font_size(t.size, vuderuui::Unit::Dp);
    set_letter_spacing(t.letter_spacing, vuderuui::Unit::Dp);
    set_line_height(t.line_height, vuderuui::Unit::Dp);
    set_font_weight(t.weight);
    // An entry whose style is outside FontStyle leaves the earlier font style in place, as
    // set_font_style ignores such numbers.
    set_font_style(static_cast<FontStyle>(t.style));
}

void Style::set_text_align(TextAlign v) { set_keyword(P::TextAlign, member_or_first(kTextAlign, raw(v))); }
void Style::set_white_space(WhiteSpace v) { set_keyword(P::WhiteSpace, member_or_first(kWhiteSpace, raw(v))); }
void Style::set_text_transform(TextTransform v) {
    set_keyword(P::TextTransform, member_or_first(kTextTransform, raw(v)));
}
void Style::set_overflow_wrap(OverflowWrap v) { set_keyword(P::OverflowWrap, member_or_first(kOverflowWrap, raw(v))); }
void Style::set_gap(float v, vuderuui::Unit u) {
    set_row_gap(v, u);
    set_column_gap(v, u);
}
void Style::set_row_gap(float v, vuderuui::Unit u) { set_length(P::RowGap, v, u); }
void Style::set_column_gap(float v, vuderuui::Unit u) { set_length(P::ColumnGap, v, u); }
void Style::set_drag(Drag d) { set_keyword(P::Drag, member_or_first(kDrag, raw(d))); }
// Anything other than Auto counts as none, numbers outside the enum included.
void Style::set_tab_index(TabIndex i) { set_keyword(P::TabIndex, i == TabIndex::Auto ? "auto" : "none"); }
void Style::set_tab_index_auto() { set_keyword(P::TabIndex, "auto"); }
void Style::set_tab_index_none() { set_keyword(P::TabIndex, "none"); }
void Style::set_focusable(bool focusable) { set_keyword(P::Focus, focusable ? "auto" : "none"); }
void Style::set_font_family(const std::string& family) { set_property(P::FontFamily, Property::String(family)); }
void Style::set_pointer_events(PointerEvents v) { set_keyword(P::PointerEvents, member(kNoneAuto, raw(v))); }

// Keeps at most one primitive of a kind when transforms are set through this class. With translate
// and rotate recorded, a new translate takes the first position and rotate stays second. Order
// matters because transforms do not commute in general, so the first call of each kind fixes its
// place.
void Style::merge_transform(const docengine::TransformPrimitive& primitive) {
    // A new transform is built instead of editing the recorded one through its pointer, and the
    // change then reaches overrides through set_property like any other.
    auto merged = std::make_shared<docengine::Transform>();
    const Property* recorded = get_recorded(P::Transform);
    bool replaced = false;
    // A record can exist without a transform behind it; the list then starts empty, as with no
    // record.
    if (recorded && recorded->transform) {
        for (const auto& existing : recorded->transform->primitives) {
            if (existing.kind == primitive.kind) {
                merged->primitives.push_back(primitive);
                replaced = true;
            } else {
                merged->primitives.push_back(existing);
            }
        }
    }
    // A kind not seen before goes to the end, after the transforms already recorded.
    if (!replaced) merged->primitives.push_back(primitive);
    set_property(P::Transform, Property::MakeTransform(std::move(merged)));
}

void Style::set_translate_2d(float x, float y, vuderuui::Unit unit) {
    docengine::TransformPrimitive p;
    p.kind = docengine::TransformPrimitive::Kind::Translate2D;
    p.values[0] = x;
    p.values[1] = y;
    // One unit serves both axes; mixing, say, percent and dp takes a primitive built by hand.
    p.units[0] = p.units[1] = engine_unit(unit);
    merge_transform(p);
}

void Style::set_scale_2d(float x, float y) {
    docengine::TransformPrimitive p;
    p.kind = docengine::TransformPrimitive::Kind::Scale2D;
    p.values[0] = x;
    p.values[1] = y;
    // Scale factors are plain numbers without a length unit; 1 keeps the size of an axis.
    p.units[0] = p.units[1] = docengine::Unit::Number;
    merge_transform(p);
}

// Sets an absolute angle: calling it with 30 and then 45 leaves 45, not 75, because
// merge_transform replaces the earlier rotation.
void Style::set_rotation(float degrees) {
    docengine::TransformPrimitive p;
    p.kind = docengine::TransformPrimitive::Kind::Rotate2D;
    p.values[0] = degrees;
    p.units[0] = docengine::Unit::Deg;
    merge_transform(p);
}

// Removes translation, scale and rotation together. The next transform setter starts a new list,
// so the order is decided afresh.
void Style::unset_transform() { remove_property(P::Transform); }

}  // namespace vuderuui
