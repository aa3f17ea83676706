// The values of the inspector's layout file that the GUI library (Dear ImGui
// 1.86, with its assertions) cannot use: a table of lines and what the library
// is handed of them, then damaged files read by the inspector, which opens with
// the rest of the layout where the library on its own stops at an assertion.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <string>

#include "renderer/presets/inspector.h"
#include "renderer/presets/layout_text.h"
#include "tests/support/temp_dir.h"

namespace {

// A table entry of three columns whose name the library reads.
const std::string kTable = "[Table][0x9DC40050,3]\n";
const char kZeroInside[] = "Column 0 Width=99999\0 Width=4\n";

TEST(LayoutText, ValuesTheLibraryCannotUseAreLeftOut) {
    struct Row {
        const char* what;
        std::string text;
        std::string expected;  // empty: as it was
    } rows[] = {
        // Places: the library's mask of places wraps 64 and -128 onto place 0 and
        // then indexes its array with them.
        {"a place of 64", kTable + "Column 0 Width=80 Order=64\nColumn 1 Order=1\nColumn 2 Order=2\n",
         kTable + "Column 0 Width=80\nColumn 1\nColumn 2\n"},
        {"a place of -128", kTable + "Column 0 Order=-128\nColumn 1 Order=1\nColumn 2 Order=2\n",
         kTable + "Column 0\nColumn 1\nColumn 2\n"},
        {"a place of 192, kept as the byte -64", kTable + "Column 0 Order=192\nColumn 1 Order=1\nColumn 2 Order=2\n",
         kTable + "Column 0\nColumn 1\nColumn 2\n"},
        {"a place of 3 in three columns", kTable + "Column 0 Order=3\nColumn 1 Order=1\nColumn 2 Order=0\n",
         kTable + "Column 0\nColumn 1\nColumn 2\n"},
        {"a column without a place beside columns with one", kTable + "Column 0 Order=1\nColumn 1 Width=9\n",
         kTable + "Column 0\nColumn 1 Width=9\n"},
        {"-1, the place the library writes for a column it never placed",
         kTable + "Column 0 Order=-1\nColumn 1 Order=0\n", kTable + "Column 0\nColumn 1\n"},
        {"places in the count's range", kTable + "Column 0 Order=2\nColumn 1 Order=0\nColumn 2 Order=1\n", ""},
        {"a place of 256, read as the byte 0", kTable + "Column 0 Order=256\nColumn 1 Order=1\nColumn 2 Order=2\n", ""},
        {"the same place twice (the library replaces such a set itself)",
         kTable + "Column 0 Order=1\nColumn 1 Order=1\n", ""},
        {"a column's last line without the place its first line gave",
         kTable + "Column 0 Order=0\nColumn 0 Width=5\n", ""},
        // Ranks: the library asserts that a rank lies below the count of ranks.
        {"a rank of 64", kTable + "Column 0 Width=80 Sort=64v\nColumn 1 Sort=0^\n",
         kTable + "Column 0 Width=80\nColumn 1 Sort=0^\n"},
        {"a rank of -2", kTable + "Column 0 Sort=-2v\n", kTable + "Column 0\n"},
        {"a rank of 320, the byte 64", kTable + "Column 0 Sort=320v\n", kTable + "Column 0\n"},
        {"ranks -1 (none), 63, and 256 read as 0", kTable + "Column 0 Sort=-1v\nColumn 1 Sort=63^\nColumn 2 Sort=256v\n",
         ""},
        // Shown and hidden columns: the library keeps the lowest bit, and cannot lay
        // out a table with no column shown; the first is in every table.
        {"the first column hidden", kTable + "Column 0 Width=5 Visible=0 Order=1\nColumn 0 Visible=2\n",
         kTable + "Column 0 Width=5 Order=1\nColumn 0\n"},
        {"the first column shown, the others hidden",
         kTable + "Column 0 Visible=1\nColumn 1 Visible=0\nColumn 2 Visible=2\nColumn 0 Visible=-1\n", ""},
        // Widths, weights and the scale they were saved at: numbers a window can hold.
        {"widths at the limits", kTable + "Column 0 Width=32767\nColumn 1 Width=-32768\n", ""},
        {"widths beyond them", kTable + "Column 0 Width=32768\nColumn 1 Width=-32769 Visible=0\n",
         kTable + "Column 0\nColumn 1 Visible=0\n"},
        {"weights the library can share out", kTable + "Column 0 Weight=0\nColumn 1 Weight=32767\nColumn 2 Weight=1.5\n",
         ""},
        {"weights it cannot",
         kTable + "Column 0 Weight=nan Visible=1\nColumn 1 Weight=inf\nColumn 2 Weight=-1\nColumn 0 Weight=32768\n"
                  "Column 1 Weight=1e39\n",
         kTable + "Column 0 Visible=1\nColumn 1\nColumn 2\nColumn 0\nColumn 1\n"},
        {"scales of one pixel and more", kTable + "RefScale=1\nRefScale=13\nRefScale=32767\n", ""},
        {"scales below one pixel, beyond a window or not a number",
         kTable + "RefScale=0\nRefScale=0.5\nRefScale=-13\nRefScale=40000\nRefScale=nan\nColumn 0 Width=1\n",
         kTable + "\n\n\n\n\nColumn 0 Width=1\n"},
        // A line written again keeps the values that stay, each where the library reads it.
        {"the values around a dropped one",
         kTable + "Column 1  UserID=0x1234 Width=99999 Weight=1.5 Visible=0 Sort=2v\n",
         kTable + "Column 1 UserID=0x1234 Weight=1.5 Visible=0 Sort=2v\n"},
        {"text the library never reads stays unread", kTable + "Column 0 Order=70 Width=5\n", kTable + "Column 0\n"},
        {"a zero byte ends the line for the library", kTable + std::string(kZeroInside, sizeof kZeroInside - 1),
         kTable + "Column 0\n"},
        {"columns outside the count are not read", kTable + "Column 3 Order=64\nColumn -1 Sort=64v\n", ""},
        // Windows hold their position and size in 16 bits.
        {"positions and sizes in 16 bits", "[Window][w]\nPos=-32768,32767\nSize=010,0x7FFF\nCollapsed=7\n", ""},
        {"positions and sizes beyond", "[Window][w]\nPos=70000,0\nSize=0x8000,1\nPos=1,-32769\nSize=4,5\n",
         "[Window][w]\n\n\n\nSize=4,5\n"},
        // Which lines the library reads, and for which entry.
        {"a window's entry has no columns", "[Window][w]\nColumn 0 Order=64 Sort=64v\n", ""},
        {"lines before any entry and comments are not read", "Pos=99999,0\n[Window][w]\n;Pos=99999,0\n", ""},
        {"a bracketed line that opens nothing leaves the table's entry open",
         kTable + "[junk]\nColumn 0 Sort=64v\n", kTable + "[junk]\nColumn 0\n"},
        {"the next entry ends the table's", kTable + "Column 0 Order=0\n[Window][w]\nColumn 1 Order=64\n", ""},
        {"whatever the type, a name that reads as a table's has its columns",
         "[Other][0x1,2]\nColumn 1 Sort=99v\r\n", "[Other][0x1,2]\nColumn 1\r\n"},
        {"lines ended by \"\\r\" and a last line without an end", kTable + "Column 0 Sort=64v\rColumn 1 Width=99999",
         kTable + "Column 0\rColumn 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(VE64::usableLayoutText(row.text), row.expected.empty() ? row.text : row.expected);
    }
}

// A table of 64 columns can hold 63 ranks: the library asserts that fewer than
// 64 are ranked.
TEST(LayoutText, SixtyFourRanksAreLeftOut) {
    const auto table = [](int ranked) {
        std::string text = "[Table][0x1,64]\n";
        for (int column = 0; column < 64; ++column)
            text += "Column " + std::to_string(column) + (column < ranked ? " Sort=" + std::to_string(column) + "v" : "") +
                    "\n";
        return text;
    };
    EXPECT_EQ(VE64::usableLayoutText(table(63)), table(63));
    EXPECT_EQ(VE64::usableLayoutText(table(64)), table(0));
    // A rank left out, and other values, rank nothing.
    EXPECT_EQ(VE64::usableLayoutText(table(63) + "Column 63 Width=5 Sort=99v\n"),
              table(63) + "Column 63 Width=5\n");
}

// ---- Damaged files read by the inspector ----

struct Damaged {
    const char* what;
    std::string columns;  // the column lines of the table's entry
    const char* assertion;  // the library's, reached without the inspector's care
};

const Damaged kDamaged[] = {
    {"a place of 64", "Column 0 Width=80 Order=64\nColumn 1 Width=40 Order=1\nColumn 2 Order=2\n", "p >= Data && p < DataEnd"},
    {"a place of -128", "Column 0 Width=80 Order=-128\nColumn 1 Width=40 Order=1\nColumn 2 Order=2\n", "p >= Data && p < DataEnd"},
    {"a rank of 64", "Column 0 Width=80 Sort=64v\nColumn 1 Width=40\n", "SortOrder < table->SortSpecsCount"},
    {"every column hidden", "Column 0 Visible=0\nColumn 1 Width=40 Visible=0\nColumn 2 Visible=0\n",
     "LeftMostEnabledColumn >= 0"},
};

VE64::Inspector* openInspector(VE64::Inspector& inspector) {
    if (!inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr)) return nullptr;
    inspector.pendingInput().displaySize[0] = 800;
    inspector.pendingInput().displaySize[1] = 600;
    return &inspector;
}

// The window "layout test" with a table "cols" that can be resized, reordered,
// hidden and sorted; where the window is and the table's second column's width.
struct Drawn {
    ImVec2 pos;
    float width = 0;
};

Drawn drawFrame(VE64::Inspector& inspector) {
    Drawn drawn;
    inspector.newFrame();
    ImGui::Begin("layout test");
    drawn.pos = ImGui::GetWindowPos();
    if (ImGui::BeginTable("cols", 3,
                          ImGuiTableFlags_Resizable | ImGuiTableFlags_Reorderable | ImGuiTableFlags_Hideable |
                              ImGuiTableFlags_Sortable)) {
        ImGui::TableSetupColumn("a", ImGuiTableColumnFlags_WidthFixed, 20);
        ImGui::TableSetupColumn("b", ImGuiTableColumnFlags_WidthFixed, 20);
        ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableHeadersRow();
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted("cell");
        drawn.width = ImGui::GetCurrentTable()->Columns[1].WidthRequest;
        ImGui::EndTable();
    }
    ImGui::End();
    inspector.endFrame();
    return drawn;
}

// The table's name in the file: its id, which the library makes of the window's
// and the table's names.
std::string tableEntry() {
    VE64::Inspector inspector;
    if (openInspector(inspector) == nullptr) return "";
    inspector.newFrame();
    ImGui::Begin("layout test");
    const ImGuiID id = ImGui::GetID("cols");
    ImGui::End();
    inspector.endFrame();
    char name[32];
    std::snprintf(name, sizeof name, "[Table][0x%08X,3]\n", id);
    return name;
}

std::string damagedFile(const Damaged& damaged) {
    return "[Window][layout test]\nPos=40,50\nSize=320,240\nCollapsed=0\n\n" + tableEntry() + damaged.columns;
}

// What the inspector is there for: the library handed such a file as it is
// stops at its own assertion (as the fuzz target's run of it would).
TEST(LayoutTextDeathTest, TheLibraryAloneStopsAtADamagedFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Damaged& damaged : kDamaged) {
        SCOPED_TRACE(damaged.what);
        const std::string text = damagedFile(damaged);
        EXPECT_DEATH(
            {
                VE64::Inspector inspector;
                if (openInspector(inspector) != nullptr) {
                    ImGui::LoadIniSettingsFromMemory(text.data(), text.size());
                    drawFrame(inspector);
                    drawFrame(inspector);
                }
            },
            damaged.assertion);
    }
}

// The inspector opens such a file with the rest of its layout, and the file
// is the player's still: the same bytes until the layout is saved, and then
// the layout as it was read.
TEST(LayoutText, TheInspectorOpensADamagedFileWithTheRestOfTheLayout) {
    for (const Damaged& damaged : kDamaged) {
        SCOPED_TRACE(damaged.what);
        cvtest::TempDir dir;
        const std::filesystem::path ini = dir.path() / "ve64-imgui.ini";
        const std::string text = damagedFile(damaged);
        cvtest::write_file(ini, text);
        {
            VE64::Inspector inspector;
            ASSERT_NE(openInspector(inspector), nullptr);
            inspector.setIniPath(ini);
            drawFrame(inspector);
            const Drawn drawn = drawFrame(inspector);
            EXPECT_EQ(drawn.pos.x, 40.0f);
            EXPECT_EQ(drawn.pos.y, 50.0f);
            EXPECT_EQ(drawn.width, 40.0f);
            EXPECT_EQ(cvtest::read_file(ini), text);
        }
        const std::string saved = cvtest::read_file(ini);
        EXPECT_NE(saved.find("[Window][layout test]\nPos=40,50\nSize=320,240\n"), std::string::npos) << saved;
    }
}

}  // namespace
