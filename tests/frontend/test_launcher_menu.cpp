// The launcher and the game-mode menu: the options and their labels before and
// after a dump import, the import results' texts, the open-file dialog through
// a stand-in zenity (chosen, cancelled, missing with the typed path), starting
// the game directly or through the game-mode menu, and its thumbnails.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config_modal.h"
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/element.h"
#include "frontend/engine/input.h"
#include "frontend/game_mode_menu.h"
#include "frontend/general_config.h"
#include "frontend/graphics_tab.h"
#include "frontend/image_sources.h"
#include "frontend/launcher_menu.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/modal.h"
#include "frontend/path_entry.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/pulse.h"
#include "os/clock.h"
#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/version_number.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rom_image.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;
namespace fs = std::filesystem;

// Collects what the message box hook is told: the second string of each call, the first is
// dropped. It lives at file level because the hook is a plain function, and SetUp empties it, so a
// test that reads it without clearing sees the boxes since its own start.
std::vector<std::string> g_messages;
void capture_message(const std::string&, const std::string& message) { g_messages.push_back(message); }

const std::string kGameId = "test.launcher";

// Builds a 32 KiB (0x8000 byte) dump with a real header and a patterned body. The name goes into
// the header and the seed shifts the body, so two calls that differ in both give dumps with a
// different internal name and a different hash.
std::vector<uint8_t> make_dump(const std::string& name, uint8_t seed) {
    cvtest::RomHeaderFields fields;
    fields.name = name;
    std::vector<uint8_t> dump = cvtest::make_rom_header(fields);
    dump.resize(0x8000);
    // Starts at 0x40 so the 64 header bytes stay as make_rom_header wrote them. The cast keeps the
    // low eight bits: with seed 3 the byte at 0x40 is 64 * 5 + 3 = 323, stored as 67; with seed 9
    // it is 73.
    for (size_t i = 0x40; i < dump.size(); ++i) dump[i] = static_cast<uint8_t>(i * 5 + seed);
    return dump;
}

// Built on the first call and kept for the life of the process, so the hash in game_record and the
// files the tests write come from the same bytes.
const std::vector<uint8_t>& game_dump() {
    static const std::vector<uint8_t> dump = make_dump("CORVANTHELLIS USA", 3);
    return dump;
}

// The game as the runtime and the launcher both know it. Its hash is computed from game_dump() and
// its internal name equals the one in that dump's header; a change to either side alone would make
// the real import refuse the good dump.
vuderu::GameRecord game_record() {
    vuderu::GameRecord record;
    record.rom_hash = vuderu::hash_dump(game_dump().data(), game_dump().size());
    record.internal_name = "CORVANTHELLIS USA";
    record.display_name = "Corvanthellis";
    record.game_id = kGameId;
    record.mod_game_id = "cv";
    return record;
}

struct ImportCall {
    fs::path path;
    std::string game_id;
};

// Fixture for all tests here. It replaces the two outward effects of loading a dump, the import
// and the message boxes, with recorders, and resets the process-wide state (registry, game status,
// contexts, hooks) around each test, since that state would otherwise carry over from one test to
// the next.
class Launcher : public uitest::UiTest {
protected:
    // Registered as the config path in SetUp. GoogleTest makes a new fixture object per test, so a
    // dump stored by one test is not found by another.
    cvtest::TempDir settings;
    std::vector<ImportCall> imports;
    // Read when the importer is called, not when it is installed, so a test can change it between
    // two clicks on the same menu.
    vuderu::RomImportResult import_result = vuderu::RomImportResult::Imported;
    // Handed to the caller through the importer's out parameter. While it is empty, the expected
    // message is the result's own text with no reason line under it.
    std::string import_why;

    // The config path and the game record are set before the stored dumps are verified, because
    // that call takes no arguments and has only registered state to work from.
    void SetUp() override {
        UiTest::SetUp();
        destroy_all_contexts();
        vuderu::register_config_path(settings.path());
        vuderu::register_game(game_record());
        vuderu::verify_stored_dumps();
        set_message_box_hook(&capture_message);
        g_messages.clear();
        // A process-wide list that some tests empty or replace, so it is put back to the single
        // test game each time.
        launcher_games() = {game_record()};
        // Without a callback the launcher fills itself with its default options; tests that want
        // other contents register their own before StartLauncher.
        register_launcher_init_callback(nullptr);
        // The lambda holds the fixture's this pointer, which is why TearDown has to take the
        // importer out again before the fixture is destroyed.
        set_rom_importer([this](const fs::path& path, const std::string& game_id, std::string& why) {
            imports.push_back({path, game_id});
            why = import_why;
            return import_result;
        });
        vuderu::set_game_status(vuderu::GameStatus::None);
        vuderu::clear_current_game();
        // The guard lasts to the end of SetUp, so the registry calls below all run under the
        // mutex. "cv" has to be registered here because AddMod looks its index up with at(), which
        // throws for an unknown key.
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        vuderu::mods::mod_registry().clear_opened_mods();
        vuderu::mods::mod_registry().register_mod_game_id("cv");
        // Forgets the game mode remembered by an earlier test; the game-mode menu would otherwise
        // put its first focus on that mode.
        mod_registry_set_game_mode("");
    }
    // The hooks go first: several hold references to the fixture or to locals of a test body that
    // has already returned, so a release or import reported while the contexts are destroyed must
    // not reach them.
    void TearDown() override {
        set_rom_importer(nullptr);
        set_dump_check(nullptr);
        set_image_release_observer(nullptr);
        register_launcher_init_callback(nullptr);
        vuderu::set_game_status(vuderu::GameStatus::None);
        vuderu::clear_current_game();
        UiTest::TearDown();
        destroy_all_contexts();
    }

