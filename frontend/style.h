/*
 * Collects style values as a map from property id to engine value, behind setters that take enums,
 * lengths and colours. The setters are mostly non-virtual and end in set_property or
 * remove_property, so a subclass changes where values go by overriding those two. An override
 * still has to call record and erase_record, because display and transform handling read the map
 * back. The enums are part of the data path: their numbers index keyword tables, offset property
 * ids or serve as engine keywords.
 */
#pragma once
// A record of style properties and the typed setters of every property the menus
// use. A bare Style is a resource of a UI context holding properties that an
// element applies while a state is active; every Element is also a Style whose
// setters reach its document element at once (the virtual set_property).

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "frontend/engine/property.h"
#include "frontend/theme.h"
#include "frontend/ui_ids.h"

namespace vuderuui {

// Separate from docengine::Unit, which also has members for plain numbers and degrees; engine_unit
// translates between them.
enum class Unit : uint32_t { Px = 0, Dp = 1, Percent = 2 };
enum class Position : uint32_t { Absolute = 0, Relative = 1 };
enum class Visibility : uint32_t { Visible = 0, Hidden = 1 };
// The numbers go to the engine as keyword numbers, so the order matters. Adding a member also
// means raising kDisplayCount in style.cpp.
enum class Display : uint32_t {
    None, Block, Inline, InlineBlock, FlowRoot, Flex, InlineFlex, Table, InlineTable, TableRow, TableRowGroup,
    TableColumn, TableColumnGroup, TableCell
};
// The number picks the entry in the matching keyword table: RowReverse is 2 and selects
// "row-reverse".
enum class FlexDirection : uint32_t { Row = 0, Column = 1, RowReverse = 2, ColumnReverse = 3 };
enum class FlexWrap : uint32_t { NoWrap, Wrap, WrapReverse };
enum class JustifyContent : uint32_t { FlexStart, FlexEnd, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class AlignItems : uint32_t { FlexStart, FlexEnd, Center, Baseline, Stretch };
enum class Overflow : uint32_t { Visible, Hidden, Auto, Scroll };
enum class TextAlign : uint32_t { Left, Right, Center, Justify };
enum class WhiteSpace : uint32_t { Normal, Pre, Nowrap, PreWrap, PreLine };
enum class TextTransform : uint32_t { None, Capitalize, Uppercase, Lowercase };
enum class OverflowWrap : uint32_t { Normal, BreakWord, Anywhere };
enum class Drag : uint32_t { None, Drag, DragDrop, Block, Clone };
enum class TabIndex : uint32_t { None, Auto };
enum class Cursor : uint32_t { None, Pointer };
enum class PointerEvents : uint32_t { None, Auto };
// Used as an offset among consecutive navigation property ids, so these numbers have to keep the
// engine's up, right, down, left order.
enum class NavDirection : uint32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

using PropertyId = docengine::PropertyId;
using Property = docengine::Property;

// The property of a navigation direction (nav-up ... nav-left).
PropertyId nav_property(NavDirection direction);

// Holds at most one value for each property; setting one again replaces it, whichever setter was
// used. The recorded values belong to this object and go with it.
class Style {
public:
    explicit Style(ResourceId id) : resource_id_(id) {}
    // Typed setters arrive here after conversion. An override that skips record() leaves
    // get_recorded, get_display and the transform merging with outdated values.
    virtual void set_property(PropertyId id, const Property& property);
    virtual void remove_property(PropertyId id);
    // Virtual so that an object of a derived class can be destroyed through a Style pointer.
    virtual ~Style() = default;
    virtual void set_nav_auto(NavDirection direction);
    virtual void set_nav_none(NavDirection direction);
    // The target must not be null; its id is copied into the record during the call.
    virtual void set_nav(NavDirection direction, Element* target);
    virtual void set_nav_manual(NavDirection direction, const std::string& target);
    // Lets code holding a Style pointer tell a bare style from an element without a dynamic_cast.
    virtual bool is_element() const { return false; }

