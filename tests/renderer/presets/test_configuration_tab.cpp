// The Game editor's Configuration tab with the GUI library alone: which changes
// count as what (pushed with or without the size flag, or not pushed at all),
// the antialiasing combo by the device's sample masks and sample locations, the
// API texts' conditions, and an out-of-range entry corrected at the frame's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "renderer/presets/configuration_tab.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

using VE64::UserConfiguration;

// Holds the settings, the flags gathered so far and one GUI that lasts through a test. The members
// are public because the tables of cases below reach them through a ConfigurationTab reference,
// which C++ refuses for protected members from the derived class that TEST_F makes. A failed
// ASSERT in a helper leaves that helper, not the test that called it.
class ConfigurationTab : public testing::Test {
public:
    // Puts a fixed ratio in place of the default one; a test that assigns a fresh
    // UserConfiguration loses it again.
    void SetUp() override { user.aspectRatio = UserConfiguration::AspectRatio::Original; }

    // Draws one frame's contents. It captures this and reads the members when it is called, so it
    // may be declared before them. The flags are ORed because a single pick runs it more than
    // once: a change reported in one frame must survive the later frames, which report none.
    const std::function<void()> draw = [this] {
        // The fixed place and size keep a position found in one frame valid for a click in a later
        // one. They also put the point (690, 930), used below to close lists, in the window's
        // lower right corner.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(700, 940));
        ImGui::Begin("cfg");
        const VE64::ConfigurationChanges c = VE64::drawConfigurationTab(user, enhancement, emulator, context);
        changes.user |= c.user;
        changes.size |= c.size;
        changes.enhancement |= c.enhancement;
        changes.emulator |= c.emulator;
        ImGui::End();
    };
    // Clicks the item `label` (a checkbox).
    void click(const char* label) {
        const std::optional<ImVec2> at = gui.find("cfg", label, draw);
        ASSERT_TRUE(at.has_value()) << label;
        gui.click(*at, draw);
    }
    // Opens combo `label` and picks `item` from its list.
    void pick(const char* label, const char* item) {
        const std::optional<ImVec2> combo = gui.find("cfg", label, draw);
        ASSERT_TRUE(combo.has_value()) << label;
        gui.click(*combo, draw);
        // An open list is a popup window of its own, which ImGui names with the prefix ##Combo_.
        // The item's ID is hashed from that window's ID, so the combo has to be opened before the
        // item can be looked up.
        ImGuiWindow* list = cvtest::HeadlessGui::findWindow("##Combo_");
        ASSERT_NE(list, nullptr) << label;
        const std::optional<ImVec2> at = gui.findId("##Combo_", list->GetID(item), draw);
        ASSERT_TRUE(at.has_value()) << item;
        gui.click(*at, draw);
    }
    // The text one frame of the tab shows, as the library logs it.
    std::string tabText() {
        std::string captured;
        gui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(700, 940));
            ImGui::Begin("cfg");
            // Tree nodes up to 8 levels deep are opened while the log runs, so their contents are
            // captured too.
            ImGui::LogToBuffer(8);
            // The returned flags are dropped, so taking the text leaves the gathered changes as
            // they were.
            VE64::drawConfigurationTab(user, enhancement, emulator, context);
            // Copied before LogFinish, which empties the buffer.
            captured = ImGui::GetCurrentContext()->LogBuffer.c_str();
            ImGui::LogFinish();
            ImGui::End();
        });
        return captured;
    }
    // How many restart notes one frame of the tab shows.
    size_t restartNotes() {
        const std::string captured = tabText();
        size_t n = 0;
        // The search goes on one character past the last hit and ends when find returns npos.
        for (size_t at = captured.find("You must restart"); at != std::string::npos;
             at = captured.find("You must restart", at + 1))
            ++n;
        return n;
    }
    // Whether the combo's list holds the item. The list is opened, searched and closed again, so
    // the next call starts from a closed one. A combo that cannot be found counts as offering
    // nothing.
    bool offered(const char* label, const char* item) {
        const std::optional<ImVec2> combo = gui.find("cfg", label, draw);
        if (!combo) return false;
        gui.click(*combo, draw);
        ImGuiWindow* list = cvtest::HeadlessGui::findWindow("##Combo_");
        const bool found = list != nullptr && gui.findId("##Combo_", list->GetID(item), draw).has_value();
        gui.io().MousePos = ImVec2(-100, -100);
        gui.press(ImGuiKey_Escape, draw);  // unmapped: closes nothing; a click outside does
        gui.click(ImVec2(690, 930), draw);
        return found;
    }

    UserConfiguration user;
    VE64::EnhancementConfiguration enhancement;
    VE64::EmulatorConfiguration emulator;
    VE64::ConfigurationTabContext context;
    VE64::ConfigurationChanges changes;
    cvtest::HeadlessGui gui;
};

