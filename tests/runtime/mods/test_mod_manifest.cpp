// "mod.json" and its option schema: every key's failures in the reader's order,
// and what a good manifest fills.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/config.h"
#include "runtime/mods/mod_config_schema.h"
#include "runtime/mods/mod_manifest.h"

using namespace vuderu;
using namespace vuderu::mods;
using nlohmann::json;
using E = ModOpenError;

namespace {

// A complete manifest that parses as Good on its own, so each failing case can start here and
// spoil only the keys it is about. A key added here becomes part of every case built with with().
json base_manifest() {
    return json{{"game_id", "game"},      {"id", "my_mod"},          {"display_name", "My Mod"},
                {"version", "1.2.3"},     {"authors", {"someone"}}, {"minimum_vuderu_version", "0.1.0"}};
}

// Copies the exact length with no terminator added, so an empty string gives an empty vector,
// which the parser must report as FailedToParseManifest.
std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The manifest with `patch` applied: null members of the patch remove the key.
std::string with(const json& patch) {
    // The patch works on top-level keys only: a value replaces the whole member, and a null nested
    // deeper is kept as it is. dump() throws on invalid UTF-8, so text that is broken at that
    // level has to be written by hand instead of passing through here.
    json doc = base_manifest();
    for (const auto& [key, value] : patch.items()) {
        if (value.is_null()) {
            doc.erase(key);
        } else {
            doc[key] = value;
        }
    }
    return doc.dump();
}

// Keeps the key present with a null value, which with() cannot do because it takes null as
// removal. The two differ for an optional key: a missing description is fine, while a null one is
// a type error.
std::string with_null(const char* key) {
    json doc = base_manifest();
    doc[key] = nullptr;
    return doc.dump();
}

// Holds finished text instead of a json value, so that input which is not valid JSON fits in the
// same table.
struct ManifestCase {
    std::string text;
    E error;
    std::string param;  // "<untouched>" when the parser must leave it alone
};

// Passes param through without resetting it, so a caller can plant a value first and see whether
// the parser wrote to it. With no out the result goes to a local manifest and is dropped. A null
// config means the option schema is still read but the options have nowhere to go.
E parse(const std::string& text, std::string& param, config::Config* config = nullptr, ModManifest* out = nullptr) {
    ModManifest local;
    return parse_mod_manifest(out != nullptr ? *out : local, bytes_of(text), param, config);
}

}  // namespace

