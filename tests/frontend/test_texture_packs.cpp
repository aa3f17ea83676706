// Mods' texture packs: the enable and secondary switches as queued actions, the
// list handed to the renderer's texture cache, the mod's own switch option.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/error_report.h"
#include "frontend/program_config.h"
#include "frontend/renderer/texture_packs.h"
#include "runtime/mods/mod_registry.h"

namespace {

using namespace vuderuui::renderer;
namespace cfg = vuderu::config;

// Records what the texture cache is told.
class RecordingTarget : public TexturePackTarget {
public:
    // Flattens a load into one string, "load" followed by a space and a path per directory in the
    // order given, so a test can compare whole call lists. An empty list would show as a bare
    // "load", which keeps it apart from "clear".
    void load_replacement_directories(const std::vector<ReplacementDirectory>& directories) override {
        std::string line = "load";
        for (const ReplacementDirectory& d : directories) line += " " + d.pack_path.string();
        calls.push_back(line);
    }
    void clear_replacement_directories() override { calls.push_back("clear"); }
    std::vector<std::string> calls;
};

std::vector<std::string> g_pack_boxes;

// The action queue and the message box hook belong to the process, not to an object, so the queue
// is emptied on each side of a test and the hook is removed at its end. Otherwise an action left
// by one test would be applied by the next one's switches.
class TexturePacks : public ::testing::Test {
protected:
    void SetUp() override {
        vuderuui::renderer::detail::clear_texture_pack_actions();
        vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
        g_pack_boxes.clear();
        vuderuui::set_message_box_hook([](const std::string&, const std::string& text) { g_pack_boxes.push_back(text); });
    }
    void TearDown() override {
        vuderuui::renderer::detail::clear_texture_pack_actions();
        vuderuui::set_message_box_hook(nullptr);
    }
    // Makes switches with a resolver from mod id to pack path, for example "a" to /mods/a.nrm. The
    // id "unknown" gives an empty path, which stands for a mod without a known file. The return
    // type is spelled out because it can't be deduced from a braced empty return.
    TexturePackSwitches Switches() {
        return TexturePackSwitches([](const std::string& id) -> std::filesystem::path {
            if (id == "unknown") return {};
            return "/mods/" + id + ".nrm";
        });
    }
};

// Sends each action list through the shared queue and compares what reaches the target. A pack
// loads when its mod is enabled, its secondary switch isn't off and its path is known; if no pack
// is left, the cache is cleared instead of being handed an empty list.
TEST_F(TexturePacks, SwitchTable) {
    struct Case {
        const char* name;
        std::vector<TexturePackAction> actions;
        std::vector<std::string> calls;
    };
    // The two switches are independent, so "a" ends in "clear" whether its secondary switch goes
    // off before or after the enabling. Between opposite actions on the same switch the later one
    // counts.
    const Case cases[] = {
        {"nothing queued: the packs stay as they are", {}, {}},
        {"enabled", {TexturePackEnableAction{"a"}}, {"load /mods/a.nrm"}},
        {"enabled, then its own switch off", {TexturePackEnableAction{"a"}, TexturePackSecondaryDisableAction{"a"}},
         {"clear"}},
        {"switch off before enabling: still off",
         {TexturePackSecondaryDisableAction{"a"}, TexturePackEnableAction{"a"}}, {"clear"}},
        {"switched off and on again",
         {TexturePackEnableAction{"a"}, TexturePackSecondaryDisableAction{"a"}, TexturePackSecondaryEnableAction{"a"}},
         {"load /mods/a.nrm"}},
        {"enabled then disabled", {TexturePackEnableAction{"a"}, TexturePackDisableAction{"a"}}, {"clear"}},
        {"two mods load in ascending id order", {TexturePackEnableAction{"b"}, TexturePackEnableAction{"a"}},
         {"load /mods/a.nrm /mods/b.nrm"}},
        {"an update alone reloads the same (empty) list", {TexturePackUpdateAction{}}, {"clear"}},
        {"a mod without a known path is skipped, not loaded from the current folder",
         {TexturePackEnableAction{"unknown"}, TexturePackEnableAction{"c"}}, {"load /mods/c.nrm"}},
        {"only a mod without a known path: nothing to load", {TexturePackEnableAction{"unknown"}}, {"clear"}},
    };
    for (const Case& c : cases) {
        // Each case gets new switches, because the enabled and secondary sets outlive a call to
        // apply_queued_actions and would carry over. The queue needs no reset here, since applying
        // the actions uses them up.
        TexturePackSwitches switches = Switches();
        RecordingTarget target;
        for (const TexturePackAction& action : c.actions) queue_texture_pack_action(action);
        // The result says whether anything was queued, not whether the list changed: the case with
        // an update alone returns true although its list is still empty.
        EXPECT_EQ(switches.apply_queued_actions(target), !c.actions.empty()) << c.name;
        EXPECT_EQ(target.calls, c.calls) << c.name;
    }
}

TEST_F(TexturePacks, TheSecondarySetLastsAcrossFramesAndUpdatesReloadTheSameList) {
    TexturePackSwitches switches = Switches();
    RecordingTarget target;
    // Switches off a mod that isn't enabled yet. The choice is remembered for later passes, and as
    // there is no pack to load the first pass records "clear".
    secondary_disable_texture_pack("a");
    switches.apply_queued_actions(target);
    queue_texture_pack_action(TexturePackEnableAction{"a"});
    queue_texture_pack_action(TexturePackEnableAction{"b"});
    switches.apply_queued_actions(target);
    EXPECT_FALSE(switches.apply_queued_actions(target)) << "nothing new: no rebuild";
    // An update names no mod and changes no set, yet the next pass sends the list again, hence the
    // second "load /mods/b.nrm".
    trigger_texture_pack_update();
    switches.apply_queued_actions(target);
    secondary_enable_texture_pack("a");
    switches.apply_queued_actions(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"clear", "load /mods/b.nrm", "load /mods/b.nrm",
                                                      "load /mods/a.nrm /mods/b.nrm"}));
}