TEST_F(ConfigurationTab, ChangesCountByTheirKind) {
    // The four flags are the whole of what an action may report: the aspect ratio raises size
    // together with user, while the filtering raises user alone.
    struct Case {
        const char* what;
        std::function<void(ConfigurationTab&)> act;
        bool user, size, enhancement, emulator;
    } const cases[] = {
        {"Force Branch", [](ConfigurationTab& t) {
             t.click("Force Branch");
             // No flag is raised for this setting, so reading the value is what shows that the
             // click landed.
             EXPECT_TRUE(t.enhancement.f3dex.forceBranch);
         }, false, false, false, false},
        {"Scale LOD", [](ConfigurationTab& t) {
             t.click("Scale LOD");
         }, false, false, true, false},
        {"Render to RAM", [](ConfigurationTab& t) {
             t.click("Render to RAM");
         }, false, false, false, true},
        {"Aspect Ratio Mode", [](ConfigurationTab& t) {
             t.pick("Aspect Ratio Mode", "Expand");
             EXPECT_EQ(t.user.aspectRatio, UserConfiguration::AspectRatio::Expand);
         }, true, true, false, false},
        {"Filtering", [](ConfigurationTab& t) {
             t.pick("Filtering", "Nearest");
             EXPECT_EQ(t.user.filtering, UserConfiguration::Filtering::Nearest);
         }, true, false, false, false},
        {"Upscale 2D Mode", [](ConfigurationTab& t) {
             t.pick("Upscale 2D Mode", "All");
             EXPECT_EQ(t.user.upscale2D, UserConfiguration::Upscale2D::All);
         }, true, false, false, false},
    };
    for (const Case& c : cases) {
        user = UserConfiguration{};
        enhancement = VE64::EnhancementConfiguration{};
        emulator = VE64::EmulatorConfiguration{};
        // Two frames are drawn on the fresh settings before the flags are cleared, so whatever the
        // reset itself may report is not counted as the action's.
        gui.frame(draw);
        gui.frame(draw);
        changes = {};
        c.act(*this);
        EXPECT_EQ(changes.user, c.user) << c.what;
        EXPECT_EQ(changes.size, c.size) << c.what;
        EXPECT_EQ(changes.enhancement, c.enhancement) << c.what;
        EXPECT_EQ(changes.emulator, c.emulator) << c.what;
    }
}

TEST_F(ConfigurationTab, AntialiasingFollowsTheDeviceAndAZeroDownsampleIsMendedAtTheEnd) {
    context.sampleLocations = true;
    // A bit's value in a mask is its sample count, and a setting needs its bit in both masks.
    // 1|2|4|8 and 1|4 share 1 and 4, which leaves MSAA 4X and rules out 2X and 8X.
    context.colorSampleMask = 1 | 2 | 4 | 8;
    context.depthSampleMask = 1 | 4;
    EXPECT_TRUE(offered("Antialiasing", "MSAA 4X"));
    EXPECT_FALSE(offered("Antialiasing", "MSAA 8X")) << "the depth format has no 8 samples";
    EXPECT_FALSE(offered("Antialiasing", "MSAA 2X"));
    context.sampleLocations = false;  // as on lavapipe: disabled
    EXPECT_FALSE(offered("Antialiasing", "MSAA 4X"));

    user.downsampleMultiplier = 0;  // as typed
    gui.frame(draw);
    EXPECT_EQ(user.downsampleMultiplier, 0) << "not clamped by the control";
    user.validate();  // the frame's end
    EXPECT_EQ(user.downsampleMultiplier, 1);
}

