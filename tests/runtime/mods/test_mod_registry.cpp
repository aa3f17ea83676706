// The registry's own operations, on registries made by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/mods/mod_registry.h"
#include "runtime/version_number.h"

using namespace vuderu;
using namespace vuderu::mods;

namespace {

// Builds a manifest directly, with no JSON or file behind it. Fields not set here keep their
// defaults, so a test sets just those it is about.
ModManifest manifest_of(const std::string& id, const std::string& path = "") {
    ModManifest m;
    m.mod_id = id;
    m.display_name = "Mod " + id;
    m.mod_root_path = path;
    return m;
}

// Goes straight to add_opened_mod, past the opening checks, so paths such as "/mods/code.nrm" need
// not exist and the content types are taken as given.
void add(ModRegistry& r, const std::string& id, std::vector<ModContentTypeId> types = {},
         const std::string& path = "") {
    r.add_opened_mod(manifest_of(id, path), config::Config(), {}, std::move(types), {});
}

// The callbacks are plain functions with no state of their own, so they record their calls here.
// The list outlives a test; clear it before checking.
std::vector<std::string> g_calls;
void record_a(ModRegistry&, OpenedMod& mod) { g_calls.push_back("a:" + mod.manifest.mod_id); }
void record_b(ModRegistry&, OpenedMod& mod) { g_calls.push_back("b:" + mod.manifest.mod_id); }

}  // namespace

// Two content types are built in, with the ids 0 and 1, and the only package extension is ".nrm".
// Ids are positions in content_types, so the first type registered by a caller becomes 2.
TEST(ModRegistry, FreshRegistry) {
    ModRegistry r;
    ASSERT_EQ(r.content_types.size(), 2u);
    EXPECT_EQ(r.content_types[0].content_filename, "mod_syms.bin");
    EXPECT_FALSE(r.content_types[0].allow_runtime_toggle);
    EXPECT_EQ(r.content_types[0].on_enabled, &on_code_content_enabled);
    EXPECT_EQ(r.content_types[1].content_filename, "patch.bps");
    EXPECT_EQ(r.content_types[1].on_enabled, nullptr);
    EXPECT_EQ(r.code_content_type, 0u);
    EXPECT_EQ(r.rom_patch_content_type, 1u);
    ASSERT_EQ(r.container_types.size(), 1u);
    EXPECT_TRUE(r.container_types.at(".nrm").supported_content_types.empty());
    EXPECT_TRUE(r.container_types.at(".nrm").requires_manifest);
    EXPECT_TRUE(r.mod_game_id_indices.empty());
    EXPECT_EQ(r.num_opened_mods(), 0u);
    EXPECT_EQ(r.current_mod_game_index, -1);
    EXPECT_EQ(r.num_events, 0u);
    EXPECT_EQ(r.register_content_type({"ve64.json", true}), 2u);
}

