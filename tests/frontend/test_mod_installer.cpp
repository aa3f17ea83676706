// The mod installer over temporary mods folders: staging of packages, texture
// packs and archives as a table of cases with every message, the free-space
// refusal, and commit and cancel with real and injected file-system failures.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#undef BLOCK_SIZE
#undef BLOCK_SIZE_BITS

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/mod_installer.h"
#include "runtime/config_path.h"
#include "runtime/mods/install_record.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/skipped_entries.h"
#include "tests/frontend/mod_install_fixture.h"
#include "tests/modcompiler/symbol_file_builder.h"
#include "tests/support/file_faults.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace vuderuui;
using installtest::Listing;
using installtest::PackageZip;

// The entry name is a parameter because the staging rows spell it in several letter cases:
// VE64.JSON and Ve64.Json are both taken as a texture pack. The contents stay "{}" throughout, so
// what makes a pack here is the entry's name. The same zip under a .nrm name is refused as no mod.
std::string PackZip(const std::string& database_name) { return cvtest::make_zip({{database_name, "{}"}}); }

// A record as one line: id, display name, version, target below the mods
// folder, the extra paths, and whether it replaces something.
std::string Line(const PendingModInstall& r, const fs::path& mods) {
    // The paths are made relative by text alone, which works for a target that does not exist yet:
    // after staging only x.nrm.new may be there, while the record already names x.nrm. It also
    // keeps the temporary folder's path out of the expected lines, as in "a | Mod a | 1.0.0 |
    // a.nrm | [lib.so]".
    std::string text = r.mod_id + " | " + r.display_name + " | " + r.version.to_string() + " | " +
                       r.target_path.lexically_relative(mods).string() + " | [";
    // The extra paths keep the order of the record, which is the archive's order and not the
    // alphabet's: one.so before none.so gives "[one.so, none.so]", while the folder listing of the
    // same row has none.so.new first.
    for (size_t i = 0; i < r.extra_paths.size(); ++i)
        text += (i ? ", " : "") + r.extra_paths[i].lexically_relative(mods).string();
    // An expected line without " | replaces" also asserts that the flag is false, so a record that
    // wrongly claims to replace something fails the comparison.
    return text + "]" + (r.replaces_existing ? " | replaces" : "");
}