// Some rows carry two faults to pin which one wins. With id missing and version "bad" the answer
// is MissingManifestField for "id", because id is read first. Moving a key in the parser's order
// therefore changes results here even if each check stays the same.
TEST(ModManifest, FailuresInKeyOrder) {
    const std::string untouched = "<untouched>";
    // What param holds depends on the error: the key for missing fields and wrong types, but the
    // offending text for version and dependency strings, such as "1.0" or "bad id". It stays
    // untouched when the text is not JSON or the root is not an object. "1.2.65536" has the right
    // shape and is still refused, so version parts have an upper bound. The id with a NUL needs
    // the explicit length 3, since a plain literal would end at the NUL, and "a\x7f" "b" is split
    // because the hex escape would otherwise swallow the b.
    const std::vector<ManifestCase> cases = {
        {"", E::FailedToParseManifest, untouched},
        {"{\"id\": 1 /* note */}", E::FailedToParseManifest, untouched},
        {base_manifest().dump() + " x", E::FailedToParseManifest, untouched},
        {"{\"id\": \"\xC3\x28\"}", E::FailedToParseManifest, untouched},
        {"[1, 2]", E::InvalidManifestSchema, untouched},
        {"{}", E::MissingManifestField, "game_id"},
        // 1 game_id, 2 id
        {with({{"game_id", 5}}), E::IncorrectManifestFieldType, "game_id"},
        {with({{"id", nullptr}, {"version", "bad"}}), E::MissingManifestField, "id"},
        {with({{"id", 7}}), E::IncorrectManifestFieldType, "id"},
        // 3 display_name, 4 description, 5 short_description
        {with({{"display_name", nullptr}}), E::MissingManifestField, "display_name"},
        {with({{"display_name", true}}), E::IncorrectManifestFieldType, "display_name"},
        {with_null("description"), E::IncorrectManifestFieldType, "description"},
        {with({{"short_description", 1}}), E::IncorrectManifestFieldType, "short_description"},
        // 6 version, before 7 authors
        {with({{"version", nullptr}}), E::MissingManifestField, "version"},
        {with({{"version", 1}}), E::IncorrectManifestFieldType, "version"},
        {with({{"version", "1.0"}, {"authors", nullptr}}), E::InvalidVersionString, "1.0"},
        {with({{"version", "1.2.3x"}}), E::InvalidVersionString, "1.2.3x"},
        {with({{"version", "1.2.65536"}}), E::InvalidVersionString, "1.2.65536"},
        {with({{"version", " 1.2.3"}}), E::InvalidVersionString, " 1.2.3"},
        {with({{"version", "v1.2.3"}}), E::InvalidVersionString, "v1.2.3"},
        {with({{"version", "1.2.3.4"}}), E::InvalidVersionString, "1.2.3.4"},
        // 7 authors, before 8 minimum_vuderu_version
        {with({{"authors", nullptr}}), E::MissingManifestField, "authors"},
        {with({{"authors", "someone"}, {"minimum_vuderu_version", "x"}}), E::IncorrectManifestFieldType, "authors"},
        {with({{"authors", {"a", 1}}}), E::IncorrectManifestFieldType, "authors"},
        {with({{"minimum_vuderu_version", nullptr}}), E::MissingManifestField, "minimum_vuderu_version"},
        {with({{"minimum_vuderu_version", "1.0"}}), E::InvalidMinimumVuderuVersionString, "1.0"},
        // 9 enabled_by_default, 10 custom_gamemode
        {with({{"enabled_by_default", "true"}}), E::IncorrectManifestFieldType, "enabled_by_default"},
        {with({{"custom_gamemode", 1}}), E::IncorrectManifestFieldType, "custom_gamemode"},
        // 11 dependencies, 12 optional_dependencies
        {with({{"dependencies", "other_mod"}}), E::IncorrectManifestFieldType, "dependencies"},
        {with({{"dependencies", {1}}}), E::IncorrectManifestFieldType, "dependencies"},
        {with({{"dependencies", {"other-mod:1.0.0"}}}), E::InvalidDependencyString, "other-mod:1.0.0"},
        {with({{"dependencies", {"2mod:1.0.0"}}}), E::InvalidDependencyString, "2mod:1.0.0"},
        {with({{"dependencies", {":1.0.0"}}}), E::InvalidDependencyString, ":1.0.0"},
        {with({{"dependencies", {""}}}), E::InvalidDependencyString, ""},
        {with({{"dependencies", {"other_mod:1.0"}}}), E::InvalidDependencyString, "other_mod:1.0"},
        {with({{"dependencies", {"ok:1.0.0"}}, {"optional_dependencies", {"bad id"}}}), E::InvalidDependencyString,
         "bad id"},
        {with({{"optional_dependencies", {false}}}), E::IncorrectManifestFieldType, "optional_dependencies"},
        // 13 native_libraries, 14 config_schema
        {with({{"native_libraries", json::array()}}), E::IncorrectManifestFieldType, "native_libraries"},
        {with({{"native_libraries", {{"lib", "f"}}}}), E::IncorrectManifestFieldType, "native_libraries"},
        {with({{"native_libraries", {{"lib", {1}}}}}), E::IncorrectManifestFieldType, "native_libraries"},
        {with({{"config_schema", json::array()}}), E::IncorrectManifestFieldType, "config_schema"},
        {with({{"config_schema", json::object()}}), E::MissingConfigSchemaField, "options"},
        {with({{"config_schema", {{"options", json::object()}}}}), E::IncorrectManifestFieldType, "options"},
        {with({{"config_schema", {{"options", {{{"name", "n"}}}}}}}), E::MissingConfigSchemaField, "id"},
        // Ids that would name a file outside the configuration folder.
        {with({{"id", ""}}), E::InvalidManifestSchema, "id"},
        {with({{"id", "."}}), E::InvalidManifestSchema, "id"},
        {with({{"id", ".."}}), E::InvalidManifestSchema, "id"},
        {with({{"id", "../../x"}, {"display_name", nullptr}}), E::InvalidManifestSchema, "id"},
        {with({{"id", "a\\b"}}), E::InvalidManifestSchema, "id"},
        {with({{"id", std::string("a\0b", 3)}}), E::InvalidManifestSchema, "id"},
        {with({{"id", "a\nb"}}), E::InvalidManifestSchema, "id"},
        {with({{"id", "a\x7f" "b"}}), E::InvalidManifestSchema, "id"},
        // Accepted: unknown keys, an empty author list, ids that are not of the dependency form.
        {with({{"unknown", {1, 2}}, {"authors", json::array()}, {"id", "My Mod-2.0 (ü)"}}), E::Good, untouched},
        {with({{"dependencies", {"*", ".", "_x9", "other_mod", "other_mod:1.0.0-rc.1"}}}), E::Good, untouched},
    };
    for (const ManifestCase& c : cases) {
        // Both rounds expect the same error and param, so a broken schema such as one without
        // "options" must be reported even when the caller supplies no Config.
        for (bool with_config : {false, true}) {
            // Planted again for each round; a value left by the previous parse would hide whether
            // this one wrote to param.
            std::string param = untouched;
            config::Config config;
            EXPECT_EQ(parse(c.text, param, with_config ? &config : nullptr), c.error) << c.text;
            EXPECT_EQ(param, c.param) << c.text;
        }
    }
}

