// Files dropped on the window (or chosen with "Install Mods") through the
// settings' mods page and the prompt overlay: nothing while a game runs; a
// new package installed at once; one bad file cancelling the whole drop; the
// overwrite question's lines, Cancel and Overwrite; a failed commit reported;
// a game started under the question; a second drop under the question.
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/config_modal.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/modal.h"
#include "frontend/mods_tab.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_state.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "tests/frontend/mod_install_fixture.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
namespace mods = vuderu::mods;
using namespace vuderuui;

using installtest::Listing;
std::string Package(const std::string& id, const std::string& version = "1.0.0") {
    return installtest::PackageZip(id, version);
}

class Drops : public uitest::UiTest {
protected:
    // The settings with their mods tab are made once per process.
    static void SetUpTestSuite() {
        static bool loaded = false;  // once per process, whatever --gtest_repeat says
        if (std::exchange(loaded, true)) return;
        static cvtest::TempDir* settings = new cvtest::TempDir;  // lives to process end
        vuderu::register_config_path(settings->path());
        config::create_mods_tab("Mods");
        config::finalize();
    }
    void SetUp() override {
        uitest::UiTest::SetUp();
        vuderu::register_config_path(dir.path());
        mods::prepare_mod_folders();
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().register_mod_game_id("g");
        }
        update_game_mod_id("g");
        vuderu::set_game_status(vuderu::GameStatus::None);
        if (!config::is_modal_initialized()) config::init_modal();
        hide_all_contexts();
        fs::create_directories(downloads());
    }
    void TearDown() override {
        close_prompt();
        set_mod_file_move_hook(nullptr);
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().current_mod_game_index = -1;
            mods::mod_registry().clear_opened_mods();
        }
        vuderu::set_game_status(vuderu::GameStatus::None);
        uitest::UiTest::TearDown();
    }
    fs::path folder() const { return vuderu::get_mods_directory(); }
    fs::path downloads() const { return dir / "downloads"; }
    fs::path Given(const std::string& name, const std::string& bytes) {
        cvtest::write_file(downloads() / name, bytes);
        return downloads() / name;
    }
    void Installed(const std::string& name, const std::string& bytes) { cvtest::write_file(folder() / name, bytes); }
    void Scan() {
        testing::internal::CaptureStdout();
        mods::scan_mods();
        testing::internal::GetCapturedStdout();
    }
    bool ModsPageShown() {
        const ContextId modal = config::get_modal_context();
        TabbedModal& tabs = config::get_modal();
        const int selected = tabs.get_selected_tab();
        return is_context_shown(modal) && selected >= 0 && tabs.get_tabs()[static_cast<size_t>(selected)].id == "mods";
    }

    cvtest::TempDir dir;
};

TEST_F(Drops, WhileAGameRunsNothingHappens) {
    vuderu::set_game_status(vuderu::GameStatus::Start);
    const int updates = mod_list_updates_requested();
    drop_files({Given("x.nrm", Package("x"))});
    EXPECT_FALSE(get_open_prompt().has_value());
    EXPECT_FALSE(is_context_shown(config::get_modal_context()));
    EXPECT_TRUE(Listing(folder()).empty());
    EXPECT_EQ(mod_list_updates_requested(), updates);
}

TEST_F(Drops, ANewPackageInstallsWithoutAQuestion) {
    const int updates = mod_list_updates_requested();
    drop_files({Given("x.nrm", Package("x"))});
    EXPECT_FALSE(get_open_prompt().has_value()) << get_open_prompt()->header;
    EXPECT_TRUE(ModsPageShown());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));
    EXPECT_EQ(mod_list_updates_requested(), updates + 1);
    EXPECT_TRUE(mod_list_rescan_requested());
}

TEST_F(Drops, OneBadFileCancelsTheWholeDrop) {
    const int updates = mod_list_updates_requested();
    drop_files({Given("good.nrm", Package("good")), Given("bad.nrm", "not a zip"),
                Given("bundle.zip", cvtest::make_zip({{"readme.txt", "hi"}}))});
    const auto prompt = get_open_prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->header, "Error Installing Mods");
    EXPECT_EQ(prompt->body, "bad.nrm is not a valid zip or mod.\nNo mods found in bundle.zip.");
    EXPECT_FALSE(prompt->confirm_shown);
    EXPECT_EQ(prompt->cancel_text, "OK");
    EXPECT_EQ(prompt->cancel_style, ButtonStyle::Tertiary);
    EXPECT_TRUE(Listing(folder()).empty()) << "the good file's staged copy is gone before OK";
    EXPECT_TRUE(cancel_prompt());
    EXPECT_TRUE(Listing(folder()).empty());
    EXPECT_EQ(mod_list_updates_requested(), updates);
}