// Gives a test its own temporary folder with the mods folder below "config" and the player's files
// in "downloads" beside it, plus helpers that stage a batch and turn it into comparable lines. The
// members are public because a test body belongs to a class derived from this one, and C++ would
// not let it reach protected members through the Installer& that the table rows receive.
class Installer : public ::testing::Test {
public:  // the tables' rows use the helpers
    // The config path has to be registered first: prepare_mod_folders makes its folders below it,
    // and mods() answers from it. The result is config/mods and config/mod_config, which the row
    // about entries leaving the mods folder lists by name.
    void SetUp() override {
        vuderu::register_config_path(dir / "config");
        vuderu::mods::prepare_mod_folders();
        fs::create_directories(downloads());
    }
    // The hooks are set through free functions and outlive the fixture, and several of them
    // capture the test's locals or its this pointer. A test that stops early at an ASSERT never
    // reaches its own reset, so without this a later test would call into a destroyed object.
    void TearDown() override {
        set_mod_file_move_hook(nullptr);
        set_staged_file_hook(nullptr);
    }
    fs::path mods() const { return vuderu::get_mods_directory(); }
    fs::path downloads() const { return dir / "downloads"; }
    fs::path Given(const std::string& name, const std::string& bytes) {
        cvtest::write_file(downloads() / name, bytes);
        return downloads() / name;
    }
    // A folder in the mods folder holding a file "keep".
    void Folder(const std::string& name) {
        // The file inside keeps the folder from being empty, so a plain remove of it fails, and a
        // listing shows both the folder and "keep" inside it. Losing either is noticed.
        fs::create_directories(mods() / name);
        cvtest::write_file(mods() / name / "keep", "k");
    }
    // Empties both folders between the rows of a table.
    void Reset() {
        // A staging row ends without commit or cancel, so its .new files and the install record
        // naming them are still there. Emptying the mods folder keeps the next row from taking
        // them back or being refused because of them. The blocked mod registered at the start of
        // the staging table and the hooks are not touched here.
        for (const fs::path& folder : {mods(), downloads()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
    }
    // Keeps the batch's own order, so the expected lists also fix the order in which the packages
    // were met.
    std::vector<std::string> Lines(const ModInstallBatch& batch) {
        std::vector<std::string> lines;
        for (const PendingModInstall& r : batch.pending) lines.push_back(Line(r, mods()));
        return lines;
    }
    // The error put in beforehand proves that prepare_mod_install empties the list it is given:
    // were it kept, it would come first in the errors compared by the callers. The returned batch
    // is still undecided, so its staged files and its record stay until commit_mod_install,
    // cancel_mod_install or a later staging deals with them.
    ModInstallBatch Stage(const std::vector<fs::path>& paths) {
        ModInstallBatch batch;
        batch.errors.push_back("left from before");
        prepare_mod_install(paths, batch);
        return batch;
    }
    // The same in a mods folder that takes the two names for one file, as one
    // that ignores letter case does: the second name comes with the first,
    // once the first is staged.
    ModInstallBatch StageWithOneFileOfTwoNames(const std::vector<fs::path>& paths,
                                               const std::pair<std::string, std::string>& names) {
        // The batch starts with a leftover error for the same reason as in Stage: its absence
        // afterwards shows that the list was emptied.
        ModInstallBatch batch;
        batch.errors.push_back("left from before");
        // A hard link gives one file two names, so whatever is copied into the first name
        // afterwards can be read under the second as well. The comparison with names.first makes
        // the hook act on that one staged file. The second name must not exist yet, as
        // create_hard_link would throw, which is why rows using this start from an emptied folder.
        set_staged_file_hook([this, names](const fs::path& staged) {
            if (staged.filename() == names.first) fs::create_hard_link(staged, mods() / names.second);
        });
        prepare_mod_install(paths, batch);
        // Removed at once, so that the following rows of the table, which stage files of the same
        // names, do not get a second name too.
        set_staged_file_hook(nullptr);
        return batch;
    }

    cvtest::TempDir dir;
};

// Stages the files of one row at a time and compares four results: the errors, the pending
// records, the refused entries and the mods folder's listing. Errors and refusals are separate
// lists with different effects: a drop with errors is cancelled as a whole, while refused entries
// are told and the rest still installs. A message moved from one list to the other therefore
// changes what the player gets.
TEST_F(Installer, StagingTable) {
    // The block goes by the mod id in the manifest: the rows that meet it name their file s.nrm
    // and are still ignored. Registering it before the loop is enough, since Reset only touches
    // folders.
    vuderu::mods::register_blocked_mod("shunned", 3, vuderu::VersionNumber{-1, -1, -1, ""});
    const std::string kUninstall = "This mod is known to cause issues. Please uninstall it";
    // The rows are filled in field by field in this order, and the fields with a default may be
    // left out at the end. A row that needs "refused" but no extra check has to write nullptr for
    // "also" to get past it.
    struct Row {
        const char* name;
        // A function and not a ready list of paths, because the files may be written only after
        // Reset has emptied the folders for this row.
        std::function<std::vector<fs::path>(Installer&)> given;
        std::vector<std::string> errors;   // "<downloads>" stands for the folder's path
        std::vector<std::string> pending;  // Line()
        std::vector<std::string> files;    // the mods folder afterwards
        std::function<void(Installer&)> also = nullptr;
        std::vector<std::string> refused = {};  // entries told and left out, the rest installing
        // An empty first name means an ordinary folder, and the row goes through Stage. A filled
        // pair sends it through StageWithOneFileOfTwoNames.
        std::pair<std::string, std::string> one_file = {};  // two names the folder takes for one file
    };
    const std::string x_nrm = PackageZip("x");
    // Used where a second file competes for x.nrm: the staged copy must still hold the first one's
    // bytes, which a check of the listing alone would not show.
    const auto staged_x = [&](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.new"), x_nrm); };
    const Row rows[] = {
        {"a package and a library: the one message, nothing written",
         [](Installer& t) {
             // a.nrm is valid and comes first, yet it leaves no x.nrm.new-style file behind: one
             // library among the files handed over refuses the lot with a single message, whatever
             // its place in the list.
             return std::vector<fs::path>{t.Given("a.nrm", PackageZip("a")), t.Given("b.so", "library")};
         },
         {"The provided mod(s) must be installed without extracting the ZIP file(s). Please install the mod ZIP "
          "file(s) directly."},
         {},
         {}},
        {"a library dropped alone: told it comes inside its mod's zip",
         [](Installer& t) { return std::vector<fs::path>{t.Given("libmod.so", "library")}; },
         {"The provided mod(s) must be installed without extracting the ZIP file(s). Please install the mod ZIP "
          "file(s) directly."},
         {},
         {}},
        {"a folder",
         [](Installer& t) {
             // The .nrm ending does not help a folder: it gets the same message as a text file of
             // that name.
             fs::create_directories(t.downloads() / "folder.nrm");
             return std::vector<fs::path>{t.downloads() / "folder.nrm"};
         },
         {"folder.nrm is not a valid zip or mod."},
         {},
         {}},
        {"a text file named x.nrm", [](Installer& t) { return std::vector<fs::path>{t.Given("x.nrm", "text")}; },
         {"x.nrm is not a valid zip or mod."},
         {},
         {}},
        {"a missing file and a pipe", [](Installer& t) {
             // Opening a pipe for reading normally waits until someone opens it for writing, which
             // nobody does here, so the row would hang if the installer opened it that way. The
             // file that is missing comes first and does not keep the second from being told.
             cvtest::make_fifo(t.downloads() / "pipe.nrm");
             return std::vector<fs::path>{t.downloads() / "gone.nrm", t.downloads() / "pipe.nrm"};
         },
         {"gone.nrm is not a valid zip or mod.", "pipe.nrm is not a valid zip or mod."},
         {},
         {}},
        {"x.nrm handed over", [&](Installer& t) { return std::vector<fs::path>{t.Given("x.nrm", x_nrm)}; },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         [&](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.new"), x_nrm); }},
        {"x.nrm over an installed x.nrm",
         [&](Installer& t) {
             // What is replaced is decided by a file lying at the target, not by its contents:
             // "installed" is no zip and still counts. Staging leaves it in place, with the new
             // version beside it, until the commit.
             cvtest::write_file(t.mods() / "x.nrm", "installed");
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm)};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | [] | replaces"},
         {"x.nrm", "x.nrm.new"},
         [](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm"), "installed"); }},
        // A file of the installer's names that no install record names is the
        // player's: never written over, nor removed.
        {"x.nrm while a player's x.nrm.new lies there: it stays, x.nrm is refused",
         [&](Installer& t) {
             // Reset has just emptied the folder, so no record names this x.nrm.new and it counts
             // as the player's. The refusal goes to the refused list and not to the errors, so
             // other files of a drop would still install.
             cvtest::write_file(t.mods() / "x.nrm.new", "the player's");
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm)};
         },
         {},
         {},
         {"x.nrm.new"},
         [&](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.new"), "the player's"); },
         {"x.nrm is not installed: \"x.nrm.new\" in the mods folder is not this program's, and an install stages "
          "the file under that name; move it away first."}},
        {"x.nrm over an installed x.nrm beside a player's x.nrm.old: it stays, x.nrm is refused",
         [&](Installer& t) {
             // The conflict is found while staging, before the player is asked anything: replacing
             // x.nrm means moving it to x.nrm.old, and that name is taken by a file no record
             // names. No x.nrm.new is left behind either.
             cvtest::write_file(t.mods() / "x.nrm", "installed");
             cvtest::write_file(t.mods() / "x.nrm.old", "the player's");
             return std::vector<fs::path>{t.Given("bundle.zip", cvtest::make_zip({{"x.nrm", x_nrm}}))};
         },
         {},
         {},
         {"x.nrm", "x.nrm.old"},
         [&](Installer& t) {
             EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm"), "installed");
             EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.old"), "the player's");
         },
         {"x.nrm in bundle.zip is not installed: \"x.nrm.old\" in the mods folder is not this program's, and an "
          "install keeps the file it replaces under that name; move it away first."}},
        {"x.nrm beside a player's x.nrm.old without x.nrm: staged, the .old stays",
         [&](Installer& t) {
             // Without an installed x.nrm there is nothing to move aside, so the name x.nrm.old is
             // not needed and its being taken is no obstacle. This is the counterpart of the row
             // before.
             cvtest::write_file(t.mods() / "x.nrm.old", "the player's");
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm)};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new", "x.nrm.old"},
         [&](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.old"), "the player's"); }},
        {"the same name twice in one batch",
         [&](Installer& t) {
             // Staged names come from the file name alone, so both files want x.nrm.new although
             // they lie in different folders. The later one is told as an error, since it was
             // handed over itself; the same clash inside an archive is a refusal. Version 2.0.0
             // makes the two differ in bytes, so the check shows which one was kept.
             fs::create_directories(t.downloads() / "other");
             cvtest::write_file(t.downloads() / "other" / "x.nrm", PackageZip("x", "2.0.0"));
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm), t.downloads() / "other" / "x.nrm"};
         },
         {"Unable to install x.nrm to mod directory. Another file of this name comes before it."},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         [&](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.new"), x_nrm); }},
        {"a package without mod.json beside a player's x.nrm.new, which stays",
         [](Installer& t) {
             // Two things speak against this package, and only the first is told: its contents are
             // judged before the taken staging name is complained about, so the refused list stays
             // empty.
             cvtest::write_file(t.mods() / "x.nrm.new", "the player's");
             return std::vector<fs::path>{t.Given("x.nrm", cvtest::make_zip({{"readme.txt", "hi"}}))};
         },
         {"<downloads>/x.nrm is not a mod."},
         {},
         {"x.nrm.new"},
         [](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "x.nrm.new"), "the player's"); }},
        {"a package holding only ve64.json",
         [](Installer& t) { return std::vector<fs::path>{t.Given("x.nrm", PackZip("ve64.json"))}; },
         {"<downloads>/x.nrm is not a mod."},
         {},
         {}},
        {"a package with a broken mod.json",
         [](Installer& t) {
             // A manifest that cannot be parsed is told in the same words as one that is absent.
             return std::vector<fs::path>{t.Given("x.nrm", cvtest::make_zip({{"mod.json", "{not json"}}))};
         },
         {"<downloads>/x.nrm is not a mod."},
         {},
         {}},
        {"pack.rtz with VE64.JSON handed over",
         [](Installer& t) { return std::vector<fs::path>{t.Given("pack.rtz", PackZip("VE64.JSON"))}; },
         {},
         {"pack | pack | 0.0.0 | pack.rtz | []"},
         {"pack.rtz.new"}},
        {"an .rtz holding mod.json is a mod",
         [](Installer& t) { return std::vector<fs::path>{t.Given("m.rtz", PackageZip("m"))}; },
         {},
         {"m | Mod m | 1.0.0 | m.rtz | []"},
         {"m.rtz.new"}},
        {"pack.rtz with Ve64.Json out of an archive over an installed one",
         [](Installer& t) {
             // A pack brings no manifest, so its id and its display name are both the file's name
             // without the ending. Taken out of an archive its version reads -1.-1.-1, where the
             // same kind of pack handed over directly reads 0.0.0; the overwrite question shows
             // this number.
             cvtest::write_file(t.mods() / "pack.rtz", "installed");
             return std::vector<fs::path>{t.Given("bundle.zip", cvtest::make_zip({{"pack.rtz", PackZip("Ve64.Json")}}))};
         },
         {},
         {"pack | pack | -1.-1.-1 | pack.rtz | [] | replaces"},
         {"pack.rtz", "pack.rtz.new"}},
        {"an archive of a.nrm, b.nrm and lib.so",
         [](Installer& t) {
             // The library goes to one record only, a's, and b's list stays empty, so the commit
             // moves it once. The folder entry and the text file are passed over without a
             // message. The label in 2.1.0-beta has to survive into the record.
             return std::vector<fs::path>{t.Given(
                 "bundle.zip", cvtest::make_zip({{"docs/", ""},
                                                 {"a.nrm", PackageZip("a")},
                                                 {"lib.so", "library"},
                                                 {"b.nrm", PackageZip("b", "2.1.0-beta")},
                                                 {"readme.txt", "read me"}}))};
         },
         {},
         {"a | Mod a | 1.0.0 | a.nrm | [lib.so]", "b | Mod b | 2.1.0-beta | b.nrm | []"},
         {"a.nrm.new", "b.nrm.new", "lib.so.new"},
         [](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "lib.so.new"), "library"); }},
        {"an archive of a.nrm, a one-byte library and an empty one",
         [](Installer& t) {
             // A library of no bytes at all is still staged as an empty file and listed with the
             // mod, and one byte is enough for a full copy: neither size may be mistaken for a
             // failed read.
             return std::vector<fs::path>{t.Given(
                 "small.zip", cvtest::make_zip({{"a.nrm", PackageZip("a")}, {"one.so", "1"}, {"none.so", ""}}))};
         },
         {},
         {"a | Mod a | 1.0.0 | a.nrm | [one.so, none.so]"},
         {"a.nrm.new", "none.so.new", "one.so.new"},
         [](Installer& t) {
             EXPECT_EQ(cvtest::read_file(t.mods() / "one.so.new"), "1");
             EXPECT_EQ(cvtest::read_file(t.mods() / "none.so.new"), "");
         }},
        {"a library beside an installed one marks the mod as replacing",
         [](Installer& t) {
             // a.nrm itself is new. The library alone would overwrite something, and that is
             // enough to mark the record as replacing, so the player is asked before an installed
             // library is lost.
             cvtest::write_file(t.mods() / "lib.so", "old library");
             return std::vector<fs::path>{
                 t.Given("bundle.zip", cvtest::make_zip({{"a.nrm", PackageZip("a")}, {"lib.so", "library"}}))};
         },
         {},
         {"a | Mod a | 1.0.0 | a.nrm | [lib.so] | replaces"},
         {"a.nrm.new", "lib.so", "lib.so.new"}},
        {"an archive of lib.so and readme.txt only",
         [](Installer& t) {
             // Libraries install only along with a package. Without one the archive counts as
             // holding no mods, and no lib.so.new may stay in the folder.
             return std::vector<fs::path>{
                 t.Given("libs.zip", cvtest::make_zip({{"lib.so", "library"}, {"readme.txt", "read me"}}))};
         },
         {"No mods found in libs.zip."},
         {},
         {}},
        {"a texture pack's archive keeps its libraries out",
         [](Installer& t) {
             // A texture pack takes no libraries with it: lib.so is neither staged nor listed as
             // an extra path, and nothing is said about it.
             return std::vector<fs::path>{
                 t.Given("packs.zip", cvtest::make_zip({{"p.rtz", PackZip("ve64.json")}, {"lib.so", "library"}}))};
         },
         {},
         {"p | p | -1.-1.-1 | p.rtz | []"},
         {"p.rtz.new"}},
        {"sub/x.nrm without the folder, beside a good entry",
         [&](Installer& t) {
             // The installer does not create folders for entries: a missing "sub" refuses this one
             // entry, and the good one after it is staged as usual.
             return std::vector<fs::path>{
                 t.Given("sub.zip", cvtest::make_zip({{"sub/x.nrm", x_nrm}, {"good.nrm", PackageZip("good")}}))};
         },
         {},
         {"good | Mod good | 1.0.0 | good.nrm | []"},
         {"good.nrm.new"},
         [](Installer&) {},
         {"sub/x.nrm in sub.zip is not installed: the folder \"sub\" does not exist in the mods folder."}},
        {"a name too long for the file system, beside a good entry",
         [&](Installer& t) {
             // The name is 304 bytes long, more than the 255 that common Linux file systems allow
             // for one name. The message gives it in full, and the entry after it is still staged.
             return std::vector<fs::path>{t.Given(
                 "long.zip", cvtest::make_zip({{std::string(300, 'n') + ".nrm", x_nrm}, {"good.nrm", PackageZip("good")}}))};
         },
         {},
         {"good | Mod good | 1.0.0 | good.nrm | []"},
         {"good.nrm.new"},
         nullptr,
         {std::string(300, 'n') + ".nrm in long.zip is not installed: its name is too long for the file system."}},
        {"a file where a folder of the name goes, beside a good entry",
         [&](Installer& t) {
             // The entry needs "plain" to be a folder, but a file has that name. It is neither
             // replaced nor removed, and the message carries the system's own reason.
             cvtest::write_file(t.mods() / "plain", "a file");
             return std::vector<fs::path>{
                 t.Given("plain.zip", cvtest::make_zip({{"plain/x.nrm", x_nrm}, {"good.nrm", PackageZip("good")}}))};
         },
         {},
         {"good | Mod good | 1.0.0 | good.nrm | []"},
         {"good.nrm.new", "plain"},
         nullptr,
         {"plain/x.nrm in plain.zip is not installed: the folder \"plain\" cannot be opened: Not a directory."}},
        {"a folder where the staged file goes, beside a good entry",
         [&](Installer& t) {
             // A folder at the staging name is treated like a player's file there: it stays with
             // its contents, and only the entry that needs the name is refused.
             fs::create_directories(t.mods() / "x.nrm.new");
             cvtest::write_file(t.mods() / "x.nrm.new" / "kept", "kept");
             return std::vector<fs::path>{
                 t.Given("held.zip", cvtest::make_zip({{"x.nrm", x_nrm}, {"good.nrm", PackageZip("good")}}))};
         },
         {},
         {"good | Mod good | 1.0.0 | good.nrm | []"},
         {"good.nrm.new", "x.nrm.new", "x.nrm.new/kept"},
         nullptr,
         {"x.nrm in held.zip is not installed: \"x.nrm.new\" in the mods folder is not this program's, and an "
          "install stages the file under that name; move it away first."}},
        {"a folder name too long for the file system, beside a good entry",
         [&](Installer& t) {
             // Here x.nrm itself is short and the folder part is 300 bytes, so the limit is shown
             // to hold for the parts of the path and not just for the last one.
             return std::vector<fs::path>{t.Given(
                 "long.zip", cvtest::make_zip({{std::string(300, 'd') + "/x.nrm", x_nrm}, {"good.nrm", PackageZip("good")}}))};
         },
         {},
         {"good | Mod good | 1.0.0 | good.nrm | []"},
         {"good.nrm.new"},
         nullptr,
         {std::string(300, 'd') + "/x.nrm in long.zip is not installed: its name is too long for the file system."}},
        {"sub/x.nrm with the folder",
         [&](Installer& t) {
             // The staged file lies beside its target inside "sub", so the commit only has to
             // rename it within one folder. The record's target keeps the folder part.
             fs::create_directories(t.mods() / "sub");
             return std::vector<fs::path>{t.Given("sub.zip", cvtest::make_zip({{"sub/x.nrm", x_nrm}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | sub/x.nrm | []"},
         {"sub", "sub/x.nrm.new"}},
        {"entries leaving the mods folder are skipped",
         [&](Installer& t) {
             // Four ways out of the folder: upwards at the start, upwards after a folder name,
             // with a backslash, and by an absolute path. The backslash entry is told as ../z.nrm,
             // so the separator is converted before the name is judged. The absolute path points
             // into the temporary folder, where a file written by mistake would be seen.
             return std::vector<fs::path>{t.Given(
                 "up.zip", cvtest::make_zip({{"../x.nrm", x_nrm},
                                             {"sub/../../y.nrm", x_nrm},
                                             {"..\\z.nrm", x_nrm},
                                             {t.dir.path().string() + "/abs.nrm", x_nrm}}))};
         },
         {"No mods found in up.zip."},
         {},
         {},
         [](Installer& t) {
             // Lists the whole temporary folder and not just the mods folder. A followed
             // "../x.nrm" would land as config/x.nrm, and so would y.nrm from "sub/../../y.nrm",
             // neither of which the mods folder's own listing would show.
             EXPECT_EQ(Listing(t.dir.path()),
                       (std::vector<std::string>{"config", "config/mod_config", "config/mods", "downloads",
                                                 "downloads/up.zip"}));
         },
         {"../x.nrm in up.zip is not installed: its name leads outside the mods folder.",
          "sub/../../y.nrm in up.zip is not installed: its name leads outside the mods folder.",
          "../z.nrm in up.zip is not installed: its name leads outside the mods folder.",
          dir.path().string() + "/abs.nrm in up.zip is not installed: its name leads outside the mods folder."}},
        {"a name past 1023 bytes is cut",
         [&](Installer& t) {
             // 1020 letters and ".nrm" make 1024 bytes. Cut to 1023 the name ends in ".nr", which
             // is no package's ending, so the entry is passed over like a text file and the
             // archive holds no mods. It is therefore not told as a name too long for the file
             // system.
             return std::vector<fs::path>{
                 t.Given("long.zip", cvtest::make_zip({{std::string(1020, 'n') + ".nrm", x_nrm}}))};
         },
         {"No mods found in long.zip."},
         {},
         {}},
        {"an archive entry that is no zip, and a valid one",
         [&](Installer& t) {
             // An invalid entry does not undo the valid one before it: the batch comes back with
             // an error and a pending record together, and it is up to the caller to cancel. The
             // record's id x comes from the manifest, though the entry is named good.nrm.
             return std::vector<fs::path>{
                 t.Given("bundle.zip", cvtest::make_zip({{"good.nrm", x_nrm}, {"bad.nrm", "not a zip"}}))};
         },
         {"Invalid mod (bad.nrm) in bundle.zip."},
         {"x | Mod x | 1.0.0 | good.nrm | []"},
         {"good.nrm.new"}},
        {"an archive entry without mod.json",
         [](Installer& t) {
             // A readable zip without a manifest gets the same message as an entry that is no zip
             // at all, and its staged copy is removed again.
             return std::vector<fs::path>{
                 t.Given("bundle.zip", cvtest::make_zip({{"bad.nrm", cvtest::make_zip({{"x.txt", "x"}})}}))};
         },
         {"Invalid mod (bad.nrm) in bundle.zip."},
         {},
         {}},
        {"a blocked package handed over",
         [](Installer& t) { return std::vector<fs::path>{t.Given("s.nrm", PackageZip("shunned"))}; },
         {"Ignoring s.nrm for installation. " + kUninstall},
         {},
         {}},
        {"a blocked package in an archive",
         [](Installer& t) {
             // The message is the one for a package handed over directly and does not name the
             // archive. The archive is not reported as holding no mods on top of it.
             return std::vector<fs::path>{t.Given("bundle.zip", cvtest::make_zip({{"s.nrm", PackageZip("shunned")}}))};
         },
         {"Ignoring s.nrm for installation. " + kUninstall},
         {},
         {}},
        {"an entry longer than it declares",
         [&](Installer& t) {
             // The entry claims ten bytes fewer than it unpacks to. Extraction has to fail on that
             // and leave nothing, since a copy cut at the declared size would be a damaged
             // package.
             cvtest::ZipEntry lying("a.nrm", x_nrm);
             lying.declared_size = x_nrm.size() - 10;
             return std::vector<fs::path>{t.Given("long.zip", cvtest::make_zip({lying}))};
         },
         {"Failed to install long.zip to mod directory."},
         {},
         {}},
        {"a library that fails to extract",
         [&](Installer& t) {
             // The stored checksum does not match the data, so the library's extraction fails
             // after a.nrm is already staged. The package stays pending, but the library is
             // missing from its extra paths, so a commit would never look for it.
             cvtest::ZipEntry broken("lib.so", "library");
             broken.crc = 1;
             return std::vector<fs::path>{t.Given("bundle.zip", cvtest::make_zip({{"a.nrm", x_nrm}, broken}))};
         },
         {"Failed to install bundle.zip to mod directory."},
         {"x | Mod x | 1.0.0 | a.nrm | []"},
         {"a.nrm.new"}},
        // Extensions keep their letter case, as the mods folder's scan keeps
        // them: a package named in other letters is not installed, and told why.
        {"a package named X.NRM",
         [](Installer& t) { return std::vector<fs::path>{t.Given("X.NRM", PackageZip("x"))}; },
         {"X.NRM is not a mod: a package's name ends in \".nrm\", in those letters."},
         {},
         {}},
        {"a texture pack named pack.Rtz",
         [](Installer& t) { return std::vector<fs::path>{t.Given("pack.Rtz", PackageZip("x"))}; },
         {"pack.Rtz is not a mod: a package's name ends in \".rtz\", in those letters."},
         {},
         {}},
        {"an archive holding MOD.NRM beside a.nrm",
         [&](Installer& t) {
             // A package under a wrongly cased ending is told in the refused list, and a.nrm still
             // installs. In the row after this one MOD.NRM is alone: the refusal is then the only
             // message, without "No mods found" beside it.
             return std::vector<fs::path>{
                 t.Given("caps.zip", cvtest::make_zip({{"MOD.NRM", x_nrm}, {"a.nrm", x_nrm}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | a.nrm | []"},
         {"a.nrm.new"},
         nullptr,
         {"MOD.NRM in caps.zip is not installed: a package's name ends in \".nrm\", in those letters."}},
        {"an archive holding MOD.NRM alone",
         [&](Installer& t) { return std::vector<fs::path>{t.Given("caps.zip", cvtest::make_zip({{"MOD.NRM", x_nrm}}))}; },
         {},
         {},
         {},
         nullptr,
         {"MOD.NRM in caps.zip is not installed: a package's name ends in \".nrm\", in those letters."}},
        {"errors in the order met across files",
         [&](Installer& t) {
             // Messages follow the order of the files handed over, whichever kind they are, and
             // the bad files in front do not keep y.nrm from being staged.
             return std::vector<fs::path>{t.Given("one.zip", cvtest::make_zip({{"r.txt", "x"}})),
                                          t.Given("two.nrm", "text"), t.Given("y.nrm", x_nrm)};
         },
         {"No mods found in one.zip.", "two.nrm is not a valid zip or mod."},
         {"x | Mod x | 1.0.0 | y.nrm | []"},
         {"y.nrm.new"}},
        // Files of one name: the first is staged and kept, a later one is told and
        // never written over it; the first not valid, none is installed.
        {"an archive's x.nrm, then another x.nrm that is no zip",
         [&](Installer& t) {
             // The second entry is no zip, yet it is told as a repeated name and not as an invalid
             // mod: the name is compared before its contents are looked at. Unpacking it first
             // would have written over the good staged copy.
             return std::vector<fs::path>{
                 t.Given("bundle.zip", cvtest::make_zip({{"x.nrm", x_nrm}, {"x.nrm", "not a zip"}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         staged_x,
         {"x.nrm in bundle.zip is not installed: another file of this name comes before it."}},
        {"an x.nrm that is no zip, then a valid x.nrm",
         [&](Installer& t) {
             // The first entry takes the name even though it is invalid and its staged copy is
             // removed, so the valid one after it is refused. Otherwise the player would get a
             // file other than the one the error speaks of.
             return std::vector<fs::path>{
                 t.Given("bundle.zip", cvtest::make_zip({{"x.nrm", "not a zip"}, {"x.nrm", x_nrm}}))};
         },
         {"Invalid mod (x.nrm) in bundle.zip."},
         {},
         {},
         nullptr,
         {"x.nrm in bundle.zip is not installed: another file of this name comes before it."}},
        {"two archives with an x.nrm each",
         [&](Installer& t) {
             // The names already taken are remembered across the archives of one batch. The second
             // package has another id, y, which does not matter: two files of one name cannot both
             // lie in the folder.
             return std::vector<fs::path>{t.Given("a.zip", cvtest::make_zip({{"x.nrm", x_nrm}})),
                                          t.Given("b.zip", cvtest::make_zip({{"x.nrm", PackageZip("y")}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         staged_x,
         {"x.nrm in b.zip is not installed: another file of this name comes before it."}},
        {"a library twice",
         [&](Installer& t) {
             // "./lib.so" is compared in its plain form and so counts as lib.so, while the message
             // keeps the spelling of the archive. The first library's bytes stay, and it is listed
             // once.
             return std::vector<fs::path>{t.Given(
                 "bundle.zip", cvtest::make_zip({{"a.nrm", x_nrm}, {"lib.so", "one"}, {"./lib.so", "two"}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | a.nrm | [lib.so]"},
         {"a.nrm.new", "lib.so.new"},
         [](Installer& t) { EXPECT_EQ(cvtest::read_file(t.mods() / "lib.so.new"), "one"); },
         {"./lib.so in bundle.zip is not installed: another file of this name comes before it."}},
        {"a package handed over, then an archive entry of its name",
         [&](Installer& t) {
             // Names are shared between files handed over directly and archive entries. Since the
             // later one comes from an archive here, it goes to the refused list and not to the
             // errors.
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm),
                                          t.Given("bundle.zip", cvtest::make_zip({{"x.nrm", PackageZip("y")}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         staged_x,
         {"x.nrm in bundle.zip is not installed: another file of this name comes before it."}},
        {"an archive's x.nrm, then a package of its name that is no mod",
         [&](Installer& t) {
             // The other order: the later package is handed over directly and is no mod, which is
             // told in place of the repeated name. The copy staged from the archive must come
             // through this failure unchanged.
             return std::vector<fs::path>{t.Given("bundle.zip", cvtest::make_zip({{"x.nrm", x_nrm}})),
                                          t.Given("x.nrm", cvtest::make_zip({{"readme.txt", "hi"}}))};
         },
         {"<downloads>/x.nrm is not a mod."},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"x.nrm.new"},
         staged_x},
        // A mods folder that takes two names for one file, as one that ignores
        // letter case does (here: two names of one file made as staging begins).
        {"x.nrm and X.nrm in an archive, for a folder that holds them as one",
         [&](Installer& t) {
             // By the time X.nrm is staged, X.nrm.new already exists as a second name of the
             // batch's own x.nrm.new. That has to be recognised as the batch's file and not a
             // player's, hence the message naming x.nrm. Writing "not a zip" there would have
             // ruined the staged package.
             return std::vector<fs::path>{
                 t.Given("fold.zip", cvtest::make_zip({{"x.nrm", x_nrm}, {"X.nrm", "not a zip"}}))};
         },
         {},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"X.nrm.new", "x.nrm.new"},
         staged_x,
         {"X.nrm in fold.zip is not installed: the mods folder cannot hold it beside x.nrm, which comes before it."},
         {"x.nrm.new", "X.nrm.new"}},
        {"a staged file removed again is no longer the batch's",
         [&](Installer& t) {
             // a.nrm.new gets the second name b.nrm.new, then fails its check and is removed,
             // which takes away only the first name. The file left at b.nrm.new must no longer be
             // counted as the batch's own, so b.nrm is refused as it would be over a player's
             // file, and that file stays.
             return std::vector<fs::path>{
                 t.Given("gone.zip", cvtest::make_zip({{"a.nrm", "not a zip"}, {"b.nrm", x_nrm}}))};
         },
         {"Invalid mod (a.nrm) in gone.zip."},
         {},
         {"b.nrm.new"},
         nullptr,
         {"b.nrm in gone.zip is not installed: \"b.nrm.new\" in the mods folder is not this program's, and an "
          "install stages the file under that name; move it away first."},
         {"a.nrm.new", "b.nrm.new"}},  // one file, whose name a.nrm.new goes
        {"x.nrm and X.nrm handed over, for a folder that holds them as one",
         [&](Installer& t) {
             // The same clash for files handed over directly: the wording differs, and it counts
             // as an error.
             return std::vector<fs::path>{t.Given("x.nrm", x_nrm), t.Given("X.nrm", PackageZip("y"))};
         },
         {"Unable to install X.nrm to mod directory. The mods folder cannot hold it beside x.nrm, which comes before "
          "it."},
         {"x | Mod x | 1.0.0 | x.nrm | []"},
         {"X.nrm.new", "x.nrm.new"},
         staged_x,
         {},
         {"x.nrm.new", "X.nrm.new"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // The row's files are written after Reset and before staging, as many rows put files into
        // the mods folder too.
        const std::vector<fs::path> given = row.given(*this);
        const ModInstallBatch batch =
            row.one_file.first.empty() ? Stage(given) : StageWithOneFileOfTwoNames(given, row.one_file);
        std::vector<std::string> errors = row.errors;
        // The temporary path is known only at run time, so the rows write a placeholder of 11
        // characters. Finding it from position 0 checks for a prefix, and only that prefix is
        // replaced: "<downloads>/x.nrm is not a mod." becomes the full path of x.nrm with the same
        // ending.
        for (std::string& e : errors)
            if (e.rfind("<downloads>", 0) == 0) e.replace(0, 11, downloads().string());
        EXPECT_EQ(batch.errors, errors);
        EXPECT_EQ(Lines(batch), row.pending);
        EXPECT_EQ(batch.refused, row.refused);
        // The listing goes into folders, as "x.nrm.new/kept" shows, so a change to a player's file
        // name at any depth fails here. The install record is not part of the expected lists,
        // although a row with pending files leaves one.
        EXPECT_EQ(Listing(mods()), row.files);
        if (row.also) row.also(*this);
    }
}

// An install takes back, before it stages, only what the record of one that
// did not finish names (the program's start does too): a file staged by an
// install never decided is removed; the player's own files of the installer's
// names, which no record names, stay byte for byte. Each step is told once.
TEST_F(Installer, WhatAnUnfinishedInstallLeftIsTakenBackBeforeStaging) {
    // Both names look like the installer's own leftovers, one staged and one set aside. Only the
    // lack of a record tells them apart from big.nrm.new below, so a cleanup that went by the
    // ending would delete them.
    cvtest::write_file(mods() / "mine.nrm.new", "the player's new");
    cvtest::write_file(mods() / "other.nrm.old", "a mod the player set aside");
    const std::string x_nrm = PackageZip("x");
    // An install staged big.nrm and was ended while it asked: its record names it.
    ModInstallBatch unfinished = Stage({Given("big.nrm", PackageZip("big"))});
    // This batch is dropped without commit or cancel, as if the program had ended. The next Stage
    // call starts with a batch of its own, so the record on disk is all it can learn of
    // big.nrm.new from.
    ASSERT_EQ(unfinished.pending.size(), 1u);
    ASSERT_TRUE(vuderu::mods::install_record_exists(mods()));
    // Only the second staging is captured, so the one expected log line must come from it.
    testing::internal::CaptureStderr();
    const ModInstallBatch batch = Stage({Given("x.nrm", x_nrm)});
    const std::string err = testing::internal::GetCapturedStderr();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on the empty list of a passing run. The same form is used throughout these tests.
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"x | Mod x | 1.0.0 | x.nrm | []"}));
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"mine.nrm.new", "other.nrm.old", "x.nrm.new"}));
    EXPECT_EQ(cvtest::read_file(mods() / "mine.nrm.new"), "the player's new");
    EXPECT_EQ(cvtest::read_file(mods() / "other.nrm.old"), "a mod the player set aside");
    const std::string left = ", which an install that did not finish left in the mods folder\n";
    // Compared as a whole and not searched, so a line about mine.nrm.new or other.nrm.old would
    // fail it as well.
    EXPECT_EQ(err, "[cv-mods] Removed big.nrm.new" + left);
    std::vector<std::string> messages;
    // Cancelling ends the install: x.nrm.new goes and the record with it, so that the rounds below
    // begin with nothing to take back.
    cancel_mod_install(batch, messages);
    EXPECT_FALSE(vuderu::mods::install_record_exists(mods()));
    testing::internal::CaptureStderr();
    // The first round installs x.nrm as a new file, and the second and third replace it. None may
    // leave a record or a leftover for the next one to report, so the log stays empty over all
    // three, and no x.nrm.old remains at the end.
    for (int again = 0; again < 3; ++again) {
        ModInstallBatch next = Stage({Given("x.nrm", x_nrm)});
        commit_mod_install(next, messages);
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "told once";
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"mine.nrm.new", "other.nrm.old", "x.nrm"}));
    EXPECT_EQ(cvtest::read_file(mods() / "mine.nrm.new"), "the player's new");
    EXPECT_EQ(cvtest::read_file(mods() / "other.nrm.old"), "a mod the player set aside");
}

// A code mod whose code a game's start would refuse is refused at its install,
// with the reason the start would give and by the same reader: handed over
// directly or inside an archive beside a good mod, nothing of the batch is
// staged or left behind and the mods folder is as it was. A code mod the start
// loads installs as before.
TEST_F(Installer, ACodeModAStartWouldRefuseIsRefusedAtItsInstallWithTheSameReason) {
    using cvtest::SymFile;
    using cvtest::SymSection;
    // Two words of four bytes, 0x03E00008 and 0, together 8 bytes: the size that one_function
    // gives its single function.
    const std::vector<uint8_t> jr_ra = {0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0};  // jr $ra; nop
    // A package of mod "coded" with this symbol file and a binary of `binary_size` bytes (`code`
    // first, by default the function's two words); no binary at all when `binary_size` is negative.
    const auto package = [&](const SymFile& file, int binary_size = 0x40, const std::string& extra_json = "",
                             const std::vector<uint8_t>& code = {}) {
        std::vector<cvtest::ZipEntry> entries = {{"mod.json", cvtest::mod_manifest("coded", {}, {}, extra_json)}};
        const std::vector<uint8_t> symbols = file.bytes();
        entries.push_back({"mod_syms.bin", std::string(symbols.begin(), symbols.end())});
        if (binary_size >= 0) {
            // Given no code, the binary starts with the two words of jr_ra. The resize then either
            // fills up with zero bytes, to 0x40 by default, or cuts: with 4 only the first word is
            // left, which the row about a function past the binary relies on. The size is signed
            // so that -1 can mean no binary entry at all.
            const std::vector<uint8_t>& words = code.empty() ? jr_ra : code;
            std::string binary(words.begin(), words.end());
            binary.resize(static_cast<size_t>(binary_size));
            entries.push_back({"mod_binary.bin", binary});
        }
        return cvtest::make_zip(entries);
    };
    // One placed section with one exported function.
    const auto one_function = [] {
        // The starting point that loads; the rows below change one thing in it. The function lies
        // at offset 0 with 8 bytes, and the export names function 0 by a piece of the string data:
        // from position 0, 8 characters, "coded_fn". A row that changes the strings has to keep
        // these positions and lengths matching.
        SymFile file;
        file.strings = "coded_fn";
        SymSection section;
        section.size = 0x40;
        section.functions = {{0, 8}};
        file.sections = {section};
        file.exports = {{0, 0, 8}};
        return file;
    };
    struct Row {
        const char* name;
        std::string bytes;
        std::string reason;  // after "Failed to load mod code ("
    };
    std::vector<Row> rows;
    {
        SymFile file = one_function();
        // Differs from the expected "N64RSYMS" in the last letter only, so the whole marker has to
        // be compared.
        file.magic = "N64RSYMZ";
        rows.push_back({"not a symbol file", package(file),
                        "Failed to parse mod symbol file: The symbol file does not begin with \"N64RSYMS\""});
    }
    {
        SymFile file = one_function();
        file.version = 2;
        rows.push_back({"a symbol file of another version", package(file),
                        "Failed to parse mod symbol file: The symbol file is of version 2; version 1 is read"});
    }
    {
        SymFile file = one_function();
        file.strings = "twin";
        // The functions lie at offsets 0 and 8, so they do not collide in memory. Both exports
        // point at the same four characters, "twin", which makes the name the only clash.
        file.sections[0].functions = {{0, 8}, {8, 8}};
        file.exports = {{0, 0, 4}, {1, 0, 4}};
        rows.push_back({"one export name given to two functions", package(file),
                        "Failed to parse mod symbol file: Functions 0 and 1 are both exported as twin"});
    }
    {
        SymFile file = one_function();
        // Four characters, hence the 4 bytes in the reason.
        file.trailing = "more";
        rows.push_back({"bytes after the last record", package(file),
                        "Failed to parse mod symbol file: The symbol file goes on for 4 bytes after its last record"});
    }
    // The binary is cut to 4 bytes while the symbol file still describes a function of 8 bytes at
    // offset 0.
    rows.push_back({"a function past the binary", package(one_function(), 4),
                    "Failed to parse mod symbol file: Function 0's 0x8 bytes at offset 0x0 run past the end of the "
                    "binary (0x4 bytes)"});
    rows.push_back({"a symbol file without its binary", package(one_function(), -1),
                    "Mod has a symbol file but no binary file"});
    {
        SymFile file = one_function();
        // The name of the dependency is appended to the function's: position 8 with 9 characters
        // reads "other_mod", and the export's 8 characters from 0 still read "coded_fn". The
        // manifest is built with empty lists, so it cannot name that mod.
        file.strings = "coded_fnother_mod";
        file.dependencies = {{0, 8, 9}};
        rows.push_back({"a dependency the manifest does not name", package(file),
                        "Dependency is present in mod symbols but not in the manifest"});
    }
    {
        SymFile file = one_function();
        // The section's 0x40 bytes from 0x7F000100 end at 0x7F000140, well below 0x80000000, where
        // RDRAM begins.
        file.sections[0].flags = 3;  // fixed, globally loaded
        file.sections[0].vram = 0x7F000100u;
        rows.push_back({"a fixed section below RDRAM", package(file),
                        "Mod code cannot be placed: section 0 at its fixed address 0x7F000100 (0x40 bytes) lies "
                        "outside RDRAM 0x80000000-0xA0000000"});
    }
    {
        SymFile file = one_function();
        // Both functions start at offset 0, and the names differ so that the check for repeated
        // export names passes and the placing is reached: "twin_fn" is 7 characters from position
        // 8. The message shows where this mod's code goes, offset 0 at 0x81000000.
        file.sections[0].functions = {{0, 8}, {0, 8}};
        file.strings = "coded_fntwin_fn";
        file.exports = {{0, 0, 8}, {1, 8, 7}};
        rows.push_back({"two functions at one address", package(file),
                        "Mod code cannot be placed: function twin_fn at 0x81000000 would take the place of function "
                        "coded_fn, which the mod puts at the same address"});
    }
    {
        SymFile file = one_function();
        // From 0x81000000, the 0x40 bytes of the section and this bss would alone reach
        // 0x9FFFFF40, exactly 0xC0 before the end of RDRAM at 0xA0000000. The end reported is
        // 0x400 further, so the heap cannot have its 0xC0 bytes.
        file.sections[0].bss_size = 0x1EFFFF00u;
        rows.push_back({"mod memory that leaves the heap no room", package(file),
                        "Mod code cannot be placed: the mod memory would end at 0xA0000340, which leaves the runtime "
                        "heap less than its 0xC0 bytes before 0xA0000000"});
    }
    // sw $ra, 3($sp); jr $ra; nop: a store the translation's analysis refuses.
    const std::string unanalysable = [&] {
        // Three words, so the function is declared with 12 bytes. The store's offset 3 is not a
        // multiple of the 4 bytes it writes. The package is kept in a variable because the offline
        // case at the end uses the same bytes.
        SymFile file = one_function();
        file.sections[0].functions = {{0, 12}};
        return package(file, 0x40, "", {0xAF, 0xBF, 0x00, 0x03, 0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0});
    }();
    rows.push_back({"a function the translation cannot analyse", unanalysable,
                    "Failed to vuderuile mod: Failed to analyze coded_fn"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool archived : {false, true}) {
            SCOPED_TRACE(archived ? "in an archive" : "handed over");
            Reset();
            // An installed file of the same name is there from the start, so a refusal that had
            // already moved or overwritten it would show.
            cvtest::write_file(mods() / "coded.nrm", "the installed one");
            const std::vector<std::string> before = Listing(mods());
            // The good mod goes first in the archive and second when the files are handed over, so
            // the refusal is met both after and before another package is staged. Either way the
            // cancel below has to remove that package's copy.
            const fs::path given =
                archived ? Given("bundle.zip", cvtest::make_zip({{"good.nrm", PackageZip("good")}, {"coded.nrm", row.bytes}}))
                         : Given("coded.nrm", row.bytes);
            const ModInstallBatch batch =
                archived ? Stage({given}) : Stage({given, Given("good.nrm", PackageZip("good"))});
            const std::string refused = "Failed to load mod code (" + row.reason + ").";
            // The refusal is listed as an error and not among the refused entries, although its
            // wording is similar. That makes a drop cancel the whole batch, the good mod included.
            // Only the part before the colon depends on how the file arrived.
            EXPECT_EQ(batch.errors, (std::vector<std::string>{
                                        archived ? "coded.nrm in bundle.zip is not installed: " + refused
                                                 : "coded.nrm is not installed: " + refused}));
            // As the mods page's drop does with a batch that has errors: nothing of it.
            std::vector<std::string> messages;
            cancel_mod_install(batch, messages);
            EXPECT_EQ(Listing(mods()), before);
            EXPECT_EQ(cvtest::read_file(mods() / "coded.nrm"), "the installed one");
            // A record left here would make the next staging take back an install that was already
            // cancelled.
            EXPECT_FALSE(vuderu::mods::install_record_exists(mods()));
        }
    }

    // The code mod a start loads.
    Reset();
    // The unchanged package, with its default binary of 0x40 bytes. It shows that the refusals
    // above come from the changes made in the rows and not from the way the package is built.
    ModInstallBatch batch = Stage({Given("coded.nrm", package(one_function()))});
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"coded | Mod coded | 1.0.0 | coded.nrm | []"}));
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"coded.nrm"}));

    // An offline mod's code comes from its library, which a start loads in
    // place of translating the code: that code is not translated at its install either.
    Reset();
    // These are the very bytes refused above as a function that cannot be analysed. The name
    // ending in ".offline.nrm" is the only difference, and it is what leaves the translation out.
    batch = Stage({Given("coded.offline.nrm", unanalysable)});
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"coded | Mod coded | 1.0.0 | coded.offline.nrm | []"}));
}

// An entry that declares more than the mods folder's volume holds is refused
// before a byte is written (a small archive may declare gigabytes).
// Entries the installer does not install (a name that leads outside the mods
// folder, a symbolic link) are said in the log with why, and the others of the
// archive install all the same.
TEST_F(Installer, DroppedEntriesAreSaidAndTheOthersInstall) {
    cvtest::ZipEntry link("link.nrm", "../../etc/passwd", cvtest::ZipEntry::Method::Stored);
    // The file type is in the upper digits of the Unix mode: 0120000 marks a symbolic link, whose
    // contents are the path it points to. The 0100644 of plain.nrm marks a regular file and shows
    // that having a Unix mode is no reason for a refusal.
    link.unix_mode = 0120777;
    cvtest::ZipEntry plain("plain.nrm", PackageZip("plain"));
    plain.unix_mode = 0100644;  // a regular file made on Unix
    const fs::path given = Given("mixed.zip", cvtest::make_zip({{"good.nrm", PackageZip("good")},
                                                               link,
                                                               {"../up\x1b[2J.nrm", PackageZip("up")},
                                                               plain}));
    testing::internal::CaptureStderr();
    const ModInstallBatch batch = Stage({given});
    const std::string err = testing::internal::GetCapturedStderr();
    // Entries left out are not errors, so a drop is not cancelled because of them, and both
    // packages around them are pending in the archive's order.
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"good | Mod good | 1.0.0 | good.nrm | []",
                                                      "plain | Mod plain | 1.0.0 | plain.nrm | []"}));
    EXPECT_NE(err.find("Installing from mixed.zip: the entry \"link.nrm\" is not installed: it is a symbolic link, "
                       "not a file.\n"),
              std::string::npos) << err;
    // The entry's name holds an escape byte that would make a terminal clear its screen. The log
    // has to spell it as the four characters \x1B, and the next check looks for the raw byte
    // anywhere in the output.
    EXPECT_NE(err.find("Installing from mixed.zip: the entry \"../up\\x1B[2J.nrm\" is not installed: its name "
                       "leads outside the mods folder.\n"),
              std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    // The link is refused before anything is staged for it, so the commit below has nothing of
    // that name to put in place.
    EXPECT_FALSE(fs::exists(mods() / "link.nrm.new"));
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(fs::is_regular_file(mods() / "good.nrm"));
    EXPECT_TRUE(fs::is_regular_file(mods() / "plain.nrm"));
    EXPECT_FALSE(fs::exists(mods() / "link.nrm"));
}

// Links already in the mods folder are never written through: a folder link on
// an entry's way and a link where a staged file goes are told with the entry's
// name, nothing outside the mods folder changes, and the rest installs.
TEST_F(Installer, NothingIsWrittenThroughALinkAndTheLinkIsTold) {
    const fs::path outside = dir / "outside";
    // This folder lies beside "config", outside the mods folder, and victim.nrm is what a write
    // through the second link would overwrite.
    fs::create_directories(outside);
    cvtest::write_file(outside / "victim.nrm", "precious");
    // The two places where a link can be met: a folder on the way to an entry, and the very name
    // the installer stages under. An ordinary open for writing would follow the second one and put
    // the package's bytes into victim.nrm.
    fs::create_directory_symlink(outside, mods() / "lnk");
    fs::create_symlink(outside / "victim.nrm", mods() / "ok.nrm.new");
    const std::string through = PackageZip("through"), ok = PackageZip("ok");
    const fs::path archive = Given("links.zip", cvtest::make_zip({{"lnk/through.nrm", through},
                                                                 {"ok.nrm", ok},
                                                                 {"good.nrm", PackageZip("good")}}));
    ModInstallBatch batch = Stage({archive});
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    // The two refusals have their own wording, since in one the link is a folder of the entry's
    // path and in the other it holds the staged file's name. It also differs from that for a
    // player's file at that name.
    EXPECT_EQ(batch.refused,
              (std::vector<std::string>{
                  "lnk/through.nrm in links.zip is not installed: \"lnk\" in the mods folder is a symbolic link, "
                  "which is not followed.",
                  "ok.nrm in links.zip is not installed: a symbolic link lies at \"ok.nrm.new\", which is not "
                  "followed."}));
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"good | Mod good | 1.0.0 | good.nrm | []"}));
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(fs::is_regular_file(mods() / "good.nrm"));

    // The package handed over itself meets the same link.
    batch = Stage({Given("ok.nrm", ok)});
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    // The message lacks "in links.zip", as no archive is involved. The link is still there after
    // the commit, which removes only what the install itself had made.
    EXPECT_EQ(batch.refused, (std::vector<std::string>{"ok.nrm is not installed: a symbolic link lies at "
                                                       "\"ok.nrm.new\", which is not followed."}));
    EXPECT_TRUE(batch.pending.empty());

    // Checks that no file was added beside victim.nrm, as lnk/through.nrm would have been, that
    // its contents are unchanged, and that the link itself was not deleted either.
    EXPECT_EQ(Listing(outside), (std::vector<std::string>{"victim.nrm"}));
    EXPECT_EQ(cvtest::read_file(outside / "victim.nrm"), "precious");
    EXPECT_TRUE(fs::is_symlink(mods() / "ok.nrm.new"));
}

// A package entry that declares more than any package can be is refused with
// its size before a byte of it is written; the rest of the archive installs.
TEST_F(Installer, AnEntryLargerThanAnyPackageIsRefusedBeforeItIsWritten) {
    // The entry has 64 bytes but declares 3 times 2^30, that is 3221225472, over the limit of
    // 2147483648. The refusal rests on the declared number alone, so the test needs no large file.
    // The ull suffix is needed because 3 << 30 does not fit an int.
    cvtest::ZipEntry huge("huge.nrm", std::string(64, '\0'));
    huge.declared_size = 3ull << 30;
    const fs::path archive = Given("huge.zip", cvtest::make_zip({huge, {"good.nrm", PackageZip("good")}}));
    const ModInstallBatch batch = Stage({archive});
    EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
    EXPECT_EQ(batch.refused, (std::vector<std::string>{"huge.nrm in huge.zip is not installed: it is 3221225472 "
                                                       "bytes, more than any package can be (2147483648)."}));
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"good | Mod good | 1.0.0 | good.nrm | []"}));
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"good.nrm.new"}));

    // One of exactly that size is not refused for its size (its 64 bytes then fail to extract).
    huge.declared_size = 2ull << 30;
    testing::internal::CaptureStderr();
    // 2 times 2^30 is exactly 2147483648, so the limit itself is still allowed and the refused
    // list stays empty. The failure then comes later and is told as an error, not as a refusal.
    const ModInstallBatch at_limit = Stage({Given("limit.zip", cvtest::make_zip({huge}))});
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(at_limit.refused.empty()) << at_limit.refused.front();
    EXPECT_EQ(at_limit.errors, (std::vector<std::string>{"Failed to install limit.zip to mod directory."}));
}

TEST_F(Installer, AnEntryLargerThanTheFreeSpaceFailsBeforeExtraction) {
    // The volume holds 262144 bytes and two of the entries are 524288 each. Mounting needs rights
    // that not every run has, so the test is skipped where it fails.
    cvtest::SmallTmpfs small(mods(), 256 << 10);
    if (!small.mounted()) GTEST_SKIP() << small.why_not();
    const std::string big(512 << 10, 'z');
    const fs::path archive =
        Given("big.zip", cvtest::make_zip({{"a.nrm", PackageZip("a")}, {"b.nrm", big}, {"c.so", big}}));
    testing::internal::CaptureStderr();
    const ModInstallBatch batch = Stage({archive});
    const std::string log = testing::internal::GetCapturedStderr();
    // The log names the staged file and the declared size. Each entry is measured for itself:
    // after b.nrm is turned down c.so is still tried, so the same error comes twice, and a.nrm
    // stays pending without the library.
    EXPECT_NE(log.find("b.nrm.new needs 524288 bytes"), std::string::npos) << log;
    EXPECT_NE(log.find("c.so.new needs 524288 bytes"), std::string::npos) << log;
    EXPECT_EQ(batch.errors, (std::vector<std::string>{"Failed to install big.zip to mod directory.",
                                                      "Failed to install big.zip to mod directory."}));
    EXPECT_EQ(Lines(batch), (std::vector<std::string>{"a | Mod a | 1.0.0 | a.nrm | []"}));
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"a.nrm.new"}));
}

