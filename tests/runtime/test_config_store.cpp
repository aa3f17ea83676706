/*
 * Exercises the option store through its public calls: a test builds a fresh store, changes values
 * or flags, then reads back the values, the queued update notices and the arguments its change
 * callbacks recorded. The flag given to make_store picks the mode. With true, a set lands in a
 * temporary value until apply_option moves it over or revert_pending_values drops it; with false,
 * it takes effect at once. Notices accumulate under their option's index until
 * clear_option_updates empties the list, so a test that counts them must know what earlier steps
 * queued. The last test covers the free lookup functions for enum choices.
 */
#include "runtime/config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace vuderu::config;

namespace {

// One recorded callback invocation. The values are held by copy, so they can be checked after the
// references handed to the callback are gone.
struct Call {
    ConfigValue new_value;
    ConfigValue old_value;
    OptionChangeContext context;
};

// A store with one option of each kind plus two dependents of "mode".
Config make_store(bool pending) {
    // Six options are added, so option_count() is 6, the number in the text
    // LookupErrorsCarryTheirTexts expects. No dependency is registered here: tests that need one
    // tie detail or secret to mode themselves.
    Config c("Graphics", "graphics", pending);
    c.add_enum_option("mode", "Mode", "", {{0, "Off"}, {1, "Low"}, {2, "High"}}, 1);
    c.add_number_option("scale", "Scale", "", 0, 10, 0.5, 1, false, 2.5);
    c.add_string_option("name", "Name", "", "player");
    c.add_bool_option("vsync", "VSync", "", true);
    c.add_bool_option("detail", "Detail", "", false);
    c.add_bool_option("secret", "Secret", "", false, /*hidden=*/true);
    return c;
}

// Returns the kinds queued for one option, or an empty list if it has no notice. Stopping at the
// first match is enough only because the store keeps one entry per option and adds later kinds to
// it, which NoticesGroupByOptionInQueueOrder checks.
std::vector<OptionUpdateKind> kinds_of(const Config& c, size_t index) {
    for (const OptionUpdate& u : c.get_option_updates()) {
        if (u.index == index) return u.kinds;
    }
    return {};
}

}  // namespace

TEST(ConfigValue, EqualityFollowsAlternativeAndContents) {
    EXPECT_EQ(ConfigValue{uint32_t{3}}, ConfigValue{uint32_t{3}});
    // The alternative is compared before the contents, so the number 1 and true differ although
    // they would convert to each other.
    EXPECT_NE(ConfigValue{uint32_t{1}}, ConfigValue{true});
    EXPECT_NE(ConfigValue{1.0}, ConfigValue{uint32_t{1}});
    // Doubles compare by the usual floating-point rule, under which NaN is unequal even to itself.
    EXPECT_NE(ConfigValue{std::nan("")}, ConfigValue{std::nan("")});
    EXPECT_EQ(ConfigValue{std::string("ab")}, ConfigValue{std::string("ab")});
    // Index 0 is the empty value, which is also what reading an unknown option gives. These two
    // checks fix positions in the variant, so reordering its alternatives fails here.
    EXPECT_EQ(ConfigValue{}.index(), 0u);
    EXPECT_EQ(ConfigValue{true}.index(), 4u);
}

TEST(ConfigStore, OptionsStartAtTheirDefaults) {
    Config c = make_store(true);
    EXPECT_EQ(c.get_option_value("mode"), ConfigValue{uint32_t{1}});
    EXPECT_EQ(c.get_temp_option_value("scale"), ConfigValue{2.5});
    EXPECT_EQ(c.get_option_value("name"), ConfigValue{std::string("player")});
    EXPECT_EQ(c.get_option_default_value("vsync"), ConfigValue{true});
    // Reading a value by an unknown id gives the empty value and does not throw, unlike
    // get_option_by_id.
    EXPECT_EQ(c.get_option_value("nope").index(), 0u);
    // The file name is built from the second constructor argument, the lowercase id, and not from
    // the display name.
    EXPECT_EQ(c.get_file_name(), "graphics.json");
    EXPECT_FALSE(c.is_loaded());
}

TEST(ConfigStore, PercentOptionShape) {
    Config c("Sound", "sound", false);
    c.add_percent_option("main_volume", "Volume", "", 80);
    // std::get throws if the details are of another kind, so this line also checks that a percent
    // option is stored as a number option.
    const auto& details = std::get<NumberOptionDetails>(c.get_option_by_id("main_volume").details);
    EXPECT_EQ(details.min, 0);
    EXPECT_EQ(details.max, 100);
    EXPECT_EQ(details.step, 1);
    EXPECT_EQ(details.precision, 0);
    EXPECT_TRUE(details.percent);
    EXPECT_EQ(c.get_option_by_id("main_volume").type, ConfigOptionType::Number);
}