// A zip holding x.nrm twice, the second no zip: the first is installed and the
// player is told why the second is not.
TEST_F(Drops, OfTwoEntriesOfOneNameTheFirstIsInstalledAndTheSecondTold) {
    drop_files({Given("bundle.zip", cvtest::make_zip({{"x.nrm", Package("x")}, {"x.nrm", "not a zip"}}))});
    const auto prompt = get_open_prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->header, "Error Installing Mods");
    EXPECT_EQ(prompt->body, "x.nrm in bundle.zip is not installed: another file of this name comes before it.");
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));
}

// Of two files of one name in a drop, handed over or inside archives, the
// second is told with why it is not installed.
TEST_F(Drops, ASecondFileOfOneNameIsToldWhy) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> given;  // name below the downloads, bytes
        std::string told;
        std::vector<std::pair<std::string, std::string>> installed;  // name, contents
    };
    const std::vector<Row> rows = {
        {"two dropped files named x.nrm",
         {{"x.nrm", Package("x")}, {"other/x.nrm", Package("x", "2.0.0")}},
         "Unable to install x.nrm to mod directory. Another file of this name comes before it.",
         {}},
        {"two zips each holding y.nrm",
         {{"a.zip", cvtest::make_zip({{"y.nrm", Package("y")}})},
          {"b.zip", cvtest::make_zip({{"y.nrm", Package("y", "2.0.0")}})}},
         "y.nrm in b.zip is not installed: another file of this name comes before it.",
         {{"y.nrm", Package("y")}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::vector<fs::path> paths;
        for (const auto& [name, bytes] : row.given) {
            fs::create_directories((downloads() / name).parent_path());
            paths.push_back(Given(name, bytes));
        }
        drop_files(paths);
        const auto prompt = get_open_prompt();
        ASSERT_TRUE(prompt.has_value());
        EXPECT_EQ(prompt->header, "Error Installing Mods");
        EXPECT_EQ(prompt->body, row.told);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : row.installed) {
            names.push_back(name);
            EXPECT_EQ(cvtest::read_file(folder() / name), bytes) << "the first file's";
        }
        EXPECT_EQ(Listing(folder()), names) << "nothing else, and nothing staged";
        close_prompt();
    }
}

TEST_F(Drops, TheOverwriteQuestionNamesEachReplacedFile) {
    Installed("same.nrm", Package("same"));
    Installed("renamed.nrm", Package("renamed"));
    Installed("junk.nrm", "not an opened mod");
    Installed("pack.rtz", "an older pack");
    Scan();
    ASSERT_EQ(mods::get_mod_id_from_filename("same.nrm"), "same");
    drop_files({Given("same.nrm", Package("same", "2.0.0")), Given("renamed.nrm", Package("other", "1.5.0")),
                Given("junk.nrm", Package("junk", "3.0.0")), Given("new.nrm", Package("new")),
                Given("packs.zip", cvtest::make_zip({{"pack.rtz", cvtest::make_zip({{"ve64.json", "{}"}})}}))});
    const auto prompt = get_open_prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->header, "Overwrite Mods?");
    EXPECT_EQ(prompt->body,
              "Mod same (1.0.0 -> 2.0.0)\n"
              "Mod renamed (1.0.0) -> Mod other (1.5.0)\n"
              "? (0.0.0) -> Mod junk (3.0.0)\n"
              "? (0.0.0) -> pack (-1.-1.-1)");
    EXPECT_EQ(prompt->confirm_text, "Overwrite");
    EXPECT_EQ(prompt->confirm_style, ButtonStyle::Success);
    EXPECT_EQ(prompt->cancel_text, "Cancel");
    EXPECT_EQ(prompt->cancel_style, ButtonStyle::Danger);
    EXPECT_EQ(prompt->focus_index, 1) << "Cancel holds the focus";
    EXPECT_TRUE(ModsPageShown());
}