// Commit with real and injected failures, each from one staged package x.nrm
// over an installed one.
TEST_F(Installer, CommitTable) {
    const std::string fresh = PackageZip("x", "2.0.0");
    // A row describes one commit: what lies in the folder, what happens between staging and
    // commit, which moves fail, and what must be left. The hook returns an errno value to make a
    // move fail and 0 to let it happen.
    struct Row {
        const char* name;
        bool installed;                                // "old" lies at x.nrm before
        std::function<void(Installer&)> before;        // after staging, before the commit
        std::function<int(const fs::path&, const fs::path&)> moves;
        std::vector<std::string> messages;
        std::vector<std::string> files;
        const char* x_nrm;                             // contents of x.nrm afterwards, null: absent
    };
    // Builds a hook from moves written as "from>to" with file names only, such as
    // "x.nrm.new>x.nrm". The list is captured by value, since the hook is called long after this
    // function has returned.
    const auto failing = [](std::vector<std::string> moves) {
        return [moves](const fs::path& from, const fs::path& to) {
            const std::string move = from.filename().string() + ">" + to.filename().string();
            return std::find(moves.begin(), moves.end(), move) != moves.end() ? EIO : 0;
        };
    };
    // The commit moves an existing x.nrm to x.nrm.old, then x.nrm.new to x.nrm, and removes the
    // old file. If the second move fails, x.nrm.old is moved back; if that fails too, the message
    // says where the previous file is. Failing just "x.nrm.new>x.nrm" therefore ends with "old" in
    // place, and failing "x.nrm.old>x.nrm" as well leaves no x.nrm at all.
    const Row rows[] = {
        {"over an installed file", true, nullptr, nullptr, {}, {"x.nrm"}, "new"},
        {"a new file", false, nullptr, nullptr, {}, {"x.nrm"}, "new"},
        {"a folder at the backup path: kept", true,
         [](Installer& t) { t.Folder("x.nrm.old"); }, nullptr,
         {"Unable to rename x.nrm. x.nrm.old in the mods folder is not this program's."},
         {"x.nrm", "x.nrm.old", "x.nrm.old/keep"}, "old"},
        {"a file at the backup path: kept", true,
         [](Installer& t) { cvtest::write_file(t.mods() / "x.nrm.old", "the player's"); }, nullptr,
         {"Unable to rename x.nrm. x.nrm.old in the mods folder is not this program's."},
         {"x.nrm", "x.nrm.old"}, "old"},
        {"a folder at the target is kept as .old", false,
         [](Installer& t) { t.Folder("x.nrm"); }, nullptr,
         {}, {"x.nrm", "x.nrm.old", "x.nrm.old/keep"}, "new"},
        {"the final move fails: the previous file is back", true, nullptr, failing({"x.nrm.new>x.nrm"}),
         {"Unable to rename x.nrm."}, {"x.nrm"}, "old"},
        {"a failing first move of a new file", false, nullptr, failing({"x.nrm.new>x.nrm"}),
         {"Unable to rename x.nrm."}, {}, nullptr},
        {"the final move and the move back fail: the previous file kept aside", true, nullptr,
         failing({"x.nrm.new>x.nrm", "x.nrm.old>x.nrm"}),
         {"Unable to rename x.nrm. The previous file is kept as x.nrm.old."},
         {"x.nrm.old"}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        if (row.installed) cvtest::write_file(mods() / "x.nrm", "old");
        ModInstallBatch batch = Stage({Given("x.nrm", fresh)});
        ASSERT_EQ(batch.pending.size(), 1u);
        cvtest::write_file(mods() / "x.nrm.new", "new");  // told apart from "old" at a glance
        // Runs after staging on purpose: a file at x.nrm.old that was there earlier would be
        // refused by staging already, and the commit's own check of the backup path would not be
        // reached.
        if (row.before) row.before(*this);
        set_mod_file_move_hook(row.moves);
        // As in Stage, the leftover text shows that the commit empties the list it is given.
        std::vector<std::string> messages{"left from before"};
        commit_mod_install(batch, messages);
        // Taken away before the checks, so that finish_unfinished_install below runs without the
        // failures the row injected.
        set_mod_file_move_hook(nullptr);
        EXPECT_EQ(messages, row.messages);
        EXPECT_EQ(Listing(mods()), row.files);
        if (row.x_nrm)
            EXPECT_EQ(cvtest::read_file(mods() / "x.nrm"), row.x_nrm);
        else
            EXPECT_FALSE(fs::exists(mods() / "x.nrm"));
        // These further checks are chosen by words in the row's name, "kept aside" here and
        // "backup path" below. Renaming a row can silently switch them off.
        if (std::string(row.name).find("kept aside") != std::string::npos) {
            EXPECT_EQ(cvtest::read_file(mods() / "x.nrm.old"), "old");
            // Its record stays: the next start puts it back.
            EXPECT_TRUE(vuderu::mods::install_record_exists(mods()));
            // Does what the program's start does: guided by the record, it moves x.nrm.old back to
            // x.nrm, and the player has the previous version again.
            vuderu::mods::finish_unfinished_install(mods());
            EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"x.nrm"}));
            EXPECT_EQ(cvtest::read_file(mods() / "x.nrm"), "old");
        } else {
            EXPECT_FALSE(vuderu::mods::install_record_exists(mods())) << "the install's record goes with it";
        }
        // The file or folder at x.nrm.old was never the install's, and the record is gone after
        // the commit. A start must therefore leave it alone, although it has the name of a backup.
        if (std::string(row.name).find("backup path") != std::string::npos) {
            vuderu::mods::finish_unfinished_install(mods());
            EXPECT_EQ(Listing(mods()), row.files) << "a start takes nothing of it back";
        }
    }
}

