// The texture replacement panel of the debugger with the GUI library alone, over
// a texture cache without a device holding folder and zip packs: the hash and
// its copy, the popup each kind of pack opens on "Replace", the entry of the
// last pack that replaces the hash with its shift and operation, the image's
// path relative to the pack, and the panel under each S2D command; and the
// Textures tab's group of the database's defaults over the same packs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "renderer/frame/vi.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/game_editor.h"
#include "renderer/presets/texture_replacement_panel.h"
#include "renderer/presets/textures_tab.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using namespace VE64;
using texturetest::PackEntry;
using texturetest::putFile;
namespace fs = std::filesystem;

// The value has only four significant hex digits, so a correct display has to pad it with twelve
// zeros: 0x1a2b is shown as 0x0000000000001a2b.
constexpr uint64_t kHash = 0x1a2b;

// One panel for `kHash` in a window of its own; `text` receives what a frame
// drew as text while `capture` is set.
struct PanelFrame {
    TextureCache* cache = nullptr;
    // Outlives the panel, which is built anew in each frame. "Replace" records into it,
    // runTextureReplacementDialog takes it up after the frame, and the panel reads the outcome
    // back from it in a later frame.
    DebuggerRecord::ReplacementRequest request;
    ReplacementShift shift = ReplacementShift::Auto;
    bool capture = false;
    std::string text;

    // The closure holds a pointer to this object and reads the fields when it runs, not when it is
    // made. Assigning a new PanelFrame over the old one therefore keeps earlier closures valid,
    // while letting one outlive the object does not.
    std::function<void()> draw() {
        return [this] {
            cvtest::HeadlessGui::window(
                "panel", ImVec2(900, 400),
                [this] {
                    // A fresh panel per frame shows that it keeps nothing in itself: what lasts
                    // from frame to frame has to sit in the request, the shift or the GUI
                    // library's own state.
                    TextureReplacementPanel panel;
                    panel.textureCache = cache;
                    panel.request = &request;
                    panel.draw(kHash, shift);
                },
                capture ? &text : nullptr);
        };
    }
    // Captures exactly one frame. The checks that a message is gone depend on this text being that
    // of the latest captured frame alone.
    std::string frameText(cvtest::HeadlessGui& gui) {
        capture = true;
        gui.frame(draw());
        capture = false;
        return text;
    }
    // Clicks the panel's item `label`; false when it is not found.
    bool click(cvtest::HeadlessGui& gui, const char* label) {
        // The window exists only once it has been drawn, so a frame has to run before it can be
        // looked up by name.
        gui.frame(draw());
        ImGuiWindow* window = cvtest::HeadlessGui::findWindow("panel");
        if (window == nullptr) return false;
        // The ID is hashed from the window's own seed, so this finds items submitted at the
        // window's top level and not ones under a further pushed ID.
        const std::optional<ImVec2> at = gui.findId("panel", window->GetID(label), draw());
        if (!at) return false;
        gui.click(*at, draw());
        // True means that the item was found and clicked, not that it reacted: a disabled combo
        // gives true as well.
        return true;
    }
};

// A point over a small item near a window's left edge (a popup's Close button).
std::optional<ImVec2> findSmallItem(cvtest::HeadlessGui& gui, const ImGuiWindow& window, ImGuiID id,
                                    const std::function<void()>& draw) {
    // Tries at most five columns, 10 to 50 pixels from the left edge, and steps 3 pixels down
    // each, so a button only a text line high cannot slip between two probes. The mouse is left at
    // the last point tried.
    const ImRect inner = window.InnerRect;
    for (float x = inner.Min.x + 10; x < std::min(inner.Max.x, inner.Min.x + 60); x += 10)
        for (float y = inner.Min.y + 1; y < inner.Max.y; y += 3) {
            gui.io().MousePos = ImVec2(x, y);
            gui.frame(draw);
            gui.frame(draw);
            // HoveredId is reset as a frame begins and set as items are submitted, so it is read
            // only after frames drawn with the mouse already in place.
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
        }
    return std::nullopt;
}

// A window drawn in the frame before still counts, so a test for a closed popup has to draw one
// more frame after the closing one.
bool popupShown(const char* name) { return cvtest::HeadlessGui::findWindow(name) != nullptr; }