// Optional keys are given values that differ from their defaults, so a key the parser skipped
// would show up. The second half parses the bare manifest to pin the defaults themselves.
TEST(ModManifest, FieldsOfAGoodManifest) {
    // Lists are deliberately out of alphabetical order and contain repeats, to show which orders
    // survive parsing and which entry of a duplicate is indexed.
    const std::string text = with({{"description", "Long"},
                                   {"short_description", "Short"},
                                   {"version", "01.02.03"},
                                   {"minimum_vuderu_version", "1.2.3-beta.1"},
                                   {"enabled_by_default", false},
                                   {"custom_gamemode", true},
                                   {"authors", {"b", "a"}},
                                   {"dependencies", {"base:1.0.1", "lib", "base:2.0.0+x"}},
                                   {"optional_dependencies", {"extra:0.3.0", "lib:9.0.0"}},
                                   {"native_libraries", {{"b", json::array()}, {"a", {"f1", "f0"}}}}});
    ModManifest m;
    std::string param;
    ASSERT_EQ(parse(text, param, nullptr, &m), E::Good);
    // game_id is a single string in the text but fills a list, here with exactly one element.
    EXPECT_EQ(m.mod_game_ids, std::vector<std::string>{"game"});
    EXPECT_EQ(m.mod_id, "my_mod");
    EXPECT_EQ(m.display_name, "My Mod");
    EXPECT_EQ(m.description, "Long");
    EXPECT_EQ(m.short_description, "Short");
    EXPECT_EQ(m.authors, (std::vector<std::string>{"b", "a"}));
    // Leading zeros are accepted and dropped: "01.02.03" compares equal to 1, 2, 3.
    EXPECT_EQ(m.version, (VersionNumber{1, 2, 3, ""}));
    // The suffix keeps its leading separator, "-" here and "+" in "+x" below.
    EXPECT_EQ(m.minimum_vuderu_version, (VersionNumber{1, 2, 3, "-beta.1"}));
    EXPECT_FALSE(m.enabled_by_default);
    EXPECT_TRUE(m.custom_gamemode);
    // Three required and two optional entries share one list, required first. Repeated ids are all
    // kept, so both "base" entries count. This must hold before the loop below indexes the list.
    ASSERT_EQ(m.dependencies.size(), 5u);
    // An entry without a version, like "lib", gets 0.0.0.
    const std::vector<std::tuple<std::string, VersionNumber, bool>> expected = {
        {"base", {1, 0, 1, ""}, false},   {"lib", {0, 0, 0, ""}, false}, {"base", {2, 0, 0, "+x"}, false},
        {"extra", {0, 3, 0, ""}, true}, {"lib", {9, 0, 0, ""}, true}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.dependencies[i].mod_id, std::get<0>(expected[i])) << i;
        EXPECT_EQ(m.dependencies[i].version, std::get<1>(expected[i])) << i;
        EXPECT_EQ(m.dependencies[i].optional, std::get<2>(expected[i])) << i;
    }
    // The map holds positions in the dependencies list: base 0, lib 1, base 2, extra 3, lib 4.
    // Later duplicates stay in the list but are not reachable through the map.
    EXPECT_EQ(m.dependencies_by_id.at("base"), 0u);  // the first of two keeps the entry
    EXPECT_EQ(m.dependencies_by_id.at("lib"), 1u);   // the required one
    EXPECT_EQ(m.dependencies_by_id.at("extra"), 3u);
    ASSERT_EQ(m.native_libraries.size(), 2u);
    // "a" comes first although the test wrote "b" first, because nlohmann::json keeps object
    // members sorted by key. The exports are an array, so "f1" stays ahead of "f0".
    EXPECT_EQ(m.native_libraries[0].name, "a");
    EXPECT_EQ(m.native_libraries[0].exports, (std::vector<std::string>{"f1", "f0"}));
    EXPECT_EQ(m.native_libraries[1].name, "b");
    EXPECT_TRUE(m.native_libraries[1].exports.empty());

    // A fresh manifest, so nothing from the first parse can pass for a default. Note that
    // enabled_by_default is true when the key is absent, unlike custom_gamemode.
    ModManifest defaults;
    ASSERT_EQ(parse(base_manifest().dump(), param, nullptr, &defaults), E::Good);
    EXPECT_TRUE(defaults.enabled_by_default);
    EXPECT_FALSE(defaults.custom_gamemode);
    EXPECT_TRUE(defaults.description.empty());
    EXPECT_TRUE(defaults.dependencies.empty());
}

