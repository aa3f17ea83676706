// A word wider than its line (a long path, a URL, a name of one word, text in
// a script written without blanks) where its box lets it break: its lines,
// and what laying it out costs.
#include "engine_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/engine/font.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

class LongWordTest : public EngineTest {
protected:
    ElementDocument* doc = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        doc = MakeDocument("body { font-family: \"DejaVu Sans\"; font-size: 20px; line-height: 20px; }");
    }
};

// `count` characters of `pattern`, repeated (whole characters: the pattern's
// own are each one).
std::string characters(const std::vector<std::string>& pattern, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += pattern[static_cast<std::size_t>(i) % pattern.size()];
    return s;
}

// The lengths of a text's lines in bytes, a run of equal ones as
// "length*times", and the sum of their widths to a thousandth of a pixel.
std::string line_lengths(const Element* text) {
    std::string out;
    double widths = 0;
    std::size_t last = 0;
    int times = 0;
    const auto flush = [&] {
        if (times == 0) return;
        out += (out.empty() ? "" : " ") + std::to_string(last) + (times > 1 ? "*" + std::to_string(times) : "");
    };
    for (const TextFragment& fragment : text->fragments()) {
        if (fragment.text.size() != last) {
            flush();
            last = fragment.text.size();
            times = 0;
        }
        ++times;
        widths += fragment.width;
    }
    flush();
    char sum[32];
    std::snprintf(sum, sizeof sum, " = %.3f", widths);
    return out + sum;
}

}  // namespace