// GoogleTest builds a new fixture for each test, so packs, popups and recorded requests do not
// carry over from one test to the next.
class TextureReplacementPanelTest : public testing::Test {
protected:
    // Writes the database only; a test that needs the images puts them into the returned folder
    // itself. Version 5 is the default because its packs can be edited, whereas version 4 brings
    // up the popup for outdated packs.
    fs::path folderPack(const std::string& name, const std::vector<PackEntry>& entries, uint32_t version = 5) {
        const fs::path root = dir.path() / name;
        putFile(root / "ve64.json", texturetest::packDatabase(entries, version));
        return root;
    }
    static ReplacementDirectory pack(const fs::path& path) { return {path.string(), ""}; }

    // Declared first and so destroyed last: the folder with the packs is still there while the
    // cache that loaded them is torn down.
    cvtest::TempDir dir;
    TextureCache cache;
    cvtest::HeadlessGui gui;
    PanelFrame frame;
};

using TexturesTabDefaults = TextureReplacementPanelTest;

TEST_F(TextureReplacementPanelTest, TheHashIsShownWithSixteenDigitsAndCopiedWithoutItsPrefix) {
    frame.cache = &cache;
    // The cache has no pack loaded here, which is why the line with the replacement has to be
    // missing while the hash is still shown.
    const std::string text = frame.frameText(gui);
    EXPECT_NE(text.find("Hash: 0x0000000000001a2b"), std::string::npos) << text;
    EXPECT_EQ(text.find("Replacement:"), std::string::npos) << "no pack replaces it";
    ASSERT_TRUE(frame.click(gui, "Copy hash"));
    EXPECT_STREQ(ImGui::GetClipboardText(), "0000000000001a2b");
}

TEST_F(TextureReplacementPanelTest, ReplaceOpensThePopupOfThePackOrRecordsTheRequest) {
    const std::vector<uint8_t> png = texturetest::solidPNG(4, 4, 0xFF0000FF);
    // The image goes into the archive as a string built from iterators, because a PNG contains
    // zero bytes that would end a C string early. The pack does replace the hash, so the popup
    // comes from its being a zip and not from a missing entry.
    putFile(dir.path() / "pack.rtz", cvtest::make_zip({{"ve64.json", texturetest::packDatabase({{kHash, "a.png", ""}})},
                                                       {"a.png", std::string(png.begin(), png.end())}}));
    struct Case {
        const char* what;
        ReplacementDirectory directory;
        const char* popup;  // null: none, the request is recorded
    } const cases[] = {
        {"zip", pack(dir.path() / "pack.rtz"), "Replace directory only"},
        {"version 4", pack(folderPack("v4", {}, 4)), "Replace outdated"},
        {"version 5", pack(folderPack("v5", {}, 5)), nullptr},
    };
    static constexpr const char* kPopups[] = {"Replace directory only", "Replace outdated", "Replace error"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading a single pack takes the place of the one loaded before, so each case sees its
        // own pack alone.
        ASSERT_TRUE(cache.loadReplacementDirectory(c.directory));
        // Clears the request left by the case before; otherwise a recorded `asked` could be
        // mistaken for the result of this click.
        frame = PanelFrame{};
        frame.cache = &cache;
        frame.shift = ReplacementShift::Half;
        ASSERT_TRUE(frame.click(gui, "Replace"));
        // The click opens the popup from inside a frame; one more frame makes sure that its window
        // has been drawn before it is looked up.
        gui.frame(frame.draw());
        for (const char* popup : kPopups) EXPECT_EQ(popupShown(popup), c.popup == popup) << popup;
        EXPECT_EQ(frame.request.asked, c.popup == nullptr);
        if (c.popup == nullptr) {
            EXPECT_EQ(frame.request.hash, kHash);
            EXPECT_EQ(frame.request.shift, uint32_t(ReplacementShift::Half));
            // Zero stands for no popup. The dialog runs outside the frame, where the panel's ID
            // scope is gone, so the panel has to leave the ID of its error popup in the request
            // beforehand.
            EXPECT_NE(frame.request.errorPopup, 0u);
        } else {
            // Its Close button closes it.
            const std::string close = std::string("Close##") +
                                      (c.popup == kPopups[0] ? "replaceDirectoryOnly" : "replaceOutdated");
            ImGuiWindow* popup = cvtest::HeadlessGui::findWindow(c.popup);
            ASSERT_NE(popup, nullptr);
            // The popup is a window of its own, so the button's ID is computed from the popup's
            // seed and not from that of "panel".
            const std::optional<ImVec2> at = findSmallItem(gui, *popup, popup->GetID(close.c_str()), frame.draw());
            ASSERT_TRUE(at.has_value());
            gui.click(*at, frame.draw());
            gui.frame(frame.draw());
            gui.frame(frame.draw());  // shown in the frame before counts as shown
            EXPECT_FALSE(popupShown(c.popup));
        }
    }
}