    // Builds the launcher and shows it, as the frontend does before a game runs.
    GameOptionsMenu* StartLauncher() {
        init_launcher_menu();
        show_context(get_launcher_context_id());
        // The pointer is good only until the contexts are destroyed. Tests that call
        // destroy_all_contexts() take a new one from here afterwards.
        return get_launcher_menu()->get_game_options_menu();
    }
    // An event delivered inside the launcher's context, as its event handling does.
    void Send(Element* element, const Event& event) {
        ContextId context = get_launcher_context_id();
        context.open();
        element->handle_event(event);
        // The handler may have hidden the launcher or opened another context by now, so this uses
        // the trying form of close, where UpdatePass can use the plain one.
        try_close_current_context();
    }
    // The event is handed straight to the element, with no hit test, so the 0, 0 position selects
    // nothing and no layout is needed first.
    void Click(Element* element) { Send(element, Event::click_event(0, 0)); }
    // Runs one round of the context's queued updates. Texts, the rebuild of the game-mode list,
    // the focus pulse and the scroll countdown all move on in such rounds, so tests count the
    // calls to see an exact step.
    void UpdatePass() {
        ContextId context = get_launcher_context_id();
        context.open();
        context.process_updates();
        context.close();
    }
    // The labels in the order the options were added, so a comparison checks the order as well as
    // the texts.
    static std::vector<std::string> Labels(const GameOptionsMenu* menu) {
        std::vector<std::string> labels;
        for (const GameOption* option : menu->get_options()) labels.push_back(option->get_label_text());
        return labels;
    }
    // An opened mod of the game "cv".
    static void AddMod(const std::string& id, const std::string& name, bool game_mode, bool enabled,
                       bool auto_enabled, std::vector<uint8_t> thumbnail = {}) {
        // Takes the registry's mutex itself, so callers must not hold it. The mutex of the opened
        // mods is taken second, after the mod has been added.
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        auto& registry = vuderu::mods::mod_registry();
        vuderu::mods::ModManifest manifest;
        manifest.mod_id = id;
        manifest.display_name = name;
        manifest.mod_game_ids = {"cv"};
        manifest.custom_gamemode = game_mode;
        registry.add_opened_mod(std::move(manifest), vuderu::config::Config(), {registry.mod_game_id_indices.at("cv")},
                                {}, std::move(thumbnail));
        // The enabled sets as the registry's own calls change them: under the
        // lock its save thread reads them with.
        std::lock_guard opened(registry.opened_mods_mutex);
        // The two sets are independent: a mod in neither is disabled, and one only in the second
        // counts as enabled through auto-enabling. The order of AddMod calls is also the order in
        // which the game-mode menu lists its entries.
        if (enabled) registry.enabled_mods.insert(id);
        if (auto_enabled) registry.auto_enabled_mods.insert(id);
    }
};

// Reads the text from the document element rather than from the wrapper, so a text that is still
// queued does not show up until an update pass has run.
std::string TextOf(Element* element) { return element->get_rml_element()->GetInnerRML(); }

TEST_F(Launcher, PortContentsTitleVersionAndLayout) {
    // The fourth field is appended as it stands, with its own hyphen: {1, 4, 2, "-dev"} is shown
    // as "v1.4.2-dev".
    vuderu::set_project_version({1, 4, 2, "-dev"});
    // Stands in for a port that fills the launcher itself. With a callback registered, the options
    // are exactly the ones it adds, here ending in "Quit" where the default list ends in "Exit".
    register_launcher_init_callback([](LauncherMenu* launcher) {
        GameOptionsMenu* menu = launcher->init_game_options_menu("cv.us.0", "cv", "Corvanthellis", {},
                                                                 GameOptionsMenuLayout::Center);
        launcher->set_logo("icons/Logo.svg");
        menu->add_start_game_or_load_rom_option("Load ROM", "Start Game");
        menu->add_setup_controls_option("Controls");
        menu->add_settings_option("Settings");
        menu->add_mods_option("Mods");
        menu->add_exit_option("Quit");
    });
    // Set to a different value first, so the later check for "cv" shows that building the
    // launcher's menu changed it.
    update_game_mod_id("other");
    GameOptionsMenu* menu = StartLauncher();
    LauncherMenu* launcher = get_launcher_menu();
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Load ROM", "Controls", "Settings", "Mods", "Quit"}));
    EXPECT_EQ(get_game_mod_id(), "cv");
    EXPECT_NE(launcher->get_logo(), nullptr);
    EXPECT_EQ(get_launcher_context_id().get_autofocus_element(), menu->get_start_option());
    EXPECT_TRUE(menu->get_start_option()->is_primary_focus());
    EXPECT_TRUE(menu->nav_wrapping());

    ContextId context = get_launcher_context_id();
    context.open();
    context.process_updates();  // queued texts
    context.close();
    Layout();
    EXPECT_EQ(TextOf(launcher->get_version_label()), "v1.4.2-dev");
    EXPECT_EQ(TextOf(launcher->get_title()->get_children().front()), "Corvanthellis: Vuderuiled");
    // Centre layout: the column placed at the page's middle (then moved back by half its
    // width), its bottom a quarter of the height above the page's bottom.
    const docengine::Element* column = menu->get_rml_element();
    // Worked through for a page of 1280 by 720 with 24 of padding on each side: left edge at 640,
    // width (1280 - 48) / 2 = 616, and bottom edge at 24 + 672 * 0.75 = 528.
    const float page_width = context.get_document()->GetBox().width;
    const float page_height = context.get_document()->GetBox().height;
    EXPECT_NEAR(column->GetAbsoluteLeft(), page_width / 2, 1.0f);
    EXPECT_NEAR(column->GetBox().width, (page_width - 48) / 2, 1.0f);
    EXPECT_NEAR(column->GetAbsoluteTop() + column->GetBox().height, 24 + (page_height - 48) * 0.75f, 1.0f);
    // The move back by half the width is a transform, which GetAbsoluteLeft does not include. The
    // check above therefore sees the unmoved position, and here only the presence of the transform
    // is tested.
    ASSERT_NE(menu->get_recorded(PropertyId::Transform), nullptr);
}