// The antialiasing combo names the setting in force, the first one (None) too.
TEST_F(ConfigurationTab, TheAntialiasingComboNamesTheSettingInForce) {
    using A = UserConfiguration::Antialiasing;
    context.sampleLocations = true;
    context.colorSampleMask = context.depthSampleMask = 1 | 2 | 4 | 8;
    const struct {
        A setting;
        const char* name;
    } cases[] = {{A(0), "None"}, {A(1), "MSAA 2X"}, {A(2), "MSAA 4X"}, {A(3), "MSAA 8X"}};
    // A closed combo is logged as its current item in braces followed by its label, as in { MSAA
    // 2X } Antialiasing.
    for (const auto& c : cases) {
        user.antialiasing = c.setting;
        const std::string captured = tabText();
        EXPECT_NE(captured.find("{ " + std::string(c.name) + " } Antialiasing"), std::string::npos)
            << c.name << " in\n" << captured;
    }
}

// A device whose masks have every bit, 16 samples and more too, is offered the
// four settings only: the open list is as long as with the masks of 1 to 8.
TEST_F(ConfigurationTab, TheAntialiasingListEndsAtEightSamplesWhateverTheDeviceHas) {
    context.sampleLocations = true;
    // Opens the list under the given mask and returns the height of its contents, which grows with
    // the number of items. A combo or list that was not found gives 0.
    const auto listHeight = [this](uint32_t mask) {
        context.colorSampleMask = context.depthSampleMask = mask;
        const std::optional<ImVec2> combo = gui.find("cfg", "Antialiasing", draw);
        EXPECT_TRUE(combo.has_value());
        if (!combo) return 0.0f;
        gui.click(*combo, draw);
        // ImGui works out ContentSize from what a window submitted in the frame before, so one
        // more frame is drawn before the height is read.
        gui.frame(draw);
        ImGuiWindow* list = cvtest::HeadlessGui::findWindow("##Combo_");
        EXPECT_NE(list, nullptr);
        const float height = list != nullptr ? list->ContentSize.y : 0.0f;
        gui.io().MousePos = ImVec2(-100, -100);
        gui.click(ImVec2(690, 930), draw);  // closes the list
        return height;
    };
    const float four = listHeight(1 | 2 | 4 | 8);
    // Checked first because two failed look-ups, 0 and 0, would also compare equal below.
    EXPECT_GT(four, 0.0f);
    EXPECT_EQ(listHeight(0xFFFFFFFFu), four);
    EXPECT_TRUE(offered("Antialiasing", "MSAA 8X"));
}

// Every enumeration combo names the value in force, its first item too.
TEST_F(ConfigurationTab, EachComboNamesTheItemOfItsValue) {
    using U = UserConfiguration;
    // The items stand in the order of the enumeration's values, since v serves both as the index
    // of the expected name and as the number cast to the enumeration. The setter takes the fixture
    // because the last row changes the enhancement settings, not the user's.
    const struct {
        const char* label;  // as the tab shows it
        std::vector<const char*> items;
        std::function<void(ConfigurationTab&, int)> set;
    } combos[] = {
        {"Graphics API", {"D3D12", "Vulkan", "Metal", "Automatic"},
         [](ConfigurationTab& t, int v) { t.user.graphicsAPI = U::GraphicsAPI(v); }},
        {"Resolution Mode", {"Original", "Window Integer Scale", "Manual"},
         [](ConfigurationTab& t, int v) { t.user.resolution = U::Resolution(v); }},
        {"Filtering", {"Nearest", "Linear", "Pixel Scaling"},
         [](ConfigurationTab& t, int v) { t.user.filtering = U::Filtering(v); }},
        {"Aspect Ratio Mode", {"Original", "Expand", "Manual"},
         [](ConfigurationTab& t, int v) { t.user.aspectRatio = U::AspectRatio(v); }},
        {"Extended GBI Aspect Ratio Mode", {"Original", "Expand", "Manual"},
         [](ConfigurationTab& t, int v) { t.user.extAspectRatio = U::AspectRatio(v); }},
        {"Upscale 2D Mode", {"Original", "Scaled Only", "All"},
         [](ConfigurationTab& t, int v) { t.user.upscale2D = U::Upscale2D(v); }},
        {"Refresh Rate Mode", {"Original", "Display", "Manual"},
         [](ConfigurationTab& t, int v) { t.user.refreshRate = U::RefreshRate(v); }},
        {"Color Format", {"Standard", "High", "Automatic"},
         [](ConfigurationTab& t, int v) { t.user.internalColorFormat = U::InternalColorFormat(v); }},
        {"Hardware Resolve", {"Disabled", "Enabled", "Automatic"},
         [](ConfigurationTab& t, int v) { t.user.hardwareResolve = U::HardwareResolve(v); }},
        {"Mode", {"Console", "Skip Buffering", "Present Early"},
         [](ConfigurationTab& t, int v) { t.enhancement.presentation.mode = decltype(t.enhancement.presentation.mode)(v); }},
    };
    for (const auto& combo : combos) {
        for (int v = 0; v < int(combo.items.size()); ++v) {
            combo.set(*this, v);
            const std::string captured = tabText();
            // The closing brace before the label and the newline after it make the match exact:
            // the label Mode alone would also be found at the end of Resolution Mode.
            const std::string line = "{ " + std::string(combo.items[size_t(v)]) + " } " + combo.label + "\n";
            EXPECT_NE(captured.find(line), std::string::npos) << combo.label << " at " << v << " in\n" << captured;
        }
        // Later combos are read with this one back on its first item.
        combo.set(*this, 0);
    }
}