namespace {

// The options sit two levels down, so nulls inside them survive the top-level removal done by
// with().
std::string with_options(const json& options) { return with({{"config_schema", {{"options", options}}}}); }

// Members of extra are assigned last and so override the three standard ones. Unlike in with(), a
// null is stored and not treated as removal, which the "step" null case relies on.
json option(const char* id, const char* type, const json& extra = json::object()) {
    json o = {{"id", id}, {"name", std::string("Name of ") + id}, {"type", type}};
    for (const auto& [key, value] : extra.items()) o[key] = value;
    return o;
}

}  // namespace

// Each option is parsed twice directly, with and without a Config, and once more inside a whole
// manifest, so both entry points must agree on error and param.
TEST(ModConfigSchema, OptionFailures) {
    struct Case {
        json option;
        E error;
        std::string param;
    };
    // Here param always names the key inside the option, never the option's id. Type names are
    // case-sensitive ("enum" is refused), while enum choices are compared without case, so "Low"
    // and "LOW" are duplicates. In {"Low", 2, "low"} the non-string entry is reported, not the
    // repeat. An Enum default must match one of the choices, so any default fails when there are
    // none. Rows that need a key to be absent are written out in full, since option() always adds
    // id, name and type.
    const std::vector<Case> cases = {
        {{{"name", "n"}, {"type", "Bool"}}, E::MissingConfigSchemaField, "id"},
        {{{"id", 5}, {"name", "n"}, {"type", "Bool"}}, E::IncorrectConfigSchemaFieldType, "id"},
        {{{"id", "a"}, {"type", "Bool"}}, E::MissingConfigSchemaField, "name"},
        {{{"id", "a"}, {"name", 1}, {"type", "Bool"}}, E::IncorrectConfigSchemaFieldType, "name"},
        {option("a", "Bool", {{"description", 1}}), E::IncorrectConfigSchemaFieldType, "description"},
        {{{"id", "a"}, {"name", "n"}}, E::MissingConfigSchemaField, "type"},
        {option("a", "enum"), E::IncorrectConfigSchemaFieldType, "type"},
        {{{"id", "a"}, {"name", "n"}, {"type", 1}}, E::IncorrectConfigSchemaFieldType, "type"},
        {option("a", "Enum", {{"options", {"Low", "LOW"}}}), E::DuplicateEnumStrings, "options"},
        {option("a", "Enum", {{"options", {"Low", 2, "low"}}}), E::IncorrectConfigSchemaFieldType, "options"},
        {option("a", "Enum", {{"options", "Low"}}), E::IncorrectConfigSchemaFieldType, "options"},
        {option("a", "Enum", {{"options", {"Off", "On"}}, {"default", 1}}), E::IncorrectConfigSchemaFieldType,
         "default"},
        {option("a", "Enum", {{"options", {"Off", "On"}}, {"default", "Mid"}}), E::InvalidConfigSchemaDefault,
         "default"},
        {option("a", "Enum", {{"default", "Off"}}), E::InvalidConfigSchemaDefault, "default"},
        {option("a", "Number", {{"min", "0"}}), E::IncorrectConfigSchemaFieldType, "min"},
        {option("a", "Number", {{"max", true}}), E::IncorrectConfigSchemaFieldType, "max"},
        {option("a", "Number", {{"step", nullptr}}), E::IncorrectConfigSchemaFieldType, "step"},
        {option("a", "Number", {{"precision", "2"}}), E::IncorrectConfigSchemaFieldType, "precision"},
        {option("a", "Number", {{"percent", 1}}), E::IncorrectConfigSchemaFieldType, "percent"},
        {option("a", "Number", {{"default", "1"}}), E::IncorrectConfigSchemaFieldType, "default"},
        {option("a", "String", {{"default", 1}}), E::IncorrectConfigSchemaFieldType, "default"},
        {option("a", "Bool", {{"default", "true"}}), E::IncorrectConfigSchemaFieldType, "default"},
        // Keys of other types are ignored.
        {option("a", "Bool", {{"min", "x"}, {"options", 5}}), E::Good, ""},
    };
    for (const Case& c : cases) {
        for (bool with_config : {false, true}) {
            config::Config config;
            std::string param;
            EXPECT_EQ(parse_mod_config_option(c.option, with_config ? &config : nullptr, param), c.error)
                << c.option.dump();
            EXPECT_EQ(param, c.param) << c.option.dump();
            // The conditional binds last, so this reads as (Good and with_config) ? 1 : 0. A
            // failing option must leave the Config empty, with no half-built entry.
            EXPECT_EQ(config.option_count(), c.error == E::Good && with_config ? 1u : 0u) << c.option.dump();
        }
        // The same failure through the manifest, after a good option that stays added.
        config::Config config;
        // Starts empty because the accepted row expects param to be left as "".
        std::string param;
        EXPECT_EQ(parse(with_options({option("first", "Bool"), c.option}), param, &config), c.error)
            << c.option.dump();
        EXPECT_EQ(param, c.param) << c.option.dump();
        // Options are added as they are read and not rolled back, so after a failed parse the
        // Config can hold the ones that came before the fault.
        EXPECT_TRUE(config.has_option("first"));
    }
}