TEST(ConfigStore, LookupErrorsCarryTheirTexts) {
    Config c = make_store(false);
    try {
        // Valid indices run from 0 to 5, so the count itself is the first one out of range. FAIL()
        // leaves the test if nothing is thrown; without it a missing exception would pass
        // unnoticed.
        c.get_option(c.option_count());
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Option index out of range: 6");
    }
    try {
        c.get_option_by_id("missing");
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Option ID not found: missing");
    }
}

TEST(ConfigStore, ImmediateModeFiresAppliedCallbacksOnlyOnChange) {
    Config c = make_store(false);
    std::vector<Call> calls;
    c.add_option_change_callback("scale", [&](const ConfigValue& n, const ConfigValue& o, OptionChangeContext ctx) {
        calls.push_back({n, o, ctx});
    });
    c.set_option_value("scale", 4.0);
    c.set_option_value("scale", 4.0);  // same value: no call
    // Stops the test here if the count is wrong, since the lines below index into calls.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].new_value, ConfigValue{4.0});
    EXPECT_EQ(calls[0].old_value, ConfigValue{2.5});
    EXPECT_EQ(calls[0].context, OptionChangeContext::applied);
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{4.0});
    // In immediate mode the value is already the applied one, so nothing can be pending.
    EXPECT_FALSE(c.has_pending_changes());
}

TEST(ConfigStore, UnknownIdsChangeNothing) {
    Config c = make_store(true);
    int calls = 0;
    // The generic lambda accepts whatever arguments the callback gets, as only the number of calls
    // matters here.
    c.add_option_change_callback("mode", [&](auto&&...) { ++calls; });
    // Setters given an unknown id return quietly: they throw nothing, run no callback and queue no
    // notice. Only the lookups that return an option throw.
    c.set_option_value("nope", uint32_t{2});
    c.set_option_value_and_notify("nope", uint32_t{2});
    c.apply_option("nope");
    c.set_option_disabled("nope", true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(c.get_option_updates().empty());
    EXPECT_FALSE(c.has_pending_changes());
}

TEST(ConfigStore, PendingModeTracksChangesUntilApplied) {
    Config c = make_store(true);
    std::vector<Call> calls;
    c.add_option_change_callback("mode", [&](const ConfigValue& n, const ConfigValue& o, OptionChangeContext ctx) {
        calls.push_back({n, o, ctx});
    });
    c.set_option_value("mode", uint32_t{2});
    EXPECT_TRUE(c.has_pending_changes());
    // The applied value stays at 1 while the temporary one moves to 2, yet the callback has
    // already run, marked as pending.
    EXPECT_EQ(c.get_option_value("mode"), ConfigValue{uint32_t{1}});
    EXPECT_EQ(c.get_temp_option_value("mode"), ConfigValue{uint32_t{2}});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].context, OptionChangeContext::pending);

    c.set_option_value("mode", uint32_t{1});  // back to the applied value
    // Pending is decided by comparing with the applied value, not by remembering that a set took
    // place: 1 to 2 and back to 1 leaves nothing to apply.
    EXPECT_FALSE(c.has_pending_changes());

    c.set_option_value("mode", uint32_t{0});
    c.apply_option("mode");
    EXPECT_FALSE(c.has_pending_changes());
    EXPECT_EQ(c.get_option_value("mode"), ConfigValue{uint32_t{0}});
    // Three sets (2, 1, 0) each ran the callback as pending, and apply_option ran it a fourth time
    // as applied. That last call reports the previously applied 1 as the old value, not the
    // temporary 0.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].context, OptionChangeContext::applied);
    EXPECT_EQ(calls[3].old_value, ConfigValue{uint32_t{1}});
}