// The colour format the program started with is taken on the first frame;
// the restart note shows only once the format differs from it.
TEST_F(ConfigurationTab, TheColorFormatNeedsARestartOnlyWhenChangedFromTheFirstFramesOne) {
    // The formats are 0 to 2 (Standard, High, Automatic), so 3 matches none of them. The tab
    // writes through the pointer, and the first frame drawn turns the 3 into High.
    int32_t initial = 3;  // no format yet
    context.initialColorFormat = &initial;
    user.internalColorFormat = UserConfiguration::InternalColorFormat::High;
    // The counts below are compared with this one and not with 0, because other settings may show
    // the same note.
    const size_t before = restartNotes();
    EXPECT_EQ(initial, int32_t(UserConfiguration::InternalColorFormat::High));
    // The setting now differs from the one taken, Automatic against High, which adds one note;
    // going back to High takes it away.
    user.internalColorFormat = UserConfiguration::InternalColorFormat::Automatic;
    EXPECT_EQ(restartNotes(), before + 1);
    EXPECT_EQ(initial, int32_t(UserConfiguration::InternalColorFormat::High)) << "taken once";
    user.internalColorFormat = UserConfiguration::InternalColorFormat::High;
    EXPECT_EQ(restartNotes(), before);
}

// A graphics API other than the running one (Automatic meaning Vulkan) needs
// a restart.
TEST_F(ConfigurationTab, AnotherGraphicsAPINeedsARestart) {
    using API = UserConfiguration::GraphicsAPI;
    user.graphicsAPI = API::Automatic;
    // Automatic and Vulkan must give the same count while the context's own default API is the
    // running one.
    const size_t same = restartNotes();
    user.graphicsAPI = API::Vulkan;
    EXPECT_EQ(restartNotes(), same);
    context.runningAPI = API::D3D12;  // as if started on another
    EXPECT_EQ(restartNotes(), same + 1);
    // Automatic is resolved to Vulkan before it is compared, so with D3D12 running it asks for a
    // restart just as Vulkan does.
    user.graphicsAPI = API::Automatic;
    EXPECT_EQ(restartNotes(), same + 1);
}

// These two functions draw nothing, so the test needs no fixture. Automatic passes as available
// and is then resolved to Vulkan, which is available as well.
TEST(ConfigurationTabTexts, TheAPIsThisBuildCannotRunAndAutomatic) {
    using API = UserConfiguration::GraphicsAPI;
    EXPECT_TRUE(VE64::graphicsAPIUnavailable(API::Metal));
    EXPECT_TRUE(VE64::graphicsAPIUnavailable(API::D3D12));
    EXPECT_FALSE(VE64::graphicsAPIUnavailable(API::Vulkan));
    EXPECT_FALSE(VE64::graphicsAPIUnavailable(API::Automatic));
    EXPECT_EQ(VE64::resolvedGraphicsAPI(API::Automatic), API::Vulkan) << "no Wine here";
    EXPECT_EQ(VE64::resolvedGraphicsAPI(API::Vulkan), API::Vulkan);
}

}  // namespace
