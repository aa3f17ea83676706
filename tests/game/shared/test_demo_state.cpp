// The demo bytes of the game state record and their setters' ranges (on the
// low byte of a0).
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

class DemoState : public gametest::MainTest {};

TEST_F(DemoState, SettersRefuseValuesAboveTheirRange) {
    struct Case {
        const char* name;
        uint32_t get, set, offset, highest;
    };
    const Case cases[] = {
        {"requested state", 0x80151B8C, 0x80151B98, gs::demo_request, 4},
        {"mode", 0x80151BC4, 0x80151BD0, gs::demo_mode, 4},
        {"variant", 0x80151BFC, 0x80151C08, gs::demo_variant, 1},
        {"number", 0x80151C34, 0x80151C40, gs::demo_number, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t v = 0; v <= c.highest; ++v) {
            EXPECT_EQ(run(c.set, v), 1u);
            EXPECT_EQ(mem().u8(gs(c.offset)), v);
            EXPECT_EQ(run(c.get), v);
        }
        for (uint32_t v : {c.highest + 1, 0xFFu, 0xFFFFFFFFu}) {
            EXPECT_EQ(run(c.set, v), 0u) << v;
            EXPECT_EQ(mem().u8(gs(c.offset)), c.highest) << "nothing stored";
        }
        EXPECT_EQ(run(c.set, 0x100 + c.highest), 1u) << "only the low byte counts";
        EXPECT_EQ(mem().u8(gs(c.offset)), c.highest);
    }
    // Each byte is its own: the others keep theirs.
    EXPECT_EQ(mem().u8(gs(gs::demo_request)), 4);
    EXPECT_EQ(mem().u8(gs(gs::demo_mode)), 4);
    EXPECT_EQ(mem().u8(gs(gs::demo_variant)), 1);
    EXPECT_EQ(mem().u8(gs(gs::demo_number)), 3);
}

}  // namespace