TEST(ConfigStore, RevertRestoresAppliedValuesAndNotifiesEveryOption) {
    Config c = make_store(true);
    std::vector<Call> calls;
    c.add_option_change_callback("vsync", [&](const ConfigValue& n, const ConfigValue& o, OptionChangeContext ctx) {
        calls.push_back({n, o, ctx});
    });
    c.set_option_value("vsync", false);
    // Drops whatever the setup queued, so that the notices counted below come from the revert
    // alone.
    c.clear_option_updates();
    c.revert_pending_values();
    EXPECT_FALSE(c.has_pending_changes());
    EXPECT_EQ(c.get_temp_option_value("vsync"), ConfigValue{true});
    // The set went from true to false and the revert from false to true. The revert still counts
    // as pending, because the applied value never moved.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].new_value, ConfigValue{true});
    EXPECT_EQ(calls[1].old_value, ConfigValue{false});
    EXPECT_EQ(calls[1].context, OptionChangeContext::pending);
    // The revert queues one value notice for each of the six options, in index order, although
    // only vsync had changed.
    ASSERT_EQ(c.get_option_updates().size(), c.option_count());
    for (size_t i = 0; i < c.option_count(); ++i) {
        EXPECT_EQ(c.get_option_updates()[i].index, i);
        EXPECT_EQ(c.get_option_updates()[i].kinds, std::vector<OptionUpdateKind>{OptionUpdateKind::value});
    }
}

TEST(ConfigStore, ApplyOptionOutsidePendingModeKeepsTheValue) {
    Config c = make_store(false);
    c.set_option_value("scale", 7.0);
    // There is no temporary value to take over in this mode, so applying must not put an older
    // one, such as the default 2.5, over the 7.0.
    c.apply_option("scale");
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{7.0});
}

TEST(ConfigStore, RevertOutsidePendingModeDoesNothing) {
    Config c = make_store(false);
    c.set_option_value("vsync", false);
    c.revert_pending_values();
    EXPECT_EQ(c.get_option_value("vsync"), ConfigValue{false});
    // This also shows that a plain set_option_value queues no value notice for its own option;
    // set_option_value_and_notify is the call that does.
    EXPECT_TRUE(c.get_option_updates().empty());
}

TEST(ConfigStore, DisabledDependencyFollowsTheSourceValue) {
    Config c = make_store(false);
    c.add_option_disabled_dependency("detail", "mode", uint32_t{2});
    // The flag queries take an index while the setters take an id, so the index is looked up once
    // through the schema.
    size_t detail = c.get_config_schema().option_index.at("detail");
    c.set_option_value("mode", uint32_t{2});
    EXPECT_TRUE(c.is_option_disabled(detail));
    EXPECT_EQ(kinds_of(c, detail), std::vector<OptionUpdateKind>{OptionUpdateKind::disabled});
    c.set_option_value("mode", uint32_t{0});
    EXPECT_FALSE(c.is_option_disabled(detail));
    // Each flip of the flag adds a notice: one when mode became 2, one when it left 2. Nothing
    // cleared the list in between.
    EXPECT_EQ(kinds_of(c, detail).size(), 2u);
}

TEST(ConfigStore, SettingTheSameValueStillRecomputesDependents) {
    Config c = make_store(false);
    c.add_option_disabled_dependency("detail", "mode", uint32_t{1});  // mode already holds 1
    size_t detail = c.get_config_schema().option_index.at("detail");
    // Registering a rule doesn't evaluate it: mode matches the trigger already, but detail stays
    // enabled until mode is set or all dependencies are updated.
    EXPECT_FALSE(c.is_option_disabled(detail));
    int calls = 0;
    c.add_option_change_callback("mode", [&](auto&&...) { ++calls; });
    c.set_option_value("mode", uint32_t{1});
    // The early exit for an equal value may skip the callback but not the dependents; otherwise a
    // rule added late would stay without effect until mode really changed.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(c.is_option_disabled(detail));
}

TEST(ConfigStore, HiddenDependencyAndOwnHiddenFlag) {
    Config c = make_store(true);
    c.add_option_hidden_dependency("detail", "mode", uint32_t{0}, uint32_t{1});
    c.add_option_hidden_dependency("secret", "mode", uint32_t{0}, uint32_t{1});
    size_t detail = c.get_config_schema().option_index.at("detail");
    size_t secret = c.get_config_schema().option_index.at("secret");
    // Needed because the rules were only recorded so far. With mode at 1, which is in both trigger
    // lists, both options become hidden.
    c.update_all_option_dependencies();  // mode is 1
    EXPECT_TRUE(c.is_option_hidden(detail));
    EXPECT_TRUE(c.is_option_hidden(secret));
    c.clear_option_updates();
    c.set_option_value("mode", uint32_t{2});  // pending value drives the rules in pending mode
    EXPECT_FALSE(c.is_option_hidden(detail));
    // The rule no longer hides secret, but it was created hidden, and either reason is enough. Its
    // visible state therefore stays the same, which is why no notice is queued for it below.
    EXPECT_TRUE(c.is_option_hidden(secret));
    EXPECT_EQ(kinds_of(c, detail), std::vector<OptionUpdateKind>{OptionUpdateKind::hidden});
    EXPECT_TRUE(kinds_of(c, secret).empty());
}

