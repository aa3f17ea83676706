// Opening mods into the registry: packages (deflated, zstd, from memory),
// folders, default manifests, duplicates, other games, content types,
// thumbnails and stored option values; and the start-up scan's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

using namespace vuderu;
using namespace vuderu::mods;
namespace fs = std::filesystem;
using cvtest::ZipEntry;
using Method = ZipEntry::Method;
using nlohmann::json;
using testing::HasSubstr;

namespace {

// Every call gives a complete manifest for a mod of version 1.4.2-rc; the keys of extra are
// assigned last, so they add a field or replace a default. With extra {"config_schema", 1} the
// usual six fields stay and a seventh of the wrong type joins them.
std::string manifest(const std::string& id, const std::string& game = "game", const json& extra = json::object()) {
    json doc = {{"game_id", game},       {"id", id},           {"display_name", "Mod " + id},
                {"version", "1.4.2-rc"}, {"authors", {"me"}}, {"minimum_vuderu_version", "0.1.0"}};
    for (const auto& [key, value] : extra.items()) doc[key] = value;
    return doc.dump();
}

// The manifest goes in first and the other entries follow in the order given. The method applies
// to mod.json alone: each further entry carries its own, so a package that is zstd throughout has
// to say so twice.
std::string package(const std::string& mod_json, std::vector<ZipEntry> more = {},
                    Method method = Method::Deflated) {
    std::vector<ZipEntry> entries{{"mod.json", mod_json, method}};
    for (ZipEntry& e : more) entries.push_back(std::move(e));
    return cvtest::make_zip(entries);
}

// One Bool and one Number option, with the defaults false and 2. The stored values in the tests
// are true and 7, so a value read back shows whether it came from the stored file or from the
// schema.
const json kOptions = {{"config_schema",
                        {{"options",
                          {{{"id", "flag"}, {"name", "Flag"}, {"type", "Bool"}, {"default", false}},
                           {{"id", "level"}, {"name", "Level"}, {"type", "Number"}, {"default", 2}}}}}}};

// Each test gets a new fixture, hence an empty registry and a directory of its own. Within a test
// the opens add up, and later ones see the ids left by earlier ones.
class ModOpen : public testing::Test {
protected:
    // Declared before the registry and so destroyed after it: the directory object outlives
    // whatever the registry does in its destructor.
    cvtest::TempDir config;
    ModRegistry registry;

    // The order of the two game ids matters: "game" gets index 0 and "second" index 1, and the
    // checks on game_indices rely on those numbers.
    void SetUp() override {
        register_config_path(config.path());
        fs::create_directories(config / "mods");
        fs::create_directories(config / "mod_config");
        registry.register_mod_game_id("game");
        registry.register_mod_game_id("second");
    }
    fs::path mods() const { return config / "mods"; }
    // With types left empty the content types are found from the files in the mod; param receives
    // the detail that goes with an error.
    ModOpenError open(const fs::path& path, std::string& param, std::vector<ModContentTypeId> types = {},
                      bool requires_manifest = true) {
        return registry.open_mod_from_path(path, param, types, requires_manifest);
    }
    // Goes from id to index to mod. Both lookups use at(), so an id that was not opened throws and
    // fails the test instead of adding an entry. The reference points into opened_mods, so take it
    // after the opens that add mods.
    const OpenedMod& mod(const std::string& id) { return registry.opened_mods.at(registry.opened_mods_by_id.at(id)); }
};

}  // namespace