// Covers each option type once with its keys set, and Enum and Number once more with none, to pin
// conversions and defaults.
TEST(ModConfigSchema, OptionsBuilt) {
    config::Config config;
    std::string param;
    // The numbers mix signed, unsigned and floating JSON values on purpose, since all must be
    // taken. The default "on" differs in case from the choice "On" and must still find it.
    const std::string text = with_options({
        option("mode", "Enum", {{"options", {"Off", "On"}}, {"default", "on"}, {"description", "d"}}),
        option("empty", "Enum"),
        option("level", "Number",
               {{"min", -1}, {"max", 10u}, {"step", 0.5}, {"precision", 2.9}, {"percent", true}, {"default", 3}}),
        option("plain", "Number"),
        option("name", "String", {{"default", "abc"}}),
        option("flag", "Bool"),
    });
    ASSERT_EQ(parse(text, param, &config), E::Good) << param;
    // Checked before the lookups by id below, which assume that all six were added.
    ASSERT_EQ(config.option_count(), 6u);

    const config::ConfigOption& mode = config.get_option_by_id("mode");
    EXPECT_EQ(mode.name, "Name of mode");
    EXPECT_EQ(mode.description, "d");
    EXPECT_FALSE(mode.hidden);
    // std::get throws if the variant holds another alternative, so this also checks that "Enum"
    // produced enum details.
    const auto& mode_details = std::get<config::EnumOptionDetails>(mode.details);
    ASSERT_EQ(mode_details.choices.size(), 2u);
    // A choice's value is its position in the options array, so "On" in {"Off", "On"} is 1. Its
    // key and its name both take the original spelling.
    EXPECT_EQ(mode_details.choices[1].value, 1u);
    EXPECT_EQ(mode_details.choices[1].key, "On");
    EXPECT_EQ(mode_details.choices[1].name, "On");
    EXPECT_EQ(mode_details.default_value, 1u);
    // No value was ever set, so the default is what comes back, as the choice's number and not its
    // text.
    EXPECT_EQ(config.get_option_value("mode"), config::ConfigValue(uint32_t{1}));

    // An Enum without choices is accepted as long as it names no default; its default value is
    // then 0.
    const auto& empty = std::get<config::EnumOptionDetails>(config.get_option_by_id("empty").details);
    EXPECT_TRUE(empty.choices.empty());
    EXPECT_EQ(empty.default_value, 0u);

    const auto& level = std::get<config::NumberOptionDetails>(config.get_option_by_id("level").details);
    EXPECT_EQ(level.min, -1.0);
    EXPECT_EQ(level.max, 10.0);
    EXPECT_EQ(level.step, 0.5);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(level.precision, 2);
    EXPECT_TRUE(level.percent);
    EXPECT_EQ(level.default_value, 3.0);
    // All numeric keys are optional for a Number.
    const auto& plain = std::get<config::NumberOptionDetails>(config.get_option_by_id("plain").details);
    EXPECT_EQ(plain.min + plain.max + plain.step + plain.default_value, 0.0);
    EXPECT_EQ(plain.precision, 0);
    EXPECT_FALSE(plain.percent);

    EXPECT_EQ(config.get_option_value("name"), config::ConfigValue(std::string("abc")));
    // A Bool without a default reads as false.
    EXPECT_EQ(config.get_option_value("flag"), config::ConfigValue(false));
}