TEST_F(TextureReplacementPanelTest, TheLastPackThatReplacesTheHashGivesTheEntry) {
    const fs::path first = folderPack("first", {{kHash, "one/a.png", ""}});
    const fs::path second = folderPack("second", {{kHash, "two/b.png", "preload"}});
    putFile(first / "one/a.png", texturetest::solidPNG(4, 4, 0xFF0000FF));
    putFile(second / "two/b.png", texturetest::solidPNG(4, 4, 0x00FF00FF));
    // The order of the list decides: both packs replace the hash, and the entry shown is two/b.png
    // with its "preload" because `second` comes last.
    ASSERT_TRUE(cache.loadReplacementDirectories({pack(first), pack(second)}));
    frame.cache = &cache;
    std::string text = frame.frameText(gui);
    EXPECT_NE(text.find("Replacement: two/b.png"), std::string::npos) << text;
    EXPECT_NE(text.find("Auto"), std::string::npos) << "an entry without a shift of its own";
    EXPECT_NE(text.find("Preload"), std::string::npos) << text;
    EXPECT_NE(text.find("Properties can only be edited when loading a texture pack as a single directory."),
              std::string::npos)
        << "two packs";
    // Disabled: a click on the combo opens nothing.
    ASSERT_TRUE(frame.click(gui, "Operation"));
    gui.frame(frame.draw());
    // The GUI library names a combo's popup "##Combo_" followed by its nesting depth, so this
    // beginning of the name matches whichever combo is open.
    EXPECT_FALSE(popupShown("##Combo_")) << "the combo is disabled";

    // One folder: the combos change the entry.
    ASSERT_TRUE(cache.loadReplacementDirectory(pack(second)));
    text = frame.frameText(gui);
    EXPECT_EQ(text.find("Properties can only be edited"), std::string::npos);
    ASSERT_TRUE(frame.click(gui, "Operation"));
    gui.frame(frame.draw());
    ImGuiWindow* combo = cvtest::HeadlessGui::findWindow("##Combo_");
    ASSERT_NE(combo, nullptr) << "the combo opened";
    // The choices are items of the combo's popup, so both the search and the ID use that window,
    // under its full name.
    const std::optional<ImVec2> stall = gui.findId(combo->Name, combo->GetID("Stall"), frame.draw());
    ASSERT_TRUE(stall.has_value());
    gui.click(*stall, frame.draw());
    // Asks the cache and not the panel, which proves that the choice reached the database. The
    // entry began as "preload"; its shift has to stay Auto, since changing the operation must not
    // touch it.
    const std::optional<ReplacementResolvedPath> entry = cache.findReplacementEntry(kHash);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->operation, ReplacementOperation::Stall);
    EXPECT_EQ(entry->shift, ReplacementShift::Auto);
}