// The four mods are opened in the order deflated, zstd, folder, memory and get the indices 0 to 3,
// which the checks on file names and order use further down.
TEST_F(ModOpen, PackagesFoldersAndMemory) {
    // mod_syms.bin is the file that marks content type 0, and patch.bps in the next package marks
    // type 1.
    cvtest::write_file(mods() / "deflated.nrm", package(manifest("deflated"), {{"mod_syms.bin", "syms"}}));
    cvtest::write_file(mods() / "zstd.zip", package(manifest("zstd"), {{"patch.bps", "BPS1", Method::Zstd}},
                                                    Method::Zstd));
    fs::create_directories(mods() / "folder");
    cvtest::write_file(mods() / "folder" / "mod.json", manifest("folder", "second"));
    const std::string in_memory = package(manifest("memory"), {{"thumb.png", "PNG bytes", Method::Stored}});

    // Starts with text in it, to show that a successful open empties param and does not just leave
    // it alone.
    std::string param = "left from before";
    EXPECT_EQ(open(mods() / "deflated.nrm", param), ModOpenError::Good);
    EXPECT_EQ(param, "");
    EXPECT_EQ(open(mods() / "zstd.zip", param), ModOpenError::Good);  // a zip whatever its extension
    EXPECT_EQ(open(mods() / "folder", param), ModOpenError::Good);
    EXPECT_EQ(registry.open_mod_from_memory(reinterpret_cast<const uint8_t*>(in_memory.data()), in_memory.size(),
                                            param, {}, true),
              ModOpenError::Good);
    ASSERT_EQ(registry.num_opened_mods(), 4u);

    const OpenedMod& deflated = mod("deflated");
    EXPECT_EQ(deflated.manifest.mod_root_path, mods() / "deflated.nrm");
    EXPECT_EQ(deflated.manifest.display_name, "Mod deflated");
    EXPECT_EQ(deflated.content_type_ids, std::vector<ModContentTypeId>{0});
    EXPECT_EQ(deflated.game_indices, std::vector<uint64_t>{0});
    EXPECT_EQ(deflated.config.get_id(), "deflated");
    EXPECT_EQ(deflated.config.get_file_name(), "deflated.json");
    EXPECT_EQ(deflated.config.get_mod_version(), "1.4.2-rc");
    EXPECT_TRUE(deflated.config.is_mod_config());
    // Code content may not be toggled at run time, and one such type is enough to make the whole
    // mod untoggleable.
    EXPECT_FALSE(deflated.runtime_toggleable);
    // Starts false, so the check below passes only if read_file itself reports the entry.
    bool found = false;
    // The handle kept in the manifest can still read other entries after the open; the four bytes
    // come back inflated.
    EXPECT_EQ(deflated.manifest.file_handle->read_file("mod_syms.bin", found), std::vector<uint8_t>({'s', 'y', 'm', 's'}));
    EXPECT_TRUE(found);

    EXPECT_EQ(mod("zstd").content_type_ids, std::vector<ModContentTypeId>{1});
    // Its manifest names "second", the game registered after "game", hence index 1.
    EXPECT_EQ(mod("folder").game_indices, std::vector<uint64_t>{1});
    // The folder holds nothing but mod.json, so no content type matches and nothing forbids
    // toggling.
    EXPECT_TRUE(mod("folder").content_type_ids.empty());
    EXPECT_TRUE(mod("folder").runtime_toggleable);
    EXPECT_TRUE(mod("memory").manifest.mod_root_path.empty());
    EXPECT_EQ(std::string(mod("memory").thumbnail.begin(), mod("memory").thumbnail.end()), "PNG bytes");
    // A mod from memory has an empty root path, so its file name is the empty string, and that is
    // the key it is filed under.
    EXPECT_EQ(registry.opened_mods_by_filename.at(""), registry.opened_mods_by_id.at("memory"));
    EXPECT_EQ(registry.opened_mods_by_filename.at("zstd.zip"), 1u);
    EXPECT_EQ(registry.opened_mods_order, (std::vector<size_t>{0, 1, 2, 3}));
}