// A read-only mods folder: nothing moves and the installed file stays. (Root
// ignores the folder's mode: there the folder is a tmpfs made read-only.)
TEST_F(Installer, AReadOnlyFolderLeavesTheInstalledFile) {
    std::unique_ptr<cvtest::SmallTmpfs> tmpfs;
    if (geteuid() == 0) {
        tmpfs = std::make_unique<cvtest::SmallTmpfs>(mods(), 1 << 20);
        if (!tmpfs->mounted()) GTEST_SKIP() << tmpfs->why_not();
    }
    // The installed file and the staged one are written while the folder still allows it. What is
    // being shown is a commit that meets a folder turned read-only since.
    cvtest::write_file(mods() / "x.nrm", "old");
    ModInstallBatch batch = Stage({Given("x.nrm", PackageZip("x"))});
    ASSERT_EQ(batch.pending.size(), 1u);
    // The two ways differ in reach. Without the folder's write permission no name in it can be
    // added, removed or renamed, but a file already there can still be written; a read-only mount
    // forbids that too. This is why the expected message depends on which one was used.
    if (tmpfs)
        ASSERT_EQ(::mount(nullptr, mods().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    else
        fs::permissions(mods(), fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    // Made writable again before the checks, as the recovery at the end has to remove files here.
    if (tmpfs)
        ::mount(nullptr, mods().c_str(), nullptr, MS_REMOUNT, nullptr);
    else
        fs::permissions(mods(), fs::perms::owner_all);
    // A read-only mount holds the install record too: the install is not decided.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            tmpfs ? "Unable to rename x.nrm. The install record cannot be written in the mods "
                                    "folder: Read-only file system."
                                  : "Unable to rename x.nrm."}));
    EXPECT_EQ(cvtest::read_file(mods() / "x.nrm"), "old");
    // No backup may remain: either x.nrm was never moved, or a half-done replacement would show as
    // x.nrm.old.
    EXPECT_FALSE(fs::exists(mods() / "x.nrm.old"));
    // Writable again, the next start takes back what could not be removed.
    vuderu::mods::finish_unfinished_install(mods());
    // x.nrm.new could not be deleted while the folder was read-only. The record that names it was
    // kept for that reason, and it disappears once the leftover is gone.
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_FALSE(vuderu::mods::install_record_exists(mods()));
    EXPECT_EQ(cvtest::read_file(mods() / "x.nrm"), "old");
}

