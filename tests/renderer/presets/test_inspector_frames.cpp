// The overlay's GUI context without a device: which events it takes, the input
// snapshot reaching the next frame, the copied draw data, scissors, and `draw`
// waiting for a frame being built.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/inspector.h"
#include "renderer/presets/layout_text.h"
#include "tests/renderer/support/fresh_gizmo_context.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

class InspectorFrames : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
        inspector.pendingInput().displaySize[0] = 800;
        inspector.pendingInput().displaySize[1] = 600;
    }
    // One GUI frame with a window at (100, 100), 300 x 200, holding a text field.
    void frame() {
        inspector.newFrame();
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("test window");
        ImGui::InputText("field", text, sizeof text);
        fieldAt = ImGui::GetItemRectMin();
        ImGui::End();
        inspector.endFrame();
    }
    static SDL_Event mouse(uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.motion.x = e.button.x = x;
        e.motion.y = e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        return e;
    }
    static SDL_Event key(uint32_t type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    VE64::Inspector inspector;
    char text[32] = {};
    ImVec2 fieldAt{};
};

TEST_F(InspectorFrames, EachFrameBeginsAndEndsAGizmoFrameOnTheCurrentContext) {
    cvtest::FreshGizmoContext fresh;
    VE64::drawPoint({1, 2, 3}, 1, 0xFFFFFFFF);
    inspector.newFrame();
    EXPECT_EQ(fresh.context.primitiveCount(VE64::GizmoPoints), 0u) << "emptied by the frame start";
    VE64::drawPoint({1, 2, 3}, 1, 0xFFFFFFFF);
    VE64::drawLine({}, {1, 0, 0}, 1, 0xFFFFFFFF);
    ImGui::Begin("gizmo frame");
    ImGui::End();
    EXPECT_EQ(fresh.context.drawLists.size, 0u);
    inspector.endFrame();
    EXPECT_EQ(fresh.context.drawLists.size, 2u) << "made by the frame end";
    EXPECT_TRUE(fresh.context.sorted);
}

TEST_F(InspectorFrames, TheGUITakesMouseEventsOverItsWindowsAndKeysWhileATextFieldIsEdited) {
    frame();
    frame();
    SDL_Event outside = mouse(SDL_MOUSEMOTION, 10, 10);
    EXPECT_FALSE(inspector.processSDLEvent(&outside));
    frame();
    SDL_Event f4 = key(SDL_KEYDOWN, SDL_SCANCODE_F4);
    EXPECT_FALSE(inspector.processSDLEvent(&f4)) << "no item wants the keyboard: the application sees F4";
    SDL_Event over = mouse(SDL_MOUSEMOTION, int(fieldAt.x) + 5, int(fieldAt.y) + 5);
    inspector.processSDLEvent(&over);
    frame();
    EXPECT_TRUE(inspector.wantsMouse());
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, int(fieldAt.x) + 5, int(fieldAt.y) + 5);
    SDL_Event up = mouse(SDL_MOUSEBUTTONUP, int(fieldAt.x) + 5, int(fieldAt.y) + 5);
    EXPECT_TRUE(inspector.processSDLEvent(&down)) << "over a window";
    EXPECT_TRUE(inspector.processSDLEvent(&up));
    frame();  // the click, pressed and released between two frames, still reaches the GUI
    frame();
    EXPECT_TRUE(inspector.wantsKeyboard()) << "the field is being edited";
    EXPECT_TRUE(inspector.processSDLEvent(&f4));
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "ab");
    EXPECT_FALSE(inspector.processSDLEvent(&typed)) << "text input is never reported as taken";
    frame();
    EXPECT_STREQ(text, "ab");
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.window.data1 = 1024;
    window.window.data2 = 768;
    EXPECT_FALSE(inspector.processSDLEvent(&window));
    frame();
    EXPECT_EQ(inspector.lastFrame().displaySize[0], 1024.0f);
    EXPECT_EQ(inspector.lastFrame().displaySize[1], 768.0f);
}

// The pointer reaches the GUI where it is, x as x and y as y.
TEST_F(InspectorFrames, ThePointerReachesTheGUIAtItsPosition) {
    frame();
    SDL_Event at = mouse(SDL_MOUSEMOTION, 150, 260);
    inspector.processSDLEvent(&at);
    inspector.newFrame();
    EXPECT_EQ(ImGui::GetIO().MousePos.x, 150.0f);
    EXPECT_EQ(ImGui::GetIO().MousePos.y, 260.0f);
    inspector.endFrame();
}