// The cases run one after another on a single registry, and their order is part of the test:
// wanderer.nrm needs elsewhere.nrm before it, and second.nrm needs first.nrm.
TEST_F(ModOpen, Failures) {
    cvtest::write_file(mods() / "text.nrm", "just text\n");
    fs::create_directories(mods() / "empty");
    cvtest::write_file(mods() / "nomanifest.nrm", cvtest::make_zip({{"readme.txt", "hi"}}));
    cvtest::write_file(mods() / "elsewhere.nrm", package(manifest("wanderer", "other_game")));
    // A package for the right game with the id that elsewhere.nrm has already used, so only the
    // remembered id can make it fail.
    cvtest::write_file(mods() / "wanderer.nrm", package(manifest("wanderer")));
    cvtest::write_file(mods() / "first.nrm", package(manifest("same")));
    cvtest::write_file(mods() / "second.nrm", package(manifest("same")));
    cvtest::write_file(mods() / "escape.nrm", package(manifest("../../escape")));
    cvtest::write_file(mods() / "badschema.nrm", package(manifest("bad", "game", {{"config_schema", 1}})));
    // The encrypted flag is set on a finished entry, hence the lambda called on the spot. The
    // entry is listed in the zip but its text can't be read, and that counts as a missing
    // manifest.
    cvtest::write_file(mods() / "encrypted.nrm", [] {
        ZipEntry e{"mod.json", manifest("locked"), Method::Stored};
        e.encrypted = true;
        return cvtest::make_zip({e});
    }());

    // The param is the text expected back: the foreign game id, the repeated mod id or the name of
    // the bad field, and empty where the error has no detail.
    struct Case {
        const char* name;
        ModOpenError error;
        std::string param;
    };
    const Case cases[] = {
        {"absent.nrm", ModOpenError::DoesNotExist, ""},
        {"text.nrm", ModOpenError::InvalidZip, ""},
        {"empty", ModOpenError::MissingManifest, ""},
        {"nomanifest.nrm", ModOpenError::MissingManifest, ""},
        {"encrypted.nrm", ModOpenError::MissingManifest, ""},
        {"elsewhere.nrm", ModOpenError::WrongGame, "other_game"},
        {"wanderer.nrm", ModOpenError::DuplicateMod, "wanderer"},  // the id stayed after the failure
        {"first.nrm", ModOpenError::Good, ""},
        {"second.nrm", ModOpenError::DuplicateMod, "same"},
        {"escape.nrm", ModOpenError::InvalidManifestSchema, "id"},
        {"badschema.nrm", ModOpenError::IncorrectManifestFieldType, "config_schema"},
    };
    for (const Case& c : cases) {
        // Refilled for every case, so an expected "" proves that the open cleared it on failure as
        // well.
        std::string param = "stale";
        EXPECT_EQ(open(mods() / c.name, param), c.error) << c.name;
        EXPECT_EQ(param, c.param) << c.name;
    }
    // Of the eleven cases only first.nrm succeeds; a failed open must leave no mod behind.
    ASSERT_EQ(registry.num_opened_mods(), 1u);
    EXPECT_EQ(registry.get_mod_path_by_index(0), mods() / "first.nrm");
    EXPECT_FALSE(fs::exists(config / "escape.json"));
    EXPECT_EQ(registry.mod_ids.count("bad"), 0u);  // refused before the duplicate check

    std::string param;
    // Begins with the two letters a zip begins with, but no archive follows, so those letters
    // alone must not be enough.
    const std::string garbage = "PK not really";
    EXPECT_EQ(registry.open_mod_from_memory(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size(), param,
                                            {}, true),
              ModOpenError::InvalidZip);
}