    ResourceId get_resource_id() const { return resource_id_; }
    // Refers to the live map, not a copy: later setters show through it, and it must not outlive
    // the style. Removing a property while walking it invalidates an iterator that stands on that
    // entry.
    const std::map<PropertyId, Property>& get_properties() const { return properties_; }
    // The recorded value of a property, or null.
    const Property* get_recorded(PropertyId id) const;

    void set_position(Position position);
    void set_visibility(Visibility visibility);
    // Lengths default to dp here and in the setters below, except for the basis in set_flex.
    void set_left(float value, Unit unit = Unit::Dp);
    void set_top(float value, Unit unit = Unit::Dp);
    void set_right(float value, Unit unit = Unit::Dp);
    void set_bottom(float value, Unit unit = Unit::Dp);
    void unset_left();
    void unset_top();
    void unset_right();
    void unset_bottom();
    // Records top, left, right and bottom separately; unset_left and its siblings can then remove
    // one side.
    void set_inset(float value, Unit unit = Unit::Dp);
    void set_width(float value, Unit unit = Unit::Dp);
    void set_height(float value, Unit unit = Unit::Dp);
    void set_width_auto();
    void set_height_auto();
    void set_min_width(float value, Unit unit = Unit::Dp);
    void set_min_height(float value, Unit unit = Unit::Dp);
    void set_max_width(float value, Unit unit = Unit::Dp);
    void set_max_height(float value, Unit unit = Unit::Dp);
    void set_padding(float value, Unit unit = Unit::Dp);
    void set_padding_left(float value, Unit unit = Unit::Dp);
    void set_padding_top(float value, Unit unit = Unit::Dp);
    void set_padding_right(float value, Unit unit = Unit::Dp);
    void set_padding_bottom(float value, Unit unit = Unit::Dp);
    void set_margin(float value, Unit unit = Unit::Dp);
    void set_margin_left(float value, Unit unit = Unit::Dp);
    void set_margin_top(float value, Unit unit = Unit::Dp);
    void set_margin_right(float value, Unit unit = Unit::Dp);
    void set_margin_bottom(float value, Unit unit = Unit::Dp);
    void set_margin_auto();
    void set_margin_left_auto();
    void set_margin_top_auto();
    void set_margin_right_auto();
    void set_margin_bottom_auto();
    void set_border_width(float value, Unit unit = Unit::Dp);
    void set_border_left_width(float value, Unit unit = Unit::Dp);
    void set_border_top_width(float value, Unit unit = Unit::Dp);
    void set_border_right_width(float value, Unit unit = Unit::Dp);
    void set_border_bottom_width(float value, Unit unit = Unit::Dp);
    void set_border_radius(float value, Unit unit = Unit::Dp);
    void set_border_top_left_radius(float value, Unit unit = Unit::Dp);
    void set_border_top_right_radius(float value, Unit unit = Unit::Dp);
    void set_border_bottom_left_radius(float value, Unit unit = Unit::Dp);
    void set_border_bottom_right_radius(float value, Unit unit = Unit::Dp);
    void set_background_color(const Color& color);
    // An alpha of -1 keeps the theme colour's own alpha; 0 to 255 replaces it.
    void set_background_color(ThemeColor color, int alpha = -1);
    void set_border_color(const Color& color);
    void set_border_color(ThemeColor color, int alpha = -1);
    void set_border_left_color(const Color& color);
    void set_border_left_color(ThemeColor color, int alpha = -1);
    void set_border_top_color(const Color& color);
    void set_border_top_color(ThemeColor color, int alpha = -1);
    void set_border_right_color(const Color& color);
    void set_border_right_color(ThemeColor color, int alpha = -1);
    void set_border_bottom_color(const Color& color);
    void set_border_bottom_color(ThemeColor color, int alpha = -1);
    void set_color(const Color& color);
    void set_color(ThemeColor color, int alpha = -1);
    void set_image_color(const Color& color);
    void set_image_color(ThemeColor color, int alpha = -1);
    void set_cursor(Cursor cursor);
    void set_opacity(float opacity);
    void set_display(Display display);
    // Returns Block when no display is recorded, so the answer alone does not prove that one was
    // set.
    Display get_display() const;
    // Does nothing when the display is already None, so repeated calls keep the display that
    // show() restores.
    void hide();
    void show();
    void set_justify_content(JustifyContent value);
    void set_flex_grow(float value);
    void set_flex_shrink(float value);
    void set_flex_basis(float value, Unit unit = Unit::Dp);
    void set_flex_basis_auto();
    void set_flex(float grow, float shrink);
    // The basis defaults to percent, unlike other lengths: set_flex(1, 1, 50) means a basis of 50
    // percent, not 50 dp.
    void set_flex(float grow, float shrink, float basis, Unit unit = Unit::Percent);
    void set_flex_direction(FlexDirection value);
    void set_flex_wrap(FlexWrap value);
    void set_align_items(AlignItems value);
    void set_overflow(Overflow value);
    void set_overflow_x(Overflow value);
    void set_overflow_y(Overflow value);
    void set_font_size(float value, Unit unit = Unit::Dp);
    void set_letter_spacing(float value, Unit unit = Unit::Dp);
    void set_line_height(float value, Unit unit = Unit::Dp);
    void set_font_style(FontStyle style);
    void set_font_weight(uint32_t weight);
    // Replaces five font properties at once, so single font overrides belong after it.
    void set_typography(Typography typography);
    void set_text_align(TextAlign value);
    void set_white_space(WhiteSpace value);
    void set_text_transform(TextTransform value);
    void set_overflow_wrap(OverflowWrap value);
    void set_gap(float value, Unit unit = Unit::Dp);
    void set_row_gap(float value, Unit unit = Unit::Dp);
    void set_column_gap(float value, Unit unit = Unit::Dp);
    void set_drag(Drag drag);
    void set_tab_index(TabIndex index);
    void set_tab_index_auto();
    void set_tab_index_none();
    void set_focusable(bool focusable);
    void set_font_family(const std::string& family);
    // The three transform setters share one property. Each replaces its own kind and keeps the
    // others, and the order of first use decides the order in the list.
    void set_translate_2d(float x, float y, Unit unit = Unit::Dp);
    void set_scale_2d(float x, float y);
    void set_rotation(float degrees);
    void unset_transform();
    void set_pointer_events(PointerEvents value);

protected:
    // Not virtual, so an override of set_property can store the value through it without calling
    // itself again.
    void record(PropertyId id, const Property& property) { properties_[id] = property; }
    // Erasing a property that was never recorded has no effect.
    void erase_record(PropertyId id) { properties_.erase(id); }

private:
    void set_length(PropertyId id, float value, Unit unit);
    void set_auto(PropertyId id);
    // A null keyword records nothing and keeps the earlier value.
    void set_keyword(PropertyId id, const char* keyword);
    void set_colour(PropertyId id, const Color& color);
    // The four sides of a shorthand, in the order given.
    void set_lengths(std::initializer_list<PropertyId> ids, float value, Unit unit);
    void set_autos(std::initializer_list<PropertyId> ids);
    void set_colours(std::initializer_list<PropertyId> ids, const Color& color);
    void merge_transform(const docengine::TransformPrimitive& primitive);

    // Iteration follows the order of the property ids, not the order of the calls.
    std::map<PropertyId, Property> properties_;
    // What show() restores. It is never None: hide() returns early in that case and set_display
    // skips the update.
    Display shown_display_ = Display::Block;
    ResourceId resource_id_;
};

// A theme colour with its alpha replaced, unless alpha is -1.
Color theme_color_with_alpha(ThemeColor color, int alpha);

}  // namespace vuderuui