// Wheel steps add up until the next frame takes them, and that frame alone sees
// them; over a window the GUI reports the wheel as its own.
TEST_F(InspectorFrames, WheelStepsAddUpForTheNextFrameOnly) {
    frame();
    frame();
    SDL_Event over = mouse(SDL_MOUSEMOTION, int(fieldAt.x) + 5, int(fieldAt.y) + 5);
    inspector.processSDLEvent(&over);
    frame();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.x = 1;
    wheel.wheel.y = 2;
    EXPECT_TRUE(inspector.processSDLEvent(&wheel)) << "over a window";
    wheel.wheel.x = 0;
    wheel.wheel.y = -3;
    inspector.processSDLEvent(&wheel);
    wheel.wheel.y = 5;
    inspector.processSDLEvent(&wheel);
    inspector.newFrame();
    EXPECT_EQ(ImGui::GetIO().MouseWheel, 4.0f);
    EXPECT_EQ(ImGui::GetIO().MouseWheelH, 1.0f);
    inspector.endFrame();
    inspector.newFrame();
    EXPECT_EQ(ImGui::GetIO().MouseWheel, 0.0f) << "taken by the frame before";
    EXPECT_EQ(ImGui::GetIO().MouseWheelH, 0.0f);
    inspector.endFrame();
    SDL_Event away = mouse(SDL_MOUSEMOTION, 10, 10);
    inspector.processSDLEvent(&away);
    frame();
    EXPECT_FALSE(inspector.processSDLEvent(&wheel)) << "outside every window";
}

// A button is down from its press until its release, each by its own index:
// left 0, right 1, middle 2, the two side buttons 3 and 4.
TEST_F(InspectorFrames, ButtonsAreHeldUntilReleasedEachAtItsIndex) {
    const struct {
        uint8_t button;
        int index;
    } buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3},
                   {SDL_BUTTON_X2, 4}};
    for (const auto& b : buttons) {
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 10, 10), up = mouse(SDL_MOUSEBUTTONUP, 10, 10);
        down.button.button = up.button.button = b.button;
        inspector.processSDLEvent(&down);
        for (int frames = 0; frames < 2; ++frames) {
            inspector.newFrame();
            for (int i = 0; i < 5; ++i) EXPECT_EQ(ImGui::GetIO().MouseDown[i], i == b.index) << b.index << " " << i;
            inspector.endFrame();
        }
        inspector.processSDLEvent(&up);
        inspector.newFrame();
        EXPECT_FALSE(ImGui::GetIO().MouseDown[b.index]) << "released";
        inspector.endFrame();
    }
}

TEST_F(InspectorFrames, TheFinishedFrameIsCopiedWithItsCommands) {
    EXPECT_FALSE(inspector.lastFrame().valid) << "nothing before the first frame";
    frame();
    frame();
    const VE64::OverlayFrame& f = inspector.lastFrame();
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(inspector.frameCount(), 2u);
    // One overlay pixel per pixel of the target: its viewport and clip
    // rectangles are not scaled.
    EXPECT_EQ(f.framebufferScale[0], 1.0f);
    EXPECT_EQ(f.framebufferScale[1], 1.0f);
    ASSERT_FALSE(f.commands.empty());
    for (const VE64::OverlayFrame::Command& c : f.commands) {
        EXPECT_LE(uint64_t(c.indexStart) + c.indexCount, f.indices.size());
        for (uint32_t i = c.indexStart; i < c.indexStart + c.indexCount; ++i)
            EXPECT_LT(uint64_t(c.vertexBase) + f.indices[i], f.vertices.size());
    }
}

TEST_F(InspectorFrames, DrawWaitsForAFrameBeingBuilt) {
    frame();
    inspector.newFrame();
    std::atomic<bool> drawn{false};
    std::thread present([&] {
        inspector.draw(nullptr);
        drawn = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(drawn) << "waits for endFrame";
    inspector.endFrame();
    present.join();
    EXPECT_TRUE(drawn);
}

TEST(InspectorSetup, WithoutADeviceOrOnAnotherAPINoOverlayIsMade) {
    VE64::Inspector other;
    EXPECT_FALSE(other.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::D3D12, nullptr));
    EXPECT_EQ(other.context(), nullptr);
}

TEST(OverlayScissor, ClipRectanglesInTheTarget) {
    struct Case {
        float clip[4];
        float pos[2];
        float scale[2];
        int32_t rect[4];
        bool empty;
    } const cases[] = {
        {{10, 20, 110, 220}, {0, 0}, {1, 1}, {10, 20, 110, 220}, false},
        {{-50, -5, 900, 700}, {0, 0}, {1, 1}, {0, 0, 800, 600}, false},   // clipped to the target
        {{10, 20, 110, 220}, {10, 10}, {2, 2}, {0, 20, 200, 420}, false},  // display origin and scale
        {{20, 40, 110, 140}, {10, 30}, {2, 3}, {20, 30, 200, 330}, false},  // each axis its own origin and scale
        {{100, 100, 100, 300}, {0, 0}, {1, 1}, {100, 100, 100, 300}, true},
        {{900, 0, 1000, 10}, {0, 0}, {1, 1}, {800, 0, 800, 10}, true},     // wholly outside
        {{NAN, 0, 10, 10}, {0, 0}, {1, 1}, {0, 0, 10, 10}, false},          // NaN as 0
    };
    for (const Case& c : cases) {
        const VE64::OverlayScissor s = VE64::overlayScissor(c.clip, c.pos, c.scale, 800, 600);
        EXPECT_EQ(s.rect.left, c.rect[0]);
        EXPECT_EQ(s.rect.top, c.rect[1]);
        EXPECT_EQ(s.rect.right, c.rect[2]);
        EXPECT_EQ(s.rect.bottom, c.rect[3]);
        EXPECT_EQ(s.empty, c.empty) << c.clip[0];
    }
}

}  // namespace