// Drawn by the engine's CPU rasteriser: the launcher's backdrop fills the window,
// the title is drawn in the primary colour, the focused start option on the
// elevated background with the pulse, the others without a background.
TEST_F(Launcher, DrawnPicture) {
    // The pulse colour depends on the time, so a clock that stands still makes the drawn picture
    // the same on each run.
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    docengine::CpuRenderInterface raster{1280, 720};
    ui_document_context().SetRenderInterface(&raster);
    // The menus are laid out for 1080 dp of height: a 720-pixel window has 2/3 pixel per dp.
    ui_document_context().SetDensityIndependentPixelRatio(720.0f / 1080.0f);
    GameOptionsMenu* menu = StartLauncher();
    // The start option is only marked for focus when the menu is built; this carries the focus
    // out, so that the passes below can style the option as focused.
    apply_pending_focus();
    // More than one pass, because an update may queue further work for the next one.
    for (int pass = 0; pass < 3; ++pass) UpdatePass();
    Layout();
    // Magenta marks what was not painted over: if the backdrop left the corner uncovered, the
    // pixel read below would differ from the theme's background.
    raster.Clear({255, 0, 255, 255});
    ui_document_context().Render();
    auto pixel = [&](float x, float y) { return raster.GetPixel(static_cast<int>(x), static_cast<int>(y)); };
    const Color background = get_theme_color(ThemeColor::Background1);
    const docengine::Colourb corner = pixel(2, 2);
    EXPECT_EQ(std::vector<int>({corner.red, corner.green, corner.blue}),
              std::vector<int>({background.r, background.g, background.b}));

    // The title in the primary colour, on one line centred on the window, around a quarter of its height.
    const Color primary = get_theme_color(ThemeColor::Primary);
    // The bounds start inside out, so the first matching pixel sets all four. If nothing matches,
    // right stays -1 and the assertion after the loop stops the test before meaningless bounds are
    // compared.
    int left = 1280, right = -1, top = 720, bottom = -1;
    // Only the upper half is searched. The title is expected around 720 / 4 = 180, so its whole
    // line lies within these rows.
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 1280; ++x) {
            docengine::Colourb c = raster.GetPixel(x, y);
            // A tolerance of under 12 per channel, as blending at the edges of the letters gives
            // shades close to the primary colour rather than exactly it.
            if (std::abs(c.red - primary.r) < 12 && std::abs(c.green - primary.g) < 12 &&
                std::abs(c.blue - primary.b) < 12) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 640.0, 12.0);
    EXPECT_NEAR((top + bottom) / 2.0, 180.0, 15.0);
    // A box less than 60 pixels high is what shows that the title stayed on one line.
    EXPECT_LT(bottom - top, 60);

    // The focused option's corner shows the elevated colour over the backdrop; the next one's does not.
    const docengine::Element* start = menu->get_start_option()->get_rml_element();
    const docengine::Element* next = menu->get_options()[1]->get_rml_element();
    // The column is moved left by half its width.
    const float shift = menu->get_rml_element()->GetBox().width / 2;
    // Sampled 12 pixels in and 4 down from the option's corner, a spot meant to hit the background
    // and not the label. The shift is subtracted because the absolute position leaves out the
    // column's transform.
    const docengine::Colourb focused = pixel(start->GetAbsoluteLeft() - shift + 12, start->GetAbsoluteTop() + 4);
    const docengine::Colourb plain = pixel(next->GetAbsoluteLeft() - shift + 12, next->GetAbsoluteTop() + 4);
    EXPECT_EQ(std::vector<int>({plain.red, plain.green, plain.blue}),
              std::vector<int>({background.r, background.g, background.b}));
    // The pulse decides the exact shade, so the test asks only for a red channel more than 10
    // above the backdrop's.
    EXPECT_GT(focused.red, background.r + 10);

    // The renderer and the clock are locals, while the document context and the clock source keep
    // bare pointers to them. Both are detached here, and the pixel ratio is put back for the tests
    // that follow.
    ui_document_context().SetRenderInterface(nullptr);
    ui_document_context().SetDensityIndependentPixelRatio(1.0f);
    n64os::set_clock_source(nullptr);
}

// Arrow keys move along the options column and wrap at both ends.
TEST_F(Launcher, KeyboardNavigationWrapsAroundTheOptions) {
    namespace ki = docengine::input;
    GameOptionsMenu* menu = StartLauncher();
    Layout();
    ContextId context = get_launcher_context_id();
    // Focuses the given element, sends the key through the document context as a real key press
    // would go, and returns what holds the focus afterwards. Setting the focus each time keeps the
    // three checks independent of each other.
    auto press = [&](Element* from, int key) {
        from->focus();
        ui_document_context().ProcessKeyDown(key, 0);
        context.open();
        Element* focused = context.get_focused_element();
        context.close();
        return focused;
    };
    const std::vector<GameOption*>& options = menu->get_options();
    EXPECT_EQ(press(options[0], ki::KI_DOWN), options[1]);
    EXPECT_EQ(press(options.back(), ki::KI_DOWN), options.front());
    EXPECT_EQ(press(options.front(), ki::KI_UP), options.back());
}

TEST_F(Launcher, DefaultContentsComeFromTheFirstLauncherGame) {
    GameOptionsMenu* menu = StartLauncher();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->get_game_id(), kGameId);
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Load ROM", "Controls", "Settings", "Mods", "Exit"}));

    // An empty list leaves the launcher without options instead of failing.
    destroy_all_contexts();
    // The list is emptied only after the first launcher is gone. SetUp fills it again, so later
    // tests are not affected.
    launcher_games().clear();
    init_launcher_menu();
    EXPECT_EQ(get_launcher_menu()->get_game_options_menu(), nullptr);
}