// One file that cannot be put in place does not stop the others; an archive's
// library goes in with its mod.
TEST_F(Installer, CommitGoesOnPastAFailureAndPlacesTheLibraries) {
    cvtest::write_file(mods() / "a.nrm", "old a");
    ModInstallBatch batch = Stage({Given("bundle.zip", cvtest::make_zip({{"a.nrm", PackageZip("a")},
                                                                          {"lib.so", "library"},
                                                                          {"b.nrm", PackageZip("b")}}))});
    ASSERT_TRUE(batch.errors.empty()) << batch.errors[0];
    // Fails only the move of the new a.nrm into place. Moving the installed a.nrm aside and back
    // is let through, so the old version can return.
    set_mod_file_move_hook([](const fs::path& from, const fs::path&) { return from.filename() == "a.nrm.new" ? EIO : 0; });
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    EXPECT_EQ(messages, (std::vector<std::string>{"Unable to rename a.nrm."}));
    // b.nrm and lib.so are in place although a.nrm kept its old version: a failure does not undo
    // or stop the other moves. No .new or .old file remains, not even for the package that failed.
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"a.nrm", "b.nrm", "lib.so"}));
    EXPECT_EQ(cvtest::read_file(mods() / "a.nrm"), "old a");
    EXPECT_EQ(cvtest::read_file(mods() / "lib.so"), "library");
}

