#pragma once
// The frame of every page of the configuration dialog: an optional header row,
// a body of two columns and an optional footer row. Derived pages fill the parts.

#include "frontend/widgets/container.h"

namespace vuderuui {

class ConfigHeaderFooter : public Element {
public:
    ConfigHeaderFooter(ResourceId id, Element* parent, bool is_header);
    std::string get_type_name() const override { return "ConfigHeaderFooter"; }
    Container* left = nullptr;
    Container* right = nullptr;
};

class ConfigBody : public Element {
public:
    ConfigBody(ResourceId id, Element* parent);
    std::string get_type_name() const override { return "ConfigBody"; }
    Element* left = nullptr;
    Element* right = nullptr;
};

class ConfigPage : public Element {
public:
    ConfigPage(ResourceId id, Element* parent, uint32_t events_mask = 0);
    std::string get_type_name() const override { return "ConfigPage"; }

    ConfigHeaderFooter* show_header();
    void hide_header();
    // Showing the footer squares the page's bottom corners (the footer's own
    // rounded corners take their place); hiding it rounds them again.
    ConfigHeaderFooter* show_footer();
    void hide_footer();

    ConfigHeaderFooter* header = nullptr;
    ConfigBody* body = nullptr;
    ConfigHeaderFooter* footer = nullptr;
};

}  // namespace vuderuui
