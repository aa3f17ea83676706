// The mod page over the real mod registry and a mods folder of packages: the
// list in load order, selection and locks, toggling, deferred refreshes and
// rescans, the state once a game has started, and opening the mods folder.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "frontend/frontend_system.h"
#include "frontend/image_sources.h"
#include "frontend/mod_config_modal.h"
#include "frontend/mod_menu.h"
#include "frontend/prompt.h"
#include "frontend/renderer/texture_packs.h"
#include "frontend/open_folder.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_folders.h"
#include "tests/frontend/widgets/widget_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
namespace mods = vuderu::mods;

// Fixture for tests of the page over the process-wide mod registry. A test writes packages with
// Package, has them read by Scan, then builds the page with Make; a package written later stays
// unknown to the page until a rescan. Because the registry, the game status and the waiting-rescan
// flag outlive a test, SetUp puts each back by hand instead of relying on a new fixture object.
class ModPage : public WidgetTest {
protected:
    // Marks the first row, so that a rebuild (which makes new rows) shows.
    static void Mark(ModMenu* page) { page->get_mod_rows()[0]->get_view()->set_style_enabled("old", true); }
    // Needs at least one row, both now and when Mark was called. A row that was kept still carries
    // the "old" style; a newly made one does not.
    static bool Rebuilt(ModMenu* page) { return !page->get_mod_rows()[0]->get_view()->is_style_enabled("old"); }

    void SetUp() override {
        WidgetTest::SetUp();
        vuderu::register_config_path(dir / "config");
        mods::prepare_mod_folders();
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().register_mod_game_id("g");
            // Mods an earlier test enabled (or that were enabled as another's
            // requirement) are not this test's. Under the lock the registry's
            // save thread reads them with.
            std::lock_guard opened(mods::mod_registry().opened_mods_mutex);
            // Both sets are emptied because a mod counts as on when it is in either one: enabled
            // by itself, or auto-enabled because an enabled mod requires it.
            mods::mod_registry().enabled_mods.clear();
            mods::mod_registry().auto_enabled_mods.clear();
        }
        update_game_mod_id("g");
        vuderu::set_game_status(vuderu::GameStatus::None);
        // A rescan an earlier test asked for with no page left is not this test's.
        vuderuui::detail::mods_state().rescan_waiting = false;
    }
    // Runs before the fixture's members are destroyed, so the opened mods are let go of while the
    // package files in dir still exist.
    void TearDown() override {
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().clear_opened_mods();
        }
        vuderu::set_game_status(vuderu::GameStatus::None);
        // A test may have installed an observer that captures its own local vector by reference;
        // left in place, it would write to a vector that is gone.
        set_image_release_observer(nullptr);
        WidgetTest::TearDown();
    }
    std::filesystem::path folder() const { return vuderu::get_mods_directory(); }
    // Writes `<id>.nrm` into the mods folder with a manifest that names the required ids. The
    // `extra` files go into the package beside the manifest, for example a thumb.png.
    void Package(const std::string& id, std::vector<std::string> requires_ids = {},
                 std::vector<cvtest::PackageFile> extra = {}) {
        cvtest::write_mod_package(folder() / (id + ".nrm"), cvtest::mod_manifest(id, requires_ids), {}, false, extra);
    }
    // Standard output is captured during the scan and thrown away, to keep what the scan prints
    // out of the test's log.
    void Scan() {
        testing::internal::CaptureStdout();
        mods::scan_mods();
        testing::internal::GetCapturedStdout();
    }
    // Gives the ids in the page's own order, which can lag behind the registry and the folder
    // until the next refresh.
    std::vector<std::string> Listed(ModMenu* page) {
        std::vector<std::string> ids;
        for (const mods::ModDetails& mod : page->get_mods()) ids.push_back(mod.mod_id);
        return ids;
    }
    // Pending updates are processed first, so that a text set just before the call is already in
    // the element when it is read.
    std::string Text(Element* e) {
        context.process_updates();
        return e->get_rml_element()->GetInnerText();
    }

    // Lives as long as the fixture object. A test that calls TearDown and SetUp itself therefore
    // keeps the same directory, with the packages already in it.
    cvtest::TempDir dir;
};

TEST_F(ModPage, AnEmptyGameModIdIsAnError) {
    // SetUp has already set "g", so the id has to be emptied again before the page is made.
    update_game_mod_id("");
    try {
        Make<ModMenu>(root);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ModMenu created before game mod ID was set. call update_game_mod_id() first.");
    }
}

TEST_F(ModPage, NoModsShowTheEmptyStateAndOnlyTheTwoSpacers) {
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    EXPECT_EQ(page->get_body()->get_display(), Display::None);
    EXPECT_EQ(page->get_empty_state()->get_display(), Display::Flex);
    EXPECT_EQ(Text(page->get_empty_state()->get_children()[1]), "You have no mods. Go get some!");
    // With n mods the list holds 2n + 2 children: a spacer before each row and two more at the
    // end. With none, only the two closing spacers remain.
    EXPECT_EQ(page->get_list_scroll()->get_children().size(), 2u);
    EXPECT_EQ(page->get_spacers().size(), 2u);
    EXPECT_EQ(page->get_selected_mod_index(), -1);
}