TEST(ModRegistry, ContainerTypeRegistration) {
    ModRegistry r;
    // Gets id 2, so the valid ids in the rows below are 0 to 2; that is why {5} and {2, 3} are
    // refused.
    r.register_content_type({"ve64.json", true});
    struct Row {
        const char* extension;
        std::vector<ModContentTypeId> types;
        bool requires_manifest;
        bool accepted;
    };
    // The rows build on one another. "zip" is accepted once and refused the second time, and "nrm"
    // is taken from the start. "pak" is refused twice for an unknown type and then accepted, so a
    // refusal must not reserve the name. Extensions are given without a dot.
    const Row rows[] = {
        {"zip", {0}, true, true},       {"zip", {1}, false, false},     {"offline.nrm", {}, true, false},
        {".zip", {}, true, false},      {"nrm", {}, false, false},      {"pak", {5}, true, false},
        {"pak", {2, 3}, true, false},   {"pak", {2, 0}, false, true},   {"", {}, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(r.register_container_type(row.extension, row.types, row.requires_manifest), row.accepted)
            << row.extension;
    }
    // The built-in ".nrm" plus the three accepted rows: ".zip", ".pak" and "." for the empty
    // extension.
    EXPECT_EQ(r.container_types.size(), 4u);
    // Still the first registration's type; the refused second row had {1} and false.
    EXPECT_EQ(r.container_types.at(".zip").supported_content_types, std::vector<ModContentTypeId>{0});
    EXPECT_TRUE(r.container_types.at(".zip").requires_manifest);
    EXPECT_EQ(r.container_types.at(".pak").supported_content_types, (std::vector<ModContentTypeId>{2, 0}));
    EXPECT_FALSE(r.container_types.at(".pak").requires_manifest);
    EXPECT_TRUE(r.container_types.at(".nrm").requires_manifest);
    EXPECT_EQ(r.container_types.count("."), 1u);
}

TEST(ModRegistry, GameIdsInMemoryModsAndBlockedMods) {
    ModRegistry r;
    // The repeated "a" keeps index 0 and uses up no number, so "b" stays at 1.
    for (const char* id : {"a", "b", "a"}) r.register_mod_game_id(id);
    EXPECT_EQ(r.mod_game_id_indices.size(), 2u);
    EXPECT_EQ(r.mod_game_id_indices.at("a"), 0u);
    EXPECT_EQ(r.mod_game_id_indices.at("b"), 1u);

    // Different sizes show which registration was kept. The first one wins, and the registry holds
    // the caller's own pointer, not a copy.
    const uint8_t first[4] = {}, second[8] = {};
    r.add_in_memory_mod("m", first, sizeof(first));
    r.add_in_memory_mod("m", second, sizeof(second));
    EXPECT_EQ(r.in_memory_mods.at("m").data, first);
    EXPECT_EQ(r.in_memory_mods.at("m").size, 4u);

    // Here the later entry replaces the earlier, the reverse of mods in memory.
    r.register_blocked_mod("x", 1, VersionNumber{1, 0, 0, ""});
    r.register_blocked_mod("x", 2, VersionNumber{2, 1, 0, "-b"});
    EXPECT_EQ(r.blocked_mods.at("x").reason, 2);
    EXPECT_EQ(r.blocked_mods.at("x").version, (VersionNumber{2, 1, 0, "-b"}));
}

TEST(ModRegistry, OpenedModsTheirNamesAndToggling) {
    ModRegistry r;
    // This is id 2, a type that allows toggling, unlike code with id 0.
    const ModContentTypeId pack = r.register_content_type({"ve64.json", true});
    add(r, "first");                       // from memory: empty path
    add(r, "second");                      // the empty name stays with the first
    add(r, "code", {0}, "/mods/code.nrm");
    add(r, "pack", {pack}, "/mods/sub/pack");
    add(r, "both", {0, pack}, "relative");
    ASSERT_EQ(r.num_opened_mods(), 5u);
    EXPECT_EQ(r.opened_mods_by_filename.at(""), 0u);
    EXPECT_EQ(r.opened_mods_by_filename.at("code.nrm"), 2u);
    EXPECT_EQ(r.opened_mods_by_filename.at("pack"), 3u);
    EXPECT_EQ(r.opened_mods_by_filename.at("relative"), 4u);
    // The second mod lost the empty file name to the first but is still found by its id.
    EXPECT_EQ(r.opened_mods_by_id.at("second"), 1u);
    EXPECT_EQ(r.opened_mods_order, (std::vector<size_t>{0, 1, 2, 3, 4}));
    ASSERT_NE(r.opened_mods[2].vuderuiler_context, nullptr);
    EXPECT_TRUE(r.opened_mods[2].vuderuiler_context->functions.empty());
    EXPECT_TRUE(r.opened_mods[0].runtime_toggleable);   // no content at all
    EXPECT_FALSE(r.opened_mods[2].runtime_toggleable);  // code
    EXPECT_TRUE(r.opened_mods[3].runtime_toggleable);   // a texture pack only
    // Holds code as well as the pack, and one type that forbids toggling decides for the whole
    // mod.
    EXPECT_FALSE(r.opened_mods[4].runtime_toggleable);
    EXPECT_EQ(r.get_mod_display_name(3), "Mod pack");
    EXPECT_EQ(r.get_mod_path_by_index(2), "/mods/code.nrm");
    EXPECT_EQ(r.get_mod_id(4), "both");

    r.register_mod_game_id("g");
    // Fills these by hand, so that each has something to lose. Clearing drops what belongs to the
    // opened mods and keeps registrations and the latest game mode.
    r.mod_ids.insert("first");
    r.enabled_mods.insert("first");
    r.auto_enabled_mods.insert("other");
    r.latest_game_mode = "mode";
    r.clear_opened_mods();
    EXPECT_EQ(r.num_opened_mods(), 0u);
    EXPECT_TRUE(r.opened_mods_by_id.empty() && r.opened_mods_by_filename.empty() && r.opened_mods_order.empty());
    EXPECT_TRUE(r.mod_ids.empty() && r.enabled_mods.empty() && r.auto_enabled_mods.empty());
    // The two built-in types and the pack.
    EXPECT_EQ(r.content_types.size(), 3u);
    EXPECT_EQ(r.mod_game_id_indices.size(), 1u);
    EXPECT_EQ(r.latest_game_mode, "mode");
}

TEST(ModRegistry, PrepareModLoad) {
    set_project_version(VersionNumber{1, 2, 0, ""});
    ModRegistry r;
    const ModContentTypeId a = r.register_content_type({"a.json", true, record_a});
    const ModContentTypeId b = r.register_content_type({"b.json", true, record_b});
    // The ids here are 3, 0, 2, neither rising nor falling, so the order of the calls can only
    // come from this list.
    add(r, "mod", {b, 0, a});
    OpenedMod& mod = r.opened_mods[0];
    // Left over as if from an earlier load; it must be gone even when the mod is refused.
    mod.section_vrams = {0x81000000u};

    g_calls.clear();
    // One minor version above the project's 1.2.0, so the mod is refused and the version it needs
    // comes back in param.
    mod.manifest.minimum_vuderu_version = VersionNumber{1, 3, 0, ""};
    std::string param;
    EXPECT_EQ(r.prepare_mod_load(mod, param), ModLoadError::RequiresNewerVersion);
    EXPECT_EQ(param, "1.3.0");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(mod.section_vrams.empty());

    mod.manifest.minimum_vuderu_version = VersionNumber{1, 2, 0, "-beta"};
    // Puts the mod in the current load by hand; its code content is added to loaded_code_mods only
    // if it is found here.
    r.loaded_mods_by_id["mod"] = 0;
    param.clear();
    EXPECT_EQ(r.prepare_mod_load(mod, param), ModLoadError::Good);
    EXPECT_EQ(param, "");
    // Content type 0 has its own callback, which adds the mod to the code mods instead of to this
    // list.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:mod", "a:mod"}));
    EXPECT_EQ(r.loaded_code_mods, std::vector<size_t>{0});

    // A mod outside the current load adds nothing to the code mods.
    r.loaded_mods_by_id.clear();
    // The mod still prepares well, but the list stays {0} and does not become {0, 0}.
    EXPECT_EQ(r.prepare_mod_load(mod, param), ModLoadError::Good);
    EXPECT_EQ(r.loaded_code_mods, std::vector<size_t>{0});
}

TEST(ModRegistry, DependencyStatus) {
    ModRegistry r;
    ModManifest m = manifest_of("user");
    m.dependencies = {{"lib", VersionNumber{1, 0, 1, ""}, false}, {"opt", VersionNumber{}, true},
                      {"old", VersionNumber{1, 0, 0, ""}, false}};
    // Each value is the position in dependencies above and has to match it.
    m.dependencies_by_id = {{"lib", 0}, {"opt", 1}, {"old", 2}};
    r.add_opened_mod(std::move(m), config::Config(), {}, {}, {});
    ModManifest lib = manifest_of("lib");
    lib.version = VersionNumber{1, 0, 0, ""};
    r.add_opened_mod(std::move(lib), config::Config(), {}, {}, {});
    ModManifest old = manifest_of("old");
    old.version = VersionNumber{1, 0, 0, "-rc"};
    r.add_opened_mod(std::move(old), config::Config(), {}, {}, {});
    add(r, "stranger");
    // Indices follow the order of adding, with "user" at 0. "opt" is declared but not loaded,
    // which gives the result 2 below.
    r.loaded_mods_by_id = {{"lib", 1}, {"old", 2}, {"stranger", 3}};

    EXPECT_EQ(r.is_dependency_met(0, "stranger"), 1);  // loaded, but not declared
    EXPECT_EQ(r.is_dependency_met(0, "opt"), 2);
    EXPECT_EQ(r.is_dependency_met(0, "lib"), 3);       // 1.0.0 loaded, 1.0.1 required
    EXPECT_EQ(r.is_dependency_met(0, "old"), 0);       // the suffix takes no part
}