// Each import result: its text in one error box, and the option's label after it.
TEST_F(Launcher, ImportResultsShowTheirTextsAndOnlySuccessRenamesTheOption) {
    struct Case {
        vuderu::RomImportResult result;
        std::vector<std::string> messages;
        std::string label;
    };
    // The value 7 stands for a result without a text of its own: it must show no box and must not
    // count as success. Only Imported changes the label.
    const std::vector<Case> cases = {
        {vuderu::RomImportResult::FailedToRead, {"Failed to open ROM file."}, "Load ROM"},
        {vuderu::RomImportResult::NotADump, {"This is not a valid ROM file."}, "Load ROM"},
        {vuderu::RomImportResult::OtherGame, {"This ROM is not the correct game."}, "Load ROM"},
        {vuderu::RomImportResult::NotSupportedYet, {"This game isn't supported yet."}, "Load ROM"},
        {vuderu::RomImportResult::OtherVersion,
         {"This ROM is the correct game, but the wrong version.\nThis project requires the NTSC-U N64 version of the "
          "game."},
         "Load ROM"},
        {vuderu::RomImportResult::UnknownError, {"An unknown error has occurred."}, "Load ROM"},
        {static_cast<vuderu::RomImportResult>(7), {}, "Load ROM"},
        {vuderu::RomImportResult::Imported, {}, "Start Game"},
    };
    cvtest::FakeZenity zenity;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        destroy_all_contexts();
        imports.clear();
        g_messages.clear();
        import_result = c.result;
        // zenity prints the chosen path followed by a line break. The break has to be removed
        // while the space inside the file name has to survive, which the path comparison below
        // checks.
        zenity.answer("/media/dumps/my game.z64\n");
        GameOptionsMenu* menu = StartLauncher();
        Click(menu->get_start_option());
        // An assertion rather than an expectation, because the next lines index the first element.
        ASSERT_EQ(imports.size(), 1u);
        EXPECT_EQ(imports[0].path, fs::path("/media/dumps/my game.z64"));
        EXPECT_EQ(imports[0].game_id, kGameId);
        EXPECT_EQ(zenity.last_arguments(), (std::vector<std::string>{"--file-selection"}));
        EXPECT_EQ(g_messages, c.messages);
        EXPECT_EQ(menu->get_start_option()->get_label_text(), c.label);
        EXPECT_EQ(menu->has_rom(), c.label == "Start Game");
        // Importing never starts the game.
        EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::None);
    }
    // A failed attempt may be followed by another at once.
    destroy_all_contexts();
    import_result = vuderu::RomImportResult::OtherGame;
    GameOptionsMenu* menu = StartLauncher();
    Click(menu->get_start_option());
    import_result = vuderu::RomImportResult::Imported;
    // Drops the box of the refused first attempt, so the check below speaks only of the second.
    g_messages.clear();
    Click(menu->get_start_option());
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Start Game");
}

// One option serves both steps: the first click imports and renames it, the second starts the
// game. With no mods opened the game-mode menu is passed over, so the running mode is the empty
// string, the plain game.
TEST_F(Launcher, StartGameAfterAGoodImportStartsThePlainGameAndHidesTheLauncher) {
    cvtest::FakeZenity zenity;
    zenity.answer("/dumps/good.z64\n");
    GameOptionsMenu* menu = StartLauncher();
    Click(menu->get_start_option());
    ASSERT_EQ(menu->get_start_option()->get_label_text(), "Start Game");
    ASSERT_EQ(vuderu::game_status(), vuderu::GameStatus::None);

    Click(menu->get_start_option());
    EXPECT_EQ(imports.size(), 1u);  // no second dialog
    EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::Start);
    EXPECT_EQ(vuderu::running_game_id(), kGameId);
    EXPECT_EQ(vuderu::running_game_mode(), "");
    EXPECT_FALSE(is_context_shown(get_launcher_context_id()));
}

// The outcome of the dialog is decided by zenity's exit status: 0 with a path chooses it, 0
// without one and 1 choose nothing, while 255 or a program that is not there falls back to the
// typed path.
TEST_F(Launcher, FileDialogCancelledFailedOrMissing) {
    cvtest::FakeZenity zenity;
    GameOptionsMenu* menu = StartLauncher();

    // Cancelled (zenity's status 1): nothing imported, nothing shown.
    zenity.answer("", 1);
    Click(menu->get_start_option());
    EXPECT_TRUE(imports.empty());
    EXPECT_TRUE(g_messages.empty());
    EXPECT_FALSE(is_path_entry_open());
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");

    // Status 0 with no path chose nothing either.
    zenity.answer("\n", 0);
    Click(menu->get_start_option());
    EXPECT_TRUE(imports.empty());
    EXPECT_FALSE(is_path_entry_open());

    // zenity failing (no display): the path is asked for as text; cancelling it does nothing.
    zenity.answer("", 255);
    Click(menu->get_start_option());
    ASSERT_TRUE(is_path_entry_open());
    EXPECT_TRUE(is_context_shown(get_path_entry_context()));
    // True because an entry was open to cancel. The last check of this test shows the other side:
    // confirming with none open returns false.
    EXPECT_TRUE(cancel_path_entry());
    EXPECT_FALSE(is_path_entry_open());
    EXPECT_FALSE(is_context_shown(get_path_entry_context()));
    EXPECT_TRUE(imports.empty());
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");

    // Missing zenity: an empty typed path counts as cancelled ...
    zenity.remove();
    Click(menu->get_start_option());
    ASSERT_TRUE(is_path_entry_open());
    // Blanks alone are trimmed down to nothing. Confirming still succeeds and closes the entry,
    // but no import is made.
    EXPECT_TRUE(set_path_entry_text("   "));
    EXPECT_TRUE(confirm_path_entry());
    EXPECT_TRUE(imports.empty());

    // ... and a typed path is imported, without its surrounding blanks.
    import_result = vuderu::RomImportResult::NotADump;
    Click(menu->get_start_option());
    // Leading blanks and the trailing blank and line break go, leaving "/home/me/dumps/cv.n64";
    // the importer must receive exactly that.
    EXPECT_TRUE(set_path_entry_text("  /home/me/dumps/cv.n64 \n"));
    EXPECT_TRUE(confirm_path_entry());
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].path, fs::path("/home/me/dumps/cv.n64"));
    EXPECT_EQ(g_messages, (std::vector<std::string>{"This is not a valid ROM file."}));
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");

    import_result = vuderu::RomImportResult::Imported;
    Click(menu->get_start_option());
    EXPECT_TRUE(set_path_entry_text("/home/me/dumps/cv.z64"));
    EXPECT_TRUE(confirm_path_entry());
    // Two calls in all: the one refused as no dump and this one. The blank entry added none.
    EXPECT_EQ(imports.size(), 2u);
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Start Game");
    // Confirming works from outside any context, so it must leave none open behind it; a context
    // left current would disturb the next one opened.
    EXPECT_EQ(peek_current_context(), kNoContext);
    EXPECT_FALSE(confirm_path_entry());  // closed
}