// A folder that holds only what cannot be opened is not "no mods": each entry
// is listed with why, a zip that is no mod among them, and the empty-list text
// stays hidden; with one mod besides, the list and the entries both show.
TEST_F(ModPage, WhatTheFolderHoldsButCannotOpenIsListedInPlaceOfTheEmptyText) {
    // The two files fail in different ways: this one is a valid archive without a mod inside, the
    // next is no archive at all.
    cvtest::write_file(folder() / "junk.zip", cvtest::make_zip({{"readme.txt", "not a mod"}}));
    cvtest::write_file(folder() / "broken.nrm", "not a zip");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    EXPECT_EQ(page->get_body()->get_display(), Display::None);
    EXPECT_EQ(page->get_empty_state()->get_display(), Display::None);
    ASSERT_EQ(page->get_failures()->get_display(), Display::Flex);
    std::vector<std::string> lines;
    for (Element* line : page->get_failures()->get_children()) lines.push_back(Text(line));
    // One heading and one line for each of the two files.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Not listed: these could not be opened");
    EXPECT_EQ(lines[1], "broken.nrm: Mod is an invalid zip file");
    // rfind with position 0 matches only at the start, so this checks the prefix; the wording
    // after it is checked only in part.
    EXPECT_EQ(lines[2].rfind("junk.zip: ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("zip archive with no mods"), std::string::npos) << lines[2];

    Package("alpha");
    // Called directly, the refresh rescans at once; no frame has to run before the result can be
    // checked.
    page->refresh_mods(true);
    EXPECT_EQ(page->get_body()->get_display(), Display::Flex);
    EXPECT_EQ(page->get_empty_state()->get_display(), Display::None);
    EXPECT_EQ(page->get_failures()->get_children().size(), 3u);
}

// What could not be opened is written as large as the page's body text (the
// selected mod's description) at every size of the window: the smallest the
// launcher makes (600 pixels high) and a full-HD one.
TEST_F(ModPage, WhatCannotBeOpenedIsAsLargeAsTheModsDescriptionAtEveryWindowSize) {
    cvtest::write_file(folder() / "broken.nrm", "not a zip");
    Package("alpha");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    ASSERT_EQ(page->get_failures()->get_display(), Display::Flex);
    // At least the heading and one entry, so that the loop below compares both kinds of line.
    ASSERT_GE(page->get_failures()->get_children().size(), 2u);
    Element* body_text = page->get_details_panel()->get_description_label();
    for (const float height : {600.0f, 1080.0f}) {
        SCOPED_TRACE(height);
        // Sizes are designed for a height of 1080: 600 gives a ratio of about 0.56 and 1080 gives
        // 1. The styles are read only after the Update that applies the ratio.
        ui_document_context().SetDensityIndependentPixelRatio(height / 1080.0f);
        ui_document_context().Update();
        const docengine::ComputedStyle& body = body_text->get_rml_element()->GetComputedStyle();
        for (Element* line : page->get_failures()->get_children()) {
            const docengine::ComputedStyle& style = line->get_rml_element()->GetComputedStyle();
            EXPECT_EQ(style.layout.font_size, body.layout.font_size) << Text(line);
            EXPECT_EQ(style.layout.letter_spacing, body.layout.letter_spacing) << Text(line);
        }
    }
    // The document context is shared with other tests, which expect a ratio of 1. Only EXPECT
    // checks stand between the change and this line, so a failed comparison still reaches it.
    ui_document_context().SetDensityIndependentPixelRatio(1.0f);
}

// The page in an 800 x 600 box, laid out by the engine: whatever the folder
// holds, the footer's buttons and the details panel's toggle and Configure lie
// inside the page, and the list of mods ends above the footer.
TEST_F(ModPage, EveryButtonLiesInsideThePageWhateverTheFolderHolds) {
    struct Case {
        const char* what;
        int mods;
        int unopenable;
        std::string name_suffix;     // one word with the display name
        std::string version_suffix;  // one word with the version
    };
    // Each case strains one thing: the number of rows, the number of failure lines, or a single
    // word of about 300 characters that offers no space to wrap at.
    const Case cases[] = {
        {"30 mods", 30, 0, "", ""},
        {"30 unopenable files", 3, 30, "", ""},
        {"one-word names", 3, 0, std::string(300, 'W'), ""},
        {"one-word versions", 3, 0, "", "-" + std::string(294, 'v')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so it is emptied first; otherwise the packages of the case
        // before would add to the count asserted below.
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        for (int i = 0; i < c.mods; ++i) {
            const std::string id = "mod" + std::to_string(i);
            std::string manifest = cvtest::mod_manifest(id);
            // The searched text is the display name with its quotes: "Mod " and two quotes make
            // the 6 added to the id's length, so for mod0 it is 10 characters. The new name leaves
            // out the space, which makes it one word. If the manifest no longer held this text,
            // find would give npos and replace would throw.
            manifest.replace(manifest.find("\"Mod " + id + "\""), id.size() + 6,
                             "\"Mod" + id + c.name_suffix + "\"");
            // The quoted version is 7 characters long. With the suffix "-" and 294 letters it
            // becomes a version of 300 characters without a space.
            manifest.replace(manifest.find("\"1.0.0\""), 7, "\"1.0.0" + c.version_suffix + "\"");
            cvtest::write_mod_package(folder() / (id + ".nrm"), manifest, {});
        }
        // The long names are single words too. The longest, for i = 29, has 9 + 200 + 4 = 213
        // characters, which stays under the 255 bytes that common Linux file systems allow for a
        // name.
        for (int i = 0; i < c.unopenable; ++i)
            cvtest::write_file(folder() / ("broken" + std::to_string(i) + "_" + std::string(200, 'n') + ".nrm"),
                               "not a zip");
        Scan();
        // A box of fixed size stands in for the window, so the page has to fit its contents into
        // 800 x 600 instead of growing with them.
        Element* box = Make<Element>(root, 0u, "div", false);
        box->set_width(800, Unit::Px);
        box->set_height(600, Unit::Px);
        box->set_display(Display::Flex);
        ModMenu* page = Make<ModMenu>(box);
        // Both steps are needed before measuring: the first applies the pending changes of the
        // elements, the second has the engine lay the document out.
        context.process_updates();
        ui_document_context().Update();
        ASSERT_EQ(page->get_mods().size(), static_cast<size_t>(c.mods));
        const float left = page->get_absolute_left(), top = page->get_absolute_top();
        const float right = left + page->get_client_width(), bottom = top + page->get_client_height();
        // Makes sure that the page took up the height of its box, so that the edges compared below
        // come from a real layout.
        ASSERT_GT(page->get_client_height(), 500.0f);
        ModDetailsPanel* details = page->get_details_panel();
        const std::pair<const char*, Element*> buttons[] = {
            {"Install Mods", page->get_install_button()},
            {"refresh", page->get_refresh_button()},
            {"Open Mods Folder", page->get_open_folder_button()},
            {"toggle", details->get_enable_toggle()},
            {"Configure", details->get_configure_button()}};
        // The half pixel on each side allows for rounding in the layout.
        for (const auto& [name, b] : buttons) {
            EXPECT_GE(b->get_absolute_left(), left - 0.5f) << name;
            EXPECT_GE(b->get_absolute_top(), top - 0.5f) << name;
            EXPECT_LE(b->get_absolute_left() + b->get_client_width(), right + 0.5f) << name;
            EXPECT_LE(b->get_absolute_top() + b->get_client_height(), bottom + 0.5f) << name;
        }
        const Element* list = page->get_list_scroll();
        // The Install Mods button marks the top of the footer, so the list's lower edge must not
        // pass it.
        EXPECT_LE(list->get_absolute_top() + list->get_client_height(),
                  page->get_install_button()->get_absolute_top() + 0.5f);
        EXPECT_LE(details->get_absolute_left() + details->get_client_width(), right + 0.5f);
        // Takes the box and its page away, so that the next case is measured with a page built
        // from its own folder.
        root->clear_children();
        context.process_updates();
    }
}

TEST_F(ModPage, ListsTheModsInLoadOrderWithSpacersAndSelectsTheFirst) {
    // The bytes need not be a picture, because the test only looks at whether the thumbnail was
    // queued, not at how it decodes.
    Package("alpha", {}, {{"thumb.png", "not really a picture"}});
    Package("beta", {"gamma"});
    Package("gamma");
    Scan();
    // The block is registered before the page is built. Reason 3 leads to the text expected in
    // alpha's entry of the table below.
    mods::register_blocked_mod("alpha", 3, vuderu::VersionNumber{9, 0, 0, ""});
    mods::enable_mod("beta", true);
    ModMenu* page = Make<ModMenu>(root);
    // The expected order is asked of the registry, not written out, so the test holds the page to
    // the registry's order whatever rule produced it.
    const std::vector<mods::ModDetails> order = mods::get_all_mod_details("g");
    ASSERT_EQ(order.size(), 3u);
    ASSERT_EQ(page->get_mod_rows().size(), 3u);
    const std::vector<Element*>& children = page->get_list_scroll()->get_children();
    // Three mods give 2 * 3 + 2 = 8 children: spacers at 0, 2 and 4, rows at 1, 3 and 5, then the
    // two closing spacers at 6 and 7.
    ASSERT_EQ(children.size(), 8u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page->get_mods()[i].mod_id, order[i].mod_id);
        EXPECT_EQ(children[2 * i], page->get_spacers()[i]);
        EXPECT_EQ(children[2 * i + 1], page->get_mod_rows()[i]);
    }
    EXPECT_EQ(children[6], page->get_spacers()[3]);
    EXPECT_EQ(children[7], page->get_spacers()[4]);
    // A thumbnail is queued under a name made from the mod's id, and only for a package that
    // brings one: alpha has a thumb.png, gamma has none.
    EXPECT_TRUE(is_image_queued("?/mods/alpha/thumb"));
    EXPECT_FALSE(is_image_queued("?/mods/gamma/thumb"));
    EXPECT_EQ(page->get_selected_mod_index(), 0);
    EXPECT_TRUE(page->get_mod_rows()[0]->get_view()->is_style_enabled("checked"));
    EXPECT_EQ(page->get_body()->get_display(), Display::Flex);
    EXPECT_EQ(page->get_empty_state()->get_display(), Display::None);

    // The required mod is locked by the enabled one; the blocked one by its reason.
    struct Row {
        std::string id;
        bool can_toggle;
        const char* requirement;
    };
    const Row rows[] = {
        {"gamma", false, "A currently enabled mod requires this mod"},
        {"alpha", false, "This mod is known to cause issues. Please uninstall it"},
        {"beta", true, nullptr},
    };
    ModDetailsPanel* panel = page->get_details_panel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The search has no end check. It relies on the three ids in the table being the three
        // packages listed above.
        size_t index = 0;
        while (page->get_mods()[index].mod_id != row.id) ++index;
        page->mod_selected(static_cast<int32_t>(index));
        EXPECT_EQ(panel->get_details().mod_id, row.id);
        // An auto-enabled mod shows as on as well: gamma was never switched on by itself, but
        // enabling beta turned it on.
        EXPECT_EQ(panel->get_enable_toggle()->is_checked(),
                  mods::is_mod_enabled(row.id) || mods::is_mod_auto_enabled(row.id));
        EXPECT_EQ(panel->get_enable_toggle()->is_enabled(), row.can_toggle);
        EXPECT_EQ(panel->get_requirement_label()->get_display() != Display::None, row.requirement != nullptr);
        if (row.requirement) {
            EXPECT_EQ(Text(panel->get_requirement_label()), row.requirement);
        }
        EXPECT_FALSE(panel->get_configure_button()->is_enabled()) << "no options";
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(page->get_mod_rows()[i]->get_view()->is_style_enabled("checked"), i == index);
    }
    mods::register_blocked_mod("alpha", 0, vuderu::VersionNumber{});  // the registry outlives the test
}

TEST_F(ModPage, TogglingEnablesTheModAndUpdatesEveryRow) {
    Package("beta", {"gamma"});
    Package("gamma");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    // Either order is accepted; with two mods, beta is at 1 when it is not at 0.
    size_t beta = Listed(page)[0] == "beta" ? 0 : 1;
    page->mod_selected(static_cast<int32_t>(beta));
    // Read instead of assumed, because a scan may itself leave a newly found mod enabled. The test
    // toggles to the opposite of whatever it finds.
    const bool was = mods::is_mod_enabled("beta");
    page->mod_toggled(!was);
    EXPECT_EQ(mods::is_mod_enabled("beta"), !was);
    for (size_t i = 0; i < 2; ++i) {
        const std::string& id = page->get_mods()[i].mod_id;
        const bool enabled = mods::is_mod_enabled(id) || mods::is_mod_auto_enabled(id);
        // A row is drawn at full opacity when its mod is on for either reason and at half opacity
        // when it is off, including the row that was not toggled.
        EXPECT_EQ(Length(page->get_mod_rows()[i]->get_view(), P::Opacity), enabled ? 1.0f : 0.5f) << id;
    }
    // If beta was on at the start, the toggle switched it off, and nothing is claimed about gamma.
    EXPECT_TRUE(mods::is_mod_auto_enabled("gamma") || was) << "enabling beta enables what it requires";
}

TEST_F(ModPage, RefreshesWaitForTheUpdateAndTheLastRescanFlagHolds) {
    Package("alpha", {}, {{"thumb.png", "bytes"}});
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    std::vector<std::string> released;
    set_image_release_observer([&](const std::string& name) { released.push_back(name); });
    // Written after the scan, so beta shows up in the list only if a rescan really happens.
    Package("beta");
    Mark(page);
    // The two requests merge into one refresh that uses the flag of the later one. The false wins,
    // so the folder is not read again and beta stays out of the list.
    update_mod_list(true);
    update_mod_list(false);
    EXPECT_FALSE(Rebuilt(page)) << "nothing until the update";
    Frame();
    EXPECT_TRUE(Rebuilt(page));
    EXPECT_EQ(Listed(page), std::vector<std::string>{"alpha"}) << "without a rescan";
    // The thumbnail's old image is released once, although two refreshes were asked for.
    EXPECT_EQ(released, std::vector<std::string>{"?/mods/alpha/thumb"});
    EXPECT_TRUE(is_image_queued("?/mods/alpha/thumb")) << "queued again after its release";
    // The new rows are marked again to show that a further frame, without a new request, leaves
    // them alone.
    Mark(page);
    Frame();
    EXPECT_FALSE(Rebuilt(page)) << "one refresh";

    update_mod_list(true);
    Frame();
    EXPECT_EQ(page->get_mods().size(), 2u) << "rescanned";
    // One release for each of the two refreshes. Both are alpha's, since beta has no thumbnail.
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(ModPage, ARebuildSelectsTheFirstRowWhenTheSelectedModWentAway) {
    Package("alpha");
    Package("beta");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    page->mod_selected(1);
    // Copied before the refresh replaces the list. Whichever mod is at index 1 is the one removed,
    // so the test does not depend on the order.
    const std::string gone = page->get_mods()[1].mod_id;
    std::filesystem::remove(folder() / (gone + ".nrm"));
    update_mod_list(true);
    Frame();
    ASSERT_EQ(page->get_mods().size(), 1u);
    // The old index 1 would lie past the end of a list of one, so the selection has to move back
    // to 0, and the details panel with it.
    EXPECT_EQ(page->get_selected_mod_index(), 0);
    EXPECT_EQ(page->get_details_panel()->get_details().mod_id, page->get_mods()[0].mod_id);
}

TEST_F(ModPage, AfterAGameStartsRescansStopAndInstallsAreDisabled) {
    Package("alpha", {}, {});
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    // Lets the page run its first update, so that the buttons are seen enabled before the status
    // changes.
    Frame();
    EXPECT_TRUE(page->get_install_button()->is_enabled());
    vuderu::set_game_status(vuderu::GameStatus::Start);
    // The buttons are brought in line with the game status during an update, so one is asked for
    // after the status changes.
    queue_mod_menu_update();
    Frame();
    EXPECT_FALSE(page->get_install_button()->is_enabled());
    EXPECT_FALSE(page->get_refresh_button()->is_enabled());
    Package("beta");
    Mark(page);
    // A rescan is asked for, but once the game has started only the reread part is done: the rows
    // are new, yet beta is not picked up.
    update_mod_list(true);
    Frame();
    EXPECT_TRUE(Rebuilt(page)) << "reread";
    EXPECT_EQ(Listed(page), std::vector<std::string>{"alpha"}) << "not rescanned";
}

// The selected mod's toggle is locked again at the next update once the mod
// becomes auto-enabled behind the page's back; the first row included.
TEST_F(ModPage, TheSelectedModsToggleLocksAtTheUpdateAfterItBecomesRequired) {
    Package("beta", {"gamma"});
    Package("gamma");
    Scan();
    // Switched off explicitly, because the scan may have left beta enabled, which would lock gamma
    // from the start.
    mods::enable_mod("beta", false);
    ASSERT_FALSE(mods::is_mod_auto_enabled("gamma"));
    ModMenu* page = Make<ModMenu>(root);
    Frame();
    // gamma has to be the first row and the selected one, because index 0 is the case this test is
    // after.
    ASSERT_EQ(Listed(page), (std::vector<std::string>{"gamma", "beta"}));
    ASSERT_EQ(page->get_selected_mod_index(), 0);
    ModDetailsPanel* panel = page->get_details_panel();
    EXPECT_TRUE(panel->get_enable_toggle()->is_enabled());
    // Goes straight to the registry, so the page is not told and its toggle is out of date until
    // the queued update runs.
    mods::enable_mod("beta", true);
    ASSERT_TRUE(mods::is_mod_auto_enabled("gamma"));
    queue_mod_menu_update();
    // The mark tells a plain update from a rebuild: the toggle has to lock while the rows stay the
    // same objects.
    Mark(page);
    Frame();
    EXPECT_FALSE(Rebuilt(page)) << "the same rows, only locked";
    EXPECT_FALSE(panel->get_enable_toggle()->is_enabled());
    mods::enable_mod("beta", false);
}

// A drop installs from another thread while the settings it brought up are
// still building the page: its rescan is not lost.
TEST_F(ModPage, ARescanAskedForBeforeThePageExistsIsMadeWhenItIsBuilt) {
    Package("alpha");
    Scan();
    Package("beta");
    // There is no page to refresh yet, so the request is remembered and the next page made carries
    // it out. beta, written after the scan, appears without another call to Scan.
    update_mod_list(true);
    ModMenu* page = Make<ModMenu>(root);
    EXPECT_EQ(page->get_mods().size(), 2u);
    context.destroy_resource(page->get_resource_id());
    Package("gamma");
    // A refresh without a rescan is not remembered, since a new page reads the registry anyway.
    // gamma therefore stays unlisted and the count is 2, not 3.
    update_mod_list(false);
    page = Make<ModMenu>(root);
    EXPECT_EQ(page->get_mods().size(), 2u) << "only a rescan waits";
}

// There are no checks in the body: the test passes if none of the requests crashes, before a page
// exists or after it was destroyed.
TEST_F(ModPage, WithoutAPageRequestsDoNothing) {
    update_mod_list(true);
    queue_mod_menu_update();
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    context.destroy_resource(page->get_resource_id());
    update_mod_list(true);  // the page is gone: no crash; the rescan waits for the next page
    Frame();
}

TEST(ModDragGeometry, TheNearestRowAndTheGapSpacer) {
    const std::vector<float> tops = {0, 130, 260, 390};
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float probe;
        std::vector<float> tops;
        uint32_t row;
    };
    // The nearest top wins. Between rows at 0 and 130 the middle is 65: a probe of 70 is 70 away
    // from the first and 60 from the second, so it gives row 1, while 65 is a tie and gives row 0.
    // An empty list and a probe that is not finite give 0. For tops 0, 400, 100 and a probe of 100
    // the distances are 100, 300, 0; the search ends at the 300 and keeps row 0, so tops are
    // expected in rising order.
    const Case cases[] = {
        {-50, tops, 0}, {60, tops, 0}, {70, tops, 1}, {65, tops, 0},  // a tie: the upper row
        {250, tops, 2}, {9999, tops, 3}, {100, {}, 0}, {100, {5}, 0},
        {NAN, tops, 0}, {inf, tops, 0}, {-inf, tops, 0},
        {100, {0, 400, 100}, 0},  // the scan stops where the distance grows
        {60, {50, 100}, 0}, {80, {50, 100}, 1},  // the first row's top away from 0
    };
    for (const Case& c : cases) EXPECT_EQ(nearest_row_index(c.probe, c.tops), c.row) << c.probe;
    // The arguments are the target row and the dragged row. Spacer k lies above row k, so at or
    // above the dragged row the gap has the target's own index. Below it the gap comes after the
    // target: row 2 dragged to row 4 opens spacer 5.
    EXPECT_EQ(gap_spacer_index(1, 4), 1u);
    EXPECT_EQ(gap_spacer_index(4, 4), 4u);
    EXPECT_EQ(gap_spacer_index(4, 2), 5u);
}

// Adds a list of known order and the steps of a drag. Drag stops before the release, so a test can
// look at the open gap first and then send the End itself.
class ModDrag : public ModPage {
protected:
    // Five mods a..e in that order.
    ModMenu* FivePage() {
        for (const char* id : {"a", "b", "c", "d", "e"}) Package(id);
        Scan();
        ModMenu* page = Make<ModMenu>(root);
        std::vector<std::string> ids = Listed(page);
        // The positions are set one by one, because the order after a scan is not something to
        // count on. The refresh that follows rereads them without a rescan.
        for (size_t i = 0; i < ids.size(); ++i) mods::set_mod_index("g", std::string(1, char('a' + i)), i);
        page->refresh_mods(false);
        // A drag works with measured row positions, so the rows have to be laid out before one
        // starts.
        Layout();
        return page;
    }
    // The pointer y that puts the drag view's top on row k's top.
    static float YFor(ModMenu* page, uint32_t d, uint32_t k, float start_y) {
        // Works out how far the dragged row's top is from row k's top, both measured within the
        // list's content, and adds that to the pointer's starting y. If the dragged row's top were
        // at 130 and row k's at 390, a start of 500 would give 760.
        const float t = page->get_mod_rows()[d]->get_absolute_top();
        const float probe0 = page->get_list_scroll()->get_scroll_top() + t - page->get_absolute_top();
        return start_y + page->get_row_tops()[k] - probe0;
    }
    // Starts at y 500, where YFor also counts from, and visits the rows in turn. The long frame
    // after each move lets the spacers finish opening and closing, so their heights can be
    // compared exactly.
    void Drag(ModMenu* page, uint32_t d, std::vector<uint32_t> over) {
        page->mod_dragged(d, {0, 500, DragPhase::Start});
        for (uint32_t k : over) {
            page->mod_dragged(d, {0, YFor(page, d, k, 500), DragPhase::Move});
            Frame(200);
        }
    }
};

TEST_F(ModDrag, DraggingOpensTheGapAndTheReleaseMovesTheMod) {
    struct Case {
        uint32_t row;
        std::vector<uint32_t> over;
        uint32_t gap;  // the open spacer before the release
        std::vector<std::string> order;
    };
    // The gap follows gap_spacer_index: dragging row 2 down to row 4 opens spacer 5, dragging row
    // 4 up to row 1 opens spacer 1, and without a move the gap stays at the dragged row's own
    // index.
    const Case cases[] = {
        {2, {}, 2, {"a", "b", "c", "d", "e"}},               // released in place
        {2, {3, 4}, 5, {"a", "b", "d", "e", "c"}},           // down past row 4
        {4, {3, 2, 1}, 1, {"a", "e", "b", "c", "d"}},        // up to row 1
        {0, {4}, 5, {"b", "c", "d", "e", "a"}},              // onto the last row
    };
    for (const Case& c : cases) {
        // Resets the shared state for each case on the same fixture object. The directory is kept,
        // so FivePage writes the same five packages over the old ones.
        ModDrag::TearDown();
        ModDrag::SetUp();
        ModMenu* page = FivePage();
        ASSERT_EQ(Listed(page), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        // Remembered to show later that the release keeps the row objects and only changes which
        // mod each one shows.
        ModEntryButton* dragged = page->get_mod_rows()[c.row];
        Drag(page, c.row, c.over);
        SCOPED_TRACE(testing::Message() << "row " << c.row << " gap " << c.gap);
        // The row itself is hidden during the drag; the drag view is shown in its place.
        EXPECT_EQ(dragged->get_display(), Display::None);
        EXPECT_EQ(page->get_drag_view()->get_display(), Display::Flex);
        // Five mods have seven spacers. The loop covers 0 to 5, where exactly one may be open; the
        // last one is checked on its own because it stays open for the whole drag.
        for (size_t i = 0; i < page->get_spacers().size() - 1; ++i) {
            EXPECT_EQ(page->get_spacers()[i]->is_highlighted(), i == c.gap) << i;
            EXPECT_EQ(page->get_spacers()[i]->get_current_height(), i == c.gap ? 128.0f : 0.0f) << i;
        }
        EXPECT_EQ(page->get_spacers().back()->get_current_height(), 128.0f);
        // The y of the release does not count: the drop goes where the last move put it. With y at
        // 0 here, the mod still lands on row 4 in the second case.
        page->mod_dragged(c.row, {0, 0, DragPhase::End});
        EXPECT_EQ(Listed(page), c.order);
        // In the second case this is row 2, which showed c before the release and shows d
        // afterwards.
        EXPECT_EQ(page->get_mod_rows()[c.row], dragged) << "rows are refilled in place";
        EXPECT_EQ(dragged->get_display(), Display::Block);
        EXPECT_EQ(page->get_drag_view()->get_display(), Display::None);
        // The selection follows the moved mod to its new place, and the details panel shows that
        // mod.
        const uint32_t drop = page->get_drop_index();
        EXPECT_EQ(page->get_selected_mod_index(), static_cast<int32_t>(drop));
        EXPECT_EQ(page->get_details_panel()->get_details().mod_id, c.order[drop]);
        for (ModEntrySpacer* spacer : page->get_spacers()) {
            EXPECT_EQ(spacer->get_current_height(), 0.0f);
            EXPECT_FALSE(spacer->is_highlighted());
        }
    }
}

// The release scrolls the dropped row into view, or on the last row the last
// spacer, whose open gap still lies below it: the list scrolls to its bottom.
TEST_F(ModDrag, TheReleaseScrollsTheDropIntoView) {
    struct Case {
        uint32_t row;
        std::vector<uint32_t> over;
        bool to_bottom;
    };
    const Case cases[] = {{0, {4}, true}, {0, {1, 2, 3}, false}, {4, {3, 2, 1}, false}};
    for (const Case& c : cases) {
        ModDrag::TearDown();
        ModDrag::SetUp();
        ModMenu* page = FivePage();
        // Low enough for the five rows to overflow, since a list that fits has nothing to scroll.
        page->get_list_scroll()->set_max_height(300, Unit::Px);
        Layout();
        Drag(page, c.row, c.over);
        Layout();
        // The element that scrolls need not be the spacer's direct parent, so the search climbs
        // until one has more content than height.
        docengine::Element* scroller = page->get_spacers().back()->get_rml_element()->GetParentNode();
        while (scroller && scroller->GetScrollHeight() <= scroller->GetClientHeight()) scroller = scroller->GetParentNode();
        ASSERT_NE(scroller, nullptr) << "the list overflows its 300 px";
        // The largest scroll offset possible: content height minus visible height.
        const float bottom = scroller->GetScrollHeight() - scroller->GetClientHeight();
        // Measured before the release, at the row whose index the dragged mod will take.
        const float row_top = page->get_mod_rows()[c.over.back()]->get_rml_element()->GetOffsetTop();
        page->mod_dragged(c.row, {0, 0, DragPhase::End});
        // The release starts a smooth scroll, so its destination is checked instead of the current
        // offset. The value -1 cannot be mistaken for a real offset.
        docengine::Vector2f target{-1, -1};
        ASSERT_TRUE(scroller->GetContext()->GetSmoothScrollTarget(scroller, target));
        SCOPED_TRACE(testing::Message() << "row " << c.row << " dropped on " << c.over.back());
        if (c.to_bottom)
            EXPECT_NEAR(target.y, bottom, 0.5f);
        else
            EXPECT_LE(target.y, row_top) << "the dropped row's top is in view";
    }
}

// The drag view follows the pointer vertically from the dragged row's place,
// and a move that opens a gap below the visible part scrolls the gap into view.
TEST_F(ModDrag, TheDragViewFollowsThePointerAndTheNewGapIsScrolledIntoView) {
    ModMenu* page = FivePage();
    page->get_list_scroll()->set_max_height(300, Unit::Px);
    Layout();
    // Taken before the drag starts, because the row is hidden from then on.
    const float t = page->get_mod_rows()[0]->get_absolute_top();
    const float page_top = page->get_absolute_top();
    ModEntryView* view = page->get_drag_view();
    // Checks the exact value and unit recorded on the drag view. The ASSERT leaves only the
    // lambda, so the test goes on after a failure here.
    const auto expectPx = [&](docengine::PropertyId id, float value) {
        const docengine::Property* p = view->get_recorded(id);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(*p == docengine::Property::Length(value, docengine::Unit::Px)) << docengine::PropertyToString(id, *p);
    };
    page->mod_dragged(0, {0, 500, DragPhase::Start});
    expectPx(docengine::PropertyId::Left, 0);
    expectPx(docengine::PropertyId::Top, t - page_top);
    Layout();
    EXPECT_NEAR(view->get_absolute_top(), t, 0.5f) << "on the row at the start";
    // The offsets are each measured from the start at 500, not from the move before: after 537 the
    // pointer goes to 410, and the view has to lie 90 above its start, not 90 above its last
    // place.
    for (float dy : {37.0f, -90.0f, 12.5f}) {
        // Moved aside on purpose, to show that each move sets the left edge back to 0.
        view->set_left(50, Unit::Px);
        page->mod_dragged(0, {0, 500 + dy, DragPhase::Move});
        expectPx(docengine::PropertyId::Left, 0);
        expectPx(docengine::PropertyId::Top, t + dy - page_top);
        Layout();
        EXPECT_NEAR(view->get_absolute_top(), t + dy, 0.5f) << dy;
    }
    docengine::Element* scroller = page->get_spacers().back()->get_rml_element()->GetParentNode();
    while (scroller && scroller->GetScrollHeight() <= scroller->GetClientHeight()) scroller = scroller->GetParentNode();
    ASSERT_NE(scroller, nullptr) << "the list overflows its 300 px";
    // The small moves so far have not scrolled the list, so an offset above 0 further down comes
    // from the moves over the rows.
    EXPECT_EQ(scroller->GetScrollTop(), 0.0f);
    for (uint32_t k : {1u, 2u, 3u, 4u}) {
        page->mod_dragged(0, {0, YFor(page, 0, k, 500), DragPhase::Move});
        Frame(200);
    }
    Layout();
    ASSERT_EQ(page->get_drop_index(), 4u);
    // Row 0 dropped on row 4 moves downwards, so the gap is one past the target: spacer 5.
    ModEntrySpacer* gap = page->get_spacers()[5];
    const float gapTop = gap->get_rml_element()->GetOffsetTop();
    EXPECT_GT(scroller->GetScrollTop(), 0.0f) << "scrolling towards the gap before the release";
    docengine::Vector2f target{-1, -1};
    ASSERT_TRUE(scroller->GetContext()->GetSmoothScrollTarget(scroller, target));
    // Together with the next check this puts the gap's top between the upper and the lower edge of
    // the visible part once the scroll has ended.
    EXPECT_GE(target.y + scroller->GetClientHeight(), gapTop - 0.5f) << "the gap's top comes into view";
    EXPECT_LE(target.y, gapTop);
    page->mod_dragged(0, {0, 0, DragPhase::End});
}

TEST_F(ModDrag, WithOneModTheDropIsAlwaysZero) {
    Package("a");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    Layout();
    // A start for a row that does not exist is ignored, so the drag view stays hidden.
    page->mod_dragged(1, {0, 100, DragPhase::Start});
    EXPECT_EQ(page->get_drag_view()->get_display(), Display::None) << "no row 1: nothing happens";
    page->mod_dragged(0, {0, 100, DragPhase::Start});
    // Far above, far below and not a number: each still has to give the only row there is.
    for (float y : {-900.0f, 400.0f, NAN}) page->mod_dragged(0, {0, y, DragPhase::Move});
    EXPECT_EQ(page->get_drop_index(), 0u);
    page->mod_dragged(0, {0, 0, DragPhase::End});
    EXPECT_EQ(Listed(page), std::vector<std::string>{"a"});
}

// The test steps refuse what they cannot make through the page, with the reason.
TEST_F(ModPage, TestStepsTellWhyTheyCannotBeMade) {
    std::string message;
    // Asked before a page is made, because without one even a well-formed step is refused.
    EXPECT_FALSE(run_mod_menu_test_step("toggle:a", message));
    EXPECT_EQ(message, "no mod page");
    // The test never enables "needs" itself; the scan leaves it on, and that is what locks "base"
    // in the steps below.
    Package("base");
    Package("needs", {"base"});
    Scan();
    Make<ModMenu>(root);
    // The expected texts tell the refusals apart: an unknown or incomplete step, an unknown mod, a
    // locked toggle, a position outside the list of two, and a mod without options.
    const struct {
        const char* step;
        const char* message;
    } cases[] = {
        {"jump:base", "not a step: \"jump:base\""},
        {"move:base", "not a step: \"move:base\""},
        {"toggle:nobody", "no mod \"nobody\" in the list"},
        {"toggle:base", "the toggle of \"base\" is locked"},
        {"move:base@7", "no mod \"base\" or no position 7"},
        {"option:needs:flag", "\"needs\" has no options"},
        {"show:base", "on, locked, requirement \"A currently enabled mod requires this mod\""},
    };
    // Only the show step succeeds, and it gives its answer through the same message string that
    // the others use for their reason.
    for (const auto& c : cases) {
        EXPECT_EQ(run_mod_menu_test_step(c.step, message), std::string(c.step) == "show:base") << c.step;
        EXPECT_EQ(message, c.message) << c.step;
    }
}

// An xdg-open that ends with a failure is told in the caller's callback, on
// its reaping thread, with xdg-open's own meaning of the status; one that ends
// well is not.
TEST(OpenFolder, AnOpenerThatFailsIsToldWhy) {
    struct Case {
        int code;
        std::string why;  // empty: nothing is told
        bool no_file_manager;
    };
    const Case cases[] = {
        {0, "", false},
        {3, "xdg-open found no program to open folders with (it ended with status 3)", true},
        {2, "xdg-open did not find it (it ended with status 2)", false},
        {4, "the program xdg-open started for it failed (it ended with status 4)", false},
        {1, "xdg-open could not open it (it ended with status 1)", false},
    };
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        cvtest::TempDir bin;
        cvtest::write_file(bin / "xdg-open", "#!/bin/sh\nexit " + std::to_string(c.code) + "\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", bin.path().c_str(), 1);
        std::mutex m;
        std::condition_variable told_cv;
        std::optional<std::pair<std::string, bool>> told;
        // The callback runs on another thread, so it stores the result under the mutex that the
        // wait below uses.
        EXPECT_TRUE(open_folder_in_file_manager(bin.path(), [&](const std::string& why, bool no_file_manager) {
            std::lock_guard lock(m);
            told.emplace(why, no_file_manager);
            told_cv.notify_all();
        }));
        // The wait checks its condition before sleeping, so a callback that ran before this point
        // is not missed.
        std::unique_lock lock(m);
        // A failure is told within moments; a success is never told (waited for a second).
        told_cv.wait_for(lock, std::chrono::seconds(c.why.empty() ? 1 : 30), [&] { return told.has_value(); });
        if (c.why.empty()) {
            // The text after the check is evaluated only when it fails, that is, only when `told`
            // holds a value.
            EXPECT_FALSE(told.has_value()) << told->first;
        } else {
            ASSERT_TRUE(told.has_value());
            EXPECT_EQ(told->first, c.why);
            EXPECT_EQ(told->second, c.no_file_manager);
        }
    }
    setenv("PATH", old_path.c_str(), 1);
    // In a wait status a bare signal number means that the process was ended by that signal. An
    // exit code sits eight bits higher, so an exit with 3 would be 768.
    EXPECT_EQ(folder_opener_failure(SIGKILL), "xdg-open was ended by SIGKILL");
}

// A stand-in xdg-open on PATH writes its arguments, one a line.
TEST_F(ModPage, TheFolderGoesToXdgOpenAsOneArgumentWithoutAShell) {
    cvtest::TempDir bin;
    const std::filesystem::path out = bin / "args.txt";
    cvtest::write_file(bin / "xdg-open",
                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out.string() + "'; done\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.path().c_str(), 1);
    const std::filesystem::path odd = dir.path() / "my mods; touch x $(id)";
    EXPECT_TRUE(open_folder_in_file_manager(odd));
    // The call returns without waiting for the opener, so the file is polled for up to 500 times
    // 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && cvtest::read_file(out).empty(); ++i) usleep(10'000);
    // A single line with the path unchanged shows that it arrived as one argument.
    EXPECT_EQ(cvtest::read_file(out), odd.string() + "\n");
    // The directory "none" does not exist, so the search for xdg-open finds nothing and the call
    // itself reports the failure.
    setenv("PATH", (bin / "none").c_str(), 1);
    EXPECT_FALSE(open_folder_in_file_manager(odd)) << "a missing xdg-open";
    setenv("PATH", old_path.c_str(), 1);
}

// Without zenity and xdg-open the two buttons tell the player once in the
// menus what is missing (the package to install, where the mods folder is);
// a second try is only logged.
TEST_F(ModPage, AMissingFileDialogOrFileManagerIsToldOnceInTheMenus) {
    // In the first process the call returns true once the copy has run this test. In the copy it
    // returns false and the body below is carried out.
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    cvtest::TempDir bin;
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The directory is empty, so neither of the two programs can be found.
    setenv("PATH", bin.path().c_str(), 1);
    ModMenu* page = Make<ModMenu>(root);
    struct Case {
        std::function<void()> press;
        std::string header, body;
    };
    const Case cases[] = {
        {[&] { page->open_install_dialog(); }, "No File Dialog",
         "No file dialog could be shown: it needs zenity (Debian package \"zenity\"). Drop the mod files on this "
         "window instead."},
        {[&] { page->open_mods_folder(); }, "No File Manager",
         "The folder could not be opened: it needs xdg-open (Debian package \"xdg-utils\"). The mods folder is:\n" +
             folder().string()},
    };
    for (const Case& c : cases) {
        c.press();
        const std::optional<PromptState> told = get_open_prompt();
        ASSERT_TRUE(told.has_value()) << c.header;
        EXPECT_EQ(told->header, c.header);
        EXPECT_EQ(told->body, c.body);
        // Closed before the second press, so that an open prompt afterwards could only be a new
        // one.
        close_prompt();
        c.press();
        EXPECT_FALSE(is_prompt_open()) << c.header << ": told once";
    }
    setenv("PATH", old_path.c_str(), 1);
}

}  // namespace

namespace {

using namespace vuderuui;
namespace mods = vuderu::mods;
namespace config = vuderu::config;

// Adds packages with options of their own and a way to see which texture pack switch an action
// queued, without a renderer.
class ModConfigure : public ModPage {
protected:
    // `options` is the inside of a JSON array, with its entries separated by commas. The text
    // passed on begins with a comma because it is appended to the manifest's other fields.
    void PackageWithOptions(const std::string& id, const std::string& options) {
        cvtest::write_mod_package(folder() / (id + ".nrm"),
                                  cvtest::mod_manifest(id, {}, {}, R"(, "config_schema": {"options": [)" + options + "]}"),
                                  {});
    }
    // The JSON of an on/off option under the texture pack's id. Its default serves as the mod's
    // value in the tests below, which save without changing it.
    static std::string BoolPack(bool on) {
        return std::string(R"({"id": "_vuderu_texture_pack_enabled", "name": "Pack", "type": "Bool", "default": )") +
               (on ? "true" : "false") + "}";
    }
    // Whether `mod_id`'s pack is switched off after the queued switches, with
    // the opposite switch queued first (so that no switch at all shows too).
    static bool SwitchedOff(const std::string& mod_id, bool expect_off, const std::function<void()>& act) {
        // Switches left over from earlier steps would be applied as well, so the queue starts
        // empty.
        renderer::detail::clear_texture_pack_actions();
        // The later switch wins. If off is expected, an "on" is queued first: when `act` queues
        // "off" the result is true, and when it queues nothing the result is false and the
        // caller's check fails.
        if (expect_off)
            renderer::secondary_enable_texture_pack(mod_id);
        else
            renderer::secondary_disable_texture_pack(mod_id);
        act();
        // Applying the queue needs a target, but only the set of switched-off packs is looked at,
        // so the target does nothing.
        struct NoTarget : renderer::TexturePackTarget {
            void load_replacement_directories(const std::vector<renderer::ReplacementDirectory>&) override {}
            void clear_replacement_directories() override {}
        } target;
        // A new object starts without any pack switched off, so the result depends on this queue
        // alone. The fixed path takes the place of a lookup of the mod's folder.
        renderer::TexturePackSwitches switches([](const std::string&) { return std::filesystem::path("/p"); });
        switches.apply_queued_actions(target);
        return switches.secondary_disabled().count(mod_id) != 0;
    }
};

TEST_F(ModConfigure, EachOpeningRefillsTheModalAndBackClosesItSavingTheMod) {
    PackageWithOptions("alpha", BoolPack(false) + R"(, {"id": "scale", "name": "Scale", "type": "Number", "default": 2})");
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    ASSERT_TRUE(page->get_details_panel()->get_configure_button()->is_enabled());
    Modal* modal = get_mod_config_modal();
    ASSERT_NE(modal, nullptr);
    // Opened twice in a row to show that the modal is emptied before it is filled; otherwise the
    // counts below would double.
    page->mod_configure_requested();
    page->mod_configure_requested();
    EXPECT_TRUE(modal->is_open());
    ASSERT_EQ(modal->header->left->get_children().size(), 2u) << "one Back and one name";
    ASSERT_EQ(modal->body->get_children().size(), 1u) << "one options page";
    EXPECT_EQ(modal->body->get_children()[0]->get_type_name(), "ConfigPageOptionsMenu");
    EXPECT_EQ(get_current_context(), context) << "the page's context is open again";
    const std::filesystem::path saved = dir / "config" / "mod_config" / "alpha.json";
    // Removed first, so that the file's presence at the end can only come from closing the modal.
    std::filesystem::remove(saved);
    // The pack option's default is false, so saving has to queue an "off".
    EXPECT_TRUE(SwitchedOff("alpha", true, [&] { Click(get_mod_config_back_button()); }));
    EXPECT_FALSE(modal->is_open());
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(ModConfigure, TheBackActionFocusesBackThenCloses) {
    PackageWithOptions("alpha", BoolPack(true));
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    page->mod_configure_requested();
    Modal* modal = get_mod_config_modal();
    Element* back = get_mod_config_back_button();
    const std::filesystem::path saved = dir / "config" / "mod_config" / "alpha.json";
    std::filesystem::remove(saved);
    // Focus and events belong to the modal's context here, so the page's context is closed for the
    // while and opened again at the end.
    context.close();
    modal->context.open();
    // The first press has two meanings: with Back unfocused it only moves the focus there, and
    // with Back focused it closes the modal. The blur makes sure the test begins with the former.
    back->blur();
    modal->handle_event(Event::menu_action_event(static_cast<int>(MenuAction::Back)));
    EXPECT_TRUE(modal->is_open()) << "the first press goes to Back";
    EXPECT_EQ(modal->context.get_focused_element(), back);
    // The option is on, so an "off" is queued first. A result of false therefore shows that
    // closing queued an "on".
    EXPECT_FALSE(SwitchedOff("alpha", false, [&] {
        modal->handle_event(Event::menu_action_event(static_cast<int>(MenuAction::Back)));
    }));
    modal->context.close();
    context.open();
    EXPECT_FALSE(modal->is_open());
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// A refresh under the open modal selects another mod; the one being edited is
// still the one saved.
TEST_F(ModConfigure, ARefreshUnderTheOpenModalKeepsTheEditedMod) {
    // The two mods have opposite values, so the switch that gets queued also tells whose option
    // was read.
    PackageWithOptions("alpha", BoolPack(true));
    PackageWithOptions("beta", BoolPack(false));
    Scan();
    ModMenu* page = Make<ModMenu>(root);
    page->mod_selected(1);
    // Both ids are copied, because the refresh replaces the list they come from.
    const std::string edited = page->get_mods()[1].mod_id;
    const std::string other = page->get_mods()[0].mod_id;
    page->mod_configure_requested();
    update_mod_list(false);
    Frame();
    EXPECT_EQ(page->get_selected_mod_index(), 0);
    const std::filesystem::path mod_config = dir / "config" / "mod_config";
    // Both files are removed, so the one that comes back names the mod that was saved.
    std::filesystem::remove(mod_config / (edited + ".json"));
    std::filesystem::remove(mod_config / (other + ".json"));
    const bool edited_off = edited == "beta";
    // The modal is closed directly, without the Back button; saving and switching have to happen
    // on this way out too.
    EXPECT_EQ(SwitchedOff(edited, edited_off, [&] { get_mod_config_modal()->close(); }), edited_off);
    EXPECT_TRUE(std::filesystem::exists(mod_config / (edited + ".json")));
    EXPECT_FALSE(std::filesystem::exists(mod_config / (other + ".json")));
}

TEST_F(ModConfigure, TheFirstValidTexturePackOptionCounts) {
    using T = config::ConfigOptionType;
    // Builds an option with just the fields the check needs. `enum_values` is used for an Enum
    // only; 2 gives the choices v0 and v1 with the values 0 and 1.
    auto option = [](const char* id, T type, size_t enum_values) {
        config::ConfigOption o;
        o.id = id;
        o.type = type;
        if (type == T::Enum) {
            config::EnumOptionDetails details;
            for (size_t i = 0; i < enum_values; ++i) {
                config::EnumOptionChoice choice;
                choice.value = static_cast<uint32_t>(i);
                choice.key = choice.name = "v" + std::to_string(i);
                details.choices.push_back(choice);
            }
            o.details = details;
        }
        return o;
    };
    const char* pack = renderer::kTexturePackOptionId;
    struct Case {
        config::ConfigOption option;
        config::ConfigValue value;
        bool counts, off;
    };
    // Off is false for a Bool and 0 for an Enum of two choices. An option with another id is not
    // counted, whatever its value.
    const Case cases[] = {
        {option(pack, T::Bool, 0), true, true, false},
        {option(pack, T::Bool, 0), false, true, true},
        {option(pack, T::Enum, 2), uint32_t{0}, true, true},
        {option(pack, T::Enum, 2), uint32_t{1}, true, false},
        {option("other", T::Bool, 0), false, false, false},
    };
    for (const Case& c : cases) {
        // For the option that does not count, `off` is false, so an "off" is queued first. Nothing
        // replaces it and the pack ends switched off, which is why the expected result is turned
        // round.
        bool counted = false;
        // Without a switch the opposite one queued first stays.
        EXPECT_EQ(SwitchedOff("m", c.off, [&] { counted = apply_texture_pack_option("m", c.option, c.value); }),
                  c.counts ? c.off : !c.off);
        EXPECT_EQ(counted, c.counts);
    }
    // An Enum under the pack's id with three choices is refused, as it cannot be read as on or
    // off. The report is looked for on the error stream, which is captured for that.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(apply_texture_pack_option("m", option(pack, T::Enum, 3), uint32_t{1}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("message box"), std::string::npos) << "reported";
}

}  // namespace