TEST(ConfigStore, RecordingATriggerListAgainReplacesIt) {
    Config c = make_store(false);
    size_t detail = c.get_config_schema().option_index.at("detail");
    c.add_option_disabled_dependency("detail", "mode", uint32_t{2});
    // Names another source, yet replaces the list kept for detail, so 2 from the earlier call no
    // longer triggers anything.
    c.add_option_disabled_dependency("detail", "vsync", std::vector<ConfigValue>{false});
    c.set_option_value("mode", uint32_t{2});
    EXPECT_FALSE(c.is_option_disabled(detail));  // the trigger list is now [false]
    c.set_option_value("vsync", false);
    EXPECT_TRUE(c.is_option_disabled(detail));
}

TEST(ConfigStore, NoticesGroupByOptionInQueueOrder) {
    Config c = make_store(false);
    c.set_option_status_text("mode", "Needs a restart");
    c.set_option_description("scale", "How big");
    c.set_enum_choice_disabled("mode", 2, true);
    c.set_enum_choice_disabled("mode", 2, true);
    size_t mode = c.get_config_schema().option_index.at("mode");
    // Four changes give two entries: mode was touched first and takes entry 0, scale takes entry
    // 1, and the later changes to mode join entry 0.
    ASSERT_EQ(c.get_option_updates().size(), 2u);
    EXPECT_EQ(c.get_option_updates()[0].index, mode);
    // Kinds keep their order and repeats are not merged, so disabling the same choice twice shows
    // twice. The outer parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(kinds_of(c, mode), (std::vector<OptionUpdateKind>{OptionUpdateKind::status_text,
                                                                  OptionUpdateKind::disabled_choices,
                                                                  OptionUpdateKind::disabled_choices}));
    EXPECT_TRUE(c.is_enum_choice_disabled(mode, 2));
    EXPECT_FALSE(c.is_enum_choice_disabled(mode, 1));
    // No choice of this option was ever disabled, so the query has to answer false and not fail.
    EXPECT_FALSE(c.is_enum_choice_disabled(0 + 3, 0));  // an option without a set
    EXPECT_EQ(c.get_option_status_text(mode), "Needs a restart");
    EXPECT_EQ(c.get_option_by_id("scale").description, "How big");
    c.set_option_value_and_notify("name", std::string("x"));
    EXPECT_EQ(c.get_option_updates().back().kinds, std::vector<OptionUpdateKind>{OptionUpdateKind::value});
}

TEST(ConfigStore, CallbacksMayChangeTheStore) {
    Config c = make_store(false);
    // Runs while set_option_value is still at work, so the store may not rely on references into
    // its tables across the call. The callback reads n before it adds the option, and the nested
    // set can't recurse because only vsync has a callback.
    c.add_option_change_callback("vsync", [&c](const ConfigValue& n, const ConfigValue&, OptionChangeContext) {
        c.set_option_value("name", std::get<bool>(n) ? std::string("on") : std::string("off"));
        c.add_bool_option("late", "Late", "", true);  // grows the tables under the caller
    });
    c.set_option_value("vsync", false);
    EXPECT_EQ(c.get_option_value("name"), ConfigValue{std::string("off")});
}

TEST(ConfigChoices, LookupsIgnoreLetterCase) {
    std::vector<EnumOptionChoice> choices{{0, "Windowed"}, {1, "Fullscreen"}};
    ASSERT_NE(find_choice_by_key(choices, "fullSCREEN"), nullptr);
    EXPECT_EQ(find_choice_by_key(choices, "fullSCREEN")->value, 1u);
    // The whole key has to match; the beginning of one is not enough.
    EXPECT_EQ(find_choice_by_key(choices, "Full"), nullptr);
    EXPECT_EQ(find_choice_by_value(choices, 0)->key, "Windowed");
    EXPECT_TRUE(choice_is_unused({}, "x", 0));
    // A choice is free only if both its key and its value are. "WINDOWED" clashes by key although
    // 7 is unused, "Other" with 1 clashes by value, and "Other" with 2 clashes with neither.
    EXPECT_FALSE(choice_is_unused(choices, "WINDOWED", 7));
    EXPECT_FALSE(choice_is_unused(choices, "Other", 1));
    EXPECT_TRUE(choice_is_unused(choices, "Other", 2));
}