TEST_F(Installer, CancelDeletesTheStagedFilesAndNothingElse) {
    cvtest::write_file(mods() / "a.nrm", "old a");
    // Covers the three kinds of staged file, a package, its library and a texture pack handed over
    // directly, one of them over an installed file.
    ModInstallBatch batch = Stage({Given("bundle.zip", cvtest::make_zip({{"a.nrm", PackageZip("a")},
                                                                          {"lib.so", "library"}})),
                                   Given("c.rtz", PackZip("ve64.json"))});
    ASSERT_EQ(Listing(mods()), (std::vector<std::string>{"a.nrm", "a.nrm.new", "c.rtz.new", "lib.so.new"}));
    // Copied before the cancel, to compare the batch's records afterwards.
    const ModInstallBatch kept = batch;
    std::vector<std::string> messages{"left from before"};
    cancel_mod_install(batch, messages);
    EXPECT_TRUE(messages.empty());
    // The library's staged copy goes too, so cancelling follows the extra paths of a record and
    // not just its target.
    EXPECT_EQ(Listing(mods()), (std::vector<std::string>{"a.nrm"}));
    EXPECT_EQ(cvtest::read_file(mods() / "a.nrm"), "old a");
    EXPECT_EQ(Lines(batch), Lines(kept)) << "the batch itself is unchanged";
}

}  // namespace

