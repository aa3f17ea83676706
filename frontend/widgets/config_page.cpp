/*
 * Lays out a configuration page as a flex column of header, body and footer, all created up front
 * by ConfigPage and kept for its lifetime. Showing or hiding the header or footer only changes its
 * display mode, so whatever a derived page put inside stays there. Pages add their content to the
 * public left and right members of each part. The rounded bottom corners belong to whichever of
 * page and footer is lowest on screen.
 */
#include "frontend/widgets/config_page.h"

#include "frontend/ui_context.h"

namespace vuderuui {

// One class serves both rows: the flag only decides which edge gets the dividing line, always the
// one facing the body, and whether the bottom corners are rounded.
ConfigHeaderFooter::ConfigHeaderFooter(ResourceId id, Element* parent, bool is_header)
    : Element(id, parent, 0, "div", false) {
    const float w = theme_metrics.border_width;
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100.0f, Unit::Percent);
    set_height_auto();
    set_as_navigation_container(NavigationType::Horizontal);
    set_padding(20.0f);
    set_background_color(ThemeColor::BGShadow);
    if (is_header) {
        set_border_bottom_width(w);
        set_border_bottom_color(ThemeColor::BorderSoft);
    } else {
        set_border_top_width(w);
        set_border_top_color(ThemeColor::BorderSoft);
        set_border_bottom_left_radius(theme_metrics.border_radius_large);
        set_border_bottom_right_radius(theme_metrics.border_radius_large);
    }
    ContextId context = get_current_context();
    left = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart, 0u);
    right = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexEnd, 0u);
    // Both sides size to their content, and the row's SpaceBetween pushes them to opposite ends.
    // Each is a horizontal navigation container nested in the row's own.
    for (Container* side : {left, right}) {
        side->set_align_items(AlignItems::Center);
        side->set_width_auto();
        side->set_height_auto();
        side->set_flex_basis_auto();
        side->set_gap(8.0f);
        side->set_as_navigation_container(NavigationType::Horizontal);
    }
}

ConfigBody::ConfigBody(ResourceId id, Element* parent) : Element(id, parent, 0, "div", false) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex(1.0f, 1.0f);
    set_flex_direction(FlexDirection::Row);
    set_width(100.0f, Unit::Percent);
    // The body takes what the header and the footer leave, never more: a
    // column longer than that scrolls inside it (the controls page's list)
    // rather than pushing the footer out of the page. Without this a flex
    // item is at least as tall as its content.
    set_min_height(0.0f);
    ContextId context = get_current_context();
    left = context.create_element<Element>(this, 0u, "div", false);
    right = context.create_element<Element>(this, 0u, "div", false);
    for (Element* column : {left, right}) {
        // Equal grow, shrink and a full-width basis give equal columns whatever they contain: in a
        // body 1000 wide the two ask for 2000 together and each shrinks to 500.
        column->set_flex(1.0f, 1.0f, 100.0f, Unit::Percent);
        column->set_width_auto();
        column->set_height_auto();
        column->set_padding(16.0f);
    }
}

ConfigPage::ConfigPage(ResourceId id, Element* parent, uint32_t events_mask)
    : Element(id, parent, events_mask, "div", false) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex(1.0f, 1.0f, 100.0f, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100.0f, Unit::Percent);
    set_height(100.0f, Unit::Percent);
    ContextId context = get_current_context();
    // Creation order is the order on screen in the column, so the header has to come before the
    // body and the footer after it. Header and footer start hidden.
    header = context.create_element<ConfigHeaderFooter>(this, true);
    header->set_display(Display::None);
    body = context.create_element<ConfigBody>(this);
    // With the footer hidden the page itself forms the bottom edge, so it starts in the same state
    // hide_footer leaves behind.
    set_border_bottom_left_radius(theme_metrics.border_radius_large);
    set_border_bottom_right_radius(theme_metrics.border_radius_large);
    footer = context.create_element<ConfigHeaderFooter>(this, false);
    footer->set_display(Display::None);
}

// Returns the row so that a caller can show and fill it in one step. Calling it again is harmless,
// but does not empty the row.
ConfigHeaderFooter* ConfigPage::show_header() {
    header->set_display(Display::Flex);
    return header;
}

void ConfigPage::hide_header() { header->set_display(Display::None); }

// Keep the corner changes here and in hide_footer paired; switching the footer's display directly
// would leave the page's corners out of step with it.
ConfigHeaderFooter* ConfigPage::show_footer() {
    footer->set_display(Display::Flex);
    set_border_bottom_left_radius(0.0f);
    set_border_bottom_right_radius(0.0f);
    return footer;
}

void ConfigPage::hide_footer() {
    footer->set_display(Display::None);
    set_border_bottom_left_radius(theme_metrics.border_radius_large);
    set_border_bottom_right_radius(theme_metrics.border_radius_large);
}

}  // namespace vuderuui