// The Textures tab's defaults: a folder pack whose default operation is "stall"
// warns; the combos offer no "Auto" and change the database; with two packs the
// group is disabled and says why.
TEST_F(TexturesTabDefaults, FollowTheDatabase) {
    const fs::path root = folderPack("defaults", {});  // default operation "stall"
    ASSERT_TRUE(cache.loadReplacementDirectory(pack(root)));
    // Stays empty, so the tab is drawn with no dump running.
    std::filesystem::path dump;
    std::string text;
    bool capture = false;
    const auto draw = [&] {
        cvtest::HeadlessGui::window(
            "textures", ImVec2(900, 500), [&] { drawTexturesTab(&cache, dump); }, capture ? &text : nullptr);
    };
    const auto frameText = [&] {
        capture = true;
        gui.frame(draw);
        capture = false;
        return text;
    };
    static constexpr const char* kWarning = "Operation modes other than 'Stream' are not good for performance.";
    static constexpr const char* kOnlyIf = "Only set this if you know what you're doing!";
    static constexpr const char* kDisabled =
        "Properties can only be edited when loading a texture pack as a single directory.";
    text = frameText();
    EXPECT_NE(text.find("Texture replacement path: " + root.string()), std::string::npos) << text;
    EXPECT_NE(text.find(kWarning), std::string::npos) << text;
    EXPECT_NE(text.find(kOnlyIf), std::string::npos);
    EXPECT_EQ(text.find(kDisabled), std::string::npos);

    // Opens the combo `label`, checks which of `labels` it offers, and picks `item`.
    const auto choose = [&](const char* label, std::vector<std::pair<const char*, bool>> labels, const char* item) {
        gui.frame(draw);
        ImGuiWindow* window = cvtest::HeadlessGui::findWindow("textures");
        ASSERT_NE(window, nullptr);
        const std::optional<ImVec2> at = gui.findId("textures", window->GetID(label), draw);
        ASSERT_TRUE(at.has_value()) << label;
        gui.click(*at, draw);
        ImGuiWindow* combo = cvtest::HeadlessGui::findWindow("##Combo_");
        ASSERT_NE(combo, nullptr) << label << " opened";
        // These searches move the mouse over the list but do not click, so the combo is still open
        // for the choice that follows.
        for (const auto& [name, offered] : labels)
            EXPECT_EQ(gui.findId(combo->Name, combo->GetID(name), draw).has_value(), offered) << label << ": " << name;
        const std::optional<ImVec2> choice = gui.findId(combo->Name, combo->GetID(item), draw);
        ASSERT_TRUE(choice.has_value()) << item;
        gui.click(*choice, draw);
    };
    // "Auto" in an entry leaves the value to the database's default, so a default of "Auto" would
    // have nothing to refer to and must not be offered.
    choose("Default Operation", {{"Preload", true}, {"Stall", true}, {"Auto", false}}, "Stream");
    EXPECT_EQ(cache.replacementDatabase().configuration.defaultOperation, ReplacementOperation::Stream);
    text = frameText();
    EXPECT_EQ(text.find(kWarning), std::string::npos) << "Stream warns of nothing";

    // Checks the starting value first, so that finding None afterwards proves a change and not a
    // default that was None from the start.
    ASSERT_EQ(cache.replacementDatabase().configuration.defaultShift, ReplacementShift::Half);
    choose("Default Shift", {{"Half", true}, {"Auto", false}}, "None");
    EXPECT_EQ(cache.replacementDatabase().configuration.defaultShift, ReplacementShift::None);

    // Two packs: not editable.
    ASSERT_TRUE(cache.loadReplacementDirectories({pack(root), pack(root)}));
    text = frameText();
    EXPECT_NE(text.find(kDisabled), std::string::npos) << text;
    gui.frame(draw);
    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("textures");
    ASSERT_NE(window, nullptr);
    const std::optional<ImVec2> at = gui.findId("textures", window->GetID("Default Operation"), draw);
    // A disabled combo is still found under the mouse, so the click does land on it and the
    // missing popup is a real result.
    ASSERT_TRUE(at.has_value());
    gui.click(*at, draw);
    gui.frame(draw);
    EXPECT_EQ(cvtest::HeadlessGui::findWindow("##Combo_"), nullptr) << "the combo is disabled";
}

TEST(TextureReplacementRelativePath, TheImageIsRelatedToThePackFolder) {
    cvtest::TempDir dir;
    const fs::path root = dir.path() / "pack";
    putFile(root / "sub/x.png", std::string("x"));
    // Only sub/x.png exists on disk. An image at other/z.png beside the pack would come out as
    // ../other/z.png, which starts with a parent step and so gives an empty result, while in
    // sub/..x.png the dots are just part of a file name. A name of 300 characters exceeds the 255
    // bytes that common file systems allow, so resolving the path fails and the result is empty
    // rather than an exception.
    struct Case {
        fs::path image;
        fs::path directory;
        std::string relative;
    } const cases[] = {
        {root / "sub/x.png", root, "sub/x.png"},
        {root / "sub/../sub/x.png", root / "." / "", "sub/x.png"},        // made canonical first
        {root / "missing/y.dds", root, "missing/y.dds"},                    // as far as it exists
        // Climbing out of the pack would place the replacement outside it: no relative form.
        {dir.path() / "other/z.png", root, ""},
        {dir.path() / "x.png", root, ""},
        {root / "sub/..x.png", root, "sub/..x.png"},                        // a name, not a climb
        {root / std::string(300, 'n') / "x.png", root, ""},                 // cannot be computed
        {"", root, ""},                                                     // no relative form
    };
    for (const Case& c : cases)
        EXPECT_EQ(replacementRelativePath(c.image, c.directory), c.relative) << c.image;
}