// "Controls", "Settings" and "Mods" open the configuration modal on their tab
// and hide the launcher; "Exit" quits. The modal is built once per process.
TEST_F(Launcher, ConfigurationOptionsOpenTheModalOnTheirTab) {
    cvtest::run_in_fresh_process([this] {
        namespace cfg = vuderuui::config;
        // The order matters: the tabs are registered first, then the configuration is finalized,
        // and only then is the modal built from them. The launcher comes last because its options
        // open that modal.
        cfg::connect_config_hooks();
        cfg::create_general_tab({true, false, false}, "General");
        cfg::create_graphics_tab("Graphics");
        cfg::create_sound_tab("Sound");
        // These two tabs only need an id that can be selected, so they are registered without
        // callbacks.
        cfg::register_tab("Controls", "controls", nullptr, nullptr, nullptr);
        cfg::register_tab("Mods", "mods", nullptr, nullptr, nullptr);
        cfg::finalize();
        cfg::init_modal();
        GameOptionsMenu* menu = StartLauncher();
        // Label of the option and id of the tab it must select. They are not always the same word:
        // "Settings" leads to "general".
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"Controls", "controls"}, {"Settings", "general"}, {"Mods", "mods"}};
        for (const auto& [label, tab] : rows) {
            SCOPED_TRACE(label);
            // The click of the previous row hid the launcher, so it is shown again before the next
            // one.
            if (!is_context_shown(get_launcher_context_id())) show_context(get_launcher_context_id());
            // A foreign id, so that finding "cv" after the click proves that the option itself set
            // the game whose configuration is shown.
            update_game_mod_id("elsewhere");
            GameOption* option = nullptr;
            for (GameOption* o : menu->get_options())
                if (o->get_label_text() == label) option = o;
            ASSERT_NE(option, nullptr);
            Click(option);
            TabbedModal& modal = cfg::get_modal();
            EXPECT_TRUE(modal.is_open());
            // Guards the index used on the next line; a negative value would mean that no tab is
            // selected.
            ASSERT_GE(modal.get_selected_tab(), 0);
            EXPECT_EQ(modal.get_tabs()[modal.get_selected_tab()].id, tab);
            EXPECT_FALSE(is_context_shown(get_launcher_context_id()));
            EXPECT_EQ(get_game_mod_id(), "cv");
            // The modal is closed from within its own context, so that context is opened around
            // the call and closed again after it.
            cfg::get_modal_context().open();
            cfg::close_modal();
            cfg::get_modal_context().close();
        }
        Click(menu->get_options().back());  // "Exit"
        EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::Quit);
    });
}

// A launcher option's states: a disabled one ignores clicks; the focused one
// pulses for as long as it holds the focus.
TEST_F(Launcher, OptionStatesAndFocusPulse) {
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    int presses = 0;
    // The option's callback refers to the local counter, so presses has to outlive the clicks;
    // TearDown then unregisters this callback.
    register_launcher_init_callback([&](LauncherMenu* launcher) {
        GameOptionsMenu* menu =
            launcher->init_game_options_menu(kGameId, "cv", "Corvanthellis", {}, GameOptionsMenuLayout::Left);
        menu->add_option("Press", [&] { ++presses; });
    });
    GameOptionsMenu* menu = StartLauncher();
    GameOption* option = menu->get_options().front();
    Click(option);
    EXPECT_EQ(presses, 1);
    // Disabling is done twice over, by the event and by the option's own flag. After both, the
    // "disabled" style is on, clicks do not count and hovering leaves no style; enabling further
    // down undoes both.
    Send(option, Event::enable_event(false));
    ContextId context = get_launcher_context_id();
    context.open();
    option->set_enabled(false);
    context.close();
    EXPECT_TRUE(option->is_style_enabled("disabled"));
    Click(option);
    EXPECT_EQ(presses, 1);
    Send(option, Event::hover_event(true));
    EXPECT_FALSE(option->is_style_enabled("hover"));
    context.open();
    option->set_enabled(true);
    context.close();
    Send(option, Event::enable_event(true));
    Send(option, Event::hover_event(true));
    EXPECT_TRUE(option->is_style_enabled("hover"));
    EXPECT_FALSE(option->is_style_enabled("disabled"));

    Send(option, Event::focus_event(true));
    EXPECT_TRUE(option->is_style_enabled("focus"));
    // Reads the colour set on the element itself, not an inherited one. With none set it returns a
    // default Color, so the comparison can fail normally instead of following a null pointer.
    auto text_colour = [&] {
        const docengine::Property* colour = option->get_rml_element()->GetLocalProperty(PropertyId::Color);
        return colour ? Color{colour->colour.red, colour->colour.green, colour->colour.blue, colour->colour.alpha}
                      : Color{};
    };
    // Each pass takes the pulse colour of its time and queues the next pass.
    for (int64_t ms : {0, 375, 750, 500}) {
        // Keeps the clock running forward: the last entry, 500, becomes 500 + 750 = 1250 ms, while
        // 0, 375 and 750 are used as they are.
        clock.set_ns(ms * 1'000'000 + (ms == 500 ? 750'000'000 : 0));
        UpdatePass();
        // Computed at the same standing time as the pass, so the two must agree exactly. Alpha is
        // left out of the comparison.
        const Color expected = color_from_rgba(get_pulse_color(kFocusPulsePeriodMs));
        const Color shown = text_colour();
        EXPECT_EQ(std::vector<int>({shown.r, shown.g, shown.b}), std::vector<int>({expected.r, expected.g, expected.b}))
            << ms;
    }
    // Without the focus (and the pointer) the text takes its plain colour and no pass changes it.
    Send(option, Event::hover_event(false));
    Send(option, Event::focus_event(false));
    EXPECT_FALSE(option->is_style_enabled("focus"));
    UpdatePass();
    const Color plain = get_theme_color(ThemeColor::TextDim);
    EXPECT_EQ(text_colour().g, plain.g);
    // Moves the time on by 300 ms, from 1250 to 1550. A pulse still queued would give another
    // colour in the next pass; the text must stay as it is.
    clock.advance_ns(300'000'000);
    UpdatePass();
    EXPECT_EQ(text_colour().g, plain.g);
    n64os::set_clock_source(nullptr);
}