// A package that changes between its check and its copy into the mods folder
// (told here once its staged file is made, before a byte is copied) is not
// installed: the installed version stays, nothing of the install is left, and
// the player is told to install it again once it is complete. A package only
// renamed over meanwhile is installed as it was checked.
TEST_F(Installer, APackageThatChangesBeforeItIsCopiedIsNotInstalled) {
    const std::string old_package = PackageZip("big", "1.0.0");
    const std::string new_package = PackageZip("big", "2.0.0");
    // The cases differ in what gives the change away. Emptying, cutting and appending alter the
    // size; "bog" has as many letters as "big", so there the size stays and only the contents
    // tell. A rename puts another file under the name while the checked one lives on for whoever
    // has it open, so that case still installs what was checked.
    const struct {
        const char* what;
        std::function<void(const fs::path& given)> change;
        bool installed;  // as checked: version 2.0.0
    } cases[] = {
        {"emptied", [](const fs::path& given) { fs::resize_file(given, 0); }, false},
        {"cut short", [&](const fs::path& given) { fs::resize_file(given, new_package.size() / 2); }, false},
        {"growing", [](const fs::path& given) {
             std::ofstream(given, std::ios::binary | std::ios::app) << "more of the download";
         }, false},
        {"rewritten at its size, another mod's",
         [&](const fs::path& given) { cvtest::write_file(given, PackageZip("bog", "2.0.0")); }, false},
        {"replaced by a rename", [&](const fs::path& given) {
             cvtest::write_file(given.string() + ".part", PackageZip("other", "3.0.0"));
             fs::rename(given.string() + ".part", given);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        cvtest::write_file(mods() / "big.nrm", old_package);
        const fs::path given = Given("big.nrm", new_package);
        // The hook runs between the check of the package and its copying, the one moment these
        // changes are about. The name is compared so that no other staged file sets off the
        // change.
        set_staged_file_hook([&](const fs::path& staged) {
            if (staged.filename() == "big.nrm.new") c.change(given);
        });
        const ModInstallBatch batch = Stage({given});
        set_staged_file_hook(nullptr);
        if (c.installed) {
            EXPECT_TRUE(batch.errors.empty()) << ::testing::PrintToString(batch.errors);
            EXPECT_EQ(Lines(batch), std::vector<std::string>{"big | Mod big | 2.0.0 | big.nrm | [] | replaces"});
            std::vector<std::string> messages;
            commit_mod_install(batch, messages);
            // Comparing with new_package, and not with the package "other" that now has the name
            // in the downloads, shows that the bytes installed are those that were checked.
            EXPECT_EQ(cvtest::read_file(mods() / "big.nrm"), new_package);
        } else {
            EXPECT_EQ(batch.errors, std::vector<std::string>{"big.nrm changed while it was being installed: install "
                                                             "it again once it is complete."});
            // Nothing is pending, yet the batch is cancelled all the same, as a caller does after
            // errors, so that the listing below covers whatever the failed staging left.
            EXPECT_TRUE(batch.pending.empty());
            std::vector<std::string> ignored;
            cancel_mod_install(batch, ignored);
            EXPECT_EQ(cvtest::read_file(mods() / "big.nrm"), old_package);
        }
        // Holds for both outcomes: a finished install has removed its backup, and one that was
        // given up has removed its staged copy.
        EXPECT_EQ(Listing(mods()), std::vector<std::string>{"big.nrm"});
    }
}