TEST_F(TextureReplacementPanelTest, AnImageWithoutARelativePathOpensTheErrorPopupOfItsPanel) {
    const fs::path root = folderPack("v5", {}, 5);
    ASSERT_TRUE(cache.loadReplacementDirectory(pack(root)));
    frame.cache = &cache;
    ASSERT_TRUE(frame.click(gui, "Replace"));
    ASSERT_TRUE(frame.request.asked);
    cvtest::FakeZenity zenity;
    // The overlong name makes the relative path impossible to compute. Only one answer is queued,
    // so the second run of the dialog below meets a cancel.
    zenity.answers({(root / std::string(300, 'n') / "x.png").string()});
    runTextureReplacementDialog(frame.request, &cache);
    bool filter = false;
    for (const std::string& a : zenity.last_arguments()) filter = filter || a.find("*.dds *.png") != std::string::npos;
    EXPECT_TRUE(filter) << "the image filter";
    // The request is used up even though it failed; left set, it would bring up the dialog again
    // on the next run.
    EXPECT_FALSE(frame.request.asked);
    EXPECT_EQ(frame.request.openErrorPopup, frame.request.errorPopup);
    // A popup has to be opened from inside its own window's scope, so the dialog only leaves the
    // ID in the request. The panel acts on it while drawing and sets it back to zero, so that it
    // opens once.
    gui.frame(frame.draw());
    gui.frame(frame.draw());
    EXPECT_TRUE(popupShown("Replace error"));
    EXPECT_EQ(frame.request.openErrorPopup, 0u);
    EXPECT_FALSE(cache.findReplacementEntry(kHash).has_value());

    // A cancel does nothing.
    frame.request.asked = true;
    frame.request.openErrorPopup = 0;
    runTextureReplacementDialog(frame.request, &cache);
    EXPECT_EQ(frame.request.openErrorPopup, 0u);
}

TEST_F(TextureReplacementPanelTest, EachS2DCommandShowsThePanelOfItsTexture) {
    Workload w;
    w.reset();
    // The position in the list gives the command's number, counted from zero: 0x55 belongs to
    // command #0 and kHash to command #1.
    w.replacementGroups.push_back({{}, 0x55});
    w.replacementGroups.push_back({{}, kHash});
    DebuggerRecord debugger;
    VI vi;
    std::string text;
    bool capture = false;
    const auto draw = [&] {
        cvtest::HeadlessGui::window(
            "debugger", ImVec2(900, 900), [&] { drawDebuggerPanel(debugger, vi, &w, &cache); }, capture ? &text : nullptr);
    };
    // Opens a header found by its label inside the debugger's child region.
    const auto open = [&](const char* label) {
        // Lays out whatever the previous click revealed, so that a header inside another can be
        // found.
        gui.frame(draw);
        ImGuiWindow* child = cvtest::HeadlessGui::findWindow("##debugger");
        ASSERT_NE(child, nullptr);
        const std::optional<ImVec2> at = gui.findId(child->Name, child->GetID(label), draw);
        ASSERT_TRUE(at.has_value()) << label;
        gui.click(*at, draw);
    };
    // Has to come first: the commands are listed under this header, and the search can only find
    // items that are drawn.
    open("S2D Commands");
    open("Command #1");
    capture = true;
    gui.frame(draw);
    EXPECT_NE(text.find("Hash: 0x0000000000001a2b"), std::string::npos) << text;
    EXPECT_EQ(text.find("Hash: 0x0000000000000055"), std::string::npos) << "command #0 stays closed";
}

}  // namespace