// The program's check of a chosen dump comes first: a refusal is told in its own
// words and nothing is imported; a dump it passes goes on to the import.
TEST_F(Launcher, TheProgramsDumpCheckIsToldInPlaceOfTheImport) {
    std::vector<fs::path> checked;
    // A text means refusal and is shown as it is, line break included; no value means the dump
    // passes. The check captures this by reference, so the reset further down changes the outcome
    // of the next click.
    std::optional<std::string> answer = "This dump does not match the pinned target:\n  - size is 3 bytes";
    set_dump_check([&](const fs::path& path) {
        checked.push_back(path);
        return answer;
    });
    cvtest::FakeZenity zenity;
    zenity.answer("/media/dumps/cut.z64\n");
    GameOptionsMenu* menu = StartLauncher();
    Click(menu->get_start_option());
    EXPECT_EQ(checked, (std::vector<fs::path>{"/media/dumps/cut.z64"}));
    EXPECT_TRUE(imports.empty());
    EXPECT_EQ(g_messages, (std::vector<std::string>{*answer}));
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");

    answer.reset();
    g_messages.clear();
    Click(menu->get_start_option());
    // The same path is checked again: a refusal is not remembered, and a dump that passed the
    // check is still given to the importer.
    EXPECT_EQ(checked.size(), 2u);
    EXPECT_EQ(imports.size(), 1u);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Start Game");
    set_dump_check(nullptr);
}

// The runtime's own import on synthetic dumps, and a dump stored by an earlier run.
TEST_F(Launcher, RealImportOfSyntheticDumps) {
    // With no importer set, the launcher falls back on the runtime's own import, so from here the
    // real header and hash checks run.
    set_rom_importer(nullptr);
    cvtest::TempDir files;
    // Differs from the game's dump in both name and body, so it is told apart as another game and
    // not as another version of this one.
    const std::vector<uint8_t> other = make_dump("SOMETHING ELSE", 9);
    cvtest::write_file(files / "other.z64", std::string(other.begin(), other.end()));
    // The strings are built from iterator ranges, so zero bytes inside the dump are kept; building
    // them from a character pointer would stop at the first one.
    cvtest::write_file(files / "good.z64", std::string(game_dump().begin(), game_dump().end()));
    cvtest::FakeZenity zenity;

    GameOptionsMenu* menu = StartLauncher();
    zenity.answer((files / "other.z64").string() + "\n");
    Click(menu->get_start_option());
    EXPECT_EQ(g_messages, (std::vector<std::string>{"This ROM is not the correct game."}));
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");

    zenity.answer((files / "good.z64").string() + "\n");
    Click(menu->get_start_option());
    // Still the one box from the refused dump: a successful import shows none.
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Start Game");

    // The next run finds the stored copy: the option reads "Start Game" from the start.
    destroy_all_contexts();
    // Repeats what SetUp did at the start, now with a stored copy under the same config path. The
    // new launcher has to learn of the dump from this alone, as no file is chosen again.
    vuderu::verify_stored_dumps();
    menu = StartLauncher();
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Start Game");
    EXPECT_TRUE(menu->has_rom());
}

// A failed import tells the import's own reason under the result's text.
TEST_F(Launcher, AFileThatCannotBeReadIsToldWithTheReason) {
    set_rom_importer(nullptr);
    cvtest::TempDir files;
    // A folder with the name of a dump: it exists, so it has to be refused for what it is and not
    // as a missing file. "gone.z64" is not created at all.
    fs::create_directories(files / "a folder.z64");
    cvtest::FakeZenity zenity;
    GameOptionsMenu* menu = StartLauncher();
    zenity.answer((files / "gone.z64").string() + "\n");
    Click(menu->get_start_option());
    zenity.answer((files / "a folder.z64").string() + "\n");
    Click(menu->get_start_option());
    // Each failure gives one box, made of the result's text, a line break and the reason. The two
    // boxes share the first line and differ in the second.
    EXPECT_EQ(g_messages, (std::vector<std::string>{"Failed to open ROM file.\nThe file does not exist.",
                                                    "Failed to open ROM file.\nThe file is a folder, not a file."}));
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");
}

// A build without a pinned target (its game record names no dump hash) says so,
// and how to pin it, in place of "wrong version"; another game is still told as such.
TEST_F(Launcher, ABuildWithoutAPinnedTargetSaysHowToPinIt) {
    set_rom_importer(nullptr);
    vuderu::GameRecord unpinned = game_record();
    // A separate id keeps this record apart from the one SetUp registered, which does have a hash
    // and would accept the good dump.
    unpinned.game_id = std::string(kGameId) + ".unpinned";
    // Zero means that no dump is named. The good dump can then match by its internal name only,
    // which is enough to tell it from another game but not to accept it.
    unpinned.rom_hash = 0;
    vuderu::register_game(unpinned);
    launcher_games() = {unpinned};
    cvtest::TempDir files;
    cvtest::write_file(files / "good.z64", std::string(game_dump().begin(), game_dump().end()));
    const std::vector<uint8_t> other = make_dump("SOMETHING ELSE", 9);
    cvtest::write_file(files / "other.z64", std::string(other.begin(), other.end()));
    cvtest::FakeZenity zenity;
    GameOptionsMenu* menu = StartLauncher();
    zenity.answer((files / "good.z64").string() + "\n");
    Click(menu->get_start_option());
    zenity.answer((files / "other.z64").string() + "\n");
    Click(menu->get_start_option());
    EXPECT_EQ(g_messages, (std::vector<std::string>{"This build has no pinned target, so it runs no dump yet.\n"
                                                    "Pin it to your dump from the project's folder with:\n"
                                                    "  tools/run.sh <your dump.z64>",
                                                    "This ROM is not the correct game."}));
    EXPECT_EQ(menu->get_start_option()->get_label_text(), "Load ROM");
    // The refused dump must leave no copy behind; a stored one would be named after the game id in
    // the config folder.
    EXPECT_FALSE(fs::exists(settings / (unpinned.game_id + ".z64")));
}