// The packs of enabled mods whose own switch is off are named, so that the
// cache leaves them out of the port's list as well; a disabled mod's are not.
TEST_F(TexturePacks, ThePacksSwitchedOffAreTheEnabledModsWithTheirSwitchOff) {
    TexturePackSwitches switches = Switches();
    RecordingTarget target;
    // Enabled are a, b, c and, further down, unknown; switched off are a, c, d and unknown. That
    // leaves b to load, and a and c to be reported as off in ascending order. d isn't enabled and
    // unknown has no path, so neither shows up in either list.
    for (const char* id : {"c", "a", "b"}) queue_texture_pack_action(TexturePackEnableAction{id});
    for (const char* id : {"c", "a", "d", "unknown"}) secondary_disable_texture_pack(id);
    queue_texture_pack_action(TexturePackEnableAction{"unknown"});
    switches.apply_queued_actions(target);
    EXPECT_EQ(target.calls, std::vector<std::string>{"load /mods/b.nrm"});
    std::vector<std::string> off;
    for (const ReplacementDirectory& d : switches.switched_off_packs()) off.push_back(d.pack_path.string());
    EXPECT_EQ(off, (std::vector<std::string>{"/mods/a.nrm", "/mods/c.nrm"}));
}

// Builds an option whose details match its type. enum_values matters for Enum alone: with 2, the
// choices are value 0 with key "v0" and value 1 with key "v1". A Bool keeps the default details.
cfg::ConfigOption Option(const std::string& id, cfg::ConfigOptionType type, size_t enum_values = 0) {
    cfg::ConfigOption option;
    option.id = id;
    option.type = type;
    if (type == cfg::ConfigOptionType::Enum) {
        cfg::EnumOptionDetails details;
        for (size_t i = 0; i < enum_values; ++i) {
            cfg::EnumOptionChoice choice;
            choice.value = static_cast<uint32_t>(i);
            choice.key = "v" + std::to_string(i);
            details.choices.push_back(choice);
        }
        option.details = details;
    } else if (type == cfg::ConfigOptionType::Number) {
        option.details = cfg::NumberOptionDetails{};
    } else if (type == cfg::ConfigOptionType::String) {
        option.details = cfg::StringOptionDetails{};
    }
    return option;
}