// Covers a mod without mod.json, whose manifest is made from its file name and the registered
// games, and the order in which content types are listed.
TEST_F(ModOpen, DefaultManifestContentOrderAndThumbnails) {
    ASSERT_TRUE(registry.register_container_type("raw", {}, false));
    ASSERT_TRUE(registry.register_container_type("pak", {1, 0}, true));
    cvtest::write_file(mods() / "some.thing.raw",
                       cvtest::make_zip({{"thumb.dds", "DDS data", Method::Stored}, {"thumb.png", "PNG data"}}));
    // The zip holds the code file before the patch, while the open below asks for {1, 0}. The
    // result is {1, 0}, so the caller's order counts and not the zip's.
    cvtest::write_file(mods() / "ordered.pak",
                       package(manifest("ordered"), {{"mod_syms.bin", "s"}, {"patch.bps", "p"}}));
    std::string param;
    // The types and the manifest flag are passed by hand here; they repeat what was registered for
    // each extension above.
    EXPECT_EQ(open(mods() / "some.thing.raw", param, {}, false), ModOpenError::Good);
    EXPECT_EQ(open(mods() / "ordered.pak", param, {1, 0}, true), ModOpenError::Good);

    // The made-up id is the file name without its last extension only: "some.thing.raw" gives
    // "some.thing".
    const OpenedMod& raw = mod("some.thing");
    EXPECT_EQ(raw.manifest.display_name, "some.thing");
    // With no game named, the mod counts for every registered game, hence both indices below.
    EXPECT_EQ(raw.manifest.mod_game_ids, (std::vector<std::string>{"game", "second"}));
    EXPECT_EQ(raw.game_indices, (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(raw.manifest.authors, std::vector<std::string>{"Unknown"});
    EXPECT_EQ(raw.manifest.version, VersionNumber{});
    EXPECT_EQ(raw.manifest.minimum_vuderu_version, VersionNumber{});
    EXPECT_TRUE(raw.manifest.enabled_by_default);
    EXPECT_FALSE(raw.manifest.custom_gamemode);
    EXPECT_TRUE(raw.manifest.description.empty() && raw.manifest.dependencies.empty());
    EXPECT_EQ(raw.config.option_count(), 0u);
    // Both thumbnails are in the package and the DDS one is taken.
    EXPECT_EQ(std::string(raw.thumbnail.begin(), raw.thumbnail.end()), "DDS data");

    EXPECT_EQ(mod("ordered").content_type_ids, (std::vector<ModContentTypeId>{1, 0}));
    EXPECT_TRUE(mod("ordered").thumbnail.empty());

    // Without a manifest the kind that requires one refuses the same package.
    EXPECT_EQ(open(mods() / "some.thing.raw", param, {}, true), ModOpenError::MissingManifest);
}

// Stored values count only if the file's mod_id equals the mod's id exactly and the values sit
// under "storage". Otherwise the mod still opens, with its defaults.
TEST_F(ModOpen, StoredOptionValues) {
    auto stored = [&](const std::string& id, const json& document) {
        cvtest::write_file(config / "mod_config" / (id + ".json"), document.dump());
    };
    stored("kept", {{"mod_id", "kept"}, {"storage", {{"flag", true}, {"level", 7}}}});
    // The file name fits the mod but the mod_id inside does not, so flag and level are ignored.
    stored("other", {{"mod_id", "someone_else"}, {"storage", {{"flag", true}, {"level", 7}}}});
    // The value sits beside "storage" instead of in it, so it is not picked up.
    stored("nostorage", {{"mod_id", "nostorage"}, {"flag", true}});
    // Differs from the mod's id in case alone, which is enough for the file to be ignored.
    stored("caseid", {{"mod_id", "CaseId"}, {"storage", {{"flag", true}}}});
    for (const char* id : {"kept", "other", "nostorage", "caseid", "nofile"}) {
        fs::create_directories(mods() / id);
        cvtest::write_file(mods() / id / "mod.json", manifest(id, "game", kOptions));
        std::string param;
        ASSERT_EQ(open(mods() / id, param), ModOpenError::Good) << id;
    }
    EXPECT_EQ(mod("kept").config.get_option_value("flag"), config::ConfigValue(true));
    // The file holds the integer 7, but a Number option is kept as a double.
    EXPECT_EQ(mod("kept").config.get_option_value("level"), config::ConfigValue(7.0));
    for (const char* id : {"other", "nostorage", "caseid", "nofile"}) {
        EXPECT_EQ(mod(id).config.get_option_value("flag"), config::ConfigValue(false)) << id;
        EXPECT_EQ(mod(id).config.get_option_value("level"), config::ConfigValue(2.0)) << id;
    }
    EXPECT_FALSE(fs::exists(config / "mod_config" / "nofile.json"));  // nothing written
}

namespace {

// The program's registry, as the runtime's start-up reaches it.
class StartUpScan : public testing::Test {
protected:
    cvtest::TempDir config;
    void SetUp() override {
        // The path comes first, because the folders prepared next and the scan later are found
        // below it.
        register_config_path(config.path());
        prepare_mod_folders();
        // The game is registered under the registry's mutex; the lock ends with SetUp, so the test
        // body runs without holding it.
        std::lock_guard lock(mod_registry_mutex());
        mod_registry_register_game("game");
    }
    fs::path mods() const { return config / "mods"; }
};

}  // namespace

TEST_F(StartUpScan, OpensEveryModAndPrintsEachFailure) {
    cvtest::write_file(mods() / "deflated.nrm", package(manifest("deflated")));
    cvtest::write_file(mods() / "zstd.nrm", package(manifest("zstd"), {}, Method::Zstd));
    fs::create_directories(mods() / "folder");
    cvtest::write_file(mods() / "folder" / "mod.json", manifest("folder"));
    // The opening line uses the file's stem, "copy", while the duplicate error names the id,
    // "folder"; the two names differ so that the output can tell them apart.
    cvtest::write_file(mods() / "copy.nrm", package(manifest("folder")));
    cvtest::write_file(mods() / "foreign.nrm", package(manifest("foreign", "other_game")));
    cvtest::write_file(mods() / "escape.nrm", package(manifest("..")));
    cvtest::write_file(mods() / "notes.txt", "notes");
    cvtest::write_file(mods() / "UPPER.NRM", package(manifest("upper")));
    // The registry keeps the pointer it is given, and the program's registry outlives this test,
    // so the bytes are static.
    static const std::string memory_mod = package(manifest("memory"));
    // Has an id the folder also provides, and a foreign game. Had it been opened in earnest it
    // would print an error, and the count of error lines below would be off.
    static const std::string shadowed = package(manifest("deflated", "other_game"));
    static const std::string broken = "not a zip";
    register_in_memory_mod("memory", reinterpret_cast<const uint8_t*>(memory_mod.data()), memory_mod.size());
    register_in_memory_mod("deflated", reinterpret_cast<const uint8_t*>(shadowed.data()), shadowed.size());
    register_in_memory_mod("broken", reinterpret_cast<const uint8_t*>(broken.data()), broken.size());

    testing::internal::CaptureStdout();
    scan_mods();
    const std::string out = testing::internal::GetCapturedStdout();

    for (const char* line : {"Opening mod deflated\n", "Opening mod zstd\n", "Opening mod folder\n", "Opening mod copy\n",
                             "Skipping non-mod notes.txt\n",
                             "Skipping non-mod UPPER.NRM: a package's name ends in \".nrm\", in those letters\n"}) {
        EXPECT_THAT(out, HasSubstr(line));
    }
    // The folder and the package of the same id: whichever the listing gives first wins.
    const bool folder_first = out.find("Opening mod folder") < out.find("Opening mod copy");
    // Directory listings have no fixed order, so the loser is worked out from the output: if the
    // folder was opened first, copy.nrm is the duplicate.
    const fs::path duplicate = folder_first ? mods() / "copy.nrm" : mods() / "folder";
    // Mods on disk are named by their full path, the one in memory by its registered name.
    const std::vector<std::string> errors = {
        "Error opening mod " + duplicate.string() + ": Duplicate mod found (folder)\n",
        "Error opening mod " + (mods() / "foreign.nrm").string() + ": Mod is for a different game (other_game)\n",
        "Error opening mod " + (mods() / "escape.nrm").string() + ": Mod's mod.json has an invalid schema (id)\n",
        "Error opening mod broken: Mod is an invalid zip file\n",
    };
    for (const std::string& line : errors) EXPECT_THAT(out, HasSubstr(line));
    // Finding the expected lines would not reveal an extra error, so the lines are counted too.
    // The search resumes one character past each hit, or it would find the same one forever.
    size_t error_lines = 0;
    for (size_t at = out.find("Error opening mod"); at != std::string::npos; at = out.find("Error opening mod", at + 1)) {
        ++error_lines;
    }
    EXPECT_EQ(error_lines, errors.size());

    for (const char* id : {"deflated", "zstd", "folder", "memory"}) {
        EXPECT_TRUE(get_mod_details(id).has_value()) << id;
        EXPECT_TRUE(is_mod_enabled(id)) << id;
        EXPECT_GE(get_mod_order_index(id), 0) << id;
    }
    EXPECT_EQ(get_all_mod_details("game").size(), 4u);
    EXPECT_FALSE(get_mod_details("foreign").has_value());
    // The folder's "deflated" won over the in-memory one of the same id.
    const size_t index = static_cast<size_t>(get_mod_order_index("deflated"));
    // Only the file on disk has this path, so it tells which of the two was kept.
    EXPECT_EQ(get_mod_path_by_index(index), mods() / "deflated.nrm");
    EXPECT_EQ(get_mod_display_name(index), "Mod deflated");
}