// Whether "Start Game" goes through the game-mode menu, by the mods there are.
TEST_F(Launcher, GameModeMenuOnlyForEnabledGameModeMods) {
    // One opened mod per case. It must both declare a custom game mode and be enabled, by the
    // user's set or the automatic one, for the menu to come up.
    struct Case {
        const char* name;
        bool game_mode, enabled, auto_enabled;
        bool menu_shown;
    };
    const std::vector<Case> cases = {
        {"enabled game mode", true, true, false, true},
        {"auto-enabled game mode", true, false, true, true},
        {"disabled game mode", true, false, false, false},
        {"enabled, no game mode", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroy_all_contexts();
        // An earlier case may have started the game, and the status is process-wide, so it is
        // reset before the next check of it.
        vuderu::set_game_status(vuderu::GameStatus::None);
        {
            // The inner block releases the mutex before AddMod, which locks it itself.
            std::lock_guard lock(vuderu::mods::mod_registry_mutex());
            vuderu::mods::mod_registry().clear_opened_mods();
        }
        AddMod("mode_mod", "Mode Mod", c.game_mode, c.enabled, c.auto_enabled);
        import_result = vuderu::RomImportResult::Imported;
        cvtest::FakeZenity zenity;
        zenity.answer("/d.z64\n");
        GameOptionsMenu* menu = StartLauncher();
        Click(menu->get_start_option());  // load
        Click(menu->get_start_option());  // start
        GameModeMenu* modes = get_launcher_menu()->get_game_mode_menu();
        EXPECT_EQ(modes != nullptr, c.menu_shown);
        // With the menu shown the game must still be waiting for a choice; without it, the second
        // click has already started the game.
        EXPECT_EQ(vuderu::game_status(),
                  c.menu_shown ? vuderu::GameStatus::None : vuderu::GameStatus::Start);
        if (modes) {
            EXPECT_EQ(menu->get_display(), Display::None);
            // The entries are built by an update pass, not when the menu is shown, so this must
            // come before they are counted.
            UpdatePass();
            ASSERT_EQ(modes->get_entries().size(), 2u);
            // The plain game comes first, under the empty mode id, and the mods follow it.
            EXPECT_EQ(modes->get_entries()[0]->get_mode_id(), "");
            EXPECT_EQ(modes->get_entries()[1]->get_mode_id(), "mode_mod");
        }
    }
}

TEST_F(Launcher, ChoosingAnEntryStartsTheGameInThatMode) {
    // Four mods for the four combinations that matter: an enabled one without a game mode, an
    // enabled and a disabled game mode, and one that is only auto-enabled. Just the second and the
    // last belong in the menu.
    AddMod("plain_mod", "Plain", false, true, false);
    AddMod("rush", "Rush Mode", true, true, false);
    AddMod("hidden", "Disabled Mode", true, false, false);
    AddMod("dep", "Dependency Mode", true, false, true);
    for (const std::string& chosen : {std::string(""), std::string("rush"), std::string("dep")}) {
        SCOPED_TRACE(chosen);
        destroy_all_contexts();
        vuderu::set_game_status(vuderu::GameStatus::None);
        get_launcher_menu();
        init_launcher_menu();
        show_context(get_launcher_context_id());
        LauncherMenu* launcher = get_launcher_menu();
        ContextId context = get_launcher_context_id();
        context.open();
        // Opens the menu directly, without an import or a click on the start option, so the test
        // depends on the menu alone. The pass after it builds the entries.
        launcher->show_game_mode_menu(kGameId, "Corvanthellis", {});
        context.process_updates();
        context.close();
        GameModeMenu* modes = launcher->get_game_mode_menu();
        std::vector<std::string> ids;
        for (GameModeOption* entry : modes->get_entries()) ids.push_back(entry->get_mode_id());
        EXPECT_EQ(ids, (std::vector<std::string>{"", "rush", "dep"}));
        for (GameModeOption* entry : modes->get_entries()) {
            if (entry->get_mode_id() == chosen) Click(entry);
        }
        EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::Start);
        EXPECT_EQ(vuderu::running_game_id(), kGameId);
        // The mode id is passed on unchanged, the empty one included, which is how the plain game
        // is started from this menu.
        EXPECT_EQ(vuderu::running_game_mode(), chosen);
        EXPECT_EQ(modes->get_display(), Display::None);
        EXPECT_FALSE(is_context_shown(get_launcher_context_id()));
    }
}