TEST_F(Drops, CancelLeavesTheInstalledFilesAndOverwriteReplacesThem) {
    Installed("x.nrm", Package("x"));
    Scan();
    const int updates = mod_list_updates_requested();
    drop_files({Given("x.nrm", Package("x", "2.0.0")), Given("y.nrm", Package("y"))});
    ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm", "x.nrm.new", "y.nrm.new"}));
    EXPECT_TRUE(cancel_prompt());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));
    EXPECT_EQ(mod_list_updates_requested(), updates) << "a cancel refreshes nothing";
    EXPECT_EQ(mods::get_mod_id_from_filename("x.nrm"), "x") << "the opened mods stay";

    drop_files({Given("x.nrm", Package("x", "2.0.0")), Given("y.nrm", Package("y"))});
    ContextId caller = create_context();
    caller.open();
    EXPECT_TRUE(confirm_prompt());
    EXPECT_EQ(peek_current_context(), caller) << "the caller's context is open again";
    caller.close();
    EXPECT_FALSE(get_open_prompt().has_value());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm", "y.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x", "2.0.0"));
    EXPECT_EQ(mod_list_updates_requested(), updates + 1);
    EXPECT_TRUE(mod_list_rescan_requested());
}

// The commit's own failures reach the user after the refresh.
TEST_F(Drops, AFailedCommitIsShownAfterTheRefresh) {
    Installed("x.nrm", Package("x"));
    const int updates = mod_list_updates_requested();
    drop_files({Given("x.nrm", Package("x", "2.0.0"))});
    set_mod_file_move_hook([](const fs::path& from, const fs::path&) { return from.filename() == "x.nrm.new" ? EIO : 0; });
    EXPECT_TRUE(confirm_prompt());
    const auto prompt = get_open_prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->header, "Error Installing Mods");
    EXPECT_EQ(prompt->body, "Unable to rename x.nrm.");
    EXPECT_EQ(prompt->cancel_text, "OK");
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));
    EXPECT_EQ(mod_list_updates_requested(), updates + 1) << "refreshed all the same";

    // The same for a new file installed at once.
    cancel_prompt();
    set_mod_file_move_hook([](const fs::path& from, const fs::path&) { return from.filename() == "n.nrm.new" ? EIO : 0; });
    drop_files({Given("n.nrm", Package("n"))});
    ASSERT_TRUE(get_open_prompt().has_value());
    EXPECT_EQ(get_open_prompt()->body, "Unable to rename n.nrm.");
    EXPECT_EQ(mod_list_updates_requested(), updates + 2);
}

// The question can outlive a game's start: Overwrite then installs nothing,
// deletes the staged files, keeps the opened mods and says so.
TEST_F(Drops, OverwriteAfterAGameStartedInstallsNothing) {
    struct Row {
        const char* name;
        vuderu::GameStatus status;
        bool mods_loaded;
    };
    for (const Row& row : {Row{"started under the question", vuderu::GameStatus::Start, false},
                           Row{"mods loaded after the status was read", vuderu::GameStatus::None, true}}) {
        SCOPED_TRACE(row.name);
        Installed("x.nrm", Package("x"));
        Scan();
        drop_files({Given("x.nrm", Package("x", "2.0.0"))});
        ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
        vuderu::set_game_status(row.status);
        if (row.mods_loaded) {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().current_mod_game_index = 0;
        }
        const int updates = mod_list_updates_requested();
        EXPECT_TRUE(confirm_prompt());
        EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
        EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));
        EXPECT_EQ(mod_list_updates_requested(), updates);
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            EXPECT_TRUE(mods::mod_registry().find_mod("x").has_value()) << "the opened mods were forgotten";
            mods::mod_registry().current_mod_game_index = -1;
        }
        const auto notice = get_open_prompt();
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->header, "Mods Not Installed");
        EXPECT_EQ(notice->body,
                  "A game has started, so nothing was installed. Install the mods again before starting a game.");
        cancel_prompt();
        vuderu::set_game_status(vuderu::GameStatus::None);
    }
}

