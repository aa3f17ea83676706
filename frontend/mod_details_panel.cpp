/*
 * Builds the panel once, in its constructor, as a column of header, scrolling body and footer, and
 * afterwards changes just what those elements show. set_mod_details pushes one mod's data into
 * them and keeps a copy of the details. In the other direction the toggle and the button call the
 * callbacks the owner has stored, and do nothing while none is set.
 */
#include "frontend/mod_details_panel.h"

#include "frontend/ui_context.h"

namespace vuderuui {

// The separator depends on the position: "A" and "B" give "Authors: A, B", and an empty list
// leaves the bare "Authors:".
std::string mod_authors_text(const std::vector<std::string>& authors) {
    std::string text = "Authors:";
    for (size_t i = 0; i < authors.size(); ++i) {
        text += i == 0 ? " " : ", ";
        text += authors[i];
    }
    return text;
}

ModDetailsPanel::ModDetailsPanel(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    details_.version = vuderu::VersionNumber{-1, -1, -1, ""};
    set_flex(1, 1, 200, Unit::Percent);
    set_height(100, Unit::Percent);
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_background_color(ThemeColor::BGOverlay);
    // Its two thirds of the page's body whatever it shows: without a minimum a
    // version or a name that is one long word would widen it past the page's
    // right edge, and Configure with it. Such a word is cut at its right edge;
    // a long description scrolls in its body.
    set_min_width(0);
    set_overflow(Overflow::Hidden);

    // The children are made in the context current on this thread, so the panel has to be
    // constructed while one is open.
    ContextId context = get_current_context();
    const float border = theme_metrics.border_width;

    header_ = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    // The header neither grows nor shrinks, and the footer does the same, so a long description
    // cannot squeeze them.
    header_->set_flex_grow(0);
    header_->set_flex_shrink(0);
    header_->set_padding(16);
    header_->set_gap(16);
    header_->set_background_color(ThemeColor::BGShadow);
    header_->set_border_bottom_width(border);
    header_->set_border_bottom_color(ThemeColor::BorderSoft);

    thumbnail_frame_ = context.create_element<Container>(header_, FlexDirection::Column, JustifyContent::SpaceEvenly);
    thumbnail_frame_->set_flex_grow(0);
    thumbnail_frame_->set_flex_shrink(0);
    thumbnail_ = context.create_element<Image>(thumbnail_frame_, "");
    thumbnail_->set_width(100);
    thumbnail_->set_height(100);
    thumbnail_->set_background_color(ThemeColor::BGOverlay);

    text_column_ = context.create_element<Container>(header_, FlexDirection::Column, JustifyContent::SpaceEvenly);
    // Starts from the full width and shrinks to what the thumbnail frame beside it leaves.
    text_column_->set_flex(1, 1, 100, Unit::Percent);
    text_column_->set_text_align(TextAlign::Left);
    title_label_ = context.create_element<Label>(text_column_, LabelStyle::Title);
    version_label_ = context.create_element<Label>(text_column_, LabelStyle::Large);

    body_ = context.create_element<ScrollContainer>(this, ScrollDirection::Vertical);
    body_->set_text_align(TextAlign::Left);
    body_->set_padding(16);
    authors_label_ = context.create_element<Label>(body_, kModPageBodyText);
    authors_label_->set_margin_bottom(16);
    description_label_ = context.create_element<Label>(body_, kModPageBodyText);
    // A description of one long word (a URL, text in a script without blanks)
    // breaks inside the panel, as an option's description does.
    description_label_->set_overflow_wrap(OverflowWrap::Anywhere);

    footer_ = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::SpaceBetween);
    footer_->set_as_navigation_container(NavigationType::Horizontal);
    footer_->set_flex_grow(0);
    footer_->set_flex_shrink(0);
    footer_->set_padding(16);
    footer_->set_border_top_width(border);
    footer_->set_border_top_color(ThemeColor::BorderSoft);
    footer_->set_background_color(ThemeColor::BGShadow);

    toggle_row_ = context.create_element<Container>(footer_, FlexDirection::Row, JustifyContent::FlexStart);
    toggle_row_->set_align_items(AlignItems::Center);
    toggle_row_->set_gap(16);
    enable_toggle_ = context.create_element<Toggle>(toggle_row_, 1);
    // The stored callback is read at the moment of the toggle, so it may be set or replaced after
    // construction; the test is needed because calling an empty std::function throws.
    enable_toggle_->add_checked_callback([this](bool checked) {
        if (mod_toggled_callback_) mod_toggled_callback_(checked);
    });
    requirement_label_ = context.create_element<Label>(toggle_row_, "", LabelStyle::Small);
    requirement_label_->set_color(ThemeColor::Primary);

    configure_button_ = context.create_element<Button>(footer_, "Configure", ButtonStyle::Secondary, 72);
    configure_button_->add_pressed_callback([this] {
        if (configure_pressed_callback_) configure_pressed_callback_();
    });
}

// Whether the toggle can be used comes from can_toggle alone; locked just shows or hides the line
// beside it. A caller that locks a mod therefore has to pass can_toggle as false too.
void ModDetailsPanel::set_mod_details(const vuderu::mods::ModDetails& details, const std::string& thumbnail_src,
                                      bool enabled, bool can_toggle, bool locked, bool has_options, int32_t reason) {
    details_ = details;
    thumbnail_->set_src(thumbnail_src);
    title_label_->set_text(details.display_name);
    version_label_->set_text(details.version.to_string());
    authors_label_->set_text(mod_authors_text(details.authors));
    description_label_->set_text(details.description);
    enable_toggle_->set_checked(enabled);
    enable_toggle_->set_enabled(can_toggle);
    configure_button_->set_enabled(has_options);
    // Display::None takes the line out of the layout, so its old text may stay in it while the mod
    // is not locked.
    requirement_label_->set_display(locked ? Display::Block : Display::None);
    if (locked) {
        requirement_label_->set_text(reason != 0 ? vuderu::mods::get_mod_block_reason_text(reason)
                                                 : "A currently enabled mod requires this mod");
    }
}

// Lasts until the next set_mod_details, which sets the toggle by its can_toggle again.
void ModDetailsPanel::disable_toggle() { enable_toggle_->set_enabled(false); }

}  // namespace vuderuui