TEST_F(Launcher, TheLatestGameModeTakesTheFocusAndIsScrolledToAfterTwoPasses) {
    AddMod("first", "First Mode", true, true, false);
    AddMod("second", "Second Mode", true, true, false);
    struct Case {
        std::string latest;
        std::string focused;
    };
    // The remembered mode and the entry that must take the focus. A mode that is no longer among
    // the entries, such as "gone", falls back to the first one, the plain game.
    for (const Case& c : std::vector<Case>{{"", ""}, {"second", "second"}, {"gone", ""}}) {
        SCOPED_TRACE(c.latest);
        // Set before the launcher is built, so that the menu finds it when it chooses the entry to
        // focus.
        mod_registry_set_game_mode(c.latest);
        destroy_all_contexts();
        StartLauncher();
        LauncherMenu* launcher = get_launcher_menu();
        ContextId context = get_launcher_context_id();
        context.open();
        launcher->show_game_mode_menu(kGameId, "Corvanthellis", {});
        context.close();
        GameModeMenu* modes = launcher->get_game_mode_menu();
        // Showing the menu only asks for a rebuild; the next pass does it, picks the focus and
        // sets the countdown to 2. The two passes after that count it down to 0, so the scroll
        // waits until the new entries have been through an update.
        EXPECT_TRUE(modes->is_rebuild_pending());
        UpdatePass();
        EXPECT_FALSE(modes->is_rebuild_pending());
        EXPECT_EQ(modes->get_focus_id(), c.focused);
        EXPECT_EQ(modes->get_scroll_countdown(), 2);
        context.open();
        Element* focused = context.get_focused_element();
        context.close();
        ASSERT_NE(focused, nullptr);
        // The focus must be on the entry itself. On one of its children the cast would give null
        // and the test would stop here.
        auto* entry = dynamic_cast<GameModeOption*>(focused);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->get_mode_id(), c.focused);
        EXPECT_TRUE(entry->is_style_enabled("focus"));
        UpdatePass();
        EXPECT_EQ(modes->get_scroll_countdown(), 1);
        UpdatePass();
        EXPECT_EQ(modes->get_scroll_countdown(), 0);
    }
}

// Thumbnails are queued under their names while the list shows, and released
// only once no entry shows them any more; going back returns to the options.
TEST_F(Launcher, GoingBackReleasesThumbnailsNoLongerShown) {
    // The bytes begin like a PNG file and are otherwise filler; the test looks at names and at the
    // queued bytes. "bare" gets none, to show an entry without an image.
    AddMod("rush", "Rush Mode", true, true, false, {0x89, 'P', 'N', 'G', 1, 2, 3});
    AddMod("bare", "Bare Mode", true, true, false);
    const std::vector<uint8_t> game_thumb = {0x89, 'P', 'N', 'G', 9};

    std::vector<std::string> released;
    std::vector<std::string> still_shown;
    // Runs at the moment of each release and looks through the entries for one whose image still
    // has that name. Collecting names here, rather than looking afterwards, is what catches a
    // release that comes before the entry has let go of its image.
    set_image_release_observer([&](const std::string& name) {
        released.push_back(name);
        GameModeMenu* modes = get_launcher_menu()->get_game_mode_menu();
        for (GameModeOption* entry : modes->get_entries())
            if (entry->get_thumbnail()->get_rml_element()->GetAttribute("src", std::string()) == name)
                still_shown.push_back(name);
    });

    const std::vector<int> back_ways = {0, 1, 2};  // "Go back", Back, Toggle
    for (int way : back_ways) {
        SCOPED_TRACE(way);
        destroy_all_contexts();
        // Cleared after the contexts are destroyed, so that releases caused by ending the previous
        // round are not counted in this one.
        released.clear();
        GameOptionsMenu* menu = StartLauncher();
        LauncherMenu* launcher = get_launcher_menu();
        ContextId context = get_launcher_context_id();
        context.open();
        launcher->show_game_mode_menu(kGameId, "Corvanthellis", game_thumb);
        context.process_updates();
        context.close();
        GameModeMenu* modes = launcher->get_game_mode_menu();
        ASSERT_EQ(modes->get_entries().size(), 3u);
        // Two names for three entries: the plain game and "rush". "bare" still carries an image
        // name in its src attribute but is not tracked, as there is nothing to release for it.
        EXPECT_EQ(modes->get_image_names(),
                  (std::set<std::string>{"?/game/" + kGameId + "/thumb", "?/mods/rush/thumb"}));
        EXPECT_EQ(*find_queued_image("?/game/" + kGameId + "/thumb"), game_thumb);
        EXPECT_TRUE(is_image_queued("?/mods/rush/thumb"));
        EXPECT_FALSE(is_image_queued("?/mods/bare/thumb"));  // no thumbnail: nothing queued
        EXPECT_EQ(modes->get_entries()[2]->get_thumbnail()->get_rml_element()->GetAttribute("src", std::string()),
                  "?/mods/bare/thumb");

        if (way == 0) {
            Element* go_back = nullptr;
            // Searches the menu's tree with an explicit stack, taking the last child first, and
            // stops at the first element of type "Button". The entries are elements of another
            // type, so they are not taken for it.
            std::vector<Element*> stack{modes};
            while (!stack.empty() && !go_back) {
                Element* e = stack.back();
                stack.pop_back();
                if (e->get_type_name() == "Button") go_back = e;
                for (Element* child : e->get_children()) stack.push_back(child);
            }
            ASSERT_NE(go_back, nullptr);
            Click(go_back);
        } else {
            Send(modes, Event::menu_action_event(way == 1 ? static_cast<int>(MenuAction::Back)
                                                          : static_cast<int>(MenuAction::Toggle)));
        }
        // One release for each of the two queued images; "bare" must not add a third.
        EXPECT_EQ(released.size(), 2u);
        EXPECT_TRUE(still_shown.empty()) << still_shown.front();
        EXPECT_TRUE(queued_image_names().empty());
        EXPECT_TRUE(modes->get_image_names().empty());
        EXPECT_EQ(modes->get_display(), Display::None);
        EXPECT_NE(menu->get_display(), Display::None);
        EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::None);

        // Other actions are ignored; showing the menu again rebuilds the list from the mods.
        context.open();
        // Accept arrives while the rebuild is still waiting for its pass. It must neither close
        // the menu nor stop the list from coming back with three entries and two queued images.
        launcher->show_game_mode_menu(kGameId, "Corvanthellis", game_thumb);
        modes->handle_event(Event::menu_action_event(static_cast<int>(MenuAction::Accept)));
        context.process_updates();
        context.close();
        EXPECT_NE(modes->get_display(), Display::None);
        EXPECT_EQ(modes->get_entries().size(), 3u);
        EXPECT_EQ(queued_image_names().size(), 2u);
        context.open();
        // Hides the menu before the round ends, this time through the launcher's own call instead
        // of an event.
        launcher->hide_game_mode_menu();
        context.close();
    }
}

}  // namespace