namespace {

struct stat statOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// One frame with the window "layout test", moved to `pos` when one is given.
void layoutFrame(VE64::Inspector& inspector, const ImVec2* pos) {
    inspector.newFrame();
    if (pos != nullptr) ImGui::SetNextWindowPos(*pos);
    ImGui::Begin("layout test");
    if (pos != nullptr) ImGui::MarkIniSettingsDirty();  // as a drag of the window does
    ImGui::End();
    inspector.endFrame();
}

}  // namespace

// The layout file is read when it is named and written by replacing it whole
// (a new file renamed over it, never the old one rewritten), when the library
// asks for a save and when the inspector closes.
TEST(InspectorLayout, TheLayoutFileIsReadAndReplacedWhole) {
    cvtest::TempDir dir;
    const std::filesystem::path ini = dir.path() / "ve64-imgui.ini";
    cvtest::write_file(ini, "[Window][layout test]\nPos=40,50\nSize=320,240\nCollapsed=0\n\n");
    const ino_t first = statOf(ini).st_ino;
    ImVec2 pos{};
    {
        VE64::Inspector inspector;
        ASSERT_TRUE(inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
        inspector.pendingInput().displaySize[0] = 800;
        inspector.pendingInput().displaySize[1] = 600;
        inspector.setIniPath(ini);
        ImGui::GetIO().IniSavingRate = 1e-6f;  // a save at the next frame, not seconds later
        inspector.newFrame();
        ImGui::Begin("layout test");
        pos = ImGui::GetWindowPos();
        ImGui::End();
        inspector.endFrame();
        EXPECT_EQ(pos.x, 40.0f);
        EXPECT_EQ(pos.y, 50.0f);

        const ImVec2 moved{60, 70};
        layoutFrame(inspector, &moved);
        layoutFrame(inspector, nullptr);
        layoutFrame(inspector, nullptr);
        const std::string saved = cvtest::read_file(ini);
        EXPECT_NE(saved.find("[Window][layout test]\nPos=60,70\n"), std::string::npos) << saved;
        EXPECT_NE(statOf(ini).st_ino, first) << "the file was rewritten in place";
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "ve64-imgui.ini.temp"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "imgui.ini"));
        std::filesystem::remove(ini);
    }
    // Closing the inspector saves its layout.
    const std::string closed = std::filesystem::exists(ini) ? cvtest::read_file(ini) : std::string();
    EXPECT_NE(closed.find("[Window][layout test]\nPos=60,70\n"), std::string::npos) << closed;
}