TEST_F(TexturePacks, OptionValidationAndItsMessages) {
    const std::string wrong_count =
        "Mod has the special config option id for enabling an HD texture pack (\"_vuderu_texture_pack_enabled\"), "
        "but the config option doesn't have exactly 2 values.";
    const std::string not_enum =
        "Mod has the special config option id for enabling an HD texture pack (\"_vuderu_texture_pack_enabled\"), "
        "but the config option is not an enum.";
    struct Case {
        cfg::ConfigOption option;
        bool valid;
        std::string message;  // with reporting on
    };
    using T = cfg::ConfigOptionType;
    // An option with another id is refused silently. With the special id, a Bool or an Enum of two
    // values passes, and a wrong count and a wrong type each have their own message.
    const Case cases[] = {
        {Option("other_option", T::Bool), false, ""},
        {Option(kTexturePackOptionId, T::Bool), true, ""},
        {Option(kTexturePackOptionId, T::Enum, 2), true, ""},
        {Option(kTexturePackOptionId, T::Enum, 3), false, wrong_count},
        {Option(kTexturePackOptionId, T::Enum, 1), false, wrong_count},
        {Option(kTexturePackOptionId, T::Number), false, not_enum},
        {Option(kTexturePackOptionId, T::String), false, not_enum},
    };
    for (const Case& c : cases) {
        g_pack_boxes.clear();
        EXPECT_EQ(validate_texture_pack_option(c.option, false), c.valid) << c.option.id;
        EXPECT_TRUE(g_pack_boxes.empty()) << "no message without reporting";
        // Standard error is captured around the reporting call alone. GoogleTest allows one
        // capture at a time, so the text has to be collected before the next case starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(validate_texture_pack_option(c.option, true), c.valid) << c.option.id;
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.message.empty()) {
            EXPECT_TRUE(g_pack_boxes.empty());
        } else {
            EXPECT_EQ(g_pack_boxes, std::vector<std::string>{c.message});
            EXPECT_NE(err.find(c.message), std::string::npos) << "also on standard error";
        }
    }
}

// Enabling a mod also queues the value of its own option as the secondary switch: a Bool that is
// false means off, an enum at value 1 means on. A mod without the option simply loads, and an
// invalid option leaves the secondary set untouched.
TEST_F(TexturePacks, EnablingAModQueuesItsOwnSwitch) {
    using vuderu::mods::ModManifest;
    vuderu::mods::ModRegistry registry;
    auto add = [&](const std::string& id, auto configure) {
        ModManifest m;
        m.mod_id = id;
        m.mod_root_path = "/mods/" + id + ".nrm";
        cfg::Config config;
        configure(config);
        registry.add_opened_mod(std::move(m), std::move(config), {}, {}, {});
        return registry.opened_mods.size() - 1;
    };
    const std::vector<cfg::EnumOptionChoice> two = {{0, "off", "Off"}, {1, "on", "On"}};
    const std::vector<cfg::EnumOptionChoice> three = {{0, "a", "A"}, {1, "b", "B"}, {2, "c", "C"}};
    const size_t plain = add("plain", [](cfg::Config&) {});
    const size_t bool_off = add("bool_off", [](cfg::Config& c) {
        c.add_bool_option(kTexturePackOptionId, "Pack", "", false);
    });
    const size_t enum_on = add("enum_on", [&](cfg::Config& c) {
        c.add_enum_option(kTexturePackOptionId, "Pack", "", two, 1);
    });
    const size_t enum_three = add("enum_three", [&](cfg::Config& c) {
        c.add_enum_option(kTexturePackOptionId, "Pack", "", three, 0);
    });

    TexturePackSwitches switches([](const std::string& id) { return std::filesystem::path("/mods/" + id + ".nrm"); });
    RecordingTarget target;
    // A pack switched off earlier stays off for a mod whose option is invalid.
    secondary_disable_texture_pack("enum_three");
    // Of the four, plain and enum_on load. bool_off is held back by its default of false, and
    // enum_three by the disable queued above, which enabling must not undo.
    for (size_t index : {plain, bool_off, enum_on, enum_three})
        enable_texture_pack(registry, registry.opened_mods[index]);
    switches.apply_queued_actions(target);
    EXPECT_EQ(target.calls, std::vector<std::string>{"load /mods/enum_on.nrm /mods/plain.nrm"});
    EXPECT_TRUE(g_pack_boxes.empty()) << "enabling checks the option without a message";

    disable_texture_pack(registry, registry.opened_mods[plain]);
    switches.apply_queued_actions(target);
    EXPECT_EQ(target.calls.back(), "load /mods/enum_on.nrm");
}

TEST(TexturePackRegistry, PathsOfModsTheRegistryKnows) {
    // Lookups of an id that no mod has answer with empty values instead of failing: an empty path,
    // a schema without options and a monostate value.
    EXPECT_TRUE(vuderu::mods::get_mod_path("no such mod").empty());
    vuderu::mods::ModRegistry registry;
    EXPECT_TRUE(registry.get_mod_config_schema("no such mod").options.empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(registry.get_mod_config_value("no such mod", "x")));
}

}  // namespace