// Covers the rules that disable or hide one option depending on another's value, including which
// source types can be used and what each rule is turned into.
TEST(ModConfigSchema, OptionDependencies) {
    // The sources are a Bool, an Enum whose choices number Off 0, On 1 and Auto 2, and a Number
    // and a String, neither of which can drive a rule.
    const json source_options = {option("flag", "Bool"), option("mode", "Enum", {{"options", {"Off", "On", "Auto"}}}),
                                 option("level", "Number"), option("text", "String")};
    struct Case {
        const char* key;
        json rule;
        E error;  // with a Config; without one every case passes
        // The expected trigger values in order: booleans for a Bool source, choice numbers for an
        // Enum source.
        std::vector<config::ConfigValue> values;
    };
    // Choice names match without case, so "on" and "AUTO" give 1 and 2, but option ids are exact
    // and "Flag" is not found. An unknown choice ends the list: {"On", "bogus", "Off"} keeps only
    // 1, and {"bogus", "On"} keeps nothing, which is an error just like an empty list. A Bool
    // source needs a real boolean, not "true".
    const std::vector<Case> cases = {
        {"disabled_from", {{"id", "flag"}, {"matches", true}}, E::Good, {true}},
        {"hidden_from", {{"id", "flag"}, {"matches", false}}, E::Good, {false}},
        {"disabled_from", {{"id", "mode"}, {"matches", {"on", "AUTO"}}}, E::Good, {uint32_t{1}, uint32_t{2}}},
        {"hidden_from", {{"id", "mode"}, {"matches", {"On", "bogus", "Off"}}}, E::Good, {uint32_t{1}}},
        {"disabled_from", {{"id", "later"}, {"matches", true}}, E::Good, {true}},  // declared after it
        {"hidden_from", {{"id", "mode"}, {"matches", {"bogus", "On"}}}, E::InvalidHiddenOptionDependency, {}},
        {"hidden_from", {{"id", "mode"}, {"matches", json::array()}}, E::InvalidHiddenOptionDependency, {}},
        {"hidden_from", {{"id", "level"}, {"matches", {1}}}, E::InvalidHiddenOptionDependency, {}},
        {"hidden_from", {{"id", "text"}, {"matches", "a"}}, E::InvalidHiddenOptionDependency, {}},
        {"hidden_from", {{"id", "flag"}, {"matches", "true"}}, E::InvalidHiddenOptionDependency, {}},
        {"disabled_from", {{"id", "absent"}, {"matches", true}}, E::InvalidDisableOptionDependency, {}},
        {"disabled_from", {{"id", "Flag"}, {"matches", true}}, E::InvalidDisableOptionDependency, {}},
        {"disabled_from", {{"matches", true}}, E::InvalidDisableOptionDependency, {}},
        {"disabled_from", {{"id", "flag"}}, E::InvalidDisableOptionDependency, {}},
        {"disabled_from", "flag", E::InvalidDisableOptionDependency, {}},
    };
    for (const Case& c : cases) {
        json options = source_options;
        options.push_back(option("dependent", "Bool", {{c.key, c.rule}}));
        // Added after the dependent option, so the rule naming "later" only works if sources are
        // looked up once all options are known.
        options.push_back(option("later", "Bool"));
        const std::string text = with_options(options);
        std::string param;
        // Rules are not checked without a Config, not even their shape. Good from such a parse
        // therefore says nothing about whether the rules are valid.
        EXPECT_EQ(parse(text, param, nullptr), E::Good) << c.rule.dump();

        config::Config config;
        param.clear();
        // Ends the test on a mismatch, because the checks below read a schema that only a matching
        // result fills.
        ASSERT_EQ(parse(text, param, &config), c.error) << c.rule.dump();
        if (c.error != E::Good) {
            // param names the kind of rule that failed, not the option that carries it.
            EXPECT_EQ(param, c.error == E::InvalidHiddenOptionDependency ? "hidden_from" : "disabled_from");
            continue;
        }
        const bool disable = std::string(c.key) == "disabled_from";
        const config::OptionDependencies& deps = disable ? config.get_config_schema().disabled_dependencies
                                                         : config.get_config_schema().hidden_dependencies;
        // The dependency tables are keyed by option index, so ids have to be translated first.
        const size_t dependent = config.get_config_schema().option_index.at("dependent");
        // Confirmed before the at() below, which would throw on a missing entry.
        ASSERT_EQ(deps.trigger_values.count(dependent), 1u) << c.rule.dump();
        EXPECT_EQ(deps.trigger_values.at(dependent), c.values) << c.rule.dump();
        // Reading "id" from a const json requires the key to exist; rules without one have already
        // left through the continue above.
        const size_t source = config.get_config_schema().option_index.at(c.rule["id"].get<std::string>());
        // The same link is stored the other way round, from source to dependents, and both
        // directions have to agree.
        EXPECT_EQ(deps.dependents.at(source).count(dependent), 1u);
    }
}
