// The option widgets' model over a store (frontend), tested here beside the store.
#include "frontend/config_option_element.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vuderu::config;
using vuderuui::ConfigOptionBool;
using vuderuui::ConfigOptionEnum;
using vuderuui::ConfigOptionNumber;
using vuderuui::ConfigOptionString;

namespace {

// The widgets below are built by an option's place in this list: 0 mode, 1 scale, 2 name, 3 vsync.
// The choices of mode carry the values 5, 6 and 7 at positions 0, 1 and 2, so a mix-up of value
// and position shows; the default 6 stands at position 1.
Config make_store(bool pending) {
    Config c("Graphics", "graphics", pending);
    c.add_enum_option("mode", "Mode", "", {{5, "Off"}, {6, "Low"}, {7, "High"}}, 6);
    c.add_number_option("scale", "Scale", "", 0, 10, 1, 1, false, 2);
    c.add_string_option("name", "Name", "", "p");
    c.add_bool_option("vsync", "VSync", "", true);
    return c;
}

// The option page's part: store what the widget hands over.
vuderuui::ConfigOptionChangeHandler page_of(Config& c) {
    // The handler holds the store by reference, so the store has to outlive each widget that was
    // given one.
    return [&c](const std::string& id, const ConfigValue& v) { c.set_option_value(id, v); };
}

}  // namespace

TEST(ConfigOptionElement, ShowsPendingValueInPendingModeAndAppliedOtherwise) {
    for (bool pending : {true, false}) {
        Config c = make_store(pending);
        ConfigOptionNumber scale(c, 1, page_of(c));
        ConfigOptionString name(c, 2, page_of(c));
        ConfigOptionBool vsync(c, 3, page_of(c));
        scale.set(4);
        name.set("q");
        vsync.set(false);
        EXPECT_EQ(scale.value(), 4);
        EXPECT_EQ(name.value(), "q");
        EXPECT_FALSE(vsync.value());
        // With pending on, the applied scale stays at its default 2 while the widget already shows
        // 4; with pending off, the 4 is applied at once.
        EXPECT_EQ(c.get_option_value("scale"), pending ? ConfigValue{2.0} : ConfigValue{4.0});
        EXPECT_EQ(c.has_pending_changes(), pending);
    }
}

TEST(ConfigOptionElement, EnumChoicesByPositionWithUnavailableOnesRefused) {
    Config c = make_store(false);
    ConfigOptionEnum mode(c, 0, page_of(c));
    EXPECT_EQ(mode.selected_position(), 1);
    c.set_enum_choice_disabled("mode", 2, true);  // position 2 = "High"
    EXPECT_TRUE(mode.is_choice_disabled(2));
    mode.select(2);
    // The refused choice leaves the default, value 6, in place.
    EXPECT_EQ(c.get_option_value("mode"), ConfigValue{uint32_t{6}});
    mode.select(0);
    EXPECT_EQ(c.get_option_value("mode"), ConfigValue{uint32_t{5}});
    mode.select(9);  // past the list
    EXPECT_EQ(mode.selected_position(), 0);
    c.set_option_status_text("mode", "Restart needed");
    EXPECT_EQ(mode.status_text(), "Restart needed");
}

TEST(ConfigOptionElement, DisabledOrHiddenOptionsTakeNoChanges) {
    Config c = make_store(false);
    ConfigOptionBool vsync(c, 3, page_of(c));
    c.set_option_disabled("vsync", true);
    EXPECT_TRUE(vsync.is_disabled());
    vsync.set(false);
    // Enabled again before it is hidden, so that the second refusal can come from the hiding
    // alone.
    c.set_option_disabled("vsync", false);
    c.set_option_hidden("vsync", true);
    EXPECT_TRUE(vsync.is_hidden());
    vsync.set(false);
    EXPECT_EQ(c.get_option_value("vsync"), ConfigValue{true});
}

TEST(ConfigOptionElement, IndexPastTheSchemaIsRefusedAtOnce) {
    Config c = make_store(false);
    // Four options take the indices 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(ConfigOptionBool(c, 4, page_of(c)), std::out_of_range);
}
