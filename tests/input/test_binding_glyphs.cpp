#include <gtest/gtest.h>

#include "input/binding_glyphs.h"
#include "input/input_types.h"

using namespace vuderuinput;

TEST(BindingGlyphs, ByBindingType) {
    struct Case {
        InputField field;
        std::string text;
    };
    const Case cases[] = {
        {{0, 44}, ""},                          // unbound: empty, not UNKNOWN
        {{1, 4}, "\xEF\xBC\xA1"},               // A: U+FF21
        {{1, 29}, "\xEF\xBC\xBA"},              // Z: U+FF3A
        {{1, 30}, "\xEF\xBC\x91"},              // 1: U+FF11
        {{1, 39}, "\xEF\xBC\x90"},              // 0: U+FF10
        {{1, 58}, "\xE2\x91\xA0"},              // F1: U+2460
        {{1, 69}, "\xE2\x91\xAB"},              // F12: U+246B
        {{1, 104}, "F13"},
        {{1, 115}, "F24"},
        {{1, 225}, "L\xE2\x90\xA9"},            // left Shift
        {{1, 229}, "R\xE2\x90\xA9"},            // right Shift
        {{1, 40}, "\xE2\x90\xAE"},              // Return U+242E
        {{1, 82}, "\xE2\x8F\xB6"},              // Up U+23F6
        {{1, 224}, "UNKNOWN"},                  // left Control: no glyph
        {{1, 45}, "UNKNOWN"},                   // minus
        {{3, 0}, "\xE2\x86\xA7"},               // button A U+21A7
        {{3, 20}, "\xE2\x87\xA7"},              // touchpad U+21E7
        {{3, 16}, "\xE2\x89\xB6"},              // paddle 1 U+2276
        {{3, 21}, "UNKNOWN"},
        {{3, -1}, "UNKNOWN"},
        {{4, 1}, "\xE2\x87\x80"},               // U+21C0
        {{4, -2}, "\xE2\x86\xBE"},              // U+21BE
        {{4, 6}, "\xE2\x86\x97"},               // U+2197
        {{4, -6}, "\xE2\x87\x9D"},              // U+21DD
        {{4, 7}, "UNKNOWN"},
        {{4, 0}, "UNKNOWN"},
        {{4, -7}, "UNKNOWN"},
        {{2, 4}, "UNKNOWN"},                    // type 2 is not used
        {{9, 4}, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.field.to_string(), c.text) << c.field.input_type << "/" << c.field.input_id;
    }
}

TEST(BindingGlyphs, KeyMapHas82Entries) {
    int known = 0;
    for (int sc = 0; sc < 512; ++sc) {
        known += get_key_glyph(sc) != "UNKNOWN";
    }
    EXPECT_EQ(known, 82);
}
