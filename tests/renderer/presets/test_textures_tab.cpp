// The Textures tab's dialogs: recorded during the GUI frame and opened after it
// (a dialog held open does not hold the frame), "Load packs" asking until the
// user cancels, and "Start dumping textures" cancelled.
#include <gtest/gtest.h>

#include "renderer/presets/textures_tab.h"
#include "renderer/textures/replacement_database.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TexturesTab, AButtonThatNeedsADialogOnlyRecordsItDuringTheFrame) {
    cvtest::FakeZenity zenity;
    zenity.hold(true);  // a dialog opened now would never return
    // Empty means that no dump is running, which is the state in which the tab offers "Start
    // dumping textures".
    std::filesystem::path dump;
    VE64::TextureDialog asked = VE64::TextureDialog::None;
    cvtest::HeadlessGui gui;
    const auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 300));
        ImGui::Begin("textures");
        // The tab reports the wanted dialog as its return value and the caller opens it later. A
        // null cache is enough here, as nothing is loaded.
        const VE64::TextureDialog d = VE64::drawTexturesTab(nullptr, dump);
        // A click spans several frames and the button reports in just one of them, so a later None
        // must not overwrite the answer.
        if (d != VE64::TextureDialog::None) asked = d;
        ImGui::End();
    };
    struct Case {
        const char* button;
        VE64::TextureDialog dialog;
    } const cases[] = {{"Load pack", VE64::TextureDialog::LoadPack},
                       {"Load directory", VE64::TextureDialog::LoadDirectory},
                       {"Start dumping textures", VE64::TextureDialog::StartDumping},
                       {"Load packs", VE64::TextureDialog::LoadPacks},
                       {"Load directories", VE64::TextureDialog::LoadDirectories}};
    for (const Case& c : cases) {
        // Reset for each case; otherwise a button that reports nothing would pass on to the check
        // what the case before had asked for.
        asked = VE64::TextureDialog::None;
        ImGuiWindow* window = nullptr;
        gui.frame(draw);
        window = cvtest::HeadlessGui::findWindow("textures");
        ASSERT_NE(window, nullptr);
        const std::optional<ImVec2> at = gui.findId("textures", window->GetID(c.button), draw);
        ASSERT_TRUE(at.has_value()) << c.button;
        gui.click(*at, draw);
        EXPECT_EQ(asked, c.dialog) << c.button;
    }
    zenity.hold(false);
    // "Stop dumping textures" acts at once.
    dump = "/tmp/dumps";
    gui.frame(draw);
    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("textures");
    const std::optional<ImVec2> stop = gui.findId("textures", window->GetID("Stop dumping textures"), draw);
    ASSERT_TRUE(stop.has_value());
    gui.click(*stop, draw);
    EXPECT_TRUE(dump.empty());
}

TEST(TexturesTab, LoadPacksAsksUntilCancelledAndACancelledDumpStartsNothing) {
    cvtest::FakeZenity zenity;
    zenity.answers({"/packs/a.rtz", "/packs/b.rtz", "/packs/c.rtz"});  // then the cancel
    // The dialog is shown four times: three answers and then the cancel, which ends the loop
    // without adding an element, hence a size of three.
    const std::vector<VE64::ReplacementDirectory> chosen = VE64::askUntilCancelled(true);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0], (VE64::ReplacementDirectory{"/packs/a.rtz", ""}));
    EXPECT_EQ(chosen[1].dirOrZipPath, "/packs/b.rtz");
    EXPECT_EQ(chosen[2].dirOrZipPath, "/packs/c.rtz");
    // These belong to the last dialog, the cancelled one, so the filter is shown to be given on
    // repeated questions too.
    const std::vector<std::string> args = zenity.last_arguments();
    bool filter = false;
    for (const std::string& a : args) filter = filter || a.find("rtz") != std::string::npos;
    EXPECT_TRUE(filter) << "the RTZ filter";

    // Both start out filled, so that finding them empty afterwards proves that the run cleared
    // them.
    std::filesystem::path dump = "/old";
    std::set<uint64_t> dumped = {1, 2};
    VE64::runTextureDialog(VE64::TextureDialog::StartDumping, nullptr, dump, dumped);
    EXPECT_TRUE(dump.empty()) << "cancelled: no folder";
    EXPECT_TRUE(dumped.empty()) << "the set is emptied anyway";
    zenity.answers({"/dumps"});
    // Starting again with an answer queued shows that the earlier cancel leaves nothing behind
    // that would block a later dump.
    VE64::runTextureDialog(VE64::TextureDialog::StartDumping, nullptr, dump, dumped);
    EXPECT_EQ(dump, "/dumps");
}

// The chosen folders reach the texture cache: after the dialog the pack's
// replacement is known.
TEST(TexturesTab, LoadDirectoriesLoadsTheChosenFoldersIntoTheCache) {
    cvtest::TempDir pack;
    const uint64_t hash = 0x0123456789ABCDEFull;
    // The same text names the image file and stands in the database as the hash, so the two agree
    // whatever form hashToString gives it.
    const std::string name = VE64::ReplacementDatabase::hashToString(hash);
    cvtest::write_file(pack / (name + ".png"), "not decoded here");
    // The entry holds the hash alone and no path for the image.
    cvtest::write_file(pack / "ve64.json", R"({"textures": [{"hashes": {"ve64": ")" + name + R"("}}]})");
    // LoadDirectories goes on asking and needs the cancel to finish, while LoadDirectory is
    // content with one answer; the same queue serves both.
    for (const VE64::TextureDialog dialog : {VE64::TextureDialog::LoadDirectories, VE64::TextureDialog::LoadDirectory}) {
        cvtest::FakeZenity zenity;
        zenity.answers({pack.path().string()});  // then the cancel
        // A new cache for each dialog, so the second cannot pass on the strength of what the first
        // one loaded.
        VE64::TextureCache cache;
        std::filesystem::path dump;
        std::set<uint64_t> dumped;
        VE64::runTextureDialog(dialog, &cache, dump, dumped);
        EXPECT_TRUE(cache.hasReplacement(hash)) << int(dialog);
    }
}

}  // namespace