// The lines of a long word are those it was given before its breaking took
// time in proportion to its length: for each length, width and style, the
// same characters on each line (the lengths below are what the earlier
// breaker gave), each line inside its box, on lines one below the other.
TEST_F(LongWordTest, ALongWordKeepsTheLinesItWasBrokenInto) {
    const std::vector<std::string> ws = {"w"};
    // Thin and wide letters, kerned pairs, an accented letter, a CJK one
    // (drawn as the font's missing glyph) and a sign.
    const std::vector<std::string> mixed = {"A", "V", "i", "\xE4\xB8\xAD", "W", "\xC3\xA9", ".", "T", "o", "l"};
    struct Case {
        const char* what;
        std::string text;
        std::string style;
        std::string lines;  // as line_lengths gives them
    };
    const std::string bw = "overflow-wrap: break-word;";
    const std::string any = "overflow-wrap: anywhere;";
    const Case cases[] = {
        {"two w's in 5px", characters(ws, 2), "width: 5px;" + bw, "1*2 = 32.000"},
        {"41 w's in 100px", characters(ws, 41), "width: 100px;" + bw, "6*6 5 = 656.000"},
        {"300 w's in 100px", characters(ws, 300), "width: 100px;" + bw, "6*50 = 4800.000"},
        {"300 w's in 5px", characters(ws, 300), "width: 5px;" + any, "1*300 = 4800.000"},
        {"1000 w's in 333px", characters(ws, 1000), "width: 333px;" + bw, "20*50 = 16000.000"},
        {"120 mixed in 100px", characters(mixed, 120), "width: 100px;" + bw,
         "11 12 10 12 10 11 12 11 12 10 12 10 11 12 = 1318.000"},
        {"1000 mixed in 333px", characters(mixed, 1000), "width: 333px;" + any, "39*33 13 = 10900.000"},
        {"301 mixed in 97px, spaced", characters(mixed, 301), "width: 97px; letter-spacing: 1.5px;" + bw,
         "10 9 8 10 9*2 10*2 9 8 10 9*2 10*2 9 8 10 9*2 10*2 9 8 10 9*2 10*2 9 8 10 9*2 10*2 9 8 10 9*2 10 1 = 3765.500"},
        {"500 mixed in 150px, capitals", characters(mixed, 500), "width: 150px; text-transform: uppercase;" + any,
         "15 17 14 16 15*3 16 14 16 15*3 16 14 16 15*3 16 14 16 15*3 16 14 16 15*3 16 14 16 15*3 16 14 16 15*2 12 = 6064.000"},
        {"between short words", "ab " + characters(mixed, 200) + " cd ef", "width: 120px;" + bw,
         "3 13*19 14 5 = 2266.000"},
        {"two long words", characters(ws, 90) + " " + characters(mixed, 90), "width: 111px;" + any,
         "6*14 7 13*9 = 2427.000"},
    };
    for (const Case& c : cases) {
        Element* box = Add(doc, "div", c.style);
        box->SetInnerRML(c.text);
    }
    context->Update();
    for (int i = 0; i < doc->GetNumChildren(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        Element* box = doc->GetChild(i);
        const Element* text = box->GetFirstChild();
        EXPECT_EQ(line_lengths(text), c.lines);
        float y = 0;
        for (const TextFragment& fragment : text->fragments()) {
            // Only a line of one character is wider than its box.
            if (fragment.width > box->GetClientWidth() + 0.01f)
                EXPECT_EQ(std::count_if(fragment.text.begin(), fragment.text.end(),
                                        [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }),
                          1)
                    << fragment.text;
            EXPECT_EQ(fragment.y, y);
            y += 20;
        }
        EXPECT_EQ(box->GetOffsetHeight(), y);
    }
}

// Breaking a long word costs its length: twice the word, about twice the
// characters the font measures (not four times, as when each line measured
// the whole rest of the word), whatever the box's width or the characters.
TEST_F(LongWordTest, BreakingALongWordMeasuresInProportionToItsLength) {
    FontFaceHandle* font = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    ASSERT_NE(font, nullptr);
    const std::vector<std::string> mixed = {"A", "V", "i", "\xE4\xB8\xAD", "W", "\xC3\xA9", ".", "T", "o", "l"};
    const struct {
        const char* what;
        std::vector<std::string> pattern;
        std::string style;
    } cases[] = {
        {"w's in 100px", {"w"}, "width: 100px; overflow-wrap: break-word;"},
        {"mixed in 333px", mixed, "width: 333px; overflow-wrap: anywhere;"},
        {"mixed in 5px", mixed, "width: 5px; overflow-wrap: anywhere;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Element* box = Add(doc, "div", c.style);
        std::vector<uint64_t> measured;
        for (const int length : {2000, 4000, 8000, 16000}) {
            box->SetInnerRML(characters(c.pattern, length));
            const uint64_t before = font->GetMeasuredCharacters();
            context->Update();
            measured.push_back(font->GetMeasuredCharacters() - before);
            EXPECT_GE(measured.back(), static_cast<uint64_t>(length)) << length << " characters";
            ASSERT_GT(box->GetFirstChild()->fragments().size(), 1u) << "the word is not broken";
        }
        for (std::size_t i = 1; i < measured.size(); ++i)
            EXPECT_LE(static_cast<double>(measured[i]), 2.2 * static_cast<double>(measured[i - 1]))
                << "twice the word measured " << measured[i] << " characters, once it " << measured[i - 1];
        doc->RemoveChild(box);
    }
}

// A line's worth of a word: the longest run of whole characters from a place
// that is at most the limit wide (one character at least), as wide as the run
// measures alone; the characters up to the first that does not fit are each
// measured once.
TEST_F(LongWordTest, FitStringTakesTheLongestRunThatFitsMeasuringEachCharacterOnce) {
    FontFaceHandle* font = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    ASSERT_NE(font, nullptr);
    const float w = font->GetStringWidth("w", 0);
    ASSERT_GT(w, 2.0f);
    const std::string ws(10, 'w');
    const std::string cjk = "a\xE4\xB8\xAD\xE4\xB8\xAD" "b";  // "a", two characters of three bytes, "b"
    const struct {
        const char* what;
        std::string text;
        std::size_t from;
        float spacing, limit;
        std::size_t end;
        uint64_t measured;  // characters measured
    } cases[] = {
        {"three w's of ten", ws, 0, 0, 3 * w + 0.5f, 3, 4},
        {"three more", ws, 3, 0, 3 * w + 0.5f, 6, 4},
        {"the rest fits", ws, 6, 0, 100 * w, 10, 4},
        {"one at least", ws, 2, 0, 1.0f, 3, 2},
        {"at its end", ws, 10, 0, 100 * w, 10, 0},
        {"spaced: two w's", ws, 0, 2.0f, 3 * w + 5.0f, 2, 3},
        {"whole characters only", cjk, 1, 0, font->GetStringWidth("\xE4\xB8\xAD", 0) + 0.5f, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = font->GetMeasuredCharacters();
        float width = -1;
        const std::size_t end = font->FitString(c.text, c.from, c.spacing, c.limit, width);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(font->GetMeasuredCharacters() - before, c.measured);
        EXPECT_EQ(width, font->GetStringWidth(std::string_view(c.text).substr(c.from, end - c.from), c.spacing));
    }
}
