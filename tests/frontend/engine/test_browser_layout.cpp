// Layout against a browser: each case of browser/layout_cases.txt is laid out by the engine
// and every element with an id must land on the border box that headless Chromium measured
// for the same document (browser/layout_reference.txt, written by
// tools/measure_layout_in_chromium.py; the test itself needs no browser).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace docengine;

namespace {

// One measured border box, in pixels, for the element with this id.
struct ReferenceBox {
    std::string id;
    float x, y, w, h;
};

// One document to lay out. The tolerance stays at 1 px unless the case sets its own; the boxes
// come from the reference file, not the case file.
struct BrowserCase {
    std::string name;
    float tolerance = 1.0f;
    std::string style, markup;
    std::vector<ReferenceBox> boxes;
};



// Reads the cases first, then attaches the measured boxes by case name. `mode` is empty between
// blocks; a "style" line starts the sheet, "markup" switches to the document and "end" stores the
// case.
std::vector<BrowserCase> load_cases() {
    std::vector<BrowserCase> cases;
    std::ifstream in(CV_BROWSER_LAYOUT_DIR "/layout_cases.txt");
    std::string line, mode;
    BrowserCase cur;
    while (std::getline(in, line)) {
        // Inside a block blank lines and lines starting with '#' are kept, since "#box { ... }" is
        // a selector there and not a comment. Only a line that is exactly "markup" or "end" is
        // special.
        if (mode == "style" || mode == "markup") {
            if (line == "markup") mode = "markup";
            else if (line == "end") {
                cases.push_back(cur);
                // Starts the next case afresh, so no tolerance, style or markup carries over from
                // this one.
                cur = BrowserCase{};
                mode.clear();
            } else (mode == "style" ? cur.style : cur.markup) += line + "\n";
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "case") words >> cur.name;
        else if (word == "tolerance") words >> cur.tolerance;
        else if (word == "style") mode = "style";
    }
    // The markup's last newline is not the document's.
    for (auto& c : cases)
        if (!c.markup.empty()) c.markup.pop_back();
    // Each row is case name, id, x, y, width and height. A row whose name matches no case is
    // dropped, and a case without rows keeps an empty list.
    std::ifstream ref(CV_BROWSER_LAYOUT_DIR "/layout_reference.txt");
    while (std::getline(ref, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        ReferenceBox b;
        words >> name >> b.id >> b.x >> b.y >> b.w >> b.h;
        for (auto& c : cases)
            if (c.name == name) c.boxes.push_back(b);
    }
    return cases;
}

// Parsed on the first call and kept for the whole run, so pointers into the list stay valid.
const std::vector<BrowserCase>& cases() {
    static const std::vector<BrowserCase> all = load_cases();
    return all;
}

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& c : cases()) names.push_back(c.name);
    return names;
}

// Depth-first in document order, starting with `e` itself: the first match wins, and nullptr means
// no element has the id.
Element* find_id(Element* e, const std::string& id) {
    if (!e->IsTextNode() && e->GetId() == id) return e;
    for (int i = 0; i < e->GetNumChildren(); ++i)
        if (Element* f = find_id(e->GetChild(i), id)) return f;
    return nullptr;
}

class BrowserLayoutTest : public enginetest::EngineTest, public ::testing::WithParamInterface<std::string> {};

// Guards the comparison below: a missing case file would leave it with no cases to run, and a case
// without boxes would pass having compared nothing.
TEST(BrowserLayoutReference, EveryCaseHasMeasuredBoxes) {
    ASSERT_GE(cases().size(), 12u);
    for (const auto& c : cases()) EXPECT_FALSE(c.boxes.empty()) << c.name << ": measure it again";
}

TEST_P(BrowserLayoutTest, BoxesMatchTheBrowser) {
    const BrowserCase* k = nullptr;
    for (const auto& c : cases())
        if (c.name == GetParam()) k = &c;
    ASSERT_NE(k, nullptr);
    ElementDocument* doc = MakeDocument(k->style);
    doc->SetInnerRML(k->markup);
    context->Update();
    // The message is built only when the check fails, so front() is reached only with at least one
    // line logged.
    EXPECT_TRUE(log.lines.empty()) << "the engine did not take the document as it stands: " << log.lines.front();
    std::string wrong;
    for (const ReferenceBox& b : k->boxes) {
        Element* e = find_id(doc, b.id);
        ASSERT_NE(e, nullptr) << b.id;
        // Both arrays hold left, top, width and height in the same order, and each is held to the
        // tolerance alone: at 1 px, 10.4 against 11.2 passes and 10.4 against 11.6 does not.
        float got[4] = {e->GetAbsoluteLeft(), e->GetAbsoluteTop(), e->GetOffsetWidth(), e->GetOffsetHeight()};
        float want[4] = {b.x, b.y, b.w, b.h};
        bool ok = true;
        for (int i = 0; i < 4; ++i) ok = ok && std::abs(got[i] - want[i]) <= k->tolerance;
        if (!ok) {
            char line[200];
            std::snprintf(line, sizeof line, "  #%s: engine %.2f,%.2f %.2fx%.2f, browser %.2f,%.2f %.2fx%.2f\n",
                          b.id.c_str(), got[0], got[1], got[2], got[3], want[0], want[1], want[2], want[3]);
            // Mismatches are collected rather than failing one by one, so a single run lists every
            // box that is off.
            wrong += line;
        }
    }
    EXPECT_TRUE(wrong.empty()) << "boxes off by more than " << k->tolerance << " px:\n" << wrong;
}

// The case name becomes the test's name, so it must be unique and made of characters GoogleTest
// accepts: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chromium, BrowserLayoutTest, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