// A second drop while the question is up cancels the first batch before it
// stages (bringing up the mods page hides the question, so the prompt overlay
// would drop its cancel action unrun): none of the first batch's staged files
// stays, the second's replace them and only its Overwrite counts.
TEST_F(Drops, ASecondDropReplacesAnUnansweredQuestion) {
    Installed("x.nrm", Package("x"));
    drop_files({Given("x.nrm", Package("x", "2.0.0")), Given("y.nrm", Package("y"))});
    ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
    fs::create_directories(downloads() / "later");
    cvtest::write_file(downloads() / "later" / "x.nrm", Package("x", "3.0.0"));
    drop_files({downloads() / "later" / "x.nrm"});
    ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
    EXPECT_EQ(get_open_prompt()->body, "? (0.0.0) -> Mod x (3.0.0)");
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm.new"), Package("x", "3.0.0"));
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm", "x.nrm.new"}));
    EXPECT_TRUE(confirm_prompt());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x", "3.0.0"));
}

// The same while the UI runs on a thread of its own: the prompt overlay then
// cancels the replaced question only in the UI's next pass, after the second
// drop has staged its files under the same names; those stay.
TEST_F(Drops, ASecondDropFromTheWindowsThreadKeepsItsStagedFiles) {
    Installed("x.nrm", Package("x"));
    const auto ui_pass = [] {
        UiThreadScope ui;
        run_ui_actions();
    };
    start_ui_actions();
    drop_files({Given("x.nrm", Package("x", "2.0.0")), Given("y.nrm", Package("y"))});
    EXPECT_FALSE(get_open_prompt().has_value()) << "nothing shown before the UI's pass";
    ui_pass();
    ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
    fs::create_directories(downloads() / "later");
    cvtest::write_file(downloads() / "later" / "x.nrm", Package("x", "3.0.0"));
    drop_files({downloads() / "later" / "x.nrm"});
    ui_pass();
    ASSERT_EQ(get_open_prompt()->header, "Overwrite Mods?");
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm.new"), Package("x", "3.0.0"));
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm", "x.nrm.new"}));
    EXPECT_TRUE(confirm_prompt()) << "queued for the pass";
    ui_pass();
    end_ui_actions();
    EXPECT_FALSE(get_open_prompt().has_value());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x", "3.0.0"));
}

// A batch left staged by a run that ended under the question (its install
// record names it) no longer blocks the next install of that name. A player's
// file of that name, which no record names, stays as it is and the player is
// told why the package was not installed.
TEST_F(Drops, AStaleStagedFileIsReplacedAndAPlayersOwnIsKept) {
    ModInstallBatch ended;  // the run ends under the question: neither answer follows
    prepare_mod_install({Given("x.nrm", Package("x", "0.9.0"))}, ended);
    ASSERT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm.new"}));
    drop_files({Given("x.nrm", Package("x"))});
    EXPECT_FALSE(get_open_prompt().has_value());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm"}));
    EXPECT_EQ(cvtest::read_file(folder() / "x.nrm"), Package("x"));

    Installed("y.nrm.new", "the player's own");
    drop_files({Given("y.nrm", Package("y"))});
    const auto prompt = get_open_prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->header, "Error Installing Mods");
    EXPECT_EQ(prompt->body, "y.nrm is not installed: \"y.nrm.new\" in the mods folder is not this program's, and an "
                            "install stages the file under that name; move it away first.");
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"x.nrm", "y.nrm.new"}));
    EXPECT_EQ(cvtest::read_file(folder() / "y.nrm.new"), "the player's own");
}

// "Install Mods" hands the chosen files to the same path, its page's context
// closed meanwhile and open again afterwards.
TEST_F(Drops, InstallModsComesHereToo) {
    drop_files({Given("first.nrm", Package("first"))});  // brings up the page
    ContextId modal = config::get_modal_context();
    modal.open();
    modal.process_updates();  // the UI's pass: the modal builds the page of its tab
    modal.close();
    cvtest::FakeZenity zenity;
    zenity.answer(Given("a.nrm", Package("a")).string() + "//" + Given("b.rtz", cvtest::make_zip({{"ve64.json", "{}"}})).string() +
                  "\n");
    const int updates = mod_list_updates_requested();
    bool page = false;
    with_mod_page([&](ModMenu& menu) {
        page = true;
        const ContextId context = menu.get_context();
        menu.open_install_dialog();
        EXPECT_EQ(peek_current_context(), context);
    });
    ASSERT_TRUE(page) << "the settings hold no mods page";
    EXPECT_FALSE(get_open_prompt().has_value());
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"a.nrm", "b.rtz", "first.nrm"}));
    EXPECT_EQ(mod_list_updates_requested(), updates + 1);
}

}  // namespace