// Without a layout file named, no layout is read or written anywhere: not in
// the folder the process runs in either, even when the library asks for a save.
TEST(InspectorLayout, WithoutALayoutFileNoneIsWritten) {
    cvtest::TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    {
        VE64::Inspector inspector;
        ASSERT_TRUE(inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
        inspector.pendingInput().displaySize[0] = 800;
        inspector.pendingInput().displaySize[1] = 600;
        EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
        ImGui::GetIO().IniSavingRate = 1e-6f;
        const ImVec2 moved{60, 70};
        layoutFrame(inspector, &moved);
        layoutFrame(inspector, nullptr);
        layoutFrame(inspector, nullptr);
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a layout file was written in the current folder";
}

// A save that cannot be written (a full disk) leaves the last layout whole.
TEST(InspectorLayout, ALayoutThatCannotBeWrittenLeavesTheLastOne) {
    cvtest::TempDir dir;
    const std::filesystem::path ini = dir.path() / "ve64-imgui.ini";
    const std::string before = "[Window][layout test]\nPos=40,50\nSize=320,240\nCollapsed=0\n\n";
    cvtest::write_file(ini, before);
    testing::internal::CaptureStderr();
    {
        cvtest::InjectedFileFault full(vuderu::FileOperation::write, ENOSPC, "ve64-imgui.ini.temp");
        VE64::Inspector inspector;
        ASSERT_TRUE(inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
        inspector.pendingInput().displaySize[0] = 800;
        inspector.pendingInput().displaySize[1] = 600;
        inspector.setIniPath(ini);
        ImGui::GetIO().IniSavingRate = 1e-6f;
        const ImVec2 moved{60, 70};
        layoutFrame(inspector, &moved);
        layoutFrame(inspector, nullptr);
        layoutFrame(inspector, nullptr);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cvtest::read_file(ini), before);
    const std::string told = "inspector: the window layout is not saved: ";
    const size_t at = err.find(told);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_EQ(err.find(told, at + 1), std::string::npos) << "said once\n" << err;
}

// The GUI library reads a table's entry without checking its column count; the
// entries it cannot hold (a count outside 1-64, as the library reads the number)
// are made one it skips, with their lines; the rest of the file is as it was.
TEST(InspectorLayout, TableEntriesWithACountTheLibraryCannotHoldAreSkipped) {
    struct Row {
        const char* line;
        bool skipped;
    } rows[] = {
        {"[Table][0x9DC40050,3]", false},
        {"[Table][0x9DC40050,1]", false},
        {"[Table][0x9DC40050,64]", false},
        {"[Table][0x9DC40050,65]", true},
        {"[Table][0x9DC40050,0]", true},
        {"[Table][0x9DC40050,-1]", true},
        {"[Table][0x12345678,-100]", true},
        {"[Table][0x9DC40050,4294967295]", true},  // read as -1
        {"[Table][0x9DC40050,200000000]", true},
        {"[Window][0x1,99]", true},  // read as a table's name, whatever the type
        {"[Table][0xZZ,5]", false},
        {"[Table][0x9DC40050,-1", false},  // not an entry line: no closing ']'
        {"Column 0  Width=80 Sort=0v", false},
        {"Name=[Table][0x9DC40050,-1]", false},  // a value line, not an entry: it starts with no '['
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const std::string text = std::string("[Window][a]\r\nPos=1,2\n\n") + row.line + "\nColumn 0 Width=1\n";
        const std::string expected =
            std::string("[Window][a]\r\nPos=1,2\n\n") + (row.skipped ? "[Table][none]" : row.line) + "\nColumn 0 Width=1\n";
        EXPECT_EQ(VE64::usableLayoutText(text), expected);
    }
    EXPECT_EQ(VE64::usableLayoutText(""), "");
    // The last line without its line feed, and lines ended by "\r" alone.
    EXPECT_EQ(VE64::usableLayoutText("Pos=1,2\n[Table][0x1,-1]"), "Pos=1,2\n[Table][none]");
    EXPECT_EQ(VE64::usableLayoutText("[Table][0x1,0]\r[Table][0x1,2]\r"), "[Table][none]\r[Table][0x1,2]\r");
    // A zero byte inside a name ends it for the library too.
    const char zero[] = "[Table][0x1,-3\0 5]\n";
    EXPECT_EQ(VE64::usableLayoutText(std::string(zero, sizeof zero - 1)), "[Table][none]\n");
}

// Such a file read by the inspector: the table's entry is skipped (before, the
// library wrote outside its memory and crashed), the windows' are taken.
TEST(InspectorLayout, AFileWithAnUnusableTableEntryIsReadWithoutIt) {
    cvtest::TempDir dir;
    const std::filesystem::path ini = dir.path() / "ve64-imgui.ini";
    cvtest::write_file(ini, "[Table][0x12345678,-100]\nColumn 0 Width=1\n\n"
                            "[Window][layout test]\nPos=40,50\nSize=320,240\nCollapsed=0\n\n");
    VE64::Inspector inspector;
    ASSERT_TRUE(inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
    inspector.pendingInput().displaySize[0] = 800;
    inspector.pendingInput().displaySize[1] = 600;
    inspector.setIniPath(ini);
    inspector.newFrame();
    ImGui::Begin("layout test");
    const ImVec2 pos = ImGui::GetWindowPos();
    ImGui::End();
    inspector.endFrame();
    EXPECT_EQ(pos.x, 40.0f);
    EXPECT_EQ(pos.y, 50.0f);
    EXPECT_EQ(ImGui::TableSettingsFindByID(0x12345678), nullptr);
}
